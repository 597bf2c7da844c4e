// The service worker: keeps a copy of the site's release whose every byte the build vouches
// for, so that the game opens with no network, and lets a new release through on the next
// load of the page.
//
// - Each release is one cache, named after its version. The install fills it with every
//   file of the release list, each checked (its size and SHA-256, and for a name that
//   carries a hash, that hash too) before it is kept; one file missing or wrong and the
//   install deletes the cache and fails, so the next visit tries again from nothing.
// - The page and the other files whose address is fixed (index.html, the manifest, icons,
//   notices) come from the network first, so a new release shows on the next load; from
//   the kept copy when the network fails, answers with an error, or has not answered in
//   NETWORK_WAIT_MS.
// - A file whose name carries its hash never changes under that name: it comes from a
//   kept copy when there is one, whichever release keeps it, else from the network.
// - A new worker takes over at once. The caches of earlier releases stay while a page that
//   runs them is open (the worker asks each page which release it runs), so a page that
//   stays open keeps reaching its files; hashed names keep the releases apart.
'use strict';

// Written in by the build: {version, files: {logical name: {path, size, sha256}}}, the
// paths relative to this worker.
const RELEASE = @STF_RELEASE@;

const PREFIX = 'stf-release-';
const CACHE = PREFIX + RELEASE.version;
// Caches of the workers before releases were checked: nothing in them is trusted.
const UNCHECKED_PREFIX = 'shantufang-';
const PAGE = 'index.html';
// A page request that has had no answer in this long is served from the kept copy: long
// enough for a slow school network to answer a small page (a few round trips of a second),
// short enough that a connection which hangs costs a child a short wait, not a blank page.
const NETWORK_WAIT_MS = 4000;
// A download that receives nothing for this long during the install has stalled.
const STALL_MS = 20000;
// How long a page has to say which release it runs before it is taken to be busy.
const ASK_MS = 3000;
// How many of the release's files the install fetches at a time.
const DOWNLOADS = 3;
// stem.<first 10 hex of the SHA-256>.ext, as the build names the files it hashes.
const HASHED = /\.([0-9a-f]{10})(\.[^./]*)?$/;

const SCOPE = new URL(self.registration.scope);
const ENTRIES = Object.values(RELEASE.files);
// The paths that keep their names from release to release.
const FIXED = new Set(Object.entries(RELEASE.files)
                          .filter(([name, entry]) => name === entry.path)
                          .map(([name]) => name));

function addressOf(path) {
  return new URL(path, SCOPE).href;
}

// A request's path inside the scope ('' for the scope itself), or null outside it.
function pathOf(url) {
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return null;
  return url.pathname.slice(SCOPE.pathname.length);
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// --- Checked copies ----------------------------------------------------------------------

// A response holding exactly `bytes` of the release's file `entry`, or an error saying what
// is wrong with them.
async function checked(entry, bytes, type) {
  if (bytes.byteLength !== entry.size) {
    throw new Error(`${entry.path}: ${bytes.byteLength} bytes where the release has ${entry.size}`);
  }
  const digest = hex(await crypto.subtle.digest('SHA-256', bytes));
  const named = HASHED.exec(entry.path);
  if (digest !== entry.sha256 || (named && !digest.startsWith(named[1]))) {
    throw new Error(`${entry.path}: its SHA-256 is not the release's`);
  }
  const headers = type ? {'Content-Type': type} : {};
  return new Response(bytes, {status: 200, headers});
}

// A file's bytes and type from the network, with the browser's cache in `mode`; fails on an
// answer other than 2xx, on a cut connection and on a stall.
async function download(path, mode) {
  const abort = new AbortController();
  let timer = 0;
  const watch = () => {
    clearTimeout(timer);
    timer = setTimeout(() => abort.abort(), STALL_MS);
  };
  watch();
  try {
    const response = await fetch(addressOf(path),
                                 {cache: mode, credentials: 'same-origin', signal: abort.signal});
    if (!response.ok) throw new Error(`${path}: the server answered ${response.status}`);
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      watch();
      parts.push(value);
      size += value.byteLength;
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.byteLength;
    }
    return {bytes, type: response.headers.get('Content-Type')};
  } finally {
    clearTimeout(timer);
  }
}

// Puts the release's file `entry` into `cache`, checked: the copy already there, a copy
// another release keeps under the same hashed name, or the network (first as the browser's
// cache has it, revalidated where the name is fixed, then past that cache, in case what it
// held was not the file).
async function keep(cache, entry, others) {
  const address = addressOf(entry.path);
  const hashed = HASHED.test(entry.path);
  const copies = [cache, ...(hashed ? others : [])];
  for (const held of copies) {
    const response = await held.match(address);
    if (!response) continue;
    try {
      const bytes = new Uint8Array(await response.arrayBuffer());
      await cache.put(address, await checked(entry, bytes, response.headers.get('Content-Type')));
      return;
    } catch (error) {
      console.warn('A kept copy was not the file:', error);
    }
  }
  let failure = null;
  for (const mode of [hashed ? 'default' : 'no-cache', 'reload']) {
    try {
      const {bytes, type} = await download(entry.path, mode);
      await cache.put(address, await checked(entry, bytes, type));
      return;
    } catch (error) {
      failure = error;
    }
  }
  throw failure;
}

