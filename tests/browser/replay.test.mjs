// maze-solve's replay page in a real headless Chromium: the trail stack and the counts at
// chosen steps against the trail worked out here from the recorded steps, the end against the
// path report, and the pages with nothing to play.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { describe, it } from 'node:test';

import {
  expectStep, mazeFile, mazeGen, mazeSolve, nextFrame, open, press, readWholeStack, replay, root,
  run, scratch, scrubTo, shown,
} from './replayPage.mjs';
import { depths, reportIn, searchAt, stackText } from './replayTrail.mjs';

const sevenBySeven = join(root, 'examples/maze-7x7.txt');

describe('a 7 x 7 maze with a way out', () => {
  it('shows the search and its stack at every step, stepping forward and back', async () => {
    const { page: file, data } = replay('seven', sevenBySeven, 7, 7);
    const n = data.steps.length;
    const { page, close } = await open(file);
    expectStep(await shown(page), data, 0);
    for (let k = 1; k <= n; ++k) {
      await press(page, 'ArrowRight');
      expectStep(await shown(page), data, k);
    }
    await press(page, 'ArrowRight'); // nothing beyond the end
    expectStep(await shown(page), data, n);
    for (let k = n - 1; k >= 0; --k) {
      await press(page, 'ArrowLeft');
      expectStep(await shown(page), data, k);
    }
    await close();
  });

  it('ends with the report\'s trail and the picture\'s title', async () => {
    const { page: file, data, output } = replay('seven-end', sevenBySeven, 7, 7);
    const last = searchAt(data, data.steps.length);
    assert.ok(last.exit);
    const { page, close } = await open(file);
    assert.equal((await shown(page)).outcome, 'Searching\u2026');
    await press(page, 'End');
    const view = await shown(page);
    assert.equal(await readWholeStack(page), reportIn(output));
    assert.equal(stackText(last.trail), reportIn(output));
    assert.equal(view.outcome, `A way out through ${last.trail.length + 1} cells`);
    await close();
  });

  it('draws the report\'s trail through the centre of each of its cells to the exit', async () => {
    const { page: file, data } = replay('seven-drawn', sevenBySeven, 7, 7);
    const { trail } = searchAt(data, data.steps.length);
    const { page, close } = await open(file);
    await press(page, 'End');
    const points = [...trail.map(([r, c]) => [r, c]), [6, 6], [7, 7]];
    const colours = await page.$eval('#maze', (canvas, cells) => {
      const ratio = window.devicePixelRatio;
      const { cell, left, top } = canvas.dataset;
      const pixels = canvas.getContext('2d');
      // Halfway between two cells' centres: on the line, and never under a marker.
      const between = cells.slice(1).map(([r, c], i) => {
        const [pr, pc] = cells[i];
        const x = (Number(left) + ((c + pc) / 2 + 0.5) * Number(cell)) * ratio;
        const y = (Number(top) + ((r + pr) / 2 + 0.5) * Number(cell)) * ratio;
        return [...pixels.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)];
      });
      const trail = getComputedStyle(document.documentElement).getPropertyValue('--trail').trim();
      const value = parseInt(trail.slice(1), 16);
      return { between, trail: [value >> 16, (value >> 8) & 255, value & 255] };
    }, points);
    for (const colour of colours.between) assert.deepEqual(colour, colours.trail);
    await close();
  });

  it('plays with Space, pauses, and goes to the start and the end with Home and End', async () => {
    const { page: file, data } = replay('seven-play', sevenBySeven, 7, 7);
    const n = data.steps.length;
    const { page, close } = await open(file);
    for (let i = 0; i < 30; ++i) await page.keyboard.press('ArrowUp'); // as fast as it goes
    await press(page, ' ');
    await page.waitForFunction(() => document.getElementById('count-step').textContent ===
                                     document.getElementById('count-steps').textContent);
    await nextFrame(page);
    expectStep(await shown(page), data, n);
    assert.equal(await page.$eval('#play', (b) => b.getAttribute('aria-label')), 'Play');
    await press(page, 'Home');
    expectStep(await shown(page), data, 0);
    await press(page, 'End');
    expectStep(await shown(page), data, n);
    await page.click('#first');
    await nextFrame(page);
    expectStep(await shown(page), data, 0);
    await page.click('#forward');
    await nextFrame(page);
    expectStep(await shown(page), data, 1);
    await close();
  });
});

describe('a 61 x 61 perfect maze', () => {
  it('shows the stack and counts at chosen steps, reached by the scrubber', async () => {
    const { page: file, data, output } = replay('perfect', join(root, 'examples/maze-61x61.txt'),
                                                61, 61);
    const n = data.steps.length;
    const depth = depths(data.steps);
    const deepest = depth.indexOf(Math.max(...depth));
    const { page, close } = await open(file, { width: 1000, height: 700 });
    for (const k of [n, 0, deepest, 1, Math.floor(n / 3), deepest + 1, n - 1, Math.floor(n / 2)]) {
      await scrubTo(page, k);
      expectStep(await shown(page), data, k);
    }
    await scrubTo(page, deepest);
    assert.equal(await readWholeStack(page), stackText(searchAt(data, deepest).trail));
    await press(page, 'End');
    assert.equal(await readWholeStack(page), reportIn(output));
    const { trail } = searchAt(data, n);
    assert.equal((await shown(page)).outcome, `A way out through ${trail.length + 1} cells`);
    await close();
  });
});

