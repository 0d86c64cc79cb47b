// The served page in headless Chromium: the start scene gives way to the menu, the player's
// identity survives a reload, and level 1 is won by the autopilot through the page's URL options,
// with a picture of the level taken during play and the sat in the server's ledger.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const { Browser } = require('./support/browser');
const { checkLevelPicture } = require('./support/picture');
const { Rig } = require('./support/rig');

// SwiftShader draws slowly on a loaded machine: the level plays in real time, and more.
const kLevelTimeoutMs = 8 * 60 * 1000;

async function waitForBalance(rig, balance, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let players = [];
  while (Date.now() < deadline) {
    players = rig.players();
    if (players.length === 1 && players[0].balance === balance) return players[0];
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  throw new Error(`the ledger does not show ${balance} sats for one player: ${rig.admin('players')}`);
}

test('the page opens the menu, keeps its player across a reload and wins level 1', async (t) => {
  const rig = await Rig.start();
  t.after(() => rig.stop());
  const browser = await Browser.open();
  t.after(() => browser.close());
  const { page } = browser;

  await page.goto(`${rig.url}/`);
  await browser.waitForScene(null, 120000);
  await browser.waitForScene('MenuScene', 120000);
  // The menu signs the player in with the identity kept in the page's storage.
  const first = await waitForBalance(rig, 0, 60000);
  await page.reload();
  await browser.waitForScene('MenuScene', 120000);
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const again = await waitForBalance(rig, 0, 60000);
  assert.equal(again.id, first.id, 'a reload signs in as the same player');

  await page.goto(`${rig.url}/?level=1&autopilot=win&report=json`);
  await browser.waitForScene('AllLevels', 120000);
  await new Promise((resolve) => setTimeout(resolve, 4000));
  const shot = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'satsferry-shot-')), 'level1.png');
  t.after(() => fs.rmSync(path.dirname(shot), { recursive: true, force: true }));
  await page.screenshot({ path: shot });
  checkLevelPicture(shot, 1280, 720);

  const { report, line } = await browser.waitForReport(kLevelTimeoutMs);
  assert.equal(report.outcome, 'won', `level 1 is won: ${JSON.stringify(report)}`);
  assert.ok(line, 'the report is printed on the console');
  assert.deepEqual(JSON.parse(line.slice('satsferry-report '.length)), report);
  const credited = await waitForBalance(rig, 1, 60000);
  assert.equal(credited.id, first.id);
  const ledger = rig.admin('ledger', credited.id);
  assert.match(ledger, /\+1 {2}balance 1/, ledger);
});
