// The browser build played in headless Chromium, through the browser's own input (touch events
// sent the way a touchscreen sends them, a mouse, devicemotion events) and read back through the
// page's automation hook (window.tiltopia.dump(), the desktop's state dump).
//
//   node tests/web/web_test.mjs URL DESKTOP_BINARY OUT_DIR
//
// Needs playwright-core (NODE_PATH) and Chromium (CHROMIUM, default /usr/bin/chromium).
import { createRequire } from 'module';
import { execFileSync } from 'child_process';
import fs from 'fs';
import path from 'path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const [url, desktop, outDir] = process.argv.slice(2);
if (!url || !desktop || !outDir) {
  console.error('usage: node web_test.mjs URL DESKTOP_BINARY OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const W = 1080, H = 1920;
const launchArgs = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: launchArgs });

let failures = 0;
async function test(name, body) {
  const t0 = Date.now();
  try {
    await body();
    console.log(`ok    ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures++;
    console.log(`FAIL  ${name}: ${e && e.stack ? e.stack : e}`);
  }
}
function check(cond, what) { if (!cond) throw new Error(what); }

// A page of the toy in its own browser context (its own storage unless one is given).
async function openToy(options = {}) {
  const context = options.context || await browser.newContext({
    viewport: options.viewport || { width: W, height: H }, deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: true, userAgent: options.userAgent,
  });
  const page = await context.newPage();
  const log = { errors: [], lines: [] };
  page.on('console', (m) => {
    log.lines.push(m.text());
    if (m.type() === 'error') log.errors.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push('page error: ' + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.tiltopia && window.tiltopia.firstFrameMs() !== null, null, { timeout: 90000 });
  return { context, page, log };
}
const dump = async (page) => JSON.parse(await page.evaluate(() => window.tiltopia.dump()));
const balls = (d) => d.screens.reduce((n, s) => n + s.active_balls, 0);
async function untilTime(page, seconds) {
  await page.waitForFunction((t) => JSON.parse(window.tiltopia.dump()).time >= t, seconds, { timeout: 60000, polling: 50 });
}
// Waits, in game time, for the state to satisfy inTest; returns the last dump.
async function until(page, inTest, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let d;
  for (;;) {
    d = await dump(page);
    if (inTest(d)) return d;
    if (Date.now() > end) throw new Error(what + ' (last dump: time ' + d.time + ')');
    await page.waitForTimeout(100);
  }
}
// Touches through the browser's input pipeline: CDP's touch events arrive at the page exactly as a
// touchscreen's do (touchstart / touchmove / touchend on the canvas).
async function touch(page) {
  const cdp = await page.context().newCDPSession(page);
  return {
    down: (points) => cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points }),
    move: (points) => cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points }),
    up: () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
  };
}
// Two PNG files compared in the browser (it decodes them): in 8x8 blocks, the mean difference of
// the colour channels over the whole picture and the share of blocks within 6 levels.
async function comparePictures(page, fileA, fileB) {
  return page.evaluate(async ([a, b]) => {
    const load = async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const x = await load(a), y = await load(b);
    if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
    const B = 8, bw = Math.floor(x.width / B), bh = Math.floor(x.height / B);
    let sum = 0, close = 0;
    for (let by = 0; by < bh; by++) {
      for (let bx = 0; bx < bw; bx++) {
        let d = 0;
        for (let yy = 0; yy < B; yy++) {
          for (let xx = 0; xx < B; xx++) {
            const i = ((by * B + yy) * x.width + bx * B + xx) * 4;
            for (let k = 0; k < 3; k++) d += Math.abs(x.data[i + k] - y.data[i + k]);
          }
        }
        d /= B * B * 3;
        sum += d;
        if (d <= 6) close++;
      }
    }
    return { mean: sum / (bw * bh), close: close / (bw * bh) };
  }, [fs.readFileSync(fileA).toString('base64'), fs.readFileSync(fileB).toString('base64')]);
}

// The middle of the first screen's play field: any colour of ball spawns there.
const FIELD = { x: 540, y: 1000 };

// --- loading ---------------------------------------------------------------------------------------
let firstLoad;
await test('the page loads and draws with no error on the console', async () => {
  firstLoad = await openToy();
  const { page, log } = firstLoad;
  await untilTime(page, 1.0);
  const d = await dump(page);
  check(log.errors.length === 0, 'console errors: ' + log.errors.join(' | '));
  check(d.display[0] === W && d.display[1] === H, 'display ' + d.display + ', the page is ' + W + 'x' + H);
  check(d.current_screen === 0, 'starts on screen ' + d.current_screen);
  check(await page.evaluate(() => document.getElementById('loading').hidden), 'the loading screen is still shown');
  const shown = await page.evaluate(() => crossOriginIsolated);
  check(shown, 'the page is not cross-origin isolated (no threads)');
});

// --- fingers ---------------------------------------------------------------------------------------
// The field spawns a ball once a finger has rested a fifth of a second (the desktop does the same).
await test('a short touch spawns a ball, a held finger keeps spawning, a lifted one stops', async () => {
  const { page } = firstLoad;
  const t = await touch(page);
  const before = balls(await dump(page));
  await t.down([{ x: FIELD.x, y: FIELD.y, id: 1 }]);
  await page.waitForTimeout(350);
  await t.up();
  const afterTap = await until(page, (d) => balls(d) > before, 'a short touch spawned no ball');
  const tapped = balls(afterTap);
  await t.down([{ x: FIELD.x - 200, y: FIELD.y, id: 2 }]);
  const held = await until(page, (d) => balls(d) >= tapped + 3, 'a held finger spawned fewer than 3 more balls', 20000);
  await t.up();
  await page.waitForTimeout(500);
  const lifted = balls(await dump(page));
  await page.waitForTimeout(1000);
  const later = balls(await dump(page));
  check(later <= lifted, `balls kept coming after the finger lifted: ${lifted} then ${later}`);
  check(balls(held) >= tapped + 3, 'hold');
});

await test('two fingers at once are two fingers; the mouse is a finger too', async () => {
  const { page } = firstLoad;
  const t = await touch(page);
  await t.down([{ x: 300, y: 900, id: 5 }, { x: 780, y: 900, id: 6 }]);
  const start = balls(await dump(page));
  await page.waitForTimeout(1200);
  const two = balls(await dump(page)) - start;
  await t.up();
  // One finger alone over the same time, for comparison.
  await page.waitForTimeout(400);
  await t.down([{ x: 300, y: 900, id: 7 }]);
  const start1 = balls(await dump(page));
  await page.waitForTimeout(1200);
  const one = balls(await dump(page)) - start1;
  await t.up();
  check(two > one, `two held fingers spawned ${two} balls, one finger ${one}`);
  const m0 = balls(await dump(page));
  await page.mouse.move(600, 1100);
  await page.mouse.down();
  await page.waitForTimeout(800);
  await page.mouse.up();
  await until(page, (d) => balls(d) > m0, 'the mouse spawned no ball');
});

// --- what only a touch may ask for, and the browser's own gestures ----------------------------------
await test("the first touch asks for fullscreen, a wake lock and (iOS) the motion sensor; the browser's gestures stay off", async () => {
  const context = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true });
  try {
    // What the page asks of the browser, recorded (headless Chromium has no sensor permission to
    // ask for and refuses wake locks).
    await context.addInitScript(() => {
      window.asked = [];
      DeviceMotionEvent.requestPermission = () => { window.asked.push('motion'); return Promise.resolve('granted'); };
      Object.defineProperty(navigator, 'wakeLock', { value: { request: (type) => {
        window.asked.push('wakelock ' + type);
        return Promise.resolve({ addEventListener() {} });
      } } });
    });
    const toy = await openToy({ context });
    const { page } = toy;
    check((await page.evaluate(() => window.asked)).length === 0, 'asked before any touch');
    await page.touchscreen.tap(540, 1000);
    await page.waitForFunction(() => window.asked.length >= 2 && !!document.fullscreenElement, null, { timeout: 5000 })
      .catch(() => {});
    const asked = await page.evaluate(() => window.asked);
    check(asked.includes('motion') && asked.includes('wakelock screen'), 'asked: ' + JSON.stringify(asked));
    check(await page.evaluate(() => !!document.fullscreenElement), 'no fullscreen after the first touch');
    check(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'),
          'the sound is not running after the first touch');
    // Long-press menus, scrolling and pull to refresh: the page takes these events for itself.
    const kept = await page.evaluate(() => {
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      const drag = new TouchEvent('touchmove', { bubbles: true, cancelable: true });
      canvas.dispatchEvent(menu);
      canvas.dispatchEvent(drag);
      return [menu.defaultPrevented, drag.defaultPrevented, window.scrollY, visualViewport.scale];
    });
    check(kept[0] && kept[1], 'the browser would act on a long press or a drag: ' + JSON.stringify(kept));
    check(kept[2] === 0 && kept[3] === 1, 'the page scrolled or zoomed: ' + JSON.stringify(kept));
  } finally {
    await context.close();
  }
});

// --- tilt ------------------------------------------------------------------------------------------
// accelerationIncludingGravity as browsers report it: the push against gravity, so a
// device held upright reads (0, +9.81, 0) and one lying on its left side (right side up) (+9.81, 0, 0).
const motion = (page, x, y, z) => page.evaluate(([ax, ay, az]) => {
  window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
    accelerationIncludingGravity: { x: ax, y: ay, z: az }, acceleration: { x: 0, y: 0, z: 0 },
    rotationRate: { alpha: 0, beta: 0, gamma: 0 }, interval: 16,
  }));
}, [x, y, z]);

await test('devicemotion turns gravity: upright, on its side, upside down; Safari on iOS the same', async () => {
  const { page } = firstLoad;
  const cases = [
    { reading: [0, 9.81, 0], want: (g) => g[1] < 0 && Math.abs(g[0]) < 1e-3 * Math.abs(g[1]) + 1, name: 'upright: down the screen' },
    { reading: [9.81, 0, 0], want: (g) => g[0] < 0 && Math.abs(g[1]) < 0.05 * Math.abs(g[0]), name: 'right side up: to the left' },
    { reading: [-9.81, 0, 0], want: (g) => g[0] > 0 && Math.abs(g[1]) < 0.05 * Math.abs(g[0]), name: 'left side up: to the right' },
    { reading: [0, -9.81, 0], want: (g) => g[1] > 0, name: 'upside down: up the screen' },
  ];
  for (const c of cases) {
    await motion(page, ...c.reading);
    await until(page, (d) => c.want(d.gravity), c.name);
  }
  await motion(page, 0, 9.81, 0);
  await until(page, (d) => d.gravity[1] < 0, 'back upright');
  // Safari on iOS reports the opposite sign; the page undoes it.
  const ios = await openToy({ userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1' });
  try {
    await motion(ios.page, -9.81, 0, 0);  // iOS's way of saying: right side up
    await until(ios.page, (d) => d.gravity[0] < 0, 'iOS: right side up should pull to the left');
  } finally {
    await ios.context.close();
  }
});

await test('the automation hook plays script lines from now and refuses bad ones', async () => {
  const { page } = firstLoad;
  const before = await dump(page);
  await page.evaluate(() => window.tiltopia.script('0 tilt -0.7 -0.7 0\n0.2 tap 540 1000\n'));
  const tilted = await until(page, (d) => d.gravity[0] < 0 && d.gravity[1] < 0, 'a scripted tilt did not turn gravity');
  check(tilted.time >= before.time, 'time went back');
  const bad = await page.evaluate(() => { try { window.tiltopia.script('0 wobble 3'); return ''; } catch (e) { return e.message; } });
  check(/wobble|unknown/i.test(bad), 'a bad line was not refused with a message: ' + JSON.stringify(bad));
  await page.evaluate(() => window.tiltopia.script('0 tilt 0 -1 0'));
  await until(page, (d) => Math.abs(d.gravity[0]) < 1e-3 && d.gravity[1] < 0, 'back upright');
});

// --- every screen -----------------------------------------------------------------------------------
// The whole row of screens played in the page: on each, two fingers rest and wander and the device
// tilts; the toy moves on through the arrow button, keeps its frames coming and logs no error.
await test('every screen plays in the page: fingers, tilt and the arrow to the next', async () => {
  const toy = await openToy();
  try {
    const { page, log } = toy;
    const t = await touch(page);
    for (let n = 0; n < 8; n++) {
      const at = await until(page, (d) => d.current_screen === n, `screen ${n} never came`);
      await t.down([{ x: 300, y: 1000, id: 1 }, { x: 780, y: 900, id: 2 }]);
      for (let k = 0; k < 6; k++) {
        await page.waitForTimeout(100);
        await t.move([{ x: 300 + 30 * k, y: 1000 - 20 * k, id: 1 }, { x: 780 - 30 * k, y: 900, id: 2 }]);
      }
      await motion(page, 6, 7, 0);
      await page.waitForTimeout(400);
      await t.up();
      const played = await until(page, (d) => d.gravity[0] < 0, `screen ${n}: the tilt did not reach gravity`);
      await motion(page, 0, 9.81, 0);
      check(played.frame > at.frame + 20, `screen ${n}: frames stalled (${at.frame} then ${played.frame})`);
      check(played.screens[n].active, `screen ${n} is not awake while shown`);
      if (n < 7) await page.evaluate(() => window.tiltopia.script('0.3 tap @RightArrow'));
    }
    check(log.errors.length === 0, 'console errors: ' + log.errors.join(' | '));
  } finally {
    await toy.context.close();
  }
});

// --- the same picture as the desktop -----------------------------------------------------------------
// The first screen after 1.5 s of game time in both: the browser's screenshot of the page and the
// desktop's headless screenshot. Frames in a browser come at the display's pace, so the game times
// differ by up to a frame and moving things (the finger hint, the clouds) stand a little apart;
// the pictures are compared in 8x8 blocks: the mean difference over the whole picture must be small
// and nearly every block must match closely.
// The page's size in CSS pixels and its pixel ratio; the desktop draws the same number of pixels.
for (const [cw, ch, ratio, shape] of [[W, H, 1, 'upright'], [1920, 1080, 1, 'landscape, the play area between bars'],
                                       [390, 844, 3, "a phone's high-density screen, every pixel of it"]]) {
  const w = cw * ratio, h = ch * ratio;
  await test(`a screenshot of the first screen matches the desktop's (${w}x${h}, ${shape})`, async () => {
    const fresh = await openToy({ viewport: { width: cw, height: ch }, deviceScaleFactor: ratio });
    try {
      const desktopPng = path.join(outDir, `desktop-first-${w}x${h}.png`);
      const webPng = path.join(outDir, `web-first-${w}x${h}.png`);
      const script = path.join(outDir, 'first.txt');
      fs.writeFileSync(script, '1.5 screenshot ' + desktopPng + '\n');
      execFileSync(desktop, ['--headless', '--seconds', '1.6', '--display', `${w}x${h}`, '--script', script,
                             '--prefs', path.join(outDir, 'desktop-settings.txt')],
                   { env: { ...process.env, TILTOPIA_NO_AUDIO: '1' }, stdio: ['ignore', 'ignore', 'pipe'] });
      await untilTime(fresh.page, 1.5);
      await fresh.page.screenshot({ path: webPng });
      const cmp = await comparePictures(fresh.page, desktopPng, webPng);
      console.log(`      browser against desktop: mean difference ${cmp.mean?.toFixed(2)} levels a channel, ${(100 * cmp.close).toFixed(1)}% of 8x8 blocks within 6 levels`);
      check(!cmp.size, 'sizes differ: ' + JSON.stringify(cmp.size));
      check(cmp.mean < 3, 'mean difference ' + cmp.mean);
      check(cmp.close > 0.97, 'close blocks ' + cmp.close);
    } finally {
      await fresh.context.close();
    }
  });
}

