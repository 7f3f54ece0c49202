// Zoom, pan and the tap rule in the browser build, in headless Chromium as
// a 6.4-inch 2340x1080 phone (touch, devicePixelRatio 3) whose browser
// toolbar shows at first:
//   node tests/web/zoom_web.mjs SITE_DIR [SHOTS_DIR]
//   node tests/web/zoom_web.mjs SITE_DIR --timing   # the tap's delay only (any build)
// 1. The game is sized for the whole screen; once the toolbar has gone (full
//    screen, asked for by the first tap) the canvas fills the screen with no
//    bars.
// 2. In level 1: a two-finger pinch that moves (zoom 2.5 about the first
//    item, the picture under the fingers staying under them), then a
//    one-finger pan; neither finds nor costs 50. A tap where the item now
//    shows finds it (SCORE 100). A two-finger tap costs nothing. The wheel
//    zooms the game, never the page; nothing scrolls; the page's own zoom
//    stays 1.
// 3. The delay of a tap: touch-down to the "+100" (the score lands 0.7 s
//    after its pop-up starts), for presses held 40 to 500 ms (reported).
// No console errors or page errors. Prints "N passed, N failed".
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';
import { check, launchOptions, serveSite, summary } from './web_lib.mjs';

const SITE = process.argv[2];
const TIMING_ONLY = process.argv[3] === '--timing';
const SHOTS = TIMING_ONLY ? '' : process.argv[3] || '';
if (!SITE) {
  console.error('usage: node tests/web/zoom_web.mjs SITE_DIR [SHOTS_DIR | --timing]');
  process.exit(2);
}

const DESIGN = { w: 1024, h: 768 };
const MENU_EMPTY_SPOT = [300, 200];
const PLAY_BUTTON = [512, 322];
const BUNCH_1 = [212, 475];
const LEVEL_1 = [144, 488];
// Level 1's listed items (their catalogue places, design frame, y up).
const BUTTERFLY = [788.99688702, 636.49633802];
const LISTED = [[865.49676502, 178.49728402], [282.49795502, 216.49720802], [843.99676502, 371.49682602],
  [624.99725302, 561.49646002]];
// Listed in their slots once those four are found.
const LISTED_NEXT = [[946.99658202, 583.99639902], [372.49774202, 624.99633802], [79.49835202, 299.99700902],
  [639.49719202, 324.99694802]];
const EMPTY_SPOT = [450, 450];
// The phone: 2340 x 1080 at devicePixelRatio 3, so 780 x 360 CSS pixels;
// with the toolbar showing the window is 56 CSS pixels shorter.
const SCREEN = { width: 780, height: 360 };
const WITH_TOOLBAR = { width: 780, height: 304 };
const DPR = 3;
const POPUP_TO_SCORE_MS = 700;  // the pop-up's flight and fade before the points land