async function install() {
  const names = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE);
  const others = await Promise.all(names.map((name) => caches.open(name)));
  const cache = await caches.open(CACHE);
  try {
    // A few downloads at a time; after a failure none starts, and the cache goes only
    // once those under way have ended, so that none puts a file back.
    const queue = ENTRIES.slice();
    let failure = null;
    const worker = async () => {
      while (queue.length && !failure) {
        try {
          await keep(cache, queue.shift(), others);
        } catch (error) {
          failure = failure || error;
        }
      }
    };
    await Promise.all(Array.from({length: DOWNLOADS}, worker));
    if (failure) throw failure;
    // Whether the copy is still whole under its name: an older worker tidying up while
    // this one filled it would have taken it away.
    for (const entry of ENTRIES) {
      if (!(await caches.match(addressOf(entry.path), {cacheName: CACHE}))) {
        throw new Error(`${entry.path} went from the cache while it was filled`);
      }
    }
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  // Hashed names keep a page of the previous release working under this worker, so it
  // need not wait for every tab of the site to close.
  event.waitUntil(install().then(() => self.skipWaiting()));
});

// --- Which releases are in use -------------------------------------------------------------

function isGamePage(url) {
  const path = pathOf(new URL(url));
  return path === '' || path === PAGE;
}

// The release a page says it runs, or null when it does not answer in time (still loading,
// frozen, or of a release that does not answer).
function ask(client) {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    const timer = setTimeout(() => resolve(null), ASK_MS);
    channel.port1.onmessage = (event) => {
      clearTimeout(timer);
      resolve((event.data && event.data.release) || null);
    };
    client.postMessage({type: 'stf-release?'}, [channel.port2]);
  });
}

// Whether this worker is the one in charge, with no newer one being installed: only then
// may it delete another release's cache (a newer one's may be filling).
function inCharge() {
  const registration = self.registration;
  if (registration.installing || registration.waiting) return false;
  return !self.serviceWorker || registration.active === self.serviceWorker;
}

// Deletes the caches of earlier workers and those of releases no open page runs. When a
// page does not answer, or this worker is not in charge, it deletes none of them.
async function tidy() {
  const names = await caches.keys();
  for (const name of names) {
    if (name.startsWith(UNCHECKED_PREFIX)) await caches.delete(name);
  }
  const earlier = names.filter((name) => name.startsWith(PREFIX) && name !== CACHE);
  if (!earlier.length || !inCharge()) return;
  const windows = await self.clients.matchAll({type: 'window', includeUncontrolled: true});
  const running = await Promise.all(windows.filter((w) => isGamePage(w.url)).map(ask));
  if (running.includes(null) || !inCharge()) return;
  for (const name of earlier) {
    if (!running.includes(name.slice(PREFIX.length))) await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // The open pages are served by this worker from now on.
    await self.clients.claim();
    await tidy();
  })());
});

self.addEventListener('message', (event) => {
  const message = event.data || {};
  if (message.type === 'stf-release?' && event.ports[0]) {
    event.ports[0].postMessage({release: RELEASE.version});
  } else if (message.type === 'stf-tidy') {
    event.waitUntil(tidy());
  }
});

// --- Answering the pages -------------------------------------------------------------------

// The network's answer, or this release's checked copy of `path` when the network fails,
// answers with an error or keeps silent for NETWORK_WAIT_MS. Never fails for want of a copy:
// without one, it waits for the network however long it takes.
async function networkFirst(request, path) {
  const fresh = request.mode === 'navigate' ?
      // A navigation's request cannot be changed; past any copy the browser's cache holds.
      fetch(request.url, {cache: 'no-cache', credentials: 'same-origin', redirect: 'manual'}) :
      fetch(new Request(request, {cache: 'no-cache'}));
  const kept = await caches.match(addressOf(path), {cacheName: CACHE});
  if (!kept) return fresh;
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(kept), NETWORK_WAIT_MS);
    fresh.then((response) => {
      clearTimeout(timer);
      resolve(response.ok || response.type === 'opaqueredirect' ? response : kept);
    }, () => {
      clearTimeout(timer);
      resolve(kept);
    });
  });
}

// A kept copy of a hashed file, this release's first, else the network's answer as it is.
async function keptFirst(request, address) {
  const own = await caches.match(address, {cacheName: CACHE});
  if (own) return own;
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX) || name === CACHE) continue;
    const other = await caches.match(address, {cacheName: name});
    if (other) return other;
  }
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const path = pathOf(url);
  if (path === null) return;
  if (request.mode === 'navigate' && (path === '' || FIXED.has(path))) {
    event.respondWith(networkFirst(request, path || PAGE));
  } else if (FIXED.has(path)) {
    event.respondWith(networkFirst(request, path));
  } else if (HASHED.test(path)) {
    event.respondWith(keptFirst(request, url.origin + url.pathname));
  }
});
