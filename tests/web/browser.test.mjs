// The web build in headless Chromium, held like a phone: the page loads and plays, a touch drag
// walks the firefighter into the fire engine's zone and its upgrade panel opens, a hidden page
// pauses (and comes back on the pause window), a reload brings the save back, a browser without
// WebGL2 is told so, and nothing logs an error. A link hands the game only options that write
// nothing, a second tab on the save loads nothing, a lost screen comes back to the same scene, and
// the page players get offers a script no file system and no hooks. Every wait is bounded and says
// what it waited for. Screenshots go to $BRIGADE_WEB_SHOTS when it is set.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import {
  serve, launch, phone, ask, watchErrors, waitForFrames, waitUntil, touchDrag, tap, uiPoint, pictureStats, difference,
  savedInt, saveInt, uiText, objectShown, objectPosition, gameSeconds, timeScale, setHidden, walkTo, webDir,
  storedSaves, readWithoutGesture, waitWithoutGesture,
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

// The firefighter, the fire engine's zone (where it stands is read from the scene) and the upgrade
// panel that opens there.
const player = 'Player(Clone)';
const fireEngineZone = 'FireEngineZone';
const upgradePanel = 'BtnLevelUpPanel';
const shown = (name) => window.Module && Module.calledRun && Module.ccall('brigade_object_shown', 'number', ['string'], [name]) === 1;

