// Runs inside the program's module, before it starts (linked with --pre-js).
// Tells the program where its assets and data live and how large to draw,
// unpacks the start pack into the asset folder before main runs (the page
// downloads it), unpacks the other packs when the program asks for files
// (Module.qmFetchAssets), reads the data folder back from the browser's
// IndexedDB before main runs, and gives the program Module.qmSaveData(),
// which it calls after each store flush and which copies the folder's
// changed files into IndexedDB. Saves never overlap: one asked for while
// another runs follows it.
//
// The saved progress, as on the desktop, is never lost to a fault:
// - Every IndexedDB request has an end: done, failed, or failed after
//   QM_DB_MS (the transaction is then aborted).
// - A read that fails (no IndexedDB, an error, no answer) leaves the stored
//   records as they are: the game plays from the start and saving waits
//   for the next visit; the player is told once.
// - A record this page cannot turn into a file (no mode, no contents, a
//   file where a folder should be) is kept aside under
//   "<its key>.unread-<UTC time>" and the page starts; one log line names it.
//   Timestamps are not looked at.
// - A save that fails (a full storage: QuotaExceededError) is logged and
//   shown at the first failure, and tried again every QM_RETRY_MS and at
//   every later save until one goes through (the folder in memory has it
//   all), which is shown too.
// The records keep the layout the page always used (database "/data",
// store "FILE_DATA", key = path, value {timestamp, mode, contents}), so a
// player's earlier saves are read.
var QM_DATA_DIR = '/data';
var QM_ASSETS_DIR = '/assets';

// A page cannot look at the machine's network: the browser's own online flag
// at load time answers the game's connectivity question.
if (!Module['arguments']) {
  Module['arguments'] = ['--assets', QM_ASSETS_DIR, '--data-dir', QM_DATA_DIR,
                         navigator.onLine === false ? '--offline' : '--online'];
  if (Module['qmSize']) Module['arguments'].push('--size', Module['qmSize']());
  // The set of pictures the page fetches; the game draws from the same one.
  if (Module['qmDensity']) Module['arguments'].push('--density', String(Module['qmDensity']));
  // The player's wish for less motion, as the browser holds it, at start.
  if (window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches)
    Module['arguments'].push('--reduced-motion');
}

var qmUnpacked = {};  // pack name -> true once its files are in the asset folder
function qmUnpack(name, buffer) {
  if (qmUnpacked[name]) return;
  Module['qmPackByName'][name].files.forEach(function (f) {
    var path = QM_ASSETS_DIR + '/' + f[0];
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, new Uint8Array(buffer, f[1], f[2]));
  });
  qmUnpacked[name] = true;
}

/**
 * The program asks for files (names joined by newlines). 1: all are here.
 * 0: their packs are on their way; for id > 0 the program hears
 * qm_assets_arrived(id) once they are unpacked (wanted: the page shows the
 * download over the game and retries it until it succeeds; else it comes
 * in the background, and not at all when its download fails). The packs
 * that come later (web/packs.txt) count only when `later`: a picture of
 * theirs is about to be drawn (wanted), or the page's background fetches
 * them; a screen asking for them does not wait for them.
 */
Module['qmWaiting'] = 0;  // requests the game waits for (the page's tests watch it)
Module['qmDrawnEarly'] = [];  // pictures drawn before their later pack was in (the page's tests read it)
Module['qmFetchAssets'] = function (id, list, wanted, later) {
  var need = {};
  list.split('\n').forEach(function (name) {
    var pack = Module['qmPackOfFile'][name];
    if (!pack || qmUnpacked[pack] || (Module['qmPackByName'][pack].later && !later)) return;
    need[pack] = true;
    if (later && wanted) Module['qmDrawnEarly'].push(name);
  });
  var names = Object.keys(need);
  if (!names.length) return 1;
  if (id && wanted) Module['qmWaiting']++;
  Promise.all(names.map(function (pack) {
    return Module['qmLoadPack'](pack, wanted).then(function (buffer) { qmUnpack(pack, buffer); });
  })).then(function () {
    if (!id) return;
    if (wanted) Module['qmWaiting']--;
    Module['ccall']('qm_assets_arrived', null, ['number'], [id]);
  }, function () {});  // a background download that failed: asked for again when needed
  return 0;
};

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  ENV['QM_TIMING'] = '1';  // the program logs its first presented frame
  ENV['QM_LOG'] = 'debug';  // the page's tests read the game's log lines (taps, frames)
  ENV['SDL_EMSCRIPTEN_KEYBOARD_ELEMENT'] = '#canvas';  // keys elsewhere stay the page's
  FS.mkdirTree(QM_ASSETS_DIR);
  if (Module['qmStartPack']) {
    addRunDependency('qm-start');
    Module['qmStartPack'].then(function (buffer) {
      qmUnpack(Module['qmStartPackName'], buffer);
      removeRunDependency('qm-start');
    }, function () {});  // the page says what failed
  }
  FS.mkdir(QM_DATA_DIR);
  addRunDependency('qm-data');
  qmReadData(function () {
    Module['qmDataRead'] = true;
    removeRunDependency('qm-data');
  });
});

