// The web build in headless Chromium, held like a phone: the page loads and plays, a touch drag
// reaches the game (and walks the firefighter where the game has one), a hidden page pauses, a
// reload brings the save back, a browser without WebGL2 is told so, and nothing logs an error.
// Screenshots go to $BRIGADE_WEB_SHOTS when it is set.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import {
  serve, launch, phone, watchErrors, waitForFrames, touchDrag, pictureStats, difference,
  savedInt, saveInt, objectShown, objectPosition, gameSeconds, timeScale, setHidden, walkTo, webDir,
} from './browser.mjs';

const shots = process.env.BRIGADE_WEB_SHOTS || '';
if (shots) mkdirSync(shots, { recursive: true });
const shot = (page, name) => (shots ? page.screenshot({ path: path.join(shots, name) }) : Promise.resolve());

let server;
let browser;
before(async () => {
  assert.ok(existsSync(path.join(webDir, 'index.html')), `no web build in ${webDir} (run scripts/build-web.sh)`);
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Where the game has a firefighter: its object, the fire engine's zone on the ground (world x, z)
// and the upgrade panel that opens there.
const player = 'Player(Clone)';
const fireEngineZone = [-3.7, -6.55];
const upgradePanel = 'BtnLevelUpPanel';

test('plays on a phone: fills the screen, takes touches, pauses when hidden, keeps its save over a reload', async () => {
  const context = await phone(browser);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(server.url);

  const start = await waitForFrames(page, 60);
  assert.equal(start.problem, null);
  console.log(`first frame after ${start.firstFrameMs.toFixed(0)} ms`);
  const layout = await page.evaluate(() => ({
    canvas: [Module.canvas.width, Module.canvas.height],
    css: [Module.canvas.clientWidth, Module.canvas.clientHeight],
    scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
    viewport: [innerWidth, innerHeight],
    zoomable: /user-scalable=no/.test(document.querySelector('meta[name=viewport]').content),
    loadingShown: !document.getElementById('loading').hidden,
  }));
  assert.deepEqual(layout.canvas, [1080, 1920], 'drawn at the device pixel ratio');
  assert.deepEqual(layout.css, layout.viewport, 'the canvas fills the screen');
  assert.deepEqual(layout.scroll, layout.viewport, 'nothing to scroll');
  assert.ok(layout.zoomable, 'no pinch zoom');
  assert.ok(!layout.loadingShown, 'the loading bar is gone once the game draws');

  // Another size (a window resized, the address bar gone) is followed at once; a screen wider than
  // the game keeps it upright, as a centred column.
  const drawnAt = (w, h) => page.waitForFunction(([w2, h2]) => Module.canvas.width === w2 && Module.canvas.height === h2,
    [w, h], { timeout: 10000 });
  await page.setViewportSize({ width: 400, height: 760 });
  await drawnAt(1200, 2280);
  await page.setViewportSize({ width: 800, height: 450 });
  await drawnAt(Math.floor(450 * 0.5625) * 3, 1350);
  await page.setViewportSize({ width: 360, height: 640 });
  await drawnAt(1080, 1920);
  await waitForFrames(page, (await page.evaluate(() => window.brigade.frames)) + 5);

  const first = await pictureStats(page);
  assert.ok(first.colours >= 8, `the screen shows a picture (${first.colours} colours)`);
  await shot(page, 'web-play.png');

  // Sound waits for the player's first touch, as browsers require; that touch starts it.
  const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  const audioBefore = await audio();
  assert.ok(['suspended', 'running', 'none'].includes(audioBefore));

  // A drag as a phone sends it; where there is a firefighter, it walks.
  const hasPlayer = await objectShown(page, player);
  const framesBefore = await page.evaluate(() => window.brigade.frames);
  const from = await objectPosition(page, player);
  await touchDrag(page, { x: 180, y: 240 }, { x: 230, y: 240 }, 300, 600);
  const framesAfter = await page.evaluate(() => window.brigade.frames);
  assert.ok(framesAfter > framesBefore + 20, 'frames go on through the drag');
  await shot(page, 'web-after-drag.png');
  if (audioBefore !== 'none') assert.equal(await audio(), 'running', 'the first touch started the sound');
  if (hasPlayer) {
    const to = await objectPosition(page, player);
    const moved = Math.hypot(to[0] - from[0], to[2] - from[2]);
    assert.ok(moved > 0.3, `the drag walked the firefighter (${moved.toFixed(2)} m)`);

    // Into the fire engine's zone: its upgrade panel opens.
    const opened = await walkTo(page, player, fireEngineZone, () => objectShown(page, upgradePanel));
    const at = await objectPosition(page, player);
    assert.ok(opened, `the fire engine's upgrade panel opened (firefighter at ${at[0].toFixed(2)}, ${at[2].toFixed(2)})`);
    await page.waitForTimeout(1000);
    await shot(page, 'web-fire-engine.png');
    // The game opens its sound with the first sound it plays; the touch after that starts it.
    await touchDrag(page, { x: 180, y: 120 }, { x: 180, y: 120 }, 16, 0);
    const audioNow = await audio();
    if (audioNow !== 'none') assert.equal(audioNow, 'running', 'a touch started the sound');
    console.log(`sound: ${audioBefore} before the first touch, ${audioNow} after the walk and a tap`);
  } else {
    console.log('no firefighter in this build: the drag only has to reach the game');
  }

  // A hidden page stops the game's clock, though a hidden page gets no more animation frames (the
  // frame loop is held here as a browser holds it); showing it again starts the clock.
  const scale = await timeScale(page);
  await page.evaluate(() => Module.pauseMainLoop());
  await setHidden(page, true);
  assert.equal(await timeScale(page), 0, 'paused at once, without another animation frame');
  const hiddenAt = await gameSeconds(page);
  await page.evaluate(() => Module.resumeMainLoop());
  await page.waitForTimeout(500);
  assert.equal(await gameSeconds(page), hiddenAt, 'the game clock stands while the page is hidden');
  await setHidden(page, false);
  await page.waitForTimeout(500);
  assert.equal(await timeScale(page), scale, 'the speed it had before');
  assert.ok((await gameSeconds(page)) > hiddenAt, 'the game goes on once the page shows again');

  // What the game saved, and a value saved through the store now, come back after a reload.
  const mark = 1000 + Math.floor(Math.random() * 100000);
  const written = await page.evaluate(() => Module.brigadeSavesWritten);
  assert.equal(await saveInt(page, 'WebCheck', mark), 1);
  await page.waitForFunction((n) => Module.brigadeSavesWritten > n, written, { timeout: 10000 });
  const kept = { gold: await savedInt(page, 'Gold'), level: await savedInt(page, 'Level') };
  await page.reload();
  const again = await waitForFrames(page, 20);
  assert.equal(again.problem, null);
  assert.equal(await savedInt(page, 'WebCheck'), mark, 'the value written before the reload');
  assert.deepEqual({ gold: await savedInt(page, 'Gold'), level: await savedInt(page, 'Level') }, kept,
    'the gold and level the game had saved');
  const reloaded = await pictureStats(page);
  assert.ok(reloaded.colours >= 8);
  await shot(page, 'web-after-reload.png');
  console.log(`picture change over the drag and reload: ${difference(first, reloaded).toFixed(1)} of 255`);

  assert.deepEqual(errors, [], 'no errors in the console');
  await context.close();
});

test('a browser without WebGL2 is told so, and loads nothing', async () => {
  const context = await phone(browser);
  const page = await context.newPage();
  await page.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  });
  const requested = [];
  page.on('request', (r) => requested.push(new URL(r.url()).pathname));
  await page.goto(server.url);
  await page.waitForFunction(() => window.brigade && window.brigade.problem);
  const shown = await page.evaluate(() => ({
    text: document.getElementById('problem-text').textContent,
    visible: !document.getElementById('problem').hidden,
  }));
  assert.ok(shown.visible);
  assert.match(shown.text, /WebGL2/);
  assert.deepEqual(requested.filter((p) => /\.(js|wasm|data)$/.test(p)), [], 'no game download');
  await shot(page, 'web-no-webgl2.png');
  await context.close();
});