test('plays on a phone: fills the screen, walks to the fire engine, pauses when hidden, keeps its save over a reload',
  { timeout: 300000 }, async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    const errors = watchErrors(page);
    const frames = () => ask(page, 'the frame count', () => window.brigade.frames);
    const opened = Date.now();
    // Only the document is waited for here: the frame waits below tell what the game was doing.
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });

    const start = await waitForFrames(page, 1);
    await waitUntil(page, 'the firefighter in play', shown, player, 30000);
    console.log(`first frame after ${start.firstFrameMs.toFixed(0)} ms; play after ${Date.now() - opened} ms from opening the address`);
    await waitForFrames(page, 60, 30000);
    const layout = await ask(page, 'the layout', () => ({
      canvas: [Module.canvas.width, Module.canvas.height],
      css: [Module.canvas.clientWidth, Module.canvas.clientHeight],
      scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
      viewport: [innerWidth, innerHeight],
      noZoom: /user-scalable=no/.test(document.querySelector('meta[name=viewport]').content),
      touchAction: [getComputedStyle(document.body).touchAction, getComputedStyle(Module.canvas).touchAction],
      loadingShown: !document.getElementById('loading').hidden,
    }));
    assert.deepEqual(layout.canvas, [1080, 1920], 'drawn at the device pixel ratio');
    assert.deepEqual(layout.css, layout.viewport, 'the canvas fills the screen');
    assert.deepEqual(layout.scroll, layout.viewport, 'nothing to scroll');
    assert.ok(layout.noZoom, 'no pinch zoom');
    assert.deepEqual(layout.touchAction, ['none', 'none'], 'touches go to the game, not to scrolling or zooming the page');
    assert.ok(!layout.loadingShown, 'the loading bar is gone once the game draws');

    // Another size (a window resized, the address bar gone) is followed at once; a screen wider than
    // the game keeps it upright, as a centred column.
    const drawnAt = (w, h) => waitUntil(page, `the canvas drawn at ${w}x${h}`,
      ([w2, h2]) => Module.canvas.width === w2 && Module.canvas.height === h2, [w, h], 10000);
    await page.setViewportSize({ width: 400, height: 760 });
    await drawnAt(1200, 2280);
    // Turned sideways, a phone asks to be turned upright, the game paused behind the prompt; turned
    // back, the game waits on its pause window.
    const prompt = () => ask(page, 'whether the upright prompt shows',
      () => getComputedStyle(document.getElementById('upright')).display !== 'none');
    const speed = await timeScale(page);
    await page.setViewportSize({ width: 800, height: 450 });
    await drawnAt(Math.floor(450 * 0.5625) * 3, 1350);
    assert.ok(await prompt(), 'the prompt to turn the phone upright shows in landscape');
    assert.equal(await timeScale(page), 0, 'the game is paused behind the prompt');
    await shot(page, 'web-sideways.png');
    await page.setViewportSize({ width: 360, height: 640 });
    await drawnAt(1080, 1920);
    assert.ok(!(await prompt()), 'no prompt upright');
    await waitUntil(page, 'the pause window after turning upright', shown, 'btnResume', 10000);
    await tap(page, await uiPoint(page, 'btnResume'));
    await waitUntil(page, `the game clock at speed ${speed} after resume`,
      (s) => Module.ccall('brigade_time_scale', 'number', [], []) === s, speed, 10000);
    await waitForFrames(page, (await frames()) + 5, 10000);

    const first = await pictureStats(page);
    assert.ok(first.colours >= 8, `the screen shows a picture (${first.colours} colours)`);
    await shot(page, 'web-play.png');

    // Sound waits for the player's first touch, as browsers require; that touch starts it.
    const audio = () => ask(page, 'the sound state', () => Module.SDL2?.audioContext?.state ?? 'none');
    await waitUntil(page, 'the game\'s audio context', () => Boolean(Module.SDL2?.audioContext), null, 10000);
    // Headless Chromium runs sound before any gesture; a phone's browser holds it ('suspended').
    const audioBefore = await audio();
    assert.ok(['suspended', 'running'].includes(audioBefore), audioBefore);

    // A drag as a phone sends it walks the firefighter.
    const framesBefore = await frames();
    const from = await objectPosition(page, player);
    await touchDrag(page, { x: 180, y: 240 }, { x: 230, y: 240 }, 300, 600);
    const framesAfter = await frames();
    assert.ok(framesAfter > framesBefore + 20, `frames go on through the drag (${framesAfter - framesBefore})`);
    await shot(page, 'web-after-drag.png');
    await waitUntil(page, 'the sound started by the first touch', () => Module.SDL2.audioContext.state === 'running', null, 10000);
    console.log(`audio before the first touch: ${audioBefore}; after it: ${await audio()}`);
    // A phone's browser suspends sound again (a call, the page hidden): any later touch brings it back,
    // not only the first.
    await ask(page, 'the sound suspended', () => Module.SDL2.audioContext.suspend());
    await waitUntil(page, 'the sound suspended', () => Module.SDL2.audioContext.state === 'suspended', null, 5000);
    await tap(page, { x: 230, y: 240 });
    await waitUntil(page, 'the sound resumed by a later touch', () => Module.SDL2.audioContext.state === 'running', null, 10000);
    const to = await objectPosition(page, player);
    const moved = Math.hypot(to[0] - from[0], to[2] - from[2]);
    assert.ok(moved > 0.3, `the drag walked the firefighter (${moved.toFixed(2)} m)`);

    // Into the fire engine's zone: its upgrade panel opens.
    assert.ok(await objectShown(page, fireEngineZone), `the scene has a ${fireEngineZone}`);
    const [zx, , zz] = await objectPosition(page, fireEngineZone);
    // The drag to the right above showed which way on the ground is right on the screen.
    const right = [to[0] - from[0], to[2] - from[2]];
    console.log(`a drag to the right walked (${right.map((v) => v.toFixed(2)).join(', ')}) on the ground`);
    // The zone lies in front of the fire engine, which blocks a straight walk from its side: the way
    // in is from the camera's side. Back toward the camera first, across to two metres short of the
    // zone, then in.
    const r = Math.hypot(right[0], right[1]);
    const [bx, bz] = [right[1] / r, -right[0] / r];  // toward the camera
    const front = [zx + bx * 2, zz + bz * 2];
    const toward = Math.max(0, (front[0] - to[0]) * bx + (front[1] - to[1]) * bz);  // metres to come back
    const back = [to[0] + bx * toward, to[2] + bz * toward];
    const reached = await walkTo(page, player, [zx, zz], () => objectShown(page, upgradePanel),
      { right, via: [back, front] });
    const at = await objectPosition(page, player);
    assert.ok(reached, `the fire engine's upgrade panel opened (firefighter at ${at[0].toFixed(2)}, ${at[2].toFixed(2)}; ` +
      `zone at ${zx.toFixed(2)}, ${zz.toFixed(2)})`);
    await page.waitForTimeout(1000);
    await shot(page, 'web-fire-engine.png');
    // The game opens its sound with the first sound it plays; the touch after that starts it.
    await touchDrag(page, { x: 180, y: 120 }, { x: 180, y: 120 }, 16, 0);
    const audioNow = await audio();
    if (audioNow !== 'none') assert.equal(audioNow, 'running', 'a touch started the sound');
    console.log(`sound: ${audioBefore} before the first touch, ${audioNow} after the walk and a tap`);

    // A hidden page stops the game's clock, though a hidden page gets no more animation frames (the
    // frame loop is held here as a browser holds it). Shown again, the game waits on its pause
    // window, and its resume button lets play go on at the speed it had.
    const scale = await timeScale(page);
    await ask(page, 'the frame loop held', () => Module.pauseMainLoop());
    await setHidden(page, true);
    assert.equal(await timeScale(page), 0, 'paused at once, without another animation frame');
    const hiddenAt = await gameSeconds(page);
    await ask(page, 'the frame loop going again', () => Module.resumeMainLoop());
    await page.waitForTimeout(500);
    assert.equal(await gameSeconds(page), hiddenAt, 'the game clock stands while the page is hidden');
    await setHidden(page, false);
    await waitUntil(page, 'the pause window after the page showed again', shown, 'btnResume', 10000);
    await page.waitForTimeout(300);
    assert.equal(await gameSeconds(page), hiddenAt, 'the game clock stands under the pause window');
    await shot(page, 'web-paused.png');
    const resume = await uiPoint(page, 'btnResume');
    assert.ok(resume, 'the resume button is on the screen');
    await tap(page, resume);
    await waitUntil(page, `the game clock at speed ${scale} after resume`,
      (s) => Module.ccall('brigade_time_scale', 'number', [], []) === s, scale, 10000);
    await page.waitForTimeout(300);
    assert.ok((await gameSeconds(page)) > hiddenAt, 'the game goes on once resumed');

    // The gold and level of an earlier session, put in the save as the game writes them, come back
    // after a reload: in the save, on the gold counter and as the level's layout. (Three layouts take
    // turns; level 2 plays the second.)
    const gold = 1000 + Math.floor(Math.random() * 100000);
    const written = await ask(page, 'the count of save copies', () => Module.brigadeSavesWritten);
    assert.equal(await saveInt(page, 'Gold', gold), 1);
    assert.equal(await saveInt(page, 'Level', 2), 1);
    await waitUntil(page, 'the save copied to IndexedDB', (n) => Module.brigadeSavesWritten > n, written, 10000);
    await page.reload({ waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 20);
    await waitUntil(page, 'the firefighter in play after the reload', shown, player, 30000);
    assert.deepEqual({ gold: await savedInt(page, 'Gold'), level: await savedInt(page, 'Level') }, { gold, level: 2 },
      'the gold and level in the save');
    assert.equal(await uiText(page, 'txtGold'), String(gold), 'the gold counter shows the saved gold');
    assert.ok(await objectShown(page, 'Level_2') && !(await objectShown(page, 'Level_1')), 'the saved level is the one in play');
    const reloaded = await pictureStats(page);
    assert.ok(reloaded.colours >= 8);
    await shot(page, 'web-after-reload.png');
    console.log(`picture change over the drag and reload: ${difference(first, reloaded).toFixed(1)} of 255`);

    assert.deepEqual(errors, [], 'no errors in the console');
    await context.close();
  });

