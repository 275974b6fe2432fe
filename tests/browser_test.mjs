// The web page in one browser engine (tests/browsers.mjs: chromium, firefox
// or webkit). Serves the built page folder on a free port of 127.0.0.1 and
// reads the page's state through its DOM in the browser.
//
// The runs are those of runs/runs.json (--runs) with a "page". For each, in
// the engine:
//   - by its address (the complete run on load, a failure by ?run=) and
//     by its button, in one page, each failure and then "Run again": the
//     standard output and standard error shown as bytes must equal the
//     expected files of tests/expected/ byte for byte, the text the same
//     bytes, and the exit status the run's status;
//   - tests/drawing_check.js, where it exists (a function expression run in
//     the page with the run's lines of `shapes-trace --shapes`, that returns
//     the drawing's disagreements with the printed lines), after every run:
//     no disagreement.
// Then: every run with a "page" has a button, with its "button" text, and
// every button names such a run, in the table's order, those that exit with
// 0 before the ones that fail; a run that aborts shows its output and the
// reason; an unknown ?run= says so on the page and runs nothing;
// axe-core finds no violation of the WCAG 2.1 A and AA rules, for the
// complete run and for a failure; every button is reached with Tab, and
// runs its run with Enter and with Space, key presses sent through the
// engine's driver.
// The trace panel (web/trace.js): one button per line of complete.out (in
// --expected); opening the page loads no part of the
// trace module; each line of the complete run, hovered and then focused
// with Tab, opens a trace that is byte for byte what the node build of
// shapes-trace (--trace-program) writes for that run and line, and that ends
// in the line the page printed; Enter and Space on a line choose it, without
// moving the focus or the page, and its trace comes back when the focus
// moves on; line 5 of the tag check shows a plain Object's area, 0.00, and
// why; a line the heap-refused run never printed opens from the panel's
// button; a trace module that cannot be loaded is said so; axe-core again
// with a trace open. The drawing's radii, sides and
// points are those of `shapes-trace --shapes`, and so are its lines: the
// shape and operation of the element each line of the complete run lights;
// the key below the drawing names each line once. At 375 CSS pixels wide (the
// page in a frame that wide) with a trace open, nothing scrolls sideways.
// With line 1's trace open (the longest numbers), at 1000 and at 375
// pixels: tests/trace_layout_check.js (a function expression run in the
// page with the window that shows the trace) returns no problem: no number
// broken across lines without a mark, continuations deeper than their
// step, each line of the trace copied as its exact text.
// Screenshots: the complete run with line 1's trace open goes to
// --screenshot, the same at 375 pixels to --phone-screenshot.
//
//   node browser_test.mjs --engine ENGINE --web DIR --runs runs/runs.json
//        --expected DIR --trace-program shapes-trace.js --screenshot FILE.png
//        --phone-screenshot FILE.png
//
// Exit status: 0 every check passed, 1 a check failed, 77 the engine is not
// installed (ctest counts it as skipped; the reason is printed). With
// SHAPES_REQUIRE_BROWSERS=1, as in CI, a missing engine is a failure. An
// engine that crashes or stops answering fails within the time limit, with
// its name and the step it was at; no browser, driver or display process
// outlives the test.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  findEngine, killGroups, openEngine, waitFor as waitForIn,
} from './browsers.mjs';
import { serve } from './serve_static.mjs';

const TIME_LIMIT_S = 120;  // below the ctest TIMEOUT, so that this test ends its browser itself
const SKIPPED = 77;

function options() {
  const result = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i + 1 < argv.length; i += 2) result[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const key of ['engine', 'web', 'runs', 'expected', 'trace-program', 'screenshot',
    'phone-screenshot']) {
    if (!result[key]) {
      console.error(`missing --${key}`);
      process.exit(2);
    }
  }
  return result;
}

const opts = options();
const { engine } = opts;
const here = dirname(fileURLToPath(import.meta.url));