// --- settings --------------------------------------------------------------------------------------
await test('a grown-up\'s Save survives a reload', async () => {
  const context = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true });
  try {
    let toy = await openToy({ context });
    const start = await dump(toy.page);
    const was = start.settings.ShowTutorial;
    // Through the settings panel as a grown-up does: the gear, the gate if there is one, the tick.
    await toy.page.evaluate(() => window.tiltopia.script('0 tap @OptionsButton'));
    let d = await until(toy.page, (x) => x.widgets.some((w) => w.name === 'TutorialCheckbox' || /^ParentLock/.test(w.name)), 'the gear opened nothing');
    check(d.widgets.some((w) => w.name === 'TutorialCheckbox'), 'no settings panel (a gate is in the way)');
    await toy.page.evaluate(() => window.tiltopia.script('0 tap @TutorialCheckbox\n0.3 tap @SaveButton'));
    await until(toy.page, (x) => x.settings.ShowTutorial !== was, 'the tick did not change the setting');
    await toy.page.waitForTimeout(1000);  // the store reaches IndexedDB a moment after the save
    await toy.page.reload();
    await toy.page.waitForFunction(() => window.tiltopia && window.tiltopia.firstFrameMs() !== null, null, { timeout: 90000 });
    d = await dump(toy.page);
    check(d.settings.ShowTutorial === !was, `after a reload ShowTutorial is ${d.settings.ShowTutorial}, saved ${!was}`);
  } finally {
    await context.close();
  }
});

