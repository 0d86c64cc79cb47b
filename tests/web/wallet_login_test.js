// The wallet login's return in the served page: the provider's answer at wallet-login.html goes to
// the game's own tab, which takes it as its login callback (a made-up state, so it is ignored as
// not the login under way), while the return tab says it can be closed; with no game open, the
// game starts in the return tab with the answer. The page knows the wallet from its server.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const { Browser } = require('./support/browser');
const { Rig } = require('./support/rig');

const kIgnored = 'ignored a wallet login callback that does not match the login under way';

async function until(what, check, timeoutMs, tail) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await check()) return;
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  throw new Error(`timed out waiting for ${what}\n${tail()}`);
}

test('the return page hands the answer to the game tab, or starts the game with it', async (t) => {
  const rig = await Rig.start({ walletLogin: true });
  t.after(() => rig.stop());
  const browser = await Browser.open();
  t.after(() => browser.close());
  const { page, context } = browser;

  await page.goto(`${rig.url}/`);
  await browser.waitForScene('MenuScene', 120000);
  assert.ok(!browser.console.some((line) => line.includes('wallet login is off')), browser.tail());

  const returned = await context.newPage();
  await returned.goto(`${rig.url}/wallet-login.html?code=made-up&state=not-this-login`);
  await returned.waitForFunction(
    () => document.getElementById('status').textContent.includes('You can close this tab'),
    null,
    { timeout: 30000 },
  );
  assert.equal(new URL(returned.url()).search, '', 'the code leaves the address bar');
  await until('the game tab to take the answer', () => browser.console.some((line) => line.includes(kIgnored)), 30000, () => browser.tail());
  await returned.close();
  await page.close();

  const alone = await context.newPage();
  const lines = [];
  alone.on('console', (message) => lines.push(message.text()));
  await alone.goto(`${rig.url}/wallet-login.html?code=made-up&state=not-this-login`);
  await alone.waitForFunction(() => window.satsferryScene !== undefined, null, { timeout: 120000 });
  await until('the started game to take the answer', () => lines.some((line) => line.includes(kIgnored)), 60000, () => lines.slice(-30).join('\n'));
  assert.equal(new URL(alone.url()).search, '', 'the answer leaves the game\'s address bar');
});
