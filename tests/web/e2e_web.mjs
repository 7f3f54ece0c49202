// End-to-end check of the browser build in headless Chromium, driven like a
// phone (touch) and then like a desktop (mouse):
//   node tests/web/e2e_web.mjs URL [SHOTS_DIR]
// 1. Fresh browser profile: the page loads, the canvas is letterboxed at the
//    game's aspect, the main menu draws. Taps (real touch events) go through
//    play, bunch 1, level 1, and the first one starts the sound. (The
//    driver's page scripts count as gestures, so the sound is first put back
//    in the suspended state a phone's browser leaves it in.)
// 2. The first listed item of level 1 is tapped at its catalogue position:
//    the score on screen changes and the store holds SCORE 100. A tap on an
//    empty spot costs 50 exactly once: a touch is not also taken as a mouse
//    press (one touch line in the game's log per tap).
// 3. Reload: the store read back from the browser's storage still says 50.
// 4. The browser is closed and started again on the same profile: still 50.
//    With the mouse: a rewarded video asked for too early is refused in a
//    box (the browser's own), a later one plays and one hint more is stored;
//    clicks go to level 1 and one click on an empty spot costs 50.
// No console errors, failed requests or page errors at any point. Prints the
// measured numbers and a closing "N passed, N failed" line.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const URL_ = process.argv[2];
const SHOTS = process.argv[3] || '';
if (!URL_) {
  console.error('usage: node tests/web/e2e_web.mjs URL [SHOTS_DIR]');
  process.exit(2);
}

// Design frame of the game (y up) and the places tapped in it.
const DESIGN = { w: 1024, h: 768 };
const PLAY_BUTTON = [512, 322];
const BUNCH_1 = [212, 475];
const LEVEL_1 = [144, 488];
const BUTTERFLY = [788.99688702, 636.49633802];  // level 1, item 1
const EMPTY_SPOT = [450, 450];  // level 1: far from all ten items and the bars
const REWARD_BUTTON = [73, 509];  // main menu
const SCORE_BOX = { x: 640, y: 700, w: 140, h: 44 };  // around the play screen's score label (710, 720)
// A landscape phone: the canvas must be letterboxed left and right.
const VIEWPORT = { width: 900, height: 560 };
// A new screen changes at least this share of the pixels; two shots closer
// than STILL_SHARE count as a still screen (sparkles and pulses move a little).
const NEW_SCREEN_SHARE = 0.25;
const STILL_SHARE = 0.05;

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) { passed++; console.log(`ok: ${what}`); }
  else { failed++; console.log(`FAIL: ${what}${detail ? ' (' + detail + ')' : ''}`); }
  return ok;
}

function chromiumPath() {
  if (process.env.QM_CHROMIUM) return process.env.QM_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (apt-get install chromium, or set QM_CHROMIUM)');
  }
}

// --- PNG pixels (Chromium's screenshots: 8-bit RGB or RGBA, not interlaced) ---
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unexpected PNG format');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error('unexpected PNG colour type ' + data[9]);
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels: out };
}

/** Share of pixels whose colour differs by more than 5% in any channel. */
function changedShare(pngA, pngB) {
  const a = decodePng(pngA), b = decodePng(pngB);
  if (a.width !== b.width || a.height !== b.height) return 1;
  let changed = 0;
  for (let i = 0; i < a.width * a.height; i++) {
    for (let k = 0; k < 3; k++) {
      if (Math.abs(a.pixels[i * a.channels + k] - b.pixels[i * b.channels + k]) > 13) { changed++; break; }
    }
  }
  return changed / (a.width * a.height);
}

/** Number of distinct colours (up to 64): more than a few means something was drawn. */
function colourCount(png) {
  const a = decodePng(png), seen = new Set();
  for (let i = 0; i < a.width * a.height && seen.size < 64; i += 7) {
    seen.add((a.pixels[i * a.channels] << 16) | (a.pixels[i * a.channels + 1] << 8) | a.pixels[i * a.channels + 2]);
  }
  return seen.size;
}

