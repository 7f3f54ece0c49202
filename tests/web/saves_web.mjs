// The browser's saves under faults, in headless Chromium, each case on a
// browser profile of its own whose IndexedDB is seeded before the game
// loads:
//   node tests/web/saves_web.mjs SITE_DIR [SHOTS_DIR]
// 1. A store record that is not a store (garbled, cut to 100 bytes, a
//    string): kept aside as store.sqlite.corrupt-<time>, byte for byte; a
//    fresh store saves and is read back by the next visit.
// 2. A full storage (the profile on a small tmpfs, the origin's share filled
//    by another database; needs root, else skipped): the first save that
//    cannot finish is logged once and shown; the save is tried again and
//    goes through once there is room; the next visit reads it.
// 3. Saved progress that is not understood never stops the page and is
//    never written over: a stray record whose folders do not exist, a
//    malformed timestamp, a record without contents (kept aside); a read
//    that fails shows one notice and writes nothing.
// 5. Persistent storage refused (a headless browser never grants it): said
//    once per browser in plain words, and in the settings under the
//    export and import buttons.
// Take progress along: a desktop store is exported with the desktop
// program, imported through the page's button (after its confirmation:
// score, completions and stars arrive, hints do not), played on, exported
// from the page and imported by the desktop program; a tampered file is
// refused by both and changes nothing.
// The desktop program is build/bin/quillmere, or QM_DESKTOP.
// Prints a closing "N passed, N failed" line.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, launchOptions, serveSite, summary } from './web_lib.mjs';

const SITE = process.argv[2];
const SHOTS = process.argv[3] || '';
if (!SITE) {
  console.error('usage: node tests/web/saves_web.mjs SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const HERE = path.dirname(new URL(import.meta.url).pathname);
const ROOT = path.join(HERE, '../..');
const DESKTOP = process.env.QM_DESKTOP || path.join(ROOT, 'build/bin/quillmere');

// Design frame (y up) and what is tapped in it. A 4:3 window, so the
// frame maps onto the canvas as it is.
const DESIGN = { w: 1024, h: 768 };
const VIEWPORT = { width: 800, height: 600 };
const SETTINGS_BUTTON = [69, 633];
const MUSIC_SWITCH = [576, 405];  // in the settings popup
const SETTINGS_CLOSE = [728, 576];
const PLAY_BUTTON = [512, 322];
const BUNCH_1 = [212, 475];
const LEVEL_1 = [144, 488];
const EMPTY_SPOT = [450, 450];  // level 1: no item there
const BUTTERFLY = [788.99688702, 636.49633802];  // level 1, item 1
const PLAYED = 100;  // SCORE of the played store

const LAUNCH = launchOptions({ args: ['--disable-sync', '--disable-quic'], viewport: VIEWPORT, acceptDownloads: true });
let server;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-saves-web-'));
let profiles = 0;

// --- IndexedDB as the page keeps it: database "/data", store "FILE_DATA" ---------------------
// Records travel between Node and the page as {key, mode, timestamp, bytes | text}.
function dumpRecords() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open('/data', 21);
    req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result, out = [];
      const cursor = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); resolve(out); return; }
        const v = c.value || {};
        out.push({ key: c.key, mode: v.mode, timestamp: v.timestamp instanceof Date ? v.timestamp.getTime() : v.timestamp,
          bytes: v.contents instanceof Uint8Array ? Array.from(v.contents) : undefined,
          text: typeof v.contents === 'string' ? v.contents : undefined });
        c.continue();
      };
    };
  });
}

function writeRecords(records) {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open('/data', 21);
    req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result, tx = db.transaction(['FILE_DATA'], 'readwrite'), store = tx.objectStore('FILE_DATA');
      for (const r of records) {
        const value = { mode: r.mode, timestamp: typeof r.timestamp === 'number' ? new Date(r.timestamp) : r.timestamp };
        if (r.bytes) value.contents = new Uint8Array(r.bytes);
        if (r.text !== undefined) value.contents = r.text;
        if (r.noContents) delete value.contents;
        store.put(value, r.key);
      }
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  });
}

