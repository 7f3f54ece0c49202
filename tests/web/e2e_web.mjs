// End-to-end check of the browser build in headless Chromium, driven like a
// phone (touch) and then like a desktop (mouse). It serves the site itself
// (tools/web/serve.py on 127.0.0.1), so it can take the server away:
//   node tests/web/e2e_web.mjs SITE_DIR [SHOTS_DIR]
// 0. Every compressed twin of the site decodes to its file's bytes. A first
//    visit on a browser of its own, straight to level 1: no file is
//    downloaded twice before it plays (the worker takes what the page
//    fetched from the browser's cache).
// 1. A cold start on a throttled link ("Fast 4G", 9 Mbit/s, 40 ms), a phone
//    at devicePixelRatio 2.6: the progress bar names the total of the start
//    and reaches it; the canvas is the window in device pixels; the first
//    menu frame comes with its time and the bytes fetched, level 1 playable
//    with its bytes;
//    no pack of a level not yet needed is asked for (level 1 and the next,
//    level 2, only). The first tap asks for full screen and starts the
//    sound; store links open past the pop-up blocker (it is on), from a
//    quick tap and from a press the game takes before the finger lifts. In
//    portrait the "turn your phone" layer covers the game. The phone gets
//    the 2x set; no start pack holds the music, the settings art or the
//    end-of-level art; a panel opened before its pack is in waits, then draws.
// 2. In level 1 the first listed item is tapped at its catalogue position:
//    the score changes and the store holds SCORE 100; a tap on an empty spot
//    costs 50 exactly once. A hidden page stops its frames and its sound.
//    The page asks for persistent storage.
// 3. Reload: the store read back from the browser's storage still says 50.
// 4. The server is taken away: the page starts from its offline cache and
//    plays level 1 again; level 3, never fetched, says it cannot be
//    downloaded and leaves the store alone; with the server back, "Try
//    again" brings level 3. One offline cache.
// 4b. A new build (this one with a one-line change: the program and a
//    start-pack file changed) on the returning phone: it fetches the
//    program once and the changed pack, nothing else; the cache keeps the
//    files both builds use and drops the rest; offline, levels 1-3 play.
// 5. The browser is closed and started again on the same profile: still 50.
//    With the mouse: a rewarded video asked for too early is refused in a
//    box (the browser's own), a later one plays and one hint more is stored;
//    a click opens a store link; clicks go to level 1 and one click on an empty spot costs 50.
// 6. Lighthouse (mobile preset) on a fresh browser: its scores are printed.
// No console errors, failed requests or page errors at any point (but where
// the server is away on purpose). Prints the measured numbers and a closing
// "N passed, N failed" line. Times are reported, never checked.
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { check, launchOptions, serverPort, summary } from './web_lib.mjs';