test('a browser without WebGL2 is told so, and loads nothing', { timeout: 90000 }, async () => {
  // Chromium with WebGL2 turned off (WebGL1 still there), as a browser that lacks it.
  const bare = await launch(['--disable-webgl2']);
  try {
    const context = await phone(bare);
    const page = await context.newPage();
    const requested = [];
    page.on('request', (r) => requested.push(new URL(r.url()).pathname));
    await page.goto(server.url);
    await waitUntil(page, 'the page telling of a problem', () => window.brigade && window.brigade.problem, null, 15000);
    const told = await ask(page, 'the problem shown', () => ({
      text: document.getElementById('problem-text').textContent,
      visible: !document.getElementById('problem').hidden,
      loading: !document.getElementById('loading').hidden,
    }));
    assert.ok(told.visible && !told.loading, 'the message shows in place of the loading bar');
    assert.match(told.text, /WebGL2/);
    assert.deepEqual(requested.filter((p) => /\.(js|wasm|data)$/.test(p)), [], 'no game download');
    await shot(page, 'web-no-webgl2.png');
  } finally {
    await bare.close();
  }
});

test('only a phone held sideways asks to be turned upright; a tablet and a desktop keep the centred column',
  { timeout: 60000 }, async () => {
    const screens = [
      ['a phone sideways', { width: 640, height: 360, isMobile: true, hasTouch: true }, true],
      ['a tall phone sideways', { width: 915, height: 412, isMobile: true, hasTouch: true }, true],
      ['a phone upright', { width: 360, height: 640, isMobile: true, hasTouch: true }, false],
      ['a tablet sideways', { width: 1024, height: 768, isMobile: true, hasTouch: true }, false],
      ['a desktop window as short as a phone', { width: 800, height: 450, isMobile: false, hasTouch: false }, false],
    ];
    for (const [name, { width, height, ...rest }, expected] of screens) {
      const context = await browser.newContext({ viewport: { width, height }, ...rest });
      const page = await context.newPage();
      await page.route(/\.(js|wasm|data)$/, (route) => route.abort());
      await page.goto(server.releaseUrl, { waitUntil: 'domcontentloaded' });
      const showing = await ask(page, 'whether the upright prompt shows',
        () => getComputedStyle(document.getElementById('upright')).display !== 'none');
      assert.equal(showing, expected, name);
      await context.close();
    }
  });