// What the engine needs: missing parts skip the test, or fail it in CI.
const found = await findEngine(engine);
let axeSource = null;
try {
  axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
} catch {
  found.missing.push('axe-core (run `npm ci` in the source folder)');
}
if (found.missing.length) {
  if (process.env.SHAPES_REQUIRE_BROWSERS === '1') {
    console.log(`FAIL ${engine}: SHAPES_REQUIRE_BROWSERS=1, but not installed: ${found.missing.join('; ')}`);
    process.exit(1);
  }
  console.log(`skipped: ${engine}: not installed: ${found.missing.join('; ')}`);
  process.exit(SKIPPED);
}
const drawingFile = join(here, 'drawing_check.js');
const drawingCheck = existsSync(drawingFile) ? readFileSync(drawingFile, 'utf8').trim().replace(/;$/, '') : null;
const layoutCheck = readFileSync(join(here, 'trace_layout_check.js'), 'utf8').trim().replace(/;$/, '');

const runs = JSON.parse(readFileSync(opts.runs, 'utf8')).filter((run) => run.page);
const expectedHex = (file) => readFileSync(join(opts.expected, file)).toString('hex');
const expectedText = (file) => readFileSync(join(opts.expected, file)).toString('latin1');
// What the console program shapes-trace (its node build) writes.
const traceOutput = (...args) => execFileSync(process.execPath, [opts['trace-program'], ...args]).toString('utf8');
// The run's shapes and lines, as the program builds them.
const shapes = JSON.parse(traceOutput('--shapes'));

const failures = [];
function check(what, actual, expected) {
  const same = JSON.stringify(actual) === JSON.stringify(expected);
  if (same) {
    console.log(`ok   ${engine}: ${what}`);
  } else {
    failures.push(what);
    console.log(`FAIL ${engine}: ${what}\n     expected: ${JSON.stringify(expected)}\n     actual:   ${JSON.stringify(actual)}`);
  }
  return same;
}

// The last thing the test asked of the browser, for the report of a hang or crash.
let step = 'starting the browser';
const groups = [];
const started = Date.now();
const watchdog = setTimeout(() => {
  console.log(`FAIL ${engine}: no result within ${TIME_LIMIT_S} s; the last step: ${step}`);
  killGroups(groups);
  process.exit(1);
}, TIME_LIMIT_S * 1000);

const server = await serve(normalize(opts.web));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
let page = null;

const waitFor = (expression, what) => waitForIn(page, expression, what);

// The page's state, read in the browser.
const READ_PAGE = `(() => {
  const text = (id) => document.getElementById(id).textContent;
  const notice = document.getElementById('notice');
  return {
    state: document.body.dataset.state, run: document.body.dataset.run ?? null,
    title: text('run-title'), stdoutHex: text('stdout-hex').replace(/\\s+/g, ''),
    stderrHex: text('stderr-hex').replace(/\\s+/g, ''), stdout: text('stdout'),
    stderr: text('stderr'), status: text('status'), notice: notice && !notice.hidden ? notice.textContent : null,
  };
})()`;
const FINISHED = `['done', 'error', 'unknown-run'].includes(document.body.dataset.state)`;

// The run shown against runs/runs.json and the expected files.
async function checkShown(how, run) {
  step = `${how}: waiting for the run to finish`;
  await waitFor(FINISHED, `the run ${run.name} (${how})`);
  const shown = await page.evaluate(READ_PAGE);
  const label = `${run.name} ${how}`;
  check(`${label}: finished, run shown, title`, [shown.state, shown.run, shown.title],
    ['done', run.name, run.page.title]);
  check(`${label}: standard output's bytes (${run.out})`, shown.stdoutHex, expectedHex(run.out));
  check(`${label}: standard error's bytes (${run.err})`, shown.stderrHex, expectedHex(run.err));
  check(`${label}: both as text`, [shown.stdout, shown.stderr], [expectedText(run.out), expectedText(run.err)]);
  check(`${label}: exit status`, shown.status, String(run.status));
  if (drawingCheck) {
    step = `${how}: tests/drawing_check.js`;
    check(`${label}: the drawing agrees with the printed lines`,
      await page.evaluate(`(${drawingCheck})(${JSON.stringify(shapes.lines)})`), []);
  }
}

