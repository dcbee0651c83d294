// What the browser tests and the web benchmark share: a static server for build-web/, Debian's
// Chromium started headless with WebGL2 on SwiftShader, touches sent the way a phone sends them,
// and the game's own state read through the page.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = path.resolve(process.env.BRIGADE_WEB_DIR || path.join(here, '..', '..', 'build-web'));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the built pages on 127.0.0.1 at a free port; resolves to { url, releaseUrl, close }: url is
// the browser test's page (index-test.html, the game with the hooks the helpers below call),
// releaseUrl the page players get (index.html).
export async function serve(dir = webDir) {
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': info.size,
        'Cache-Control': 'no-store',
      });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/index-test.html`,
    releaseUrl: `http://127.0.0.1:${port}/index.html`,
    // Stops at once: the browser's open connections are cut too, so nothing more is answered.
    close: () => new Promise((r) => { server.close(r); server.closeAllConnections(); }),
  };
}

// The Chromium to drive: $BRIGADE_CHROMIUM, or chromium (or chromium-browser) found on PATH.
export function findChromium() {
  if (process.env.BRIGADE_CHROMIUM) return process.env.BRIGADE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('No Chromium found: install Debian\'s chromium or set BRIGADE_CHROMIUM');
}

// Headless, WebGL2 through SwiftShader, and none of the background traffic a closed network refuses.
export function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    timeout: 60000,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run',
      ...extraArgs,
    ],
  });
}

// A phone held upright: CSS size and pixel ratio give the drawing size (360x640 at 3: 1080x1920).
export function phone(browser, width = 360, height = 640, ratio = 3) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
}

