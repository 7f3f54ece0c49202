// The page around the game: its canvas fitted to the window at the game's
// own aspect (letterboxed, centred), a loading line, the program's messages
// on the console (its error lines as errors), and the sound unlocked by the
// first tap or key, as browsers ask.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');

  function fit() {
    var w = canvas.width, h = canvas.height;
    var vw = window.innerWidth, vh = window.innerHeight;
    var scale = Math.min(vw / w, vh / h);
    var cw = Math.floor(w * scale), ch = Math.floor(h * scale);
    var s = canvas.style;
    if (s.width !== cw + 'px') s.width = cw + 'px';
    if (s.height !== ch + 'px') s.height = ch + 'px';
    s.left = Math.floor((vw - cw) / 2) + 'px';
    s.top = Math.floor((vh - ch) / 2) + 'px';
  }
  window.addEventListener('resize', fit);
  // The program sets the canvas size when it opens its window.
  new MutationObserver(fit).observe(canvas, { attributes: true, attributeFilter: ['width', 'height', 'style'] });
  fit();

  // A browser starts sound only from a user's gesture; SDL opens its audio
  // before that, so the first tap, click or key resumes it.
  function unlockSound() {
    var sdl = window.Module && window.Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  });

  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    status.textContent = 'The graphics were lost: reload the page.';
    status.style.display = '';
  });

  function printErr(line) {
    if (/^error: /.test(line)) console.error(line);
    else console.log(line);
    if (window.Module.qmFirstFrameMs === undefined && /first frame presented/.test(line)) {
      window.Module.qmFirstFrameMs = performance.now();  // since the page started loading
    }
  }

  window.Module = {
    canvas: canvas,
    print: function (line) { console.log(line); },
    printErr: printErr,
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) text = 'Loading Quillmere… ' + Math.round(100 * m[1] / m[3]) + '%';
      status.textContent = text || '';
      status.style.display = text ? '' : 'none';
    },
    onAbort: function (what) {
      status.textContent = 'Quillmere stopped: ' + what;
      status.style.display = '';
    },
  };
})();