const SITE = process.argv[2];
const SHOTS = process.argv[3] || '';
if (!SITE) {
  console.error('usage: node tests/web/e2e_web.mjs SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const HERE = path.dirname(new URL(import.meta.url).pathname);

// Design frame of the game (y up) and the places tapped in it.
const DESIGN = { w: 1024, h: 768 };
const PLAY_BUTTON = [512, 322];
const BUNCH_1 = [212, 475];
const LEVEL_1 = [144, 488];
const BUTTERFLY = [788.99688702, 636.49633802];  // level 1, item 1
const EMPTY_SPOT = [450, 450];  // level 1: far from all ten items and the bars
const REWARD_BUTTON = [73, 509];  // main menu
const RATE_BUTTON = [511, 130];  // main menu
const MORE_BUTTON = [813, 181];  // main menu
const MENU_EMPTY_SPOT = [300, 200];  // main menu: no button
const SETTING_BUTTON = [69, 633];  // main menu
const LEVEL_2 = [386, 488];
const LEVEL_3 = [627, 488];
const PLAY_BACK = [62, 722];  // play screen: back to level selection
const SCORE_BOX = { x: 640, y: 700, w: 140, h: 44 };  // around the play screen's score label (710, 720)
// A landscape phone, at a phone's pixel density: the game is drawn at the
// window's size in device pixels.
const VIEWPORT = { width: 900, height: 560 };
const DPR = 2.6;
const FAST_4G = { offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
const STORE_PAGE = 'https://play.google.com/store/apps/details?id=com.quillmere.game';
const PUBLISHER_PAGE = 'https://play.google.com/store/apps/dev?id=Quillmere';
const NEW_SCREEN_SHARE = 0.25;
const STILL_SHARE = 0.05;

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

// --- the server ----------------------------------------------------------------
/**
 * tools/web/serve.py on 127.0.0.1; port 0 the first time (a free one), then
 * the same. `log` has every answer: { t (epoch ms), path, code, bytes }.
 */
class Server {
  constructor(site) { this.site = site; this.port = 0; this.child = null; this.log = []; }
  async start() {
    const child = spawn('python3', [path.join(HERE, '../../tools/web/serve.py'), '--port', String(this.port), this.site],
      { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, QM_SERVE_LOG: '1' } });
    this.child = child;
    let rest = '';
    child.stderr.on('data', (d) => {
      const lines = (rest + d).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const m = /"(?:GET|HEAD) (\S+) HTTP\/[\d.]+" (\d{3}) (\d+)$/.exec(line);
        if (m) this.log.push({ t: Date.now(), path: m[1], code: Number(m[2]), bytes: Number(m[3]) });
        else if (line.trim()) console.error(line);
      }
    });
    const port = await serverPort(child);
    this.port = port;
    this.url = `http://127.0.0.1:${port}/`;
  }
  async stop() {
    if (!this.child) return;
    const child = this.child;
    this.child = null;
    const gone = new Promise((resolve) => child.on('exit', resolve));
    child.kill();
    await gone;
  }
}
const server = new Server(SITE);

// --- the page ----------------------------------------------------------------
// What the page does, seen from inside: full-screen requests, the loader's
// texts and bar widths, animation frames asked for.
function pageProbe() {
  window.__qm = { fullScreen: 0, loader: [], frames: 0, persistAsked: 0 };
  if (navigator.storage && navigator.storage.persist) {
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { window.__qm.persistAsked++; return persist(); };
  }
  const request = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (...args) {
    window.__qm.fullScreen++;
    return request.apply(this, args);
  };
  const raf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (fn) { window.__qm.frames++; return raf.call(window, fn); };
  const watch = () => {
    const text = document.getElementById('loader-text'), bar = document.getElementById('loader-bar');
    if (!text) { setTimeout(watch, 5); return; }
    new MutationObserver(() => window.__qm.loader.push([text.textContent, parseFloat(bar.style.width) || 0]))
      .observe(document.getElementById('loader'), { subtree: true, childList: true, characterData: true, attributes: true });
  };
  watch();
}

class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];     // the program's log lines, in order
    this.problems = [];  // console errors, page errors, failed requests
    this.expectFailures = false;  // the server is away on purpose
    this.requests = [];  // every URL asked for, in order
    page.on('console', (m) => {
      if (m.type() === 'error' && !this.expectFailures) this.problems.push('console error: ' + m.text());
      else this.lines.push(m.text());
    });
    page.on('pageerror', (e) => this.problems.push('page error: ' + e.message));
    page.on('request', (r) => this.requests.push(r.url()));
    page.on('requestfailed', (r) => { if (!this.expectFailures) this.problems.push('request failed: ' + r.url()); });
    page.on('response', (r) => { if (r.status() >= 400) this.problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  }

  /** Opens (or reloads) the page; `whileLoading` runs once the loading bar is part way. */
  async open(reload = false, whileLoading = null) {
    this.lines = [];
    if (reload) await this.page.reload();
    else await this.page.goto(server.url);
    if (whileLoading) {
      await this.page.waitForFunction(() => parseFloat(document.getElementById('loader-bar').style.width) >= 40,
        null, { timeout: 60000 });
      await whileLoading();
    }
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
    return this.page.screenshot({ clip, type: 'png', scale: 'css' });
  }

  /** Waits for a still screen (different from `previous`, when given). */
  async settle(previous, seconds = 30) {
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

  async tap(point) {
    const [x, y] = this.at(point);
    await this.page.touchscreen.tap(x, y);
  }

  /** Milliseconds since the page started once no screen waits for its art (and its fade is over). */
  async artIn() {
    await this.page.waitForTimeout(50);
    await this.page.waitForFunction(() => window.Module.qmWaiting === 0, null, { timeout: 60000 });
    await this.page.waitForTimeout(550);
    return this.page.evaluate(() => performance.now());
  }

  /** Bytes the page has received (headers included) up to `ms` after it started. */
  async bytesBy(ms) {
    return this.page.evaluate((t) => {
      const nav = performance.getEntriesByType('navigation')[0];
      return performance.getEntriesByType('resource').filter((e) => e.responseEnd <= t)
        .reduce((sum, e) => sum + e.transferSize, nav ? nav.transferSize : 0);
    }, ms);
  }

  levelPacks() {
    return [...new Set(this.requests.map((u) => /packs\/(?:2x\/)?level(\d+)\./.exec(u)).filter(Boolean).map((m) => Number(m[1])))]
      .sort((a, b) => a - b);
  }

  async waitLayer() {
    return this.page.evaluate(() => {
      const w = document.getElementById('wait');
      return { shown: getComputedStyle(w).display !== 'none', text: document.getElementById('wait-text').textContent,
               retry: !document.getElementById('wait-retry').hidden };
    });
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
}

async function saveShot(png, name) {
  if (!SHOTS) return;
  fs.mkdirSync(SHOTS, { recursive: true });
  fs.writeFileSync(path.join(SHOTS, name), png);
}

const LAUNCH = launchOptions({
  // The pop-up blocker stays on: the store link must get through it.
  ignoreDefaultArgs: ['--disable-popup-blocking'],
  args: ['--disable-sync', '--disable-quic',
    // More flags for measuring, e.g. "--disable-gpu-vsync --disable-frame-rate-limit".
    ...(process.env.QM_CHROMIUM_ARGS || '').split(' ').filter(Boolean)],
  viewport: VIEWPORT,
});
const PHONE = { ...LAUNCH, hasTouch: true, isMobile: true, deviceScaleFactor: DPR };
const numbers = {};
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-web-profile-'));

/** Store pages are answered here: nothing leaves the machine. */
async function keepOffTheNet(context) {
  await context.route((url) => !url.host.startsWith('127.0.0.1'), (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<title>store page</title>' }));
}

async function phoneSession() {
  const context = await chromium.launchPersistentContext(profile, PHONE);
  try {
    await keepOffTheNet(context);
    await context.addInitScript(pageProbe);
    const page = context.pages()[0] || await context.newPage();
    const game = new GamePage(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', FAST_4G);

    // --- a cold start, throttled ---
    // (The loading bar's picture, when screenshots are asked for, costs the
    // start a little time.)
    numbers.fast4gFirstFrameMs = Math.round(await game.open(false, SHOTS ? async () =>
      saveShot(await page.screenshot({ type: 'png', scale: 'css' }), '00-loading.png') : null));
    numbers.bytesBeforeFirstFrame = await game.bytesBy(numbers.fast4gFirstFrameMs);
    const site = await page.evaluate(() => window.QM_SITE);
    // A phone's screen draws the pictures 2.3 times their design size: the
    // double-density set, when the build has one.
    const density = await page.evaluate(() => window.Module.qmDensity);
    const set = site.sets[String(density)];
    check(density === 2 && site.sets['2'] && game.lines.some((l) => l.endsWith(`pictures at density ${density}`)),
      'the phone fetches the 2x pictures for its screen and the game draws at that density', `density ${density}`);
    // What cannot show before the first tap or a level's end is not in a start pack.
    const late = /^(2x\/)?(BG_Sound\.mp3|LC_.*|Play_Shop_.*|congratulations_title\.png|lvl_completed\.png|level_next\.png|setting_.*|settings_title\.png)$/;
    const early = Object.entries(site.sets).flatMap(([d, st]) => st.packs[0].files.filter((f) => late.test(f[0]))
      .map((f) => `${d}x ${f[0]}`));
    check(Object.values(site.sets).every((st) => st.packs[0].name === 'start') && early.length === 0,
      'no start pack holds the music, the settings art or the end-of-level and shop art', early.join(' '));
    numbers.density = density;
    const startBytes = set.start.reduce((s, f) => s + f.bytes, 0);
    const loader = await page.evaluate(() => window.__qm.loader);
    const totalText = `of ${(startBytes / 1e6).toFixed(1)} MB`;
    const widths = loader.map((l) => l[1]);
    check(loader.length > 3 && loader.every((l) => l[0].endsWith(totalText)) &&
      widths.every((w, i) => i === 0 || w >= widths[i - 1]) && widths[widths.length - 1] === 100 &&
      loader[loader.length - 1][0].startsWith(`Loading… ${(startBytes / 1e6).toFixed(1)} MB`),
      'the loading bar counts the start\'s bytes up to the total it names', JSON.stringify(loader.slice(-3)));
    check(numbers.bytesBeforeFirstFrame < startBytes + 64 * 1024,
      'before the first frame only the start is downloaded', `${numbers.bytesBeforeFirstFrame} bytes, start ${startBytes}`);
    check(game.levelPacks().length === 0, 'no level pack before the menu', game.levelPacks().join());
    // The loading view (the menu's picture comes inside the page) is on
    // screen before the program's downloads go out, so they never hold it up.
    const paint = await page.evaluate((urls) => {
      const fcp = performance.getEntriesByName('first-contentful-paint')[0];
      const starts = performance.getEntriesByType('resource').filter((e) => urls.some((u) => e.name.endsWith(u)))
        .map((e) => e.startTime);
      const picture = document.getElementById('loader-picture');
      return { fcp: fcp ? Math.round(fcp.startTime) : null, firstDownload: Math.round(Math.min(...starts)),
        downloads: starts.length, preview: /^data:image\/jpeg;base64,/.test(picture ? picture.src : '') };
    }, set.start.slice(0, 2).map((f) => f.url));
    check(paint.preview && paint.fcp !== null && paint.downloads === 2 && paint.firstDownload >= paint.fcp,
      'the loading view with its picture is painted before the program downloads',
      JSON.stringify(paint));

    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(canvas[0] === Math.round(VIEWPORT.width * DPR) && canvas[1] === Math.round(VIEWPORT.height * DPR),
      `the game draws at the window's device pixels (devicePixelRatio ${DPR})`, canvas.join('x'));
    const r = game.rect;
    check(Math.abs(r.w - VIEWPORT.width) < 1.5 && Math.abs(r.h - VIEWPORT.height) < 1.5,
      'the canvas fills the landscape window', JSON.stringify(r));

    const main = await game.settle();
    check(colourCount(main) > 16, 'the main menu is drawn');
    await saveShot(main, '01-main-menu.png');
    await saveShot(await page.screenshot({ type: 'png', scale: 'css' }), '00-phone-page.png');
    check(await game.storeGet('ISFristTime') === 1 && await game.storeGet('SCORE') === 0 &&
      await game.storeGet('NHINTS') === 3, 'a first run: the defaults are stored');
    check(await game.storeGet('NO_SUCH_KEY') === null, 'an absent key reads as null');

    // Portrait: the game is covered by the "turn your phone" layer.
    await page.setViewportSize({ width: VIEWPORT.height, height: VIEWPORT.width });
    const turn = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    await saveShot(await page.screenshot({ type: 'png', scale: 'css' }), '06-portrait.png');
    await page.setViewportSize(VIEWPORT);
    const turnLandscape = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    check(turn === 'flex' && turnLandscape === 'none', 'portrait shows "turn your phone", landscape the game',
      `${turn}, then ${turnLandscape}`);

    // The first tap, on no button: the sound device is made only then (the
    // start does not spend its time on one that cannot sound yet), and runs.
    const audioState = () => page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext
      ? window.Module.SDL2.audioContext.state : 'none');
    numbers.soundBeforeTap = await audioState();
    await game.tap(MENU_EMPTY_SPOT);
    await page.waitForFunction(() => window.__qm.fullScreen > 0, null, { timeout: 5000 }).catch(() => {});
    check(await page.evaluate(() => window.__qm.fullScreen) === 1, 'the first tap asks for full screen');
    await page.waitForFunction(() => window.Module.SDL2 && window.Module.SDL2.audioContext &&
      window.Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 }).catch(() => {});
    check(numbers.soundBeforeTap === 'none' && await audioState() === 'running',
      'the sound waits for the first tap and starts with it', `${numbers.soundBeforeTap}, then ${await audioState()}`);

    // Store links get past the pop-up blocker (it is on): a quick tap, which
    // the game takes after the finger has lifted, and a press held long
    // enough for the game to take it before, which opens the page only when
    // the finger lifts.
    const windowFrom = async (action) => {
      const opened = context.waitForEvent('page', { timeout: 5000 }).catch(() => null);
      const early = await action();
      const win = await opened;
      let url = null;
      if (win) {
        await win.waitForLoadState().catch(() => {});
        url = win.url();
        await win.close();
      }
      await page.bringToFront();
      return { early, url };
    };
    const quick = await windowFrom(() => game.tap(RATE_BUTTON));
    check(quick.url === STORE_PAGE, 'a tap on "Rate" opens the store page', String(quick.url));
    await page.waitForTimeout(600);  // the menu's touch lock
    const held = await windowFrom(async () => {
      const [x, y] = game.at(MORE_BUTTON);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await page.waitForTimeout(400);  // many frames: the game has taken the press
      const early = context.pages().length;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      return early;
    });
    check(held.early === 1 && held.url === PUBLISHER_PAGE,
      'a held press on "More Games" opens the publisher page when the finger lifts', JSON.stringify(held));
    check(await page.evaluate(() => window.__qm.fullScreen) === 1, 'full screen is asked for once');
    await page.waitForTimeout(600);  // the menu's touch lock

    // To level 1 as fast as the screens come, still throttled (the page's
    // downloads: once the offline worker has taken over, its own are not
    // throttled here, so times are left to tools/web/bench_load.mjs).
    await game.tap(PLAY_BUTTON);
    await game.artIn();
    const bunches = await game.settle(main);
    await saveShot(bunches, '02-bunches.png');
    await game.tap(BUNCH_1);
    await game.artIn();
    const levels = await game.settle(bunches);
    await saveShot(levels, '03-levels.png');
    await game.tap(LEVEL_1);
    numbers.bytesThroughLevel1 = await game.bytesBy(await game.artIn());
    const play = await game.settle(levels);
    await saveShot(play, '04-level1.png');
    const drawnEarly = await page.evaluate(() => window.Module.qmDrawnEarly);
    check(drawnEarly.length === 0, 'the menu and level 1 draw nothing of the packs that come later', drawnEarly.join());
    await page.waitForTimeout(2000);  // time for any background download to start
    check(JSON.stringify(game.levelPacks()) === '[1,2]', 'only level 1 and the next one are downloaded',
      game.levelPacks().join());
    const wrongSet = game.requests.filter((u) => /packs\//.test(u) && /packs\/2x\//.test(u) !== (density === 2));
    check(wrongSet.length === 0, `every pack comes from the ${density}x set`, wrongSet.join(' '));
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // The score label is still before the find and shows a new number after.
    const tapInPlay = async (point, what) => {
      const before = game.touchLines();
      await game.tap(point);
      await page.waitForTimeout(500);  // any second report of the tap would be in by now
      check(game.touchLines() - before === 1, `${what}: the tap reaches the game once`,
        `${game.touchLines() - before} touch lines`);
    };
    const scoreBefore = await game.shot(SCORE_BOX);
    await page.waitForTimeout(1000);
    check((await game.shot(SCORE_BOX)).equals(scoreBefore), 'the score label is still before the find');
    await tapInPlay(BUTTERFLY, 'the butterfly');
    const found = await game.storeSettlesAt('SCORE', 100);
    check(found === 100, 'finding the butterfly stores SCORE 100', String(found));
    await page.waitForTimeout(1000);  // the +100 pop-up has flown and gone
    const scoreAfter = await game.shot(SCORE_BOX);
    check(changedShare(scoreBefore, scoreAfter) > 0.02, 'the score on screen changed');
    await saveShot(await game.shot(), '05-level1-found.png');
    await tapInPlay(EMPTY_SPOT, 'a miss');
    const missed = await game.storeSettlesAt('SCORE', 50);
    check(missed === 50, 'one miss costs 50 once', String(missed));

    // A hidden page: no frames, no sound; both back when it shows again.
    const hide = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    await page.waitForTimeout(300);
    const framesHidden = await page.evaluate(() => window.__qm.frames);
    await page.waitForTimeout(1000);
    const framesLater = await page.evaluate(() => window.__qm.frames);
    const soundHidden = await audioState();
    await hide(false);
    await page.waitForTimeout(500);
    const framesShown = await page.evaluate(() => window.__qm.frames);
    check(framesLater === framesHidden && soundHidden === 'suspended' && framesShown > framesLater + 5 &&
      await audioState() === 'running', 'a hidden page stops its frames and its sound, and starts them again',
      `frames ${framesHidden} -> ${framesLater} -> ${framesShown}, sound ${soundHidden}`);
    await game.waitSaved();

    numbers.reloadFirstFrameMs = Math.round(await game.open(true));
    check(await game.storeGet('SCORE') === 50, 'after a reload the store still holds SCORE 50');
    await game.settle();
    check(game.problems.length === 0, 'no console errors, failed requests or page errors (phone)', game.problems.join('; '));
    // A headless browser never grants it; asking is the page's part.
    numbers.persisted = await page.evaluate(() => window.Module.qmPersisted);
    check(await page.evaluate(() => window.__qm.persistAsked) >= 1, 'the page asks for persistent storage');
  } finally {
    await context.close();
  }
}

// A first visit straight to level 1, on a browser of its own (no routes:
// the driver's request routing would turn the browser's cache off). Until
// level 1 plays no file is downloaded twice: the offline worker takes what
// the page fetched from the browser's cache.
async function firstVisitSession() {
  const browser = await chromium.launch(LAUNCH);
  try {
    const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, isMobile: true, deviceScaleFactor: DPR });
    const game = new GamePage(await context.newPage());
    const since = server.log.length;
    await game.open();
    let screen = await game.settle();
    for (const point of [PLAY_BUTTON, BUNCH_1, LEVEL_1]) {
      await game.tap(point);
      await game.artIn();
      screen = await game.settle(screen);
    }
    const playable = Date.now();
    const served = {};
    for (const e of server.log.slice(since).filter((x) => x.t <= playable)) served[e.path] = (served[e.path] || 0) + 1;
    const twice = Object.entries(served).filter(([, n]) => n > 1).map(([u, n]) => `${u} x${n}`);
    check(twice.length === 0 && Object.keys(served).some((u) => /packs\/2x\/level1\./.test(u)),
      'before level 1 plays the worker fetches nothing the page already fetched', twice.join(' ') || Object.keys(served).join(' '));
    check(game.problems.length === 0, 'no page errors (first visit)', game.problems.join('; '));
  } finally {
    await browser.close();
  }
}

// A panel opened before its pictures are in: the menu's settings popup
// while the settings pack is held back. It waits behind the bar, then draws.
async function earlyPanelSession() {
  const browser = await chromium.launch(LAUNCH);
  let release = () => {};
  const held = new Promise((done) => { release = done; });
  try {
    const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, isMobile: true, deviceScaleFactor: DPR });
    await context.route(/packs\/(2x\/)?settings\./, async (route) => { await held; await route.continue(); });
    const game = new GamePage(await context.newPage());
    const page = game.page;
    await game.open();
    const menu = await game.settle();
    await game.tap(SETTING_BUTTON);
    await page.waitForFunction(() => window.Module.qmWaiting > 0, null, { timeout: 10000 }).catch(() => {});
    await page.waitForTimeout(400);  // past the bar's quiet start
    const early = await page.evaluate(() => ({ waiting: window.Module.qmWaiting, drawn: window.Module.qmDrawnEarly }));
    const layer = await game.waitLayer();
    check(early.waiting > 0 && early.drawn.includes('setting_board.png') && layer.shown && !layer.retry,
      'the settings popup opened before its pictures waits for them behind the bar', JSON.stringify({ early, layer }));
    release();
    await game.artIn();
    const popup = await game.settle(menu);
    check(!(await game.waitLayer()).shown && changedShare(menu, popup) > 0.1,
      'once its pack is in, the settings popup is drawn');
    check(game.problems.length === 0, 'no page errors (a panel before its pictures)', game.problems.join('; '));
  } finally {
    release();
    await browser.close();
  }
}

