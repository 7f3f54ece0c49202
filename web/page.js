// The page around the game. It downloads what the start needs (the program,
// its code, the start pack) at once, with one progress bar over all of it;
// fits the canvas to the window; downloads the other packs when the game asks
// (a bar over the game while it waits, and a "Try again" when it fails); asks
// for full screen and a landscape lock on the first tap; opens links at the
// end of the gesture that asked for them; and installs the offline cache.
// The site description (window.QM_SITE: the build, and per picture density
// the start files and the packs with their files) is written into
// index.html by the build. The page fetches the set that fits its screen
// and tells the game which one it is (--density).
(function () {
  'use strict';
  var site = window.QM_SITE;
  // The canvas is sized in device pixels up to this many on its longer side.
  var MAX_CANVAS_SIDE = 2560;
  // A download the game waits for shows its bar only after this long.
  var QUIET_MS = 250;
  // The game's own rule (game/app/density.hpp): the double-density pictures
  // once the picture is drawn more than 1.3 times its design size.
  var DENSITY_2X_ABOVE = 1.3;

  // --- downloads ---------------------------------------------------------------
  // The program's downloads begin once the loading view is on screen (the
  // browser's first contentful paint; else two frames on): the view never
  // waits behind the program's bytes and start. The start pack goes at
  // once, so the link is busy meanwhile. A page that does not paint
  // (hidden) starts after PAINT_WAIT_MS.
  var PAINT_WAIT_MS = 1000;
  var painted = new Promise(function (resolve) {
    if (document.visibilityState === 'hidden') return resolve();
    setTimeout(resolve, PAINT_WAIT_MS);
    try {
      new PerformanceObserver(function (list, observer) {
        if (!list.getEntries().some(function (e) { return e.name === 'first-contentful-paint'; })) return;
        observer.disconnect();
        resolve();
      }).observe({ type: 'paint', buffered: true });
    } catch (e) {
      requestAnimationFrame(function () { requestAnimationFrame(resolve); });
    }
  });

  /** fetch() (once `after` is settled, if given) whose body is read as it comes, reporting the bytes so far. */
  function download(url, onBytes, after) {
    return Promise.resolve(after).then(function () { return fetch(url); }).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + url);
      return readBody(response, onBytes);
    });
  }

  function readBody(response, onBytes) {
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (b) { onBytes(b.byteLength); return b; });
    }
    var reader = response.body.getReader(), parts = [], got = 0;
    return (function pump() {
      return reader.read().then(function (r) {
        if (r.done) {
          var all = new Uint8Array(got), at = 0;
          parts.forEach(function (p) { all.set(p, at); at += p.length; });
          return all.buffer;
        }
        parts.push(r.value);
        got += r.value.length;
        onBytes(got);
        return pump();
      });
    })();
  }

  /**
   * The compiled program (a WebAssembly.Module): the browser compiles the
   * bytes while the rest are still on their way (and keeps the compiled
   * code for the next visit); a copy of the answer is read for the bar. A
   * host that does not send it as application/wasm (which streaming
   * compilation insists on) gets it compiled once it is all in.
   */
  function compileAsItComes(url, onBytes) {
    return painted.then(function () { return fetch(url); }).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + url);
      var wasm = /^application\/wasm\b/.test(response.headers.get('Content-Type') || '');
      if (!WebAssembly.compileStreaming || !wasm) {
        return readBody(response, onBytes).then(function (bytes) { return WebAssembly.compile(bytes); });
      }
      var counted = response.clone();
      var compiled = WebAssembly.compileStreaming(response);
      if (counted.body && counted.body.getReader) {
        var reader = counted.body.getReader(), got = 0;
        (function pump() {
          reader.read().then(function (r) {
            if (r.done) return;
            got += r.value.length;
            onBytes(got);
            pump();
          }, function () {});
        })();
      }
      return compiled;
    });
  }

  function megabytes(bytes) {
    // Decimal megabytes, as the README and the browsers' own download lists count.
    return (bytes / 1e6).toFixed(bytes < 1e7 ? 1 : 0) + ' MB';
  }

  // A file's share of its download: the bytes read are the decoded ones, the
  // sizes shown are what travels (compressed), so each file counts its own
  // fraction times its transfer size.
  function Progress(files, show) {
    var done = files.map(function () { return 0; });
    this.total = files.reduce(function (s, f) { return s + f.bytes; }, 0);
    this.report = function (i, decoded) {
      done[i] = files[i].bytes * Math.min(1, decoded / Math.max(1, files[i].size));
      show(done.reduce(function (s, d) { return s + d; }, 0), this.total);
    };
  }

  var density = pictureDensity();
  var set = site.sets[String(density)];
  // The loading view's picture takes the first frame's shape (index.html).
  (function () {
    var side = gameSide();
    document.documentElement.style.setProperty('--qm-aspect', String(side[0] / side[1]));
  })();
  var loaderShown = function () {};
  var startProgress = new Progress(set.start, function (got, total) { loaderShown(got, total); });
  // The program (the second start file) is compiled as it arrives; it and
  // its code (the first) wait for the loading view's paint.
  var startFiles = set.start.map(function (f, i) {
    var onBytes = function (n) { startProgress.report(i, n); };
    return i === 1 ? compileAsItComes(f.url, onBytes) : download(f.url, onBytes, i === 0 ? painted : null);
  });
  var startPackName = set.packs[0].name;
  var packByName = {}, packOfFile = {};
  set.packs.forEach(function (p) {
    packByName[p.name] = p;
    // The game asks by the picture's name; a twin is stored as 2x/<name>.
    p.files.forEach(function (f) { packOfFile[f[0].replace(/^2x\//, '')] = p.name; });
  });

  // --- the page's layers --------------------------------------------------------
  var el = {};
  function ready(fn) {
    if (document.readyState !== 'loading') fn();
    else document.addEventListener('DOMContentLoaded', fn);
  }
  ready(function () {
    ['canvas', 'loader', 'loader-bar', 'loader-text', 'wait', 'wait-text', 'wait-bar', 'wait-size', 'wait-retry']
      .forEach(function (id) { el[id] = document.getElementById(id); });
    loaderShown = function (got, total) {
      el['loader-bar'].style.width = (100 * got / total).toFixed(1) + '%';
      el['loader-text'].textContent = 'Loading… ' + megabytes(got) + ' of ' + megabytes(total);
    };
    loaderShown(0, startProgress.total);
    el['wait-retry'].addEventListener('click', retryWanted);
    window.addEventListener('resize', fitSoon);
    ['fullscreenchange', 'webkitfullscreenchange', 'orientationchange'].forEach(function (type) {
      window.addEventListener(type, fitSoon);
      document.addEventListener(type, fitSoon);
    });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fitSoon);
    new MutationObserver(fit).observe(el.canvas, { attributes: true, attributeFilter: ['width', 'height', 'style'] });
    fit();
    el.canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      el['loader-text'].textContent = 'The graphics were lost: reload the page.';
      el.loader.style.display = '';
    });
  });

  /** The first tap will ask for full screen: a touch screen whose browser grants it. */
  function fullScreenAhead() {
    var root = document.documentElement;
    var can = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    return !!(can && (root.requestFullscreen || root.webkitRequestFullscreen) &&
      window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  }

  // Entering or leaving full screen, a phone reports the new size late
  // (the toolbar slides away after the event): fit now and again at the
  // next frames and a little later.
  function fitSoon() {
    fit();
    requestAnimationFrame(function () { fit(); requestAnimationFrame(fit); });
    setTimeout(fit, 150);
    setTimeout(fit, 500);
  }

  // The canvas keeps the aspect it was started with, as large as the window allows.
  function fit() {
    var c = el.canvas;
    if (!c) return;
    var vw = window.innerWidth, vh = window.innerHeight;
    var scale = Math.min(vw / c.width, vh / c.height);
    var cw = Math.floor(c.width * scale), ch = Math.floor(c.height * scale);
    var s = c.style;
    if (s.width !== cw + 'px') s.width = cw + 'px';
    if (s.height !== ch + 'px') s.height = ch + 'px';
    s.left = Math.floor((vw - cw) / 2) + 'px';
    s.top = Math.floor((vh - ch) / 2) + 'px';
  }

  /**
   * The game's size in pixels, landscape, capped: the window in device
   * pixels, or on a touch screen that the first tap takes to full screen,
   * the whole screen. The game lays out once, at its start: sized for a
   * window with the browser's toolbar showing, it would keep bars above
   * and below it in full screen.
   */
  function gameSide() {
    var dpr = window.devicePixelRatio || 1;
    var sides = fullScreenAhead() && window.screen ? [window.screen.width, window.screen.height]
      : [window.innerWidth, window.innerHeight];
    var w = Math.max(sides[0], sides[1]) * dpr;
    var h = Math.min(sides[0], sides[1]) * dpr;
    var cap = Math.min(1, MAX_CANVAS_SIDE / w);
    return [Math.round(w * cap), Math.round(h * cap)];
  }
  function gameSize() { var s = gameSide(); return s[0] + 'x' + s[1]; }

  /**
   * 2 where the game's pictures are drawn well above their design size and
   * the build has the double set, else 1; "?density=1" or "=2" chooses.
   */
  function pictureDensity() {
    var asked = /[?&]density=([12])(&|$)/.exec(location.search);
    var wanted;
    if (asked) {
      wanted = Number(asked[1]);
    } else {
      var s = gameSide();
      wanted = Math.max(s[0] / 1024, s[1] / 768) > DENSITY_2X_ABOVE ? 2 : 1;
    }
    return site.sets[String(wanted)] ? wanted : 1;
  }

  // --- packs on demand ------------------------------------------------------------
  // One entry per pack asked for: its download (retried while someone waits
  // for it) and whether the game waits for it. Packs nobody waits for yet
  // download two at a time, in the order asked (the menu asks for the next
  // screen's first), so each is in as early as it can be and the link never
  // idles through a request's round trip; they wait for the first frame,
  // whose start files have the link to themselves till then, and none
  // starts while the game waits for a pack (which starts at once and gets
  // the link to itself, but for background ones under way).
  var packs = {};
  var backgroundQueue = [];
  var BACKGROUND_AT_ONCE = 2;
  var backgroundBusy = 0;  // background downloads under way
  var backgroundHeld = true;  // until the first frame
  var waitTimer = 0;
  var onIdle = [];  // run once when nothing is downloading or asked for

  function loadPack(name, wanted) {
    var p = packs[name];
    if (!p) {
      p = packs[name] = { name: name, wanted: false, started: false, got: 0, failed: false };
      p.promise = new Promise(function (resolve, reject) { p.resolve = resolve; p.reject = reject; });
      if (!wanted) {
        backgroundQueue.push(p);
        nextInBackground();
      }
    }
    if (wanted && !p.wanted) {
      p.wanted = true;
      if (!p.started || p.failed) attempt(p);
      showWait();
    }
    return p.promise;
  }

  function awaited() {
    return Object.keys(packs).some(function (k) { return packs[k].wanted && !packs[k].done; });
  }

  function nextInBackground() {
    while (!backgroundHeld && backgroundBusy < BACKGROUND_AT_ONCE && backgroundQueue.length && !awaited()) {
      var p = backgroundQueue.shift();
      if (p.started) continue;  // the game asked for it meanwhile
      backgroundBusy++;
      attempt(p, function () {
        backgroundBusy--;
        nextInBackground();
      });
    }
    idleCheck();
  }

  // The packs no screen waits for (hidden panels' pictures) come once the
  // game's own requests are in, before the offline cache's first fill.
  var laterAsked = false;
  function idleCheck() {
    if (backgroundHeld || backgroundBusy || backgroundQueue.length || awaited()) return;
    if (!laterAsked) {
      laterAsked = true;
      (set.later || []).forEach(function (name) {
        var files = packByName[name].files.map(function (f) { return f[0].replace(/^2x\//, ''); });
        window.Module.qmFetchAssets(0, files.join('\n'), false, true);
      });
      if (backgroundBusy || backgroundQueue.length) return;
    }
    var run = onIdle;
    onIdle = [];
    run.forEach(function (fn) { fn(); });
  }

  function attempt(p, finished) {
    p.started = true;
    p.failed = false;
    p.got = 0;
    var info = packByName[p.name];
    download(info.url, function (n) { p.got = n; showWait(); }).then(function (buffer) {
      p.done = true;
      p.resolve(buffer);
      showWait();
      if (finished) finished();
      else nextInBackground();  // a pack the game waited for: the background goes on
    }, function (error) {
      p.failed = true;
      console.log('pack ' + p.name + ' not downloaded: ' + error.message);
      if (!p.wanted) {
        // Nobody waits: forget it, the game will ask again when it needs it.
        delete packs[p.name];
        p.reject(error);
      }
      showWait();
      if (finished) finished();
    });
  }

  function retryWanted() {
    Object.keys(packs).forEach(function (k) { if (packs[k].wanted && packs[k].failed) attempt(packs[k]); });
    showWait();
  }

  function showWait() {
    if (!el.wait) return;
    var waiting = Object.keys(packs).map(function (k) { return packs[k]; })
      .filter(function (p) { return p.wanted && !p.done; });
    if (!waiting.length) {
      el.wait.style.display = 'none';
      clearTimeout(waitTimer);
      waitTimer = 0;
      return;
    }
    if (el.wait.style.display !== 'flex') {
      // Taps are held off at once; the bar shows if it takes a while.
      el.wait.style.display = 'flex';
      el.wait.classList.add('qm-quiet');
      waitTimer = setTimeout(function () { el.wait.classList.remove('qm-quiet'); }, QUIET_MS);
    }
    var failed = waiting.some(function (p) { return p.failed; });
    var total = 0, got = 0;
    waiting.forEach(function (p) {
      var info = packByName[p.name];
      total += info.bytes;
      got += info.bytes * Math.min(1, p.got / info.size);
    });
    if (failed) el.wait.classList.remove('qm-quiet');
    el['wait-text'].textContent = failed ? 'The pictures could not be downloaded. Check the connection.'
      : 'Loading the pictures…';
    el['wait-bar'].style.width = (100 * got / total).toFixed(1) + '%';
    el['wait-size'].textContent = megabytes(got) + ' of ' + megabytes(total);
    el['wait-retry'].hidden = !failed;
  }

  // --- the first tap: full screen, landscape ---------------------------------------
  // Asking for full screen uses up the gesture, and so does opening a link;
  // the game sees a tap only in its next frame, so the request waits for
  // that frame: a tap that opened a link leaves full screen to the next one.
  var askedFullScreen = false;
  var linkThisGesture = false;
  function goFullScreen(e) {
    if (askedFullScreen) return;
    if (e.type === 'pointerup' && e.pointerType !== 'touch') return;
    askedFullScreen = true;
    afterGameFrame(function () {
      if (linkThisGesture) {
        askedFullScreen = false;
        return;
      }
      var root = document.documentElement;
      var request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!request) return;
      Promise.resolve(request.call(root, { navigationUI: 'hide' })).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function (err) { console.log('full screen not granted: ' + (err && err.message)); });
    });
  }

  /** Runs fn once the game has had a frame to take in the input so far. */
  function afterGameFrame(fn) {
    requestAnimationFrame(function () { requestAnimationFrame(fn); });
  }

  // --- links --------------------------------------------------------------------------
  // A browser lets a page open a window only in a gesture's time. The game
  // takes a touch when it starts (before the finger lifts, which is what
  // lets a window open): a link asked for then waits for the touch's end. A
  // link asked for after the end (a quick tap, a click) opens at once while
  // the gesture still counts. One asked for with no finger down and no
  // gesture is refused rather than opened by some later, unrelated tap.
  var pendingLink = null;
  var fingersDown = 0;
  function openLink(url) {
    var active = navigator.userActivation ? navigator.userActivation.isActive : false;
    if (active) {
      linkThisGesture = true;
      window.open(url, '_blank', 'noopener');
    } else if (fingersDown > 0) {
      pendingLink = url;
    } else {
      console.log('link not opened (no tap or click asked for it): ' + url);
    }
  }
  function gestureEnded() {
    if (!pendingLink) return;
    var url = pendingLink;
    pendingLink = null;
    linkThisGesture = true;
    window.open(url, '_blank', 'noopener');
  }

  // --- sound ------------------------------------------------------------------------
  // A browser starts sound only from a gesture; SDL opens its audio before
  // that, so the first tap, click or key resumes it.
  function unlockSound() {
    var sdl = window.Module && window.Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }

  window.addEventListener('touchstart', function (e) {
    fingersDown = e.touches.length;
    if (fingersDown === 1) linkThisGesture = false;
  }, { capture: true, passive: true });
  window.addEventListener('mousedown', function () { linkThisGesture = false; }, { capture: true, passive: true });
  ['touchend', 'pointerup', 'mouseup', 'keyup', 'click'].forEach(function (type) {
    window.addEventListener(type, function (e) {
      if (type === 'touchend') fingersDown = e.touches.length;
      gestureEnded();
      if (type === 'touchend' || type === 'pointerup') goFullScreen(e);
      unlockSound();
    }, { capture: true, passive: true });
  });
  window.addEventListener('touchcancel', function (e) {
    fingersDown = e.touches.length;
    pendingLink = null;
  }, { capture: true, passive: true });
  window.addEventListener('keydown', unlockSound, { capture: true, passive: true });
  // No pull-to-refresh, scroll or zoom of the page: a pinch or a wheel
  // zooms the game's picture instead. The canvas passes the fingers and the
  // wheel to the game (a touchpad's pinch comes as a wheel with Ctrl); the
  // page itself only keeps the browser from acting on them, bars included.
  ['touchmove', 'gesturestart', 'gesturechange', 'gestureend'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  window.addEventListener('wheel', function (e) { e.preventDefault(); }, { passive: false });

  // --- the offline cache ------------------------------------------------------------
  // The worker keeps what passes through it and what the page fetched before
  // it took over (from the browser's cache, not the network); the rest of
  // the app shell it fetches only once the page is idle (the first level's
  // packs and the game's other background downloads are in).
  function installWorker() {
    if (!('serviceWorker' in navigator)) return;
    function keepList() {
      return Object.keys(packs).filter(function (k) { return packs[k].done; })
        .map(function (k) { return packByName[k].url; }).concat(packByName[startPackName].url);
    }
    // A new build's worker takes over from the last one: it hears the list too.
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      var worker = navigator.serviceWorker.controller;
      if (worker) worker.postMessage({ keep: keepList() });
    });
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (registration) {
      if (!registration.active) return;
      registration.active.postMessage({ keep: keepList() });
      onIdle.push(function () {
        var worker = navigator.serviceWorker.controller || registration.active;
        if (worker) worker.postMessage({ keep: keepList(), fill: true });
      });
      idleCheck();
    }).catch(function (e) { console.log('offline cache unavailable: ' + e.message); });
    // Progress is worth keeping when the browser is short of space.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (granted) {
        window.Module.qmPersisted = granted;
        console.log('persistent storage ' + (granted ? 'granted' : 'not granted'));
      });
    }
  }

  // --- the program ----------------------------------------------------------------------
  function printErr(line) {
    if (/^error: /.test(line)) console.error(line);
    else console.log(line);
    if (window.Module.qmFirstFrameMs === undefined && /first frame presented/.test(line)) {
      window.Module.qmFirstFrameMs = performance.now();  // since the page started loading
      if (el.loader) el.loader.style.display = 'none';
      // Shown only now, at its final size: its fitting moves nothing on screen.
      if (el.canvas) el.canvas.style.visibility = 'visible';
      backgroundHeld = false;
      nextInBackground();
      installWorker();
    }
  }

  function stopped(what) {
    ready(function () {
      el['loader-text'].textContent = what;
      el.loader.style.display = '';
    });
  }

  window.Module = {
    canvas: null,  // set before the program runs (the body is parsed by then)
    print: function (line) { console.log(line); },
    printErr: printErr,
    qmSize: gameSize,
    qmDensity: density,
    qmStartPack: startFiles[2],
    qmStartPackName: startPackName,
    qmPackOfFile: packOfFile,
    qmPackByName: packByName,
    qmLoadPack: loadPack,
    qmOpenLink: openLink,
    instantiateWasm: function (imports, receive) {
      startFiles[1].then(function (program) {
        return WebAssembly.instantiate(program, imports).then(function (instance) { receive(instance, program); });
      }).catch(function (e) { stopped('Quillmere could not start: ' + e.message); });
      return {};
    },
    onAbort: function (what) { stopped('Quillmere stopped: ' + what); },
  };
  // The code runs as soon as it is here; it waits for the program and the
  // start pack itself.
  startFiles[0].then(function (code) {
    ready(function () {
      window.Module.canvas = el.canvas;
      var script = document.createElement('script');
      script.textContent = new TextDecoder().decode(code);
      document.body.appendChild(script);
    });
  });
  Promise.all(startFiles).catch(function (e) {
    stopped('Quillmere could not be downloaded (' + e.message + '). Reload the page to try again.');
  });
})();
