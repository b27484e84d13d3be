// Starts Debian's Firefox headless for the replay page's tests, driven through WebDriver BiDi,
// which Firefox speaks itself: a new profile of its own, and no browser of a package's own.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const executablePath = process.env.FIREFOX || '/usr/bin/firefox-esr';

// The browser, its pages sized as the Chromium tests' are, and its profile removed on close.
export async function launchFirefox() {
  const profile = mkdtempSync(join(tmpdir(), 'maze-replay-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath,
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: { 'network.proxy.type': 0, 'app.update.enabled': false },
  });
  return {
    async newPage() {
      const page = await browser.newPage();
      page.setViewportSize = (size) => page.setViewport(size);
      return page;
    },
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
