// Headless Chromium from the system (found on PATH or named by SATSFERRY_CHROMIUM), driven by
// playwright-core with a fresh profile, WebGL 2 drawn on the CPU and no background traffic.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function findChromium() {
  const named = process.env.SATSFERRY_CHROMIUM;
  if (named) {
    if (!fs.existsSync(named)) throw new Error(`SATSFERRY_CHROMIUM names no file: ${named}`);
    return named;
  }
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (folder && fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('Chromium is not installed: run scripts/setup.sh, or set SATSFERRY_CHROMIUM');
}

function playwright() {
  try {
    return require('playwright-core');
  } catch {
    throw new Error(
      'playwright-core is not installed: run scripts/setup.sh (tests/web/install_driver.sh)',
    );
  }
}

const kArgs = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// The CPU renderers WebGL can be drawn with. Chromium's own is SwiftShader, held to the display's
// frame rate. `llvmpipe` draws as the desktop game does on this machine, to compare the two builds:
// Mesa's llvmpipe is on Chromium's blocklist; frames are not held to the display's rate, as the
// desktop's benchmark's are not; and Chromium's allocator keeps more empty spans, or it hands
// llvmpipe's per-frame bin memory back to the kernel at every free.
const kGpuArgs = {
  swiftshader: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  llvmpipe: [
    '--use-angle=gl-egl',
    '--ignore-gpu-blocklist',
    '--disable-gpu-vsync',
    '--disable-frame-rate-limit',
    '--enable-features=PartitionAllocLargeEmptySlotSpanRing',
  ],
};

// A browser with a profile of its own; the page's console lines are kept in `console`.
class Browser {
  static async open({ hasTouch = false, gpu = 'swiftshader' } = {}) {
    if (!kGpuArgs[gpu]) throw new Error(`no such WebGL renderer: ${gpu}`);
    const browser = new Browser();
    browser.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'satsferry-chromium-'));
    browser.context = await playwright().chromium.launchPersistentContext(browser.profile, {
      executablePath: findChromium(),
      headless: true,
      args: [...kGpuArgs[gpu], ...kArgs],
      viewport: { width: 1280, height: 720 },
      deviceScaleFactor: 1,
      hasTouch,
      isMobile: false,
    });
    browser.page = browser.context.pages()[0] || (await browser.context.newPage());
    browser.console = [];
    browser.page.on('console', (message) => browser.console.push(message.text()));
    browser.page.on('pageerror', (error) => browser.console.push(`page error: ${error.message}`));
    return browser;
  }

  // The last console lines, for a failure's message.
  tail(lines = 40) {
    return this.console.slice(-lines).join('\n');
  }

  // Waits until `window.satsferryScene` is `scene`, or is any scene when `scene` is null.
  async waitForScene(scene, timeoutMs) {
    try {
      await this.page.waitForFunction((name) => (name === null ? window.satsferryScene !== undefined : window.satsferryScene === name), scene, {
        timeout: timeoutMs,
        polling: 100,
      });
    } catch (error) {
      const now = await this.page.evaluate(() => window.satsferryScene).catch(() => undefined);
      throw new Error(
        `the page did not reach the ${scene ?? 'first'} scene (it shows ${now}): ${error.message}\n${this.tail()}`,
      );
    }
  }

  // The run's report once it has ended: window.satsferryReport, or the console line.
  async waitForReport(timeoutMs) {
    try {
      await this.page.waitForFunction(() => window.satsferryReport !== undefined, null, {
        timeout: timeoutMs,
        polling: 250,
      });
    } catch (error) {
      throw new Error(`the run printed no report: ${error.message}\n${this.tail()}`);
    }
    const report = await this.page.evaluate(() => window.satsferryReport);
    const line = this.console.find((text) => text.startsWith('satsferry-report '));
    return { report: typeof report === 'string' ? JSON.parse(report) : report, line };
  }

  async close() {
    await this.context.close();
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

module.exports = { Browser };
