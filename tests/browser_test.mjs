// The web page in a real browser: serves the built page folder on a free port
// of 127.0.0.1, loads it in headless Chromium and reads the page after the
// program ran (--dump-dom). Checks the complete run (standard output's bytes
// against complete.out, empty standard error, exit status 0), then a failure
// variant through ?variant= (tag check: tag-position.out, tag.err, status
// 1). Then, in one page driven over the DevTools pipe, clicks each button in
// turn (heap exhausted, empty handle, tag check, run again) and checks each
// run's bytes and status. Saves a screenshot of the complete run and of the
// tag check (PNG).
//
//   node browser_test.mjs --chromium PATH --web DIR --expected DIR --screenshot FILE.png
//
// The second screenshot goes beside the first, named ...-tag-check.png.
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, normalize } from 'node:path';

import { openPage, waitFor } from './devtools_pipe.mjs';
import { serve } from './serve_static.mjs';

function options() {
  const result = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i + 1 < argv.length; i += 2) result[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const key of ['chromium', 'web', 'expected', 'screenshot']) {
    if (!result[key]) throw new Error(`missing --${key}`);
  }
  return result;
}

function chromium(program, args) {
  const profile = mkdtempSync(join(tmpdir(), 'shapes-chromium-'));
  const common = ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-dev-shm-usage',
    `--user-data-dir=${profile}`, '--virtual-time-budget=10000'];
  return new Promise((resolve, reject) => {
    execFile(program, [...common, ...args], { timeout: 120000, maxBuffer: 1 << 24 },
      (error, stdout, stderr) => {
        rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        if (error) reject(new Error(`chromium failed: ${error.message}\n${stderr}`));
        else resolve(stdout);
      });
  });
}

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', '#39': "'", nbsp: '\u00a0' };
const decode = (html) => html.replace(/&(#x[0-9a-f]+|#\d+|\w+);/gi, (whole, name) => {
  if (name[0] === '#') {
    return String.fromCodePoint(name[1] === 'x' ? parseInt(name.slice(2), 16) : Number(name.slice(1)));
  }
  return ENTITIES[name] ?? whole;
});

// The text of the element with this id in the dumped DOM.
function text(dom, id) {
  const match = new RegExp(`<(\\w+)[^>]*\\bid="${id}"[^>]*>([\\s\\S]*?)</\\1>`).exec(dom);
  if (!match) throw new Error(`no element with id "${id}" in the page`);
  return decode(match[2].replace(/<[^>]*>/g, ''));
}

function bodyData(dom) {
  const body = /<body([^>]*)>/.exec(dom);
  const data = {};
  for (const [, name, value] of (body ? body[1] : '').matchAll(/data-([\w-]+)="([^"]*)"/g)) {
    data[name] = decode(value);
  }
  return data;
}

const failures = [];
function expectEqual(what, actual, expected) {
  if (actual === expected) {
    console.log(`ok   ${what}`);
  } else {
    failures.push(what);
    console.log(`FAIL ${what}\n     expected: ${JSON.stringify(expected)}\n     actual:   ${JSON.stringify(actual)}`);
  }
}

// One page load: the output, error and status shown against the expected files.
async function checkRun(opts, base, query, name, expected) {
  const dom = await chromium(opts.chromium, ['--dump-dom', `${base}/index.html${query}`]);
  const data = bodyData(dom);
  expectEqual(`${name}: page state`, data.state, 'done');
  expectEqual(`${name}: run shown`, data.run, expected.run);
  const bytes = (file) => readFileSync(join(opts.expected, file));
  const stdout = bytes(expected.stdout);
  const stderr = bytes(expected.stderr);
  expectEqual(`${name}: stdout-hex`, text(dom, 'stdout-hex').replace(/\s+/g, ''), stdout.toString('hex'));
  expectEqual(`${name}: stderr-hex`, text(dom, 'stderr-hex').replace(/\s+/g, ''), stderr.toString('hex'));
  expectEqual(`${name}: stdout text`, text(dom, 'stdout'), stdout.toString('latin1'));
  expectEqual(`${name}: stderr text`, text(dom, 'stderr'), stderr.toString('latin1'));
  expectEqual(`${name}: status`, text(dom, 'status'), String(expected.status));
  console.log(`     timing (ms since navigation start): files ${data['ms-files']}, ` +
    `shown ${data['ms-done']}, after the files ${data['ms-after-files']}`);
}

// The buttons: each click is a new run in the same page, shown in full.
async function checkButtons(opts, base) {
  const page = await openPage(opts.chromium);
  try {
    await page.send('Page.navigate', { url: `${base}/index.html` });
    await waitFor(page, 'document.body && document.body.dataset.state === "done"');
    const runs = [
      ['heap-refused', 'empty', 'heap.err', 1],
      ['access', 'access.out', 'access.err', 1],
      ['tag-object', 'tag-position.out', 'tag.err', 1],
      ['complete', 'complete.out', 'empty', 0],
    ];
    for (const [run, stdout, stderr, status] of runs) {
      await page.evaluate(`document.body.dataset.state = "clicked";
        document.querySelector('button[data-run="${run}"]').click(); true`);
      await waitFor(page, 'document.body.dataset.state === "done"');
      const shown = JSON.parse(await page.evaluate(`JSON.stringify({
        run: document.body.dataset.run,
        stdout: document.getElementById("stdout-hex").textContent.replace(/\\s+/g, ""),
        stderr: document.getElementById("stderr-hex").textContent.replace(/\\s+/g, ""),
        status: document.getElementById("status").textContent })`));
      const hex = (file) => readFileSync(join(opts.expected, file)).toString('hex');
      expectEqual(`button ${run}: run shown`, shown.run, run);
      expectEqual(`button ${run}: stdout-hex`, shown.stdout, hex(stdout));
      expectEqual(`button ${run}: stderr-hex`, shown.stderr, hex(stderr));
      expectEqual(`button ${run}: status`, shown.status, String(status));
    }
  } finally {
    await page.close();
  }
}

async function screenshot(opts, url, file) {
  await chromium(opts.chromium, ['--hide-scrollbars', '--window-size=1000,1800', `--screenshot=${file}`, url]);
  const png = readFileSync(file);
  expectEqual(`screenshot ${file}: a PNG`, png.subarray(1, 4).toString('latin1'), 'PNG');
  console.log(`     ${statSync(file).size} bytes`);
}

const opts = options();
opts.web = normalize(opts.web);
const server = await serve(opts.web);
const base = `http://127.0.0.1:${server.address().port}`;
try {
  await checkRun(opts, base, '', 'complete run',
    { run: 'complete', stdout: 'complete.out', stderr: 'empty', status: 0 });
  await checkRun(opts, base, '?variant=tag-object', 'tag check',
    { run: 'tag-object', stdout: 'tag-position.out', stderr: 'tag.err', status: 1 });
  await checkButtons(opts, base);
  await screenshot(opts, `${base}/index.html`, opts.screenshot);
  await screenshot(opts, `${base}/index.html?variant=tag-object`,
    opts.screenshot.replace(/\.png$/, '-tag-check.png'));
} finally {
  server.close();
}
if (failures.length > 0) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('all checks passed');