describe('a maze with no way out', () => {
  it('ends with an empty stack and the count of cells the search entered', async () => {
    const file = mazeFile('blocked.txt', ['11111', '10101', '10001', '11001', '11111']);
    const { page: pageFile, data, output } = replay('blocked', file, 5, 5);
    assert.match(output, /No way out was found\./);
    const n = data.steps.length;
    const last = searchAt(data, n);
    assert.ok(n > 5 && !last.exit);
    const { page, close } = await open(pageFile);
    await scrubTo(page, 3);
    expectStep(await shown(page), data, 3);
    await press(page, 'End');
    const view = await shown(page);
    expectStep(view, data, n);
    assert.equal(view.top, 'top=-1');
    assert.equal(view.outcome, `No way out: the search entered ${last.entered} cells`);
    await close();
  });
});

describe('runs with nothing to play', () => {
  const cases = [
    { name: 'one by one', rows: 1, cols: 1, maze: ['0'], entered: 0, note: true },
    { name: 'nothing at all', rows: 0, cols: 0, maze: [''], entered: 0, note: true },
    { name: 'a start walled in', rows: 3, cols: 3, maze: ['111', '101', '111'], entered: 1 },
  ];
  for (const { name, rows, cols, maze, entered, note } of cases) {
    it(`shows ${name} plainly, with every control at rest`, async () => {
      const file = mazeFile(`${rows}x${cols}.txt`, maze);
      const { page: pageFile, data } = replay(`still-${rows}x${cols}`, file, rows, cols);
      assert.equal(data.steps, '');
      const { page, close } = await open(pageFile, { width: 800, height: 600 });
      for (const key of [' ', 'ArrowRight', 'End']) await press(page, key);
      const view = await shown(page);
      assert.equal(view.step, 0);
      assert.equal(view.steps, 0);
      assert.equal(view.entered, entered);
      assert.equal(view.outcome,
                   `No way out: the search entered ${entered} cell${entered === 1 ? '' : 's'}`);
      const controls = await page.$$eval('#controls button, #scrubber', (all) => all.map(
          (c) => c.disabled || c.getAttribute('aria-disabled') === 'true'));
      assert.ok(controls.every(Boolean), 'every control is disabled');
      const noteShown = await page.$eval('#no-search', (p) => !p.hidden && p.textContent);
      if (note) {
        assert.match(noteShown, new RegExp(`outside a ${rows} \u00D7 ${cols} maze`));
      } else {
        assert.equal(noteShown, false);
        assert.equal(view.top, 'top=-1');
      }
      await close();
    });
  }
});

describe('the page as a file', () => {
  it('is written for no failed run', () => {
    const short = mazeFile('short.txt', ['111', '10']);
    for (const maze of [short, join(scratch, 'missing.txt')]) {
      const page = join(scratch, 'never.html');
      const solved = run(mazeSolve, ['--replay', page, maze, '3', '3']);
      assert.equal(solved.status, 1);
      assert.match(solved.stderr, /^maze-solve: /);
      assert.equal(existsSync(page), false);
      const toOutput = run(mazeSolve, ['--replay', '-', maze, '3', '3']);
      assert.equal(toOutput.status, 1);
      assert.equal(toOutput.stdout, '');
    }
  });

  it('shows a hostile maze name as text', async () => {
    // Slashes in a name are folders: made, so that the name holds the end of a script element.
    const name = '</script><script>alert(1)</script><b>&amp;.txt';
    mkdirSync(join(scratch, dirname(name)), { recursive: true });
    const file = mazeFile(name, ['1111', '1001', '1100']);
    const { page: pageFile } = replay('hostile', file, 3, 4);
    const { page, close } = await open(pageFile);
    assert.equal(await page.$eval('#heading', (h) => h.textContent), `${file}, 3 \u00D7 4`);
    assert.equal(await page.$$eval('b', (b) => b.length), 0);
    await close();
  });

  it('stays readable in a narrow window and in a wide one', async () => {
    const { page: file } = replay('sizes', sevenBySeven, 7, 7);
    for (const viewport of [{ width: 360, height: 640 }, { width: 1920, height: 1080 }]) {
      const { page, close } = await open(file, viewport);
      const layout = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        return { overflow: document.documentElement.scrollWidth - window.innerWidth,
                 maze: box('maze'), controls: box('controls'), stack: box('stack') };
      });
      assert.ok(layout.overflow <= 0, `no sideways scrolling at ${viewport.width}`);
      assert.ok(layout.maze.width > 200 && layout.maze.height > 200, 'the maze has room');
      assert.ok(layout.controls.right <= viewport.width && layout.stack.width > 200);
      await close();
    }
  });
});

describe('a 1000 x 1000 maze', () => {
  it('reaches the end and the start and shows the report\'s trail', async () => {
    const maze = join(scratch, 'big.txt');
    const made = spawnSync(mazeGen, ['1000', '1000', '--perfect', '--seed', '3'],
                           { maxBuffer: 1 << 26 });
    writeFileSync(maze, made.stdout);
    const { page: file, data, output } = replay('big', maze, 1000, 1000);
    const n = data.steps.length;
    const { page, close } = await open(file);
    await press(page, 'End');
    expectStep(await shown(page), data, n);
    assert.ok(reportIn(output).startsWith((await shown(page)).top + '\n'));
    await scrubTo(page, Math.floor(n / 2));
    expectStep(await shown(page), data, Math.floor(n / 2));
    await press(page, 'Home');
    expectStep(await shown(page), data, 0);
    await close();
  });
});