// --- offline ---------------------------------------------------------------------------------------
await test('after the first visit the toy opens with no network', async () => {
  const context = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true });
  try {
    const toy = await openToy({ context });
    // The service worker has every file once it is active.
    await toy.page.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.ready;
      return !!reg.active && (await caches.keys()).some((k) => k.startsWith('tiltopia-'));
    }, null, { timeout: 60000 });
    await context.setOffline(true);
    await toy.page.reload();
    await toy.page.waitForFunction(() => window.tiltopia && window.tiltopia.firstFrameMs() !== null, null, { timeout: 90000 });
    const d = await dump(toy.page);
    check(d.frame > 0, 'no frame offline');
    check(await toy.page.evaluate(() => crossOriginIsolated), 'offline copy lost the isolation headers');
  } finally {
    await context.close();
  }
});

// --- a failure a parent understands ------------------------------------------------------------------
const loadFailures = [
  { what: 'a failed download', want: /could not be downloaded.*internet connection/i,
    route: (page) => page.route('**/tiltopia.wasm', (r) => r.abort()) },
  { what: 'a web site without the headers threads need', want: /not set up the way Tiltopia needs/i,
    route: (page) => page.route((u) => u.pathname === '/', async (r) => {
      const response = await r.fetch();
      const headers = { ...response.headers() };
      delete headers['cross-origin-opener-policy'];
      delete headers['cross-origin-embedder-policy'];
      await r.fulfill({ response, headers });
    }) },
];
for (const f of loadFailures) {
  await test(`${f.what} is told in plain words`, async () => {
    const context = await browser.newContext({ viewport: { width: W, height: H } });
    try {
      const page = await context.newPage();
      await f.route(page);
      await page.goto(url);
      await page.waitForSelector('#failure:not([hidden])', { timeout: 30000 });
      const text = await page.textContent('#failure-text');
      check(f.want.test(text), 'message: ' + text);
      check(await page.isVisible('#reload'), 'no way to try again');
    } finally {
      await context.close();
    }
  });
}

await firstLoad?.context.close();
await browser.close();
console.log(failures === 0 ? 'web tests: all passed' : `web tests: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
