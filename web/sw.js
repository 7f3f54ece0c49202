// The page's offline cache. One cache for every build: each file but the
// page has its content's hash in its name, so a file two builds share is
// kept once and a new build downloads only what changed. The worker stores
// what passes through it; it fetches nothing the page already fetched
// (that comes from the browser's own cache), and the rest of the app shell
// (the install icons) only when the page says it is idle. A new build's
// worker takes over at once, keeps the files it shares with the last one
// (older builds' caches included) and drops every file no build uses now.
'use strict';
// The build: a new build's worker differs from the last one's in its bytes,
// so the browser installs it.
const BUILD = /*QM_BUILD*/'';
const SHELL = /*QM_SHELL*/[];
const FILES = /*QM_FILES*/[];
const STARTS = /*QM_STARTS*/[];  // each set's start pack: the page fetched one of them
const CACHE = 'quillmere';
const OLD_CACHES = 'quillmere-';  // one cache per build, before there was one for all
const wanted = new Set(FILES.map((url) => new URL(url, self.location).href));

/** The browser's own cached copy of `url`, without asking the network (null when none). */
function fromBrowserCache(url) {
  return fetch(new Request(url, { cache: 'only-if-cached', mode: 'same-origin' }))
    .then((response) => (response.ok ? response : null), () => null);
}

/** Stores each of `urls` not stored yet, from `source` (a function of a URL to a response or null). */
function store(cache, urls, source) {
  return Promise.all(urls.map((url) => cache.match(url).then((hit) => hit || source(url).then((response) => {
    if (response && response.ok) return cache.put(url, response);
  }).catch(() => {}))));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => store(cache, SHELL.concat(STARTS), fromBrowserCache))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => caches.keys()
    // Files an older build's cache holds that this build uses too move over.
    .then((names) => Promise.all(names.filter((n) => n.startsWith(OLD_CACHES)).map((name) => caches.open(name)
      .then((old) => old.keys().then((requests) => Promise.all(requests
        .filter((r) => wanted.has(r.url))
        .map((r) => cache.match(r.url).then((hit) => hit ||
          old.match(r).then((response) => cache.put(r.url, response)))))))
      .then(() => caches.delete(name)))))
    // What no build uses any more goes.
    .then(() => cache.keys())
    .then((requests) => Promise.all(requests.filter((r) => !wanted.has(r.url)).map((r) => cache.delete(r))))
    .then(() => self.clients.claim())));
});

self.addEventListener('message', (event) => {
  const data = event.data || {};
  // The packs the page fetched before this worker controlled it: in the
  // browser's cache already.
  if (Array.isArray(data.keep)) {
    const ours = data.keep.filter((url) => wanted.has(new URL(url, self.location).href));
    event.waitUntil(caches.open(CACHE).then((cache) =>
      store(cache, ours, (url) => fetch(new Request(url, { cache: 'force-cache' })))));
  }
  // The page is idle: the rest of the app shell may come now.
  if (data.fill) {
    event.waitUntil(caches.open(CACHE).then((cache) => store(cache, SHELL, (url) => fetch(url))));
  }
});

// The page itself comes from the network when there is one (a new build
// shows at once); every other file has its content's hash in its name, so a
// stored copy is always right.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(caches.open(CACHE).then((cache) => fetch(request)
      .then((response) => {
        if (response.ok) cache.put('./', response.clone());
        return response;
      })
      .catch(() => cache.match('./').then((hit) => hit || Response.error()))));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request).then((hit) => hit ||
    fetch(request).then((response) => {
      if (response.ok && wanted.has(request.url)) cache.put(request, response.clone());
      return response;
    }))));
});
