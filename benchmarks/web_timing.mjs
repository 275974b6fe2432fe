// Time from opening the web page to the six lines on it, in headless
// Chromium, in real time: the page records performance.now() when the output
// is shown (data-ms-done) and when the last of its files arrived
// (data-ms-files). Chromium is driven over its DevTools pipe, without virtual
// time, so the clock is the wall clock. Each load is a new navigation with
// the HTTP cache off.
//
//   node benchmarks/web_timing.mjs --chromium PATH --web DIR [--runs N]
//
// Prints each load and the medians; exits 1 if a load does not finish.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serve } from '../tests/serve_static.mjs';

const argv = process.argv.slice(2);
const opts = { runs: '20' };
for (let i = 0; i + 1 < argv.length; i += 2) opts[argv[i].replace(/^--/, '')] = argv[i + 1];
if (!opts.chromium || !opts.web) {
  console.error('usage: web_timing.mjs --chromium PATH --web DIR [--runs N]');
  process.exit(2);
}

const profile = mkdtempSync(join(tmpdir(), 'shapes-timing-'));
const browser = spawn(opts.chromium, ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank'],
{ stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });

// DevTools protocol over the pipe: JSON messages ended by a NUL byte.
let nextId = 0;
const waiting = new Map();
let received = '';
browser.stdio[4].on('data', (chunk) => {
  received += chunk.toString();
  for (let end; (end = received.indexOf('\0')) >= 0;) {
    const message = JSON.parse(received.slice(0, end));
    received = received.slice(end + 1);
    if (message.id !== undefined && waiting.has(message.id)) {
      waiting.get(message.id)(message);
      waiting.delete(message.id);
    }
  }
});
function send(method, params = {}, sessionId = undefined) {
  return new Promise((resolve, reject) => {
    const id = ++nextId;
    waiting.set(id, (message) => (message.error
      ? reject(new Error(`${method}: ${message.error.message}`)) : resolve(message.result)));
    browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const server = await serve(opts.web);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
let failed = false;
try {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  await send('Network.enable', {}, sessionId);
  await send('Network.setCacheDisabled', { cacheDisabled: true }, sessionId);
  const rows = [];
  for (let run = 0; run < Number(opts.runs); ++run) {
    await send('Page.navigate', { url: `${url}?load=${run}` }, sessionId);
    let data = null;
    for (let tries = 0; tries < 500 && !data; ++tries) {
      await sleep(20);
      const { result } = await send('Runtime.evaluate', {
        expression: 'document.body && document.body.dataset.state === "done" ' +
          '&& document.getElementById("stdout").textContent.split("\\r\\n").length === 7 ' +
          '? JSON.stringify(document.body.dataset) : null',
        returnByValue: true,
      }, sessionId);
      data = result.value ? JSON.parse(result.value) : null;
    }
    if (!data) {
      console.log(`load ${run}: did not finish in 10 s`);
      failed = true;
      break;
    }
    const row = { files: Number(data.msFiles), done: Number(data.msDone),
      afterFiles: Number(data.msAfterFiles), process: Number(data.msProcess) };
    rows.push(row);
    console.log(`load ${run}: files arrived ${row.files.toFixed(1)} ms, six lines shown ` +
      `${row.done.toFixed(1)} ms, ${row.afterFiles.toFixed(1)} ms after the files ` +
      `(run: ${row.process.toFixed(1)} ms)`);
  }
  if (rows.length > 0) {
    const column = (key) => median(rows.map((row) => row[key])).toFixed(1);
    console.log(`median of ${rows.length} loads: files arrived ${column('files')} ms, six lines ` +
      `shown ${column('done')} ms, ${column('afterFiles')} ms after the files ` +
      `(run: ${column('process')} ms)`);
  }
} finally {
  server.close();
  browser.kill();
  await new Promise((resolve) => browser.once('exit', resolve));
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}
process.exit(failed ? 1 : 0);
