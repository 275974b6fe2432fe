// The run drawn in the plane (#run-drawing): the point and its distance from
// the origin, the circle after the change and its distance, the heap copy X
// (the circle before the change), and the rectangle from its corner. Each line
// of standard output, hovered or focused, lights what it measures; each shape,
// hovered or focused, lights its lines.
//
// page.js sends "run-finished" on the document after every run. The drawing
// then reads <body>'s data-state and data-run and the text of #stdout, which
// it splits into one focusable <span class="out-line"> per line (the text
// itself stays the same, CR LF included).
//
// Every drawn element that a line can show says which shape it belongs to and
// which operation it shows (data-shape, data-operation: the names of
// RUN.lines), what it is (data-kind: segment, circle, rectangle, position or
// note, in plane units), and, in data-line, the printed lines that show that
// operation of that shape, as a space-separated list of numbers (none: no
// data-line). The lines come from RUN.lines alone.
'use strict';

(() => {
  // The run's shapes, the drawing's only numbers: what `shapes-trace --shapes`
  // writes (the shapes Main::BuildShapes makes for the run, so the trace's
  // operands), written in here by the build (web/CMakeLists.txt): the point;
  // the circle's centre, and so X's; its radius as built, X's; its radius
  // after the change; the rectangle's position (one corner) and its Corner
  // (the opposite one); and the run's lines, one { shape, operation } per
  // output line, in order (Main::kLines).
  const RUN = @SHAPES_RUN_SHAPES@;

  // Line n (from 1) shows RUN.lines[n - 1].operation of RUN.lines[n - 1].shape.
  const numbered = RUN.lines.map(({ shape, operation }, i) => ({ shape, operation, line: i + 1 }));
  const linesOf = (shape, operation) => numbered
    .filter((l) => l.shape === shape && (operation === undefined || l.operation === operation))
    .map((l) => l.line);
  // "5", "2 and 3", "2, 3 and 7"; with "line" or "lines" before them.
  const listed = (numbers) => (numbers.length > 1
    ? `${numbers.slice(0, -1).join(', ')} and ${numbers.at(-1)}` : numbers.join(''));
  const lineWords = (numbers) => `line${numbers.length > 1 ? 's' : ''} ${listed(numbers)}`;

  // What X is made of in each run the page offers: the run's heap_copy,
  // empty_x_after_line and routine in runs/runs.json, each where the run has
  // it, as the table writes them; written in here by the build
  // (web/CMakeLists.txt).
  const X_RUNS = @SHAPES_PAGE_X_RUNS@;

  // What X is in a run, worked out here and nowhere else: { state, at,
  // corner, what, fails, emptiedAfter }, the state one of
  //   circle     the heap copy as the program takes it (none of the fields);
  //   object     a plain Object at `at` (heap_copy {kind: "Object"});
  //   rectangle  a Rectangle from `at` to its Corner `corner` (heap_copy
  //              {kind: "Rectangle"});
  //   emptied    the handle emptied (empty_x_after_line) after a line that
  //              measured X's area, with no line before it measuring X
  //              otherwise than by its area or distance, and a line of X
  //              after it, which fails;
  //   none       no heap copy, the heap was exhausted (heap_copy "refused");
  //   undrawn    anything else (another kind, a handle empty from the start,
  //              emptied where the drawing cannot show it, a routine run
  //              instead of the program): X is not drawn, and the drawing
  //              says what it is (`what`).
  // `at` is the circle's centre where the run gives none, `corner` the origin.
  // `fails` is the line of X that the run stops on: for a plain Object or a
  // Rectangle the first that narrows X to Circle (its Circumference), for an
  // emptied X the first line of X after the emptying.
  function xOf(run) {
    const { heap_copy: copy, empty_x_after_line: emptiedAfter, routine } = X_RUNS[run];
    const given = typeof copy === 'object' && copy !== null ? copy : {};
    const x = { at: given.at ?? RUN.centre, corner: given.corner ?? [0, 0] };
    const undrawn = (what) => ({ ...x, state: 'undrawn', what });
    if (routine !== undefined) return undrawn(`in a run of the routine ${routine}`);
    if (emptiedAfter !== undefined) {
      const before = numbered.filter((l) => l.shape === 'X' && l.line <= emptiedAfter);
      const after = numbered.find((l) => l.shape === 'X' && l.line > emptiedAfter);
      const shown = copy === undefined && after !== undefined &&
        before.some((l) => l.operation === 'Area') &&
        before.every((l) => ['Area', 'Distance'].includes(l.operation));
      return shown ? { ...x, state: 'emptied', emptiedAfter, fails: after.line }
        : undrawn(`emptied after line ${emptiedAfter}`);
    }
    if (copy === undefined) return { ...x, state: 'circle' };
    if (copy === 'refused') return { ...x, state: 'none' };
    if (copy === 'none') return undrawn('an empty handle from the start');
    const narrowed = linesOf('X', 'Circumference')[0];
    if (given.kind === 'Object') return { ...x, state: 'object', fails: narrowed };
    if (given.kind === 'Rectangle') return { ...x, state: 'rectangle', fails: narrowed };
    return undrawn(given.kind ? `a heap copy of kind ${given.kind}` : `a heap copy "${copy}"`);
  }

  // The plane from (-3, -6) to (22, 17), 20 pixels a unit, y upwards.
  const SCALE = 20;
  const LEFT = -3;
  const TOP = 17;
  const px = (x, y) => [(x - LEFT) * SCALE, (TOP - y) * SCALE];
  const pair = ([x, y]) => `(${x}, ${y})`;

  const SVG = 'http://www.w3.org/2000/svg';
  const $ = (id) => document.getElementById(id);
  const svg = $('run-drawing');
  let hovered = null;  // the line or shape under the pointer
  let focused = null;  // the line or shape with the keyboard focus

  function add(parent, tag, attributes = {}, text = '') {
    const node = document.createElementNS(SVG, tag);
    for (const [name, value] of Object.entries(attributes)) {
      if (value !== null && value !== undefined) node.setAttribute(name, value);
    }
    if (text) node.textContent = text;
    parent.append(node);
    return node;
  }

  function axes(layer) {
    const grid = add(layer, 'g', { class: 'grid', 'aria-hidden': 'true' });
    const [x0, y0] = px(LEFT, TOP);
    const [x1, y1] = px(22, -6);
    for (let v = -5; v <= 20; v += 5) {
      const [x, y] = px(v, v);
      if (v > 0) {
        add(grid, 'line', { x1: x, y1: y0, x2: x, y2: y1 });
        add(grid, 'text', { x, y: px(0, -0.9)[1], class: 'tick' }, String(v));
      }
      if (v !== 0 && v <= 15) {
        add(grid, 'line', { x1: x0, y1: y, x2: x1, y2: y });
        add(grid, 'text', { x: px(-0.4, 0)[0], y: y + 4, class: 'tick y' }, String(v));
      }
    }
    const [ox, oy] = px(0, 0);
    add(grid, 'line', { class: 'axis', x1: px(LEFT, 0)[0], y1: oy, x2: px(22, 0)[0], y2: oy });
    add(grid, 'line', { class: 'axis', x1: ox, y1: px(0, -6)[1], x2: ox, y2: px(0, TOP)[1] });
    add(grid, 'text', { x: ox - 6, y: oy + 14, class: 'tick y' }, '0');
    add(grid, 'text', { x: px(21.6, 0)[0], y: oy - 6, class: 'tick' }, 'x');
    add(grid, 'text', { x: ox + 10, y: px(0, 16.4)[1], class: 'tick' }, 'y');
  }

  // The numbers of an element's data-line (none without one).
  const linesIn = (node) => (node.dataset.line ? node.dataset.line.split(' ') : []);

  // A focusable shape: a group with its plane layer and its labels. Its name
  // (set by `named` once it is drawn) says which lines its elements show.
  function shape(id) {
    const group = add(svg, 'g', { id, class: 'shape', tabindex: '0', role: 'img' });
    const [ox, oy] = px(0, 0);
    const plane = add(group, 'g', { transform: `matrix(${SCALE} 0 0 ${-SCALE} ${ox} ${oy})` });
    return { group, plane };
  }

  function named({ group }, name) {
    const lines = [...new Set([...group.querySelectorAll('[data-line]')].flatMap(linesIn))]
      .map(Number).sort((a, b) => a - b);
    group.setAttribute('aria-label', lines.length ? `${name}; measured by ${lineWords(lines)}` : name);
  }

  function label(parent, [x, y], text, className = 'label', anchor = 'middle') {
    const [lx, ly] = px(x, y);
    return add(parent, 'text', { x: lx, y: ly, class: className, 'text-anchor': anchor }, text);
  }

  const dot = (plane, [x, y], className = 'dot') =>
    add(plane, 'circle', { cx: x, cy: y, r: 0.22, class: className });

  // The drawing of one finished run; `printed` is how many lines it wrote
  // (the last may be unfinished), so only printed lines are linked. The
  // shapes come in the order of their lines, which is the tab order.
  function draw(xRun, printed) {
    const { state } = xRun;
    // What an element that shows `operation` of `shape` carries: its printed
    // lines, but for X's line the run stops on, which its note shows.
    const shows = (shape, operation) => {
      const lines = linesOf(shape, operation).filter((n) => n <= printed &&
        !(shape === 'X' && xRun.fails !== undefined && n >= xRun.fails));
      return {
        'data-shape': shape, 'data-operation': operation,
        'data-line': lines.length ? lines.join(' ') : null,
      };
    };
    // The line X's failure stops the run on, on X's note.
    const failure = () => {
      const line = numbered[xRun.fails - 1];
      return line === undefined ? {} : {
        'data-shape': 'X', 'data-operation': line.operation,
        'data-line': line.line <= printed ? String(line.line) : null,
      };
    };
    // A shape's Distance, where a line shows it: a segment from the origin
    // to the shape's position.
    const distance = ({ plane }, shape, [x, y]) => {
      if (linesOf(shape, 'Distance').length === 0) return;
      add(plane, 'line', {
        x1: 0, y1: 0, x2: x, y2: y, class: 'segment', 'data-kind': 'segment',
        ...shows(shape, 'Distance'),
      });
    };
    // The area of a bare position, where a line shows it: a marker at it.
    const position = ({ plane }, shape, [x, y], className) => {
      add(plane, 'circle', {
        cx: x, cy: y, r: 0.45, class: className, 'data-kind': 'position', ...shows(shape, 'Area'),
      });
    };
    const [cx, cy] = RUN.centre;
    svg.querySelectorAll('g').forEach((node) => node.remove());
    axes(svg);
    const parts = [];

    // The point and its distance from the origin.
    const pointName = `The point P at ${pair(RUN.point)}`;
    const point = shape('shape-point');
    distance(point, 'point', RUN.point);
    if (linesOf('point', 'Area').length) position(point, 'point', RUN.point, 'position');
    dot(point.plane, RUN.point);
    label(point.group, [-0.3, RUN.point[1] - 0.2], `P ${pair(RUN.point)}`, 'label', 'end');
    named(point, pointName);
    parts.push(pointName);

    // The circle: after the change, or as built when the run stopped at the
    // heap copy, before the change (no line measured it).
    const changed = state !== 'none';
    const radius = changed ? RUN.updatedRadius : RUN.radius;
    const circleName = changed
      ? `The circle after the change: centre ${pair(RUN.centre)}, radius ${radius}`
      : `The circle as built: centre ${pair(RUN.centre)}, radius ${radius}, never changed`;
    const circle = shape('shape-circle');
    add(circle.plane, 'circle', {
      cx, cy, r: radius, class: 'disc', 'data-kind': 'circle', ...shows('circle', 'Area'),
    });
    if (changed && linesOf('circle', 'Circumference').length) {
      add(circle.plane, 'circle', {
        cx, cy, r: radius, class: 'ring', 'data-kind': 'circle', ...shows('circle', 'Circumference'),
      });
    }
    if (changed) distance(circle, 'circle', RUN.centre);
    dot(circle.plane, RUN.centre);
    label(circle.group, [cx, cy + radius + (changed ? 0.4 : 1.4)],
      changed ? `circle, r = ${radius}` : `circle as built, r = ${radius}, not changed`);
    named(circle, circleName);
    parts.push(circleName);

    // The rectangle, from its position to its Corner.
    const [rx, ry] = RUN.rectangle;
    const [kx, ky] = RUN.corner;
    const rectangleName =
      `The rectangle from ${pair(RUN.rectangle)} to its Corner ${pair(RUN.corner)}`;
    const rectangle = shape('shape-rectangle');
    add(rectangle.plane, 'rect', {
      x: Math.min(rx, kx), y: Math.min(ry, ky), width: Math.abs(kx - rx), height: Math.abs(ky - ry),
      class: 'box', 'data-kind': 'rectangle', ...shows('rectangle', 'Area'),
    });
    distance(rectangle, 'rectangle', RUN.rectangle);
    dot(rectangle.plane, RUN.rectangle);
    dot(rectangle.plane, RUN.corner);
    label(rectangle.group, [rx - 0.4, ry - 0.25], pair(RUN.rectangle), 'label', 'end');
    label(rectangle.group, [kx + 0.4, ky + 0.4], `Corner ${pair(RUN.corner)}`, 'label', 'start');
    named(rectangle, rectangleName);
    parts.push(rectangleName);

    // X, the shape handle's object.
    const [ax, ay] = xRun.at;
    const [qx, qy] = xRun.corner;
    const xAreas = linesOf('X', 'Area').filter((n) => xRun.fails === undefined || n < xRun.fails);
    const xNames = {
      circle: `X, the heap copy of the circle before the change: centre ${pair(RUN.centre)}, ` +
        `radius ${RUN.radius}`,
      object: `X, a plain Object at ${pair(xRun.at)}: a position with no radius; ` +
        'the tag check fails',
      rectangle: `X, a Rectangle from ${pair(xRun.at)} to its Corner ${pair(xRun.corner)}: ` +
        'not a Circle; the tag check fails',
      emptied: `X, emptied after line ${xRun.emptiedAfter}: dashed, the circle of radius ` +
        `${RUN.radius} that ${lineWords(xAreas)} measured; the access check fails`,
      none: 'X: no heap copy, the heap was exhausted',
      undrawn: `X, ${xRun.what}: not drawn`,
    };
    const x = shape('shape-x');
    x.group.dataset.state = state;
    const below = [cx, cy - RUN.radius - 1.9];
    if (state === 'circle' || state === 'emptied') {
      add(x.plane, 'circle', {
        cx, cy, r: RUN.radius, class: `x-disc ${state}`, 'data-kind': 'circle', ...shows('X', 'Area'),
      });
    }
    if (state === 'circle') {
      add(x.plane, 'circle', {
        cx, cy, r: RUN.radius, class: 'x-ring', 'data-kind': 'circle',
        ...shows('X', 'Circumference'),
      });
    }
    if (state === 'object') position(x, 'X', xRun.at, 'x-position');
    if (state === 'rectangle') {
      add(x.plane, 'rect', {
        x: Math.min(ax, qx), y: Math.min(ay, qy), width: Math.abs(qx - ax), height: Math.abs(qy - ay),
        class: 'x-box', 'data-kind': 'rectangle', ...shows('X', 'Area'),
      });
    }
    if (['circle', 'emptied', 'object', 'rectangle'].includes(state)) distance(x, 'X', xRun.at);
    if (state === 'circle') {
      label(x.group, below, `X, heap copy, r = ${RUN.radius}`, 'label x');
    } else if (state === 'object') {
      label(x.group, [ax + 0.7, ay - 1.2], 'X: a plain Object, no radius', 'label x', 'start');
      add(x.group, 'text', {
        x: px(ax + 0.7, 0)[0], y: px(0, ay - 2.1)[1], class: 'note', 'data-kind': 'note',
        ...failure(),
      }, 'tag check failed');
    } else if (state === 'rectangle') {
      label(x.group, [ax + 0.7, ay + 0.4], 'X: a Rectangle', 'label x', 'start');
      add(x.group, 'text', {
        x: px(ax + 0.7, 0)[0], y: px(0, ay - 0.5)[1], class: 'note', 'data-kind': 'note',
        ...failure(),
      }, 'tag check failed');
    } else if (state === 'emptied') {
      label(x.group, below, `X was r = ${RUN.radius}, now empty`, 'label x');
      add(x.group, 'text', {
        x: px(...below)[0], y: px(...below)[1] + 16, class: 'note', 'text-anchor': 'middle',
        'data-kind': 'note', ...failure(),
      }, 'access check failed');
    } else {
      add(x.group, 'text', {
        x: px(...below)[0], y: px(...below)[1], class: 'note', 'text-anchor': 'middle',
        'data-kind': 'note',
      }, state === 'none' ? 'no heap copy: heap exhausted' : `X, ${xRun.what}: not drawn`);
    }
    named(x, xNames[state]);
    parts.push(xNames[state]);

    return parts;
  }

  // What the run shows, in a sentence below the drawing.
  function captionOf(xRun) {
    const { fails, emptiedAfter } = xRun;
    const areas = linesOf('X', 'Area').filter((n) => fails === undefined || n < fails);
    const areaWords = lineWords(areas);
    const noNumber = `line ${fails} has no number.`;
    const captions = {
      circle: 'X, the heap copy taken before the change, is a circle of radius ' +
        `${RUN.radius} (dashed); the circle itself now has radius ${RUN.updatedRadius}.`,
      object: 'Tag check failure: X is a plain Object, a position with no radius. Its area is ' +
        `0.00, and narrowing it to Circle fails: ${noNumber}`,
      rectangle: `Tag check failure: X is a Rectangle (dashed), not a Circle. ` +
        `${areaWords[0].toUpperCase()}${areaWords.slice(1)} ${areas.length > 1 ? 'give' : 'gives'} ` +
        `its area, and narrowing it to Circle fails: ${noNumber}`,
      emptied: `Empty handle: X is emptied after line ${emptiedAfter}, ` +
        `${areas.length === 1 && areas[0] === emptiedAfter ? 'which' : `once ${areaWords}`} ` +
        `measured its circle (drawn dashed and grey); line ${fails} finds no object.`,
      none: 'Heap exhausted: no heap copy was made, the circle was never changed, and no line ' +
        'was written.',
      undrawn: 'X is not drawn: the drawing shows no such X. The lines that measure it are ' +
        'in the output above.',
    };
    return captions[xRun.state];
  }

  // One span per line of #stdout, the line ends left as text between them;
  // returns the number of lines, an unfinished last one included.
  function splitLines() {
    const output = $('stdout');
    const pieces = output.textContent.split('\r\n');
    const unfinished = pieces.pop();  // '' when the text ends in CR LF
    output.replaceChildren();
    const span = (text, i) => {
      const node = document.createElement('span');
      node.className = 'out-line';
      node.tabIndex = 0;
      node.dataset.line = String(i + 1);
      node.textContent = text;
      output.append(node);
    };
    pieces.forEach((text, i) => {
      span(text, i);
      output.append('\r\n');
    });
    if (unfinished) span(unfinished, pieces.length);
    return pieces.length + (unfinished ? 1 : 0);
  }

  function update() {
    const state = document.body.dataset.state;
    const run = document.body.dataset.run;
    const caption = $('run-drawing-state');
    if (state !== 'done' || !Object.hasOwn(X_RUNS, run)) {
      svg.querySelectorAll('g').forEach((node) => node.remove());
      caption.textContent = 'No drawing: the run did not complete.';
      $('run-drawing-desc').textContent = caption.textContent;
      return;
    }
    const xRun = xOf(run);
    const parts = draw(xRun, splitLines());
    caption.textContent = captionOf(xRun);
    $('run-drawing-desc').textContent = `${parts.join('. ')}. ${caption.textContent}`;
    // A line is described by the shape it measures, for a screen reader.
    for (const span of $('stdout').querySelectorAll('.out-line')) {
      const measured = svg.querySelector(`[data-line~="${span.dataset.line}"]`);
      if (measured) span.setAttribute('aria-describedby', measured.closest('.shape').id);
    }
  }

  // What is lit: the lines of the hovered element, or else of the focused
  // one, and every drawn element that shows one of them.
  const source = (node) =>
    (node instanceof Element ? node.closest('#stdout .out-line, #run-drawing .shape') : null);

  function light() {
    const from = hovered ?? focused;
    const lit = new Set(from === null ? []
      : from.classList.contains('out-line') ? [from.dataset.line]
        : [...from.querySelectorAll('[data-line]')].flatMap(linesIn));
    for (const node of document.querySelectorAll('#stdout .out-line, #run-drawing [data-line]')) {
      node.classList.toggle('lit', linesIn(node).some((line) => lit.has(line)));
    }
  }

  // The key below the drawing: the lines of each line style, the distances
  // dotted whatever their shape, each shape's other lines in its own style.
  for (const node of document.querySelectorAll('.drawing [data-key]')) {
    const style = node.dataset.key;
    const lines = numbered.filter((l) => (style === 'distance' ? l.operation === 'Distance'
      : l.shape === style && l.operation !== 'Distance')).map((l) => l.line);
    node.textContent = lines.length ? ` (${lineWords(lines)})` : '';
  }

  document.addEventListener('mouseover', (event) => {
    hovered = source(event.target);
    light();
  });
  document.addEventListener('mouseout', (event) => {
    if (!event.relatedTarget) {
      hovered = null;
      light();
    }
  });
  document.addEventListener('focusin', (event) => {
    focused = source(event.target);
    light();
  });
  document.addEventListener('focusout', (event) => {
    focused = source(event.relatedTarget);
    light();
  });
  document.addEventListener('run-finished', () => {
    hovered = null;
    focused = null;
    update();
  });
})();