// --- one browser profile and its page --------------------------------------------------------
class Visit {
  static async open(records = null, initScript = null, profile = path.join(scratch, 'profile-' + (++profiles))) {
    const v = new Visit();
    v.context = await chromium.launchPersistentContext(profile, LAUNCH);
    v.page = v.context.pages()[0] || await v.context.newPage();
    v.lines = [];
    v.dialogs = [];
    v.page.on('console', (m) => v.lines.push(m.text()));
    v.page.on('pageerror', (e) => v.lines.push('page error: ' + e.message));
    v.page.on('dialog', (d) => { v.dialogs.push(d.message()); d.accept(); });
    if (records) {
      await v.page.goto(server.url + 'manifest.webmanifest');
      await v.page.evaluate(writeRecords, records);
    }
    if (initScript) await v.context.addInitScript(initScript);
    await v.load();
    return v;
  }

  /** (Re)loads the game and waits for its first frame; false when it never comes. */
  async load(reload = false) {
    this.lines = [];
    if (reload) await this.page.reload();
    else await this.page.goto(server.url);
    const started = await this.page.waitForFunction(() => window.Module && window.Module.qmFirstFrameMs !== undefined,
      null, { timeout: 30000 }).then(() => true, () => false);
    this.rect = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    return started;
  }

  async reload() { return this.load(true); }
  async close() { await this.context.close(); }
  get(key) { return this.page.evaluate((k) => window.Module.qmStoreGet(k), key); }
  records() { return this.page.evaluate(dumpRecords); }
  async click(point) {
    const [x, y] = point;
    await this.page.mouse.click(this.rect.x + (x * this.rect.w) / DESIGN.w,
      this.rect.y + ((DESIGN.h - y) * this.rect.h) / DESIGN.h);
  }
  /** True once every save asked for is in the browser's storage (within `ms`). */
  saved(ms = 10000) {
    return this.page.waitForFunction(() => window.Module.qmSaveIdle && window.Module.qmSaveIdle(), null,
      { timeout: ms }).then(() => true, () => false);
  }
  notice() {
    return this.page.evaluate(() => {
      const n = document.getElementById('qm-notice');
      return n && getComputedStyle(n).display !== 'none' ? n.textContent : '';
    });
  }
  errorLines(re) { return this.lines.filter((l) => re.test(l)); }
  async shot(name) {
    if (!SHOTS) return;
    fs.mkdirSync(SHOTS, { recursive: true });
    await this.page.screenshot({ path: path.join(SHOTS, name) });
  }
  async openSettings() {
    await this.page.waitForTimeout(600);  // the menu's touch lock after its fade
    await this.click(SETTINGS_BUTTON);
    return this.page.waitForFunction(() => {
      const p = document.getElementById('qm-progress');
      return p && getComputedStyle(p).display !== 'none';
    }, null, { timeout: 5000 }).then(() => true, () => false);
  }
}

// --- the cases ---------------------------------------------------------------------------------
/** Plays to level 1 from the main menu, as fast as the screens come. */
async function toLevel1(v) {
  await v.page.waitForTimeout(600);  // the menu's touch lock
  for (const p of [PLAY_BUTTON, BUNCH_1, LEVEL_1]) {
    await v.click(p);
    await v.page.waitForTimeout(50);
    await v.page.waitForFunction(() => window.Module.qmWaiting === 0, null, { timeout: 20000 });
    await v.page.waitForTimeout(1500);  // the fade, and the next screen's touch lock
  }
}

/** The records of a browser that has played: the butterfly of level 1 found, SCORE 100. */
async function playedRecords() {
  const v = await Visit.open();
  try {
    await toLevel1(v);
    await v.click(BUTTERFLY);
    await v.page.waitForFunction((s) => window.Module.qmStoreGet('SCORE') === s, PLAYED, { timeout: 5000 }).catch(() => {});
    check(await v.get('SCORE') === PLAYED && await v.saved(), `seeding: a browser that found one item, SCORE ${PLAYED}, saved`);
    return (await v.records()).filter((r) => r.key.startsWith('/data'));
  } finally {
    await v.close();
  }
}

