// Runs inside the program's module, before it starts (linked with --pre-js).
// Tells the program where its assets and data live, mounts the data folder
// on the browser's IndexedDB and reads it back before main runs, and gives
// the program Module.qmSaveData(), which it calls after each store flush.
// Saves never overlap: one asked for while another runs follows it.
var QM_DATA_DIR = '/data';

// A page cannot look at the machine's network: the browser's own online flag
// at load time answers the game's connectivity question.
if (!Module['arguments']) {
  Module['arguments'] = ['--assets', '/assets', '--data-dir', QM_DATA_DIR,
                         navigator.onLine === false ? '--offline' : '--online'];
}
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  ENV['QM_TIMING'] = '1';  // the program logs its first presented frame
  ENV['QM_LOG'] = 'debug';  // the page's tests read the game's log lines (taps, frames)
  ENV['SDL_EMSCRIPTEN_KEYBOARD_ELEMENT'] = '#canvas';  // keys elsewhere stay the page's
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
