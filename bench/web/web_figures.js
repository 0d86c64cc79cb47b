// Opens the served page in headless Chromium (1280x720, WebGL on the CPU) and prints one JSON line:
// the bytes sent over the wire for the first load (compressed), the time from navigation to the
// game's first frame, and level 20's frame rate and frame time while the autopilot plays it, with
// each renderer of WEB_FIGURES_GPUS (default: SwiftShader, then llvmpipe as the desktop uses).
'use strict';

const { Browser } = require('../../tests/web/support/browser');
const { Rig } = require('../../tests/web/support/rig');

const kLevelSeconds = Number(process.env.WEB_FIGURES_SECONDS || 30);
const kGpus = (process.env.WEB_FIGURES_GPUS || 'swiftshader llvmpipe').split(/\s+/).filter(Boolean);

async function firstLoad(rig) {
  const browser = await Browser.open();
  try {
    await browser.page.goto(`${rig.url}/`);
    await browser.page.waitForFunction(() => window.satsferryFirstFrameMs !== undefined, null, {
      timeout: 120000,
    });
    return await browser.page.evaluate(() => ({
      download_bytes: performance
        .getEntriesByType('resource')
        .concat(performance.getEntriesByType('navigation'))
        .reduce((sum, entry) => sum + entry.encodedBodySize, 0),
      first_frame_ms: Math.round(window.satsferryFirstFrameMs),
    }));
  } finally {
    await browser.close();
  }
}

async function level20(rig, gpu) {
  const browser = await Browser.open({ gpu });
  try {
    await browser.page.goto(`${rig.url}/?level=20&autopilot=win&report=json&seconds=${kLevelSeconds}`);
    await browser.waitForScene('AllLevels', 120000);
    // Frames counted from the level's start, on the page's own clock.
    const start = await browser.page.evaluate(() => ({ at: performance.now(), frames: window.satsferryFrames || 0 }));
    const { report } = await browser.waitForReport(10 * 60 * 1000);
    const end = await browser.page.evaluate(() => ({ at: performance.now(), frames: window.satsferryFrames || 0 }));
    const frames = end.frames - start.frames;
    const seconds = (end.at - start.at) / 1000;
    const renderer = await browser.page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : null;
    });
    return {
      gpu,
      renderer,
      outcome: report.outcome,
      fps: Number((frames / seconds).toFixed(1)),
      ms_per_frame: Number(((1000 * seconds) / frames).toFixed(2)),
    };
  } finally {
    await browser.close();
  }
}

(async () => {
  const rig = await Rig.start();
  try {
    const load = await firstLoad(rig);
    const level20Runs = [];
    for (const gpu of kGpus) level20Runs.push(await level20(rig, gpu));
    console.log(JSON.stringify({ ...load, level20: level20Runs }));
  } finally {
    await rig.stop();
  }
})().catch((error) => {
  console.error(`web_figures: ${error.message}`);
  process.exit(1);
});