async function damagedStore(played) {
  const store = played.find((r) => r.key === '/data/store.sqlite');
  const garbled = store.bytes.map((b, i) => (i % 7 === 0 ? b ^ 0x5a : b));
  const cases = [
    { what: 'garbled', record: { ...store, bytes: garbled }, kept: garbled },
    { what: 'cut to 100 bytes', record: { ...store, bytes: store.bytes.slice(0, 100) }, kept: store.bytes.slice(0, 100) },
    { what: 'a string', record: { key: store.key, mode: store.mode, timestamp: Date.now(), text: 'not a store at all' },
      kept: Array.from(Buffer.from('not a store at all')) },
  ];
  for (const c of cases) {
    const v = await Visit.open([c.record]);
    try {
      const saved = await v.saved();
      const moved = v.errorLines(/store\.sqlite is not a store .*moved it aside to store\.sqlite\.corrupt-/);
      check(moved.length === 1 && !v.errorLines(/Too many links|cannot move it aside/).length && saved,
        `1. a store record that is ${c.what}: moved aside, the fresh store saved`, v.lines.filter((l) => /store/.test(l)).join(' | '));
      await v.reload();
      const aside = (await v.records()).find((r) => /^\/data\/store\.sqlite\.corrupt-/.test(r.key));
      check(await v.get('ISFristTime') === 1 && v.errorLines(/not a store|cannot/).length === 0 &&
        aside && JSON.stringify(aside.bytes) === JSON.stringify(c.kept),
        `1. ${c.what}: the next visit reads the fresh store; the old bytes are kept as ${aside ? aside.key.slice(6) : '?'}`);
    } finally {
      await v.close();
    }
  }
}

/**
 * Fills the origin's storage with another database until not even `least`
 * bytes more fit (a storage's quota is a share of its disk: the profile
 * lies on a small tmpfs).
 */
function fillStorage(least) {
  const put = (n) => new Promise((resolve) => {
    const req = indexedDB.open('filler', 1);
    req.onupgradeneeded = () => req.result.createObjectStore('s');
    req.onsuccess = () => {
      const db = req.result, tx = db.transaction(['s'], 'readwrite'), bytes = new Uint8Array(n);
      for (let i = 0; i < n; i += 65536) crypto.getRandomValues(bytes.subarray(i, Math.min(n, i + 65536)));
      tx.objectStore('s').put(bytes, 'k' + Math.random());
      tx.oncomplete = () => { db.close(); resolve(true); };
      tx.onabort = () => { db.close(); resolve(false); };
    };
    req.onerror = () => resolve(false);
  });
  return (async () => {
    for (let n = 4e6; n >= least; n = Math.floor(n / 2)) while (await put(n)) { /* more of this size */ }
  })();
}