test('a notch\'s safe-area inset moves the counters out from under it, and follows it when it changes',
  { timeout: 120000 }, async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 1);
    await waitUntil(page, 'the firefighter in play', shown, player, 30000);
    const gold = async () => (await uiPoint(page, 'txtGold'))?.y;
    const plain = await gold();
    assert.ok(plain !== undefined, 'the gold counter shows');
    // The browser's env(safe-area-inset-top) of a phone with a notch (the page reads it as the
    // padding it gives its own element), and a turn of the phone that reports it.
    const notch = (px) => ask(page, 'a notch on the screen', (top) => {
      let style = document.getElementById('notch');
      if (!style) document.head.appendChild(style = Object.assign(document.createElement('style'), { id: 'notch' }));
      style.textContent = `#safe-area { padding-top: ${top}px !important; }`;
      window.dispatchEvent(new Event('orientationchange'));
    }, px);
    const goldAt = (y, what) => waitUntil(page, what, (want) => {
      const y = Module.ccall('brigade_ui_center', 'number', ['string', 'number'], ['txtGold', 1]);
      const box = Module.canvas.getBoundingClientRect();
      return Math.abs(box.top + (Module.canvas.height - y) / (Module.canvas.height / box.height) - want) < 1.5;
    }, y, 10000);
    await notch(40);
    await goldAt(plain + 40, 'the gold counter 40 px lower, under the notch');
    await shot(page, 'web-notch.png');
    await notch(0);
    await goldAt(plain, 'the gold counter back where it was');
    assert.deepEqual(errors, [], 'no errors in the console');
    await context.close();
  });

test('a window whose browser refuses storage tells the player once that progress will not be kept',
  { timeout: 120000 }, async () => {
    const context = await phone(browser);
    // As a site's frame with third-party storage blocked: IndexedDB refuses to open.
    await context.addInitScript(() => {
      IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    });
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 1);
    await waitUntil(page, 'the firefighter in play', shown, player, 30000);
    await waitUntil(page, 'the notice on the play screen', shown, 'txtNotSaved', 10000);
    assert.match(await uiText(page, 'txtNotSaved'), /^Progress cannot be saved: .*will not be kept/);
    await shot(page, 'web-storage-refused.png');
    assert.deepEqual(errors, [], 'no errors in the console');
    await context.close();
  });

// Into the building, then along the floor to the first room's fire: once it is out, the firefighter
// kicks the room's door open. Each kick asks the browser to buzz, under the vibration switch
// (navigator.vibrate stands in for the phone's, counting what it is asked).
test('a door kick buzzes the phone with the vibration switch on, and not with it off', { timeout: 180000 }, async () => {
  let kickedAfter = 0;
  for (const [name, on] of [['on', 1], ['off', 0]]) {
    const context = await phone(browser);
    await context.addInitScript(() => {
      Navigator.prototype.vibrate = function (ms) { (window.buzzes ||= []).push(ms); return true; };
    });
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 1);
    await waitUntil(page, 'the firefighter in play', shown, player, 30000);
    assert.equal(await saveInt(page, 'OpenVirate', on), 1);
    const buzzes = () => ask(page, 'the buzzes asked for', () => (window.buzzes || []).length);
    const started = Date.now();
    await touchDrag(page, { x: 180, y: 400 }, { x: 180, y: 300 }, 200, 3000);  // up, into the building
    await page.waitForTimeout(2000);
    await touchDrag(page, { x: 180, y: 400 }, { x: 100, y: 400 }, 200, 6000);  // along the floor to the fire
    if (on) {
      await waitUntil(page, 'a buzz on the door kick', () => (window.buzzes || []).length > 0, null, 20000);
      kickedAfter = Date.now() - started;
    } else {
      // As long as the kick took with the switch on, and a little more.
      await page.waitForTimeout(Math.max(0, kickedAfter + 3000 - (Date.now() - started)));
    }
    assert.equal((await buzzes()) > 0, Boolean(on), `buzzes with the switch ${name}`);
    assert.deepEqual(errors, [], 'no errors in the console');
    await context.close();
  }
});

