// maze-solve's replay page in a real headless Chromium: the trail stack and the counts at
// chosen steps against the trail worked out here from the recorded steps, the end against the
// path report, and the pages with nothing to play.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launchChromium } from './chromium.mjs';
import { depths, pageData, reportIn, searchAt, stackText } from './replayTrail.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.MAZE_BUILD || join(root, 'build');
const mazeSolve = join(build, 'tools/maze-solve/maze-solve');
const mazeGen = join(build, 'tools/maze-gen/maze-gen');

let browser;
let scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'maze-replay-test-'));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

function run(program, args) {
  const result = spawnSync(program, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
  if (result.error) throw result.error;
  return result;
}

// Writes a maze file of the rows given as strings of digits.
function mazeFile(name, rows) {
  const file = join(scratch, name);
  writeFileSync(file, rows.map((row) => [...row].join(' ')).join('\n') + '\n');
  return file;
}

// Runs maze-solve with --replay into a new page; gives the page, its data and the plain output.
function replay(name, mazeFile, rows, cols) {
  const page = join(scratch, `${name}.html`);
  const solved = run(mazeSolve, ['--replay', page, mazeFile, String(rows), String(cols)]);
  assert.equal(solved.status, 0, solved.stderr);
  return { page, data: pageData(page), output: solved.stdout };
}

// Opens the page, failing the test on any script error, console error or request for anything
// but the page itself.
async function open(file, viewport = { width: 1280, height: 800 }) {
  const page = await browser.context.newPage();
  const problems = [];
  const url = pathToFileURL(file).href;
  page.on('pageerror', (error) => problems.push(`script error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('request', (request) => {
    if (request.url() !== url) problems.push(`request for ${request.url()}`);
  });
  page.on('dialog', (dialog) => {
    problems.push(`dialog: ${dialog.message()}`);
    dialog.dismiss();
  });
  await page.setViewportSize(viewport);
  await page.goto(url);
  await ready(page);
  return {
    page,
    async close() {
      await page.close();
      assert.deepEqual(problems, []);
    },
  };
}

// Waits until the page has read its data and drawn the maze.
async function ready(page) {
  await page.waitForFunction(() => document.body.dataset.readyAt ||
                                   document.body.dataset.state === 'damaged');
}

// Waits until the page has drawn what the last input asked for.
function nextFrame(page) {
  return page.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => requestAnimationFrame(() => done()));
  }));
}

// Moves the scrubber as a drag of it would.
async function scrubTo(page, step) {
  await page.$eval('#scrubber', (scrubber, value) => {
    scrubber.value = String(value);
    scrubber.dispatchEvent(new Event('input', { bubbles: true }));
  }, step);
  await nextFrame(page);
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
  await nextFrame(page);
}

// What the page shows: the counts, the outcome, and the trail stack's lines in view with the
// index of the first entry among them.
function shown(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      step: Number(text('count-step')),
      steps: Number(text('count-steps')),
      entered: Number(text('count-entered')),
      backs: Number(text('count-backs')),
      depth: Number(text('count-depth')),
      outcome: text('outcome'),
      top: text('stack-top'),
      lines: text('stack-lines'),
      first: Number(document.getElementById('stack-lines').dataset.first),
    };
  });
}

// The whole stack text as a reader gets it: the top line, then the panel scrolled from its
// first entry to its last, a panel's height at a time.
function readWholeStack(page) {
  return page.evaluate(() => {
    const panel = document.getElementById('stack-scroll');
    const lines = document.getElementById('stack-lines');
    const entries = new Map();
    for (let at = 0; ; at = panel.scrollTop + panel.clientHeight / 2) {
      const from = panel.scrollTop;
      panel.scrollTop = at;
      panel.dispatchEvent(new Event('scroll'));
      if (at > 0 && panel.scrollTop <= from) throw new Error('the stack panel does not scroll');
      const first = Number(lines.dataset.first);
      lines.textContent.split('\n\n').slice(0, -1)
          .forEach((line, i) => entries.set(first + i, `${line}\n\n`));
      if (panel.scrollTop + panel.clientHeight >= panel.scrollHeight) break;
    }
    const inOrder = [...entries.keys()].sort((a, b) => a - b).map((i) => entries.get(i));
    return document.getElementById('stack-top').textContent + '\n' + inOrder.join('');
  });
}

// The page at step k agrees with the search as worked out from the steps: the counts, the top
// line, and the entries in view, among which the top entry is.
function expectStep(view, data, k) {
  const state = searchAt(data, k);
  assert.equal(view.step, k);
  assert.equal(view.steps, data.steps.length);
  assert.equal(view.entered, state.entered, `cells entered at step ${k}`);
  assert.equal(view.backs, state.backs, `backs at step ${k}`);
  assert.equal(view.depth, state.trail.length, `depth at step ${k}`);
  assert.equal(view.top, `top=${state.trail.length - 1}`);
  const inView = state.trail.slice(view.first, view.first + view.lines.split('\n\n').length - 1);
  assert.equal(view.lines, inView.map((e, i) => `${view.first + i}:${e.join(',')}\n\n`).join(''),
               `stack at step ${k}`);
  if (state.trail.length > 0) {
    assert.ok(view.first + inView.length === state.trail.length, `top entry in view at step ${k}`);
  }
}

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
