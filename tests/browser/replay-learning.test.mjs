// The replay page as a learner meets it, in a real headless Chromium: what each step did and
// the key to the stack, the stack and the maze linked both ways, the keys of each control, what
// a screen reader is told, scrolling a long stack, zoom and pan, paper, contrast in both colour
// schemes, names shown exactly, and a damaged page.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';

import {
  mazeGen, mazeSolve, nextFrame, open, press, replay, root, scratch, scrubTo, shown,
} from './replayPage.mjs';
import { depths, searchAt } from './replayTrail.mjs';

const sevenBySeven = join(root, 'examples/maze-7x7.txt');
const sixtyOne = join(root, 'examples/maze-61x61.txt');
const NAMES = ['up', 'up and right', 'right', 'down and right', 'down', 'down and left', 'left',
               'up and left'];
const MOVES = [[-1, 0], [-1, 1], [0, 1], [1, 1], [1, 0], [1, -1], [0, -1], [-1, -1]];

// The page of a 1000 x 1000 perfect maze, made once for the tests that need a big one.
let big = null;
function bigPage() {
  if (!big) {
    const maze = join(scratch, 'big.txt');
    writeFileSync(maze, spawnSync(mazeGen, ['1000', '1000', '--perfect', '--seed', '3'],
                                  { maxBuffer: 1 << 26 }).stdout);
    big = replay('big', maze, 1000, 1000);
  }
  return big;
}

// What the page should say of step k, worked out from the steps apart from the page.
function expectedStory(data, k) {
  const at = ([r, c]) => `(${r}, ${c})`;
  if (k === 0) {
    return 'The search stands on the start (1, 1) with an empty stack and tries the ' +
           'directions from 2 (right) on.';
  }
  const before = searchAt(data, k - 1);
  const after = searchAt(data, k);
  const step = data.steps[k - 1];
  const next = (dir) => `to try ${dir}${dir === 8 ? ' (none left)' : ''} next.`;
  if (step === 'b') {
    const [r, c, dir] = before.trail.at(-1);
    return `Step ${k}: ${at(before.here)} had no direction left: back to ${at([r, c])}, entry ` +
           `${before.trail.length - 1} taken off the stack, ${next(dir)}`;
  }
  if (step === 'x') {
    return `Step ${k}: from ${at(after.here)}, 3 (down and right) leads out of the maze: the ` +
           'way out is found.';
  }
  const dir = Number(step);
  return `Step ${k}: went ${dir} (${NAMES[dir]}) from ${at(before.here)} into ${at(after.here)}; ` +
         `${at(before.here)} is now entry ${after.trail.length - 1}, ${next(dir + 1)}`;
}

// The direction the current cell tries next: right at the start, 0 once entered, and on from
// where it was after a way back.
function nextDirection(data, k) {
  if (k === 0) return 2;
  const step = data.steps[k - 1];
  return step === 'b' ? searchAt(data, k - 1).trail.at(-1)[2] : 0;
}

// The step where the trail is deepest.
function deepestStep(data) {
  let deepest = 0;
  depths(data.steps).forEach((depth, step, all) => {
    if (depth > all[deepest]) deepest = step;
  });
  return deepest;
}

// The pixel of a cell's centre on the canvas, in CSS pixels of the page.
function cellPoint(page, row, col) {
  return page.$eval('#maze', (canvas, [r, c]) => {
    const box = canvas.getBoundingClientRect();
    const { cell, left, top } = canvas.dataset;
    return { x: box.left + Number(left) + (c + 0.5) * Number(cell),
             y: box.top + Number(top) + (r + 0.5) * Number(cell) };
  }, [row, col]);
}

// The mouse moves to whole pixels only: the point of a cell a pointer can stand on.
async function cellPixel(page, row, col) {
  const { x, y } = await cellPoint(page, row, col);
  return { x: Math.round(x), y: Math.round(y) };
}