async function offlineSession() {
  const context = await chromium.launchPersistentContext(profile, PHONE);
  try {
    await keepOffTheNet(context);
    const page = context.pages()[0] || await context.newPage();
    const game = new GamePage(page);
    await server.stop();
    game.expectFailures = true;
    await game.open();
    check(await game.storeGet('SCORE') === 50, 'offline: the page starts from its cache with the stored progress');
    let screen = await game.settle();
    for (const point of [PLAY_BUTTON, BUNCH_1, LEVEL_1]) {
      await game.tap(point);
      screen = await game.settle(screen);
    }
    check(!(await game.waitLayer()).shown && colourCount(screen) > 16, 'offline: level 1, seen before, is played again');
    await saveShot(screen, '07-offline-level1.png');
    await game.tap(PLAY_BACK);
    const levels = await game.settle(screen);
    await game.page.waitForTimeout(600);
    await game.tap(LEVEL_3);
    await page.waitForFunction(() => !document.getElementById('wait-retry').hidden, null, { timeout: 20000 }).catch(() => {});
    const layer = await game.waitLayer();
    check(layer.shown && layer.retry && /could not be downloaded/.test(layer.text),
      'offline: level 3, never fetched, says it cannot be downloaded and offers to try again', JSON.stringify(layer));
    await saveShot(await page.screenshot({ type: 'png', scale: 'css' }), '08-offline-retry.png');
    check(await game.storeGet('SCORE') === 50 && await game.storeGet('LVL_COMPLETED3') === 0,
      'offline: the failed download leaves the store alone');
    await server.start();
    game.expectFailures = false;
    await page.click('#wait-retry');
    await game.artIn();
    const level3 = await game.settle(levels);
    check(!(await game.waitLayer()).shown && colourCount(level3) > 16, 'with the server back, "Try again" brings level 3');
    const caches = await page.evaluate(() => caches.keys());
    check(caches.length === 1, 'one offline cache', caches.join());
    check(game.problems.length === 0, 'no page errors (offline)', game.problems.join('; '));
  } finally {
    await context.close();
  }
}

