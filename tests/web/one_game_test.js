// Two tabs of the page in one browser: the second runs no game over the same saved files but says
// the game is open elsewhere; taking over stops the first tab's game, which saves and says so,
// and the second tab's game starts with the first one's player.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const { Browser } = require('./support/browser');
const { Rig } = require('./support/rig');

const status = (page) => page.evaluate(() => document.getElementById('status').textContent);

test('a second tab offers to take the game over instead of running a second one', async (t) => {
  const rig = await Rig.start();
  t.after(() => rig.stop());
  const browser = await Browser.open();
  t.after(() => browser.close());
  const first = browser.page;

  await first.goto(`${rig.url}/`);
  await browser.waitForScene('MenuScene', 120000);
  const second = await browser.context.newPage();
  await second.goto(`${rig.url}/`);
  await second.waitForFunction(
    () => document.getElementById('takeOver').style.display === 'block',
    null,
    { timeout: 60000 },
  );
  assert.equal(await status(second), 'Sats Ferry is already open in another tab');
  assert.equal(await second.evaluate(() => window.satsferryScene), undefined, 'no second game');

  await second.click('#takeOver');
  await first.waitForFunction(
    () => document.getElementById('status').textContent === 'Sats Ferry is now open in another tab',
    null,
    { timeout: 60000 },
  );
  const stoppedAt = await first.evaluate(() => window.satsferryFrames);
  await second.waitForFunction(() => window.satsferryScene === 'MenuScene', null, { timeout: 120000 });
  await new Promise((resolve) => setTimeout(resolve, 2000));
  assert.equal(await first.evaluate(() => window.satsferryFrames), stoppedAt, 'the first game stays stopped');
  const players = rig.players();
  assert.equal(players.length, 1, `the second tab plays as the first one's player: ${rig.admin('players')}`);
});
