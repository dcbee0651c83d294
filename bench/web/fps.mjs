// Frames per second of the browser build in headless Chromium (WebGL2 on SwiftShader, frame-rate
// limit off) beside the desktop build drawing offscreen on Mesa's software GL (LP_NUM_THREADS=2),
// both at 1080x1920 on the same machine in the same run, and the page's time to its first frame.
//   node bench/web/fps.mjs [--scene Scenes/Showcase] [--seconds 10]
// Needs build-web/ (scripts/build-web.sh) and build/brigade or $BRIGADE_NATIVE.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch } from '../../tests/web/browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const scene = option('--scene', '');
const seconds = Number(option('--seconds', '10'));
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const native = process.env.BRIGADE_NATIVE || path.join(root, 'build', 'brigade');

// Native: the frames between a short and a long offscreen run, so start-up cancels out.
function nativeFps() {
  if (!existsSync(native)) return null;
  const data = mkdtempSync(path.join(os.tmpdir(), 'brigade-fps-'));
  const run = (frames) => {
    const started = process.hrtime.bigint();
    const r = spawnSync(native, ['--size', '1080x1920', '--frames', String(frames), '--screenshot',
      path.join(data, 'frame.png'), '--data-dir', data, ...(scene ? ['--scene', scene] : [])],
    { env: { ...process.env, LP_NUM_THREADS: '2' }, stdio: 'ignore' });
    if (r.status !== 0) throw new Error(`${native} exited with ${r.status}`);
    return Number(process.hrtime.bigint() - started) / 1e9;
  };
  const short = run(60);
  const long = run(60 + 60 * seconds);
  return (60 * seconds) / (long - short);
}

async function webFps() {
  const server = await serve();
  const browser = await launch(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  const context = await browser.newContext({ viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const query = scene ? `?arg=--scene&arg=${encodeURIComponent(scene)}` : '';
  const opened = Date.now();
  await page.goto(server.url + query);
  // Play: the first frame with the firefighter in the scene (skipped where the build has none).
  let play = null;
  try {
    await page.waitForFunction(() => window.Module && Module.calledRun && window.brigade.frames > 0 &&
      Module.ccall('brigade_object_shown', 'number', ['string'], ['Player(Clone)']) === 1, null, { timeout: 60000, polling: 20 });
    play = Date.now() - opened;
  } catch { /* no firefighter */ }
  await page.waitForFunction(() => window.brigade && window.brigade.frames >= 120, null, { timeout: 180000 });
  const first = await page.evaluate(() => window.brigade.firstFrameMs);
  const f0 = await page.evaluate(() => window.brigade.frames);
  const t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const f1 = await page.evaluate(() => window.brigade.frames);
  const fps = (f1 - f0) / ((Date.now() - t0) / 1000);
  await browser.close();
  await server.close();
  return { fps, first, play };
}

const loadBefore = os.loadavg()[0];
const web = await webFps();
const desktop = nativeFps();
console.log(`scene ${scene || 'start-up'} at 1080x1920, ${seconds} s each; load average ${loadBefore.toFixed(1)} before, ` +
  `${os.loadavg()[0].toFixed(1)} after, ${os.cpus().length} CPUs`);
console.log(`web (Chromium, WebGL2 on SwiftShader): ${web.fps.toFixed(1)} fps; first frame after ${web.first.toFixed(0)} ms` +
  (web.play ? `, first frame of play after ${web.play.toFixed(0)} ms from opening the address` : "")); 
if (desktop) {
  console.log(`desktop (offscreen, Mesa llvmpipe, LP_NUM_THREADS=2): ${desktop.toFixed(1)} fps`);
  console.log(`web / desktop: ${(web.fps / desktop).toFixed(2)}`);
} else {
  console.log(`desktop: no ${native} to compare with`);
}
