// What the replay page's browser tests share: maze-solve and maze-gen from the build, a
// scratch folder and one headless browser for each test file, and ways to open a page, work
// its controls and read what it shows.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launchChromium } from './chromium.mjs';
import { pageData, searchAt } from './replayTrail.mjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.MAZE_BUILD || join(root, 'build');
export const mazeSolve = join(build, 'tools/maze-solve/maze-solve');
export const mazeGen = join(build, 'tools/maze-gen/maze-gen');

let browser;
export let scratch;

// The browser and the scratch folder of the test file that imports this: Chromium, unless the
// file asks for another browser before its tests begin.
let launch = launchChromium;
export function useBrowser(launcher) {
  launch = launcher;
}

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'maze-replay-test-'));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

export function run(program, args) {
  const result = spawnSync(program, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
  if (result.error) throw result.error;
  return result;
}

// Writes a maze file of the rows given as strings of digits.
export function mazeFile(name, rows) {
  const file = join(scratch, name);
  writeFileSync(file, rows.map((row) => [...row].join(' ')).join('\n') + '\n');
  return file;
}

// Runs maze-solve with --replay into a new page; gives the page, its data and the plain output.
export function replay(name, mazeFile, rows, cols) {
  const page = join(scratch, `${name}.html`);
  const solved = run(mazeSolve, ['--replay', page, mazeFile, String(rows), String(cols)]);
  assert.equal(solved.status, 0, solved.stderr);
  return { page, data: pageData(page), output: solved.stdout };
}

// Opens the page, failing the test on any script error, console error or request for anything
// but the page itself; `prepare` may set the tab up before the page comes.
export async function open(file, viewport = { width: 1280, height: 800 }, prepare = null) {
  const page = await browser.newPage();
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
  await prepare?.(page);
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
export async function ready(page) {
  await page.waitForFunction(() => document.body.dataset.readyAt ||
                                   document.body.dataset.state === 'damaged');
}

// Waits until the page has drawn what the last input asked for.
export function nextFrame(page) {
  return page.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => requestAnimationFrame(() => done()));
  }));
}

// Moves the scrubber as a drag of it would.
export async function scrubTo(page, step) {
  await page.$eval('#scrubber', (scrubber, value) => {
    scrubber.value = String(value);
    scrubber.dispatchEvent(new Event('input', { bubbles: true }));
  }, step);
  await nextFrame(page);
}

export async function press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
  await nextFrame(page);
}

// What the page shows: the counts, the outcome, and the trail stack's lines in view with the
// index of the first entry among them.
export function shown(page) {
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
export function readWholeStack(page) {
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
export function expectStep(view, data, k) {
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

