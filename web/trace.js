// The trace panel (#trace): how a line of the run shown was worked out, step
// by step, as shapes-trace writes it (trace/trace.hpp says what it holds).
//
// A line of #stdout (the <span class="out-line"> drawing.js makes), hovered
// or focused, opens its trace; chosen (click, Enter or Space) it stays open
// when the pointer and the focus move on. The panel's own buttons choose a
// line too, also one the run did not print. The panel shows the hovered
// line, else the focused one, else the chosen one; when none of them is, it
// keeps what it shows. After a new run it shows the same line of that run.
//
// The shapes-trace module is loaded the first time a trace is asked for
// (page.js's loadModule); each trace is a run of it with the arguments
// RUN LINE, whose standard output is shown as it is: one block per line,
// the bytes unchanged (CR LF included), so #trace-text's text is exactly
// what the program wrote.
//
// Long decimals are shown in groups of five digits either side of the
// point, and a line breaks only between two groups, where a mark hangs at
// its end: the groups and the mark are drawn by the style sheet (padding, a
// generated "↩"), so the text, and a copy of it, is still the program's
// bytes with nothing inserted. The numbers of the encodings, "(float ...)"
// and "(extended ... ...)", are left whole.
//
// For tests: #trace gets data-trace ("RUN LINE", the trace shown) and
// data-trace-state ("loading", "shown" or "error").
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const panel = $('trace');
  const text = $('trace-text');
  const status = $('trace-status');
  const decoder = new TextDecoder();
  const traces = new Map();  // "RUN LINE" -> Promise of the trace's text
  let hovered = null;  // the line numbers (as text) of the hovered,
  let focused = null;  // focused and chosen output lines
  let chosen = null;
  let shown = null;  // { run, line } of the trace shown or being worked out
  let asked = 0;  // the number of the latest request: an older answer is dropped

  function traceOf(run, line) {
    const key = `${run} ${line}`;
    if (!traces.has(key)) {
      traces.set(key, loadModule('trace').then((module) => runProcess(module, [run, line]))
        .then((result) => {
          if (result.status !== 0) {
            throw new Error(`shapes-trace ended with status ${result.status}: ` +
              decoder.decode(Uint8Array.from(result.stderr)));
          }
          return decoder.decode(Uint8Array.from(result.stdout));
        }));
      traces.get(key).catch(() => traces.delete(key));  // asked again, tried again
    }
    return traces.get(key);
  }

  // A number is grouped from this many characters on; a shorter one never
  // needs a break.
  const GROUPED_FROM = 9;
  const GROUP = 5;
  const NUMBERS = /\((?:float|extended) [^)]*\)|(?<![\w.])\d+(?:\.\d+)?(?!\w)/g;

  // `number`'s groups: the whole part's from the point leftwards, the
  // fraction's from the point rightwards, the point with the group before it.
  function groupsOf(number) {
    const [whole, fraction] = number.split('.');
    const groups = [];
    for (let end = whole.length; end > 0; end -= GROUP) groups.unshift(whole.slice(Math.max(0, end - GROUP), end));
    if (fraction !== undefined) {
      groups.push(`${groups.pop()}.${fraction.slice(0, GROUP)}`);
      for (let start = GROUP; start < fraction.length; start += GROUP) groups.push(fraction.slice(start, start + GROUP));
    }
    return groups;
  }

  // `line` appended to `node`, its long numbers in groups: each group a
  // <span class="digits">, each but the last ending in a mark (an empty
  // span, aria-hidden) and followed by a <wbr>, the only place the number
  // may break. (The mark inside the group stays on the group's line.)
  function appendLine(node, line) {
    let from = 0;
    for (const match of line.matchAll(NUMBERS)) {
      if (match[0].startsWith('(') || match[0].length < GROUPED_FROM) continue;
      node.append(line.slice(from, match.index));
      const number = document.createElement('span');
      number.className = 'number';
      groupsOf(match[0]).forEach((digits, i, groups) => {
        const group = document.createElement('span');
        group.className = 'digits';
        group.textContent = digits;
        number.append(group);
        if (i + 1 < groups.length) {
          const mark = document.createElement('span');
          mark.className = 'wrap-mark';
          mark.setAttribute('aria-hidden', 'true');
          group.append(mark);
          number.append(document.createElement('wbr'));
        }
      });
      node.append(number);
      from = match.index + match[0].length;
    }
    node.append(line.slice(from));
  }

  // The trace's lines as blocks: the first (which run, which line) as the
  // heading of the text, the indented ones as steps, the output line marked.
  function render(trace) {
    text.replaceChildren();
    const pieces = trace.split('\r\n');
    const rest = pieces.pop();  // '' after the last CR LF
    pieces.forEach((piece, i) => {
      const node = document.createElement('span');
      node.className = i === 0 ? 'trace-head'
        : piece === '' ? 'trace-blank'
          : piece.startsWith('  output: ') ? 'trace-step trace-output' : 'trace-step';
      appendLine(node, piece);
      node.append('\r\n');
      text.append(node);
    });
    if (rest) text.append(rest);
    text.hidden = false;
  }

  function mark(line) {
    for (const button of panel.querySelectorAll('button[data-line]')) {
      button.setAttribute('aria-pressed', String(button.dataset.line === line));
    }
    for (const span of document.querySelectorAll('#stdout .out-line')) {
      span.classList.toggle('chosen', span.dataset.line === line);
    }
  }

  async function open(run, line) {
    if (!Object.hasOwn(RUNS, run) || (shown?.run === run && shown?.line === line)) return;
    shown = { run, line };
    const ticket = ++asked;
    panel.dataset.traceState = 'loading';
    const title = `Line ${line}, ${RUNS[run].title}`;
    status.textContent = `${title}: working it out…`;
    try {
      const trace = await traceOf(run, line);
      if (ticket !== asked) return;
      render(trace);
      $('trace-title').textContent = `How line ${line} is worked out`;
      status.textContent = `${title}.`;
      panel.dataset.trace = `${run} ${line}`;
      panel.dataset.traceState = 'shown';
    } catch (error) {
      if (ticket !== asked) return;
      shown = null;
      text.replaceChildren();
      text.hidden = true;
      $('trace-title').textContent = 'How a line is worked out';
      delete panel.dataset.trace;
      status.textContent = `The trace of line ${line} could not be worked out: ${error.message}.`;
      panel.dataset.traceState = 'error';
    }
  }

  function update() {
    const line = hovered ?? focused ?? chosen;
    if (line !== null && document.body.dataset.state === 'done') open(document.body.dataset.run, line);
  }

  function choose(line) {
    chosen = line;
    mark(line);
    update();
  }

  const lineOf = (node) =>
    (node instanceof Element ? node.closest('#stdout .out-line')?.dataset.line ?? null : null);

  document.addEventListener('mouseover', (event) => {
    hovered = lineOf(event.target);
    update();
  });
  document.addEventListener('mouseout', (event) => {
    if (!event.relatedTarget) {
      hovered = null;
      update();
    }
  });
  document.addEventListener('focusin', (event) => {
    focused = lineOf(event.target);
    update();
  });
  document.addEventListener('focusout', (event) => {
    focused = lineOf(event.relatedTarget);
    update();
  });
  document.addEventListener('click', (event) => {
    const line = lineOf(event.target);
    if (line !== null) choose(line);
  });
  document.addEventListener('keydown', (event) => {
    const line = lineOf(event.target);
    if (line !== null && (event.key === 'Enter' || event.key === ' ')) {
      event.preventDefault();  // Space would scroll the page
      choose(line);
    }
  });
  for (const button of panel.querySelectorAll('button[data-line]')) {
    button.addEventListener('click', () => choose(button.dataset.line));
  }
  document.addEventListener('run-finished', () => {
    hovered = null;
    focused = null;
    const line = chosen ?? shown?.line ?? null;
    shown = null;
    mark(chosen);
    if (line !== null && document.body.dataset.state === 'done') open(document.body.dataset.run, line);
  });
})();
