// The replay page's data and the search's trail worked out from its steps, written apart from
// the page's own script, so that the tests compare the page against a second reading.
import { readFileSync } from 'node:fs';

const DATA = /<script type="application\/json" id="replay-data">([\s\S]*?)<\/script>/;

// The comments inside the element of the given id, joined.
function commentsIn(html, id) {
  const at = html.indexOf(`<div id="${id}" hidden>`);
  if (at < 0) return '';
  const end = html.indexOf('</div>', at);
  return [...html.slice(at, end).matchAll(/<!--([\s\S]*?)-->/g)].map((m) => m[1]).join('');
}

// The steps as the program records them, '0' to '7', 'b' and 'x', from the page's bits: 0 for
// a way back, 1 and three bits for a cell entered, the highest bit first; the exit apart.
function stepLetters(base64, count, exit) {
  const bits = [...Buffer.from(base64, 'base64')]
      .map((byte) => byte.toString(2).padStart(8, '0')).join('');
  let letters = '';
  let at = 0;
  while (letters.length < count - (exit ? 1 : 0)) {
    if (at >= bits.length) throw new Error('the steps are cut short');
    if (bits[at] === '0') {
      letters += 'b';
      at += 1;
    } else {
      letters += String(parseInt(bits.slice(at + 1, at + 4), 2));
      at += 4;
    }
  }
  return exit ? `${letters}x` : letters;
}

// The page's data: name, rows, cols, title, walls (base64 bits) and steps as letters, read
// from the page's header and the comments that hold the walls and the steps.
export function pageData(file) {
  const html = readFileSync(file, 'utf8');
  const match = DATA.exec(html);
  if (!match) throw new Error(`${file} holds no replay data`);
  const header = JSON.parse(match[1]);
  const steps = stepLetters(commentsIn(html, 'replay-steps'), header.steps, header.exit);
  return { ...header, walls: commentsIn(html, 'replay-walls'), steps };
}

const MOVES = [[-1, 0], [-1, 1], [0, 1], [1, 1], [1, 0], [1, -1], [0, -1], [-1, -1]];

// The search as it stood once `k` steps were made (0: at the start), worked out by making
// them one by one, each checked against the maze: the trail (row, col, dir entries, the bottom
// first), the current cell, the cells entered, the ways back and whether the exit was reached.
export function searchAt({ rows, cols, walls, steps }, k) {
  const wallBytes = Buffer.from(walls, 'base64');
  const isWall = (r, c) => ((wallBytes[(r * cols + c) >> 3] >> ((r * cols + c) & 7)) & 1) === 1;
  const marked = new Set(['1,1']);
  const trail = [];
  let here = [1, 1];
  let entered = 1;
  let backs = 0;
  let exit = false;
  for (let index = 0; index < k; ++index) {
    const step = steps[index];
    if (step >= '0' && step <= '7') {
      const dir = Number(step);
      const next = [here[0] + MOVES[dir][0], here[1] + MOVES[dir][1]];
      const inside = next[0] >= 0 && next[0] < rows && next[1] >= 0 && next[1] < cols;
      if (!inside || isWall(...next) || marked.has(next.join(','))) {
        throw new Error(`step ${index + 1} enters ${next}, which the search cannot enter`);
      }
      trail.push([here[0], here[1], dir + 1]);
      marked.add(next.join(','));
      here = next;
      entered += 1;
    } else if (step === 'b') {
      const entry = trail.pop();
      if (!entry) throw new Error(`step ${index + 1} goes back from an empty trail`);
      here = [entry[0], entry[1]];
      backs += 1;
    } else if (step === 'x') {
      if (here[0] !== rows - 1 || here[1] !== cols - 1) throw new Error('exit from elsewhere');
      exit = true;
    } else {
      throw new Error(`step ${index + 1} is ${step}`);
    }
  }
  return { trail, here, entered, backs, exit };
}

// The depth of the trail after each step, for picking steps worth a look.
export function depths(steps) {
  const result = [0];
  for (const step of steps) {
    const depth = result.at(-1);
    result.push(step === 'b' ? depth - 1 : step === 'x' ? depth : depth + 1);
  }
  return result;
}

// The trail in the program's text form: "top=" and the index of the top entry, then each
// entry's "index:row,col,dir" line and an empty line.
export function stackText(trail) {
  return `top=${trail.length - 1}\n` + trail.map((e, i) => `${i}:${e.join(',')}\n\n`).join('');
}

// The path report from maze-solve's plain output, without the line end the report adds.
export function reportIn(plainOutput) {
  const at = plainOutput.indexOf('Path:\n');
  if (at < 0) return null;
  return plainOutput.slice(at + 'Path:\n'.length).replace(/\n\n$/, '');
}