// --- the site's files ----------------------------------------------------------
/** Every .gz and .br twin decodes to the bytes of the file it stands for. */
function twinsDecode() {
  const bad = [];
  let br = 0, gz = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) { walk(p); continue; }
      const coding = { '.gz': zlib.gunzipSync, '.br': zlib.brotliDecompressSync }[path.extname(e.name)];
      if (!coding) continue;
      const original = p.slice(0, -3);
      try {
        if (!coding(fs.readFileSync(p)).equals(fs.readFileSync(original))) bad.push(path.relative(SITE, p));
      } catch (err) {
        bad.push(`${path.relative(SITE, p)} (${err.message})`);
      }
      if (e.name.endsWith('.br')) br++; else gz++;
    }
  };
  walk(SITE);
  const wasm = fs.readdirSync(SITE).find((f) => /^quillmere\.[0-9a-f]{12}\.wasm$/.test(f));
  check(bad.length === 0 && gz > 0 && br > 0 && fs.existsSync(path.join(SITE, wasm + '.br')),
    `every compressed twin decodes to its file's bytes (${gz} gzip, ${br} brotli; the program has both)`, bad.join(' '));
}

/**
 * Build B: this build with a one-line change, laid out by the build's own
 * tool: the program changed (a custom section more in the wasm: other bytes,
 * the same code) and one file of the start packs changed (the click: a byte
 * more at a picture's end would not survive its recoding for the page).
 */
