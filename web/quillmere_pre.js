// Runs inside the program's module, before it starts (linked with --pre-js).
// Tells the program where its assets and data live and how large to draw,
// unpacks the start pack into the asset folder before main runs (the page
// downloads it), unpacks the other packs when the program asks for files
// (Module.qmFetchAssets), mounts the data folder on the browser's IndexedDB
// and reads it back before main runs, and gives the program
// Module.qmSaveData(), which it calls after each store flush. Saves never
// overlap: one asked for while another runs follows it.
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
 * in the background, and not at all when its download fails).
 */
Module['qmWaiting'] = 0;  // requests the game waits for (the page's tests watch it)
Module['qmFetchAssets'] = function (id, list, wanted) {
  var need = {};
  list.split('\n').forEach(function (name) {
    var pack = Module['qmPackOfFile'][name];
    if (pack && !qmUnpacked[pack]) need[pack] = true;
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
  FS.mount(IDBFS, {}, QM_DATA_DIR);
  addRunDependency('qm-data');
  FS.syncfs(true, function (e) {
    if (e) err('error: saved progress cannot be read in this browser (' + e + '); starting fresh');
    Module['qmDataRead'] = true;
    removeRunDependency('qm-data');
  });
});

Module['qmSaves'] = 0;  // finished saves, for the page and its tests
var qmSaving = false, qmSaveAgain = false;
Module['qmSaveData'] = function () {
  if (qmSaving) { qmSaveAgain = true; return; }
  qmSaving = true;
  FS.syncfs(false, function (e) {
    qmSaving = false;
    if (e) err('error: progress cannot be saved in this browser (' + e + ')');
    else Module['qmSaves']++;
    if (qmSaveAgain) { qmSaveAgain = false; Module['qmSaveData'](); }
  });
};
/** True when every save asked for has reached the browser's storage. */
Module['qmSaveIdle'] = function () { return !qmSaving && !qmSaveAgain; };
