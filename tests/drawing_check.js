((lines) => {
  // The drawing of the run against the lines the program printed, evaluated in
  // the page after a run (document.body.dataset.state === "done") with the
  // run's lines, one { shape, operation } per output line, as
  // `shapes-trace --shapes` gives them; the value is a list of problems, empty
  // when the two agree. What X is in the run the drawing works out from
  // runs/runs.json (xOf in web/drawing.js) and says in #shape-x's data-state;
  // that state is held to the printed lines here, so a wrong one fails: X's
  // geometry must give the numbers of the lines that measure X.
  //
  // For each printed line it lights the line (focus, then pointer) and takes
  // what the drawing lights: one element, in the group of the line's shape.
  // From that element's drawn geometry (SVG attributes, in plane units) it
  // works the line's operation through the program's own formulas and number
  // format, and compares the number with the printed text. It also
  // checks the other way (a shape lights the lines of its elements), the state
  // of X in each failure run, and that the drawing is named and reachable.
  //
  // Single precision: the program works each formula in the 80-bit extended
  // format and rounds to float where it takes a result. Here the same steps are
  // worked in double and rounded with Math.fround. Each step's double result is
  // checked to be exact, so the extended one is the same exact value and both
  // round it alike; the square root is checked to be the correctly rounded float
  // root, as the program's is.
  // (The file is one function expression, comments inside, so that it can be
  // called as it is: `(${file})()`.)
  const problems = [];
  if (!Array.isArray(lines)) return ['no lines given: call the check with the run\'s lines'];
  const run = document.body.dataset.run;
  const svg = document.getElementById('run-drawing');
  const output = document.getElementById('stdout');
  const state = document.body.dataset.state;
  if (state !== 'done') return [`the page is not done: ${state}`];
  if (!svg) return ['no drawing: #run-drawing is missing'];

  // The words that say each state of X.
  const WORDS = {
    circle: /heap copy/,
    object: /plain Object/,
    rectangle: /Rectangle/,
    emptied: /empt/,
    none: /no heap copy/,
    undrawn: /not drawn/,
  };
  const x = svg.querySelector('#shape-x');
  if (!x) return ['X is not drawn'];
  const xState = x.dataset.state;
  if (!Object.hasOwn(WORDS, xState)) return [`X's state "${xState}" (run "${run}") is none of the drawing's`];
  const expected = { state: xState, words: WORDS[xState] };
  // Where X is not drawn, nothing is lit for the lines that measure it.
  const unlinked = (line) => xState === 'undrawn' && lines[line - 1]?.shape === 'X';
  // The group each shape of the lines is drawn in.
  const GROUPS = { point: 'shape-point', circle: 'shape-circle', rectangle: 'shape-rectangle', X: 'shape-x' };

  // --- Arithmetic as the program does it -----------------------------------
  const single = Math.fround;
  const PI = single(Math.PI);  // Shapes::kPi, 0x40490FDB
  const TWO_PI = single(2 * Math.PI);  // Shapes::kTwoPi, 0x40C90FDB
  const exactSum = (what, a, b) => {
    const sum = a + b;
    const back = sum - a;
    if ((a - (sum - back)) + (b - back) !== 0) {
      problems.push(`${what}: ${a} + ${b} is not exact in double`);
    }
    return sum;
  };
  const split = (a) => {
    const c = 134217729 * a;  // 2^27 + 1
    const high = c - (c - a);
    return [high, a - high];
  };
  const exactProduct = (what, a, b) => {
    const product = a * b;
    const [ah, al] = split(a);
    const [bh, bl] = split(b);
    if (((ah * bh - product) + ah * bl + al * bh) + al * bl !== 0) {
      problems.push(`${what}: ${a} * ${b} is not exact in double`);
    }
    return product;
  };
  const bits = new Float32Array(1);
  const word = new Int32Array(bits.buffer);
  const nextFloat = (value, step) => {
    bits[0] = value;
    word[0] += step;
    return bits[0];
  };
  // The correctly rounded float square root of the float s > 0.
  const singleSqrt = (what, s) => {
    const root = single(Math.sqrt(s));
    const below = (nextFloat(root, -1) + root) / 2;  // midpoints: 25 bits, squares exact
    const above = (root + nextFloat(root, 1)) / 2;
    if (!(below * below < s && s < above * above)) {
      problems.push(`${what}: the root of ${s} is not rounded correctly`);
    }
    return root;
  };

  // Object::Distance: x*x + y*y rounded to float, then its float root.
  const distance = (what, x, y) => {
    const sum = single(exactSum(what, exactProduct(what, x, x), exactProduct(what, y, y)));
    return sum === 0 ? sum : singleSqrt(what, sum);
  };
  // Circle::Area and Circle::Circumference.
  const circleArea = (what, r) => single(exactProduct(what, exactProduct(what, r, r), PI));
  const circumference = (what, r) => single(exactProduct(what, r, TWO_PI));
  // Rectangle::Area: each side rounded to float, then |width * height|.
  const rectangleArea = (what, x, y, cornerX, cornerY) => {
    const width = single(exactSum(what, x, -cornerX));
    const height = single(exactSum(what, y, -cornerY));
    return single(Math.abs(exactProduct(what, width, height)));
  };

  // The number format: two decimals of the exact binary value, halves away
  // from zero; "-" for negatives and -0.
  const fixed2 = (value) => {
    if (Number.isNaN(value)) return 'NaN';
    if (!Number.isFinite(value)) return value > 0 ? '+Inf' : '-Inf';
    const sign = value < 0 || Object.is(value, -0) ? '-' : '';
    const magnitude = Math.abs(value);
    if (magnitude >= 2 ** 31) return `(${value}: beyond this check's format)`;
    const hundredths = Math.floor(magnitude * 100 + 0.5);  // exact below 2^31
    return `${sign}${Math.floor(hundredths / 100)}.${String(hundredths % 100).padStart(2, '0')}`;
  };

  // --- The drawn geometry --------------------------------------------------
  const shapeOf = (node) => node.closest('.shape');
  // The lines an element shows: its data-line, a space-separated list.
  const linesIn = (node) => (node.dataset.line ? node.dataset.line.split(' ') : []);
  const describe = (node) =>
    `${shapeOf(node)?.id ?? '?'} ${node.tagName}[data-line=${node.dataset.line}]`;
  // A drawn number, as the program's float field would hold it.
  const number = (node, name) => {
    const value = Number(node.getAttribute(name));
    if (!Number.isFinite(value) || single(value) !== value) {
      problems.push(`${describe(node)}: ${name}="${node.getAttribute(name)}" is not a float`);
    }
    return value;
  };

  // The value a drawn element gives for an operation.
  function measure(label, operation, node) {
    const what = `line "${label}" (${operation}) from ${describe(node)}`;
    const kind = node.dataset.kind;
    if (operation === 'Distance' && kind === 'segment') {
      const [x1, y1, x2, y2] = ['x1', 'y1', 'x2', 'y2'].map((a) => number(node, a));
      if (x1 !== 0 || y1 !== 0) problems.push(`${what}: the distance does not start at the origin`);
      return distance(what, x2, y2);
    }
    if (operation === 'Area' && kind === 'circle') return circleArea(what, number(node, 'r'));
    if (operation === 'Area' && kind === 'position') return 0;  // Object::Area
    if (operation === 'Area' && kind === 'rectangle') {
      const [x, y, width, height] = ['x', 'y', 'width', 'height'].map((a) => number(node, a));
      return rectangleArea(what, x, y, single(x + width), single(y + height));
    }
    if (operation === 'Circumference' && kind === 'circle') {
      return circumference(what, number(node, 'r'));
    }
    problems.push(`${what}: a ${kind} does not give that measurement`);
    return NaN;
  }

  // --- Lines and what they light -------------------------------------------
  const text = output.textContent;
  const printed = text.split('\r\n');
  if (printed.pop() !== '') problems.push('standard output does not end with CR LF');
  const spans = [...output.querySelectorAll('.out-line')];
  if (spans.map((span) => span.textContent).join('\r\n') !== printed.join('\r\n') ||
      spans.length !== printed.length) {
    problems.push(`the ${spans.length} line spans are not the ${printed.length} printed lines`);
  }
  if (spans.length > lines.length) {
    problems.push(`${spans.length} lines printed, and the run has ${lines.length}`);
  }
  const litIn = (root, selector) => [...root.querySelectorAll(`${selector}.lit`)];
  // A page whose window lacks the system's focus (a browser driven in the
  // background) moves document.activeElement but sends no focus events; there
  // the check sends the ones a focused window gets.
  const focusEvents = (from, to) => {
    if (document.hasFocus()) return;
    from?.dispatchEvent(new FocusEvent('focusout', { bubbles: true, relatedTarget: to }));
    to?.dispatchEvent(new FocusEvent('focusin', { bubbles: true, relatedTarget: from }));
  };
  const clear = () => {
    const before = document.activeElement;
    before?.blur();
    focusEvents(before, null);
    document.body.dispatchEvent(new MouseEvent('mouseout', { bubbles: true, relatedTarget: null }));
  };
  const focus = (node) => {
    const before = document.activeElement;
    node.focus({ preventScroll: true });  // no scrolling, so no pointer moves afterwards
    if (document.activeElement !== node) {
      problems.push(`${node.id || node.textContent} takes no focus`);
    }
    focusEvents(before === node ? null : before, node);
  };
  const hover = (node) => node.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));

  spans.forEach((span, i) => {
    const line = String(i + 1);
    if (i >= lines.length) return;
    const { shape, operation } = lines[i];
    const [, label, value] = /^(.*: )(.*)$/.exec(span.textContent) ?? [null, span.textContent, ''];
    if (span.tabIndex < 0) problems.push(`line ${line} is not in the tab order`);
    if (unlinked(line)) {
      clear();
      focus(span);
      if (litIn(svg, '[data-line]').length !== 0) problems.push(`line ${line}: X is not drawn, yet something is lit`);
      return;
    }
    const lit = {};
    for (const [how, act] of [['focused', focus], ['hovered', hover]]) {
      clear();
      act(span);
      lit[how] = litIn(svg, '[data-line]');
      if (!span.classList.contains('lit')) problems.push(`line ${line} ${how}: not lit`);
      if (lit[how].length === 0) problems.push(`line ${line} ${how}: nothing drawn is lit`);
      for (const node of lit[how]) {
        if (!linesIn(node).includes(line)) {
          problems.push(`line ${line} ${how}: lights ${describe(node)}`);
        }
      }
    }
    if (lit.focused.length !== lit.hovered.length ||
        lit.focused.some((node, k) => node !== lit.hovered[k])) {
      problems.push(`line ${line}: focus and pointer light different elements`);
    }
    const holder = lit.focused[0] && shapeOf(lit.focused[0]);
    if (holder && holder.id !== GROUPS[shape]) {
      problems.push(`line ${line} measures the ${shape}, and it lights ${holder.id}`);
    }
    if (holder && span.getAttribute('aria-describedby') !== holder.id) {
      problems.push(`line ${line} is not described by ${holder.id}, the shape it measures`);
    }
    const measures = lit.focused.filter((node) => node.dataset.kind !== 'note');
    const notes = lit.focused.filter((node) => node.dataset.kind === 'note');
    if (value === '') {
      // A line the run stopped on: it has a failure note in X, no geometry.
      if (notes.length !== 1 || measures.length !== 0 || shapeOf(notes[0])?.id !== 'shape-x') {
        problems.push(`line ${line} has no number, and it does not light one note in X`);
      }
    } else if (measures.length !== 1 || notes.length !== 0) {
      problems.push(`line ${line} lights ${measures.length} measured elements and ` +
        `${notes.length} notes, not one measured element`);
    } else {
      const drawn = fixed2(measure(label, operation, measures[0]));
      if (drawn !== value) {
        problems.push(`line ${line} "${label}${value}": the drawing gives ${drawn}`);
      }
    }
  });

  // Each shape: focusable, named, and it lights the lines of its elements.
  const shapes = [...svg.querySelectorAll('.shape')];
  for (const shape of shapes) {
    if (shape.tabIndex < 0 || !shape.getAttribute('aria-label')) {
      problems.push(`${shape.id}: not focusable or without a name`);
    }
    for (const [how, act] of [['focused', focus], ['hovered', hover]]) {
      clear();
      act(shape);
      const own = [...new Set([...shape.querySelectorAll('[data-line]')].flatMap(linesIn))]
        .sort((a, b) => a - b);
      const litLines = litIn(output, '.out-line').map((span) => span.dataset.line);
      if (litLines.join() !== own.join()) {
        problems.push(`${shape.id} ${how}: lights lines [${litLines}], its elements measure [${own}]`);
      }
    }
  }
  clear();
  if (document.querySelector('.lit')) problems.push('something stays lit with nothing in hand');

  // The heap copy and the circle share their centre, which the circle's
  // distance reaches.
  const centres = [...svg.querySelectorAll('#shape-circle [data-kind="circle"], #shape-x [data-kind="circle"]')]
    .map((node) => `${number(node, 'cx')},${number(node, 'cy')}`);
  const segment = svg.querySelector('#shape-circle [data-kind="segment"]');
  if (segment) centres.push(`${number(segment, 'x2')},${number(segment, 'y2')}`);
  if (new Set(centres).size !== 1) {
    problems.push(`the circle, X and the distance disagree on the centre: ${centres}`);
  }

  // The failure states.
  const xCircles = x.querySelectorAll('[data-kind="circle"]');
  const words = `${x.textContent} ${document.getElementById('run-drawing-state').textContent}`;
  if (!expected.words.test(words)) {
    problems.push(`X's text does not say ${expected.words}: "${words}"`);
  }
  if (expected.state === 'circle' && xCircles.length === 0) {
    problems.push('X is a circle, and none is drawn');
  }
  if (expected.state === 'object' &&
      (xCircles.length !== 0 || !x.querySelector('[data-kind="position"]'))) {
    problems.push('X is a plain Object: it must be drawn as a position with no radius');
  }
  if (expected.state === 'rectangle' &&
      (xCircles.length !== 0 || !x.querySelector('[data-kind="rectangle"]'))) {
    problems.push('X is a Rectangle: it must be drawn as a rectangle');
  }
  if (['none', 'undrawn'].includes(expected.state) && x.querySelector('[data-kind]:not([data-kind="note"])')) {
    problems.push(`X is "${expected.state}", and X has geometry`);
  }
  if (expected.state === 'none' && printed.length !== 0) problems.push('no heap copy, yet lines');
  if (run !== 'complete' && !x.querySelector('[data-kind="note"]')) {
    problems.push('the failure has no note in X');
  }

  // Named for assistive technology.
  const title = svg.querySelector(':scope > title')?.textContent.trim();
  const described = document.getElementById(svg.getAttribute('aria-describedby') ?? '');
  const desc = described?.textContent.trim();
  if (!title || !desc) problems.push('the drawing has no title or no description');
  return problems;
})
