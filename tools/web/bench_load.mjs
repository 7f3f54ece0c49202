// How long a phone and a desktop wait for the browser build, in headless
// Chromium: a benchmark that prints figures, not a test (nothing here passes
// or fails).
//   node tools/web/bench_load.mjs SITE_DIR [RUNS]        # make web-bench (RUNS 5)
//   QM_BENCH_PROFILES=phone node tools/web/bench_load.mjs SITE_DIR   # one profile
//   QM_BENCH_TRACE=1 ...   also each link and profile's first run, file by
//                          file: when its bytes went out, and how many
// Every byte goes through a shaping proxy on loopback, in front of
// tools/web/serve.py: the page's downloads and its offline worker's alike
// (DevTools throttling does not reach the worker's). The proxy is the link:
// one downlink shared by every connection, at the link's rate, and each
// answer waits one round trip (a new connection one more, its handshake).
// For each link and profile, RUNS cold starts on a fresh browser profile:
//   first frame   the first menu frame, ms since the page started loading
//   bytes before  what the proxy had sent by then (headers and bodies)
//   level 1       playable: the taps Play, bunch 1, level 1 made as soon as
//                 each screen is in (art downloaded, fade over)
//   bytes by then what the proxy had sent by then
//   reload        the page reloaded (the offline cache serves it), and what
//                 the proxy sent for it
// Profiles: "phone" 915x412 CSS px at devicePixelRatio 2.625 with touch (the
// 2x set), "desktop" 1280x720 at 1 with a mouse (the 1x set).
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import http from 'node:http';
import path from 'node:path';

const SITE = process.argv[2];
const RUNS = Number(process.argv[3] || 5);
if (!SITE) {
  console.error('usage: node tools/web/bench_load.mjs SITE_DIR [RUNS]');
  process.exit(2);
}
// QM_BENCH_PROFILES=phone (or a comma list): only those profiles.
const ONLY = (process.env.QM_BENCH_PROFILES || '').split(',').filter(Boolean);
const TRACE = !!process.env.QM_BENCH_TRACE;
const HERE = path.dirname(new URL(import.meta.url).pathname);
const LINKS = {
  fast4g: { bitsPerSecond: 9e6, rttMs: 40 },
  slow3g: { bitsPerSecond: 1.6e6, rttMs: 300 },
};
const PROFILES = {
  phone: { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
  desktop: { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};
// Design frame of the game (y up) and the taps to level 1.
const DESIGN = { w: 1024, h: 768 };
const TO_LEVEL_1 = [[512, 322], [212, 475], [144, 488]];
const FADE_MS = 550;
const CHUNK = 16 * 1024;  // the shaper's grain

function chromiumPath() {
  if (process.env.QM_CHROMIUM) return process.env.QM_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

function serve() {
  const child = spawn('python3', [path.join(HERE, 'serve.py'), '--port', '0', SITE], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /127\.0\.0\.1:(\d+)\//.exec(out);
      if (!m) return;
      const gone = new Promise((done) => child.on('exit', done));
      resolve({ port: Number(m[1]), stop: () => { child.kill(); return gone; } });
    });
    child.on('exit', (code) => reject(new Error('the web server stopped (' + code + ')')));
  });
}

/**
 * The link: a reverse proxy on loopback that delays each answer by a round
 * trip (and a new connection's first by one more) and sends every byte of
 * every answer through one downlink at the link's rate. `sent` lists
 * [time sent (ms, epoch), bytes, url] for each chunk.
 */
function shaper(upstreamPort, link) {
  const sent = [];
  let linkFreeAt = 0;  // epoch ms when the downlink has sent all it was given
  const bytesMs = (n) => (n * 8 * 1000) / link.bitsPerSecond;
  const wait = (ms) => new Promise((r) => setTimeout(r, Math.max(0, ms)));
  const seen = new WeakSet();
  const server = http.createServer(async (req, res) => {
    const arrived = Date.now();
    const fresh = !seen.has(req.socket);
    seen.add(req.socket);
    const upstream = await new Promise((resolve, reject) => {
      const up = http.request({ host: '127.0.0.1', port: upstreamPort, path: req.url, method: req.method,
        headers: req.headers }, resolve);
      up.on('error', reject);
      req.pipe(up);
    }).catch(() => null);
    if (!upstream) { res.writeHead(502); res.end(); return; }
    const chunks = [];
    for await (const c of upstream) chunks.push(c);
    const body = Buffer.concat(chunks);
    await wait(arrived + link.rttMs * (fresh ? 2 : 1) - Date.now());
    // The headers and the body queue on the one downlink.
    const headerBytes = 200 + Object.entries(upstream.headers).reduce((s, [k, v]) => s + k.length + String(v).length + 4, 0);
    let at = Math.max(Date.now(), linkFreeAt) + bytesMs(headerBytes);
    linkFreeAt = at;
    await wait(at - Date.now());
    sent.push([Date.now(), headerBytes, req.url]);
    res.writeHead(upstream.statusCode, upstream.headers);
    for (let i = 0; i < body.length; i += CHUNK) {
      const piece = body.subarray(i, i + CHUNK);
      at = Math.max(Date.now(), linkFreeAt) + bytesMs(piece.length);
      linkFreeAt = at;
      await wait(at - Date.now());
      if (!res.write(piece)) await new Promise((r) => res.once('drain', r));
      sent.push([Date.now(), piece.length, req.url]);
    }
    res.end();
  });
  server.keepAliveTimeout = 60000;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    bytesBy: (epochMs) => sent.filter((s) => s[0] <= epochMs).reduce((n, s) => n + s[1], 0),
    bytesSince: (epochMs) => sent.filter((s) => s[0] > epochMs).reduce((n, s) => n + s[1], 0),
    stop: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
  })));
}

