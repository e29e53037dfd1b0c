// Keeps the game's files so that it starts without a network. A new version of the site
// comes with a new cache name (the build writes it), and the old cache is dropped.
'use strict';
var CACHE = 'hope-colony-@HOPE_SITE_VERSION@';
var FILES = ['./', 'index.html', 'boot.js', 'hope-colony.js', 'hope-colony.wasm',
             'hope-colony.data', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// Cache first: the files of one version never change.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request).then(function (hit) {
    return hit || fetch(event.request);
  }));
});
