// How quickly maze-solve's replay page opens, steps, seeks and plays on big mazes, in headless
// Chromium, timed in the page from the input until the frame that shows it has been drawn.
//
//   node bench/replay.mjs MAZE_SOLVE MAZE_GEN [SIDE...]      (SIDE: default 1000 5000 10000)
//
// For a perfect maze and one with 30 % walls of SIDE x SIDE cells: the page's size, how long
// maze-solve takes to write it, how long from opening the page until it is ready and has drawn
// the maze, the longest the page went without drawing a frame meanwhile (its progress shown at
// each frame), the first seek to the end right after, one step forward or back (Right, Left), a
// seek to a random step (the scrubber), to the end from the start (End) and back (Home), and
// while playing at the page's own pace the time between frames. The medians and the slowest of
// each.
import { spawnSync } from 'node:child_process';
import { closeSync, mkdtempSync, openSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium } from '../tests/browser/chromium.mjs';

const [mazeSolve, mazeGen, ...sideTexts] = process.argv.slice(2);
if (!mazeSolve || !mazeGen || sideTexts.some((side) => !(Number(side) >= 2))) {
  console.error('usage: node bench/replay.mjs MAZE_SOLVE MAZE_GEN [SIDE...]');
  process.exit(2);
}
const sides = sideTexts.length > 0 ? sideTexts.map(Number) : [1000, 5000, 10000];
const work = mkdtempSync(join(tmpdir(), 'maze-replay-bench-'));

function makePage(side, kind, args) {
  const maze = join(work, `${kind}.txt`);
  const page = join(work, `${kind}.html`);
  const out = openSync(maze, 'w');
  const made = spawnSync(mazeGen, [String(side), String(side), ...args, '--seed', '7'],
                         { stdio: ['ignore', out, 'inherit'] });
  closeSync(out);
  if (made.status !== 0) throw new Error(`maze-gen failed on ${kind}`);
  const started = process.hrtime.bigint();
  const solved = spawnSync(mazeSolve, ['--replay', page, maze, String(side), String(side)],
                           { stdio: ['ignore', 'ignore', 'inherit'] });
  const writeMs = Number(process.hrtime.bigint() - started) / 1e6;
  rmSync(maze);
  if (solved.status !== 0) throw new Error(`maze-solve failed on ${kind}`);
  return { page, bytes: statSync(page).size, writeMs };
}

// Gives the milliseconds from the input until the page has drawn the frame that shows it.
function timeInput(page, input) {
  return page.evaluate(async ({ key, to }) => {
    const started = performance.now();
    document.activeElement?.blur();
    if (key) {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
    } else {
      const scrubber = document.getElementById('scrubber');
      scrubber.value = String(to);
      scrubber.dispatchEvent(new Event('input', { bubbles: true }));
    }
    // A long seek goes in slices: until the last is drawn.
    do {
      await new Promise((done) => requestAnimationFrame(() => done()));
    } while (document.body.dataset.seeking);
    return performance.now() - started;
  }, input);
}

// The times between frames while playing for `seconds`, and the steps made meanwhile.
function timePlaying(page, seconds) {
  return page.evaluate(async (seconds) => {
    const count = () => Number(document.getElementById('count-step').textContent);
    const from = count();
    document.activeElement?.blur();
    document.body.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
    const gaps = [];
    let last = performance.now();
    const end = last + seconds * 1000;
    while (performance.now() < end) {
      await new Promise((done) => requestAnimationFrame(() => done()));
      const now = performance.now();
      gaps.push(now - last);
      last = now;
    }
    document.body.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
    return { gaps, steps: count() - from };
  }, seconds);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const slowest = (values) => Math.max(...values);
const ms = (value) => value.toFixed(1);

// A fixed sequence of random steps, the same on every run.
function* randomSteps(count, n) {
  let seed = 12345;
  for (let i = 0; i < count; ++i) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    yield seed % (n + 1);
  }
}

// Records, from the moment the page starts, the gaps between the frames it draws while it
// reads its data: the longest is how long the page showed no progress.
function watchFrames() {
  window.frameGaps = [];
  let last = performance.now();
  const tick = (now) => {
    window.frameGaps.push(now - last);
    last = now;
    if (!document.body?.dataset.readyAt) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

const browser = await launchChromium();
await browser.context.addInitScript(watchFrames);
try {
  console.log('| maze | page bytes | steps | written s | ready s | longest frame ms | first End ms | ' +
              'step ms | seek ms | End ms | Home ms | playing: frame ms, steps/s |');
  console.log('|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|');
  for (const side of sides) {
    for (const [kind, args] of [['perfect', ['--perfect']], ['walls', ['--walls', '0.3']]]) {
      const { page: file, bytes, writeMs } = makePage(side, kind, args);
      const page = await browser.context.newPage();
      await page.setViewportSize({ width: 1400, height: 1000 });
      await page.goto(pathToFileURL(file).href, { timeout: 600000 });
      await page.waitForFunction(() => document.body.dataset.readyAt, null,
                                 { timeout: 600000, polling: 100 });
      const readyMs = Number(await page.evaluate(() => document.body.dataset.readyAt));
      const longestFrame = slowest(await page.evaluate(() => window.frameGaps));
      const n = Number(await page.$eval('#count-steps', (e) => e.textContent));

      const firstEnd = await timeInput(page, { key: 'End' });
      await timeInput(page, { key: 'Home' });
      const ends = [];
      const homes = [];
      for (let i = 0; i < 5; ++i) {
        ends.push(await timeInput(page, { key: 'End' }));
        homes.push(await timeInput(page, { key: 'Home' }));
      }
      const seeks = [];
      for (const to of randomSteps(40, n)) seeks.push(await timeInput(page, { to }));
      const stepsTimed = [];
      await timeInput(page, { to: Math.floor(n / 2) });
      for (let i = 0; i < 40; ++i) stepsTimed.push(await timeInput(page, { key: 'ArrowRight' }));
      for (let i = 0; i < 40; ++i) stepsTimed.push(await timeInput(page, { key: 'ArrowLeft' }));
      await timeInput(page, { key: 'Home' });
      const playing = await timePlaying(page, 4);
      await page.close();
      rmSync(file);

      console.log(`| ${kind} ${side}² | ${bytes} | ${n} | ` +
                  `${(writeMs / 1000).toFixed(2)} | ${(readyMs / 1000).toFixed(2)} | ` +
                  `${ms(longestFrame)} | ${ms(firstEnd)} | ${ms(median(stepsTimed))} (max ` +
                  `${ms(slowest(stepsTimed))}) | ${ms(median(seeks))} (max ${ms(slowest(seeks))}) | ` +
                  `${ms(median(ends))} | ${ms(median(homes))} | ${ms(median(playing.gaps))} ` +
                  `(max ${ms(slowest(playing.gaps))}), ${Math.round(playing.steps / 4)} |`);
    }
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