// Console errors, uncaught exceptions and the browser's complaints about GL calls (WebGL reports a
// refused call as a warning), collected as they come and printed at once, so a run that goes wrong
// shows why while it runs. The GL driver's performance notes (SwiftShader's Vulkan queue filling
// up on a long frame) are printed but are no fault. BRIGADE_WEB_CONSOLE=1 prints the rest of the
// page's console too.
export function watchErrors(page) {
  const errors = [];
  const everything = process.env.BRIGADE_WEB_CONSOLE === '1';
  page.on('console', (m) => {
    const text = m.text();
    const note = /GL Driver Message \(OpenGL, Performance,/.test(text);
    const bad = m.type() === 'error' || (!note && /WebGL|GL_INVALID|GL ERROR/i.test(text));
    if (bad) errors.push(text);
    if (bad || everything || m.type() === 'warning') console.log(`page ${m.type()}: ${text}`);
  });
  page.on('pageerror', (e) => {
    errors.push(String(e));
    console.log(`page error: ${e}`);
  });
  page.on('crash', () => {
    errors.push('the page crashed');
    console.log('page error: the page crashed');
  });
  return errors;
}

// `promise`, or a rejection naming `what` once `ms` have passed.
function bounded(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(what)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// page.evaluate that gives up after 15 s, saying what it asked: a page whose script is held answers
// nothing, and a test should say so rather than wait for its own time limit.
export function ask(page, what, fn, arg) {
  return bounded(page.evaluate(fn, arg), 15000, `the page did not answer when asked for ${what}`);
}

// A touch event sent as the browser's input, given up on after 15 s the same way.
function sendTouch(cdp, type, touchPoints) {
  return bounded(cdp.send('Input.dispatchTouchEvent', { type, touchPoints }), 15000,
    `the page did not take a ${type} (its script is held)`);
}

// What the page says about the run: its stage, frames, problem, the loading note and whether the
// game's runtime came up. A page whose script is held (a frame or a start-up that never hands back
// to the browser) cannot answer: that is an error of its own, after `ms`.
export function pageState(page, ms = 15000) {
  return bounded(page.evaluate(() => ({
    ...window.brigade,
    note: document.getElementById('status')?.textContent ?? '',
    bar: document.getElementById('fill')?.style.width ?? '',
  })), ms, `the page's script did not answer for ${ms / 1000} s: something in the game holds the browser's only thread ` +
    '(a loop that never hands its frames back to the page)');
}

const describe = (s) => `stage ${s.stage}, ${s.frames} frames, loading bar ${s.bar || '0%'} ("${s.note}")`;

// Polls `check` (run in the page with `arg`) every 100 ms until it is true; fails after `timeout` ms
// with a message naming `what` it waited for and where the game was.
export async function waitUntil(page, what, check, arg, timeout = 15000) {
  const until = Date.now() + timeout;
  for (;;) {
    const left = until - Date.now();
    if (await bounded(page.evaluate(check, arg), 15000, `the page did not answer while waiting for ${what}`)) return;
    if (left <= 0) throw new Error(`waited ${timeout / 1000} s for ${what}: never came (${describe(await pageState(page))})`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Resolves to the page's state once the game has drawn `frames` frames; fails at once when the page
// reports a problem, and after `timeout` ms (or when the page stops answering) with where it was.
export async function waitForFrames(page, frames, timeout = 60000) {
  const until = Date.now() + timeout;
  for (;;) {
    const state = await pageState(page);
    if (state.problem) throw new Error(`the page reported a problem: ${state.problem}`);
    if (state.frames >= frames) return state;
    if (Date.now() > until) {
      throw new Error(`waited ${timeout / 1000} s for ${frames} frames: ${describe(state)}` +
        (state.stage === 'starting' ? ' (the game\'s start-up never handed its frames to the page)' : ''));
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A finger put down at `from`, moved to `to` over `moveMs`, held there `holdMs`, lifted: touch events
// as a phone sends them (SDL turns them into finger events).
export async function touchDrag(page, from, to, moveMs = 300, holdMs = 0) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await sendTouch(cdp, 'touchStart', point(from));
  const steps = Math.max(1, Math.round(moveMs / 16));
  for (let i = 1; i <= steps; ++i) {
    const f = i / steps;
    await sendTouch(cdp, 'touchMove', point({ x: from.x + (to.x - from.x) * f, y: from.y + (to.y - from.y) * f }));
    await page.waitForTimeout(16);
  }
  for (let held = 0; held < holdMs; held += 100) {
    await page.waitForTimeout(100);
    await sendTouch(cdp, 'touchMove', point(to));
  }
  await sendTouch(cdp, 'touchEnd', []);
  await cdp.detach();
}

// Copies the picture right after a frame is drawn (before the browser clears it), shrunk to 54x96,
// and tells how many distinct colours (4 bits a channel) and what mean brightness it has.
export function pictureStats(page) {
  return ask(page, 'a copy of the next frame', () => new Promise((resolve) => {
    const before = Module.postMainLoop;
    Module.postMainLoop = function () {
      before();
      Module.postMainLoop = before;
      const copy = document.createElement('canvas');
      copy.width = 54;
      copy.height = 96;
      const g = copy.getContext('2d');
      g.drawImage(Module.canvas, 0, 0, 54, 96);
      const d = g.getImageData(0, 0, 54, 96).data;
      const colours = new Set();
      let sum = 0;
      for (let i = 0; i < d.length; i += 4) {
        colours.add(((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4));
        sum += d[i] + d[i + 1] + d[i + 2];
      }
      resolve({ colours: colours.size, mean: sum / (54 * 96 * 3), pixels: Array.from(d) });
    };
  }));
}

// Mean absolute difference (0-255) between two pictureStats pictures.
export function difference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.pixels.length; ++i) if (i % 4 !== 3) sum += Math.abs(a.pixels[i] - b.pixels[i]);
  return sum / ((a.pixels.length / 4) * 3);
}

export function savedInt(page, key, fallback = -1) {
  return ask(page, `the saved ${key}`, ([k, f]) => Module.ccall('brigade_saved_int', 'number', ['string', 'number'], [k, f]), [key, fallback]);
}

export function saveInt(page, key, value) {
  return ask(page, `${key} saved`, ([k, v]) => Module.ccall('brigade_save_int', 'number', ['string', 'number'], [k, v]), [key, value]);
}

export function objectShown(page, name) {
  return ask(page, `whether ${name} shows`, (n) => Module.ccall('brigade_object_shown', 'number', ['string'], [n]) === 1, name);
}

export function gameSeconds(page) {
  return ask(page, 'the game clock', () => Module.ccall('brigade_game_seconds', 'number', [], []));
}

export function timeScale(page) {
  return ask(page, 'the game speed', () => Module.ccall('brigade_time_scale', 'number', [], []));
}

// Where a showing UI element's middle is, in the page's CSS pixels; null when nothing of that name shows.
export async function uiPoint(page, name) {
  return ask(page, `where ${name} is on the screen`, (n) => {
    const x = Module.ccall('brigade_ui_center', 'number', ['string', 'number'], [n, 0]);
    const y = Module.ccall('brigade_ui_center', 'number', ['string', 'number'], [n, 1]);
    if (x < 0 || y < 0) return null;
    const box = Module.canvas.getBoundingClientRect();
    const sx = Module.canvas.width / box.width;
    const sy = Module.canvas.height / box.height;
    return { x: box.left + x / sx, y: box.top + (Module.canvas.height - y) / sy };
  }, name);
}

// What a showing text element reads ('' without one).
export function uiText(page, name) {
  return ask(page, `what ${name} reads`, (n) => Module.ccall('brigade_ui_text', 'string', ['string'], [n]), name);
}

// A finger put down and lifted at `at` (CSS pixels), a short tap.
export function tap(page, at) {
  return touchDrag(page, at, at, 16, 50);
}

export function objectPosition(page, name) {
  return ask(page, `where ${name} stands`, (n) => [0, 1, 2].map((axis) =>
    Module.ccall('brigade_object_position', 'number', ['string', 'number'], [n, axis])), name);
}

// Makes the page look hidden to the game (as switching tabs or locking the phone does), or shown.
export function setHidden(page, hidden) {
  return ask(page, 'the page hidden or shown', (h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Walks `object` on the ground toward world (x, z), by way of the points in `via` (each counts as
// passed within half a metre), with one finger held down at `at` and steered every 100 ms, until
// `arrived()` resolves true or `timeoutMs` passes; lifts the finger and tells whether it arrived.
// `right` is the world direction (x, z) a drag to the right walks (measured by a drag beforehand, so
// a turned camera is followed); a drag up walks a quarter turn from it.
export async function walkTo(page, object, target, arrived,
  { at = { x: 180, y: 240 }, reach = 60, timeoutMs = 15000, right = [-1, 0], via = [] } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => sendTouch(cdp, type, p ? [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : []);
  const r = Math.hypot(right[0], right[1]) || 1;
  const [rx, rz] = [right[0] / r, right[1] / r];
  const [fx, fz] = [-rz, rx];  // where a drag up walks
  const points = [...via, target];
  await touch('touchStart', at);
  let done = false;
  const until = Date.now() + timeoutMs;
  try {
    while (!(done = await arrived()) && Date.now() < until) {
      const [x, , z] = await objectPosition(page, object);
      if (points.length > 1 && Math.hypot(points[0][0] - x, points[0][1] - z) < 0.5) points.shift();
      let dx = points[0][0] - x;
      let dz = points[0][1] - z;
      const length = Math.hypot(dx, dz) || 1;
      dx /= length;
      dz /= length;
      await touch('touchMove', { x: at.x + (dx * rx + dz * rz) * reach, y: at.y - (dx * fx + dz * fz) * reach });
      await page.waitForTimeout(100);
    }
  } finally {
    await touch('touchEnd', null);
    await cdp.detach();
  }
  return done;
}

// Every file of the save as this browser keeps it (the page's IndexedDB copy of the save folder),
// read without the game: { path: { bytes, timestamp, sum } }, or null when the browser has no
// copy. Opening it creates nothing: a browser without one is left without one.
export function storedSaves(page) {
  return ask(page, 'the save kept in IndexedDB', async () => {
    if (!(await indexedDB.databases()).some((d) => d.name === '/saves')) return null;
    const done = (request) => new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const db = await done(indexedDB.open('/saves'));
    try {
      const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const [paths, entries] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
      const files = {};
      paths.forEach((p, i) => {
        const { contents, timestamp } = entries[i];
        let sum = 0;
        if (contents) for (const b of contents) sum = (sum * 31 + b) >>> 0;
        files[p] = { bytes: contents ? contents.length : null, timestamp: timestamp.getTime(), sum };
      });
      return files;
    } finally {
      db.close();
    }
  });
}

// Reads `expression` in the page through the devtools protocol with no user gesture, as a script of
// the page itself would (page.evaluate counts as one, which lets sound start with no touch at all).
// `cdp` is the page's devtools session.
export async function readWithoutGesture(cdp, expression) {
  const { result, exceptionDetails } = await bounded(cdp.send('Runtime.evaluate',
    { expression, userGesture: false, awaitPromise: true, returnByValue: true }), 15000,
  `the page did not answer ${expression}`);
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  return result.value;
}

// Polls `expression` (read without a gesture) every 100 ms until it is true; fails after `timeout`
// ms naming `what` it waited for.
export async function waitWithoutGesture(cdp, what, expression, timeout = 15000) {
  const until = Date.now() + timeout;
  while (!(await readWithoutGesture(cdp, expression))) {
    if (Date.now() > until) throw new Error(`waited ${timeout / 1000} s for ${what}: never came`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
