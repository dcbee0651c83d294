// Bytes on the wire and time to the first frame of the page players get, on a first visit over
// emulated mobile networks (devtools' Network.emulateNetworkConditions): each folder served by
// scripts/serve-web.py (which sends a file's .br or .gz copy where the build wrote one), one cold
// visit per folder and network, in the same run.
//   node bench/web/wire.mjs [FOLDER...]        (default build-web/)
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const folders = process.argv.slice(2).length ? process.argv.slice(2) : [path.join(root, 'build-web')];
const networks = {
  'slow mobile (1.6 Mbit/s, 150 ms)': { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
  'fast mobile (9 Mbit/s, 60 ms)': { latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 },
};

function serveFolder(folder, port) {
  const server = spawn('python3', ['-B', path.join(root, 'scripts', 'serve-web.py'), folder, String(port)],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', () => resolve(server));
    server.once('exit', (code) => reject(new Error(`serve-web.py exited with ${code}`)));
  });
}

const browser = await launch();
let port = 18470;
for (const folder of folders) {
  const server = await serveFolder(folder, ++port);
  for (const [name, conditions] of Object.entries(networks)) {
    const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...conditions });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    const opened = Date.now();
    await page.goto(`http://127.0.0.1:${port}/index.html`, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.brigade && window.brigade.frames > 0, null, { timeout: 180000, polling: 50 });
    const seconds = (Date.now() - opened) / 1000;
    console.log(`${path.relative(root, folder) || folder}, ${name}: ${(bytes / 1e6).toFixed(2)} MB on the wire, first frame after ${seconds.toFixed(1)} s`);
    await context.close();
  }
  server.kill();
}
await browser.close();
