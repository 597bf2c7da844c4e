// The page side of the browser backend: the elements the game lives in, the 2D drawing the
// painter asks for, the page's input turned into calls of the module's exports (through
// the gate, gate.js), timers, the Yes/No question, the files of the site fetched after the
// first frame, the screen reader's mirror of the controls and the quiet end. Its styles are
// in the site's style.css.
var STF = (function() {
'use strict';

// The files of the site that the module asks for by name after its code (the large
// pictures), fetched and checked by the loader (boot.js) and kept until the module has
// taken them. One that failed is fetched again at the next press on the board.
function StfFiles() {
  this.have = new Map();  // name -> checked bytes
  this.taken = new Set();  // names the module has copied
  this.pending = new Map();  // name -> promise of its bytes
  this.failed = new Set();
  this.progress = new Map();  // name -> [received, size]
  this.watcher = null;  // told of progress: the board's notice
  // Names asked for in the background before the first frame was on the screen.
  this.later = [];
  this.framed = false;
}

StfFiles.prototype.fetch = function(name) {
  var files = this;
  if (files.have.has(name) || files.taken.has(name)) return Promise.resolve();
  if (files.pending.has(name)) return files.pending.get(name);
  files.failed.delete(name);
  var progress = function(received, size) {
    files.progress.set(name, [received, size]);
    if (files.watcher) files.watcher();
  };
  // Before the first frame the loading screen counts it; after, the board, if it waits.
  var got = STF.shown ? STF_BOOT.fetchFile(name, progress) : STF_BOOT.fetchCounted(name);
  var promise = got.then(function(bytes) {
    files.pending.delete(name);
    files.have.set(name, bytes);
    if (STF.shown) STF.post('stf_site_file', ['string'], [name]);
  }, function(error) {
    files.pending.delete(name);
    files.failed.add(name);
    console.warn('闪图坊: ' + name + ' did not come:', error);
    throw error;
  });
  files.pending.set(name, promise);
  // Nobody may be waiting yet: the failure is kept, not thrown at the page.
  promise.catch(function() {});
  return promise;
};

// A fetch in the background: once the first frame is on the screen, so that the download,
// its check and what the module does with the file never hold that frame back. A wait for
// the file fetches it at once.
StfFiles.prototype.fetchLater = function(name) {
  if (this.framed) {
    this.fetch(name);
  } else if (this.later.indexOf(name) < 0) {
    this.later.push(name);
  }
};

// The first frame is on the screen: the background fetches begin.
StfFiles.prototype.firstFrameShown = function() {
  this.framed = true;
  var later = this.later;
  this.later = [];
  for (var i = 0; i < later.length; ++i) this.fetch(later[i]);
};

StfFiles.prototype.size = function(name) {
  var bytes = this.have.get(name);
  return bytes ? bytes.length : -1;
};

StfFiles.prototype.copy = function(name, ptr) {
  var bytes = this.have.get(name);
  if (!bytes) return;
  HEAPU8.set(bytes, ptr);
  this.have.delete(name);
  this.taken.add(name);
};

// A press on the board: what failed in the background is fetched again.
StfFiles.prototype.retryFailed = function() {
  var files = this;
  files.failed.forEach(function(name) {
    files.fetch(name);
  });
};

// Resolves with the file's size once it is here. Before the first frame a failure is the
// page's (the loader says so); after it, the board shows the progress and any failure,
// and a press on it tries again.
StfFiles.prototype.wait = async function(name) {
  var notice = null;
  try {
    for (;;) {
      if (this.have.has(name)) return this.size(name);
      if (STF.shown && !notice) notice = STF.waitNotice(name);
      try {
        await this.fetch(name);
      } catch (error) {
        if (!STF.shown) {
          STF_BOOT.fail(error.kind || 'network', error);
          await new Promise(function() {});
        }
        await notice.failed(error.kind);
      }
    }
  } finally {
    if (notice) notice.remove();
    this.watcher = null;
  }
};

var STF = {
  width: 0,
  height: 0,
  scale: 1,  // CSS pixels per client pixel
  ratio: 1,  // device pixels per CSS pixel
  gate: null,  // every call into the module goes through it
  ended: false,
  shown: false,  // the first frame is on the screen
  timers: new Map(),  // timer id -> interval handle
  stage: null,
  board: null,
  canvas: null,
  controls: null,  // the screen reader's mirror, which also takes the keys
  list: null,
  ctx: null,
  k: 1,  // device pixels per client pixel of the surface being drawn
  surfaces: [],
  scratch: null,
  measurer: null,
  cursor: 'default',
  hand: 'pointer',
  listOpen: false,
  listPlace: null,
  listRows: [],
  mirrored: new Map(),  // control id -> element
  dialog: null,
  files: null,  // the files of the site fetched after the first frame (below)
  // What the board's notice says while a deal waits for the pictures and after they
  // failed, given by the module: {loading, network, stalled, server, retry}.
  noticeTexts: null,

  css: function(colour) {
    // 0x00BBGGRR
    return 'rgb(' + (colour & 255) + ',' + ((colour >>> 8) & 255) + ',' + ((colour >>> 16) & 255) +
        ')';
  },

  // Lays the board out as large as the viewport lets it: smaller than the window's own size
  // on a phone, larger on a laptop, a projector or a whiteboard, in steps of an eighth
  // above it. The painter draws at the device's pixels, so any scale is sharp. The
  // question and the ended page grow with the board, never smaller than their own size.
  fit: function(initial) {
    var vw = document.documentElement.clientWidth || window.innerWidth;
    var vh = document.documentElement.clientHeight || window.innerHeight;
    var fit = Math.min(vw / STF.width, vh / STF.height);
    var scale = fit < 1 ? fit : Math.floor(fit * 8) / 8;
    var ratio = window.devicePixelRatio || 1;
    STF.scale = scale;
    STF.ratio = ratio;
    // The question and the ended page lie outside the board: the whole page has it.
    document.documentElement.style.setProperty('--stf-ui', String(Math.max(1, scale)));
    // The canvas is whole device pixels, and its CSS size exactly those: one canvas pixel
    // to one device pixel, whatever the scale.
    var dw = Math.round(STF.width * scale * ratio), dh = Math.round(STF.height * scale * ratio);
    var w = dw / ratio, h = dh / ratio;
    STF.board.style.width = w + 'px';
    STF.board.style.height = h + 'px';
    STF.canvas.style.width = w + 'px';
    STF.canvas.style.height = h + 'px';
    STF.canvas.width = dw;
    STF.canvas.height = dh;
    if (STF.listPlace) STF.placeList();
    if (initial) return;
    STF.post(
        'stf_resize', ['number', 'number', 'number', 'number', 'number', 'number'], STF.layout(),
        'resize');
  },

  // The scale, the pixel ratio and the viewport in client pixels (where the open list may
  // go): what the module lays out by.
  layout: function() {
    var vw = document.documentElement.clientWidth || window.innerWidth;
    var vh = document.documentElement.clientHeight || window.innerHeight;
    var at = STF.canvas.getBoundingClientRect();
    var s = STF.scale;
    return [s, STF.ratio, -at.left / s, -at.top / s, vw / s, vh / s];
  },

  // Client coordinates of an event on an element whose top left is client (0, 0).
  at: function(event, element) {
    var r = element.getBoundingClientRect();
    return [(event.clientX - r.left) / STF.scale, (event.clientY - r.top) / STF.scale];
  },

  // Posts a call into the module through the gate; `key` lets a later call of the same
  // kind take a waiting one's place (a resize, a move, a timer's tick).
  post: function(name, types, args, key) {
    STF.gate.post(name, {types: types, args: args}, key ? {key: key} : undefined);
  },

  pointer: function(kind, event) {
    var p = STF.at(event, STF.canvas);
    // A finger's touch reaches what lies within a fingertip; a mouse's or a pen's is exact.
    var finger = event.pointerType === 'touch' ? 1 : 0;
    STF.post(
        'stf_pointer', ['number', 'number', 'number', 'number'], [kind, p[0], p[1], finger],
        kind === 2 ? 'move' : undefined);
  },

  listPointer: function(kind, event) {
    var p = STF.at(event, STF.list);
    STF.post(
        'stf_list_pointer', ['number', 'number', 'number'], [kind, p[0], p[1]],
        kind === 2 ? 'list-move' : undefined);
  },

  key: function(event) {
    var k = {
      Tab: event.shiftKey ? 1 : 0,
      ' ': 2,
      Enter: 3,
      Escape: 4,
      ArrowUp: 5,
      ArrowDown: 6
    }[event.key];
    if (k === undefined || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    STF.post('stf_key', ['number', 'number'], [k, event.repeat ? 1 : 0]);
  },

  listen: function() {
    var canvas = STF.canvas, list = STF.list;
    // The pointer: mouse, pen and touch alike. A finger has no hover: what it rests on
    // is hovered while it rests there, and nothing once it has lifted.
    var keys = STF.controls;
    canvas.addEventListener('pointerdown', function(e) {
      if (e.button !== 0) return;
      STF.files.retryFailed();
      keys.focus({preventScroll: true});
      canvas.setPointerCapture(e.pointerId);
      STF.pointer(0, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function(e) {
      STF.pointer(2, e);
    });
    // Some engines (WebKit) say the pointer left and came back when a press's capture is
    // released: its coming back is a move, so what it rests on is hovered again.
    canvas.addEventListener('pointerover', function(e) {
      STF.pointer(2, e);
    });
    canvas.addEventListener('pointerup', function(e) {
      if (e.button !== 0) return;
      STF.pointer(1, e);
      if (e.pointerType === 'touch')
        STF.post('stf_pointer', ['number', 'number', 'number', 'number'], [3, 0, 0, 0]);
    });
    canvas.addEventListener('pointercancel', function() {
      STF.post('stf_pointer', ['number', 'number', 'number', 'number'], [3, 0, 0, 0]);
    });
    canvas.addEventListener('pointerleave', function(e) {
      if (!canvas.hasPointerCapture(e.pointerId)) {
        STF.post('stf_pointer', ['number', 'number', 'number', 'number'], [3, 0, 0, 0]);
      }
    });
    canvas.addEventListener('contextmenu', function(e) {
      e.preventDefault();
    });
    keys.addEventListener('keydown', STF.key);
    keys.addEventListener('focus', function() {
      STF.post('stf_focus', ['number'], [1], 'focus');
    });
    keys.addEventListener('blur', function() {
      STF.post('stf_focus', ['number'], [0], 'focus');
    });

    list.addEventListener('pointerdown', function(e) {
      if (e.button !== 0) return;
      list.setPointerCapture(e.pointerId);
      STF.listPointer(0, e);
      e.preventDefault();
    });
    list.addEventListener('pointermove', function(e) {
      STF.listPointer(2, e);
    });
    list.addEventListener('pointerup', function(e) {
      if (e.button === 0) STF.listPointer(1, e);
    });
    // A press anywhere but on the open list closes it, and does nothing else.
    document.addEventListener('pointerdown', function(e) {
      if (!STF.listOpen || e.target === list) return;
      e.stopPropagation();
      e.preventDefault();
      STF.post('stf_list_dismiss', [], []);
    }, true);
    // The game keeps its keys while the list is open: the list has no focus of its own.
    window.addEventListener('keydown', function(e) {
      if (STF.listOpen && document.activeElement !== keys) STF.key(e);
    });
    window.addEventListener('resize', function() {
      STF.fit();
    });
    window.addEventListener('blur', function() {
      if (STF.listOpen) STF.post('stf_list_dismiss', [], []);
    });
    if (window.matchMedia) {
      // A change of the device's pixel ratio (the page zoomed, moved to another screen).
      var watch = function() {
        var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        var changed = function() {
          query.removeEventListener('change', changed);
          STF.fit();
          watch();
        };
        query.addEventListener('change', changed);
      };
      watch();
    }
  },

  placeList: function() {
    var p = STF.listPlace, s = STF.scale, ratio = STF.ratio;
    var list = STF.list;
    list.style.left = p[0] * s + 'px';
    list.style.top = p[1] * s + 'px';
    list.style.width = p[2] * s + 'px';
    list.style.height = p[3] * s + 'px';
    list.width = Math.max(1, Math.round(p[2] * s * ratio));
    list.height = Math.max(1, Math.round(p[3] * s * ratio));
  },

  // The ARIA role of each model role: none, button, check box, combo box, text (by its
  // content), graphic.
  roles: [null, 'button', 'checkbox', 'combobox', null, 'img'],

  start: function(width, height, title) {
    STF.width = width;
    STF.height = height;
    document.title = title;
    STF.gate = new StfGate(function(name, call) {
      return Module['ccall'](name, null, call.types, call.args, {async: true});
    });
    STF.files = new StfFiles();
    var stage = document.getElementById('stage');
    if (!stage) {
      stage = document.createElement('div');
      stage.id = 'stage';
      document.body.appendChild(stage);
    }
    STF.stage = stage;
    var board = document.createElement('div');
    board.className = 'stf-board';
    var canvas = document.createElement('canvas');
    canvas.id = 'game';
    // The canvas itself says nothing to a screen reader: the controls laid over it do.
    canvas.setAttribute('aria-hidden', 'true');
    // They also take the keys, as one application whose focused control is their active
    // descendant.
    var controls = document.createElement('div');
    controls.id = 'controls';
    controls.className = 'stf-controls';
    controls.tabIndex = 0;
    controls.setAttribute('role', 'application');
    controls.setAttribute('aria-label', document.title);
    var list = document.createElement('canvas');
    list.className = 'stf-list';
    list.hidden = true;
    list.setAttribute('aria-hidden', 'true');
    board.appendChild(canvas);
    board.appendChild(controls);
    board.appendChild(list);
    stage.appendChild(board);
    STF.board = board;
    STF.canvas = canvas;
    STF.controls = controls;
    STF.list = list;
    STF.surfaces = [canvas, list];
    STF.scratch = document.createElement('canvas');
    STF.listen();
    STF.fit(true);
  },

  // Waits until the faces the game draws in are loaded, so the first frame has its text.
  // A face that does not come is a failure to load, told as its download's own fault.
  loadFonts: async function() {
    if (!document.fonts) return;
    var faces = [
      ['16px "Shantufang Sans"', '闪', 'fonts/sans-regular.woff2'],
      ['bold 16px "Shantufang Sans"', '闪', 'fonts/sans-bold.woff2'],
      ['italic 16px "Shantufang Serif"', 'A', 'fonts/serif-italic.woff2'],
    ];
    for (var i = 0; i < faces.length; ++i) {
      var loaded = null;
      try {
        loaded = await document.fonts.load(faces[i][0], faces[i][1]);
      } catch (e) {
        console.error(e);
      }
      if (loaded && loaded.length) continue;
      try {
        await STF_BOOT.fetchFile(faces[i][2]);
        STF_BOOT.fail('abort', 'the face ' + faces[i][0] + ' did not load');
      } catch (error) {
        STF_BOOT.fail(error.kind || 'network', error);
      }
      await new Promise(function() {});
    }
  },

  // A notice over the board while a handler waits for a file: how far its download is,
  // or what went wrong and a button to try again (a press anywhere on it does).
  waitNotice: function(name) {
    var files = STF.files;
    var notice = document.createElement('div');
    notice.className = 'stf-wait';
    var box = document.createElement('div');
    box.setAttribute('role', 'status');
    var text = document.createElement('p');
    text.textContent = STF.noticeTexts.loading;
    var bar = document.createElement('progress');
    var retry = document.createElement('button');
    retry.type = 'button';
    retry.textContent = STF.noticeTexts.retry;
    retry.hidden = true;
    box.appendChild(text);
    box.appendChild(bar);
    box.appendChild(retry);
    notice.appendChild(box);
    STF.board.appendChild(notice);
    var show = function() {
      var at = files.progress.get(name);
      if (!at) return;
      bar.max = at[1];
      bar.value = Math.min(at[0], at[1]);
    };
    files.watcher = show;
    show();
    return {
      failed: function(kind) {
        text.textContent = STF.noticeTexts[kind] || STF.noticeTexts.network;
        bar.hidden = true;
        retry.hidden = false;
        retry.focus({preventScroll: true});
        return new Promise(function(resolve) {
          var again = function(e) {
            e.preventDefault();
            notice.removeEventListener('pointerdown', again);
            retry.removeEventListener('click', again);
            text.textContent = STF.noticeTexts.loading;
            bar.hidden = false;
            bar.removeAttribute('value');
            retry.hidden = true;
            resolve();
          };
          notice.addEventListener('pointerdown', again);
          retry.addEventListener('click', again);
        });
      },
      remove: function() {
        notice.remove();
        if (STF.controls) STF.controls.focus({preventScroll: true});
      },
    };
  },

  // The module has painted its first frame: the page takes input from now on.
  ready: function() {
    // The frame drawn is shown at the next animation frame.
    requestAnimationFrame(function() {
      performance.mark('stf-first-frame');
      STF.files.firstFrameShown();
    });
    // The game has the keyboard from the start, as a desktop window has when it opens.
    STF.controls.focus({preventScroll: true});
    STF.shown = true;
    STF_BOOT.shown();
    // A page opened behind others shows no frame until it comes to the front; its files
    // need not wait for that (fetched as the board's, now that the frame is drawn).
    if (document.hidden) STF.files.firstFrameShown();
    STF.gate.open();
  },

  // Drawing is given in client pixels. Fills, frames and clips are snapped to whole
  // device pixels, so edges stay sharp at any scale; text and curves are drawn through
  // the scale.
  begin: function(surface, scale) {
    var ctx = STF.surfaces[surface].getContext('2d');
    STF.ctx = ctx;
    STF.k = scale;
    ctx.imageSmoothingQuality = 'high';
  },

  // A client rectangle as device pixels: [left, top, width, height].
  snap: function(x, y, w, h) {
    var k = STF.k;
    var l = Math.round(x * k), t = Math.round(y * k);
    return [l, t, Math.round((x + w) * k) - l, Math.round((y + h) * k) - t];
  },

  // A client pixel's thickness in whole device pixels.
  line: function() {
    return Math.max(1, Math.round(STF.k));
  },

  device: function() {
    STF.ctx.setTransform(1, 0, 0, 1, 0, 0);
    return STF.ctx;
  },

  scaled: function() {
    STF.ctx.setTransform(STF.k, 0, 0, STF.k, 0, 0);
    return STF.ctx;
  },

  fill: function(x, y, w, h, colour) {
    var ctx = STF.device(), r = STF.snap(x, y, w, h);
    ctx.fillStyle = STF.css(colour);
    ctx.fillRect(r[0], r[1], r[2], r[3]);
  },

  // A line one pixel wide inside the rectangle.
  frame: function(x, y, w, h, colour) {
    var ctx = STF.device(), r = STF.snap(x, y, w, h), t = STF.line();
    ctx.fillStyle = STF.css(colour);
    ctx.fillRect(r[0], r[1], r[2], t);
    ctx.fillRect(r[0], r[1] + r[3] - t, r[2], t);
    ctx.fillRect(r[0], r[1], t, r[3]);
    ctx.fillRect(r[0] + r[2] - t, r[1], t, r[3]);
  },

  roundRect: function(x, y, w, h, radius, fill, stroke) {
    var ctx = STF.device(), r = STF.snap(x, y, w, h), t = STF.line();
    var l = r[0] + t / 2, top = r[1] + t / 2, right = r[0] + r[2] - t / 2,
        b = r[1] + r[3] - t / 2, rad = radius * STF.k;
    ctx.beginPath();
    ctx.moveTo(l + rad, top);
    ctx.arcTo(right, top, right, b, rad);
    ctx.arcTo(right, b, l, b, rad);
    ctx.arcTo(l, b, l, top, rad);
    ctx.arcTo(l, top, right, top, rad);
    ctx.closePath();
    ctx.fillStyle = STF.css(fill);
    ctx.fill();
    ctx.strokeStyle = STF.css(stroke);
    ctx.lineWidth = t;
    ctx.setLineDash([]);
    ctx.stroke();
  },

  // The focus cue: a dotted line inside the rectangle.
  dotted: function(x, y, w, h, colour) {
    var ctx = STF.device(), r = STF.snap(x, y, w, h), t = STF.line();
    ctx.save();
    ctx.strokeStyle = STF.css(colour);
    ctx.lineWidth = t;
    ctx.setLineDash([t, t]);
    ctx.strokeRect(r[0] + t / 2, r[1] + t / 2, r[2] - t, r[3] - t);
    ctx.restore();
  },

  // A tick in a box at (x, y) `size` wide.
  checkMark: function(x, y, size, colour) {
    var ctx = STF.scaled();
    ctx.save();
    ctx.strokeStyle = STF.css(colour);
    ctx.lineWidth = Math.max(1.5, size / 7);
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    ctx.setLineDash([]);
    ctx.beginPath();
    ctx.moveTo(x + size * 0.22, y + size * 0.52);
    ctx.lineTo(x + size * 0.42, y + size * 0.72);
    ctx.lineTo(x + size * 0.78, y + size * 0.3);
    ctx.stroke();
    ctx.restore();
  },

  // A downward chevron centred at (x, y).
  chevron: function(x, y, colour) {
    var ctx = STF.scaled();
    ctx.save();
    ctx.strokeStyle = STF.css(colour);
    ctx.lineWidth = 1.2;
    ctx.setLineDash([]);
    ctx.beginPath();
    ctx.moveTo(x - 4, y - 2);
    ctx.lineTo(x, y + 2);
    ctx.lineTo(x + 4, y - 2);
    ctx.stroke();
    ctx.restore();
  },

  clip: function(x, y, w, h) {
    var ctx = STF.device(), r = STF.snap(x, y, w, h);
    ctx.save();
    ctx.beginPath();
    ctx.rect(r[0], r[1], r[2], r[3]);
    ctx.clip();
  },

  unclip: function() {
    STF.ctx.restore();
  },

  drawText: function(text, x, baseline, font, colour) {
    var ctx = STF.scaled();
    ctx.font = font;
    ctx.fillStyle = STF.css(colour);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.fillText(text, x, baseline);
  },

  // The font's ascent and descent, into out[0..1].
  fontMetrics: function(font, out) {
    var ctx = STF.measurer || (STF.measurer = document.createElement('canvas').getContext('2d'));
    ctx.font = font;
    var m = ctx.measureText('闪Hg');
    HEAP32[out >> 2] = Math.ceil(m.fontBoundingBoxAscent || m.actualBoundingBoxAscent);
    HEAP32[(out >> 2) + 1] = Math.ceil(m.fontBoundingBoxDescent || m.actualBoundingBoxDescent);
  },

  // Where each code point of a run ends, measured as the run is drawn, into out[0..count).
  textEnds: function(font, text, out, count) {
    var ctx = STF.measurer || (STF.measurer = document.createElement('canvas').getContext('2d'));
    ctx.font = font;
    var i = 0, n = 0;
    while (i < text.length && n < count) {
      i += text.codePointAt(i) > 0xffff ? 2 : 1;
      HEAP32[(out >> 2) + n] = Math.round(ctx.measureText(text.slice(0, i)).width);
      ++n;
    }
    for (; n < count; ++n) HEAP32[(out >> 2) + n] = n ? HEAP32[(out >> 2) + n - 1] : 0;
  },

  // Premultiplied 0xAARRGGBB pixels drawn at device pixel (x, y), 1:1, inside the clip.
  picture: function(ptr, width, height, x, y) {
    var scratch = STF.scratch;
    if (scratch.width < width) scratch.width = width;
    if (scratch.height < height) scratch.height = height;
    var sctx = scratch.getContext('2d');
    var image = sctx.createImageData(width, height);
    var to = image.data;
    var from = HEAPU8.subarray(ptr, ptr + width * height * 4);
    for (var i = 0; i < to.length; i += 4) {
      var a = from[i + 3];
      if (a === 255) {
        to[i] = from[i + 2];
        to[i + 1] = from[i + 1];
        to[i + 2] = from[i];
      } else if (a) {
        // Back to straight alpha, which image data holds.
        to[i] = Math.min(255, Math.round(from[i + 2] * 255 / a));
        to[i + 1] = Math.min(255, Math.round(from[i + 1] * 255 / a));
        to[i + 2] = Math.min(255, Math.round(from[i] * 255 / a));
      }
      to[i + 3] = a;
    }
    sctx.putImageData(image, 0, 0);
    var ctx = STF.device();
    ctx.save();
    ctx.drawImage(scratch, 0, 0, width, height, x, y, width, height);
    ctx.restore();
  },

  // The hand pointer's picture (premultiplied 0xAARRGGBB) and hot spot, as a CSS cursor.
  handCursor: function(ptr, width, height, hotX, hotY) {
    var c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    var ctx = c.getContext('2d');
    var image = ctx.createImageData(width, height);
    var from = HEAPU8.subarray(ptr, ptr + width * height * 4);
    for (var i = 0; i < image.data.length; i += 4) {
      var a = from[i + 3];
      var k = a ? 255 / a : 0;
      image.data[i] = Math.min(255, Math.round(from[i + 2] * k));
      image.data[i + 1] = Math.min(255, Math.round(from[i + 1] * k));
      image.data[i + 2] = Math.min(255, Math.round(from[i] * k));
      image.data[i + 3] = a;
    }
    ctx.putImageData(image, 0, 0);
    STF.hand = 'url(' + c.toDataURL('image/png') + ') ' + hotX + ' ' + hotY + ', pointer';
  },

  setPointer: function(hand) {
    var cursor = hand ? STF.hand : 'default';
    if (cursor !== STF.cursor) {
      STF.cursor = cursor;
      STF.canvas.style.cursor = cursor;
    }
  },

  // The open list at a place in client coordinates (x, y, width, height), and its rows as
  // [x, y, width, height] in the list's own; width 0 hides it.
  listAt: function(x, y, w, h, rows) {
    if (w <= 0) {
      STF.listOpen = false;
      STF.listPlace = null;
      STF.listRows = [];
      STF.list.hidden = true;
      return;
    }
    STF.listOpen = true;
    STF.listPlace = [x, y, w, h];
    STF.listRows = rows;
    STF.placeList();
    STF.list.hidden = false;
  },

  startTimer: function(id, period) {
    var old = STF.timers.get(id);
    if (old !== undefined) clearInterval(old);
    STF.timers.set(id, setInterval(function() {
                     STF.post('stf_timer', ['number'], [id], 'timer:' + id);
                   }, Math.max(1, period)));
  },

  stopTimer: function(id) {
    var old = STF.timers.get(id);
    if (old !== undefined) clearInterval(old);
    STF.timers.delete(id);
  },

  // What a screen reader finds, as the model exposes it: one element per control, in
  // reading order, laid over the control's place. `json` is a list of
  // [id, role, name, description, value, states, x, y, w, h, actions].
  mirror: function(json) {
    var items = JSON.parse(json);
    var seen = new Set();
    var s = STF.scale;
    var previous = null;
    items.forEach(function(item) {
      var id = item[0], states = item[5];
      // A text is read as its content; one whose news is announced is a live status.
      var role = STF.roles[item[1]] || (states.live ? 'status' : 'text');
      seen.add(id);
      var el = STF.mirrored.get(id);
      if (!el || el.dataset.role !== role) {
        if (el) el.remove();
        el = document.createElement('div');
        el.id = 'stf-c' + id;
        el.dataset.role = role;
        if (role !== 'text') el.setAttribute('role', role);
        el.addEventListener('click', function() {
          STF.perform(id, el);
        });
        el.addEventListener('keydown', function(e) {
          if (e.key === 'Enter' || e.key === ' ') {
            // Pressed once: the board's own key handler above must not press it again.
            e.preventDefault();
            e.stopPropagation();
            STF.perform(id, el);
          }
        });
        STF.mirrored.set(id, el);
      }
      el.dataset.actions = item[10].join(',');
      var name = item[2];
      if (role === 'status' || role === 'text') {
        if (el.textContent !== name) el.textContent = name;
      } else if (el.getAttribute('aria-label') !== name) {
        el.setAttribute('aria-label', name);
      }
      if (item[3])
        el.setAttribute('aria-description', item[3]);
      else
        el.removeAttribute('aria-description');
      if (role === 'combobox') {
        el.setAttribute('aria-expanded', states.expanded ? 'true' : 'false');
        el.setAttribute('aria-haspopup', 'listbox');
        el.setAttribute('aria-valuetext', item[4]);
      }
      if (role === 'checkbox') el.setAttribute('aria-checked', states.checked ? 'true' : 'false');
      if (states.disabled)
        el.setAttribute('aria-disabled', 'true');
      else
        el.removeAttribute('aria-disabled');
      if (states.focusable || item[10].length)
        el.tabIndex = -1;
      else
        el.removeAttribute('tabindex');
      el.style.left = item[6] * s + 'px';
      el.style.top = item[7] * s + 'px';
      el.style.width = item[8] * s + 'px';
      el.style.height = item[9] * s + 'px';
      // Reading order is document order.
      var expected = previous ? previous.nextSibling : STF.controls.firstChild;
      if (expected !== el) STF.controls.insertBefore(el, expected);
      previous = el;
      if (role === 'combobox') previous = STF.mirrorItems(id, el, item[11]);
    });
    STF.mirrored.forEach(function(el, id) {
      if (!seen.has(id)) {
        if (el.stfItems) el.stfItems.remove();
        el.remove();
        STF.mirrored.delete(id);
      }
    });
    // The keys go to the controls' container; the control that has the focus in the game
    // is its active descendant.
    var focused = items.find(function(item) {
      return item[5].focused;
    });
    if (focused)
      STF.controls.setAttribute('aria-activedescendant', 'stf-c' + focused[0]);
    else
      STF.controls.removeAttribute('aria-activedescendant');
  },

  // The items of list `id` (its combobox element `el`) as a listbox right after it, shown
  // while the list's rows show and laid over them; a reader's click on an option picks
  // it. `items` are [name, selected, enabled, shown]. Returns the listbox.
  mirrorItems: function(id, el, items) {
    var box = el.stfItems;
    if (!box) {
      box = document.createElement('div');
      box.id = 'stf-c' + id + '-items';
      box.setAttribute('role', 'listbox');
      el.stfItems = box;
      el.setAttribute('aria-controls', box.id);
    }
    box.setAttribute('aria-label', el.getAttribute('aria-label') || '');
    var place = STF.listPlace;
    var shown = items.length > 0 && items[0][3] === 1 && place !== null;
    box.hidden = !shown;
    while (box.children.length > items.length) box.lastChild.remove();
    var s = STF.scale;
    items.forEach(function(entry, i) {
      var option = box.children[i];
      if (!option) {
        option = document.createElement('div');
        option.id = box.id + '-' + i;
        option.setAttribute('role', 'option');
        option.addEventListener('click', function(e) {
          e.stopPropagation();
          STF.gate.post('stf_pick', {types: ['number', 'number'], args: [id, i]}, {unlessBusy: true});
        });
        box.appendChild(option);
      }
      if (option.textContent !== entry[0]) option.textContent = entry[0];
      option.setAttribute('aria-selected', entry[1] ? 'true' : 'false');
      if (entry[2])
        option.removeAttribute('aria-disabled');
      else
        option.setAttribute('aria-disabled', 'true');
      // Each option lies over its row as the list draws it.
      var row = STF.listRows[i];
      option.hidden = shown && !row;
      if (shown && row) {
        option.style.left = row[0] * s + 'px';
        option.style.top = row[1] * s + 'px';
        option.style.width = row[2] * s + 'px';
        option.style.height = row[3] * s + 'px';
      }
    });
    if (shown) {
      box.style.left = place[0] * s + 'px';
      box.style.top = place[1] * s + 'px';
      box.style.width = place[2] * s + 'px';
      box.style.height = place[3] * s + 'px';
    }
    if (el.nextSibling !== box) STF.controls.insertBefore(box, el.nextSibling);
    return box;
  },

  // Yes/No, modal to the page: Yes is the default, Esc answers No. 1 for Yes.
  ask: async function(title, text, yesText, noText) {
    var returnTo = document.activeElement;
    var veil = document.createElement('div');
    veil.className = 'stf-veil';
    var box = document.createElement('div');
    box.className = 'stf-dialog';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-modal', 'true');
    var heading = document.createElement('h2');
    heading.id = 'stf-question-title';
    heading.textContent = title;
    var body = document.createElement('p');
    body.id = 'stf-question-text';
    body.textContent = text;
    box.setAttribute('aria-labelledby', heading.id);
    box.setAttribute('aria-describedby', body.id);
    var row = document.createElement('div');
    var yes = document.createElement('button');
    yes.type = 'button';
    yes.className = 'stf-default';
    yes.textContent = yesText;
    var no = document.createElement('button');
    no.type = 'button';
    no.textContent = noText;
    row.appendChild(yes);
    row.appendChild(no);
    box.appendChild(heading);
    box.appendChild(body);
    box.appendChild(row);
    veil.appendChild(box);
    document.body.appendChild(veil);
    STF.dialog = veil;
    var answer = await new Promise(function(resolve) {
      yes.addEventListener('click', function() {
        resolve(1);
      });
      no.addEventListener('click', function() {
        resolve(0);
      });
      box.addEventListener('keydown', function(e) {
        var key = e.key.toLowerCase();
        if (e.key === 'Escape' || key === 'n') {
          e.preventDefault();
          resolve(0);
        } else if (key === 'y') {
          e.preventDefault();
          resolve(1);
        } else if (e.key === 'Tab') {
          // The focus stays in the question.
          e.preventDefault();
          (document.activeElement === yes ? no : yes).focus();
        }
      });
      // A press outside the question does nothing.
      veil.addEventListener('pointerdown', function(e) {
        if (e.target === veil) e.preventDefault();
      });
      yes.focus();
    });
    veil.remove();
    STF.dialog = null;
    if (returnTo && returnTo.focus) returnTo.focus({preventScroll: true});
    return answer;
  },

  // The game has ended: the board goes and a quiet page stays, which offers a new game.
  end: function(message, again) {
    STF.ended = true;
    STF.gate.stop();
    STF.timers.forEach(function(handle) {
      clearInterval(handle);
    });
    STF.timers.clear();
    setTimeout(function() {
      var ended = document.createElement('div');
      ended.className = 'stf-ended';
      var text = document.createElement('p');
      text.setAttribute('role', 'status');
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = again;
      button.addEventListener('click', function() {
        location.reload();
      });
      ended.appendChild(text);
      ended.appendChild(button);
      STF.stage.replaceChildren(ended);
      // Filled once the live region is in the page, so that it is spoken.
      setTimeout(function() {
        text.textContent = message;
        button.focus();
      }, 50);
    }, 0);
  },
  // A screen reader's action on a mirrored control; dropped while a handler runs.
  perform: function(id, el) {
    var actions = (el.dataset.actions || '').split(',').filter(Boolean);
    if (!actions.length) return;
    STF.gate.post(
        'stf_perform', {types: ['number', 'number'], args: [id, Number(actions[0])]},
        {unlessBusy: true});
  },
};

return STF;
})();
