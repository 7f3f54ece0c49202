// Runs inside the program's module, after the storage script (linked with
// --pre-js). What the page tells the player about their progress, and the
// page's own controls to take it along:
// - Notices (Module.qmTell(what), from the storage script): a saved
//   progress that cannot be read, a full storage and the save that works
//   again, and, once per browser, that the browser may clear the progress
//   (persistent storage refused). One line at the bottom of the screen; a
//   tap puts it away.
// - While the game's settings popup is open (the game calls the bridge's
//   Page.showProgressButtons / hideProgressButtons), two buttons in the
//   board's free lower part: "Export progress" downloads the progress file
//   (game/app/progress_file.hpp), "Import progress" reads one, checks it,
//   asks before it replaces anything, and reloads the page once it is
//   saved. A refused file is named with its reason and changes nothing.
//   Under the board, while persistent storage is refused, the same plain words.
var QM_NOTICES = {
  'read-failed': ['Your saved progress could not be read in this browser. You can play, but nothing is saved ' +
                  'this visit, so what was saved stays as it was. Reload the page to try again.', 0],
  'storage-full': ['Your progress cannot be saved: this browser\'s storage is full. Keep playing; it is saved ' +
                   'as soon as there is room again.', 0],
  'save-failed': ['Your progress cannot be saved in this browser just now. Keep playing; saving is tried again.', 0],
  'saved-again': ['Your progress is saved again.', 4000],
  'may-be-cleared': ['This browser may clear your progress when it runs short of space. Export it from the ' +
                     'settings now and then to keep a copy.', 12000],
  'imported': ['Progress imported.', 4000],
  'may-be-cleared-here': ['This browser may clear your progress when it runs short of space: export it now and ' +
                          'then to keep a copy.', 0],
};
var QM_TOLD_KEY = 'quillmere-may-be-cleared-told';
// The settings board's free lower part, in design units (the 1024x768
// frame) from the board's centre, which is the frame's centre. The board is
// drawn at the game's SCALE_XY, the mean of the two axes' scales
// (game/app/scaling.cpp), so on a wide screen it is taller than its share.
var QM_BUTTONS_BELOW_CENTRE = 112, QM_BUTTONS_WIDTH = 330, QM_BUTTONS_FONT = 16;
var QM_BOARD_GROWS_MS = 500;  // the popup's opening (PANEL_SECONDS); the buttons come once it has grown

var qmUi = null;
var qmPersistRefused = false;

function qmPageUi() {
  if (qmUi || !document.body) return qmUi;
  var style = document.createElement('style');
  style.textContent =
    '#qm-notice { position: fixed; left: 50%; bottom: 3%; transform: translateX(-50%); z-index: 5; max-width: 70%;' +
    ' padding: 8px 16px; border-radius: 12px; background: rgba(20, 20, 20, .95); color: #f4efe2;' +
    ' font: 500 15px/1.35 system-ui, sans-serif; text-align: center; display: none; }' +
    '#qm-progress { position: fixed; z-index: 4; display: none; }' +
    '#qm-progress div { display: flex; gap: 4%; width: 100%; justify-content: center; }' +
    '#qm-progress button { flex: 1; font: 700 1em system-ui, sans-serif; padding: .4em .2em; border: 0;' +
    ' white-space: nowrap; border-radius: 1em; background: #2f8f8a; color: #fff; box-shadow: 0 .15em 0 #17504d; }' +
    // Below the board, on the dimmed menu: the board's inside has room for the buttons only.
    '#qm-progress p { position: absolute; top: 6.4em; left: -10%; right: -10%; margin: 0;' +
    ' font: 500 .9em/1.3 system-ui, sans-serif; color: #f4efe2; text-shadow: 0 1px 3px #000; text-align: center; }';
  document.head.appendChild(style);
  var notice = document.createElement('div');
  notice.id = 'qm-notice';
  notice.setAttribute('role', 'status');
  notice.addEventListener('click', function () { notice.style.display = 'none'; });
  var panel = document.createElement('div');
  panel.id = 'qm-progress';
  panel.innerHTML = '<div><button type="button" id="qm-export">Export progress</button>' +
    '<button type="button" id="qm-import">Import progress</button></div>' +
    '<p id="qm-persist" hidden></p><input type="file" id="qm-file" accept=".txt,text/plain" hidden>';
  document.body.appendChild(notice);
  document.body.appendChild(panel);
  qmUi = { notice: notice, panel: panel, timer: 0, shown: false, showTimer: 0 };
  document.getElementById('qm-export').addEventListener('click', qmExport);
  document.getElementById('qm-import').addEventListener('click', function () { document.getElementById('qm-file').click(); });
  document.getElementById('qm-file').addEventListener('change', qmImportChosen);
  window.addEventListener('resize', qmPlaceButtons);
  return qmUi;
}

function qmWhenPage(fn) {
  if (document.readyState !== 'loading') fn();
  else document.addEventListener('DOMContentLoaded', fn);
}