async function fullStorage(played) {
  const disk = path.join(scratch, 'small-disk');
  fs.mkdirSync(disk);
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=48m', 'tmpfs', disk], { stdio: 'ignore' });
  } catch {
    console.log('skipped: 2. a full storage (needs root to mount a small tmpfs for the browser profile)');
    return;
  }
  let v = null;
  try {
    v = await Visit.open(played, null, path.join(disk, 'profile'));
    check(await v.get('SCORE') === PLAYED, `2. the played store is read (SCORE ${PLAYED})`);
    await v.page.evaluate(fillStorage, 4096);
    // A save from the game itself: the music switch in the settings popup.
    await v.openSettings();
    await v.click(MUSIC_SWITCH);
    const failedOnce = await v.page.waitForFunction(() => window.Module.qmSaveFailures > 0, null, { timeout: 12000 })
      .then(() => true, () => false);
    await v.page.waitForTimeout(6000);  // one retry at least, still without room
    const failures = await v.page.evaluate(() => window.Module.qmSaveFailures);
    const logged = v.errorLines(/^error: progress cannot be saved in this browser \(QuotaExceededError/);
    const notice = await v.notice();
    await v.shot('saves-storage-full.png');
    check(failedOnce && failures >= 2 && logged.length === 1 && /storage is full/.test(notice),
      '2. a full storage: the first failed save is logged once and shown, and tried again',
      `${failures} failures, ${logged.length} log lines, notice "${notice}"`);
    await v.page.evaluate(() => new Promise((resolve) => {
      const req = indexedDB.deleteDatabase('filler');
      req.onsuccess = req.onerror = () => resolve();
    }));
    const again = await v.saved(15000);
    check(again && v.lines.includes('progress saved again in this browser') && /saved again/.test(await v.notice()),
      '2. with room again the retry saves, and says so');
    await v.reload();
    check(await v.get('MUSIC1') === 0 && await v.get('SCORE') === PLAYED,
      `2. the next visit reads what the retry saved (the music switch off, SCORE ${PLAYED})`);
  } finally {
    if (v) await v.close();
    execFileSync('umount', [disk]);
  }
}

async function unreadableRecords(played) {
  const cases = [
    { what: 'a stray record whose folders do not exist',
      extra: [{ key: '/data/a/b/c', mode: 33206, timestamp: Date.now(), bytes: [1, 2, 3] }] },
    { what: 'a malformed timestamp on the store',
      extra: [{ ...played.find((r) => r.key === '/data/store.sqlite'), timestamp: 'yesterday-ish' }] },
    { what: 'a record without contents', keptAside: '/data/stray.bin',
      extra: [{ key: '/data/stray.bin', mode: 33206, timestamp: Date.now(), noContents: true }] },
  ];
  for (const c of cases) {
    const records = played.filter((r) => !c.extra.some((e) => e.key === r.key)).concat(c.extra);
    const v = await Visit.open(records);
    try {
      const started = await v.page.evaluate(() => window.Module.qmFirstFrameMs !== undefined);
      check(started && await v.get('SCORE') === PLAYED && !v.errorLines(/cannot be read/).length,
        `3. ${c.what}: the page starts with the saved progress`, v.lines.filter((l) => /error/.test(l)).join(' | '));
      await v.page.evaluate(() => window.Module.qmSaveData());  // a save, as the game makes after any change
      const saved = await v.saved();
      await v.reload();
      const keys = (await v.records()).map((r) => r.key);
      check(saved && await v.get('SCORE') === PLAYED &&
        (!c.keptAside || keys.some((k) => k.startsWith(c.keptAside + '.unread-'))),
        `3. ${c.what}: a save goes through and the next visit still reads SCORE ${PLAYED}${c.keptAside ? ', the record kept aside' : ''}`,
        keys.join());
    } finally {
      await v.close();
    }
  }

  // A read that fails (the storage refuses the page once): saving waits.
  const v = await Visit.open(played, () => {
    const open = IDBFactory.prototype.open;
    let first = !sessionStorage.getItem('qm-read-failed-once');
    IDBFactory.prototype.open = function (...args) {
      if (first && location.pathname === '/') {
        first = false;
        sessionStorage.setItem('qm-read-failed-once', '1');
        throw new DOMException('the test refuses this read', 'UnknownError');
      }
      return open.apply(this, args);
    };
  });
  try {
    const notice = await v.notice();
    await v.shot('saves-read-failed.png');
    check(v.errorLines(/^error: saved progress cannot be read in this browser/).length === 1 &&
      /could not be read/.test(notice) && await v.page.evaluate(() => window.Module.qmFirstFrameMs !== undefined),
      '3. a read that fails: logged once, the player told, the game plays', notice);
    await v.openSettings();
    await v.click(MUSIC_SWITCH);  // a change the game saves at once
    await v.page.waitForTimeout(1500);
    await v.reload();
    check(await v.get('SCORE') === PLAYED && await v.get('MUSIC1') === 1 && !(await v.notice()),
      `3. nothing was written over: the next visit reads SCORE ${PLAYED} and the music on`);
  } finally {
    await v.close();
  }
}

