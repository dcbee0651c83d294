// The game's service worker: keeps one build of the game (page, script, program, data, icons) in a
// cache named after that build, so the game starts without a network after the first visit. The
// build step writes the build's name and its files in place of the two markers below; a new build
// makes this script differ, the browser installs it beside the running one, it fetches the whole
// new build, takes over at once and drops the old build's cache, so the next start plays the new
// build and never a mix of two.
'use strict';
const build = '@BUILD@';
const files = @FILES@;
const cacheName = 'brigade-' + build;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('brigade-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// This build's files come from its cache. Anything else of this site (another page of the same
// build, say) is fetched and kept with the build, and served from there when the network is gone.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request).then((response) => {
      if (response.ok && response.type === 'basic') cache.put(request, response.clone());
      return response;
    }))));
});
