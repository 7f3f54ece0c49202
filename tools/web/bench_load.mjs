// How long a phone waits for the browser build, in headless Chromium: a
// benchmark that prints figures, not a test (nothing here passes or fails).
//   node tools/web/bench_load.mjs SITE_DIR [RUNS]        # make web-bench
// For each link (loopback; "Fast 4G" 9 Mbit/s, 40 ms; "slow 3G" 1.6 Mbit/s,
// 300 ms), RUNS cold starts on a fresh profile, each:
//   cold        first menu frame, and the bytes received before it (as the
//               page counts them, headers included)
//   level 1     playable: the taps Play, bunch 1, level 1 made as soon as
//               each screen is in (art downloaded, fade over), from the
//               start; the body bytes the server had sent by then (the
//               worker's downloads included, which the page does not see)
//   reload      the page reloaded on the same link (the offline cache serves
//               it), and the bytes the server sent for it
//   offline     the server taken away, the page reloaded
// The link is throttled through the DevTools protocol for the page and for
// its offline worker (whose own downloads the page's throttling does not
// cover). Times are milliseconds since the page started loading.
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import path from 'node:path';

const SITE = process.argv[2];
const RUNS = Number(process.argv[3] || 3);
if (!SITE) {
  console.error('usage: node tools/web/bench_load.mjs SITE_DIR [RUNS]');
  process.exit(2);
}
const HERE = path.dirname(new URL(import.meta.url).pathname);
const LINKS = {
  loopback: null,
  fast4g: { offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 },
  slow3g: { offline: false, latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 },
};
// Design frame of the game (y up) and the taps to level 1.
const DESIGN = { w: 1024, h: 768 };
const TO_LEVEL_1 = [[512, 322], [212, 475], [144, 488]];
const FADE_MS = 550;

function chromiumPath() {
  if (process.env.QM_CHROMIUM) return process.env.QM_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

function serve() {
  const child = spawn('python3', [path.join(HERE, 'serve.py'), '--port', '0', SITE],
    { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, QM_SERVE_LOG: '1' } });
  const counted = { bytes: 0 };  // body bytes the server has sent
  let log = '';
  child.stderr.on('data', (d) => {
    log += d;
    const lines = log.split('\n');
    log = lines.pop();
    for (const line of lines) {
      const m = /" \d{3} (\d+)$/.exec(line);
      if (m) counted.bytes += Number(m[1]);
      else if (line.trim()) console.error(line);
    }
  });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /127\.0\.0\.1:(\d+)\//.exec(out);
      if (!m) return;
      const gone = new Promise((done) => child.on('exit', done));
      resolve({ url: `http://127.0.0.1:${m[1]}/`, counted, stop: () => { child.kill(); return gone; } });
    });
    child.on('exit', (code) => reject(new Error('the web server stopped (' + code + ')')));
  });
}

/** Throttles every service worker of the browser as it appears (non-flat sessions: a message per command). */
async function throttleWorkers(browser, link) {
  const session = await browser.newBrowserCDPSession();
  let id = 1;
  const tell = (sessionId, method, params) =>
    session.send('Target.sendMessageToTarget', { sessionId, message: JSON.stringify({ id: id++, method, params }) });
  session.on('Target.targetCreated', async ({ targetInfo }) => {
    if (targetInfo.type !== 'service_worker' || !link) return;
    try {
      const { sessionId } = await session.send('Target.attachToTarget', { targetId: targetInfo.targetId, flatten: false });
      await tell(sessionId, 'Network.enable', {});
      await tell(sessionId, 'Network.emulateNetworkConditions', link);
    } catch (e) {
      console.error('bench: the offline worker could not be throttled: ' + e.message);
    }
  });
  await session.send('Target.setDiscoverTargets', { discover: true });
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && window.Module.qmFirstFrameMs !== undefined, null, { timeout: 300000 });
  return page.evaluate(() => window.Module.qmFirstFrameMs);
}

/** Bytes received (headers included) by `ms` after the page started, as the page saw them. */
function bytesBy(page, ms) {
  return page.evaluate((t) => {
    const nav = performance.getEntriesByType('navigation')[0];
    return performance.getEntriesByType('resource').filter((e) => e.responseEnd <= t)
      .reduce((sum, e) => sum + e.transferSize, nav ? nav.transferSize : 0);
  }, ms);
}

async function toLevel1(page) {
  const rect = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.x, y: b.y, w: b.width, h: b.height };
  });
  for (const [x, y] of TO_LEVEL_1) {
    await page.touchscreen.tap(rect.x + (x * rect.w) / DESIGN.w, rect.y + ((DESIGN.h - y) * rect.h) / DESIGN.h);
    await page.waitForTimeout(50);
    await page.waitForFunction(() => window.Module.qmWaiting === 0, null, { timeout: 300000 });
    await page.waitForTimeout(FADE_MS);
  }
  return page.evaluate(() => performance.now());
}

async function run(linkName, server) {
  const link = LINKS[linkName];
  const browser = await chromium.launch({
    executablePath: chromiumPath(), headless: true, chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update'],
  });
  try {
    await throttleWorkers(browser, link);
    const context = await browser.newContext({ viewport: { width: 900, height: 560 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    if (link) await cdp.send('Network.emulateNetworkConditions', link);
    const r = {};
    await page.goto(server.url);
    r.coldMs = Math.round(await firstFrame(page));
    r.coldBytes = await bytesBy(page, r.coldMs);
    r.level1Ms = Math.round(await toLevel1(page));
    r.level1Bytes = server.counted.bytes;
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 300000 });
    await page.waitForTimeout(3000);  // the worker's own downloads (the app shell) are over
    const beforeReload = server.counted.bytes;
    await page.reload();
    r.reloadMs = Math.round(await firstFrame(page));
    r.reloadBytes = server.counted.bytes - beforeReload;
    await server.stop();
    await page.reload();
    r.offlineMs = Math.round(await firstFrame(page));
    return r;
  } finally {
    await browser.close();
  }
}

const results = {};
for (const name of Object.keys(LINKS)) {
  results[name] = [];
  for (let i = 0; i < RUNS; i++) {
    const server = await serve();
    const r = await run(name, server);
    await server.stop();
    results[name].push(r);
    console.log(`${name} run ${i + 1}: ${JSON.stringify(r)}`);
  }
}
// The machine is shared: a median says more than any one run, the range how noisy it was.
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : Math.round((s[s.length / 2 - 1] + s[s.length / 2]) / 2);
};
const span = (xs) => (Math.min(...xs) === Math.max(...xs) ? `${xs[0]}`
  : `${median(xs)} [${Math.min(...xs)}-${Math.max(...xs)}]`);
const COLUMNS = [
  ['first menu frame (ms)', 'coldMs'], ['bytes before it', 'coldBytes'],
  ['level 1 playable (ms)', 'level1Ms'], ['bytes by then', 'level1Bytes'],
  ['reload (ms)', 'reloadMs'], ['reload bytes', 'reloadBytes'], ['offline reload (ms)', 'offlineMs'],
];
console.log(`\nmedian [range] of ${RUNS} runs`);
for (const [name, rs] of Object.entries(results)) {
  console.log(name);
  for (const [label, k] of COLUMNS) console.log(`  ${label.padEnd(22)} ${span(rs.map((r) => r[k]))}`);
}