function buildB() {
  const game = path.join(SITE, '..', 'game');
  const cache = fs.readFileSync(path.join(game, 'CMakeCache.txt'), 'utf8');
  const assets = /^QM_WEB_ASSETS:PATH=(.*)$/m.exec(cache)[1].trim();
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-web-build-b-'));
  const program = path.join(root, 'program');
  fs.mkdirSync(program);
  fs.copyFileSync(path.join(game, 'program', 'quillmere.js'), path.join(program, 'quillmere.js'));
  const section = Buffer.from([0x00, 0x06, 0x04, ...Buffer.from('qm-b'), 0x01]);
  fs.writeFileSync(path.join(program, 'quillmere.wasm'),
    Buffer.concat([fs.readFileSync(path.join(game, 'program', 'quillmere.wasm')), section]));
  const changed = 'click.mp3';
  const mirror = (from, to) => {
    fs.mkdirSync(to, { recursive: true });
    for (const e of fs.readdirSync(from, { withFileTypes: true })) {
      const a = path.join(from, e.name), b = path.join(to, e.name);
      if (e.isDirectory()) mirror(a, b);
      else if (path.relative(assets, a) === changed) fs.writeFileSync(b, Buffer.concat([fs.readFileSync(a), Buffer.from('B')]));
      else fs.symlinkSync(a, b);
    }
  };
  mirror(assets, path.join(root, 'assets'));
  const site = path.join(root, 'site');
  // QM_WEB_SOURCES: another checkout's page and site tool lay B out (to run
  // this check on an older build's code).
  const sources = process.env.QM_WEB_SOURCES || path.join(HERE, '../..');
  const tool = path.join(sources, 'tools/web/make_site.py');
  const cacheArgs = fs.readFileSync(tool, 'utf8').includes('--cache') ? ['--cache', path.normalize(SITE) + '.cache'] : [];
  execFileSync('python3', [tool, '--assets', path.join(root, 'assets'), '--program', program,
    '--web', path.join(sources, 'web'), '--out', site, ...cacheArgs],
  { env: { ...process.env, QM_BROTLI_QUALITY: '5' }, stdio: ['ignore', 'ignore', 'inherit'] });
  return { root, site };
}