async function persistentStorage() {
  const v = await Visit.open();
  try {
    const told = await v.page.waitForFunction(() => {
      const n = document.getElementById('qm-notice');
      return n && getComputedStyle(n).display !== 'none' && n.dataset.what === 'may-be-cleared';
    }, null, { timeout: 10000 }).then(() => true, () => false);
    const text = await v.notice();
    await v.shot('saves-may-be-cleared.png');
    check(told && /may clear your progress/.test(text) && await v.page.evaluate(() => window.Module.qmPersisted) === false,
      '5. persistent storage refused: the page says so in plain words', text);
    const inSettings = await v.openSettings();
    const line = await v.page.evaluate(() => {
      const p = document.getElementById('qm-persist');
      return p && !p.hidden ? p.textContent : '';
    });
    await v.shot('saves-settings.png');
    check(inSettings && /may clear your progress/.test(line), '5. ... and the settings say it under the progress buttons');
    await v.reload();
    await v.page.waitForTimeout(1500);  // the answer comes after the first frame
    check(await v.page.evaluate(() => window.Module.qmPersisted) === false && !(await v.notice()),
      '5. ... once: the next visit does not say it again');
  } finally {
    await v.close();
  }
}

/** Values of a desktop store, read with Python's sqlite3 (no desktop code between). */
function desktopValues(dir) {
  const out = execFileSync('python3', ['-c',
    'import json,sqlite3,sys; c=sqlite3.connect(sys.argv[1]); print(json.dumps(dict(c.execute("select key, value from kv"))))',
    path.join(dir, 'store.sqlite')], { encoding: 'utf8' });
  return JSON.parse(out);
}

function desktop(args, input = '') {
  try {
    const stdout = execFileSync(DESKTOP, args, { input, encoding: 'utf8', stdio: ['pipe', 'pipe', 'pipe'] });
    return { code: 0, out: stdout };
  } catch (e) {
    return { code: e.status, out: String(e.stdout), err: String(e.stderr) };
  }
}