// --- saved progress --------------------------------------------------------------------
var QM_DB_NAME = QM_DATA_DIR, QM_DB_VERSION = 21, QM_DB_STORE = 'FILE_DATA';
var QM_DB_MS = 10000;    // an IndexedDB request with no answer by then has failed
var QM_RETRY_MS = 5000;  // a failed save is tried again this often
var qmDb = null;
var qmSynced = {};       // path -> Uint8Array or 'dir': what the database holds of the folder
var qmReadFailed = '';   // why the saved progress could not be read ('' when it was)
var qmSaveTrouble = '';  // why the last save failed ('' when saves go through)
var qmRetryTimer = 0;

/** `done` called at most once: by the caller, or with a failure after `ms`. */
function qmOnce(done, ms, what, onTimeout) {
  var called = false;
  var timer = setTimeout(function () {
    if (onTimeout) onTimeout();
    finish(new Error(what + ' did not finish in ' + (ms / 1000) + ' s'));
  }, ms);
  function finish(e, value) {
    if (called) return;
    called = true;
    clearTimeout(timer);
    done(e, value);
  }
  return finish;
}

function qmWhy(e) { return e ? (e.name && e.message ? e.name + ': ' + e.message : String(e)) : 'unknown error'; }

function qmOpenDb(done) {
  if (qmDb) return done(null, qmDb);
  var finish = qmOnce(done, QM_DB_MS, 'opening the storage');
  try {
    var req = indexedDB.open(QM_DB_NAME, QM_DB_VERSION);
    req.onupgradeneeded = function () {
      var db = req.result;
      var store = db.objectStoreNames.contains(QM_DB_STORE) ? req.transaction.objectStore(QM_DB_STORE)
        : db.createObjectStore(QM_DB_STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = function () {
      qmDb = req.result;
      // A connection the browser closes (another version, the site's data cleared) is opened again.
      qmDb.onversionchange = function () { qmDb.close(); qmDb = null; };
      qmDb.onclose = function () { qmDb = null; };
      finish(null, qmDb);
    };
    req.onerror = function (e) { e.preventDefault(); finish(req.error); };
    req.onblocked = function () { finish(new Error('the storage is held by another page of this game')); };
  } catch (e) {
    finish(e);
  }
}

/** One transaction over the store; `work(store)` queues requests; done(e) once it has ended. */
function qmTransaction(mode, work, done) {
  qmOpenDb(function (e, db) {
    if (e) return done(e);
    var tx;
    var finish = qmOnce(done, QM_DB_MS, mode === 'readonly' ? 'reading the storage' : 'writing to the storage',
      function () { try { tx.abort(); } catch (x) { /* already ended */ } });
    try {
      tx = db.transaction([QM_DB_STORE], mode);
      tx.oncomplete = function () { finish(null); };
      tx.onabort = function () { finish(tx.error || new Error('the storage gave up the transaction')); };
      tx.onerror = function (ev) { ev.preventDefault(); };  // the abort that follows says why
      work(tx.objectStore(QM_DB_STORE));
    } catch (x) {
      if (x && x.name === 'InvalidStateError') qmDb = null;  // a closed connection: the next try opens one
      finish(x);
      try { tx && tx.abort(); } catch (y) { /* already ended */ }
    }
  });
}

/** A record's file bytes: typed arrays and buffers as they are, text as UTF-8; null otherwise. */
function qmBytes(contents) {
  if (contents instanceof Uint8Array) return contents;
  if (ArrayBuffer.isView(contents)) return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
  if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
  if (typeof contents === 'string') return new TextEncoder().encode(contents);
  return null;
}

/** Writes one record into the folder; throws (with the reason) for one it cannot. */
function qmUnpackRecord(path, value) {
  if (!value || typeof value.mode !== 'number') throw new Error('no file mode');
  if (FS.isDir(value.mode)) {
    FS.mkdirTree(path);
    qmSynced[path] = 'dir';
    return;
  }
  if (!FS.isFile(value.mode)) throw new Error('neither a file nor a folder');
  var bytes = qmBytes(value.contents);
  if (!bytes) throw new Error('no contents');
  FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
  FS.writeFile(path, bytes);
  qmSynced[path] = bytes.slice();
}

function qmUtcStamp() { return new Date().toISOString().replace(/[-:]|\.\d+/g, ''); }

/** Reads every record of the folder back, then calls done() (always). */
function qmReadData(done) {
  var records = [];
  qmTransaction('readonly', function (store) {
    var req = store.openCursor();
    req.onsuccess = function () {
      var cursor = req.result;
      if (!cursor) return;
      records.push([cursor.key, cursor.value]);
      cursor.continue();
    };
  }, function (e) {
    if (e) {
      qmReadFailed = qmWhy(e);
      err('error: saved progress cannot be read in this browser (' + qmReadFailed + '); the game starts from ' +
          'the beginning and saves nothing this visit, so what is stored stays as it was');
      qmTell('read-failed');
      return done();
    }
    var unread = [];
    records.forEach(function (r) {
      var path = r[0];
      if (typeof path !== 'string' || path.indexOf(QM_DATA_DIR + '/') !== 0) return;  // not the folder's
      try {
        qmUnpackRecord(path, r[1]);
      } catch (x) {
        unread.push({ path: path, value: r[1], why: x.message || String(x) });
      }
    });
    if (!unread.length) return done();
    // Kept under another key, so the game's own files never land on them.
    var stamp = qmUtcStamp();
    qmTransaction('readwrite', function (store) {
      unread.forEach(function (u) {
        store.put(u.value, u.path + '.unread-' + stamp);
        store.delete(u.path);
      });
    }, function (e2) {
      if (e2) {
        qmReadFailed = 'records it does not understand cannot be kept aside: ' + qmWhy(e2);
        err('error: saved progress cannot be read in this browser (' + qmReadFailed + '); saving waits');
        qmTell('read-failed');
      } else {
        err('error: saved progress: ' + unread.length + ' record(s) this page does not understand (' + unread[0].path +
            ': ' + unread[0].why + '); kept aside as ' + unread[0].path + '.unread-' + stamp);
      }
      done();
    });
  });
}

/** The folder's files and subfolders as they are now. */
function qmLocalEntries() {
  var out = {}, todo = [QM_DATA_DIR];
  while (todo.length) {
    var dir = todo.pop();
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name, st = FS.lstat(path);
      if (FS.isDir(st.mode)) {
        out[path] = 'dir';
        todo.push(path);
      } else if (FS.isFile(st.mode)) {
        out[path] = FS.readFile(path);
      }
    });
  }
  return out;
}