async function checkAccessible(what) {
  step = `axe-core on ${what}`;
  await page.addScript(axeSource);
  const violations = await page.evaluate(`axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
  }).then((result) => result.violations.map((violation) =>
    violation.id + ' (' + violation.impact + '): ' + violation.help + ': ' +
    violation.nodes.map((node) => node.target.join(' ')).join(', ')))`);
  check(`${what}: no axe-core violation of WCAG 2.1 A and AA`, violations, []);
}

const address = (run) => (run.name === 'complete' ? base : `${base}?run=${run.name}`);
const complete = runs.find((run) => run.name === 'complete');
const failureRuns = runs.filter((run) => run !== complete);
// The lines of a complete run, as the trace panel offers them.
const lineCount = expectedText('complete.out').split('\r\n').length - 1;

try {
  page = await openEngine(engine, found, groups);
  console.log(`${engine}: ${page.version}`);

  // Each run by its address.
  for (const run of runs) {
    step = `loading ${address(run)}`;
    await page.goto(address(run));
    await checkShown('by its address', run);
    if (run === complete) await checkAccessible('the complete run');
  }
  await checkAccessible(`the run ${failureRuns.at(-1).name}`);

  // Each run by its button, in one page: the failures, then "Run again".
  step = `loading ${base}`;
  await page.goto(base);
  await waitFor(FINISHED, 'the complete run on load');
  const buttons = await page.evaluate(`[...document.querySelectorAll('button[data-run]')]
    .map((b) => [b.dataset.run, b.textContent])`);
  const inButtonOrder = [...runs.filter((run) => run.status === 0), ...runs.filter((run) => run.status !== 0)];
  check('one button per run with a "page" in runs/runs.json, its text, in order, and no other',
    buttons, inButtonOrder.map((run) => [run.name, run.page.button]));
  for (const run of [...failureRuns, complete]) {
    step = `clicking the button of ${run.name}`;
    await page.evaluate(`document.body.dataset.state = 'clicked'`);
    await page.click(`button[data-run="${run.name}"]`);
    await checkShown('by its button', run);
  }

  // A run that aborts (a stand-in for demo-runs that writes a byte to
  // each stream and calls abort()): what it wrote and why stay on the page.
  step = 'a run that aborts';
  await page.evaluate(`(loaded.set('runs', Promise.resolve({ compiled: null, factory: (module) => {
    module.stdout(0x41); module.stderr(0x42); module.onAbort(''); return new Promise(() => {});
  } })), document.body.dataset.state = 'clicked', true)`);
  await page.click(`button[data-run="${failureRuns[0].name}"]`);
  await waitFor(FINISHED, 'the page to show the abort');
  const aborted = await page.evaluate(READ_PAGE);
  check('a run that aborts: its output, the reason, no exit status',
    [aborted.state, aborted.stdoutHex, aborted.stderrHex, aborted.status, aborted.notice],
    ['error', '41', '42', '?', 'The program aborted: abort() was called without a reason.']);

  // A run the page does not offer.
  step = 'loading ?run=no-such-run';
  await page.goto(`${base}?run=no-such-run`);
  await waitFor(FINISHED, 'the page to answer ?run=no-such-run');
  const unknown = await page.evaluate(READ_PAGE);
  check('?run=no-such-run: nothing runs', [unknown.state, unknown.run, unknown.stdoutHex, unknown.stderrHex],
    ['unknown-run', null, '', '']);
  check('?run=no-such-run: the page names it and the runs it offers',
    [unknown.notice?.includes('"no-such-run"'), runs.every((run) => unknown.notice?.includes(run.name))],
    [true, true]);

  // The keyboard, each time from the top of a freshly loaded page: Tab
  // reaches every button, and Enter on one button and Space on another run
  // their runs. From the top, Tab need not pass the end of the page, where
  // Firefox moves the focus on into its own toolbar, and the keys of
  // WebDriver BiDi, sent to the page, cannot follow it (tests/browsers.mjs).
  const focused = `document.activeElement?.dataset?.run ?? null`;
  // The page has the buttons, the output's lines and the drawing's shapes
  // in its tab order: a button that this many presses do not reach is not
  // in it.
  const tabLimit = 100;
  // Loads the page, then presses Tab until enough(reached) holds, `reached`
  // being the runs of the buttons focused so far, in order.
  async function tabFromTop(what, enough) {
    step = `loading ${base} for the keyboard (${what})`;
    await page.goto(base);
    await waitFor(FINISHED, 'the complete run on load');
    const reached = [];
    for (let press = 0; press < tabLimit && !enough(reached); ++press) {
      step = `pressing Tab (${what})`;
      await page.press('Tab');
      const run = await page.evaluate(focused);
      if (run && !reached.includes(run)) reached.push(run);
    }
    return reached;
  }
  const reached = await tabFromTop('every button', (runsReached) => runsReached.length === runs.length);
  check('Tab reaches every button', [...reached].sort(), runs.map((run) => run.name).sort());
  for (const [key, run] of [['Enter', failureRuns[0]], [' ', failureRuns.at(-1)]]) {
    const name = key === ' ' ? 'Space' : key;
    await tabFromTop(`to ${run.name}`, (runsReached) => runsReached.includes(run.name));
    if ((await page.evaluate(focused)) !== run.name) continue;  // "Tab reaches every button" failed
    step = `pressing ${name} on the button of ${run.name}`;
    await page.evaluate(`document.body.dataset.state = 'clicked'`);
    await page.press(key);
    await checkShown(`by ${name} on its button`, run);
  }

  // The trace panel. Each check waits for the panel to show the trace it
  // asked for, then reads it.
  const TRACE = `(() => {
    const panel = document.getElementById('trace');
    return {
      trace: panel.dataset.trace ?? null, text: document.getElementById('trace-text').textContent,
      chosen: [...panel.querySelectorAll('button[aria-pressed="true"]')].map((b) => b.dataset.line),
      chosenLines: [...document.querySelectorAll('#stdout .out-line.chosen')].map((s) => s.dataset.line),
      focusedLine: document.activeElement?.closest?.('.out-line')?.dataset.line ?? null,
      scrollY: window.scrollY,
    };
  })()`;
  const printedLine = (line) => `document.querySelector('#stdout .out-line[data-line="${line}"]').textContent`;
  async function traceShown(run, line, how) {
    step = `${how}: waiting for the trace of line ${line} of ${run}`;
    await waitFor(`(() => { const panel = document.getElementById('trace');
      return panel.dataset.trace === '${run} ${line}' && panel.dataset.traceState === 'shown'; })()`,
    `the trace of line ${line} of ${run} (${how})`);
    return page.evaluate(TRACE);
  }
  // The trace shown against shapes-trace RUN LINE, and its last line against
  // the line the page printed (where the run printed it).
  async function checkTrace(run, line, how) {
    const shown = await traceShown(run, line, how);
    check(`trace of ${run} line ${line} (${how}): shapes-trace ${run} ${line}, byte for byte`,
      shown.text, traceOutput(run, String(line)));
    return shown;
  }
  const lastLine = (text) => text.trimEnd().split('\r\n').at(-1);
  // An object's values as [key, value] pairs in the order of `keys` (an engine
  // may hand back an object's keys in another order).
  const inOrder = (object, keys) => keys.map((key) => [key, object[key]]);

  step = `loading ${base} for the trace`;
  await page.goto(base);
  await waitFor(FINISHED, 'the complete run on load');
  check('the trace panel: one button per line of complete.out',
    await page.evaluate(`[...document.querySelectorAll('#trace button[data-line]')].map((b) => b.dataset.line)`),
    Array.from({ length: lineCount }, (_, i) => String(i + 1)));
  check('opening the page loads no part of the trace module',
    await page.evaluate(`performance.getEntriesByType('resource').map((e) => e.name).filter((n) => n.includes('shapes-trace'))`), []);

  // The drawing's numbers are the shapes the trace works with, and each
  // line lights an element of the shape and operation the trace gives it.
  const drawn = await page.evaluate(`(() => {
    const number = (node, name) => Number(node.getAttribute(name));
    const at = (node) => [number(node, 'cx'), number(node, 'cy')];
    const dots = (id) => [...document.querySelectorAll('#' + id + ' .dot')].map(at);
    const box = document.querySelector('#shape-rectangle rect');
    return {
      point: dots('shape-point')[0], centre: dots('shape-circle')[0],
      radius: number(document.querySelector('#shape-x .x-ring'), 'r'),
      updatedRadius: number(document.querySelector('#shape-circle .disc'), 'r'),
      rectangle: dots('shape-rectangle')[0], corner: dots('shape-rectangle')[1],
      sides: [number(box, 'width'), number(box, 'height')],
      lines: [...document.querySelectorAll('#stdout .out-line')].map((span) => {
        const node = document.querySelector('#run-drawing [data-line~="' + span.dataset.line + '"]');
        return node && { shape: node.dataset.shape, operation: node.dataset.operation };
      }),
    };
  })()`);
  const sides = [Math.abs(shapes.corner[0] - shapes.rectangle[0]), Math.abs(shapes.corner[1] - shapes.rectangle[1])];
  check('the drawing: its points, radii, sides and lines are those of shapes-trace --shapes',
    inOrder(drawn, [...Object.keys(shapes), 'sides']), inOrder({ ...shapes, sides }, [...Object.keys(shapes), 'sides']));

  check('the drawing\'s key: each line of complete.out under one line style',
    await page.evaluate(`[...document.querySelectorAll('.drawing [data-key]')]
      .flatMap((node) => node.textContent.match(/\\d+/g) ?? []).map(Number).sort((a, b) => a - b)`),
    Array.from({ length: lineCount }, (_, i) => i + 1));

  // Hovered, each line of the complete run opens its trace.
  for (let line = 1; line <= lineCount; ++line) {
    step = `hovering line ${line}`;
    await page.hover(`#stdout .out-line[data-line="${line}"]`);
    const shown = await checkTrace('complete', line, 'hovered');
    check(`trace of complete line ${line} (hovered): ends in the line printed`,
      lastLine(shown.text), `  output: ${await page.evaluate(printedLine(line))}`);
  }
  // Line 1 chosen, the pointer then on the trace: scrolled first, since
  // Chromium moves the pointer's target when the page scrolls, and the
  // layout check scrolls only down from there, so no output line comes
  // under the pointer.
  step = 'choosing line 1 for the layout check and the screenshot';
  await page.evaluate(`(window.scrollTo(0, document.getElementById('stdout').parentElement.offsetTop - 8), true)`);
  await page.click('#stdout .out-line[data-line="1"]');
  await page.hover('#trace-text');
  await traceShown('complete', 1, 'chosen');
  step = 'the layout check at 1000 pixels';
  check('line 1\'s trace at 1000 pixels: numbers broken only at a mark, continuations deeper, each line copied exactly',
    await page.evaluate(`(${layoutCheck})(window)`), []);
  check('line 1\'s trace at 1000 pixels: still the one shown', (await page.evaluate(TRACE)).trace, 'complete 1');
  await page.evaluate(`(window.scrollTo(0, document.getElementById('stdout').parentElement.offsetTop - 8), true)`);
  step = 'screenshot';
  await page.screenshot(opts.screenshot);
  check(`screenshot ${opts.screenshot}: a PNG`, readFileSync(opts.screenshot).subarray(1, 4).toString('latin1'), 'PNG');

  // Focused with Tab, each line opens its trace; Enter on line 2 and Space
  // on line 5 choose them, and the trace of the last chosen comes back when
  // the focus leaves the lines. The pointer rests on the heading.
  step = 'loading the page for the lines by keyboard';
  await page.goto(base);
  await waitFor(FINISHED, 'the complete run on load');
  await page.hover('h1');
  const focusedLine = `document.activeElement?.closest?.('.out-line')?.dataset.line ?? null`;
  for (let press = 0; press < tabLimit && (await page.evaluate(focusedLine)) !== '1'; ++press) {
    step = 'pressing Tab to the first line';
    await page.press('Tab');
  }
  const keyOnLine = { 2: 'Enter', 5: ' ' };
  for (let line = 1; line <= lineCount; ++line) {
    const key = keyOnLine[line];
    await checkTrace('complete', line, 'focused with Tab');
    if (key) {
      // Whether the key's default action (for Space, scrolling the page,
      // which may come a few frames later) was cancelled, seen by the window
      // after the page's own handlers.
      const before = await page.evaluate(`(addEventListener('keydown', (event) => {
        document.body.dataset.keyCancelled = String(event.defaultPrevented);
      }, { once: true }), ${TRACE})`);
      step = `pressing ${key === ' ' ? 'Space' : key} on line ${line}`;
      await page.press(key);
      const after = await page.evaluate(TRACE);
      const cancelled = await page.evaluate('document.body.dataset.keyCancelled');
      check(`${key === ' ' ? 'Space' : key} on line ${line}: chosen, the focus and the page unmoved`,
        [after.chosen, after.chosenLines, after.focusedLine, after.scrollY, key === ' ' ? cancelled : 'true'],
        [[String(line)], [String(line)], String(line), before.scrollY, 'true']);
    }
    step = `pressing Tab from line ${line}`;
    await page.press('Tab');
  }
  check('the focus left the lines: the chosen line\'s trace again',
    [(await checkTrace('complete', 5, 'chosen, the focus on a shape')).chosen, await page.evaluate(focusedLine)],
    [['5'], null]);

  // The tag check's line 5: a plain Object's area, and why; clicked.
  step = 'loading the tag check for its trace';
  await page.goto(`${base}?run=tag-object`);
  await waitFor(FINISHED, 'the tag check on load');
  await page.click('#stdout .out-line[data-line="5"]');
  const tag = await checkTrace('tag-object', 5, 'clicked');
  check('trace of tag-object line 5: a plain Object, its area 0.00',
    [tag.text.includes('plain Object'), lastLine(tag.text)],
    [true, `  output: ${await page.evaluate(printedLine(5))}`]);
  check('trace of tag-object line 5: ends in 0.00', lastLine(tag.text).endsWith('0.00'), true);
  await checkAccessible('the tag check with the trace of line 5 open');

  // A run that printed nothing: its lines from the panel's buttons.
  step = 'the heap-refused run by its button, then its line 1 by the panel';
  await page.evaluate(`document.body.dataset.state = 'clicked'`);
  await page.click('button[data-run="heap-refused"]');
  await traceShown('heap-refused', 5, 'the chosen line, after a new run');
  await page.click('#trace button[data-line="1"]');
  await checkTrace('heap-refused', 1, 'the panel\'s button');

  // A trace module that cannot be loaded: the panel says so and shows no
  // trace; asked again, it loads.
  step = 'a trace module that cannot be loaded';
  await page.evaluate(`(loaded.set('trace', Promise.reject(new Error('cannot load shapes-trace.js'))),
    loaded.get('trace').catch(() => {}), true)`);
  await page.click('#trace button[data-line="2"]');
  await waitFor(`document.getElementById('trace').dataset.traceState === 'error'`, 'the trace panel to show the error');
  check('a trace module that cannot be loaded: the reason, no trace shown',
    await page.evaluate(`[document.getElementById('trace-status').textContent,
      document.getElementById('trace').dataset.trace ?? null, document.getElementById('trace-text').hidden]`),
    ['The trace of line 2 could not be worked out: cannot load shapes-trace.js.', null, true]);
  await page.evaluate(`(loaded.delete('trace'), true)`);
  await page.click('#trace button[data-line="3"]');
  await checkTrace('heap-refused', 3, 'the panel\'s button, the module loaded again');

  // A phone's width: the page in a frame 375 CSS pixels wide, line 1's
  // trace open (its numbers are the longest). Nothing may be wider than the
  // frame, nor scroll sideways in it.
  step = 'the page at 375 pixels';
  await page.evaluate(`(() => {
    const frame = document.createElement('iframe');
    Object.assign(frame, { id: 'phone', title: 'The page at 375 CSS pixels', src: 'index.html' });
    frame.style.cssText = 'display: block; width: 375px; height: 667px; border: 0';
    document.body.replaceChildren(frame);
    document.body.style.cssText = 'margin: 0; background: #8a93a3';
    window.scrollTo(0, 0);
    return true;
  })()`);
  const phone = `document.getElementById('phone').contentWindow`;
  await waitFor(`${phone}.document.body?.dataset.state === 'done'`, 'the complete run at 375 pixels');
  await page.evaluate(`(${phone}.document.querySelector('#stdout .out-line[data-line="1"]').click(), true)`);
  await waitFor(`${phone}.document.getElementById('trace').dataset.traceState === 'shown'`, 'line 1\'s trace at 375 pixels');
  const narrow = await page.evaluate(`(() => {
    const view = ${phone};
    const root = view.document.documentElement;
    return {
      width: view.innerWidth, sideways: root.scrollWidth > root.clientWidth,
      scrolling: [...view.document.querySelectorAll('*')].filter((node) => node.scrollWidth > node.clientWidth &&
        ['auto', 'scroll'].includes(view.getComputedStyle(node).overflowX)).map((node) => node.id || node.tagName),
      trace: view.document.getElementById('trace-text').textContent,
    };
  })()`);
  check('at 375 pixels with a trace open: nothing wider than the page, nothing scrolls sideways',
    [narrow.width, narrow.sideways, narrow.scrolling, narrow.trace], [375, false, [], traceOutput('complete', '1')]);
  // The pointer to the right of the frame, where no scrolling brings a line
  // of the output under it.
  await page.hover('body');
  step = 'the layout check at 375 pixels';
  check('line 1\'s trace at 375 pixels: numbers broken only at a mark, continuations deeper, each line copied exactly',
    await page.evaluate(`(${layoutCheck})(${phone})`), []);
  // The whole viewport, the frame at its left: MiniBrowser's screenshot of
  // the frame element alone came out partly black.
  await page.evaluate(`(${phone}.scrollTo(0, ${phone}.document.getElementById('trace').offsetTop - 8), true)`);
  await page.evaluate(`new Promise((resolve) => ${phone}.requestAnimationFrame(() => resolve(true)))`);
  step = 'screenshot at 375 pixels';
  await page.screenshot(opts['phone-screenshot']);
  check(`screenshot ${opts['phone-screenshot']}: a PNG`,
    readFileSync(opts['phone-screenshot']).subarray(1, 4).toString('latin1'), 'PNG');
} catch (error) {
  failures.push(step);
  console.log(`FAIL ${engine}: ${(error.message || error.name || String(error)).split('\n')[0]}; the step: ${step}`);
} finally {
  step = 'closing the browser';
  server.close();
  if (page) {
    await page.close().catch((error) => {
      failures.push('closing');
      console.log(`FAIL ${engine}: ${error.message}`);
    });
  } else {
    killGroups(groups);
  }
  clearTimeout(watchdog);
}

console.log(`${engine}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
if (failures.length > 0) {
  console.log(`${engine}: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log(`${engine}: all checks passed`);
