// Headless Chromium from the system (found on PATH or named by SATSFERRY_CHROMIUM), driven by
// playwright-core with a fresh profile, WebGL 2 through SwiftShader and no background traffic.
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
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// A browser with a profile of its own; the page's console lines are kept in `console`.
class Browser {
  static async open({ hasTouch = false } = {}) {
    const browser = new Browser();
    browser.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'satsferry-chromium-'));
    browser.context = await playwright().chromium.launchPersistentContext(browser.profile, {
      executablePath: findChromium(),
      headless: true,
      args: kArgs,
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
