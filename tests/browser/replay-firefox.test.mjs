// The replay page in Debian's Firefox, headless: the same page must work there as in Chromium.
// The stack and the counts at every step of a small maze against the trail worked out from the
// steps, the end against the path report, the story of a step, zoom and the colours on the
// canvas.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, it } from 'node:test';

import { launchFirefox } from './firefox.mjs';
import {
  expectStep, open, press, readWholeStack, replay, root, shown, useBrowser,
} from './replayPage.mjs';
import { reportIn, searchAt } from './replayTrail.mjs';

useBrowser(launchFirefox);

const sevenBySeven = join(root, 'examples/maze-7x7.txt');

describe('in Firefox', () => {
  it('shows the search and its stack at every step, and ends with the report', async () => {
    const { page: file, data, output } = replay('firefox', sevenBySeven, 7, 7);
    const n = data.steps.length;
    const { page, close } = await open(file);
    for (let k = 1; k <= n; ++k) {
      await press(page, 'ArrowRight');
      expectStep(await shown(page), data, k);
    }
    assert.equal(await readWholeStack(page), reportIn(output));
    const { trail } = searchAt(data, n);
    assert.equal((await shown(page)).outcome, `A way out through ${trail.length + 1} cells`);
    await press(page, 'Home');
    expectStep(await shown(page), data, 0);
    await press(page, 'ArrowRight');
    assert.match(await page.$eval('#narration', (p) => p.textContent),
                 /^Step 1: went \d \([a-z ]+\) from \(1, 1\) into \(\d, \d\); \(1, 1\) is now entry 0/);
    await close();
  });

  it('zooms, and draws in the page\'s colours', async () => {
    const { page: file } = replay('firefox-zoom', join(root, 'examples/maze-61x61.txt'), 61, 61);
    const { page, close } = await open(file);
    const scale = () => page.$eval('#maze', (c) => Number(c.dataset.cell));
    const fitted = await scale();
    await press(page, '+');
    assert.equal(await scale(), 2 * fitted);
    await press(page, '0');
    assert.equal(await scale(), fitted);
    const [corner, wanted] = await page.$eval('#maze', (canvas) => [
      '#' + [...canvas.getContext('2d').getImageData(1, 1, 1, 1).data.slice(0, 3)]
          .map((v) => v.toString(16).padStart(2, '0')).join(''),
      getComputedStyle(document.documentElement).getPropertyValue('--page').trim(),
    ]);
    assert.equal(corner, wanted);
    await close();
  });
});
