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
// Every measured element carries data-line (the output line it gives) and
// data-kind (segment, circle, rectangle, position or note), in plane units.
'use strict';

(() => {
  // The run's shapes, the drawing's only numbers: what `shapes-trace --shapes`
  // writes (the shapes Main::BuildShapes makes for the run, so the trace's
  // operands), written in here by the build (web/CMakeLists.txt): the point;
  // the circle's centre, and so X's; its radius as built, X's; its radius
  // after the change; the rectangle's position (one corner) and its Corner
  // (the opposite one).
  const RUN = @SHAPES_RUN_SHAPES@;

  // What X is made of in each run the page offers: the run's heap_copy,
  // empty_x_after_line and routine in runs/runs.json, each where the run has
  // it, as the table writes them; written in here by the build
  // (web/CMakeLists.txt).
  const X_RUNS = @SHAPES_PAGE_X_RUNS@;

  // What X is in a run, worked out here and nowhere else: { state, at,
  // corner, what }, the state one of
  //   circle     the heap copy as the program takes it (none of the fields);
  //   object     a plain Object at `at` (heap_copy {kind: "Object"});
  //   rectangle  a Rectangle from `at` to its Corner `corner` (heap_copy
  //              {kind: "Rectangle"});
  //   emptied    the handle emptied after line 5 (empty_x_after_line 5);
  //   none       no heap copy, the heap was exhausted (heap_copy "refused");
  //   undrawn    anything else (another kind, a handle empty from the start,
  //              emptied after another line, a routine run instead of the
  //              program): X is not drawn, and the drawing says what it is
  //              (`what`).
  // `at` is the circle's centre where the run gives none, `corner` the origin.
  function xOf(run) {
    const { heap_copy: copy, empty_x_after_line: emptiedAfter, routine } = X_RUNS[run];
    const given = typeof copy === 'object' && copy !== null ? copy : {};
    const x = { at: given.at ?? RUN.centre, corner: given.corner ?? [0, 0] };
    const undrawn = (what) => ({ ...x, state: 'undrawn', what });
    if (routine !== undefined) return undrawn(`in a run of the routine ${routine}`);
    if (emptiedAfter !== undefined) {
      return copy === undefined && emptiedAfter === 5 ? { ...x, state: 'emptied' }
        : undrawn(`emptied after line ${emptiedAfter}`);
    }
    if (copy === undefined) return { ...x, state: 'circle' };
    if (copy === 'refused') return { ...x, state: 'none' };
    if (copy === 'none') return undrawn('an empty handle from the start');
    if (given.kind === 'Object') return { ...x, state: 'object' };
    if (given.kind === 'Rectangle') return { ...x, state: 'rectangle' };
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

  // A focusable shape: a group with its name, its plane layer and its labels.
  function shape(id, name, lines) {
    const group = add(svg, 'g', {
      id, class: 'shape', tabindex: '0', role: 'img',
      'aria-label': lines.length
        ? `${name}; measured by line${lines.length > 1 ? 's' : ''} ${lines.join(' and ')}` : name,
    });
    const [ox, oy] = px(0, 0);
    const plane = add(group, 'g', { transform: `matrix(${SCALE} 0 0 ${-SCALE} ${ox} ${oy})` });
    return { group, plane };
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
    const line = (n) => (n <= printed ? n : null);
    const measured = (...numbers) => numbers.filter((n) => n <= printed);
    const [cx, cy] = RUN.centre;
    svg.querySelectorAll('g').forEach((node) => node.remove());
    axes(svg);
    const parts = [];

    // The point and its distance from the origin.
    const pointName = `The point P at ${pair(RUN.point)}`;
    const point = shape('shape-point', pointName, measured(1));
    add(point.plane, 'line', {
      x1: 0, y1: 0, x2: RUN.point[0], y2: RUN.point[1], class: 'segment',
      'data-kind': 'segment', 'data-line': line(1),
    });
    dot(point.plane, RUN.point);
    label(point.group, [-0.3, RUN.point[1] - 0.2], `P ${pair(RUN.point)}`, 'label', 'end');
    parts.push(pointName);

    // The circle: after the change, or as built when the run stopped at the
    // heap copy, before the change.
    const changed = state !== 'none';
    const radius = changed ? RUN.updatedRadius : RUN.radius;
    const circleName = changed
      ? `The circle after the change: centre ${pair(RUN.centre)}, radius ${radius}`
      : `The circle as built: centre ${pair(RUN.centre)}, radius ${radius}, never changed`;
    const circle = shape('shape-circle', circleName, measured(2, 3));
    add(circle.plane, 'circle', {
      cx, cy, r: radius, class: 'disc',
      'data-kind': 'circle', 'data-line': line(3),
    });
    if (changed) {
      add(circle.plane, 'line', {
        x1: 0, y1: 0, x2: cx, y2: cy, class: 'segment',
        'data-kind': 'segment', 'data-line': line(2),
      });
    }
    dot(circle.plane, RUN.centre);
    label(circle.group, [cx, cy + radius + (changed ? 0.4 : 1.4)],
      changed ? `circle, r = ${radius}` : `circle as built, r = ${radius}, not changed`);
    parts.push(circleName);

    // The rectangle, from its position to its Corner.
    const [rx, ry] = RUN.rectangle;
    const [kx, ky] = RUN.corner;
    const rectangleName =
      `The rectangle from ${pair(RUN.rectangle)} to its Corner ${pair(RUN.corner)}`;
    const rectangle = shape('shape-rectangle', rectangleName, measured(4));
    add(rectangle.plane, 'rect', {
      x: Math.min(rx, kx), y: Math.min(ry, ky), width: Math.abs(kx - rx), height: Math.abs(ky - ry),
      class: 'box', 'data-kind': 'rectangle', 'data-line': line(4),
    });
    dot(rectangle.plane, RUN.rectangle);
    dot(rectangle.plane, RUN.corner);
    label(rectangle.group, [rx - 0.4, ry - 0.25], pair(RUN.rectangle), 'label', 'end');
    label(rectangle.group, [kx + 0.4, ky + 0.4], `Corner ${pair(RUN.corner)}`, 'label', 'start');
    parts.push(rectangleName);

    // X, the shape handle's object.
    const [ax, ay] = xRun.at;
    const [qx, qy] = xRun.corner;
    const xNames = {
      circle: `X, the heap copy of the circle before the change: centre ${pair(RUN.centre)}, ` +
        `radius ${RUN.radius}`,
      object: `X, a plain Object at ${pair(xRun.at)}: a position with no radius; ` +
        'the tag check fails',
      rectangle: `X, a Rectangle from ${pair(xRun.at)} to its Corner ${pair(xRun.corner)}: ` +
        'not a Circle; the tag check fails',
      emptied: `X, emptied after line 5: dashed, the circle of radius ${RUN.radius} that line 5 ` +
        'measured; the access check fails',
      none: 'X: no heap copy, the heap was exhausted',
      undrawn: `X, ${xRun.what}: not drawn`,
    };
    const x = shape('shape-x', xNames[state], state === 'undrawn' ? [] : measured(5, 6));
    x.group.dataset.state = state;
    const below = [cx, cy - RUN.radius - 1.9];
    if (state === 'circle' || state === 'emptied') {
      add(x.plane, 'circle', {
        cx, cy, r: RUN.radius, class: `x-disc ${state}`,
        'data-kind': 'circle', 'data-line': line(5),
      });
    }
    if (state === 'circle') {
      add(x.plane, 'circle', {
        cx, cy, r: RUN.radius, class: 'x-ring', 'data-kind': 'circle', 'data-line': line(6),
      });
      label(x.group, below, `X, heap copy, r = ${RUN.radius}`, 'label x');
    } else if (state === 'object') {
      add(x.plane, 'circle', {
        cx: ax, cy: ay, r: 0.45, class: 'x-position', 'data-kind': 'position', 'data-line': line(5),
      });
      label(x.group, [ax + 0.7, ay - 1.2], 'X: a plain Object, no radius', 'label x', 'start');
      add(x.group, 'text', {
        x: px(ax + 0.7, 0)[0], y: px(0, ay - 2.1)[1], class: 'note', 'data-kind': 'note',
        'data-line': line(6),
      }, 'tag check failed');
    } else if (state === 'rectangle') {
      add(x.plane, 'rect', {
        x: Math.min(ax, qx), y: Math.min(ay, qy), width: Math.abs(qx - ax), height: Math.abs(qy - ay),
        class: 'x-box', 'data-kind': 'rectangle', 'data-line': line(5),
      });
      label(x.group, [ax + 0.7, ay + 0.4], 'X: a Rectangle', 'label x', 'start');
      add(x.group, 'text', {
        x: px(ax + 0.7, 0)[0], y: px(0, ay - 0.5)[1], class: 'note', 'data-kind': 'note',
        'data-line': line(6),
      }, 'tag check failed');
    } else if (state === 'emptied') {
      label(x.group, below, `X was r = ${RUN.radius}, now empty`, 'label x');
      add(x.group, 'text', {
        x: px(...below)[0], y: px(...below)[1] + 16, class: 'note', 'text-anchor': 'middle',
        'data-kind': 'note', 'data-line': line(6),
      }, 'access check failed');
    } else {
      add(x.group, 'text', {
        x: px(...below)[0], y: px(...below)[1], class: 'note', 'text-anchor': 'middle',
        'data-kind': 'note',
      }, state === 'none' ? 'no heap copy: heap exhausted' : `X, ${xRun.what}: not drawn`);
    }
    parts.push(xNames[state]);

    return parts;
  }

  const CAPTIONS = {
    circle: 'X, the heap copy taken before the change, is a circle of radius ' +
      `${RUN.radius} (dashed); the circle itself now has radius ${RUN.updatedRadius}.`,
    object: 'Tag check failure: X is a plain Object, a position with no radius. Its area is ' +
      '0.00, and narrowing it to Circle fails: line 6 has no number.',
    rectangle: 'Tag check failure: X is a Rectangle (dashed), not a Circle. Line 5 gives its ' +
      'area, and narrowing it to Circle fails: line 6 has no number.',
    emptied: 'Empty handle: X is emptied after line 5, which measured its circle (drawn dashed ' +
      'and grey); line 6 finds no object.',
    none: 'Heap exhausted: no heap copy was made, the circle was never changed, and no line ' +
      'was written.',
    undrawn: 'X is not drawn: the drawing shows no such X. The lines that measure it are ' +
      'in the output above.',
  };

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
    caption.textContent = CAPTIONS[xRun.state];
    $('run-drawing-desc').textContent = `${parts.join('. ')}. ${caption.textContent}`;
    // A line is described by the shape it measures, for a screen reader.
    for (const span of $('stdout').querySelectorAll('.out-line')) {
      const measured = svg.querySelector(`[data-line="${span.dataset.line}"]`);
      if (measured) span.setAttribute('aria-describedby', measured.closest('.shape').id);
    }
  }

  // What is lit: the lines of the hovered element, or else of the focused one.
  const source = (node) =>
    (node instanceof Element ? node.closest('#stdout .out-line, #run-drawing .shape') : null);

  function light() {
    const from = hovered ?? focused;
    const lit = new Set(from === null ? []
      : from.classList.contains('out-line') ? [from.dataset.line]
        : [...from.querySelectorAll('[data-line]')].map((node) => node.dataset.line));
    for (const node of document.querySelectorAll('#stdout .out-line, #run-drawing [data-line]')) {
      node.classList.toggle('lit', lit.has(node.dataset.line));
    }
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