// The cell under a point of the page.
function cellUnder(page, { x, y }) {
  return page.$eval('#maze', (canvas, [px, py]) => {
    const box = canvas.getBoundingClientRect();
    const { cell, left, top } = canvas.dataset;
    return [Math.floor((py - box.top - Number(top)) / Number(cell)),
            Math.floor((px - box.left - Number(left)) / Number(cell))];
  }, [x, y]);
}

function canvasPixel(page, x, y) {
  return page.$eval('#maze', (canvas, [px, py]) => {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    const data = canvas.getContext('2d')
        .getImageData(Math.round((px - box.left) * ratio), Math.round((py - box.top) * ratio), 1, 1)
        .data;
    return '#' + [...data.slice(0, 3)].map((v) => v.toString(16).padStart(2, '0')).join('');
  }, [x, y]);
}

const cssColour = (page, name) => page.evaluate(
    (n) => getComputedStyle(document.documentElement).getPropertyValue(`--${n}`).trim(), name);

describe('the page explains the search', () => {
  it('tells what each step did, with the current cell beside the stack and the way on the compass',
     async () => {
       const { page: file, data } = replay('story', sevenBySeven, 7, 7);
       const n = data.steps.length;
       const { page, close } = await open(file);
       for (let k = 0; k <= n; ++k) {
         if (k > 0) await press(page, 'ArrowRight');
         const told = await page.evaluate(() => ({
           story: document.getElementById('narration').textContent,
           current: document.getElementById('stack-current').textContent,
           taken: [...document.querySelectorAll('#compass .taken')].map((g) => g.dataset.dir),
         }));
         assert.equal(told.story, expectedStory(data, k), `step ${k}`);
         const { here, exit } = searchAt(data, k);
         assert.equal(told.current, exit
             ? `now ${here.join(',')}: the last cell; the exit lies beyond it`
             : `now ${here.join(',')},${nextDirection(data, k)}: the current cell, not on the stack`);
         const step = data.steps[k - 1];
         const taken = k === 0 || step === 'b' ? [] : [step === 'x' ? '3' : step];
         assert.deepEqual(told.taken, taken, `compass at step ${k}`);
       }
       await close();
     });

  it('keys the stack lines and draws the eight directions clockwise from up', async () => {
    const { page: file } = replay('key', sevenBySeven, 7, 7);
    const { page, close } = await open(file);
    const key = await page.evaluate(() => {
      const text = document.getElementById('key').textContent;
      const arrows = [...document.querySelectorAll('#compass .dir')].map((g) => {
        const label = g.querySelector('text');
        return { dir: g.dataset.dir, text: label.textContent,
                 x: Number(label.getAttribute('x')) - 50, y: Number(label.getAttribute('y')) - 50 };
      });
      return { text, arrows };
    });
    assert.match(key.text, /index:row,col,dir/);
    assert.match(key.text, /current cell is not on the stack/);
    assert.equal(key.arrows.length, 8);
    for (const [i, arrow] of key.arrows.entries()) {
      assert.equal(arrow.text, String(i));
      const bearing = (Math.atan2(arrow.x, -arrow.y) * 180 / Math.PI + 360) % 360;
      assert.ok(Math.abs(bearing - 45 * i) < 8, `direction ${i} drawn at ${bearing}°`);
    }
    await close();
  });

  it('shows a stack line\'s cell, and a cell\'s stack line', async () => {
    const { page: file, data } = replay('linked', sixtyOne, 61, 61);
    const k = Math.floor(data.steps.length / 2);
    const { trail } = searchAt(data, k);
    const { page, close } = await open(file);
    await scrubTo(page, k);
    // The pointer on a stack line marks its cell.
    const { entry, x, y } = await page.evaluate(() => {
      const view = document.getElementById('stack-scroll').getBoundingClientRect();
      const line = [...document.querySelectorAll('#stack-lines span')]
          .find((span) => span.getBoundingClientRect().top >= view.top);
      const box = line.getBoundingClientRect();
      return { entry: Number(line.dataset.entry), x: box.left + 20, y: box.top + 5 };
    });
    await page.mouse.move(x, y);
    await nextFrame(page);
    const [row, col] = trail[entry];
    assert.equal(Number(await page.$eval('#maze', (c) => c.dataset.picked)), row * 61 + col);
    await page.mouse.move(0, 0);
    // A click on a cell of the trail picks its line and brings it into view.
    const pickedEntry = 40;
    const [r, c] = trail[pickedEntry];
    const point = await cellPoint(page, r, c);
    await page.mouse.click(point.x, point.y);
    await nextFrame(page);
    const picked = await page.evaluate(() => ({
      selected: [...document.querySelectorAll('#stack-lines [aria-selected="true"]')]
          .map((s) => s.textContent),
      active: document.getElementById('stack-scroll').getAttribute('aria-activedescendant'),
      pointed: document.getElementById('pointed').textContent,
      picked: Number(document.getElementById('maze').dataset.picked),
    }));
    assert.deepEqual(picked.selected, [`${pickedEntry}:${trail[pickedEntry].join(',')}\n\n`]);
    assert.equal(picked.active, `entry-${pickedEntry}`);
    assert.equal(picked.pointed, `(${r}, ${c}): on the trail, stack entry ${pickedEntry}`);
    assert.equal(picked.picked, r * 61 + c);
    await close();
  });
});