/** The files of a site the offline cache may hold under `url` (its paths, "/" the page). */
function siteFiles(site) {
  const out = new Set(['/']);
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      if (e.isDirectory()) walk(path.join(dir, e.name));
      else if (!/\.(gz|br)$/.test(e.name)) out.add('/' + path.relative(site, path.join(dir, e.name)).split(path.sep).join('/'));
    }
  };
  walk(site);
  return out;
}

// A new build on a returning phone that has played levels 1-3: only the
// program and the changed pack come down (the program once), the worker
// keeps every pack the two builds share and drops the rest, and offline
// levels 1-3 still play.
async function updateSession() {
  const b = buildB();
  const siteA = server.site;
  // No routes here (they would turn the browser's cache off); no store link is opened.
  const context = await chromium.launchPersistentContext(profile, PHONE);
  try {
    const page = context.pages()[0] || await context.newPage();
    const game = new GamePage(page);
    const cachedPaths = () => page.evaluate(async () => {
      const names = await caches.keys();
      const all = [];
      for (const n of names) for (const r of await (await caches.open(n)).keys()) all.push(new URL(r.url).pathname);
      return { names, all };
    });
    await game.open();
    const before = await cachedPaths();
    await server.stop();
    server.site = b.site;
    await server.start();
    const since = server.log.length;
    await game.open(true);
    const builds = [siteA, b.site].map((d) => /"build":"([0-9a-f]+)"/.exec(fs.readFileSync(path.join(d, 'index.html'), 'utf8'))[1]);
    check(await page.evaluate(() => window.QM_SITE.build) === builds[1], 'the new build\'s page is shown at once');
    // The new worker has taken over and put its cache in order.
    const filesB = siteFiles(b.site);
    await page.waitForFunction(() => navigator.serviceWorker.controller &&
      navigator.serviceWorker.controller.scriptURL.endsWith('sw.js'), null, { timeout: 20000 });
    let after = await cachedPaths();
    for (let i = 0; i < 40 && after.all.some((u) => !filesB.has(u)); i++) {
      await page.waitForTimeout(250);
      after = await cachedPaths();
    }
    await game.settle();
    await page.waitForTimeout(1500);  // the menu's background downloads, if any
    after = await cachedPaths();
    const fetched = server.log.slice(since).filter((e) => e.code === 200).map((e) => e.path.split('?')[0]);
    const changedB = [...filesB].filter((u) => !siteFiles(siteA).has(u));
    const unexpected = fetched.filter((u) => u !== '/' && u !== '/sw.js' && !changedB.includes(u));
    const wasm = fetched.filter((u) => /quillmere\.[0-9a-f]{12}\.wasm$/.test(u));
    numbers.updateBytes = server.log.slice(since).reduce((n, e) => n + e.bytes, 0);
    check(unexpected.length === 0 && wasm.length === 1 && fetched.some((u) => /packs\/2x\/start\./.test(u)),
      `an update fetches the program (once) and the changed pack only (${(numbers.updateBytes / 1e6).toFixed(2)} MB)`,
      `fetched ${fetched.join(' ')}`);
    const stale = after.all.filter((u) => !filesB.has(u));
    const got = fetched.filter((u) => u !== '/sw.js');
    check(got.every((u) => after.all.includes(u)), 'what the update fetched is in the offline cache',
      `missing ${got.filter((u) => !after.all.includes(u)).join(' ')}; cache ${after.all.join(' ')}`);
    const kept = before.all.filter((u) => filesB.has(u) && u !== '/');
    check(after.names.length === 1 && stale.length === 0 && kept.every((u) => after.all.includes(u)) &&
      kept.some((u) => /packs\/2x\/level3\./.test(u)),
      `the offline cache keeps the ${kept.length} files both builds use and drops the rest`,
      `caches ${after.names.join()}, stale ${stale.join(' ')}, lost ${kept.filter((u) => !after.all.includes(u)).join(' ')}`);

    // Offline it is the worker's cache that plays them: the browser's own
    // cache may have let them go (it does not promise to keep anything).
    await (await context.newCDPSession(page)).send('Network.clearBrowserCache');
    const played = [];
    let why = '';
    try {
      await server.stop();
      game.expectFailures = true;
      await game.open(true);
      let screen = await game.settle();
      for (const point of [PLAY_BUTTON, BUNCH_1]) {
        await game.tap(point);
        screen = await game.settle(screen);
      }
      const levels = screen;
      for (const [n, point] of [[1, LEVEL_1], [2, LEVEL_2], [3, LEVEL_3]]) {
        await page.waitForTimeout(600);
        await game.tap(point);
        screen = await game.settle(levels).catch(() => null);
        const layer = await game.waitLayer();
        if (screen && !layer.shown && colourCount(screen) > 16) played.push(n);
        if (layer.shown) break;
        await game.tap(PLAY_BACK);
        await game.settle(screen);
      }
    } catch (e) {
      why = `; ${e.message.split('\n')[0]}`;
    }
    check(JSON.stringify(played) === '[1,2,3]', 'offline after the update, levels 1-3 play', `played ${played.join()}${why}`);
    // The desktop session goes on with this build again (B goes away).
    server.site = siteA;
    await server.start();
    game.expectFailures = false;
  } finally {
    await context.close();
    if (server.site !== siteA) {  // a failure on the way: the sessions after it get this build back
      await server.stop();
      server.site = siteA;
      await server.start();
    }
    fs.rmSync(b.root, { recursive: true, force: true });
  }
}

