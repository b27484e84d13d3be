// Saves a picture of a replay page part way through its search, as a reader would see it:
//   node tests/browser/screenshot.mjs PAGE PICTURE STEP [WIDTH HEIGHT]
import { pathToFileURL } from 'node:url';

import { launchChromium } from './chromium.mjs';

const [page, picture, step, width = '1200', height = '760'] = process.argv.slice(2);
if (!page || !picture || !step) {
  console.error('usage: node tests/browser/screenshot.mjs PAGE PICTURE STEP [WIDTH HEIGHT]');
  process.exit(2);
}
const browser = await launchChromium();
try {
  const tab = await browser.context.newPage();
  await tab.setViewportSize({ width: Number(width), height: Number(height) });
  await tab.goto(pathToFileURL(page).href);
  await tab.$eval('#scrubber', (scrubber, value) => {
    scrubber.value = value;
    scrubber.dispatchEvent(new Event('input', { bubbles: true }));
  }, step);
  await tab.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => requestAnimationFrame(() => done()));
  }));
  await tab.screenshot({ path: picture });
} finally {
  await browser.close();
}