describe('keyboard and screen readers', () => {
  it('lets each control keep its own keys, and the focus', async () => {
    const { page: file, data } = replay('keys', sevenBySeven, 7, 7);
    const n = data.steps.length;
    const { page, close } = await open(file);
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    const speedText = () => page.$eval('#speed', (s) => s.getAttribute('aria-valuetext'));

    await page.focus('#speed');
    const slower = await speedText();
    await press(page, 'ArrowRight');
    assert.equal((await shown(page)).step, 0, 'Right on the speed changes the speed only');
    assert.notEqual(await speedText(), slower);
    assert.match(await speedText(), /^[\d,]+ steps a second$/);

    await page.focus('#forward');
    await press(page, ' ');
    assert.equal((await shown(page)).step, 1, 'Space presses the focused button');
    assert.equal(await page.$eval('#play', (b) => b.getAttribute('aria-label')), 'Play');
    await press(page, 'Enter');
    assert.equal((await shown(page)).step, 2);
    await press(page, 'ArrowRight'); // along the toolbar
    assert.equal(await focused(), 'last');
    await press(page, 'Enter');
    assert.equal((await shown(page)).step, n);
    assert.equal(await focused(), 'last', 'the focus stays on a button that has done its part');
    assert.equal(await page.$eval('#last', (b) => b.getAttribute('aria-disabled')), 'true');
    await press(page, 'Home'); // to the toolbar's first button, not the first step
    assert.equal(await focused(), 'first');
    assert.equal((await shown(page)).step, n);

    await press(page, 'Escape');
    assert.equal(await focused(), 'BODY');
    await press(page, 'Home');
    assert.equal((await shown(page)).step, 0, 'the page\'s own keys once nothing is focused');

    // Tab reaches the maze, each toolbar once, the sliders and the stack, and round again.
    const stops = [];
    for (let i = 0; i < 16; ++i) {
      await page.keyboard.press('Tab');
      stops.push(await focused());
    }
    const round = stops.filter((stop) => stop !== 'BODY');
    const from = round.indexOf('maze');
    assert.deepEqual(round.slice(from, from + 7), ['maze', 'zoom-out', 'first', 'scrubber',
                                                   'speed', 'stack-scroll', 'SUMMARY']);
    await close();
  });

  it('walks the stack an entry at a time', async () => {
    const { page: file, data } = replay('walk', sixtyOne, 61, 61);
    const deepest = deepestStep(data);
    const { trail } = searchAt(data, deepest);
    const { page, close } = await open(file);
    await scrubTo(page, deepest);
    await page.focus('#stack-scroll');
    const selected = () => page.evaluate(() => {
      const list = document.getElementById('stack-scroll');
      const id = list.getAttribute('aria-activedescendant');
      const line = id && document.getElementById(id);
      const box = line?.getBoundingClientRect();
      const view = list.getBoundingClientRect();
      // The entry's own line in view; the empty line after it may be cut.
      return { id, text: line?.textContent,
               inView: Boolean(box) && box.top >= view.top - 1 &&
                       box.top + box.height / 2 <= view.bottom + 1 };
    });
    const expectEntry = async (i) => {
      const picked = await selected();
      assert.equal(picked.id, `entry-${i}`);
      assert.equal(picked.text, `${i}:${trail[i].join(',')}\n\n`);
      assert.ok(picked.inView, `entry ${i} in view`);
    };
    await press(page, 'Home');
    await expectEntry(0);
    assert.equal((await shown(page)).step, deepest, 'Home in the stack leaves the step alone');
    await press(page, 'ArrowDown', 3);
    await expectEntry(3);
    await press(page, 'ArrowUp');
    await expectEntry(2);
    const perView = await page.$eval('#stack-scroll', (list) => list.clientHeight);
    await press(page, 'PageDown');
    const afterPage = Number((await selected()).id.slice('entry-'.length));
    assert.ok(afterPage > 3 && afterPage - 2 <= perView / 20, `a page down reaches ${afterPage}`);
    await expectEntry(afterPage);
    await press(page, 'End');
    await expectEntry(trail.length - 1);
    await close();
  });

  it('tells a screen reader only what changed, and the speed as a speed', async () => {
    const { page: file } = replay('quiet', sevenBySeven, 7, 7);
    const { page, close } = await open(file);
    await page.evaluate(() => {
      window.changes = { outcome: [], narration: [] };
      for (const id of ['outcome', 'narration']) {
        const element = document.getElementById(id);
        new MutationObserver(() => { window.changes[id].push(element.textContent); })
            .observe(element, { childList: true, characterData: true, subtree: true });
      }
    });
    for (let i = 0; i < 3; ++i) await press(page, 'ArrowRight');
    for (let i = 0; i < 5; ++i) await nextFrame(page);
    const changes = await page.evaluate(() => window.changes);
    assert.deepEqual(changes.outcome, [], '"Searching…" is not written again');
    assert.deepEqual(changes.narration.map((line) => line.slice(0, 'Step 1:'.length)),
                     ['Step 1:', 'Step 2:', 'Step 3:'], 'each step\'s line told once');
    assert.equal(await page.$eval('#narration', (p) => p.getAttribute('aria-live')), 'polite');
    assert.equal(await page.$eval('#outcome', (p) => p.getAttribute('role')), 'status');
    await page.$eval('#speed', (s) => { s.value = '0'; s.dispatchEvent(new Event('input')); });
    assert.equal(await page.$eval('#speed', (s) => s.getAttribute('aria-valuetext')),
                 '1 step a second');
    await press(page, ' ');
    assert.equal(await page.$eval('#narration', (p) => p.getAttribute('aria-live')), 'off',
                 'no step is read out while playing');
    await press(page, ' ');
    await close();
  });
});