// With the autoplay policy a phone's browser enforces, and every read of the page made without a
// gesture (as page.evaluate is not), only the player's tap may start the sound.
test('with the autoplay policy enforced the sound waits for the first tap, starts on it, and stops while the page is hidden',
  { timeout: 120000 }, async () => {
    const strict = await launch(['--autoplay-policy=document-user-activation-required']);
    try {
      const context = await phone(strict);
      const page = await context.newPage();
      const errors = watchErrors(page);
      const cdp = await context.newCDPSession(page);
      const state = '(Module.SDL2?.audioContext?.state ?? "none")';
      const hide = (h) => readWithoutGesture(cdp, `(() => {
        Object.defineProperty(document, 'hidden', { value: ${h}, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: '${h ? 'hidden' : 'visible'}', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      })()`);
      await page.goto(server.url, { waitUntil: 'domcontentloaded' });
      await waitWithoutGesture(cdp, 'the firefighter in play',
        `window.Module?.calledRun && Module.ccall('brigade_object_shown', 'number', ['string'], ['${player}']) === 1`, 30000);
      await waitWithoutGesture(cdp, 'the game\'s audio context', 'Boolean(Module.SDL2?.audioContext)', 10000);
      // Were it running already, the browser would not be enforcing the policy and nothing below
      // would tell whether the tap started it.
      assert.equal(await readWithoutGesture(cdp, state), 'suspended', 'held before the first tap');
      await page.waitForTimeout(500);
      assert.equal(await readWithoutGesture(cdp, state), 'suspended', 'still held with no tap');

      await tap(page, { x: 180, y: 240 });
      await waitWithoutGesture(cdp, 'the sound started by the tap', `${state} === 'running'`, 10000);

      await hide(true);
      await waitWithoutGesture(cdp, 'the sound stopped on a hidden page', `${state} === 'suspended'`, 5000);
      await hide(false);
      await waitWithoutGesture(cdp, 'the sound back with the page', `${state} === 'running'`, 5000);
      assert.deepEqual(errors, [], 'no errors in the console');
    } finally {
      await strict.close();
    }
  });

// The test page up to play, with gold of its own put in the save and copied to IndexedDB.
async function playWithGold(page, url = server.url) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await waitForFrames(page, 1);
  await waitUntil(page, 'the firefighter in play', shown, player, 30000);
  return saveGold(page);
}

async function saveGold(page) {
  const gold = 1000 + Math.floor(Math.random() * 100000);
  const written = await ask(page, 'the count of save copies', () => Module.brigadeSavesWritten);
  assert.equal(await saveInt(page, 'Gold', gold), 1);
  await waitUntil(page, 'the save copied to IndexedDB', (n) => Module.brigadeSavesWritten > n, written, 10000);
  return gold;
}

