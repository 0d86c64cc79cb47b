// The wallet login in the served page. A player links the wallet from the withdraw panel: the
// login opens in a tab of its own and its answer comes back to the game's tab. The provider's
// answer at wallet-login.html goes to the game's own tab, which takes it as its login callback (a
// made-up state, so it is ignored as not the login under way), while the return tab says it can
// be closed; with no game open, the game starts in the return tab with the answer. The page knows
// the wallet from its server.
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

// Where the menu's controls lie on the 1280x720 canvas: the display-name dialog's and the sats
// notice's close buttons, the daily reward's, the header's Withdraw and the panel's wallet login.
const kMenuPath = [
  { x: 952, y: 208 },
  { x: 952, y: 238 },
  { x: 1150, y: 100 },
  { x: 565, y: 50 },
  { x: 640, y: 540 },
];

// Waits until the game has drawn `frames` more frames and `ms` have passed, so a tween is over.
async function settle(page, frames, ms) {
  const start = await page.evaluate(() => window.satsferryFrames || 0);
  await new Promise((resolve) => setTimeout(resolve, ms));
  await page.waitForFunction((until) => (window.satsferryFrames || 0) >= until, start + frames, {
    timeout: 60000,
  });
}

// The rig with logins approved at once, and a browser whose first tab shows the game's menu.
async function openMenu(t) {
  const rig = await Rig.start({ walletLogin: true });
  t.after(() => rig.stop());
  const browser = await Browser.open();
  t.after(() => browser.close());
  await browser.page.goto(`${rig.url}/`);
  await browser.waitForScene('MenuScene', 120000);
  return { rig, browser, page: browser.page, context: browser.context };
}

test('a player links the wallet from the withdraw panel through a login tab', async (t) => {
  const { rig, browser, page, context } = await openMenu(t);
  const opened = [];
  context.on('page', (tab) => opened.push(tab));
  for (const at of kMenuPath) {
    await settle(page, 60, 2000);
    await page.mouse.click(at.x, at.y);
  }
  await until('the wallet to be linked', () => browser.console.some((line) => line.includes('wallet linked: sandbox-player')), 60000, () => browser.tail());
  assert.equal(opened.length, 1, 'the login opens in one tab of its own');
  assert.ok(!browser.console.some((line) => line.includes('could not open the browser')), browser.tail());
  assert.ok(page.url().startsWith(rig.url), 'the game stays in its own tab');
});

test('the return page hands the answer to the game tab, or starts the game with it', async (t) => {
  const { rig, browser, page, context } = await openMenu(t);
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
