// Emulated touch on the served page: a finger drags the gear lever to full ahead and another
// holds the right steering button; the boat turns, where without a touch it keeps its heading.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const { Browser } = require('./support/browser');
const { Rig } = require('./support/rig');

// Where the controls lie on the 1280x720 canvas, from the top left: the lever's handle at stop and
// at full ahead, and the right steering button.
const kLeverStop = { x: 1160, y: 538 };
const kLeverFull = { x: 1160, y: 330 };
const kRightButton = { x: 310, y: 600 };
const kMiddle = { x: 640, y: 360 };
const kRunSeconds = 20;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Level 2 for kRunSeconds of game time, `play` touching it once the level is up; its report.
async function playLevel2(rig, play) {
  const browser = await Browser.open({ hasTouch: true });
  try {
    await browser.page.goto(`${rig.url}/?level=2&report=json&seconds=${kRunSeconds}`);
    await browser.waitForScene('AllLevels', 120000);
    await sleep(2000);
    if (play) await play(await browser.context.newCDPSession(browser.page));
    const { report } = await browser.waitForReport(5 * 60 * 1000);
    return report;
  } finally {
    await browser.close();
  }
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([id, at]) => ({ id, x: at.x, y: at.y })),
  });
}

test('dragging the lever to full ahead and holding right turns the boat', async (t) => {
  const rig = await Rig.start();
  t.after(() => rig.stop());

  const still = await playLevel2(rig, null);
  const turned = await playLevel2(rig, async (cdp) => {
    // A tap puts the level's opening prompt away, as a player's first touch does.
    await touch(cdp, 'touchStart', [[0, kMiddle]]);
    await touch(cdp, 'touchEnd', []);
    await sleep(1000);
    await touch(cdp, 'touchStart', [[0, kLeverStop]]);
    for (let step = 1; step <= 10; step += 1) {
      const y = kLeverStop.y + ((kLeverFull.y - kLeverStop.y) * step) / 10;
      await touch(cdp, 'touchMove', [[0, { x: kLeverStop.x, y }]]);
      await sleep(30);
    }
    // The lever's finger stays down while a second one holds the button.
    await touch(cdp, 'touchStart', [[0, kLeverFull], [1, kRightButton]]);
    await sleep(6000);
    // A touch list without the button's finger lifts it; touchEnd lifts the rest.
    await touch(cdp, 'touchMove', [[0, kLeverFull]]);
    await touch(cdp, 'touchEnd', []);
  });

  const heading = (report) => report.boat_heading_degrees ?? report.boat?.yaw;
  assert.equal(typeof heading(still), 'number', JSON.stringify(still));
  assert.equal(typeof heading(turned), 'number', JSON.stringify(turned));
  const change = Math.abs(((heading(turned) - heading(still) + 540) % 360) - 180);
  assert.ok(change > 10, `the heading turned by ${change} degrees: ${heading(still)} to ${heading(turned)}`);
  // The lever springs back to stop once its finger lifts, so the drive shows in where the boat is.
  const moved = Math.hypot(turned.boat.x - still.boat.x, turned.boat.z - still.boat.z);
  assert.ok(moved > 5, `the boat moved ${moved} m: ${JSON.stringify(still)} ${JSON.stringify(turned)}`);
});
