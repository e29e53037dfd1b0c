// A headless Chromium driven through its DevTools protocol over a pipe (no network port,
// no package of its own): open a page, evaluate script, take screenshots, collect the
// console.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export class Browser {
  // scale: device pixels per CSS pixel (3 on most phones today).
  static async launch({ width, height, touch, scale = 1 }) {
    const profile = mkdtempSync(join(tmpdir(), 'hope-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--remote-debugging-pipe',
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`, 'about:blank',
    ];
    // Chromium's sandbox cannot start as root.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn('chromium', args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    child.stderr.on('data', (d) => { browser.stderr += d; });
    const { targetInfos } = await browser.send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await browser.send('Target.attachToTarget',
      { targetId: page.targetId, flatten: true });
    browser.session = sessionId;
    browser.viewport = { width, height };
    await browser.send('Runtime.enable', {}, sessionId);
    await browser.send('Page.enable', {}, sessionId);
    await browser.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: scale, mobile: !!touch }, sessionId);
    if (touch) await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true }, sessionId);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.ids = { next: 1 };
    this.waiting = new Map();
    this.listeners = [];
    this.console = [];
    this.stderr = '';
    this.buffer = '';
    this.exited = false;
    child.stdio[4].on('data', (chunk) => this.receive(chunk));
    child.on('exit', (code) => {
      this.exited = true;
      for (const { reject } of this.waiting.values()) {
        reject(new Error(`chromium ended (status ${code}): ${this.stderr.slice(-2000)}`));
      }
      this.waiting.clear();
    });
    child.on('error', (err) => {
      this.exited = true;
      for (const { reject } of this.waiting.values()) reject(err);
      this.waiting.clear();
    });
  }

  receive(chunk) {
    this.buffer += chunk.toString('utf8');
    let end;
    while ((end = this.buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(this.buffer.slice(0, end));
      this.buffer = this.buffer.slice(end + 1);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(message.error.message));
        else resolve(message.result);
      } else if (message.method) {
        if (message.method === 'Runtime.consoleAPICalled') {
          this.console.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
        } else if (message.method === 'Runtime.exceptionThrown') {
          this.console.push('exception: ' + message.params.exceptionDetails.text + ' ' +
            (message.params.exceptionDetails.exception?.description ?? ''));
        }
        for (const l of [...this.listeners]) l(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.exited) return Promise.reject(new Error('chromium is not running'));
    const id = this.ids.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  page(method, params) { return this.send(method, params, this.session); }

  waitFor(method, timeoutMs) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${method} within ${timeoutMs} ms`)),
        timeoutMs);
      const l = (m) => {
        if (m.method === method && m.sessionId === this.session) {
          clearTimeout(timer);
          this.listeners.splice(this.listeners.indexOf(l), 1);
          resolve(m.params);
        }
      };
      this.listeners.push(l);
    });
  }

  async goto(url, timeoutMs = 30000) {
    const loaded = this.waitFor('Page.loadEventFired', timeoutMs);
    await this.page('Page.navigate', { url });
    await loaded;
  }

  async reload(timeoutMs = 30000) {
    const loaded = this.waitFor('Page.loadEventFired', timeoutMs);
    await this.page('Page.reload', {});
    await loaded;
  }

  // The value of an expression, awaited when it is a promise; a thrown error rejects.
  async evaluate(expression) {
    const r = await this.page('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) {
      throw new Error(r.exceptionDetails.exception?.description ?? r.exceptionDetails.text);
    }
    return r.result.value;
  }

  async waitUntil(expression, timeoutMs, what) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      if (await this.evaluate(expression)) return;
      if (Date.now() > until) {
        throw new Error(`${what} did not happen within ${timeoutMs} ms; the page said:\n` +
          this.console.slice(-20).join('\n'));
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async screenshot(file) {
    const { data } = await this.page('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(data, 'base64'));
  }

  async tap(x, y) {
    const point = [{ x, y }];
    await this.page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await this.page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A finger put down at (x, y) and moved by dx, dy in steps a display frame apart; it stays
  // down until lift(), at the last place.
  async press(x, y, dx, dy, steps = 12) {
    await this.page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    for (let i = 1; i <= steps; i++) {
      await new Promise((r) => setTimeout(r, 16));
      const point = { x: x + (dx * i) / steps, y: y + (dy * i) / steps };
      await this.page('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
    }
  }

  async lift() {
    await this.page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // Another tab of the same browser, with the same storage: an object that drives it as
  // this one drives its own, sharing the browser's pipe and its console.
  async openTab(url) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = Object.create(this, { session: { value: sessionId }, target: { value: targetId } });
    await tab.page('Runtime.enable', {});
    await tab.page('Page.enable', {});
    const { width, height } = this.viewport;
    await tab.page('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: 1, mobile: true });
    await tab.goto(url);
    return tab;
  }

  async closeTab() {
    await this.send('Target.closeTarget', { targetId: this.target });
  }

  async close() {
    if (!this.exited) {
      try { await this.send('Browser.close'); } catch { /* already going */ }
      await new Promise((r) => { if (this.exited) r(); else this.child.on('exit', r); });
    }
    rmSync(this.profile, { recursive: true, force: true });
  }
}