/** One notice at a time; `text` overrides the table's words. */
function qmNotice(what, text) {
  qmWhenPage(function () {
    var ui = qmPageUi(), entry = QM_NOTICES[what] || [text || what, 8000];
    ui.notice.textContent = text || entry[0];
    ui.notice.dataset.what = what;
    ui.notice.style.display = 'block';
    clearTimeout(ui.timer);
    if (entry[1]) ui.timer = setTimeout(function () { ui.notice.style.display = 'none'; }, entry[1]);
  });
}
Module['qmTell'] = function (what) { qmNotice(what); };

// The page (web/page.js) asks for persistent storage once the game shows
// and sets Module.qmPersisted to the answer; a refusal is said once per browser.
(function () {
  var answer;
  Object.defineProperty(Module, 'qmPersisted', {
    configurable: true, enumerable: true,
    get: function () { return answer; },
    set: function (granted) {
      answer = granted;
      qmPersistRefused = !granted;
      if (granted) return;
      var told = false;
      try { told = localStorage.getItem(QM_TOLD_KEY) === '1'; localStorage.setItem(QM_TOLD_KEY, '1'); } catch (e) { /* none */ }
      if (!told) qmNotice('may-be-cleared');
      qmPlaceButtons();
    },
  });
})();

/** Puts the buttons over the settings board's lower part, scaled as the board is. */
function qmPlaceButtons() {
  var ui = qmUi;
  var canvas = document.getElementById('canvas');
  if (!ui || !canvas) return;
  var r = canvas.getBoundingClientRect(), s = ui.panel.style;
  var unit = (r.width / 1024 + r.height / 768) / 2;  // page pixels per design unit on the board
  var width = QM_BUTTONS_WIDTH * unit;
  s.width = width + 'px';
  s.left = (r.left + (r.width - width) / 2) + 'px';
  s.top = (r.top + r.height / 2 + QM_BUTTONS_BELOW_CENTRE * unit) + 'px';
  s.fontSize = Math.max(9, QM_BUTTONS_FONT * unit) + 'px';
  var line = document.getElementById('qm-persist');
  line.hidden = !qmPersistRefused;
  line.textContent = QM_NOTICES['may-be-cleared-here'][0];
}

Module['qmProgressButtons'] = function (show) {
  qmWhenPage(function () {
    var ui = qmPageUi();
    clearTimeout(ui.showTimer);
    ui.shown = show;
    if (!show) {
      ui.panel.style.display = 'none';
      return;
    }
    // The settings say it now; the same words at the bottom would cover them.
    if (ui.notice.dataset.what === 'may-be-cleared') ui.notice.style.display = 'none';
    ui.showTimer = setTimeout(function () {
      if (!ui.shown) return;
      qmPlaceButtons();
      ui.panel.style.display = 'flex';
    }, QM_BOARD_GROWS_MS);
  });
};

/** The game's answer to a progress request: [true, lines...] or [false, why]. */
function qmAsk(method, text) {
  var answer = Module['qmBridgeText'] ? Module['qmBridgeText']('Progress', method, text || '') : null;
  if (!answer) return [false, 'The game is not ready yet.'];
  if (answer.indexOf('refused\n') === 0) return [false, answer.substring(8)];
  if (answer.indexOf('ok\n') === 0) answer = answer.substring(3);
  return [true].concat(answer.split('\n'));
}

function qmExport() {
  var got = qmAsk('exportText');
  if (!got[0]) return qmNotice('export', got[1]);
  var text = got.slice(1).join('\n');
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = 'quillmere-progress.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  qmNotice('export', 'Progress exported as quillmere-progress.txt.');
}

function qmImportChosen(e) {
  var input = e.target, file = input.files && input.files[0];
  input.value = '';
  if (!file) return;
  // More than the game reads is refused by the game as too large; no need to read it all.
  file.slice(0, 16 * 1024 + 1).text().then(qmImport, function () {
    qmNotice('import', 'That file cannot be read. Nothing was changed.');
  });
}

function qmImport(text) {
  if (Module['qmSaveProblem'] && Module['qmSaveProblem']()) {
    return qmNotice('import', 'Progress cannot be imported while this browser cannot save it. Nothing was changed.');
  }
  var check = qmAsk('checkText', text);
  if (!check[0]) return qmNotice('import', check[1]);
  if (!window.confirm('Replace your progress here (' + check[2] + ') with the file\'s (' + check[1] +
                      ')? Your hints stay as they are.')) return;
  var done = qmAsk('importText', text);
  if (!done[0]) return qmNotice('import', done[1]);
  qmNotice('imported');
  // Every screen starts again from the imported values once they are saved.
  // (A save in trouble keeps them in the page until it goes through: no reload then.)
  (function reloadWhenSaved() {
    if (Module['qmSaveIdle']()) return location.reload();
    if (!Module['qmSaveProblem']()) setTimeout(reloadWhenSaved, 100);
  })();
}