test('a link hands the game only options that write nothing; with any other the game starts plain and the save stays',
  { timeout: 180000 }, async () => {
    const context = await phone(browser);
    const given = (...args) => args.map((a) => `arg=${encodeURIComponent(a)}`).join('&');
    // The address that once wiped the save: a recording of the touches written over it.
    const page = await context.newPage();
    const errors = watchErrors(page);
    const gold = await playWithGold(page);
    const kept = Object.keys(await storedSaves(page)).sort();
    await page.goto(`${server.url}?${given('--record', '/saves/brigade/prefs.db')}`, { waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 30);
    await waitUntil(page, 'the firefighter in play', shown, player, 30000);
    // Hidden, the page copies the save to IndexedDB, as it does before a phone puts it away.
    const written = await ask(page, 'the count of save copies', () => Module.brigadeSavesWritten);
    await setHidden(page, true);
    await waitUntil(page, 'the save copied to IndexedDB', (n) => Module.brigadeSavesWritten > n, written, 10000);
    const stored = await storedSaves(page);
    assert.deepEqual(Object.keys(stored).sort(), kept, 'no file added to the save folder');
    assert.ok(stored['/saves/brigade/prefs.db'].bytes > 0, 'the save is not emptied');
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 1);
    await waitUntil(page, 'the firefighter in play after the reload', shown, player, 30000);
    assert.equal(await savedInt(page, 'Gold'), gold, 'the gold saved before the link is still there');
    assert.deepEqual(errors, [], 'no errors in the console');
    await page.close();

    // What each address hands the game, read from the page with the game's downloads refused.
    const look = await context.newPage();
    await look.route(/\.(js|wasm|data)$/, (route) => route.abort());
    const warnings = [];
    look.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    const passed = [
      [],
      ['--scene', 'Scenes/Showcase'],
      ['--seed', '7', '--stats', '--size', '540x960', '--insets', '0,0,0,40'],
      ['--preview', 'shop', '--level', '2'],
    ];
    const refused = [
      ['--record', '/saves/brigade/prefs.db'],
      ['--screenshot', '/saves/brigade/prefs.db'],
      ['--ledger', '/saves/brigade/prefs.db'],
      ['--data-dir', '/tmp'],
      ['--resources', '/saves'],
      ['--replay', '/saves/brigade/prefs.db'],
      ['--headless', '--frames', '1'],
      ['--frames', '1'],
      ['--autoplay', '--levels', '1'],
      ['--scene', 'Scenes/Start', '--record', '/saves/brigade/prefs.db'],
      ['--stats', 'constructor'],
    ];
    for (const [args, expected] of [...passed.map((a) => [a, a]), ...refused.map((a) => [a, []])]) {
      const before = warnings.length;
      await look.goto(`${server.url}?${given(...args)}`, { waitUntil: 'domcontentloaded' });
      const taken = await ask(look, 'the arguments taken from the address', () => window.brigade.arguments);
      assert.deepEqual(taken, expected, `the game's arguments from ${args.join(' ')}`);
      const said = warnings.slice(before).filter((w) => /arguments in the address are ignored/.test(w));
      assert.equal(said.length, expected === args ? 0 : 1, `one warning for ${args.join(' ')} when it is refused (${said})`);
    }
    await context.close();
  });

test('a second tab on the same save says the game is open in the first, loads nothing and leaves the save alone',
  { timeout: 180000 }, async () => {
    const context = await phone(browser);
    const first = await context.newPage();
    const errors = watchErrors(first);
    await playWithGold(first);
    // The first tab's frames held while the second opens, so the save in IndexedDB is what it was.
    await ask(first, 'the frame loop held', () => Module.pauseMainLoop());
    const kept = await storedSaves(first);

    const second = await context.newPage();
    const secondErrors = watchErrors(second);
    const requested = [];
    second.on('request', (r) => requested.push(new URL(r.url()).pathname));
    await second.goto(server.url, { waitUntil: 'domcontentloaded' });
    await waitUntil(second, 'the second tab telling the game is open elsewhere', () => window.brigade.stage === 'elsewhere', null, 15000);
    const told = await ask(second, 'what the second tab shows', () => ({
      text: document.getElementById('problem-text').textContent,
      visible: !document.getElementById('problem').hidden,
      loading: !document.getElementById('loading').hidden,
      game: typeof window.Brigade,
    }));
    assert.ok(told.visible && !told.loading, 'the message shows in place of the loading bar');
    assert.match(told.text, /already open in another tab/);
    assert.equal(told.game, 'undefined', 'the game\'s script never ran');
    await second.waitForTimeout(500);
    assert.deepEqual(requested.filter((p) => /\.(js|wasm|data)$/.test(p)), [], 'no game download');
    assert.deepEqual(await storedSaves(second), kept, 'the save in IndexedDB is as the first tab left it');
    await shot(second, 'web-open-elsewhere.png');

    // Back in the first tab (its page hidden meanwhile, as a tab behind another is), play goes on
    // and saves.
    await first.bringToFront();
    await ask(first, 'the frame loop going again', () => Module.resumeMainLoop());
    const frames = await ask(first, 'the frame count', () => window.brigade.frames);
    await waitForFrames(first, frames + 30, 30000);
    const gold = await saveGold(first);
    assert.equal(await savedInt(first, 'Gold'), gold);

    // Once the first tab is closed, a reload of the second plays on what the first saved.
    await first.close();
    await second.reload({ waitUntil: 'domcontentloaded' });
    await waitForFrames(second, 1);
    await waitUntil(second, 'the firefighter in play in the second tab', shown, player, 30000);
    assert.equal(await savedInt(second, 'Gold'), gold, 'the gold the first tab saved');
    assert.deepEqual([...errors, ...secondErrors], [], 'no errors in the console');
    await context.close();
  });

