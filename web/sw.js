// The service worker: keeps every file of the site in a cache named after the site's
// version, a hash of its files, and answers from it before the network. A new build has a
// new version, so the browser installs this worker anew, which fills a new cache and, once
// it takes over, deletes the caches of earlier versions.
'use strict';

// Written in by the build: the hash of the site's files, and the files themselves,
// relative to this worker.
const VERSION = '@STF_SITE_VERSION@';
const FILES = [@STF_SITE_FILES@];

const PREFIX = 'shantufang-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // Every file as the server has it now: what the browser's HTTP cache holds is checked
  // with the server first (a file the page has just loaded costs a "not modified", not its
  // bytes again). './' is the address the page is usually opened at.
  const requests = ['./', ...FILES].map((file) => new Request(file, {cache: 'no-cache'}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    // The page that installed the worker is served by it from now on.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(request, {ignoreSearch: true})) || fetch(request);
  })());
});
