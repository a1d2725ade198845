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

// Every file fetched past the browser's HTTP cache, which may still hold one of an older
// build; one that fails fails the install, and the browser tries again at a later visit. The
// new worker then waits until no page of the older one is open: a page keeps its build's files.
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return Promise.all(kFiles.map(function (file) {
      return fetch(file, { cache: 'no-cache' }).then(function (response) {
        if (!response.ok) throw new Error(file + ': ' + response.status);
        // A host that sends reglar.html on to reglar gives a redirected answer, which the
        // browser refuses for a page that it opens: keep what it says, not where it went.
        if (response.redirected) {
          response = new Response(response.body, { status: response.status, headers: response.headers });
        }
        return cache.put(file, response);
      });
    }));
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
  // A page is the file without its query string, which is the page's own business; the
  // folder itself is its index.html, and a host that hides ".html" shows reglar.html as reglar.
  var navigate = request.mode === 'navigate';
  var page = request.url.replace(/[?#].*/, '');
  var key = !navigate ? request : page === self.registration.scope ? 'index.html' : page;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(key).then(function (hit) {
      return hit || (navigate && cache.match(page + '.html'));
    });
  }).then(function (hit) {
    return hit || fetch(request);
  }));
});