// The browser takes the game's WebGL context away and gives it back, as a phone short of memory
// does: meanwhile the game runs on drawing nothing and the notice offers a reload; once it is back
// the same scene draws again, with no GL complaint at any point. A loss that lasts is left by the
// notice's button, which reloads into play.
test('a lost screen draws nothing, offers a reload, and once given back draws the same scene', { timeout: 180000 }, async () => {
  const context = await phone(browser);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  await waitForFrames(page, 1);
  await waitUntil(page, 'the firefighter in play', shown, player, 30000);
  await waitForFrames(page, 60, 30000);
  const before = await pictureStats(page);
  // What the browser says of the context, heard by the test itself.
  const lose = () => {
    window.screenLoser = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.screenHeard = '';
    Module.canvas.addEventListener('webglcontextlost', () => { window.screenHeard = 'lost'; });
    Module.canvas.addEventListener('webglcontextrestored', () => { window.screenHeard = 'restored'; });
    window.screenLoser.loseContext();
  };
  const notice = () => ({
    ...window.brigade,
    shown: !document.getElementById('reset').hidden,
    button: document.getElementById('reset-reload').getBoundingClientRect().height > 0,
  });

  await ask(page, 'the screen taken away', lose);
  await waitUntil(page, 'the screen lost', () => window.screenHeard === 'lost');
  await waitForFrames(page, (await ask(page, 'the frame count', () => window.brigade.frames)) + 30, 30000);
  assert.deepEqual(errors, [], 'no GL call while the screen is gone');
  const lost = await ask(page, 'the reset notice', notice);
  assert.ok(lost.shown && lost.button && lost.screenLost, 'the notice with its reload button shows');

  await ask(page, 'the screen given back', () => window.screenLoser.restoreContext());
  await waitUntil(page, 'the screen back', () => window.screenHeard === 'restored');
  await waitForFrames(page, (await ask(page, 'the frame count', () => window.brigade.frames)) + 30, 30000);
  const after = await pictureStats(page);
  const back = await ask(page, 'the reset notice', notice);
  assert.ok(!back.shown, 'the notice is gone');
  const change = difference(before, after);
  console.log(`picture change over a lost and restored screen: ${change.toFixed(2)} of 255`);
  assert.ok(change < 4, `the same scene draws again (mean difference ${change.toFixed(2)} of 255)`);
  assert.ok(after.colours > before.colours / 2, `a whole picture, not a blank (${after.colours} colours, ${before.colours} before)`);
  assert.equal(await objectShown(page, player), true, 'the firefighter still in play');
  assert.deepEqual(errors, [], 'no console error');
  await shot(page, 'web-screen-restored.png');

  // A loss that is not given back: the button reloads into play.
  await ask(page, 'the screen taken away again', lose);
  await waitUntil(page, 'the reset notice', () => !document.getElementById('reset').hidden);
  await Promise.all([page.waitForEvent('load', { timeout: 30000 }), page.tap('#reset-reload')]);
  await waitForFrames(page, 10);
  const reloaded = await ask(page, 'the reset notice', notice);
  assert.ok(!reloaded.shown && reloaded.screenResets === 0, 'a fresh page that plays');
  assert.deepEqual(errors, [], 'no console error');
  await context.close();
});

test('a browser without Web Locks plays as before, and says in the console that it cannot tell about other tabs',
  { timeout: 90000 }, async () => {
    const context = await phone(browser);
    await context.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
    const page = await context.newPage();
    const warnings = [];
    page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 10);
    assert.ok(warnings.some((w) => /cannot tell whether the game is open in another tab \(no Web Locks\)/.test(w)),
      `the warning (${warnings})`);
    await context.close();
  });

test('the page players get offers a script no file system and no hooks; the test page has them',
  { timeout: 120000 }, async () => {
    const hooks = ['brigade_saved_int', 'brigade_save_int', 'brigade_object_shown', 'brigade_object_position',
      'brigade_ui_center', 'brigade_ui_text', 'brigade_game_seconds', 'brigade_time_scale'];
    const offered = (page, script) => ask(page, 'what the page offers a script', async ([names, src]) => {
      const text = await (await fetch(src)).text();
      return {
        globals: ['FS', 'IDBFS', 'MEMFS', 'ENV', 'ccall', 'cwrap'].filter((n) => n in window),
        module: ['FS', 'ccall', 'cwrap', ...names.map((n) => `_${n}`)].filter((n) => n in Module),
        script: names.filter((n) => text.includes(n)),
      };
    }, [hooks, script]);
    const context = await phone(browser);
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(server.releaseUrl, { waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 30);
    assert.deepEqual(await offered(page, 'index.js'), { globals: [], module: [], script: [] }, 'the page players get');
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 30);
    assert.deepEqual(await offered(page, 'index-test.js'),
      { globals: [], module: ['FS', 'ccall', ...hooks.map((n) => `_${n}`)], script: hooks }, 'the test page');
    assert.deepEqual(errors, [], 'no errors in the console');
    await context.close();
  });