function qmSame(a, b) {
  if (a === 'dir' || b === 'dir' || !a || !b) return a === b;
  if (a.length !== b.length) return false;
  for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

Module['qmSaves'] = 0;         // finished saves, for the page and its tests
Module['qmSaveFailures'] = 0;  // saves that failed (each is tried again)
var qmSaving = false, qmSaveAgain = false;
Module['qmSaveData'] = function () {
  if (qmReadFailed) return;  // what is stored was never read: it is not written over
  if (qmSaving) { qmSaveAgain = true; return; }
  qmSaving = true;
  clearTimeout(qmRetryTimer);
  qmRetryTimer = 0;
  var local, puts = [], gone = [];
  try {
    local = qmLocalEntries();
    Object.keys(local).sort().forEach(function (p) { if (!qmSame(local[p], qmSynced[p])) puts.push(p); });
    Object.keys(qmSynced).forEach(function (p) { if (!(p in local)) gone.push(p); });
  } catch (e) {
    return qmSaveEnded(e);
  }
  if (!puts.length && !gone.length) return qmSaveEnded(null);
  var now = new Date();
  qmTransaction('readwrite', function (store) {
    puts.forEach(function (p) {
      var entry = local[p] === 'dir' ? { timestamp: now, mode: FS.lstat(p).mode }
        : { timestamp: now, mode: FS.lstat(p).mode, contents: local[p] };
      store.put(entry, p);
    });
    gone.forEach(function (p) { store.delete(p); });
  }, function (e) {
    if (!e) {
      puts.forEach(function (p) { qmSynced[p] = local[p]; });
      gone.forEach(function (p) { delete qmSynced[p]; });
    }
    qmSaveEnded(e);
  });
};

function qmSaveEnded(e) {
  qmSaving = false;
  if (e) {
    Module['qmSaveFailures']++;
    if (!qmSaveTrouble) {
      err('error: progress cannot be saved in this browser (' + qmWhy(e) + '); it is kept in this page and saving ' +
          'is tried again every ' + (QM_RETRY_MS / 1000) + ' s');
      qmTell(/quota/i.test(qmWhy(e)) ? 'storage-full' : 'save-failed');
    }
    qmSaveTrouble = qmWhy(e);
    if (!qmRetryTimer) qmRetryTimer = setTimeout(function () { qmRetryTimer = 0; Module['qmSaveData'](); }, QM_RETRY_MS);
  } else {
    Module['qmSaves']++;
    if (qmSaveTrouble) {
      out('progress saved again in this browser');
      qmTell('saved-again');
    }
    qmSaveTrouble = '';
  }
  if (qmSaveAgain) { qmSaveAgain = false; Module['qmSaveData'](); }
}

/** True when every save asked for has reached the browser's storage. */
Module['qmSaveIdle'] = function () { return !qmSaving && !qmSaveAgain && !qmSaveTrouble && !qmReadFailed; };
/** Why saving waits or fails, '' when saves go through. */
Module['qmSaveProblem'] = function () { return qmReadFailed || qmSaveTrouble; };
/** Tells the player (web/saves_page.js shows it; nothing before it is there). */
function qmTell(what) { if (Module['qmTell']) Module['qmTell'](what); }