/** Per file of a cold start: its first and last bytes on the link (s) and its bytes, in order sent. */
function trace(sent, start, frame, playable, end) {
  const files = new Map();
  for (const [at, bytes, url] of sent) {
    if (at > end) break;
    const f = files.get(url) || { url, from: at, to: at, bytes: 0 };
    f.to = at;
    f.bytes += bytes;
    files.set(url, f);
  }
  const s = (t) => ((t - start) / 1000).toFixed(2);
  const lines = [...files.values()].map((f) => `  ${s(f.from)}-${s(f.to)} s ${(f.bytes / 1024).toFixed(0).padStart(6)} KiB ` +
    `${f.to <= frame ? 'before the first frame' : f.to <= playable ? 'before level 1' : 'after level 1'}  ${f.url}`);
  return `  first frame ${s(frame)} s, level 1 playable ${s(playable)} s\n` + lines.join('\n');
}

/** Epoch ms of the first menu frame. */
async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && window.Module.qmFirstFrameMs !== undefined, null, { timeout: 300000 });
  return page.evaluate(() => performance.timeOrigin + window.Module.qmFirstFrameMs);
}

async function toLevel1(page, touch) {
  const rect = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.x, y: b.y, w: b.width, h: b.height };
  });
  for (const [x, y] of TO_LEVEL_1) {
    const px = rect.x + (x * rect.w) / DESIGN.w, py = rect.y + ((DESIGN.h - y) * rect.h) / DESIGN.h;
    if (touch) await page.touchscreen.tap(px, py);
    else await page.mouse.click(px, py);
    await page.waitForTimeout(50);
    await page.waitForFunction(() => window.Module.qmWaiting === 0, null, { timeout: 300000 });
    await page.waitForTimeout(FADE_MS);
  }
  return page.evaluate(() => performance.timeOrigin + performance.now());
}

async function run(link, profile, upstreamPort) {
  const proxy = await shaper(upstreamPort, link);
  const browser = await chromium.launch({
    executablePath: chromiumPath(), headless: true, chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update'],
  });
  try {
    const context = await browser.newContext(profile);
    const page = await context.newPage();
    const r = {};
    await page.goto(proxy.url);
    const start = await page.evaluate(() => performance.timeOrigin);
    const frame = await firstFrame(page);
    r.firstFrameMs = Math.round(frame - start);
    r.bytesBefore = proxy.bytesBy(frame);
    r.density = await page.evaluate(() => window.Module.qmDensity);
    const playable = await toLevel1(page, profile.hasTouch);
    r.level1Ms = Math.round(playable - start);
    r.level1Bytes = proxy.bytesBy(playable);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 300000 });
    await page.waitForTimeout(4000);  // the worker's own downloads are over
    const beforeReload = Date.now();
    await page.reload();
    const again = await page.evaluate(() => performance.timeOrigin);
    r.reloadMs = Math.round((await firstFrame(page)) - again);
    r.reloadBytes = proxy.bytesSince(beforeReload);
    r.trace = trace(proxy.sent, start, frame, playable, beforeReload);
    return r;
  } finally {
    await browser.close();
    await proxy.stop();
  }
}

const server = await serve();
const results = [];
try {
  for (const [linkName, link] of Object.entries(LINKS)) {
    for (const [profileName, profile] of Object.entries(PROFILES)) {
      if (ONLY.length && !ONLY.includes(profileName)) continue;
      const rs = [];
      for (let i = 0; i < RUNS; i++) {
        const r = await run(link, profile, server.port);
        rs.push(r);
        const { trace: files, ...figures } = r;
        console.log(`${linkName} ${profileName} run ${i + 1}: ${JSON.stringify(figures)}`);
        if (TRACE && i === 0) console.log(files);
      }
      results.push({ linkName, profileName, rs });
    }
  }
} finally {
  await server.stop();
}
// The machine is shared: a median says more than any one run, the range how noisy it was.
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const seconds = (xs) => `${(median(xs) / 1000).toFixed(2)} s [${(Math.min(...xs) / 1000).toFixed(2)}-${(Math.max(...xs) / 1000).toFixed(2)}]`;
const mb = (xs) => `${(median(xs) / 1e6).toFixed(2)} MB`;
console.log(`\nmedian [range] of ${RUNS} runs, every byte shaped`);
console.log('| link | profile | first menu frame | bytes before it | level 1 playable | bytes by then | reload | reload bytes |');
console.log('|---|---|---|---|---|---|---|---|');
for (const { linkName, profileName, rs } of results) {
  const density = rs[0].density;
  console.log(`| ${linkName} | ${profileName} ${density}x | ${seconds(rs.map((r) => r.firstFrameMs))} | ` +
    `${mb(rs.map((r) => r.bytesBefore))} | ${seconds(rs.map((r) => r.level1Ms))} | ${mb(rs.map((r) => r.level1Bytes))} | ` +
    `${seconds(rs.map((r) => r.reloadMs))} | ${mb(rs.map((r) => r.reloadBytes))} |`);
}