// Seen from inside the page: when a finger went down, and when the score
// changed (polled every animation frame).
function probe() {
  window.__zoom = { touchAt: 0, liftAt: 0, scoreAt: 0, score: null };
  window.addEventListener('touchstart', () => { window.__zoom.touchAt = performance.now(); }, { capture: true });
  window.addEventListener('touchend', () => { window.__zoom.liftAt = performance.now(); }, { capture: true });
  const poll = () => {
    const get = window.Module && window.Module.qmStoreGet;
    if (get) {
      const now = get('SCORE');
      if (window.__zoom.score !== null && now !== window.__zoom.score) window.__zoom.scoreAt = performance.now();
      window.__zoom.score = now;
    }
    requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
}

async function main() {
  const server = await serveSite(SITE);
  const browser = await chromium.launch(launchOptions());
  const problems = [];
  try {
    const context = await browser.newContext({
      viewport: WITH_TOOLBAR, screen: SCREEN, deviceScaleFactor: DPR, hasTouch: true, isMobile: true,
    });
    await context.addInitScript(probe);
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') problems.push('console error: ' + m.text()); });
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
    const cdp = await context.newCDPSession(page);
    await page.goto(server.url);
    await page.waitForFunction(() => window.Module && window.Module.qmFirstFrameMs !== undefined, null,
      { timeout: 60000 });

    let rect;
    const measure = async () => {
      rect = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height };
      });
      return rect;
    };
    const at = ([x, y]) => [rect.x + (x * rect.w) / DESIGN.w, rect.y + ((DESIGN.h - y) * rect.h) / DESIGN.h];
    // A design-frame step (y up) in CSS pixels (y down).
    const by = ([dx, dy]) => [(dx * rect.w) / DESIGN.w, (-dy * rect.h) / DESIGN.h];
    const tap = async (p) => { const [x, y] = at(p); await page.touchscreen.tap(x, y); };
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1 })),
    });
    const screenIn = async () => {
      await page.waitForTimeout(100);
      await page.waitForFunction(() => window.Module.qmWaiting === 0, null, { timeout: 60000 });
      await page.waitForTimeout(1200);  // the fade
    };
    const score = () => page.evaluate(() => window.Module.qmStoreGet('SCORE'));
    const shot = async (name) => {
      const png = await page.screenshot({ type: 'png', scale: 'css' });
      if (SHOTS) {
        fs.mkdirSync(SHOTS, { recursive: true });
        fs.writeFileSync(path.join(SHOTS, name), png);
      }
      return png;
    };

    // --- 1. sized for the screen; full screen without bars ---
    const buffer = await page.evaluate(() => [document.getElementById('canvas').width,
      document.getElementById('canvas').height]);
    if (!TIMING_ONLY) {
      check(buffer[0] === SCREEN.width * DPR && buffer[1] === SCREEN.height * DPR,
        'the game draws at the whole screen\'s device pixels, toolbar or not', buffer.join('x'));
    }
    await measure();
    await tap(MENU_EMPTY_SPOT);  // the first tap asks for full screen
    await page.waitForTimeout(300);
    // Full screen on a phone: the toolbar slides away, the window grows.
    await page.setViewportSize(SCREEN);
    await page.waitForTimeout(700);
    await measure();
    if (!TIMING_ONLY) {
      check(Math.abs(rect.x) < 1 && Math.abs(rect.y) < 1 && Math.abs(rect.w - SCREEN.width) < 1 &&
        Math.abs(rect.h - SCREEN.height) < 1, 'in full screen the canvas fills the screen, no bars',
        JSON.stringify(rect));
    }
    await shot('zoom-00-menu.png');

    // --- to level 1 ---
    await tap(PLAY_BUTTON);
    await screenIn();
    await tap(BUNCH_1);
    await screenIn();
    await tap(LEVEL_1);
    await screenIn();
    await page.waitForTimeout(500);
    const whole = await shot('zoom-01-level1.png');

    if (!TIMING_ONLY) {
      // --- 2. a pinch that moves, a pan, then a find where the item shows ---
      const c = at(BUTTERFLY), move = by([-100, -80]), d1 = 40, d2 = 100, steps = 12;
      await touch('touchStart', [[c[0] - d1 / 2, c[1]], [c[0] + d1 / 2, c[1]]]);
      for (let i = 1; i <= steps; i++) {
        const f = i / steps, d = d1 + (d2 - d1) * f, x = c[0] + move[0] * f, y = c[1] + move[1] * f;
        await page.waitForTimeout(20);
        await touch('touchMove', [[x - d / 2, y], [x + d / 2, y]]);
      }
      await touch('touchEnd', []);
      await page.waitForTimeout(300);
      const pinched = await shot('zoom-02-pinched.png');
      check(!pinched.equals(whole), 'the pinch zoomed the picture');
      // One finger drags the zoomed picture 60 right and 40 down.
      const from = at([500, 400]), pan = by([60, -40]);
      await touch('touchStart', [from]);
      for (let i = 1; i <= 8; i++) {
        await page.waitForTimeout(20);
        await touch('touchMove', [[from[0] + (pan[0] * i) / 8, from[1] + (pan[1] * i) / 8]]);
      }
      await touch('touchEnd', []);
      await page.waitForTimeout(1200);
      await shot('zoom-03-panned.png');
      check(await score() === 0, 'the pinch and the pan neither found nor cost 50', `SCORE ${await score()}`);
      // Under the fingers' midpoint, then dragged along: there it is now.
      const seen = [BUTTERFLY[0] - 100 + 60, BUTTERFLY[1] - 80 - 40];
      await tap(seen);
      await page.waitForTimeout(1500);
      await shot('zoom-04-found.png');
      check(await score() === 100, 'a tap where the zoomed picture shows the butterfly finds it', `SCORE ${await score()}`);

      // A two-finger tap on an empty spot: nothing.
      const e = at(EMPTY_SPOT);
      await touch('touchStart', [e, [e[0] + 40, e[1]]]);
      await page.waitForTimeout(60);
      await touch('touchEnd', []);
      // The wheel zooms the game's picture; the page neither zooms nor scrolls.
      await page.mouse.move(...at([600, 400]));
      await page.mouse.wheel(0, -300);
      await page.keyboard.down('Control');
      await page.mouse.wheel(0, -200);  // a touchpad's pinch
      await page.keyboard.up('Control');
      await page.waitForTimeout(1200);
      const view = await page.evaluate(() => ({ scale: window.visualViewport ? window.visualViewport.scale : 1,
        x: window.scrollX, y: window.scrollY }));
      check(view.scale === 1 && view.x === 0 && view.y === 0, 'the page itself never zooms or scrolls',
        JSON.stringify(view));
      check(await score() === 100, 'a two-finger tap and the wheel cost nothing', `SCORE ${await score()}`);
      await shot('zoom-05-wheel.png');
    }

    // --- 3. the tap's delay, touch-down to "+100" ---
    // A pinch in, far enough: the whole picture again (zoom stops at 1).
    const mid = at([512, 400]);
    await touch('touchStart', [[mid[0] - 150, mid[1]], [mid[0] + 150, mid[1]]]);
    for (let i = 1; i <= 10; i++) {
      await page.waitForTimeout(20);
      await touch('touchMove', [[mid[0] - 150 + 14 * i, mid[1]], [mid[0] + 150 - 14 * i, mid[1]]]);
    }
    await touch('touchEnd', []);
    await page.waitForTimeout(500);
    await shot('zoom-06-whole-again.png');
    // The first find of a page costs more (its first pop-up, its first
    // effect): a find of the butterfly goes first when it is still listed.
    if (TIMING_ONLY) {
      await tap(BUTTERFLY);
      await page.waitForTimeout(1000);
    }
    const holds = [40, 120, 250, 500, 40, 120, 250, 500];
    const items = [...LISTED, ...LISTED_NEXT];
    const delays = [], held = [], founds = [];
    for (let i = 0; i < holds.length; i++) {
      if (i === LISTED.length) await page.waitForTimeout(1300);  // the next names come in
      const before = await score();
      await touch('touchStart', [at(items[i])]);
      await page.waitForTimeout(holds[i]);
      await touch('touchEnd', []);
      await page.waitForFunction((s) => window.Module.qmStoreGet('SCORE') !== s, before, { timeout: 5000 })
        .catch(() => {});
      await page.waitForTimeout(100);
      const t = await page.evaluate(() => window.__zoom);
      const found = (await score()) - before === 100;
      founds.push(found);
      // Frames the page skipped (a busy machine) leave no time to trust.
      delays.push(found && t.scoreAt > t.touchAt ? Math.round(t.scoreAt - t.touchAt - POPUP_TO_SCORE_MS) : '?');
      held.push(Math.round(t.liftAt - t.touchAt));
    }
    console.log('zoom-web: touch-down to "+100" (ms) for presses the page saw held ' + held.join(', ') + ' ms: ' +
      delays.join(', '));
    if (!TIMING_ONLY) {
      check(founds.every(Boolean), 'every held or quick tap on a listed item found it', founds.join());
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  for (const p of problems) check(false, p);
  process.exit(summary('zoom-web'));
}

main().catch((e) => { console.error(e); process.exit(1); });