// --- the page ----------------------------------------------------------------
class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];     // the program's log lines, in order
    this.problems = [];  // console errors, page errors, failed requests
    page.on('console', (m) => {
      if (m.type() === 'error') this.problems.push('console error: ' + m.text());
      else this.lines.push(m.text());
    });
    page.on('pageerror', (e) => this.problems.push('page error: ' + e.message));
    page.on('requestfailed', (r) => this.problems.push('request failed: ' + r.url()));
    page.on('response', (r) => { if (r.status() >= 400) this.problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  }

  async open(reload = false) {
    this.lines = [];
    if (reload) await this.page.reload();
    else await this.page.goto(URL_);
    await this.page.waitForFunction(() => window.Module && window.Module.qmFirstFrameMs !== undefined,
      null, { timeout: 60000 });
    this.rect = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    return this.page.evaluate(() => window.Module.qmFirstFrameMs);
  }

  /** Page point of a design point (y up). */
  at([x, y]) {
    return [this.rect.x + (x * this.rect.w) / DESIGN.w, this.rect.y + ((DESIGN.h - y) * this.rect.h) / DESIGN.h];
  }

  shot(box) {
    const clip = box
      ? { x: this.rect.x + (box.x * this.rect.w) / DESIGN.w, y: this.rect.y + ((DESIGN.h - box.y - box.h) * this.rect.h) / DESIGN.h,
          width: (box.w * this.rect.w) / DESIGN.w, height: (box.h * this.rect.h) / DESIGN.h }
      : { x: this.rect.x, y: this.rect.y, width: this.rect.w, height: this.rect.h };
    return this.page.screenshot({ clip, type: 'png' });
  }

  /** Waits for a still screen (different from `previous`, when given). */
  async settle(previous, seconds = 20) {
    const deadline = Date.now() + seconds * 1000;
    let last = await this.shot(), still = 0;
    while (Date.now() < deadline) {
      await this.page.waitForTimeout(250);
      const now = await this.shot();
      still = changedShare(last, now) < STILL_SHARE ? still + 1 : 0;
      if (still >= 2 && (!previous || changedShare(previous, now) >= NEW_SCREEN_SHARE)) return now;
      last = now;
    }
    throw new Error(previous ? 'no new still screen' : 'the screen did not come to rest');
  }

  touchLines() { return this.lines.filter((l) => /POSX====|Use_Obj\[/.test(l)).length; }

  async storeGet(key) { return this.page.evaluate((k) => window.Module.qmStoreGet(k), key); }

  /** The stored value once it reads `value` (within `ms`), then still so a second later. */
  async storeSettlesAt(key, value, ms = 5000) {
    await this.page.waitForFunction(([k, v]) => window.Module.qmStoreGet(k) === v, [key, value], { timeout: ms })
      .catch(() => {});
    await this.page.waitForTimeout(1000);
    return this.storeGet(key);
  }

  async waitSaved() {
    await this.page.waitForFunction(() => window.Module.qmSaveIdle() && window.Module.qmSaves > 0, null, { timeout: 10000 });
  }

  /** Animation frames per second over `seconds`, counted in the page. */
  async frameRate(seconds) {
    return this.page.evaluate((s) => new Promise((done) => {
      let n = 0; const t0 = performance.now();
      const tick = (t) => { n++; if (t - t0 < s * 1000) requestAnimationFrame(tick); else done((n * 1000) / (t - t0)); };
      requestAnimationFrame(tick);
    }), seconds);
  }
}

async function saveShot(png, name) {
  if (!SHOTS) return;
  fs.mkdirSync(SHOTS, { recursive: true });
  fs.writeFileSync(path.join(SHOTS, name), png);
}

const LAUNCH = {
  executablePath: chromiumPath(),
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // More flags for measuring, e.g. "--disable-gpu-vsync --disable-frame-rate-limit".
    ...(process.env.QM_CHROMIUM_ARGS || '').split(' ').filter(Boolean)],
  viewport: VIEWPORT,
};
const numbers = {};
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-web-profile-'));

