// The page's loader, the first script the page runs. The page itself already shows the
// game's name and 正在载入…; this script fills in how far the download is, fetches the
// game's module and the files it asks for, checks each against the release's list (its
// size, its first bytes, and its SHA-256 where the browser can compute one), and turns any
// failure into a short Chinese message with a 重试 button, the details in the console.
//
// It is written for old browsers too (no arrow functions, no async, no let), so that one
// too old to play says so instead of showing nothing.
(function() {
  'use strict';

  // Written in by the site build: the release and its files, by their source names:
  // {version, files: {name: {path, size, sha256}}}.
  var RELEASE = @STF_RELEASE@;
  var MODULE = 'shantufang.wasm';
  var SCRIPT = 'shantufang.js';
  // A download that receives nothing for this long has stalled.
  var STALL_MS = 20000;
  var RETRY_KEY = 'stf-retry';

  var MESSAGES = {
    network: '网络连接中断了，游戏没有下载完。请检查网络，然后重试。',
    stalled: '下载停住了：20 秒没有收到数据。网络可能太慢或已断开，请稍后重试。',
    server: '网站送来的文件不对（缺少文件或内容有误），游戏没有载入。请稍后重试；' +
        '如果一直这样，请告诉网站的管理员。',
    browser: '这个浏览器太旧，运行不了闪图坊。请更新浏览器，或换用最新版的 Chrome、Edge、' +
        'Firefox 或 Safari。',
    abort: '游戏出错停下来了。请重试。',
  };

  var failed = false;
  var framed = false;  // the game has shown its first frame
  // Bytes received and expected of the downloads the loading screen counts.
  var counted = {};

  function byId(id) {
    return document.getElementById(id);
  }

  // --- What the loading screen shows --------------------------------------------------

  function showProgress() {
    var done = 0, total = 0;
    for (var name in counted) {
      done += counted[name][0];
      total += counted[name][1];
    }
    var bar = byId('stf-progress');
    var text = byId('stf-progress-text');
    if (!bar || !text || !total) return;
    bar.max = total;
    bar.value = Math.min(done, total);
    text.textContent = Math.floor(Math.min(done, total) / 1024) + ' / ' +
        Math.ceil(total / 1024) + ' KB';
  }

  // Replaces the loading screen (or the game) with what went wrong, in plain words, and a
  // button that loads the page again, past any copy the browser's cache may hold.
  function fail(kind, detail) {
    if (failed) return;
    failed = true;
    console.error('闪图坊 could not start (' + kind + '):', detail);
    var message = MESSAGES[kind] || MESSAGES.abort;
    var failure = document.createElement('div');
    failure.id = 'stf-failure';
    failure.setAttribute('role', 'alert');
    var heading = document.createElement('h1');
    heading.textContent = '闪图坊没有打开';
    var text = document.createElement('p');
    text.textContent = message;
    var retry = document.createElement('button');
    retry.type = 'button';
    retry.textContent = '重试';
    retry.addEventListener('click', function() {
      try {
        sessionStorage.setItem(RETRY_KEY, '1');
      } catch (e) {
        // No storage: the reload still asks the server again.
      }
      location.reload();
    });
    failure.appendChild(heading);
    failure.appendChild(text);
    failure.appendChild(retry);
    var loading = byId('stf-loading');
    if (loading) loading.parentNode.removeChild(loading);
    var stage = byId('stage');
    if (stage) stage.parentNode.removeChild(stage);
    document.body.insertBefore(failure, document.body.firstChild);
    retry.focus();
  }

  // --- Checked downloads ----------------------------------------------------------------

  function hex(buffer) {
    var bytes = new Uint8Array(buffer), out = '';
    for (var i = 0; i < bytes.length; ++i) out += (bytes[i] < 16 ? '0' : '') + bytes[i].toString(16);
    return out;
  }

  // The first bytes a file of each kind begins with: what tells a file from a page that a
  // filter or portal sent in its place.
  var SIGNATURES = {
    wasm: [0x00, 0x61, 0x73, 0x6d],
    png: [0x89, 0x50, 0x4e, 0x47],
    gif: [0x47, 0x49, 0x46, 0x38],
  };

  function problem(kind, detail) {
    var error = new Error(detail);
    error.kind = kind;
    return error;
  }

  // Checks a file's bytes against the release's list; resolves with them or rejects with a
  // `server` problem.
  function check(name, entry, bytes) {
    // Shorter than the release's: the download was cut off, which some browsers report
    // as an early end rather than an error.
    if (bytes.length < entry.size) {
      return Promise.reject(problem(
          'network', name + ': ' + bytes.length + ' of ' + entry.size + ' bytes came'));
    }
    if (bytes.length !== entry.size) {
      return Promise.reject(problem(
          'server', name + ': ' + bytes.length + ' bytes where the release has ' + entry.size));
    }
    var signature = SIGNATURES[name.split('.').pop()];
    if (signature) {
      for (var i = 0; i < signature.length; ++i) {
        if (bytes[i] !== signature[i])
          return Promise.reject(problem('server', name + ': not the file it should be'));
      }
    }
    var subtle = window.crypto && window.crypto.subtle;
    if (!subtle || !entry.sha256) return Promise.resolve(bytes);
    return subtle.digest('SHA-256', bytes).then(function(digest) {
      if (hex(digest) !== entry.sha256)
        throw problem('server', name + ': its SHA-256 is not the release\'s');
      return bytes;
    });
  }

  var freshAfterRetry = false;
  try {
    freshAfterRetry = sessionStorage.getItem(RETRY_KEY) === '1';
    sessionStorage.removeItem(RETRY_KEY);
  } catch (e) {
    // No storage: nothing to remember.
  }

  // Fetches a file of the release by its source name, counting its bytes as they stream
  // in (onProgress(received, size)), and resolves with its checked bytes. Rejects with a
  // problem whose kind is network, stalled or server. `onBody(stream)`, if given, is handed
  // the response's body as it starts and gives back the stream to read.
  function fetchFile(name, onProgress, onBody) {
    var entry = RELEASE.files[name];
    if (!entry) return Promise.reject(problem('server', name + ': not in the release'));
    var controller = window.AbortController ? new AbortController() : null;
    var stalled = false;
    var timer = 0;
    function watch() {
      clearTimeout(timer);
      timer = setTimeout(function() {
        stalled = true;
        if (controller) controller.abort();
      }, STALL_MS);
    }
    function fault(error) {
      clearTimeout(timer);
      if (error && error.kind) throw error;
      throw problem(stalled ? 'stalled' : 'network', name + ': ' + error);
    }
    watch();
    var init = {cache: freshAfterRetry ? 'reload' : 'default', credentials: 'same-origin'};
    if (controller) init.signal = controller.signal;
    return fetch(entry.path, init)
        .then(function(response) {
          if (!response.ok) {
            throw problem('server', name + ': the server answered ' + response.status);
          }
          var type = response.headers.get('Content-Type') || '';
          if (/^text\/html/i.test(type) && !/\.html$/.test(name))
            throw problem('server', name + ': the server sent a web page in its place');
          if (!response.body || !response.body.getReader) {
            return response.arrayBuffer().then(function(buffer) {
              return new Uint8Array(buffer);
            });
          }
          // Streamed, so that the progress moves and a stall is seen.
          var reader = (onBody ? onBody(response.body) : response.body).getReader();
          var bytes = new Uint8Array(entry.size);
          var received = 0;
          var overflow = [];
          function next() {
            return reader.read().then(function(part) {
              if (part.done) {
                if (overflow.length) throw problem('server', name + ': longer than the release\'s');
                return bytes.subarray(0, received);
              }
              watch();
              var chunk = part.value;
              if (received + chunk.length > bytes.length) {
                overflow.push(chunk);
              } else {
                bytes.set(chunk, received);
              }
              received += chunk.length;
              if (onProgress) onProgress(received, entry.size);
              return next();
            });
          }
          return next();
        })
        .then(function(bytes) {
          clearTimeout(timer);
          return check(name, entry, bytes);
        }, fault);
  }

  // A file fetched while the loading screen shows counts on it.
  function fetchCounted(name, onBody) {
    var entry = RELEASE.files[name];
    counted[name] = [0, entry ? entry.size : 0];
    showProgress();
    return fetchFile(name, function(received) {
      counted[name][0] = received;
      showProgress();
    }, onBody);
  }

  // --- What the browser must have -------------------------------------------------------

  function missing() {
    var needs = {
      WebAssembly: typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function',
      Promise: typeof Promise === 'function',
      fetch: typeof fetch === 'function',
      Map: typeof Map === 'function' && typeof Set === 'function',
      PointerEvent: typeof PointerEvent === 'function',
      TextDecoder: typeof TextDecoder === 'function',
      'performance.mark': !!(window.performance && performance.mark),
      'Element.replaceChildren': !!(window.Element && Element.prototype.replaceChildren),
      'String.codePointAt': typeof ''.codePointAt === 'function',
    };
    var lacking = [];
    for (var what in needs) {
      if (!needs[what]) lacking.push(what);
    }
    return lacking;
  }

  // --- Start ------------------------------------------------------------------------------

  var lacking = missing();
  if (lacking.length) {
    fail('browser', 'this browser lacks ' + lacking.join(', '));
    return;
  }

  // Any error before the first frame is a failure to load: a script the browser cannot
  // read (too old a browser, or a file that is not the script) or one that fails.
  window.addEventListener('error', function(event) {
    if (framed || failed) return;
    var error = event.error;
    fail(error instanceof SyntaxError ? 'browser' : 'abort', error || event.message);
  });
  window.addEventListener('unhandledrejection', function(event) {
    var reason = event.reason;
    if (!framed && !failed) fail((reason && reason.kind) || 'abort', reason);
  });

  // The module is compiled as it streams in, from a copy of the stream, while the loader
  // reads and checks the same bytes; it is instantiated only once they have passed the
  // check, so that code the release does not list never runs. Where the browser cannot
  // compile a stream, the checked bytes are compiled once they are all there.
  var compiled = null;
  var module = fetchCounted(MODULE, function(body) {
    if (!body.tee || !WebAssembly.compileStreaming || typeof Response !== 'function') return body;
    var copies = body.tee();
    try {
      compiled = WebAssembly.compileStreaming(
          new Response(copies[1], {headers: {'Content-Type': 'application/wasm'}}));
      // A cut or wrong file is the check's to report; the bytes are compiled again then.
      compiled.then(null, function() {});
    } catch (e) {
      // A browser that cannot make a response of a stream compiles the checked bytes.
      compiled = null;
      copies[1].cancel();
    }
    return copies[0];
  });
  // A module that does not come ends the load at once, whether or not its script is
  // running yet.
  module.then(null, function(error) {
    fail(error.kind || 'network', error);
  });

  // What the module's loader reads: it instantiates our checked bytes instead of fetching
  // its own, and an abort of the module ends the page with a message.
  window.Module = {
    instantiateWasm: function(imports, receive) {
      module
          .then(function(bytes) {
            var fromBytes = function() {
              return WebAssembly.compile(bytes);
            };
            return compiled ? compiled.then(null, fromBytes) : fromBytes();
          })
          .then(function(compiledModule) {
            return WebAssembly.instantiate(compiledModule, imports).then(function(instance) {
              receive(instance, compiledModule);
            });
          })
          .then(null, function(error) {
            fail(error && error.kind ? error.kind : 'abort', error);
          });
      return {};
    },
    onAbort: function(what) {
      fail('abort', what);
    },
  };

  var script = document.createElement('script');
  var entry = RELEASE.files[SCRIPT];
  script.src = entry ? entry.path : SCRIPT;
  script.onerror = function() {
    // Which it was, the network or the server, only a request of our own can tell.
    fetchFile(SCRIPT).then(function() {
      fail('abort', SCRIPT + ' did not run');
    }, function(error) {
      fail(error.kind || 'network', error);
    });
  };
  script.onload = function() {
    if (!window.STF) fail('server', SCRIPT + ' is not the game\'s script');
  };
  document.body.appendChild(script);

  // What the game's page script uses of the loader.
  window.STF_BOOT = {
    fetchFile: fetchFile,
    fetchCounted: fetchCounted,
    fail: fail,
    failed: function() {
      return failed;
    },
    // The first frame is on the screen: the loading screen goes.
    shown: function() {
      framed = true;
      var loading = byId('stf-loading');
      if (loading) loading.parentNode.removeChild(loading);
    },
  };
})();