// Offline is both the browser's network turned off for the page and the server gone (a service
// worker's own fetches do not follow the page's network setting).
test('installable and offline: the manifest and its icons, a service worker in control, a reload without network plays',
  { timeout: 180000 }, async () => {
    const site = await serve();
    const context = await phone(browser);
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(site.releaseUrl, { waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 10);
    const manifest = await ask(page, 'the manifest and its icons', async () => {
      const link = document.querySelector('link[rel=manifest]');
      if (!link) return null;
      const m = await (await fetch(link.href)).json();
      const icons = await Promise.all((m.icons || []).map((icon) => new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve(`${icon.sizes} ${icon.type} drawn ${img.naturalWidth}x${img.naturalHeight}`);
        img.onerror = () => resolve(`${icon.sizes} ${icon.src} did not load`);
        img.src = new URL(icon.src, link.href).href;
      })));
      return { name: m.name, display: m.display, orientation: m.orientation, start: m.start_url,
               colours: [m.theme_color, m.background_color].every((c) => /^#[0-9a-f]{6}$/i.test(c || '')), icons };
    });
    assert.deepEqual(manifest, { name: 'Brigade', display: 'fullscreen', orientation: 'portrait', start: 'index.html',
      colours: true, icons: ['192x192 image/png drawn 192x192', '512x512 image/png drawn 512x512'] });

    await waitUntil(page, 'the service worker active', () => navigator.serviceWorker.ready.then((r) => !!r.active), null, 30000);
    await page.reload({ waitUntil: 'domcontentloaded' });
    await waitForFrames(page, 10);
    assert.ok(await ask(page, 'the page\'s service worker', () => !!navigator.serviceWorker.controller),
      'a service worker controls the page after a reload');

    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await site.close();
    await page.reload({ waitUntil: 'domcontentloaded' });
    const offline = await waitForFrames(page, 30);
    assert.equal(offline.stage, 'playing', 'the game plays from the kept build');
    assert.deepEqual(errors, [], 'no errors in the console');
    assert.equal(await ask(page, 'a file the build does not keep', () =>
      fetch(`not-kept-${Date.now()}.txt`).then((r) => `answered ${r.status}`, () => 'no network')), 'no network',
      'the network really was off');
    await context.close();
  });

// The server play-web.sh runs: each file's compressed copy to a browser that takes it, the right
// type, and the page, manifest and service worker checked on every visit while a versioned address
// is kept for a year.
test('play-web.sh serves the compressed copies with their encoding, type and cache rule', { timeout: 60000 }, async () => {
  const { spawn } = await import('node:child_process');
  const http = await import('node:http');
  const port = 18400 + Math.floor(Math.random() * 500);
  const server = spawn('python3', ['-B', path.join(webDir, '..', 'scripts', 'serve-web.py'), webDir, String(port)],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  try {
    await new Promise((resolve, reject) => { server.stdout.once('data', resolve); server.once('exit', reject); });
    const head = (name, accept) => new Promise((resolve, reject) => {
      http.request({ host: '127.0.0.1', port, path: name, method: 'HEAD', headers: { 'Accept-Encoding': accept } }, (res) => {
        resolve([res.headers['content-type'], res.headers['content-encoding'] || 'none', res.headers['cache-control']].join(' | '));
        res.resume();
      }).on('error', reject).end();
    });
    const cases = [
      ['/index.wasm', 'gzip, deflate, br', 'application/wasm | br | no-cache'],
      ['/index.wasm?v=0123abcd', 'gzip', 'application/wasm | gzip | public, max-age=31536000, immutable'],
      ['/index.data', 'br;q=0, gzip', 'application/octet-stream | gzip | no-cache'],
      ['/index.js', '', 'text/javascript; charset=utf-8 | none | no-cache'],
      ['/', 'br', 'text/html; charset=utf-8 | br | no-cache'],
      ['/sw.js', 'br', 'text/javascript; charset=utf-8 | br | no-cache'],
      ['/manifest.webmanifest', 'identity', 'application/manifest+json | none | no-cache'],
      ['/icons/icon-512.png', 'br', 'image/png | none | no-cache'],
    ];
    for (const [name, accept, expected] of cases) assert.equal(await head(name, accept), expected, `${name} taking "${accept}"`);
  } finally {
    server.kill();
  }
});