describe('big mazes', () => {
  // A stack too tall for a browser's box scrolls as far for a notch of the wheel as a short one.
  it('scrolls a long stack an entry at a time, as a short one', async () => {
    const pages = [replay('short-stack', sixtyOne, 61, 61), bigPage()];
    const moved = [];
    for (const { page: file, data } of pages) {
      const { page, close } = await open(file);
      await scrubTo(page, deepestStep(data));
      const box = await page.$eval('#stack-scroll', (list) => {
        list.scrollTop = 0;
        list.dispatchEvent(new Event('scroll'));
        const { left, top, width, height } = list.getBoundingClientRect();
        return { x: left + width / 2, y: top + height / 2 };
      });
      await nextFrame(page);
      const first = () => page.$eval('#stack-lines', (l) => Number(l.dataset.first));
      const from = await first();
      await page.mouse.move(box.x, box.y);
      for (let i = 0; i < 3; ++i) {
        await page.mouse.wheel(0, 100);
        await nextFrame(page);
      }
      moved.push((await first()) - from);
      await close();
    }
    assert.ok(moved[0] > 0, 'the short stack scrolls');
    assert.equal(moved[1], moved[0], 'entries passed by three notches of the wheel');
  });

  it('shows its progress while it reads a page', async () => {
    const { page: pageFile } = bigPage();
    // Every slice of work drawn, as on a machine slow enough for each to take long.
    const { page, close } = await open(pageFile, undefined, (tab) => tab.addInitScript(() => {
      new MutationObserver((changes, observer) => {
        if (!document.documentElement) return;
        document.documentElement.dataset.progressAfter = '0';
        observer.disconnect();
      }).observe(document, { childList: true });
      window.progressSeen = [];
      const watch = () => {
        const box = document.getElementById('progress');
        if (box && !box.hidden) {
          window.progressSeen.push(document.getElementById('progress-label').textContent);
        }
        if (!document.body?.dataset.readyAt) requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    }));
    const seen = await page.evaluate(() => [...new Set(window.progressSeen)]);
    assert.ok(seen.includes('Reading the steps') && seen.includes('Preparing the maze'),
              seen.join());
    assert.ok(seen.every((label) => /^(Reading the (page|steps)|Preparing the maze)$/.test(label)),
              seen.join());
    assert.equal(await page.$eval('#progress', (p) => p.hidden), true);
    await close();
  });

  it('tells a step that cannot be made as damage, and stays at the step before it', async () => {
    const { page: file, data } = replay('damaged', sevenBySeven, 7, 7);
    // The first step, a cell entered, made into a step up into the wall.
    const html = readFileSync(file, 'utf8');
    const steps = /<div id="replay-steps" hidden><!--([^-]*)-->/.exec(html);
    const bytes = Buffer.from(steps[1], 'base64');
    assert.equal(bytes[0] >> 7, 1, 'the first step enters a cell');
    bytes[0] &= 0x8f;
    writeFileSync(file, html.replace(steps[0], steps[0].replace(steps[1], bytes.toString('base64'))));
    const { page, close } = await open(file);
    await press(page, 'End');
    const view = await shown(page);
    assert.equal(view.outcome,
                 'This page is damaged: step 1 enters a cell the search cannot enter.');
    assert.equal(view.step, 0);
    assert.ok(data.steps.length > 1);
    await close();
  });
});

describe('zoom and pan', () => {
  const scaleOf = (page) => page.$eval('#maze', (c) => Number(c.dataset.cell));

  it('zooms by keys, buttons and the wheel, keeping the cell under the pointer', async () => {
    const { page: file } = replay('zoom', sixtyOne, 61, 61);
    const { page, close } = await open(file);
    const fitted = await scaleOf(page);
    await press(page, '+');
    assert.equal(await scaleOf(page), 2 * fitted);
    await press(page, '0');
    assert.equal(await scaleOf(page), fitted);
    await press(page, '1');
    assert.ok(Math.abs(await scaleOf(page) - 1) < 1e-9);
    await page.click('#zoom-fit');
    await nextFrame(page);
    assert.equal(await scaleOf(page), fitted);
    await page.click('#zoom-in');
    await nextFrame(page);
    assert.equal(await scaleOf(page), 2 * fitted);
    await page.click('#zoom-fit');
    await nextFrame(page);
    const point = await cellPixel(page, 20, 40);
    await page.mouse.move(point.x, point.y);
    await page.mouse.wheel(0, -300);
    await nextFrame(page);
    assert.ok(await scaleOf(page) > 2 * fitted, 'the wheel zooms in');
    assert.deepEqual(await cellUnder(page, point), [20, 40], 'the cell stays under the pointer');
    await close();
  });

  it('pans by dragging, and by the arrows on the maze', async () => {
    const { page: file } = replay('pan', sixtyOne, 61, 61);
    const { page, close } = await open(file);
    await press(page, '+');
    await press(page, '+');
    const leftOf = () => page.$eval('#maze', (c) => Number(c.dataset.left));
    const from = await leftOf();
    const start = await cellPoint(page, 30, 30);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(start.x + 60, start.y, { steps: 4 });
    await page.mouse.up();
    await nextFrame(page);
    assert.ok(Math.abs((await leftOf()) - from - 60) < 1, 'a drag moves the maze with it');
    await page.focus('#maze');
    const before = await leftOf();
    await press(page, 'ArrowLeft');
    assert.ok((await leftOf()) > before, 'Left on the maze shows more of its left');
    assert.equal((await shown(page)).step, 0, 'and leaves the step alone');
    await close();
  });

  it('shows single cells of a 1000 x 1000 maze, following the search', async () => {
    const { page: file, data } = bigPage();
    const { page, close } = await open(file);
    const k = Math.floor(data.steps.length / 3);
    await scrubTo(page, k);
    const { here } = searchAt(data, k);
    assert.ok(await scaleOf(page) < 1);
    for (let i = 0; i < 5; ++i) {
      const point = await cellPixel(page, ...here);
      await page.mouse.move(point.x, point.y);
      await page.mouse.wheel(0, -240);
      await nextFrame(page);
    }
    assert.ok(await scaleOf(page) >= 8, `cells of ${await scaleOf(page)} pixels`);
    // Inside the current cell, away from where the trail's line comes in.
    const [dRow, dCol] = MOVES[searchAt(data, k).trail.at(-1)[2] - 1];
    const centre = await cellPoint(page, ...here);
    const quarter = (await scaleOf(page)) / 4;
    assert.equal(await canvasPixel(page, centre.x + dCol * quarter, centre.y + dRow * quarter),
                 await cssColour(page, 'current'));
    // Playing on, the view keeps the search in sight.
    await scrubTo(page, k + 5000);
    const moved = searchAt(data, k + 5000).here;
    const now = await cellPoint(page, ...moved);
    const size = await page.$eval('#maze', (c) => c.getBoundingClientRect().toJSON());
    assert.ok(now.x > size.left && now.x < size.right && now.y > size.top && now.y < size.bottom);
    await close();
  });

  for (const [rows, cols] of [[3, 40000], [10, 20000]]) {
    it(`keeps the start and the exit of a ${rows} x ${cols} maze in sight`, async () => {
      const file = join(scratch, `thin-${rows}.txt`);
      writeFileSync(file, spawnSync(mazeGen, [String(rows), String(cols), '--walls', '0.1'],
                                    { maxBuffer: 1 << 26 }).stdout);
      const { page: pageFile } = replay(`thin-${rows}`, file, rows, cols);
      const { page, close } = await open(pageFile);
      const colours = { start: await cssColour(page, 'start'), exit: await cssColour(page, 'exit') };
      const box = await page.$eval('#maze', (c) => c.getBoundingClientRect().toJSON());
      const find = (colour, x0, x1) => page.$eval('#maze', (canvas, [hex, from, to]) => {
        const ratio = window.devicePixelRatio;
        const pixels = canvas.getContext('2d').getImageData(
            Math.round(from * ratio), 0, Math.round((to - from) * ratio), canvas.height).data;
        const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
        for (let i = 0; i < pixels.length; i += 4) {
          if (pixels[i] === r && pixels[i + 1] === g && pixels[i + 2] === b) return true;
        }
        return false;
      }, [colour, x0, x1]);
      // Fitted: the markers at both ends.
      assert.ok(await find(colours.start, 0, box.width / 4), 'the start at the left');
      assert.ok(await find(colours.exit, box.width * 3 / 4, box.width), 'the exit at the right');
      // The blocks drawn as the page opened, counted from the walls' bits, are those counted
      // from the cells after a zoom in and out.
      const picture = () => page.$eval('#maze', (canvas) => canvas.toDataURL());
      const opened = await picture();
      await press(page, '+');
      await press(page, '0');
      assert.ok(opened === await picture(), 'the same picture of the blocks');
      // Zoomed in on the middle: both out of view, each shown by a pointer at its edge.
      for (let i = 0; i < 6; ++i) await press(page, '+');
      assert.ok(await find(colours.start, 0, 30), 'a pointer to the start');
      assert.ok(await find(colours.exit, box.width - 30, box.width), 'a pointer to the exit');
      await close();
    });
  }
});

describe('on paper', () => {
  it('prints the maze at its own shape, the legend and the stack at the step shown', async () => {
    const file = join(scratch, 'wide.txt');
    writeFileSync(file, spawnSync(mazeGen, ['9', '30', '--walls', '0.2', '--seed', '4']).stdout);
    const { page: pageFile, data } = replay('paper', file, 9, 30);
    const k = Math.floor(data.steps.length / 2);
    const { page, close } = await open(pageFile);
    await scrubTo(page, k);
    // Printing for real prepares the page as it begins.
    await page.evaluate(() => {
      window.addEventListener('beforeprint', () => {
        window.printed = document.getElementById('print-stack').textContent;
      });
    });
    await page.pdf({ path: join(scratch, 'paper.pdf'), format: 'A4' });
    const { trail } = searchAt(data, k);
    const stack = [`top=${trail.length - 1}`, ...trail.map((e, i) => `${i}:${e.join(',')}`)];
    assert.equal(await page.evaluate(() => window.printed), stack.join('\n'));
    // The page as it lies on paper.
    await page.emulateMedia({ media: 'print' });
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    const paper = await page.evaluate(() => {
      const shownAs = (selector) => getComputedStyle(document.querySelector(selector)).display;
      const picture = document.getElementById('print-maze').getBoundingClientRect();
      return {
        hidden: ['#controls', '#scrub', '#pace', '#maze', '#view-controls', '#stack-scroll']
            .map(shownAs),
        shown: ['#print-maze', '#print-stack', '#legend'].map(shownAs),
        shape: picture.width / picture.height,
        swatches: [...document.querySelectorAll('.swatch')]
            .map((s) => getComputedStyle(s).printColorAdjust),
      };
    });
    assert.deepEqual(paper.hidden, Array(6).fill('none'));
    assert.ok(paper.shown.every((display) => display !== 'none'));
    assert.ok(Math.abs(paper.shape - 31 / 10) < 0.05, `the maze drawn ${paper.shape} wide a height`);
    assert.ok(paper.swatches.every((adjust) => adjust === 'exact'));
    await close();
  });
});

// The contrast ratio of two colours, as the web's accessibility guidelines define it.
function contrast(a, b) {
  const luminance = (hex) => {
    const [r, g, bl] = [1, 3, 5].map((i) => {
      const c = parseInt(hex.slice(i, i + 2), 16) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [dark, light] = [luminance(a), luminance(b)].sort((x, y) => x - y);
  return (light + 0.05) / (dark + 0.05);
}

describe('contrast', () => {
  for (const colorScheme of ['light', 'dark']) {
    it(`sets every state 3:1 apart from its neighbours in the ${colorScheme} scheme`, async () => {
      const { page: file } = replay(`contrast-${colorScheme}`, sevenBySeven, 7, 7);
      const { page, close } = await open(file, undefined, (tab) => tab.emulateMedia({ colorScheme }));
      const names = ['page', 'panel', 'ink', 'muted', 'control', 'control-border', 'focus',
                     'picked', 'wall', 'open', 'live', 'dead', 'tiny-trail', 'trail', 'current',
                     'ring-dark', 'ring-light', 'start', 'exit'];
      const c = {};
      for (const name of names) c[name] = await cssColour(page, name);
      const problems = [];
      const atLeast = (a, b, floor) => {
        const ratio = contrast(c[a], c[b]);
        if (ratio < floor) problems.push(`${a} against ${b}: ${ratio.toFixed(2)}`);
      };
      // Cells beside cells. Cells on the trail and cells backed out of cannot both be 3:1 from
      // walls, open cells and each other: the trail's line through the first tells them apart.
      const cells = ['wall', 'open', 'live', 'dead'];
      for (const [i, a] of cells.entries()) {
        for (const b of cells.slice(i + 1)) if (`${a} ${b}` !== 'live dead') atLeast(a, b, 3);
      }
      atLeast('trail', 'live', 3);
      for (const b of ['wall', 'open']) atLeast('tiny-trail', b, 3);
      // Rings and markers are dark and light at once: one of the two stands out from anything.
      for (const b of ['page', ...cells, 'tiny-trail', 'current', 'start', 'exit']) {
        const ring = Math.max(contrast(c['ring-dark'], c[b]), contrast(c['ring-light'], c[b]));
        if (ring < 3) problems.push(`the rings against ${b}: ${ring.toFixed(2)}`);
      }
      // The controls and the text.
      for (const b of ['control', 'panel']) atLeast('control-border', b, 3);
      for (const b of ['page', 'panel', 'control']) atLeast('focus', b, 3);
      for (const b of ['page', 'panel', 'control', 'picked']) atLeast('ink', b, 4.5);
      atLeast('muted', 'panel', 4.5);
      assert.deepEqual(problems, []);
      // The canvas is drawn in the scheme's own colours.
      const corner = await page.$eval('#maze', (canvas) => '#' + [...canvas.getContext('2d')
          .getImageData(1, 1, 1, 1).data.slice(0, 3)].map((v) => v.toString(16).padStart(2, '0')).join(''));
      assert.equal(corner, c.page);
      await close();
    });
  }
});

describe('names', () => {
  // The name as maze-solve was given it, run through a shell so that any bytes can be passed.
  function replayNamed(nameBytes, tag) {
    const folder = join(scratch, `named-${tag}`);
    mkdirSync(folder, { recursive: true });
    const maze = Buffer.concat([Buffer.from(`${folder}/`), nameBytes]);
    writeFileSync(maze, '1 1 1 1\n1 0 0 1\n1 1 0 0\n');
    const page = join(folder, 'page.html');
    const octal = [...maze].map((byte) => `\\${byte.toString(8).padStart(3, '0')}`).join('');
    const solved = spawnSync('sh', ['-c', 'exec "$0" --replay "$1" "$(printf "$2")" 3 4 >/dev/null',
                                    mazeSolve, page, octal], { encoding: 'utf8' });
    assert.equal(solved.status, 0, solved.stderr);
    return { page, folder };
  }

  const cases = [
    { tag: 'unicode', bytes: Buffer.from('迷路 ✓ ŁÓDŹ.txt'), text: '迷路 ✓ ŁÓDŹ.txt', escapes: [] },
    { tag: 'controls', bytes: Buffer.from('a\tb\x1b[31mc\u202Ed\\n.txt'),
      text: 'a\\tb\\u001B[31mc\\u202Ed\\n.txt', escapes: ['\\t', '\\u001B', '\\u202E'] },
    { tag: 'bytes', bytes: Buffer.from([0x6f, 0x6c, 0x64, 0xe9, 0x2e, 0x74, 0x78, 0x74]),
      text: 'old\\xE9.txt', escapes: ['\\xE9'] },
  ];
  for (const { tag, bytes, text, escapes } of cases) {
    it(`shows a name of ${tag} exactly, escapes set apart`, async () => {
      const { page: file, folder } = replayNamed(bytes, tag);
      const { page, close } = await open(file);
      const heading = await page.$eval('#heading', (h) => ({
        text: h.textContent,
        escapes: [...h.querySelectorAll('.escape')].map((e) => e.textContent),
      }));
      assert.equal(heading.text, `${folder}/${text}, 3 \u00D7 4`);
      assert.deepEqual(heading.escapes, escapes, 'only what cannot show is an escape');
      const title = await page.title();
      assert.ok(!/[\u0000-\u001f\u007f-\u009f\u202a-\u202e]/.test(title), JSON.stringify(title));
      await close();
    });
  }

  it('calls standard input so', async () => {
    const page = join(scratch, 'stdin.html');
    const solved = spawnSync(mazeSolve, ['--replay', page, '-', '3', '4'],
                             { input: '1 1 1 1\n1 0 0 1\n1 1 0 0\n', encoding: 'utf8' });
    assert.equal(solved.status, 0, solved.stderr);
    const { page: tab, close } = await open(page);
    assert.equal(await tab.$eval('#heading', (h) => h.textContent), 'standard input, 3 \u00D7 4');
    assert.equal(await tab.$eval('#heading .stdin', (s) => s.textContent), 'standard input');
    assert.equal(await tab.title(), 'Search replay: standard input');
    await close();
  });
});
