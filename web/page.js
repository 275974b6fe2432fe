// Runs shapes-demo's WebAssembly modules in this page and shows what the
// program wrote: standard output as text and as bytes, standard error, and
// the exit status.
//
// Each run is a new instance of a module (the program frame runs once per
// process); a module is fetched and compiled once, when first needed
// (trace.js loads shapes-trace through loadModule and runProcess too). The page runs the shipped
// program on load, or the run named by ?run=NAME; a name the page does not
// offer is said so on the page, and nothing runs. A run that aborts shows
// what it wrote before and the reason.
//
// For tests and measurements, <body> gets data-state="done" (or "error", or
// "unknown-run"), data-run (the run shown) and, in milliseconds since navigation start,
// data-ms-files (the last of the page's files arrived), data-ms-done (the
// output shown) and data-ms-after-files (the difference).
'use strict';

const MODULES = {
  program: { script: 'shapes-demo.js', wasm: 'shapes-demo.wasm', factory: 'ShapesDemo' },
  runs: { script: 'demo-runs.js', wasm: 'demo-runs.wasm', factory: 'DemoRuns' },
  trace: { script: 'shapes-trace.js', wasm: 'shapes-trace.wasm', factory: 'ShapesTrace' },  // trace.js
};

// The runs the page offers: the runs of runs/runs.json with a "page", as
// { name: { title } }, written in here by the build. The shipped program
// runs "complete"; every other run is that run of demo-runs.
const RUNS = @SHAPES_PAGE_RUNS@;

const moduleOf = (name) => (name === 'complete'
  ? { module: 'program', args: [] } : { module: 'runs', args: [name] });

const loaded = new Map();  // module name -> Promise of { factory, compiled }

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error('cannot load ' + src));
    document.head.appendChild(script);
  });
}

async function compileWasm(url) {
  const response = fetch(url);
  if (WebAssembly.compileStreaming) {
    try {
      return await WebAssembly.compileStreaming(response);
    } catch (streamingError) {
      // A server that does not send application/wasm: compile from the bytes.
    }
  }
  const bytes = await (await fetch(url)).arrayBuffer();
  return WebAssembly.compile(bytes);
}

function loadModule(name) {
  if (!loaded.has(name)) {
    const entry = MODULES[name];
    loaded.set(name, Promise.all([loadScript(entry.script), compileWasm(entry.wasm)])
      .then(([, compiled]) => ({ factory: window[entry.factory], compiled })));
  }
  return loaded.get(name);
}

// A run that ended in abort(): what it wrote before, and the reason.
class Aborted extends Error {
  constructor(what, stdout, stderr) {
    super(what ? String(what) : 'abort() was called without a reason');
    Object.assign(this, { stdout, stderr });
  }
}

// One process: a new instance, its arguments, its two output streams
// collected byte by byte, its exit status.
function runProcess(module, args) {
  return new Promise((resolve, reject) => {
    const stdout = [];
    const stderr = [];
    module.factory({
      arguments: args,
      stdin: () => null,
      stdout: (byte) => stdout.push(byte & 0xff),
      stderr: (byte) => stderr.push(byte & 0xff),
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module.compiled, imports)
          .then((instance) => receive(instance, module.compiled), reject);
        return {};
      },
      onExit: (status) => resolve({ stdout, stderr, status }),
      onAbort: (what) => reject(new Aborted(what, stdout, stderr)),
    }).catch(reject);
  });
}

const hex = (byte) => byte.toString(16).padStart(2, '0');

// Bytes as lowercase hex pairs, one output line per text line, CR and LF marked.
function showHex(element, bytes) {
  element.replaceChildren();
  let text = '';
  const flush = () => {
    if (text) element.append(text);
    text = '';
  };
  bytes.forEach((byte, i) => {
    const separator = i === 0 ? '' : bytes[i - 1] === 0x0a ? '\n' : ' ';
    if (byte === 0x0d || byte === 0x0a) {
      text += separator;
      flush();
      const mark = document.createElement('span');
      mark.className = 'eol';
      mark.title = byte === 0x0d ? 'CR' : 'LF';
      mark.textContent = hex(byte);
      element.append(mark);
    } else {
      text += separator + hex(byte);
    }
  });
  flush();
}

function lastFileArrived() {
  const entries = [...performance.getEntriesByType('navigation'),
    ...performance.getEntriesByType('resource')];
  return Math.max(...entries.map((entry) => entry.responseEnd));
}

const $ = (id) => document.getElementById(id);
const decoder = new TextDecoder();

function notice(text) {
  $('notice').textContent = text;
  $('notice').hidden = !text;
}

function show(name, result) {
  $('run-title').textContent = RUNS[name].title;
  notice('');
  $('stdout').textContent = decoder.decode(Uint8Array.from(result.stdout));
  showHex($('stdout-hex'), result.stdout);
  $('stderr').textContent = decoder.decode(Uint8Array.from(result.stderr));
  showHex($('stderr-hex'), result.stderr);
  $('status').textContent = String(result.status);
  $('status').className = result.status === 0 ? 'ok' : 'fail';
  for (const button of document.querySelectorAll('button[data-run]')) {
    button.setAttribute('aria-pressed', String(button.dataset.run === name));
  }
}

async function run(name) {
  const buttons = document.querySelectorAll('button[data-run]');
  buttons.forEach((button) => { button.disabled = true; });
  document.body.dataset.state = 'running';
  try {
    const { module: moduleName, args } = moduleOf(name);
    const module = await loadModule(moduleName);
    const started = performance.now();
    const result = await runProcess(module, args);
    show(name, result);
    const done = performance.now();
    const files = lastFileArrived();
    Object.assign(document.body.dataset, {
      run: name,
      msFiles: files.toFixed(1),
      msDone: done.toFixed(1),
      msAfterFiles: (done - files).toFixed(1),
      msProcess: (done - started).toFixed(1),
    });
    $('timing').textContent = `Shown ${done.toFixed(0)} ms after the page was opened; the run ` +
      `itself (a new instance, the program, the display) took ${(done - started).toFixed(1)} ms.`;
    document.body.dataset.state = 'done';
  } catch (error) {
    // What the program wrote before it stopped stays on the page, with why.
    show(name, { stdout: error.stdout ?? [], stderr: error.stderr ?? [], status: '?' });
    $('status').className = 'fail';
    notice(error instanceof Aborted ? `The program aborted: ${error.message}.`
      : `The run could not complete: ${error}.`);
    document.body.dataset.run = name;
    document.body.dataset.state = 'error';
  } finally {
    buttons.forEach((button) => { button.disabled = false; });
    document.dispatchEvent(new Event('run-finished'));  // the drawing (drawing.js)
  }
}

for (const button of document.querySelectorAll('button[data-run]')) {
  button.addEventListener('click', () => run(button.dataset.run));
}
const asked = new URLSearchParams(location.search).get('run');
if (!asked) {
  run('complete');
} else if (Object.hasOwn(RUNS, asked)) {
  run(asked);
} else {
  // Nothing runs: the address names no run of this page.
  $('run-title').textContent = 'no run';
  $('status').textContent = '–';
  notice(`This page has no run named "${asked}" (from ?run= in the address). ` +
    `Its runs: ${Object.keys(RUNS).join(', ')}; or choose one with the buttons above.`);
  document.body.dataset.state = 'unknown-run';
}
