// Keeps the game's files so that it starts without a network. Each version of the site
// has a cache of its own, named after all its files, with the list of them (the build
// writes both). A new version is fetched while the old one plays and waits: it takes
// over at the next launch, never under a game that is running, and drops the old cache.
'use strict';
var CACHE = 'hope-colony-@HOPE_SITE_VERSION@';
var FILES = @HOPE_SITE_FILES@;

self.addEventListener('install', function (event) {
  // Past the browser's own HTTP cache: a host that lets files be kept for an hour would
  // otherwise fill the new version's cache with the old version's files.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// A launch while a new version waits, with no page of the game open but the one it
// replaces (a reload), is the new version's: this one steps aside and answers with an
// empty page that loads again at once, so that nothing of the old version is still
// loading when it goes. Beside another page the version waits for the launch after.
self.addEventListener('message', function (event) {
  if (event.data === 'hope-colony-take-over') event.waitUntil(self.skipWaiting());
});

function fromCache(request) {
  // This version's own cache: the files of one version never change, and a waiting
  // version's files are not this one's.
  return caches.open(CACHE).then(function (cache) {
    return cache.match(request);
  }).then(function (hit) {
    return hit || fetch(request);
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var next = self.registration.waiting;
  if (request.mode !== 'navigate' || !next) {
    event.respondWith(fromCache(request));
    return;
  }
  event.respondWith(self.clients.matchAll({ type: 'window', includeUncontrolled: true })
    .then(function (pages) {
      if (pages.length > 1) return fromCache(request);
      next.postMessage('hope-colony-take-over');
      return new Response('', { headers: { Refresh: '0' } });
    }));
});
