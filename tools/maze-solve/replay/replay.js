'use strict';
// Replays one search of maze-solve step by step: the maze on a canvas, the trail stack in the
// program's text form, and the counts. The steps come one character each from the program:
// '0' to '7' a cell entered by that direction from the current cell, 'b' a way back to the
// entry taken off the trail, 'x' the exit reached. Any step is reached by applying or undoing
// steps from the one shown, each in constant time, with the canvas redrawn once per frame.
(function () {
  const data = JSON.parse(document.getElementById('replay-data').textContent);
  const $ = (id) => document.getElementById(id);

  const rows = data.rows;
  const cols = data.cols;
  const cellCount = rows * cols;
  const steps = data.steps;
  const stepCount = steps.length;
  // The search starts at row 1, column 1, and is made only when that cell lies in the grid.
  const searched = rows >= 2 && cols >= 2;
  const startCell = searched ? cols + 1 : -1;
  const lastCell = cellCount - 1;

  const ROW_STEP = [-1, -1, 0, 1, 1, 1, 0, -1];
  const COL_STEP = [0, 1, 1, 1, 0, -1, -1, -1];
  const BACK = 8;
  const EXIT = 9;

  const OPEN = 0;
  const WALL = 1;
  const LIVE = 2; // entered and still on the trail, or the current cell
  const DEAD = 3; // entered and backed out of

  const css = getComputedStyle(document.documentElement);
  const colour = (name) => css.getPropertyValue('--' + name).trim();
  const COLOURS = {
    page: colour('page'), wall: colour('wall'), open: colour('open'), live: colour('live'),
    dead: colour('dead'), current: colour('current'), trail: colour('trail'),
    start: colour('start'), exit: colour('exit'),
  };

  // ---- The maze and the steps, read once ----

  const wall = decodeWalls(data.walls, cellCount);
  const code = new Uint8Array(stepCount);
  const leftCell = new Int32Array(stepCount); // for a way back: the cell backed out of
  const resumedDir = new Uint8Array(stepCount); // for a way back: the entry's direction
  const fault = prepareSteps();

  function decodeWalls(base64, count) {
    const bytes = atob(base64);
    const cells = new Uint8Array(count);
    for (let i = 0; i < count; ++i) {
      cells[i] = (bytes.charCodeAt(i >> 3) >> (i & 7)) & 1;
    }
    return cells;
  }

  // Decodes every step and checks that it is one the search can make from where it stands;
  // keeps what undoing a way back needs. Gives what is wrong, or '' when all is well.
  function prepareSteps() {
    if (stepCount > 0 && !searched) return 'steps were recorded, but no search can be made';
    const entered = new Uint8Array(cellCount);
    const trail = new Int32Array(Math.max(cellCount, 1));
    const dirs = new Uint8Array(Math.max(cellCount, 1));
    let depth = 0;
    let current = startCell;
    if (searched) entered[current] = 1;
    for (let i = 0; i < stepCount; ++i) {
      const c = steps.charCodeAt(i);
      const row = Math.floor(current / cols);
      const col = current % cols;
      if (c >= 48 && c <= 55) {
        const dir = c - 48;
        const nextRow = row + ROW_STEP[dir];
        const nextCol = col + COL_STEP[dir];
        const next = nextRow * cols + nextCol;
        if (nextRow < 0 || nextRow >= rows || nextCol < 0 || nextCol >= cols ||
            wall[next] || entered[next]) {
          return 'step ' + (i + 1) + ' enters a cell the search cannot enter';
        }
        trail[depth] = current;
        dirs[depth++] = dir + 1;
        entered[next] = 1;
        current = next;
        code[i] = dir;
      } else if (c === 98) { // b
        if (depth === 0) return 'step ' + (i + 1) + ' goes back from an empty trail';
        leftCell[i] = current;
        current = trail[--depth];
        resumedDir[i] = dirs[depth];
        code[i] = BACK;
      } else if (c === 120 && i === stepCount - 1 && current === lastCell) { // x
        code[i] = EXIT;
      } else {
        return 'step ' + (i + 1) + ' is not a step of the search';
      }
    }
    return '';
  }

  // ---- The search at the step shown ----

  const state = new Uint8Array(cellCount);
  const trailCell = new Int32Array(Math.max(cellCount, 1));
  const trailDir = new Uint8Array(Math.max(cellCount, 1));
  const cellOffset = new Int32Array(8).map((_, dir) => ROW_STEP[dir] * cols + COL_STEP[dir]);
  let depth = 0;
  let current = startCell;
  let step = 0;
  let enteredCount = 0;
  let backCount = 0;

  // The cells' colours, a pixel each, drawn scaled onto the canvas. Where cells are too small
  // for the trail's line, the cells on the trail take its colour instead.
  const pixels = cellCount > 0 ? new ImageData(cols, rows) : null;
  const pixelWords = pixels ? new Uint32Array(pixels.data.buffer) : new Uint32Array(0);
  const cellImage = document.createElement('canvas');
  cellImage.width = cols;
  cellImage.height = rows;
  const LARGE_PALETTE = [COLOURS.open, COLOURS.wall, COLOURS.live, COLOURS.dead].map(toWord);
  const SMALL_PALETTE = [COLOURS.open, COLOURS.wall, COLOURS.trail, COLOURS.dead].map(toWord);
  let palette = LARGE_PALETTE;
  let changedFrom = 0; // the cells from changedFrom to changedTo may have changed since drawn
  let changedTo = cellCount - 1;

  function toWord(hex) {
    const v = parseInt(hex.slice(1), 16);
    const r = (v >> 16) & 255;
    const g = (v >> 8) & 255;
    const b = v & 255;
    return ((255 << 24) | (b << 16) | (g << 8) | r) >>> 0; // RGBA bytes, little-endian
  }

  function paintAll() {
    for (let i = 0; i < cellCount; ++i) pixelWords[i] = palette[state[i]];
    changedFrom = 0;
    changedTo = cellCount - 1;
  }

  function reset() {
    for (let i = 0; i < cellCount; ++i) state[i] = wall[i] ? WALL : OPEN;
    depth = 0;
    current = startCell;
    step = 0;
    enteredCount = 0;
    backCount = 0;
    if (searched) {
      state[startCell] = LIVE;
      enteredCount = 1;
    }
    paintAll();
  }

  // Applies or undoes steps from the one shown to `target`, in locals: a seek over the whole of
  // a big run takes a million of them.
  function moveTo(target) {
    target = Math.max(0, Math.min(stepCount, Math.round(target)));
    if (target < step - target) reset(); // quicker than undoing most of the run
    let s = step;
    let d = depth;
    let cell = current;
    let entered = enteredCount;
    let backs = backCount;
    let from = changedFrom;
    let to = changedTo;
    const live = palette[LIVE];
    const dead = palette[DEAD];
    const open = palette[OPEN];
    while (s < target) {
      const c = code[s++];
      let touched = cell;
      if (c < 8) {
        trailCell[d] = cell;
        trailDir[d++] = c + 1;
        cell += cellOffset[c];
        touched = cell;
        state[cell] = LIVE;
        pixelWords[cell] = live;
        ++entered;
      } else if (c === BACK) {
        state[cell] = DEAD;
        pixelWords[cell] = dead;
        cell = trailCell[--d];
        ++backs;
      }
      if (touched < from) from = touched;
      if (touched > to) to = touched;
    }
    while (s > target) {
      const c = code[--s];
      if (c < 8) {
        state[cell] = OPEN;
        pixelWords[cell] = open;
        if (cell < from) from = cell;
        if (cell > to) to = cell;
        cell = trailCell[--d];
        --entered;
      } else if (c === BACK) {
        trailCell[d] = cell;
        trailDir[d++] = resumedDir[s];
        cell = leftCell[s];
        state[cell] = LIVE;
        pixelWords[cell] = live;
        if (cell < from) from = cell;
        if (cell > to) to = cell;
        --backs;
      }
    }
    step = s;
    depth = d;
    current = cell;
    enteredCount = entered;
    backCount = backs;
    changedFrom = from;
    changedTo = to;
    requestDraw();
  }

  // ---- Drawing ----

  const canvas = $('maze');
  const context = canvas.getContext('2d');
  let layout = null;
  let drawRequested = false;

  function requestDraw() {
    if (drawRequested) return;
    drawRequested = true;
    requestAnimationFrame(() => {
      drawRequested = false;
      draw();
      showCounts();
      showStack();
    });
  }

  // Fits the grid, and the exit one cell beyond its bottom-right corner, into the canvas.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const margin = 14 * ratio;
    const cell = Math.max(0.05, Math.min((width - 2 * margin) / (cols + 1),
                                         (height - 2 * margin) / (rows + 1)));
    const left = Math.round((width - cell * (cols + 1)) / 2);
    const top = Math.round((height - cell * (rows + 1)) / 2);
    // Below three pixels a cell the line would hide the maze and take long to draw.
    const lineDrawn = cell >= 3;
    layout = { ratio, cell, left, top, lineDrawn };
    const wanted = lineDrawn ? LARGE_PALETTE : SMALL_PALETTE;
    if (palette !== wanted) {
      palette = wanted;
      paintAll();
      $('legend-live').hidden = !lineDrawn;
    }
    canvas.dataset.cell = String(cell / ratio);
    canvas.dataset.left = String(left / ratio);
    canvas.dataset.top = String(top / ratio);
  }

  function centre(row, col) {
    return [layout.left + (col + 0.5) * layout.cell, layout.top + (row + 0.5) * layout.cell];
  }

  function draw() {
    if (!layout) layOut();
    const { ratio, cell, left, top, lineDrawn } = layout;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = COLOURS.page;
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (pixels) {
      if (changedFrom <= changedTo) {
        const firstRow = Math.floor(changedFrom / cols);
        const lastRow = Math.floor(changedTo / cols);
        cellImage.getContext('2d').putImageData(pixels, 0, 0, 0, firstRow, cols,
                                                lastRow - firstRow + 1);
        changedFrom = cellCount;
        changedTo = -1;
      }
      // Cells of a pixel or more stay sharp; smaller ones are blended rather than dropped.
      context.imageSmoothingEnabled = cell < 1;
      context.drawImage(cellImage, left, top, cols * cell, rows * cell);
    }
    const foundExit = step === stepCount && stepCount > 0 && code[stepCount - 1] === EXIT;
    if (searched) {
      drawCurrent(ratio, cell);
      if (lineDrawn) {
        drawTrail(ratio, cell, foundExit);
      } else if (foundExit) {
        drawLine([centre(rows - 1, cols - 1), centre(rows, cols)], ratio, cell);
      }
      drawMarker(1, 1, COLOURS.start, ratio, cell);
    }
    drawMarker(rows, cols, COLOURS.exit, ratio, cell);
  }

  function drawCurrent(ratio, cell) {
    const row = Math.floor(current / cols);
    const col = current % cols;
    context.fillStyle = COLOURS.current;
    context.fillRect(layout.left + col * cell, layout.top + row * cell, Math.max(cell, 1),
                     Math.max(cell, 1));
    // On a big maze a cell is a pixel: a ring around it shows where the search stands.
    if (cell < 6 * ratio) {
      const [x, y] = centre(row, col);
      context.beginPath();
      context.arc(x, y, 7 * ratio, 0, 2 * Math.PI);
      context.lineWidth = 2 * ratio;
      context.strokeStyle = COLOURS.current;
      context.stroke();
    }
  }

  // From the start through every cell on the trail to the current cell, and on to the exit
  // when it was reached.
  function drawTrail(ratio, cell, toExit) {
    if (depth === 0 && !toExit) return;
    const points = [];
    for (let i = 0; i < depth; ++i) {
      points.push(centre(Math.floor(trailCell[i] / cols), trailCell[i] % cols));
    }
    points.push(centre(Math.floor(current / cols), current % cols));
    if (toExit) points.push(centre(rows, cols));
    drawLine(points, ratio, cell);
  }

  function drawLine(points, ratio, cell) {
    context.beginPath();
    context.moveTo(points[0][0], points[0][1]);
    for (let i = 1; i < points.length; ++i) context.lineTo(points[i][0], points[i][1]);
    context.lineWidth = Math.max(2 * ratio, cell * 0.2);
    context.lineCap = 'round';
    context.lineJoin = 'round';
    context.strokeStyle = COLOURS.trail;
    context.stroke();
  }

  function drawMarker(row, col, fill, ratio, cell) {
    const [x, y] = centre(row, col);
    context.beginPath();
    context.arc(x, y, Math.max(4.5 * ratio, cell * 0.28), 0, 2 * Math.PI);
    context.fillStyle = fill;
    context.fill();
    context.lineWidth = Math.max(1, ratio);
    context.strokeStyle = COLOURS.page;
    context.stroke();
  }

  // ---- The trail stack, in the program's text form ----
  // Only the entries in view are written out: a trail can hold a million entries. Each entry
  // takes two lines, its own and the empty one after it.

  const stackTop = $('stack-top');
  const stackScroll = $('stack-scroll');
  const stackRoom = $('stack-room');
  const stackLines = $('stack-lines');
  let lineHeight = 0;
  let followTop = true; // keep the top entry in view while the reader leaves it there

  function measureLines() {
    stackLines.textContent = 'x\nx\nx\nx';
    lineHeight = stackLines.getBoundingClientRect().height / 4 || 16;
  }

  function entryText(index) {
    const c = trailCell[index];
    return index + ':' + Math.floor(c / cols) + ',' + (c % cols) + ',' + trailDir[index] + '\n\n';
  }

  // A browser cuts a box taller than some millions of pixels short, and a big maze's trail
  // would be taller: past this height, a pixel scrolled stands for more than a pixel of entries.
  const ROOM_LIMIT = 1e6;

  function showStack() {
    stackTop.textContent = 'top=' + (depth - 1);
    const entryHeight = 2 * lineHeight;
    const fullHeight = depth * entryHeight;
    const roomHeight = Math.min(fullHeight, ROOM_LIMIT);
    stackRoom.style.height = Math.round(roomHeight) + 'px';
    if (followTop) stackScroll.scrollTop = stackScroll.scrollHeight;
    const view = stackScroll.clientHeight;
    const scrolled = stackScroll.scrollTop;
    // Where the view begins in the full list of entries.
    const along = roomHeight > view ? scrolled / (roomHeight - view) * (fullHeight - view) : 0;
    const first = Math.max(0, Math.floor(along / entryHeight) - 4);
    const end = Math.min(depth, Math.ceil((along + view) / entryHeight) + 4);
    let text = '';
    for (let i = first; i < end; ++i) text += entryText(i);
    stackLines.textContent = text;
    stackLines.dataset.first = String(first);
    stackLines.style.transform = 'translateY(' + (scrolled + first * entryHeight - along) + 'px)';
  }

  stackScroll.addEventListener('scroll', () => {
    followTop = stackScroll.scrollTop + stackScroll.clientHeight >=
        stackScroll.scrollHeight - 2 * lineHeight;
    showStack();
  });

  // ---- Counts, outcome and controls ----

  const scrubber = $('scrubber');
  const speedInput = $('speed');
  const playButton = $('play');
  const playIcon = $('play-icon');
  const outcome = $('outcome');
  let playing = false;
  let playFrame = 0; // the frame request of the playing loop
  let lastFrame = null;
  let stepsDue = 0;

  function showCounts() {
    $('count-step').textContent = String(step);
    $('count-entered').textContent = String(enteredCount);
    $('count-backs').textContent = String(backCount);
    $('count-depth').textContent = String(depth);
    $('count-current').textContent =
        searched ? 'row ' + Math.floor(current / cols) + ', column ' + (current % cols) : 'none';
    scrubber.value = String(step);
    const atEnd = step === stepCount;
    outcome.textContent = atEnd ? data.title : 'Searching\u2026';
    outcome.classList.toggle('searching', !atEnd);
    $('first').disabled = step === 0;
    $('back').disabled = step === 0;
    $('forward').disabled = atEnd;
    $('last').disabled = atEnd;
    playButton.disabled = stepCount === 0;
  }

  function stepsPerSecond() {
    return Math.round(Math.pow(10, Number(speedInput.value) / 5));
  }

  function showSpeed() {
    $('speed-value').textContent = stepsPerSecond().toLocaleString('en') + ' steps/s';
  }

  function setPlaying(on) {
    cancelAnimationFrame(playFrame);
    playing = on && stepCount > 0;
    playIcon.setAttribute('d', playing ? 'M3 2h4v12H3zM9 2h4v12H9z' : 'M4 2v12l10-6z');
    playButton.setAttribute('aria-label', playing ? 'Pause' : 'Play');
    if (playing) {
      if (step === stepCount) moveTo(0);
      lastFrame = null;
      stepsDue = 0;
      playFrame = requestAnimationFrame(play);
    }
  }

  function play(time) {
    const seconds = lastFrame === null ? 0 : Math.min(time - lastFrame, 250) / 1000;
    lastFrame = time;
    stepsDue += seconds * stepsPerSecond();
    const whole = Math.floor(stepsDue);
    stepsDue -= whole;
    if (whole > 0) moveTo(step + whole);
    if (step >= stepCount) {
      setPlaying(false);
    } else {
      playFrame = requestAnimationFrame(play);
    }
  }

  function jump(target) {
    setPlaying(false);
    moveTo(target);
  }

  const hundredth = Math.max(1, Math.round(stepCount / 100));

  $('first').addEventListener('click', () => jump(0));
  $('back').addEventListener('click', () => jump(step - 1));
  $('forward').addEventListener('click', () => jump(step + 1));
  $('last').addEventListener('click', () => jump(stepCount));
  playButton.addEventListener('click', () => setPlaying(!playing));
  scrubber.addEventListener('input', () => jump(Number(scrubber.value)));
  speedInput.addEventListener('input', showSpeed);

  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const by = event.shiftKey ? hundredth : 1;
    switch (event.key) {
      case ' ': if (!event.repeat) setPlaying(!playing); break;
      case 'ArrowRight': jump(step + by); break;
      case 'ArrowLeft': jump(step - by); break;
      case 'ArrowUp': speedInput.stepUp(); showSpeed(); break;
      case 'ArrowDown': speedInput.stepDown(); showSpeed(); break;
      case 'Home': jump(0); break;
      case 'End': jump(stepCount); break;
      default: return;
    }
    event.preventDefault();
  });
  // A focused button would also take the space bar as a click when it is let go.
  document.addEventListener('keyup', (event) => {
    if (event.key === ' ') event.preventDefault();
  });

  // ---- Start ----

  $('heading').textContent = data.name + ', ' + rows + ' \u00D7 ' + cols;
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
  if (fault) {
    outcome.textContent = 'This page is damaged: ' + fault + '.';
    document.body.classList.add('damaged');
  }
  reset();
  // Short runs forward and back while the page opens, so that the browser has compiled the
  // stepping loops well before the first long seek, which would otherwise run them slowly.
  for (let i = 0; i < 8; ++i) {
    moveTo(Math.min(stepCount, 20000));
    moveTo(Math.min(stepCount, 10000));
  }
  moveTo(0);
  measureLines();
  if (!fault) {
    new ResizeObserver(() => {
      layout = null;
      requestDraw();
    }).observe(canvas);
    requestDraw();
  }
})();
