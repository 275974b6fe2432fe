// The three browser engines the web page runs in, behind one small interface,
// for the page's test (tests/browser_test.mjs) and its timing
// (benchmarks/web_timing.mjs):
//
//   chromium  Blink: Debian's chromium, driven by puppeteer-core over CDP
//   firefox   Gecko: Debian's firefox-esr, puppeteer-core over WebDriver BiDi,
//             in a window of its own that has the focus in its page
//   webkit    WebKitGTK: WebKitWebDriver starts MiniBrowser (--automation)
//             on a virtual X display (Xvfb); selenium-webdriver drives it
//
// The JavaScript libraries come from the project's package.json (npm ci);
// the browsers are the system's, nothing is downloaded.
//
// findEngine(name) says what an engine needs and what of it is missing;
// openEngine(name, found, groups[, viewport]) starts it, adds the process
// group of each process it starts to `groups` (for killGroups, a watchdog's
// last resort) and returns a Page (viewport: { width, height }, by default
// 1000 x 900):
//   version                  the browser's version text
//   goto(url)                loads url and waits for its load event
//   evaluate(expression)     the value of a JavaScript expression in the page
//                            (a promise is awaited); JSON values only
//   click(selector)          a real click on the element
//   hover(selector)          moves the pointer over the element
//   press(key)               a key press ('Tab', 'Enter', ' ')
//   screenshot(file)         the viewport as a PNG
//   addScript(source)        runs a script in the page (as a <script>)
//   close()                  ends the browser, its driver and display; then
//                            checks that none of their processes is left
// waitFor(page, expression, what) waits until an expression in the page is
// truthy and gives its value.
// Every browser, driver and display runs in a process group of its own, and
// close() ends each group whatever state the browser is in.
import { spawn } from 'node:child_process';
import {
  accessSync, constants, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
const VIEWPORT = { width: 1000, height: 900 };

// Resolves once the page's latest changes are painted: a screenshot taken
// at once may show an older frame (MiniBrowser did).
const PAINTED = 'new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(true))))';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function executable(path) {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// The first of `names` on PATH (a name with a slash is taken as a path).
function which(...names) {
  for (const name of names) {
    if (name.includes('/')) {
      if (executable(name)) return name;
      continue;
    }
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
      if (dir && executable(join(dir, name))) return join(dir, name);
    }
  }
  return null;
}

// MiniBrowser is not on PATH: /usr/lib/<multiarch>/webkit2gtk-4.<n>/MiniBrowser.
function findMiniBrowser() {
  const found = [];
  for (const arch of readdirSync('/usr/lib')) {
    let dirs = [];
    try {
      dirs = readdirSync(join('/usr/lib', arch)).filter((dir) => dir.startsWith('webkit2gtk-4.'));
    } catch {
      continue;  // not a folder
    }
    for (const dir of dirs) {
      const path = join('/usr/lib', arch, dir, 'MiniBrowser');
      if (executable(path)) found.push(path);
    }
  }
  return found.sort().pop() ?? null;
}

async function canImport(name) {
  try {
    await import(name);
    return true;
  } catch {
    return false;
  }
}

// { engine, missing: [what is missing and how to get it], ...paths }.
export async function findEngine(engine) {
  const missing = [];
  const need = (value, what) => {
    if (!value) missing.push(what);
    return value;
  };
  const npm = 'run `npm ci` in the source folder';
  if (engine === 'chromium' || engine === 'firefox') {
    need(await canImport('puppeteer-core'), `puppeteer-core (${npm})`);
    const browser = engine === 'chromium'
      ? need(which('chromium', 'chromium-browser'), 'chromium (cmake/install-deps web)')
      : need(which('firefox-esr', 'firefox'), 'firefox-esr (cmake/install-deps web)');
    return { engine, missing, browser };
  }
  if (engine === 'webkit') {
    need(await canImport('selenium-webdriver'), `selenium-webdriver (${npm})`);
    const driver = need(which('WebKitWebDriver'), 'WebKitWebDriver (cmake/install-deps web: webkit2gtk-driver)');
    const minibrowser = need(findMiniBrowser(),
      'MiniBrowser (cmake/install-deps web: webkit2gtk-driver)');
    const xvfb = need(which('Xvfb'), 'Xvfb (cmake/install-deps web: xvfb)');
    return { engine, missing, driver, minibrowser, xvfb };
  }
  throw new Error(`unknown engine ${engine}: one of ${ENGINES.join(', ')}`);
}

// The pids of the live processes in process group `group`, from /proc (a
// zombie has ended; only its parent's wait is missing).
function groupMembers(group) {
  const members = [];
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const text = readFileSync(`/proc/${pid}/stat`, 'latin1');
      // pid (comm) state ppid pgrp ...: comm may hold spaces, so split after its ')'.
      const [state, , pgrp] = text.slice(text.lastIndexOf(')') + 2).split(' ');
      if (Number(pgrp) === group && state !== 'Z') members.push(Number(pid));
    } catch {
      // The process ended while we looked.
    }
  }
  return members;
}