async function phoneSession() {
  const context = await chromium.launchPersistentContext(profile, { ...LAUNCH, hasTouch: true, isMobile: true });
  try {
    const game = new GamePage(context.pages()[0] || await context.newPage());
    numbers.firstFrameMs = await game.open();
    const vw = VIEWPORT.width, vh = VIEWPORT.height, r = game.rect;
    check(Math.abs(r.w / r.h - DESIGN.w / DESIGN.h) < 0.01 && Math.abs(r.h - vh) < 1.5 && Math.abs(r.x - (vw - r.w) / 2) < 1.5,
      'the canvas fills the height at the game\'s aspect, centred', JSON.stringify(r));

    const main = await game.settle();
    check(colourCount(main) > 16, 'the main menu is drawn');
    await saveShot(main, '01-main-menu.png');
    await saveShot(await game.page.screenshot({ type: 'png' }), '00-phone-page.png');
    check(await game.storeGet('ISFristTime') === 1 && await game.storeGet('SCORE') === 0 &&
      await game.storeGet('NHINTS') === 3, 'a first run: the defaults are stored');
    check(await game.storeGet('NO_SUCH_KEY') === null, 'an absent key reads as null');

    // A tap that changes the screen ends during the fade, where the game drops
    // it: those are checked by the screen that follows.
    const tapTo = async (point, previous) => {
      const [x, y] = game.at(point);
      await game.page.touchscreen.tap(x, y);
      return game.settle(previous);
    };
    // A tap in the play screen: the game logs each touch once when it ends.
    const tapInPlay = async (point, what) => {
      const before = game.touchLines();
      const [x, y] = game.at(point);
      await game.page.touchscreen.tap(x, y);
      await game.page.waitForTimeout(500);  // any second report of the tap would be in by now
      check(game.touchLines() - before === 1, `${what}: the tap reaches the game once`,
        `${game.touchLines() - before} touch lines`);
    };

    const audioState = () => game.page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext
      ? window.Module.SDL2.audioContext.state : 'none');
    await game.page.evaluate(() => window.Module.SDL2.audioContext.suspend());
    numbers.soundBeforeTap = await audioState();
    const bunches = await tapTo(PLAY_BUTTON, main);
    await saveShot(bunches, '02-bunches.png');
    check(numbers.soundBeforeTap === 'suspended' && await audioState() === 'running',
      'the sound waits for the first tap and starts with it', `${numbers.soundBeforeTap}, then ${await audioState()}`);
    const levels = await tapTo(BUNCH_1, bunches);
    await saveShot(levels, '03-levels.png');
    const play = await tapTo(LEVEL_1, levels);
    await saveShot(play, '04-level1.png');

    // The score label is still before the find and shows a new number after.
    const scoreBefore = await game.shot(SCORE_BOX);
    await game.page.waitForTimeout(1000);
    check((await game.shot(SCORE_BOX)).equals(scoreBefore), 'the score label is still before the find');
    await tapInPlay(BUTTERFLY, 'the butterfly');
    const found = await game.storeSettlesAt('SCORE', 100);
    check(found === 100, 'finding the butterfly stores SCORE 100', String(found));
    await game.page.waitForTimeout(1000);  // the +100 pop-up has flown and gone
    const scoreAfter = await game.shot(SCORE_BOX);
    check(changedShare(scoreBefore, scoreAfter) > 0.02, 'the score on screen changed');
    await saveShot(await game.shot(), '05-level1-found.png');
    await tapInPlay(EMPTY_SPOT, 'a miss');
    const missed = await game.storeSettlesAt('SCORE', 50);
    check(missed === 50, 'one miss costs 50 once', String(missed));

    numbers.playFps = await game.frameRate(5);
    await game.waitSaved();

    const reloadMs = await game.open(true);
    numbers.reloadFirstFrameMs = reloadMs;
    check(await game.storeGet('SCORE') === 50, 'after a reload the store still holds SCORE 50');
    await game.settle();
    check(game.problems.length === 0, 'no console errors, failed requests or page errors (phone)', game.problems.join('; '));
  } finally {
    await context.close();
  }
}

async function desktopSession() {
  const context = await chromium.launchPersistentContext(profile, LAUNCH);
  try {
    const game = new GamePage(context.pages()[0] || await context.newPage());
    await game.open();
    check(await game.storeGet('SCORE') === 50, 'after a browser restart the store still holds SCORE 50');
    check(await game.storeGet('ISFristTime') === 1, 'a second run keeps the first-run flag');
    const click = async (point) => {
      const [x, y] = game.at(point);
      await game.page.mouse.click(x, y);
    };
    // The menu asks the simulated networks for a video when it opens and they
    // take 1.5 s to have one: a click at once is told so in a box (the
    // browser's own), a click later plays the video and earns a hint.
    const boxes = [];
    game.page.on('dialog', (d) => { boxes.push(d.message()); d.accept(); });
    await click(REWARD_BUTTON);
    for (let i = 0; i < 40 && boxes.length === 0; i++) await game.page.waitForTimeout(250);
    check(boxes.length === 1 && boxes[0] === 'Alert\n\nReward Not Avalible At this Time',
      'a video asked for before one is ready: the browser shows the game\'s box', JSON.stringify(boxes));
    let screen = await game.settle();
    await game.page.waitForTimeout(2500);
    await click(REWARD_BUTTON);
    const hints = await game.storeSettlesAt('NHINTS', 4, 30000);
    check(hints === 4, 'a watched rewarded video stores one more hint', `NHINTS ${hints}`);
    screen = await game.settle();
    for (const point of [PLAY_BUTTON, BUNCH_1, LEVEL_1]) {
      await click(point);
      screen = await game.settle(screen);
    }
    const before = game.touchLines();
    await click(EMPTY_SPOT);
    const missed = await game.storeSettlesAt('SCORE', 0);
    check(game.touchLines() - before === 1 && missed === 0,
      'mouse clicks reach level 1 and a missed click costs 50 once',
      `${game.touchLines() - before} touch lines, SCORE ${missed}`);
    check(game.problems.length === 0, 'no console errors, failed requests or page errors (desktop)', game.problems.join('; '));
  } finally {
    await context.close();
  }
}

try {
  await phoneSession();
  await desktopSession();
} catch (e) {
  check(false, 'the road through the page', e.stack || String(e));
} finally {
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log('numbers: ' + JSON.stringify(numbers));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
