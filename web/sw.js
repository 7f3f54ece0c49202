// The page's offline cache. One cache per build: the app shell is stored
// when this worker installs, and every pack the game downloads is kept as it
// passes, so a visit without network plays every level seen before. A new
// build's worker takes over at once and drops the caches of older builds.
'use strict';
const BUILD = /*QM_BUILD*/'';
const SHELL = /*QM_SHELL*/[];
const CACHE = 'quillmere-' + BUILD;

self.addEventListener('install', (event) => {
  // 'no-cache': the files are checked with the server (a 304 when the
  // browser already has them) rather than taken blindly from its HTTP cache.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(SHELL.map((url) => new Request(url, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('quillmere-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page names the packs it fetched before this worker controlled it.
self.addEventListener('message', (event) => {
  const urls = event.data && event.data.keep;
  if (Array.isArray(urls)) {
    event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(urls.map((url) =>
      cache.match(url).then((hit) => hit || cache.add(url).catch(() => {}))))));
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
        if (response.ok) cache.put(request, response.clone());
        return response;
      })
      .catch(() => cache.match(request).then((hit) => hit || cache.match('index.html')))));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request).then((hit) => hit ||
    fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
