// Time from opening the web page to the six lines on it, in each browser
// engine (tests/browsers.mjs), in real time: the page records
// performance.now() when the output is shown (data-ms-done) and when the last
// of its files arrived (data-ms-files). The server sends every file with
// Cache-Control: no-store and each load is a new navigation, so every load
// fetches and compiles everything again.
//
//   node benchmarks/web_timing.mjs --web DIR [--runs N] [--engines chromium,firefox,webkit]
//        [--screenshots DIR]
//
// Prints each load and the medians per engine; exits 1 if a load does not
// finish or an engine is missing. With --screenshots, then loads the tag
// check (?run=tag-object) in each engine and saves the top of the page
// (1000 x 720) as DIR/web-ENGINE.png: the pictures of docs/web.md.
import {
  findEngine, ENGINES, killGroups, openEngine, waitFor,
} from '../tests/browsers.mjs';
import { serve } from '../tests/serve_static.mjs';

const argv = process.argv.slice(2);
const opts = { runs: '20', engines: ENGINES.join(',') };
for (let i = 0; i + 1 < argv.length; i += 2) opts[argv[i].replace(/^--/, '')] = argv[i + 1];
if (!opts.web) {
  console.error('usage: web_timing.mjs --web DIR [--runs N] [--engines chromium,firefox,webkit]');
  process.exit(2);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const server = await serve(opts.web, { 'Cache-Control': 'no-store' });
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const summary = [];
let failed = false;
for (const engine of opts.engines.split(',')) {
  const found = await findEngine(engine);
  if (found.missing.length) {
    console.log(`${engine}: not installed: ${found.missing.join('; ')}`);
    failed = true;
    continue;
  }
  const groups = [];
  let page = null;
  try {
    page = await openEngine(engine, found, groups, { width: 1000, height: 720 });
    const rows = [];
    for (let run = 0; run < Number(opts.runs); ++run) {
      await page.goto(`${url}?load=${run}`);
      // Done, and the six lines (six CR LF) are on the page.
      const parsed = JSON.parse(await waitFor(page, `document.body.dataset.state === 'done'
          && document.getElementById('stdout').textContent.split('\\r\\n').length === 7
          && JSON.stringify(document.body.dataset)`, `load ${run}`));
      const row = { files: Number(parsed.msFiles), done: Number(parsed.msDone),
        afterFiles: Number(parsed.msAfterFiles), process: Number(parsed.msProcess) };
      rows.push(row);
      console.log(`${engine} load ${run}: files arrived ${row.files.toFixed(1)} ms, six lines shown ` +
        `${row.done.toFixed(1)} ms, ${row.afterFiles.toFixed(1)} ms after the files ` +
        `(run: ${row.process.toFixed(1)} ms)`);
    }
    if (opts.screenshots) {
      await page.goto(`${url}?run=tag-object`);
      await waitFor(page, `document.body.dataset.state === 'done'`, 'the tag check');
      await page.screenshot(`${opts.screenshots}/web-${engine}.png`);
    }
    const column = (key) => median(rows.map((row) => row[key])).toFixed(1);
    summary.push(`| ${engine}: ${page.version} | ${rows.length} | ${column('files')} | ${column('done')} | ` +
      `${column('afterFiles')} | ${column('process')} |`);
  } catch (error) {
    console.log(`${engine}: ${error.message}`);
    failed = true;
  } finally {
    if (page) await page.close().catch((error) => console.log(String(error)));
    else killGroups(groups);
  }
}
server.close();
console.log('\n| engine | loads | files arrived (ms) | six lines shown (ms) | after the files (ms) | the run itself (ms) |');
console.log('|---|---:|---:|---:|---:|---:|');
for (const line of summary) console.log(line);
process.exit(failed ? 1 : 0);
