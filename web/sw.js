// The site's service worker: keeps every file of one build in a cache of its own and answers
// the pages from it, so that a site visited once opens and checks without a network.
// make-sw.js fills in kBuild (a hash of the built site) and kFiles (every other file of the
// site's folder) after the files are shrunk; a new build thus is a new worker.
'use strict';
var kBuild = '';
var kFiles = [];
// One origin may hold the site in several folders, each with its own worker and caches.
var kPrefix = 'brimt ' + self.registration.scope + ' ';
var kCache = kPrefix + kBuild;

self.addEventListener('install', function (event) {
  // Past the browser's HTTP cache, which may still hold a file of an older build. The new
  // worker then waits until no page of the older one is open: a page keeps its build's files.
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(kFiles.map(function (file) { return new Request(file, { cache: 'no-cache' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(kPrefix) === 0 && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var navigate = request.mode === 'navigate';
  // The folder itself is its index.html; a page's query string is the page's own business.
  var key = navigate && request.url.replace(/[?#].*/, '') === self.registration.scope ? 'index.html' : request;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(key, { ignoreSearch: navigate });
  }).then(function (hit) {
    return hit || fetch(request);
  }));
});