// Ends process group `group`: SIGTERM, then SIGKILL after `graceMs`; throws
// if a process of it is still there.
async function endGroup(group, what, graceMs = 2000) {
  const signal = (name) => {
    try {
      process.kill(-group, name);
    } catch {
      // No process left in the group.
    }
  };
  signal('SIGTERM');
  for (const deadline = Date.now() + graceMs; Date.now() < deadline && groupMembers(group).length;) {
    await sleep(50);
  }
  signal('SIGKILL');
  for (const deadline = Date.now() + 2000; Date.now() < deadline && groupMembers(group).length;) {
    await sleep(50);
  }
  const left = groupMembers(group);
  if (left.length) throw new Error(`${what}: processes ${left.join(', ')} outlived it`);
}

async function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms / 1000} s`)), ms);
  });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

async function openPuppeteer(engine, found, groups, viewport) {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = mkdtempSync(join(tmpdir(), `shapes-${engine}-`));
  const options = engine === 'chromium'
    ? {
      browser: 'chrome',
      executablePath: found.browser,
      headless: true,
      userDataDir: profile,
      // Chromium's sandbox cannot run as root; any other user keeps it.
      args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--disable-dev-shm-usage'],
    }
    : { browser: 'firefox', executablePath: found.browser, headless: true, userDataDir: profile };
  const browser = await puppeteer.launch({ ...options, defaultViewport: viewport, timeout: 30000 });
  const group = browser.process().pid;  // puppeteer starts it as a group leader
  groups.push(group);
  try {
    const first = (await browser.pages())[0];
    let page = first;
    if (engine === 'firefox') {
      // Firefox starts on a blank page with the system focus in its address
      // bar, for a user to type an address into. Neither a navigation nor
      // WebDriver BiDi's input moves that focus into the page (BiDi's keys are
      // dispatched in the page's own window; a click in the page did not move
      // it either), so the page never has it (document.hasFocus() is false):
      // Tab still moves the page's own focused element and the keys reach it,
      // but Gecko presses a button on Enter or Space only when the button holds
      // the focus of the focused window. A window opened over BiDi
      // (browsingContext.create, in the foreground) has the focus in its page,
      // like a window a user opened a page in; the first window is closed. Tab
      // past the end of the page moves the focus on into Firefox's toolbar, as
      // for a user, but the keys sent after it still go to the page, so a test
      // must not Tab that far.
      page = await browser.newPage({ type: 'window' });
      await first?.close();
    }
    page ??= await browser.newPage();
    page.setDefaultTimeout(20000);
    await page.setViewport(viewport);  // Firefox keeps its window's size otherwise
    return {
      version: await browser.version(),
      goto: async (url) => { await page.goto(url, { waitUntil: 'load' }); },
      evaluate: (expression) => page.evaluate(expression),
      addScript: async (source) => { await page.addScriptTag({ content: source }); },
      click: (selector) => page.click(selector),
      hover: (selector) => page.hover(selector),
      press: (key) => page.keyboard.press(key),
      screenshot: async (file) => {
        await page.evaluate(PAINTED);
        await page.screenshot({ path: file });
      },
      close: async () => {
        await withTimeout(browser.close(), 10000, `${engine}: closing`).catch(() => {});
        try {
          await endGroup(group, engine);
        } finally {
          rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        }
      },
    };
  } catch (error) {
    await endGroup(group, engine).catch(() => {});
    throw error;
  }
}

// Xvfb on the first free display: it writes the display's number to fd 3.
function startXvfb(xvfb, viewport) {
  const server = spawn(xvfb, ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0',
    `${viewport.width + 280}x${viewport.height + 200}x24`],
  { detached: true, stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    let log = '';
    server.stdio[2].on('data', (chunk) => { log += chunk; });
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ display: `:${text.trim()}`, group: server.pid });
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`Xvfb ended (status ${code}): ${log.trim()}`)));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function openWebKit(found, allGroups, viewport) {
  const { Builder, By, Key } = await import('selenium-webdriver');
  const groups = [];  // [group, what it is], in the order they started
  const started = (group, what) => {
    groups.push([group, what]);
    allGroups.push(group);
  };
  const endAll = async () => {
    const errors = [];
    for (const [group, what] of groups.splice(0).reverse()) {
      await endGroup(group, what).catch((error) => errors.push(error.message));
    }
    if (errors.length) throw new Error(errors.join('; '));
  };
  try {
    const xvfb = await withTimeout(startXvfb(found.xvfb, viewport), 15000, 'webkit: starting Xvfb');
    started(xvfb.group, 'Xvfb');
    const port = await freePort();
    const driver = spawn(found.driver, [`--port=${port}`], {
      detached: true, stdio: 'ignore', env: { ...process.env, DISPLAY: xvfb.display },
    });
    started(driver.pid, 'webkit (WebKitWebDriver and MiniBrowser)');
    const session = await withTimeout((async () => {
      for (const deadline = Date.now() + 15000; ;) {
        try {
          const status = await fetch(`http://127.0.0.1:${port}/status`);
          if (status.ok) break;
        } catch (error) {
          if (Date.now() > deadline) throw error;
        }
        await sleep(50);
      }
      return new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: found.minibrowser, args: ['--automation'] },
      }).build();
    })(), 30000, 'webkit: starting WebKitWebDriver and MiniBrowser');
    await session.manage().setTimeouts({ script: 20000, pageLoad: 20000 });
    await session.manage().window().setRect(viewport);
    const keys = { Tab: Key.TAB, Enter: Key.ENTER, ' ': Key.SPACE };
    return {
      version: `MiniBrowser (WebKitGTK ${(await session.getCapabilities()).get('browserVersion')})`,
      goto: (url) => session.get(url),
      evaluate: (expression) => session.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${expression})).then(
          (value) => done({ value }), (error) => done({ error: String(error) }));`)
        .then((answer) => {
          if ('error' in answer) throw new Error(answer.error);
          return answer.value;
        }),
      addScript: (source) => session.executeScript(
        `const script = document.createElement('script');
        script.textContent = arguments[0];
        document.head.append(script);`, source),
      click: async (selector) => (await session.findElement(By.css(selector))).click(),
      hover: async (selector) => session.actions()
        .move({ origin: await session.findElement(By.css(selector)) }).perform(),
      press: (key) => session.actions().sendKeys(keys[key] ?? key).perform(),
      screenshot: async (file) => {
        await session.executeAsyncScript(`const done = arguments[arguments.length - 1];
          (${PAINTED}).then(done);`);
        writeFileSync(file, Buffer.from(await session.takeScreenshot(), 'base64'));
      },
      close: async () => {
        await withTimeout(session.quit(), 10000, 'webkit: closing').catch(() => {});
        await endAll();
      },
    };
  } catch (error) {
    await endAll().catch(() => {});
    throw error;
  }
}

export async function openEngine(engine, found, groups, viewport = VIEWPORT) {
  return engine === 'webkit'
    ? openWebKit(found, groups, viewport) : openPuppeteer(engine, found, groups, viewport);
}

// The value of `expression` in the page once it is truthy, asked every 25 ms;
// after `timeoutMs` an error that names `what` was waited for.
export async function waitFor(page, expression, what, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await page.evaluate(expression);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    await sleep(25);
  }
}

// Ends the process groups of an engine that stopped answering (a watchdog's
// last resort, when close() itself may hang).
export function killGroups(groups) {
  for (const group of groups ?? []) {
    try {
      process.kill(-group, 'SIGKILL');
    } catch {
      // Already gone.
    }
  }
}