/**
 * Lighthouse on its mobile preset (simulated slow link and CPU), on a fresh
 * browser: a report of its scores and of the audits that cost them. The
 * scores are printed, never checked; that Lighthouse runs is.
 */
async function lighthouseReport() {
  let lighthouse;
  try {
    lighthouse = (await import('lighthouse')).default;
  } catch (e) {
    check(false, 'Lighthouse runs', 'lighthouse missing: npm ci (' + e.message + ')');
    return;
  }
  const port = 9300 + Math.floor(Math.random() * 600);
  const browser = await chromium.launch({ ...LAUNCH, args: [...LAUNCH.args, `--remote-debugging-port=${port}`] });
  try {
    const started = Date.now();
    const result = await lighthouse(server.url, {
      port, output: 'json', logLevel: 'error', onlyCategories: ['performance', 'accessibility', 'best-practices'],
    });
    const lhr = result.lhr;
    const scores = Object.fromEntries(Object.entries(lhr.categories).map(([k, c]) => [k, Math.round(c.score * 100)]));
    numbers.lighthouse = scores;
    const costly = Object.values(lhr.audits).filter((a) => typeof a.score === 'number' && a.score < 0.9 &&
      !['informative', 'manual', 'notApplicable'].includes(a.scoreDisplayMode))
      .map((a) => `${a.id}${a.displayValue ? ' ' + a.displayValue : ''}`);
    console.log(`lighthouse (mobile, ${((Date.now() - started) / 1000).toFixed(0)} s): ` +
      Object.entries(scores).map(([k, v]) => `${k} ${v}`).join(', '));
    if (costly.length) console.log('lighthouse: below 0.9: ' + costly.join('; '));
    check(Object.values(scores).every((v) => Number.isFinite(v)), 'Lighthouse runs and scores the page', JSON.stringify(scores));
  } finally {
    await browser.close();
  }
}

