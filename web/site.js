// The page's side of the service worker that keeps the site's files, so that the game opens
// and plays with no network from its second visit on. A browser without service workers,
// or a page not served from https or localhost, plays the same, only online.
//
// The worker is registered once the game has painted its first frame: its downloads then
// never compete with the game's own, the files the game has just loaded come from the
// browser's cache, and a page that did not load registers nothing.
//
// The page tells the worker which release it runs (the worker keeps that release's files
// while the page is open), and when a newer release's worker takes over from the one the
// page started with, it says so at the bottom of the page, with a button that loads it.
'use strict';

// The web app manifest is linked once the game has painted its first frame: a browser
// fetches the manifest's icons as soon as it sees it, and they are no part of that frame.
(function() {
  function link() {
    var manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
  }
  if (!('PerformanceObserver' in window)) {
    window.addEventListener('load', link);
    return;
  }
  var observer = new PerformanceObserver(function(list) {
    if (list.getEntriesByName('stf-first-frame').length) {
      observer.disconnect();
      link();
    }
  });
  observer.observe({type: 'mark', buffered: true});
})();

(function() {
  if (!('serviceWorker' in navigator)) return;
  // Written in by the site build: the version of the release this page belongs to.
  var RELEASE = '@STF_VERSION@';
  var workers = navigator.serviceWorker;
  var controlled = !!workers.controller;

  workers.addEventListener('message', function(event) {
    var message = event.data || {};
    if (message.type === 'stf-release?' && event.ports && event.ports[0]) {
      event.ports[0].postMessage({release: RELEASE});
    }
  });
  workers.startMessages();
  // The worker may now let go of the releases no open page runs (this one answers from
  // now on).
  if (workers.controller) workers.controller.postMessage({type: 'stf-tidy'});

  function ask(worker) {
    return new Promise(function(resolve) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function(event) {
        resolve(event.data && event.data.release);
      };
      worker.postMessage({type: 'stf-release?'}, [channel.port2]);
    });
  }

  function offerUpdate() {
    if (document.getElementById('stf-update')) return;
    var banner = document.createElement('div');
    banner.id = 'stf-update';
    banner.setAttribute('role', 'status');
    var text = document.createElement('span');
    text.textContent = '新版本已就绪';
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = '载入新版本';
    button.addEventListener('click', function() {
      location.reload();
    });
    banner.appendChild(text);
    banner.appendChild(button);
    document.body.appendChild(banner);
  }

  // A worker taking over a page that had none is the first install: the page runs what it
  // keeps. One taking over from another may keep a newer release than the page runs.
  workers.addEventListener('controllerchange', function() {
    var first = !controlled;
    controlled = !!workers.controller;
    if (first || !workers.controller) return;
    ask(workers.controller).then(function(release) {
      if (release && release !== RELEASE) offerUpdate();
    });
  });

  var registered = false;
  function register() {
    if (registered) return;
    registered = true;
    workers.register('sw.js', {scope: './'}).catch(function(error) {
      console.warn('The service worker was not registered:', error);
    });
  }
  if (!('PerformanceObserver' in window)) return;
  var observer = new PerformanceObserver(function(list) {
    if (list.getEntriesByName('stf-first-frame').length) {
      observer.disconnect();
      register();
    }
  });
  observer.observe({type: 'mark', buffered: true});
})();
