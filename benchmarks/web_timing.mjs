// Time from opening the web page to the six lines on it, in headless
// Chromium, in real time: the page records performance.now() when the output
// is shown (data-ms-done) and when the last of its files arrived
// (data-ms-files). Chromium is driven over its DevTools pipe
// (tests/devtools_pipe.mjs), without virtual time, so the clock is the wall
// clock. Each load is a new navigation with the HTTP cache off.
//
//   node benchmarks/web_timing.mjs --chromium PATH --web DIR [--runs N]
//
// Prints each load and the medians; exits 1 if a load does not finish.
import { openPage, waitFor } from '../tests/devtools_pipe.mjs';
import { serve } from '../tests/serve_static.mjs';

const argv = process.argv.slice(2);
const opts = { runs: '20' };
for (let i = 0; i + 1 < argv.length; i += 2) opts[argv[i].replace(/^--/, '')] = argv[i + 1];
if (!opts.chromium || !opts.web) {
  console.error('usage: web_timing.mjs --chromium PATH --web DIR [--runs N]');
  process.exit(2);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const server = await serve(opts.web);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const page = await openPage(opts.chromium);
let failed = false;
try {
  await page.send('Network.enable');
  await page.send('Network.setCacheDisabled', { cacheDisabled: true });
  const rows = [];
  for (let run = 0; run < Number(opts.runs); ++run) {
    await page.send('Page.navigate', { url: `${url}?load=${run}` });
    // Done, and the six lines (six CR LF) are on the page.
    const data = JSON.parse(await waitFor(page,
      'document.body && document.body.dataset.state === "done" ' +
      '&& document.getElementById("stdout").textContent.split("\\r\\n").length === 7 ' +
      '&& JSON.stringify(document.body.dataset)'));
    const row = { files: Number(data.msFiles), done: Number(data.msDone),
      afterFiles: Number(data.msAfterFiles), process: Number(data.msProcess) };
    rows.push(row);
    console.log(`load ${run}: files arrived ${row.files.toFixed(1)} ms, six lines shown ` +
      `${row.done.toFixed(1)} ms, ${row.afterFiles.toFixed(1)} ms after the files ` +
      `(run: ${row.process.toFixed(1)} ms)`);
  }
  const column = (key) => median(rows.map((row) => row[key])).toFixed(1);
  const slowest = Math.max(...rows.map((row) => row.afterFiles)).toFixed(1);
  console.log(`median of ${rows.length} loads: files arrived ${column('files')} ms, six lines ` +
    `shown ${column('done')} ms, ${column('afterFiles')} ms after the files ` +
    `(run: ${column('process')} ms); slowest ${slowest} ms after the files`);
} catch (error) {
  console.log(String(error));
  failed = true;
} finally {
  server.close();
  await page.close();
}
process.exit(failed ? 1 : 0);