async function takeProgressAlong() {
  // A desktop player: three levels, stars, nine hints of their own.
  const from = path.join(scratch, 'desktop-from'), file = path.join(scratch, 'from-desktop.txt');
  check(desktop(['--headless', '--quit-after', '0.2', '--data-dir', from, '--assets', path.join(ROOT, 'build/assets')]).code === 0,
    'take along: the desktop game runs once on a new folder');
  execFileSync('python3', ['-c', `import sqlite3,sys
c=sqlite3.connect(sys.argv[1])
rows={'SCORE':1450,'NHINTS':9,'DEFAULT_LEVEL':4,'LVL_COMPLETED1':1,'LVL_COMPLETED2':1,'LVL_COMPLETED3':1,'LVL_STAR1':3,'LVL_STAR2':1,'LVL_STAR3':2}
c.executemany('update kv set value=? where key=?',[(v,k) for k,v in rows.items()]); c.commit()`, path.join(from, 'store.sqlite')]);
  check(desktop(['--export-progress', file, '--data-dir', from]).code === 0 && fs.existsSync(file),
    'take along: the desktop exports its progress', file);

  const v = await Visit.open();
  try {
    await v.saved();
    check(await v.openSettings(), 'take along: the settings popup shows the page\'s export and import buttons');
    await v.page.setInputFiles('#qm-file', file);
    await v.page.waitForEvent('load', { timeout: 15000 }).catch(() => {});
    await v.load(false);
    const arrived = { score: await v.get('SCORE'), level: await v.get('DEFAULT_LEVEL'), hints: await v.get('NHINTS') };
    const stars = [], done = [];
    for (let l = 1; l <= 4; l++) { stars.push(await v.get('LVL_STAR' + l)); done.push(await v.get('LVL_COMPLETED' + l)); }
    check(v.dialogs.length === 1 && /score 0, 0 levels completed, 0 stars\) with the file's \(score 1450, 3 levels completed, 6 stars/.test(v.dialogs[0]),
      'take along: the browser asks before it replaces its progress, naming both', v.dialogs.join(' | '));
    check(arrived.score === 1450 && arrived.level === 4 && arrived.hints === 3 &&
      JSON.stringify(stars) === '[3,1,2,0]' && JSON.stringify(done) === '[1,1,1,0]',
      'take along: score, completions and stars arrive in the browser; its hints stay its own',
      JSON.stringify({ ...arrived, stars, done }));

    // Played on in the browser: one miss in level 1.
    await toLevel1(v);
    await v.click(EMPTY_SPOT);
    await v.page.waitForFunction(() => window.Module.qmStoreGet('SCORE') === 1400, null, { timeout: 5000 }).catch(() => {});
    check(await v.get('SCORE') === 1400, 'take along: a miss in the browser costs 50 (SCORE 1400)');
    await v.saved();

    // Back to the desktop, from the page's own export button.
    await v.page.goto(server.url);
    await v.load(false);
    await v.openSettings();
    const download = v.page.waitForEvent('download', { timeout: 10000 });
    await v.page.click('#qm-export');
    const back = path.join(scratch, 'from-browser.txt');
    await (await download).saveAs(back);
    const to = path.join(scratch, 'desktop-to');
    const imported = desktop(['--import-progress', back, '--yes', '--data-dir', to]);
    const values = imported.code === 0 ? desktopValues(to) : {};
    check(values.SCORE === 1400 && values.DEFAULT_LEVEL === 4 && values.LVL_STAR1 === 3 && values.LVL_STAR3 === 2 &&
      values.LVL_COMPLETED3 === 1 && values.LVL_COMPLETED4 === 0 && values.NHINTS === 3 && values.ISFristTime === 1,
      'take along: the browser\'s export imported on a new desktop folder: SCORE 1400, the levels and stars',
      JSON.stringify(imported) + JSON.stringify(values));

    // A tampered file: refused by both, nothing changed.
    const tampered = path.join(scratch, 'tampered.txt');
    fs.writeFileSync(tampered, fs.readFileSync(back, 'utf8').replace('SCORE 1400', 'SCORE 9400'));
    const refused = desktop(['--import-progress', tampered, '--yes', '--data-dir', to]);
    check(refused.code === 1 && /damaged/.test(refused.err) && desktopValues(to).SCORE === 1400,
      'take along: the desktop refuses a tampered file and changes nothing', refused.err);
    v.dialogs = [];
    await v.page.setInputFiles('#qm-file', tampered);
    await v.page.waitForTimeout(1000);
    const notice = await v.notice();
    await v.shot('saves-import-refused.png');
    check(/damaged/.test(notice) && v.dialogs.length === 0 && await v.get('SCORE') === 1400,
      'take along: the browser refuses a tampered file with a clear message and changes nothing', notice);
    await v.click(SETTINGS_CLOSE);
    const hidden = await v.page.waitForFunction(() => getComputedStyle(document.getElementById('qm-progress')).display === 'none',
      null, { timeout: 3000 }).then(() => true, () => false);
    check(hidden, 'take along: the buttons go with the settings popup');
  } finally {
    await v.close();
  }
}

try {
  server = await serveSite(SITE);
  const started = Date.now();
  const played = await playedRecords();
  await damagedStore(played);
  await fullStorage(played);
  await unreadableRecords(played);
  await persistentStorage();
  await takeProgressAlong();
  console.log(`saves-web: ${((Date.now() - started) / 1000).toFixed(1)} s`);
} catch (e) {
  check(false, 'the saves check ran through', e.stack || String(e));
} finally {
  if (server) server.child.kill();
  fs.rmSync(scratch, { recursive: true, force: true });
}
process.exit(summary());
