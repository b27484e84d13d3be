'use strict';
// Replays one search of maze-solve step by step: the maze on a canvas, the trail stack in the
// program's text form, the counts and a line on what the last step did. The page holds the steps
// as bits, and keeps them as the program's letters: '0' to '7' a cell entered by that direction
// from the current cell, 'b' a way back to the entry taken off the trail, 'x' the exit reached.
// Any step is reached by making or undoing steps from the one shown, each in constant time, and
// the canvas is drawn once per frame, only the cells in view.
(function () {
  const $ = (id) => document.getElementById(id);
  const data = JSON.parse($('replay-data').textContent);

  const rows = data.rows;
  const cols = data.cols;
  const cellCount = rows * cols;
  const stepCount = data.steps;
  // The search starts at row 1, column 1, and is made only when that cell lies in the grid.
  const searched = rows >= 2 && cols >= 2;
  const startCell = searched ? cols + 1 : -1;
  const lastCell = cellCount - 1;

  // The eight directions, clockwise from up, as the search numbers them.
  const ROW_STEP = [-1, -1, 0, 1, 1, 1, 0, -1];
  const COL_STEP = [0, 1, 1, 1, 0, -1, -1, -1];
  const DIRECTION_NAMES = ['up', 'up and right', 'right', 'down and right', 'down',
                           'down and left', 'left', 'up and left'];
  const START_DIRECTION = 2; // the start tries right first

  // The steps' letters as the page keeps them. A way back, once made, is written over with
  // BACK_BY + the direction of the entry it took off the trail, so that it can be undone.
  const ENTER_0 = 48; // '0'
  const ENTER_7 = 55; // '7'
  const BACK_BY = 64; // '@' to 'G'
  const BACK = 98; // 'b'
  const EXIT = 120; // 'x'

  const OPEN = 0;
  const WALL = 1;
  const LIVE = 2; // entered and still on the trail, or the current cell
  const DEAD = 3; // entered and backed out of

  const body = document.body;
  body.dataset.state = 'loading';
  let loaded = false; // the data read: the page answers its controls

  // ---- Text ----

  const rowCol = (cell) => '(' + Math.floor(cell / cols) + ', ' + (cell % cols) + ')';
  const direction = (dir) => dir + ' (' + DIRECTION_NAMES[dir] + ')';

  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  // The maze's name as the program read it: a character that would not show as itself (a
  // control character, a mark that turns text around, a byte that was no UTF-8) is shown as its
  // escape, set apart from the name's own characters.
  function nameNodes(name) {
    const nodes = [];
    let text = '';
    const escape = (shown) => {
      if (text) nodes.push(document.createTextNode(text));
      text = '';
      const span = document.createElement('span');
      span.className = 'escape';
      span.textContent = shown;
      nodes.push(span);
    };
    for (const character of name) {
      const code = character.codePointAt(0);
      const hex = (digits) => code.toString(16).toUpperCase().padStart(digits, '0');
      if (code >= 0xDC80 && code <= 0xDCFF) {
        escape('\\x' + (code - 0xDC00).toString(16).toUpperCase().padStart(2, '0'));
      } else if (character === '\n') {
        escape('\\n');
      } else if (character === '\r') {
        escape('\\r');
      } else if (character === '\t') {
        escape('\\t');
      } else if (code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0xD800 && code <= 0xDFFF) ||
                 code === 0x200E || code === 0x200F || (code >= 0x202A && code <= 0x202E) ||
                 (code >= 0x2066 && code <= 0x2069)) {
        escape('\\u' + hex(4));
      } else {
        text += character;
      }
    }
    if (text) nodes.push(document.createTextNode(text));
    return nodes;
  }

  function showHeading() {
    const heading = $('heading');
    heading.textContent = '';
    if (data.name === null) {
      const input = document.createElement('span');
      input.className = 'stdin';
      input.textContent = 'standard input';
      heading.append(input);
    } else {
      heading.append(...nameNodes(data.name));
    }
    heading.append(', ' + rows + ' \u00D7 ' + cols);
  }

  // ---- Colours ----

  const schemeQuery = matchMedia('(prefers-color-scheme: dark)');
  const COLOUR_NAMES = ['page', 'rule', 'wall', 'open', 'live', 'dead', 'tiny-trail', 'trail',
                        'current', 'ring-dark', 'ring-light', 'start', 'exit', 'focus'];

  // The colours of the scheme in use, or on paper those of the light scheme, which the style's
  // first rule sets.
  function readColours(forPaper) {
    let read = (name) => getComputedStyle(document.documentElement).getPropertyValue('--' + name);
    if (forPaper) {
      const rule = [...document.styleSheets[0].cssRules].find((r) => r.selectorText === ':root');
      if (rule) read = (name) => rule.style.getPropertyValue('--' + name);
    }
    const colours = {};
    for (const name of COLOUR_NAMES) colours[name] = read(name).trim();
    return colours;
  }

  function toWord(hex) {
    const v = parseInt(hex.slice(1), 16);
    return ((255 << 24) | ((v & 255) << 16) | (v & 0xff00) | ((v >> 16) & 255)) >>> 0;
  }

  function mix(a, b, part) {
    const channel = (shift) => {
      const x = (a >> shift) & 255;
      const y = (b >> shift) & 255;
      return Math.round(x + (y - x) * part) << shift;
    };
    return ((255 << 24) | channel(16) | channel(8) | channel(0)) >>> 0;
  }

  // What a cell's state or a block's summary looks like: for single cells by state; for blocks
  // of cells, 0 to 16 sixteenths of walls, then cells backed out of, then cells on the trail.
  const BLOCK_DEAD = 17;
  const BLOCK_LIVE = 18;
  function palettes(colours, tiny) {
    const open = toWord(colours.open);
    const wall = toWord(colours.wall);
    const live = toWord(tiny ? colours['tiny-trail'] : colours.live);
    const dead = toWord(colours.dead);
    const block = new Uint32Array(19);
    for (let i = 0; i <= 16; ++i) block[i] = mix(open, wall, i / 16);
    block[BLOCK_DEAD] = dead;
    block[BLOCK_LIVE] = live;
    return { cell: new Uint32Array([open, wall, live, dead]), block };
  }

  // ---- The search at the step shown ----

  let wallBits = new Uint8Array(0);
  const state = new Uint8Array(Math.max(8, Math.ceil(cellCount / 8) * 8));
  const stateWords = new Uint32Array(state.buffer);
  // For each cell on the trail, the direction the search went from it; the trail's entries
  // hold the cells, the bottom first.
  const outDir = new Uint8Array(Math.max(cellCount, 1));
  let trailCell = new Int32Array(Math.min(Math.max(cellCount, 1), 1 << 20));
  const cellOffset = ROW_STEP.map((dr, dir) => dr * cols + COL_STEP[dir]);
  let code = new Uint8Array(0);
  let depth = 0;
  let current = startCell;
  let currentRow = 1;
  let currentCol = 1;
  let step = 0;
  let enteredCount = 0;
  let backCount = 0;
  let fault = ''; // what is wrong with the steps, once a step that cannot be made is met
  let reachable = stepCount; // the steps up to the first that cannot be made
  // The cells from changedFrom to changedTo may have changed since they were last drawn.
  let changedFrom = 0;
  let changedTo = cellCount - 1;

  function growTrail() {
    const grown = new Int32Array(Math.min(Math.max(cellCount, 1), trailCell.length * 2));
    grown.set(trailCell);
    trailCell = grown;
  }

  // Four cells a word from the bits of a byte: 0 open, 1 wall.
  const LOW_CELLS = new Uint32Array(256);
  const HIGH_CELLS = new Uint32Array(256);
  for (let b = 0; b < 256; ++b) {
    for (let i = 0; i < 4; ++i) {
      LOW_CELLS[b] |= ((b >> i) & 1) << (8 * i);
      HIGH_CELLS[b] |= ((b >> (i + 4)) & 1) << (8 * i);
    }
  }

  // The cells before the search, made from the walls once, in slices while the page opens;
  // going back to the start copies them. The blocks the first frame draws, if it draws blocks,
  // count their walls from the same bits, a byte at a time.
  let initialState = null;
  const BITS_SET = new Uint8Array(256).map((_, b) => {
    let count = 0;
    for (let v = b; v; v >>= 1) count += v & 1;
    return count;
  });

  // The cells of wall bytes `from` to `end`, and the walls of the blocks they lie in; gives
  // the row and the column of the cell after them. Apart from the slices' waiting, so that the
  // browser compiles it as it would any function.
  function fillCells(from, end, made, walls, row, col) {
    const shift = made ? made.shift : 0;
    for (let i = from; i < end; ++i) {
      const byte = wallBits[i];
      stateWords[2 * i] = LOW_CELLS[byte];
      stateWords[2 * i + 1] = HIGH_CELLS[byte];
      // The byte's cells in runs that stay within a row and a block.
      for (let bit = 0; made && bit < 8 && row < rows;) {
        const run = Math.min(8 - bit, cols - col, (((col >> shift) + 1) << shift) - col);
        walls[(row >> shift) * made.cols + (col >> shift)] +=
            BITS_SET[(byte >> bit) & ((1 << run) - 1)];
        bit += run;
        col += run;
        if (col === cols) {
          col = 0;
          ++row;
        }
      }
    }
    return [row, col];
  }

  async function prepareState(shift) {
    const made = shift > 0 ? emptyBlocks(shift) : null;
    const walls = made ? new Uint32Array(made.rows * made.cols) : null;
    let place = [0, 0]; // the row and the column of the next byte's first cell
    const slice = 1 << 18;
    for (let from = 0; from < wallBits.length; from += slice) {
      place = fillCells(from, Math.min(wallBits.length, from + slice), made, walls, ...place);
      await breathe('Preparing the maze', from / wallBits.length);
    }
    initialState = state.slice();
    wallBits = new Uint8Array(0);
    if (made) {
      for (let at = 0; at < walls.length; ++at) {
        const blockRow = Math.floor(at / made.cols);
        const b = at % made.cols;
        const height = Math.min(rows, (blockRow + 1) << shift) - (blockRow << shift);
        const width = Math.min(cols, (b + 1) << shift) - (b << shift);
        made.wallShare[at] = Math.round(16 * walls[at] / (width * height));
      }
      blocks = made;
    }
  }

  function reset() {
    state.set(initialState);
    depth = 0;
    current = startCell;
    currentRow = 1;
    currentCol = 1;
    step = 0;
    enteredCount = 0;
    backCount = 0;
    if (searched) {
      state[startCell] = LIVE;
      enteredCount = 1;
    }
    if (blocks) {
      blocks.live.fill(0);
      blocks.dead.fill(0);
      if (searched) blocks.live[(1 >> blocks.shift) * blocks.cols + (1 >> blocks.shift)] = 1;
    }
    changedFrom = 0;
    changedTo = cellCount - 1;
  }

  // Makes or undoes steps from the one shown to `target`, in locals: a seek over the whole of a
  // big run takes millions of them. A step made for the first time is checked against the maze;
  // one that the search cannot make leaves the page damaged, at the step before it: the page
  // does not check them all as it opens, which on a big maze would take long. The blocks
  // of cells drawn where cells are below a pixel count their cells on the trail and backed out
  // of as the steps go.
  function moveTo(target) {
    target = Math.max(0, Math.min(reachable, Math.round(target)));
    if (target < step - target) reset(); // quicker than undoing most of the run
    let s = step;
    let d = depth;
    let cell = current;
    let row = currentRow;
    let col = currentCol;
    let entered = enteredCount;
    let backs = backCount;
    let from = changedFrom;
    let to = changedTo;
    let trail = trailCell;
    const steps = code;
    const shift = blocks ? blocks.shift : 0;
    const blockCols = blocks ? blocks.cols : 0;
    const live = blocks ? blocks.live : null;
    const dead = blocks ? blocks.dead : null;
    while (s < target) {
      const c = steps[s];
      if (c >= ENTER_0 && c <= ENTER_7) {
        const dir = c - ENTER_0;
        const nextCol = col + COL_STEP[dir];
        const next = cell + cellOffset[dir];
        if (nextCol >>> 0 >= cols || next >>> 0 >= cellCount || state[next] !== OPEN) {
          fault = 'step ' + (s + 1) + ' enters a cell the search cannot enter';
          reachable = s;
          break;
        }
        if (d === trail.length) {
          growTrail();
          trail = trailCell;
        }
        trail[d++] = cell;
        outDir[cell] = dir;
        state[next] = LIVE;
        cell = next;
        row += ROW_STEP[dir];
        col = nextCol;
        ++entered;
        if (cell < from) from = cell;
        if (cell > to) to = cell;
        if (shift) ++live[(row >> shift) * blockCols + (col >> shift)];
      } else if (c === BACK || (c >= BACK_BY && c < BACK_BY + 8)) {
        if (d === 0) {
          fault = 'step ' + (s + 1) + ' goes back from an empty trail';
          reachable = s;
          break;
        }
        state[cell] = DEAD;
        if (cell < from) from = cell;
        if (cell > to) to = cell;
        if (shift) {
          const block = (row >> shift) * blockCols + (col >> shift);
          --live[block];
          ++dead[block];
        }
        cell = trail[--d];
        const dir = outDir[cell];
        steps[s] = BACK_BY + dir;
        row -= ROW_STEP[dir];
        col -= COL_STEP[dir];
        ++backs;
      } else if (c !== EXIT || s !== stepCount - 1 || cell !== lastCell) {
        fault = 'step ' + (s + 1) + ' is not a step of the search';
        reachable = s;
        break;
      }
      ++s;
    }
    while (s > target) {
      const c = steps[--s];
      if (c <= ENTER_7) {
        state[cell] = OPEN;
        if (cell < from) from = cell;
        if (cell > to) to = cell;
        if (shift) --live[(row >> shift) * blockCols + (col >> shift)];
        row -= ROW_STEP[c - ENTER_0];
        col -= COL_STEP[c - ENTER_0];
        cell = trail[--d];
        --entered;
      } else if (c < BACK_BY + 8) {
        const dir = c - BACK_BY;
        trail[d++] = cell;
        outDir[cell] = dir;
        row += ROW_STEP[dir];
        col += COL_STEP[dir];
        cell += cellOffset[dir];
        state[cell] = LIVE;
        if (cell < from) from = cell;
        if (cell > to) to = cell;
        if (shift) {
          const block = (row >> shift) * blockCols + (col >> shift);
          ++live[block];
          --dead[block];
        }
        --backs;
      }
    }
    step = s;
    depth = d;
    current = cell;
    currentRow = row;
    currentCol = col;
    enteredCount = entered;
    backCount = backs;
    changedFrom = from;
    changedTo = to;
  }

  const foundExit = () => step === stepCount && stepCount > 0 && code[stepCount - 1] === EXIT;

  // The direction the current cell tries next: 0 for a cell just entered, one past the way it
  // went for a cell come back to, right for the start.
  function currentNextDirection() {
    if (step === 0) return START_DIRECTION;
    const c = code[step - 1];
    if (c <= ENTER_7) return 0;
    if (c < BACK_BY + 8) return c - BACK_BY + 1;
    return 3;
  }

  // ---- The view: which part of the maze the canvas shows ----

  const canvas = $('maze');
  const context = canvas.getContext('2d');
  // Device pixels a cell, and where the top-left corner of cell (0, 0) lies on the canvas.
  const view = { scale: 1, x: 0, y: 0, fitted: true };
  let laidOut = false;
  const ratio = () => window.devicePixelRatio || 1;
  const MARGIN = 14;

  function fitScale(width, height) {
    const margin = 2 * MARGIN * ratio();
    return Math.max(1e-6, Math.min((width - margin) / (cols + 1), (height - margin) / (rows + 1)));
  }

  // The grid and the exit one cell beyond its bottom-right corner, in the middle of the canvas.
  function fit() {
    view.scale = fitScale(canvas.width, canvas.height);
    view.x = Math.round((canvas.width - view.scale * (cols + 1)) / 2);
    view.y = Math.round((canvas.height - view.scale * (rows + 1)) / 2);
    view.fitted = true;
  }

  function layOut() {
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio()));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio()));
    if (canvas.width !== width || canvas.height !== height) {
      const [cx, cy] = [canvas.width / 2, canvas.height / 2];
      canvas.width = width;
      canvas.height = height;
      if (laidOut && !view.fitted) {
        view.x += width / 2 - cx;
        view.y += height / 2 - cy;
      }
    }
    if (!laidOut || view.fitted) fit();
    laidOut = true;
  }

  const maxScale = () => 64 * ratio();
  const minScale = () => Math.min(fitScale(canvas.width, canvas.height), ratio());

  // Keeps part of the maze in view: at least a quarter of the canvas, or all of the maze.
  function keepInView() {
    const width = view.scale * (cols + 1);
    const height = view.scale * (rows + 1);
    const slackX = Math.min(width, canvas.width / 4);
    const slackY = Math.min(height, canvas.height / 4);
    view.x = Math.min(canvas.width - slackX, Math.max(slackX - width, view.x));
    view.y = Math.min(canvas.height - slackY, Math.max(slackY - height, view.y));
  }

  // Zooms to `wanted` pixels a cell, keeping the point (px, py) of the canvas where it is.
  function zoomTo(wanted, px, py) {
    const scale = Math.min(maxScale(), Math.max(minScale(), wanted));
    view.x = px - (px - view.x) * scale / view.scale;
    view.y = py - (py - view.y) * scale / view.scale;
    view.scale = scale;
    view.fitted = false;
    keepInView();
    requestDraw();
  }

  const zoomAt = (factor, px, py) => zoomTo(view.scale * factor, px, py);
  const zoomBy = (factor) => zoomAt(factor, canvas.width / 2, canvas.height / 2);
  const oneToOne = () => zoomTo(ratio(), canvas.width / 2, canvas.height / 2);

  function panBy(dx, dy) {
    view.x += dx;
    view.y += dy;
    view.fitted = false;
    keepInView();
    requestDraw();
  }

  function centreOn(cell) {
    view.x = canvas.width / 2 - ((cell % cols) + 0.5) * view.scale;
    view.y = canvas.height / 2 - (Math.floor(cell / cols) + 0.5) * view.scale;
    keepInView();
  }

  function cellInView(cell) {
    const x = view.x + ((cell % cols) + 0.5) * view.scale;
    const y = view.y + (Math.floor(cell / cols) + 0.5) * view.scale;
    return x >= 0 && y >= 0 && x <= canvas.width && y <= canvas.height;
  }

  // The cell under a point of the canvas given in CSS pixels, or -1.
  function cellAt(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const col = Math.floor(((clientX - box.left) * ratio() - view.x) / view.scale);
    const row = Math.floor(((clientY - box.top) * ratio() - view.y) / view.scale);
    return row >= 0 && row < rows && col >= 0 && col < cols ? row * cols + col : -1;
  }

  // ---- Drawing ----
  // The cells in view are made into an image of a pixel a cell, or where cells are smaller than
  // half a pixel, of a pixel a block of 2, 4, 8... cells a side, which summarises its cells: the
  // trail if any lies in it, else cells backed out of, else its share of walls. The blocks of
  // the size in use count their cells as the steps go; only the rows of the image that changed
  // are made again.

  let colours = readColours(false);
  let tinyCells = false; // cells below three pixels, too small for the trail's line
  let palette = palettes(colours, tinyCells);
  // The blocks of the size drawn now, kept up to date by the steps; made afresh when the
  // size changes.
  let blocks = null;

  function emptyBlocks(shift) {
    const size = 1 << shift;
    const made = { shift, rows: Math.ceil(rows / size), cols: Math.ceil(cols / size) };
    const count = made.rows * made.cols;
    made.live = new Int32Array(count);
    made.dead = new Int32Array(count);
    made.wallShare = new Uint8Array(count);
    made.walls = new Uint32Array(made.cols);
    return made;
  }

  // Counts the cells of the blocks in rows `from` to `to` (not included) of blocks.
  function countBlocks(made, from, to) {
    const { shift, walls } = made;
    const size = 1 << shift;
    for (let blockRow = from; blockRow < to; ++blockRow) {
      walls.fill(0);
      const firstRow = blockRow << shift;
      const endRow = Math.min(rows, firstRow + size);
      let first = blockRow * made.cols;
      for (let row = firstRow; row < endRow; ++row) {
        let at = row * cols;
        for (let col = 0; col < cols; ++col, ++at) {
          const cellState = state[at];
          const block = first + (col >> shift);
          if (cellState === WALL) ++walls[col >> shift];
          else if (cellState === LIVE) ++made.live[block];
          else if (cellState === DEAD) ++made.dead[block];
        }
      }
      const height = endRow - firstRow;
      for (let b = 0; b < made.cols; ++b, ++first) {
        const width = Math.min(cols, (b + 1) << shift) - (b << shift);
        made.wallShare[first] = Math.round(16 * walls[b] / (width * height));
      }
    }
  }

  function makeBlocks(shift) {
    const made = emptyBlocks(shift);
    countBlocks(made, 0, made.rows);
    return made;
  }

  // What one canvas keeps between frames: the image of the cells or blocks in view.
  function makeSurface(target) {
    const image = document.createElement('canvas');
    return { target, context: target.getContext('2d'), image, imageContext: image.getContext('2d'),
             shown: null, from: 0, to: -1 };
  }

  const screen = makeSurface(canvas);

  // Hands the rows changed since the last frame to every image and summary kept.
  function spreadChanges(surfaces) {
    if (changedFrom > changedTo) return;
    const firstRow = Math.floor(changedFrom / cols);
    const lastRow = Math.floor(changedTo / cols);
    for (const surface of surfaces) {
      surface.from = Math.min(surface.from, firstRow);
      surface.to = Math.max(surface.to, lastRow);
    }
    changedFrom = cellCount;
    changedTo = -1;
  }

  // Below half a pixel a cell, a pixel stands for a block of 2, 4, 8... cells a side.
  const blockShift = (scale) => scale >= 0.5 ? 0 : Math.min(30, Math.floor(Math.log2(1 / scale)));

  function drawCells(surface, v, cellPalette, blockPalette) {
    const { target } = surface;
    const shift = blockShift(v.scale);
    const size = 1 << shift;
    const unit = v.scale * size; // pixels a cell or block
    const gridRows = Math.ceil(rows / size);
    const gridCols = Math.ceil(cols / size);
    const c0 = Math.max(0, Math.floor(-v.x / unit));
    const r0 = Math.max(0, Math.floor(-v.y / unit));
    const c1 = Math.min(gridCols, Math.ceil((target.width - v.x) / unit));
    const r1 = Math.min(gridRows, Math.ceil((target.height - v.y) / unit));
    if (c1 <= c0 || r1 <= r0) return;
    let level = null;
    if (shift > 0) {
      if (surface === screen && (!blocks || blocks.shift !== shift)) blocks = makeBlocks(shift);
      level = blocks && blocks.shift === shift ? blocks : makeBlocks(shift);
    }
    const w = c1 - c0;
    const h = r1 - r0;
    let shown = surface.shown;
    const same = shown && shown.shift === shift && shown.c0 === c0 && shown.r0 === r0 &&
                 shown.w === w && shown.h === h && shown.palette === cellPalette;
    let fromRow = 0;
    let toRow = h - 1;
    if (same) {
      fromRow = Math.max(0, (surface.from >> shift) - r0);
      toRow = Math.min(h - 1, (surface.to >> shift) - r0);
    } else {
      shown = { shift, c0, r0, w, h, palette: cellPalette, pixels: new ImageData(w, h) };
      shown.words = new Uint32Array(shown.pixels.data.buffer);
      surface.shown = shown;
      surface.image.width = w;
      surface.image.height = h;
    }
    surface.from = rows;
    surface.to = -1;
    if (fromRow <= toRow) {
      const words = shown.words;
      for (let y = fromRow; y <= toRow; ++y) {
        let at = (r0 + y) * gridCols + c0;
        let out = y * w;
        if (level) {
          const { live, dead, wallShare } = level;
          for (let x = 0; x < w; ++x, ++at) {
            words[out++] = blockPalette[live[at] > 0 ? BLOCK_LIVE : dead[at] > 0 ? BLOCK_DEAD
                                                                     : wallShare[at]];
          }
        } else {
          for (let x = 0; x < w; ++x) words[out++] = cellPalette[state[at++]];
        }
      }
      surface.imageContext.putImageData(shown.pixels, 0, 0, 0, fromRow, w, toRow - fromRow + 1);
    }
    const draw = surface.context;
    // Cells of a pixel or more stay sharp; smaller ones are blended rather than dropped.
    draw.imageSmoothingEnabled = unit < 1;
    draw.drawImage(surface.image, 0, 0, w, h, v.x + c0 * unit, v.y + r0 * unit, w * unit, h * unit);
  }

  const centreX = (v, cell) => v.x + ((cell % cols) + 0.5) * v.scale;
  const centreY = (v, cell) => v.y + (Math.floor(cell / cols) + 0.5) * v.scale;

  // From the start through every cell on the trail in view to the current cell, and on to the
  // exit when it was reached: each cell on the trail but the current one knows its way on.
  function drawTrail(draw, v, c) {
    const r = ratio();
    const c0 = Math.max(0, Math.floor(-v.x / v.scale) - 1);
    const r0 = Math.max(0, Math.floor(-v.y / v.scale) - 1);
    const c1 = Math.min(cols, Math.ceil((draw.canvas.width - v.x) / v.scale) + 1);
    const r1 = Math.min(rows, Math.ceil((draw.canvas.height - v.y) / v.scale) + 1);
    draw.beginPath();
    for (let row = r0; row < r1; ++row) {
      for (let at = row * cols + c0, end = row * cols + c1; at < end; ++at) {
        if (state[at] !== LIVE || at === current) continue;
        const next = at + cellOffset[outDir[at]];
        draw.moveTo(centreX(v, at), centreY(v, at));
        draw.lineTo(centreX(v, next), centreY(v, next));
      }
    }
    if (foundExit()) {
      draw.moveTo(centreX(v, lastCell), centreY(v, lastCell));
      draw.lineTo(centreX(v, lastCell) + v.scale, centreY(v, lastCell) + v.scale);
    }
    draw.lineWidth = Math.max(2 * r, v.scale * 0.2);
    draw.lineCap = 'round';
    draw.lineJoin = 'round';
    draw.strokeStyle = c.trail;
    draw.stroke();
  }

  // A ring dark outside and light inside, which stands out from anything around it.
  function strokeTwice(draw, c, width) {
    draw.lineWidth = 2 * width;
    draw.strokeStyle = c['ring-dark'];
    draw.stroke();
    draw.lineWidth = width;
    draw.strokeStyle = c['ring-light'];
    draw.stroke();
  }

  // The current cell: filled under the trail's line, ringed over it. The ring stays inside
  // the cell, clear of the line's way on to the next.
  function fillCurrent(draw, v, c) {
    const size = Math.max(v.scale, 1);
    draw.fillStyle = c.current;
    draw.fillRect(v.x + (current % cols) * v.scale, v.y + Math.floor(current / cols) * v.scale,
                  size, size);
  }

  function ringCurrent(draw, v, c) {
    const r = ratio();
    draw.beginPath();
    if (v.scale < 10 * r) {
      // On a big maze a cell is a pixel or less: a ring around it shows where the search stands.
      draw.arc(centreX(v, current), centreY(v, current), 7 * r, 0, 2 * Math.PI);
    } else {
      const inset = 2.5 * r;
      draw.rect(v.x + (current % cols) * v.scale + inset,
                v.y + Math.floor(current / cols) * v.scale + inset,
                v.scale - 2 * inset, v.scale - 2 * inset);
    }
    strokeTwice(draw, c, 1.5 * r);
  }

  // The cell of the stack entry picked or pointed at: a square around it.
  function drawPicked(draw, v, c, cell) {
    const r = ratio();
    const size = Math.max(v.scale + 6 * r, 14 * r);
    draw.beginPath();
    draw.rect(centreX(v, cell) - size / 2, centreY(v, cell) - size / 2, size, size);
    draw.lineWidth = 3 * r;
    draw.strokeStyle = c['ring-light'];
    draw.stroke();
    draw.lineWidth = 2 * r;
    draw.strokeStyle = c.focus;
    draw.stroke();
  }

  function drawMarker(draw, v, c, x, y, fill) {
    const r = ratio();
    draw.beginPath();
    draw.arc(x, y, Math.max(5 * r, v.scale * 0.3), 0, 2 * Math.PI);
    draw.fillStyle = fill;
    draw.fill();
    strokeTwice(draw, c, r);
  }

  // Something out of view is shown by an arrow at the canvas's edge that points to it.
  function drawPointer(draw, c, x, y, fill) {
    const { width, height } = draw.canvas;
    const r = ratio();
    const inset = 12 * r;
    if (x >= 0 && y >= 0 && x <= width && y <= height) return;
    const ex = Math.min(width - inset, Math.max(inset, x));
    const ey = Math.min(height - inset, Math.max(inset, y));
    const angle = Math.atan2(y - ey, x - ex);
    draw.save();
    draw.translate(ex, ey);
    draw.rotate(angle);
    draw.beginPath();
    draw.moveTo(9 * r, 0);
    draw.lineTo(-6 * r, -7 * r);
    draw.lineTo(-6 * r, 7 * r);
    draw.closePath();
    draw.fillStyle = fill;
    draw.fill();
    strokeTwice(draw, c, r);
    draw.restore();
  }

  function drawScene(surface, v, c, cellPalette, blockPalette, marks) {
    const draw = surface.context;
    const { width, height } = surface.target;
    draw.setTransform(1, 0, 0, 1, 0, 0);
    draw.fillStyle = c.page;
    draw.fillRect(0, 0, width, height);
    if (cellCount > 0) drawCells(surface, v, cellPalette, blockPalette);
    // The grid's edge, so that a maze thinner than a pixel can still be found.
    draw.strokeStyle = c.rule;
    draw.lineWidth = 1;
    draw.strokeRect(Math.round(v.x) - 0.5, Math.round(v.y) - 0.5,
                    Math.round(cols * v.scale) + 1, Math.round(rows * v.scale) + 1);
    const exitX = v.x + (cols + 0.5) * v.scale;
    const exitY = v.y + (rows + 0.5) * v.scale;
    if (searched) {
      fillCurrent(draw, v, c);
      if (v.scale >= 3 * ratio()) drawTrail(draw, v, c);
      ringCurrent(draw, v, c);
      if (marks && marks.picked >= 0) drawPicked(draw, v, c, marks.picked);
      drawMarker(draw, v, c, centreX(v, startCell), centreY(v, startCell), c.start);
    }
    drawMarker(draw, v, c, exitX, exitY, c.exit);
    if (marks) {
      if (searched) {
        drawPointer(draw, c, centreX(v, current), centreY(v, current), c.current);
        drawPointer(draw, c, centreX(v, startCell), centreY(v, startCell), c.start);
      }
      drawPointer(draw, c, exitX, exitY, c.exit);
    }
  }

  let drawRequested = false;

  function requestDraw() {
    if (drawRequested) return;
    drawRequested = true;
    requestAnimationFrame(() => {
      drawRequested = false;
      if (!laidOut) layOut();
      const tiny = view.scale < 3 * ratio();
      if (tiny !== tinyCells) {
        tinyCells = tiny;
        palette = palettes(colours, tinyCells);
        $('legend-live').hidden = tiny;
        $('legend-trail').hidden = tiny;
        $('legend-tiny-trail').hidden = !tiny;
      }
      spreadChanges([screen]);
      drawScene(screen, view, colours, palette.cell, palette.block, { picked: pickedCell() });
      canvas.dataset.cell = String(view.scale / ratio());
      canvas.dataset.left = String(view.x / ratio());
      canvas.dataset.top = String(view.y / ratio());
      canvas.dataset.picked = String(pickedCell());
      showCounts();
      showStack();
    });
  }

  // ---- The trail stack, in the program's text form ----
  // Only the entries in view are written out: a trail can hold millions. Each entry takes two
  // lines, its own and the empty one after it. Where the list is scrolled to is kept in pixels
  // of the whole list; the box that scrolls is no taller than a browser allows, so on a long
  // trail its scroll bar stands for more than a pixel a pixel, while the wheel and the keys
  // move through the entries as on a short one.

  const stackTop = $('stack-top');
  const stackScroll = $('stack-scroll');
  const stackRoom = $('stack-room');
  const stackLines = $('stack-lines');
  let lineHeight = 16;
  let along = 0; // the pixel of the whole list at the top of the view
  let shownAlong = 0; // the same, as the lines are shown
  let followTop = true; // keep the top entry in view while the reader leaves it there
  let setScrollTop = -1;
  let picked = -1; // the entry picked in the list, or -1
  let hovered = -1; // the entry the pointer is over, or -1
  const ROOM_LIMIT = 1e6;

  function measureLines() {
    stackLines.textContent = 'x\nx\nx\nx';
    lineHeight = stackLines.getBoundingClientRect().height / 4 || 16;
    stackLines.textContent = '';
  }

  const entryHeight = () => 2 * lineHeight;
  const fullHeight = () => depth * entryHeight();
  const roomHeight = () => Math.min(fullHeight(), ROOM_LIMIT);

  function entryText(index) {
    const c = trailCell[index];
    return index + ':' + Math.floor(c / cols) + ',' + (c % cols) + ',' + (outDir[c] + 1);
  }

  function pickedCell() {
    const entry = hovered >= 0 && hovered < depth ? hovered : picked;
    return entry >= 0 && entry < depth ? trailCell[entry] : -1;
  }

  function scrollAlong(to) {
    const view = stackScroll.clientHeight;
    along = Math.max(0, Math.min(fullHeight() - view, to));
    followTop = along >= fullHeight() - view - 1;
  }

  // Brings an entry into the view, if it is not there.
  function scrollToEntry(index) {
    const view = stackScroll.clientHeight;
    const top = index * entryHeight();
    if (top < along) scrollAlong(top);
    else if (top + entryHeight() > along + view) scrollAlong(top + entryHeight() - view);
  }

  function showStack() {
    setText(stackTop, 'top=' + (depth - 1));
    if (picked >= depth) picked = -1;
    const view = stackScroll.clientHeight;
    const full = fullHeight();
    const room = roomHeight();
    stackRoom.style.height = Math.round(room) + 'px';
    if (followTop) along = full - view;
    along = Math.max(0, Math.min(along, full - view));
    // Where the scroll bar stands for that place in the whole list.
    const scrolled = full > view ? Math.round(along / (full - view) * (room - view)) : 0;
    if (stackScroll.scrollTop !== scrolled) {
      stackScroll.scrollTop = scrolled;
      setScrollTop = stackScroll.scrollTop;
    }
    // Following the top, the top entry's own line stands at the bottom and a whole entry at the
    // top: the empty line after the top entry, or as much empty room below it, makes up the
    // difference.
    shownAlong = along;
    if (followTop && along > 0) {
      const below = Math.floor(along / entryHeight()) * entryHeight();
      shownAlong = along - below <= lineHeight ? below : below + entryHeight();
    }
    const first = Math.max(0, Math.floor(shownAlong / entryHeight()) - 4);
    const end = Math.min(depth, Math.ceil((shownAlong + view) / entryHeight()) + 4);
    stackLines.style.transform =
        'translateY(' + (stackScroll.scrollTop + first * entryHeight() - shownAlong) + 'px)';
    // The same lines are left as they are, and with them what the pointer is over.
    showCurrentLine();
    const shownLines = [step, depth, first, end, picked].join();
    if (stackLines.dataset.shown === shownLines) return;
    stackLines.dataset.shown = shownLines;
    const lines = [];
    for (let i = first; i < end; ++i) {
      const line = document.createElement('span');
      line.id = 'entry-' + i;
      line.setAttribute('role', 'option');
      line.setAttribute('aria-posinset', String(i + 1));
      line.setAttribute('aria-setsize', String(depth));
      line.setAttribute('aria-selected', String(i === picked));
      line.dataset.entry = String(i);
      line.textContent = entryText(i) + '\n\n';
      lines.push(line);
    }
    stackLines.replaceChildren(...lines);
    stackLines.dataset.first = String(first);
    if (picked >= 0 && picked >= first && picked < end) {
      stackScroll.setAttribute('aria-activedescendant', 'entry-' + picked);
    } else {
      stackScroll.removeAttribute('aria-activedescendant');
    }
  }

  function showCurrentLine() {
    let text = '';
    if (searched) {
      const cell = Math.floor(current / cols) + ',' + (current % cols);
      text = foundExit() ? 'now ' + cell + ': the last cell; the exit lies beyond it'
                         : 'now ' + cell + ',' + currentNextDirection() +
                           ': the current cell, not on the stack';
    }
    setText($('stack-current'), text);
  }

  stackScroll.addEventListener('scroll', () => {
    if (Math.abs(stackScroll.scrollTop - setScrollTop) < 1) return; // our own
    const view = stackScroll.clientHeight;
    const room = roomHeight();
    setScrollTop = stackScroll.scrollTop;
    scrollAlong(room > view ? stackScroll.scrollTop / (room - view) * (fullHeight() - view) : 0);
    showStack();
  });

  stackScroll.addEventListener('wheel', (event) => {
    if (event.ctrlKey) return;
    const unit = event.deltaMode === 1 ? lineHeight
               : event.deltaMode === 2 ? stackScroll.clientHeight : 1;
    const before = along;
    scrollAlong(along + event.deltaY * unit);
    if (along !== before || fullHeight() > stackScroll.clientHeight) event.preventDefault();
    showStack();
  }, { passive: false });

  function pick(index) {
    picked = depth === 0 ? -1 : Math.max(0, Math.min(depth - 1, index));
    if (picked >= 0) scrollToEntry(picked);
    requestDraw();
  }

  stackScroll.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || depth === 0) return;
    const perView = Math.max(1, Math.floor(stackScroll.clientHeight / entryHeight()) - 1);
    const first = Math.ceil(along / entryHeight());
    const from = picked >= 0 ? picked : -1;
    switch (event.key) {
      case 'ArrowDown': pick(from < 0 ? first : from + 1); break;
      case 'ArrowUp': pick(from < 0 ? first + perView - 1 : from - 1); break;
      case 'PageDown': pick((from < 0 ? first : from) + perView); break;
      case 'PageUp': pick((from < 0 ? first : from) - perView); break;
      case 'Home': pick(0); break;
      case 'End': pick(depth - 1); break;
      default: return;
    }
    event.preventDefault();
  });

  stackLines.addEventListener('click', (event) => {
    const line = event.target.closest('[data-entry]');
    if (line) pick(Number(line.dataset.entry));
  });
  // The entry under the pointer, found from where the pointer is: the lines under it are
  // written anew as the list moves.
  function hover(entry) {
    if (entry === hovered) return;
    hovered = entry;
    requestDraw();
  }
  stackScroll.addEventListener('mousemove', (event) => {
    const top = stackScroll.getBoundingClientRect().top + stackScroll.clientTop;
    const entry = Math.floor((event.clientY - top + shownAlong) / entryHeight());
    hover(entry >= 0 && entry < depth ? entry : -1);
  });
  stackScroll.addEventListener('mouseleave', () => hover(-1));

  // ---- Counts, the step's story, outcome and controls ----

  const scrubber = $('scrubber');
  const speedInput = $('speed');
  const playButton = $('play');
  const playIcon = $('play-icon');
  const outcome = $('outcome');
  const narration = $('narration');
  let playing = false;
  let playFrame = 0; // the frame request of the playing loop
  let lastFrame = null;
  let stepsDue = 0;

  // What the last step did, in a line.
  function story() {
    if (!searched) return '';
    if (step === 0) {
      return 'The search stands on the start ' + rowCol(startCell) +
             ' with an empty stack and tries the directions from ' + direction(START_DIRECTION) +
             ' on.';
    }
    const c = code[step - 1];
    const prefix = 'Step ' + step + ': ';
    if (c <= ENTER_7) {
      const dir = c - ENTER_0;
      const from = trailCell[depth - 1];
      return prefix + 'went ' + direction(dir) + ' from ' + rowCol(from) + ' into ' +
             rowCol(current) + '; ' + rowCol(from) + ' is now entry ' + (depth - 1) +
             ', to try ' + (dir + 1) + (dir === 7 ? ' (none left)' : '') + ' next.';
    }
    if (c < BACK_BY + 8) {
      const dir = c - BACK_BY;
      return prefix + rowCol(current + cellOffset[dir]) + ' had no direction left: back to ' +
             rowCol(current) + ', entry ' + depth + ' taken off the stack, to try ' + (dir + 1) +
             (dir === 7 ? ' (none left)' : '') + ' next.';
    }
    return prefix + 'from ' + rowCol(current) + ', ' + direction(3) +
           ' leads out of the maze: the way out is found.';
  }

  function showCompass() {
    const c = step > 0 ? code[step - 1] : 0;
    const taken = step === 0 ? -1 : c <= ENTER_7 ? c - ENTER_0 : c === EXIT ? 3 : -1;
    for (const arrow of document.querySelectorAll('#compass .dir')) {
      arrow.classList.toggle('taken', Number(arrow.dataset.dir) === taken);
    }
  }

  let shownStep = -1;

  function showCounts() {
    setText($('count-step'), String(step));
    setText($('count-entered'), String(enteredCount));
    setText($('count-backs'), String(backCount));
    setText($('count-depth'), String(depth));
    setText($('count-current'),
            searched ? 'row ' + Math.floor(current / cols) + ', column ' + (current % cols) : 'none');
    if (Number(scrubber.value) !== step) scrubber.value = String(step);
    const stepText = 'step ' + step + ' of ' + stepCount;
    if (scrubber.getAttribute('aria-valuetext') !== stepText) {
      scrubber.setAttribute('aria-valuetext', stepText);
    }
    const atEnd = step >= reachable;
    if (!fault) {
      setText(outcome, atEnd ? data.title : 'Searching\u2026');
      outcome.classList.toggle('searching', !atEnd);
    }
    if (shownStep !== step) {
      shownStep = step;
      narration.setAttribute('aria-live', playing ? 'off' : 'polite');
      setText(narration, story());
      showCompass();
    }
    setDisabled($('first'), step === 0);
    setDisabled($('back'), step === 0);
    setDisabled($('forward'), atEnd);
    setDisabled($('last'), atEnd);
    setDisabled(playButton, stepCount === 0);
  }

  // A control that cannot act now stays where it is and keeps the focus it has: it is marked,
  // not disabled, so that the focus never falls to the page.
  function setDisabled(button, off) {
    const value = off ? 'true' : 'false';
    if (button.getAttribute('aria-disabled') !== value) button.setAttribute('aria-disabled', value);
  }

  const isDisabled = (button) => button.getAttribute('aria-disabled') === 'true';

  // Thousands set apart by commas, as the page's English has them.
  const grouped = (n) => String(n).replace(/\B(?=(\d{3})+$)/g, ',');

  function stepsPerSecond() {
    return Math.round(Math.pow(10, Number(speedInput.value) / 5));
  }

  function showSpeed() {
    const speed = grouped(stepsPerSecond());
    setText($('speed-value'), speed + ' steps/s');
    speedInput.setAttribute('aria-valuetext',
                            speed + (speed === '1' ? ' step a second' : ' steps a second'));
  }

  function setPlaying(on) {
    cancelAnimationFrame(playFrame);
    playing = on && stepCount > 0 && !fault;
    playIcon.setAttribute('d', playing ? 'M3 2h4v12H3zM9 2h4v12H9z' : 'M4 2v12l10-6z');
    playButton.setAttribute('aria-label', playing ? 'Pause' : 'Play');
    narration.setAttribute('aria-live', playing ? 'off' : 'polite');
    if (playing) {
      if (step === stepCount) go(0);
      stopSeeking();
      lastFrame = null;
      stepsDue = 0;
      playFrame = requestAnimationFrame(play);
    } else {
      shownStep = -1; // tell where it stopped
      requestDraw();
    }
  }

  // Moves to a step; a zoomed view that showed the current cell follows it.
  function go(target) {
    stopSeeking();
    const seen = !view.fitted && laidOut && cellInView(current);
    moveTo(target);
    if (fault) damaged(fault);
    if (seen && !cellInView(current)) centreOn(current);
    requestDraw();
  }

  // A seek over millions of steps goes in slices, its progress shown, so that the page keeps
  // answering meanwhile; another seek, or any move, takes over from where it has got to.
  const SEEK_SLICE = 2000000;
  let seeking = 0; // the number of the seek under way, or 0
  let seeks = 0;

  function stopSeeking() {
    if (!seeking) return;
    seeking = 0;
    progress.hidden = true;
    delete body.dataset.seeking;
  }

  async function seekInSlices(target) {
    stopSeeking();
    const mine = ++seeks;
    seeking = mine;
    body.dataset.seeking = 'true';
    const seen = !view.fitted && laidOut && cellInView(current);
    if (target < step - target) reset();
    const from = step;
    sliceStarted = performance.now();
    while (seeking === mine && step !== target && !fault) {
      moveTo(step < target ? Math.min(target, step + SEEK_SLICE) : Math.max(target, step - SEEK_SLICE));
      if (step === target || fault) break;
      await breathe('Going to step ' + grouped(target), Math.abs(step - from) / Math.abs(target - from));
    }
    if (seeking !== mine) return;
    stopSeeking();
    if (fault) damaged(fault);
    if (seen && !cellInView(current)) centreOn(current);
    requestDraw();
  }

  function play(time) {
    const seconds = lastFrame === null ? 0 : Math.min(time - lastFrame, 250) / 1000;
    lastFrame = time;
    stepsDue += seconds * stepsPerSecond();
    const whole = Math.floor(stepsDue);
    stepsDue -= whole;
    if (whole > 0) go(step + whole);
    if (step >= stepCount) {
      setPlaying(false);
    } else {
      playFrame = requestAnimationFrame(play);
    }
  }

  function jump(target) {
    setPlaying(false);
    target = Math.max(0, Math.min(reachable, Math.round(target)));
    const from = target < step - target ? 0 : step;
    if (Math.abs(target - from) > SEEK_SLICE) {
      seekInSlices(target);
    } else {
      go(target);
    }
  }

  const hundredth = Math.max(1, Math.round(stepCount / 100));

  function onClick(id, action) {
    $(id).addEventListener('click', () => {
      if (!isDisabled($(id)) && loaded) action();
    });
  }

  onClick('first', () => jump(0));
  onClick('back', () => jump(step - 1));
  onClick('forward', () => jump(step + 1));
  onClick('last', () => jump(stepCount));
  onClick('play', () => setPlaying(!playing));
  onClick('zoom-in', () => zoomBy(2));
  onClick('zoom-out', () => zoomBy(0.5));
  onClick('zoom-fit', () => {
    fit();
    requestDraw();
  });
  onClick('zoom-one', oneToOne);
  scrubber.addEventListener('input', () => {
    if (loaded) jump(Number(scrubber.value));
  });
  speedInput.addEventListener('input', showSpeed);

  // A toolbar is one stop of the Tab key; Left and Right, Home and End move among its buttons.
  for (const toolbar of document.querySelectorAll('[role="toolbar"]')) {
    const buttons = [...toolbar.querySelectorAll('button')];
    buttons.forEach((button, i) => { button.tabIndex = i === 0 ? 0 : -1; });
    toolbar.addEventListener('keydown', (event) => {
      const at = buttons.indexOf(document.activeElement);
      if (at < 0 || event.ctrlKey || event.altKey || event.metaKey) return;
      const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: buttons.length - 1 }[event.key];
      if (to === undefined) return;
      event.preventDefault();
      const next = buttons[(to + buttons.length) % buttons.length];
      buttons.forEach((button) => { button.tabIndex = button === next ? 0 : -1; });
      next.focus();
    });
    toolbar.addEventListener('focusin', (event) => {
      if (buttons.includes(event.target)) {
        buttons.forEach((button) => { button.tabIndex = button === event.target ? 0 : -1; });
      }
    });
  }

  function zoomKey(key) {
    switch (key) {
      case '+': case '=': zoomBy(2); return true;
      case '-': zoomBy(0.5); return true;
      case '0': fit(); requestDraw(); return true;
      case '1': oneToOne(); return true;
      default: return false;
    }
  }

  // The maze's own keys: the arrows pan it, and the zoom keys.
  canvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const by = (event.shiftKey ? 0.5 : 0.125) * Math.min(canvas.width, canvas.height);
    const moves = { ArrowLeft: [by, 0], ArrowRight: [-by, 0], ArrowUp: [0, by], ArrowDown: [0, -by] };
    if (moves[event.key]) {
      panBy(...moves[event.key]);
    } else if (!zoomKey(event.key)) {
      return;
    }
    event.preventDefault();
  });

  // The page's own keys, when no control has the focus.
  document.addEventListener('keydown', (event) => {
    const focused = document.activeElement;
    const onPage = !focused || focused === body || focused === document.documentElement;
    if (event.key === 'Escape' && !onPage) {
      focused.blur();
      return;
    }
    if (!onPage || event.ctrlKey || event.altKey || event.metaKey) return;
    if (!loaded) return;
    const by = event.shiftKey ? hundredth : 1;
    switch (event.key) {
      case ' ': if (!event.repeat) setPlaying(!playing); break;
      case 'ArrowRight': jump(step + by); break;
      case 'ArrowLeft': jump(step - by); break;
      case 'ArrowUp': speedInput.stepUp(); showSpeed(); break;
      case 'ArrowDown': speedInput.stepDown(); showSpeed(); break;
      case 'Home': jump(0); break;
      case 'End': jump(stepCount); break;
      default: if (!zoomKey(event.key)) return;
    }
    event.preventDefault();
  });

  // ---- The pointer on the maze: drag to pan, pinch or wheel to zoom, click to pick ----

  const pointers = new Map();
  let dragged = false;
  let pointedCell = -1;

  // What a cell is; a cell of the trail with its entry, looked for only on a click where the
  // trail is too long to search at every move of the pointer.
  function describeCell(cell, clicked) {
    if (cell < 0) return '';
    const where = rowCol(cell) + ': ';
    if (cell === current && searched) return where + 'the current cell';
    switch (state[cell]) {
      case WALL: return where + 'wall';
      case OPEN: return where + 'open, not entered';
      case DEAD: return where + 'backed out of';
      default: {
        const entry = clicked || depth < 1000000 ? trailIndexOf(cell) : -1;
        return where + 'on the trail' + (entry >= 0 ? ', stack entry ' + entry : '');
      }
    }
  }

  // The entry of a cell on the trail; looked for from the top, which is where the search is.
  function trailIndexOf(cell) {
    for (let i = depth - 1; i >= 0; --i) if (trailCell[i] === cell) return i;
    return -1;
  }

  canvas.addEventListener('pointerdown', (event) => {
    canvas.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    dragged = false;
  });

  canvas.addEventListener('pointermove', (event) => {
    const before = pointers.get(event.pointerId);
    if (!before) {
      const cell = cellAt(event.clientX, event.clientY);
      if (cell !== pointedCell) {
        pointedCell = cell;
        setText($('pointed'), describeCell(cell));
      }
      return;
    }
    const now = { x: event.clientX, y: event.clientY };
    const r = ratio();
    if (pointers.size === 1) {
      if (!dragged && Math.hypot(now.x - before.x, now.y - before.y) < 4) return;
      dragged = true;
      canvas.classList.add('panning');
      panBy((now.x - before.x) * r, (now.y - before.y) * r);
    } else if (pointers.size === 2) {
      const other = [...pointers].find(([id]) => id !== event.pointerId)[1];
      const apart = (a) => Math.hypot(a.x - other.x, a.y - other.y);
      const box = canvas.getBoundingClientRect();
      dragged = true;
      if (apart(before) > 0) {
        zoomAt(apart(now) / apart(before), ((now.x + other.x) / 2 - box.left) * r,
               ((now.y + other.y) / 2 - box.top) * r);
      }
    }
    pointers.set(event.pointerId, now);
  });

  function endPointer(event) {
    if (!pointers.delete(event.pointerId)) return;
    canvas.classList.remove('panning');
    if (!dragged && pointers.size === 0 && event.type === 'pointerup') {
      const cell = cellAt(event.clientX, event.clientY);
      const entry = cell >= 0 && state[cell] === LIVE && cell !== current ? trailIndexOf(cell) : -1;
      if (entry >= 0) pick(entry);
      pointedCell = cell;
      setText($('pointed'), describeCell(cell, true));
    }
  }
  canvas.addEventListener('pointerup', endPointer);
  canvas.addEventListener('pointercancel', endPointer);
  canvas.addEventListener('pointerleave', () => {
    if (pointers.size > 0) return;
    pointedCell = -1;
    setText($('pointed'), '');
  });

  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    const box = canvas.getBoundingClientRect();
    // A notch of the wheel zooms by a quarter; a pinch, which comes as the wheel with Ctrl,
    // by as much as the fingers moved.
    const pixels = event.deltaY * (event.deltaMode === 1 ? 40 : event.deltaMode === 2 ? 800 : 1);
    zoomAt(Math.pow(2, -pixels / (event.ctrlKey ? 100 : 240)), (event.clientX - box.left) * ratio(),
           (event.clientY - box.top) * ratio());
  }, { passive: false });

  // ---- Colour schemes and paper ----

  schemeQuery.addEventListener('change', () => {
    colours = readColours(false);
    palette = palettes(colours, tinyCells);
    screen.shown = null;
    requestDraw();
  });

  const printCanvas = $('print-maze');
  const printStack = $('print-stack');
  const PRINTED_ENTRIES = 2000;

  // On paper: the whole maze at its own shape in the light scheme, and the stack at the step
  // shown, an entry a line (the first and the last thousand of a longer one).
  function preparePrint() {
    const side = 1800;
    const long = Math.max(rows, cols) + 1;
    printCanvas.width = Math.max(1, Math.round(side * (cols + 1) / long));
    printCanvas.height = Math.max(1, Math.round(side * (rows + 1) / long));
    const paper = readColours(true);
    const scale = side / long;
    const printPalette = palettes(paper, scale < 3);
    spreadChanges([screen]);
    const surface = makeSurface(printCanvas);
    drawScene(surface, { scale, x: 0, y: 0 }, paper, printPalette.cell, printPalette.block, null);
    const lines = ['top=' + (depth - 1)];
    const half = PRINTED_ENTRIES / 2;
    for (let i = 0; i < depth; ++i) {
      if (depth > PRINTED_ENTRIES && i === half) {
        lines.push('\u2026 ' + (depth - PRINTED_ENTRIES) + ' entries left out \u2026');
        i = depth - half;
      }
      lines.push(entryText(i));
    }
    printStack.textContent = lines.join('\n');
  }

  window.addEventListener('beforeprint', () => {
    if (loaded) preparePrint();
  });
  window.addEventListener('afterprint', () => {
    printStack.textContent = '';
    printCanvas.width = 0;
    printCanvas.height = 0;
  });

  // ---- Reading the page's data, with progress shown on a big maze ----

  const progress = $('progress');

  function showProgress(label, part) {
    progress.hidden = false;
    setText($('progress-label'), label);
    $('progress-bar').value = Math.round(100 * part);
  }

  // Lets the browser draw the progress now and then while a big page is read: when a slice of
  // work has taken longer than this many milliseconds, which the page's root element may set
  // (data-progress-after), as the tests do to see the progress on any page.
  const progressAfter = Number(document.documentElement.dataset.progressAfter ?? 120);
  let sliceStarted = performance.now();
  async function breathe(label, part) {
    if (performance.now() - sliceStarted < progressAfter) return;
    showProgress(label, part);
    await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    sliceStarted = performance.now();
  }

  // The comments a big text was put in, read so far.
  const comments = (id) => {
    const holder = $(id);
    return holder ? [...holder.childNodes].filter((n) => n.nodeType === Node.COMMENT_NODE) : [];
  };

  // Until the browser has read the whole page, which on a big maze takes a while: the share of
  // the comments read so far is the progress.
  function whileParsing() {
    if (document.readyState !== 'loading') return Promise.resolve();
    const expected = data.wallComments + data.stepComments;
    const started = performance.now();
    const ticker = setInterval(() => {
      if (performance.now() - started < progressAfter) return;
      const read = comments('replay-walls').length + comments('replay-steps').length;
      showProgress('Reading the page', expected > 0 ? read / expected : 0);
    }, 100);
    return new Promise((done) => {
      document.addEventListener('DOMContentLoaded', () => {
        clearInterval(ticker);
        done();
      }, { once: true });
    });
  }

  function base64Bytes(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function readWalls() {
    const parts = comments('replay-walls');
    if (parts.length !== data.wallComments) throw new Error('the walls are cut short');
    wallBits = new Uint8Array(Math.ceil(cellCount / 8));
    let at = 0;
    for (const part of parts) {
      const bytes = base64Bytes(part.data);
      if (at + bytes.length > wallBits.length) throw new Error('the walls are too many');
      wallBits.set(bytes, at);
      at += bytes.length;
    }
    if (at < wallBits.length) throw new Error('the walls are cut short');
    $('replay-walls').remove();
  }

  // The steps come as bits, the first in the highest bit of the first byte: 0 a way back, 1 and
  // three bits a cell entered in that direction. The exit, the last step if it was reached, is
  // told apart.
  // Decodes the bits of `bytes` into steps from `reading.step` on, up to `coded` steps; the
  // bits of a step cut by the end of the bytes wait in `reading` for the next.
  function decodeSteps(bytes, reading, coded) {
    let { step: s, bits, count } = reading;
    for (let i = 0; i < bytes.length && s < coded; ++i) {
      bits = ((bits << 8) | bytes[i]) & 0xfffff;
      count += 8;
      while (count > 0 && s < coded) {
        if (((bits >> (count - 1)) & 1) === 0) {
          code[s++] = BACK;
          count -= 1;
        } else if (count >= 4) {
          code[s++] = ENTER_0 + ((bits >> (count - 4)) & 7);
          count -= 4;
        } else {
          break;
        }
      }
    }
    reading.step = s;
    reading.bits = bits;
    reading.count = count;
  }

  // The steps come as bits, the first in the highest bit of the first byte: 0 a way back, 1 and
  // three bits a cell entered in that direction. The exit, the last step if it was reached, is
  // told apart.
  async function readSteps() {
    const parts = comments('replay-steps');
    if (parts.length !== data.stepComments) throw new Error('the steps are cut short');
    code = new Uint8Array(stepCount);
    const coded = data.exit ? stepCount - 1 : stepCount;
    const reading = { step: 0, bits: 0, count: 0 };
    for (const part of parts) {
      decodeSteps(base64Bytes(part.data), reading, coded);
      await breathe('Reading the steps', reading.step / stepCount);
    }
    if (reading.step !== coded) throw new Error('the steps are cut short');
    if (data.exit) code[coded] = EXIT;
    $('replay-steps').remove();
  }

  // The page cannot show what it holds, or no further than a step that cannot be made.
  function damaged(problem) {
    fault = problem;
    setPlaying(false);
    outcome.textContent = 'This page is damaged: ' + problem + '.';
    outcome.classList.remove('searching');
    body.dataset.state = 'damaged';
    progress.hidden = true;
  }

  async function start() {
    showHeading();
    $('count-steps').textContent = String(stepCount);
    scrubber.max = String(stepCount);
    scrubber.disabled = stepCount === 0;
    // A run of about twenty seconds, at a pace that can still be followed on a small maze.
    speedInput.value = String(Math.max(4, Math.min(30, Math.round(5 * Math.log10(stepCount / 20)))));
    showSpeed();
    if (!searched) {
      const note = $('no-search');
      note.hidden = false;
      note.textContent = 'Nothing to play: the search starts at row 1, column 1, which lies ' +
          'outside a ' + rows + ' \u00D7 ' + cols + ' maze.';
      stackTop.hidden = true;
      stackScroll.hidden = true;
    }
    await whileParsing();
    // Big runs are read and checked in slices, the progress drawn between them.
    try {
      sliceStarted = performance.now();
      readWalls();
      await readSteps();
      layOut();
      await prepareState(blockShift(view.scale));
      reset();
    } catch (error) {
      damaged(error.message);
      return;
    }
    progress.hidden = true;
    measureLines();
    new ResizeObserver(() => {
      layOut();
      requestDraw();
    }).observe(canvas);
    loaded = true;
    body.dataset.state = 'ready';
    requestAnimationFrame(() => {
      requestDraw();
      requestAnimationFrame(() => { body.dataset.readyAt = String(performance.now()); });
    });
  }

  start();
})();
