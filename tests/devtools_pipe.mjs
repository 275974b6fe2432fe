// Headless Chromium driven over its DevTools pipe (--remote-debugging-pipe):
// real time (no virtual time), one page, commands awaited one by one. The
// page's test clicks its buttons with it; the page's measurement times loads.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Starts Chromium with one blank page. Returns { send, evaluate, close }:
// send(method, params) runs a DevTools command on the page, evaluate(js)
// returns the value of a JavaScript expression in it.
export async function openPage(chromium) {
  const profile = mkdtempSync(join(tmpdir(), 'shapes-devtools-'));
  const browser = spawn(chromium, ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-dev-shm-usage',
    `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank'],
  { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });

  // Messages are JSON ended by a NUL byte, in both directions.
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
  const command = (method, params, sessionId) => new Promise((resolve, reject) => {
    const id = ++nextId;
    waiting.set(id, (message) => (message.error
      ? reject(new Error(`${method}: ${message.error.message}`)) : resolve(message.result)));
    browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });

  const { targetId } = await command('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await command('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params = {}) => command(method, params, sessionId);
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  };
  // Browser.close lets Chromium end its helper processes before the profile goes.
  const close = async () => {
    const exited = new Promise((resolve) => browser.once('exit', resolve));
    await command('Browser.close', {}).catch(() => browser.kill());
    await exited;
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
  return { send, evaluate, close };
}

// Waits until `expression` is truthy in the page (up to timeoutMs) and returns its value.
export async function waitFor(page, expression, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const value = await page.evaluate(expression);
    if (value) return value;
    await sleep(20);
  }
  throw new Error(`timed out waiting for ${expression}`);
}
