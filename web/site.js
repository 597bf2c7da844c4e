// Registers the service worker that keeps the site's files, so that the game opens and
// plays with no network from its second visit on. A browser without service workers, or a
// page not served from https or localhost, plays the same, only online.
//
// The worker is registered once the game has painted its first frame: its downloads then
// never compete with the game's own, and the files the game has just loaded come from the
// browser's cache. Should the game not get that far, the page's load (and a while) does.
'use strict';

(function() {
  if (!('serviceWorker' in navigator)) return;
  let registered = false;
  function register() {
    if (registered) return;
    registered = true;
    navigator.serviceWorker.register('sw.js', {scope: './'}).catch(function(error) {
      console.warn('The service worker was not registered:', error);
    });
  }
  if ('PerformanceObserver' in window) {
    const observer = new PerformanceObserver(function(list) {
      if (list.getEntriesByName('stf-first-frame').length) {
        observer.disconnect();
        register();
      }
    });
    observer.observe({type: 'mark', buffered: true});
  }
  window.addEventListener('load', function() {
    setTimeout(register, 10000);
  });
})();