/**
 * A host that sends the program as a plain download: streaming compilation
 * refuses anything but application/wasm, so the page compiles it whole.
 */
async function plainProgramSession() {
  const browser = await chromium.launch(LAUNCH);
  try {
    const context = await browser.newContext({ viewport: VIEWPORT, serviceWorkers: 'block' });
    await keepOffTheNet(context);
    let plain = 0;
    await context.route(/quillmere\.[0-9a-f]{12}\.wasm$/, async (route) => {
      const response = await route.fetch();
      const headers = { ...response.headers(), 'content-type': 'application/octet-stream' };
      delete headers['content-encoding'];  // the body handed over is decoded
      delete headers['content-length'];
      plain++;
      await route.fulfill({ status: response.status(), headers, body: await response.body() });
    });
    const game = new GamePage(await context.newPage());
    let started = true;
    await game.open().catch(() => { started = false; });
    check(plain === 1 && started && game.problems.length === 0,
      'a program sent as application/octet-stream starts all the same', `${plain} sent so; ${game.problems.join('; ')}`);
  } finally {
    await browser.close();
  }
}

async function desktopSession() {
  const context = await chromium.launchPersistentContext(profile, LAUNCH);
  try {
    await keepOffTheNet(context);
    const game = new GamePage(context.pages()[0] || await context.newPage());
    await game.open();
    check(await game.storeGet('SCORE') === 50, 'after a browser restart the store still holds SCORE 50');
    const density = await game.page.evaluate(() => window.Module.qmDensity);
    check(density === 1 && game.lines.some((l) => l.endsWith('pictures at density 1')) &&
      !game.requests.some((u) => /packs\/2x\//.test(u)),
      'a 900x560 desktop window fetches and draws the 1x pictures', `density ${density}`);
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
    const opened = context.waitForEvent('page', { timeout: 5000 }).catch(() => null);
    await click(MORE_BUTTON);
    const win = await opened;
    if (win) await win.waitForLoadState().catch(() => {});
    check(win !== null && win.url() === PUBLISHER_PAGE, 'a click on "More Games" opens the publisher page',
      win ? win.url() : 'no window');
    if (win) await win.close();
    await game.page.bringToFront();
    await game.page.waitForTimeout(600);  // the menu's touch lock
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
  twinsDecode();
  await server.start();
  await firstVisitSession();
  await earlyPanelSession();
  await phoneSession();
  await offlineSession();
  await updateSession();
  await desktopSession();
  await plainProgramSession();
  await lighthouseReport();
} catch (e) {
  check(false, 'the road through the page', e.stack || String(e));
} finally {
  await server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log('numbers: ' + JSON.stringify(numbers));
process.exit(summary());
