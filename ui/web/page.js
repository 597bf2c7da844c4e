// The page side of the browser backend: the elements the game lives in, the 2D drawing the
// painter asks for, the page's input turned into calls of the module's exports, timers,
// the Yes/No question, the screen reader's mirror of the controls and the quiet end.
//
// One gate stands between the page and the module: a call into the module may suspend
// (a handler's sleep, the question), and nothing else may call in until it has ended.
// Input that arrives meanwhile waits in a queue, as desktop input waits for a busy
// window; a timer waits there at most once; a screen reader's action is dropped, since a
// handler is running.
var STF = {
  width: 0,
  height: 0,
  scale: 1,  // CSS pixels per client pixel
  ratio: 1,  // device pixels per CSS pixel
  queue: [],
  busy: true,  // until the module has started and painted its first frame
  ended: false,
  timers: new Map(),  // timer id -> interval handle
  queuedTimers: new Set(),
  ctx: null,
  surfaces: [],
  scratch: null,
  cursor: 'default',
  hand: 'pointer',
  listOpen: false,
  listPlace: null,
  mirrored: new Map(),  // control id -> element
  dialog: null,

  css: function(colour) {
    // 0x00BBGGRR
    return 'rgb(' + (colour & 255) + ',' + ((colour >>> 8) & 255) + ',' + ((colour >>> 16) & 255) +
        ')';
  },

  sheet: [
    '#stage{position:fixed;inset:0;display:flex;align-items:center;justify-content:center;overflow:hidden}',
    '.stf-board{position:relative;flex:none}',
    '.stf-board canvas{display:block;touch-action:none;-webkit-user-select:none;user-select:none;outline:none}',
    '.stf-list{position:absolute;z-index:2;touch-action:none}',
    '.stf-board canvas[hidden]{display:none}',
    '.stf-controls{position:absolute;inset:0;pointer-events:none;outline:none}',
    '.stf-controls>*{position:absolute;overflow:hidden;color:transparent;font-size:1px;margin:0;padding:0;border:0;background:none}',
    '.stf-veil{position:fixed;inset:0;z-index:10;display:flex;align-items:center;justify-content:center;background:rgba(0,0,0,.25)}',
    '.stf-dialog{min-width:260px;max-width:min(420px,92vw);background:#fff;border:1px solid #8a8a8a;box-shadow:0 8px 28px rgba(0,0,0,.3);font:15px "Shantufang Sans",sans-serif;color:#000}',
    '.stf-dialog h2{margin:0;padding:7px 12px;font-size:14px;font-weight:400;background:#f3f3f3;border-bottom:1px solid #e0e0e0}',
    '.stf-dialog p{margin:0;padding:22px 18px;white-space:pre-wrap;line-height:1.5}',
    '.stf-dialog div{display:flex;justify-content:flex-end;gap:8px;padding:10px 12px;background:#f0f0f0}',
    '.stf-dialog button,.stf-ended button{font:inherit;min-width:84px;min-height:30px;padding:3px 12px;background:#e1e1e1;border:1px solid #adadad;border-radius:3px;color:#000;cursor:pointer}',
    '.stf-dialog button:hover,.stf-ended button:hover{background:#e5f1fb;border-color:#0078d7}',
    '.stf-dialog button:focus-visible,.stf-ended button:focus-visible{outline:2px solid #0078d7;outline-offset:1px}',
    '.stf-dialog button.stf-default{border-color:#0078d7}',
    '.stf-ended{display:flex;flex-direction:column;align-items:center;gap:18px;font:18px "Shantufang Sans",sans-serif;color:#333}',
    '.stf-ended p{margin:0}',
  ].join('\n'),

  // Lays the board out at the window's own size where it fits, smaller where it does not
  // (a phone), and where there is room for twice its size or more (a whiteboard) larger,
  // in steps of a half; the painter draws at the device's pixels, so any scale is sharp.
  fit: function(initial) {
    var vw = document.documentElement.clientWidth || window.innerWidth;
    var vh = document.documentElement.clientHeight || window.innerHeight;
    var fit = Math.min(vw / STF.width, vh / STF.height);
    var scale = fit < 1 ? fit : fit >= 2 ? Math.floor(fit * 2) / 2 : 1;
    var ratio = window.devicePixelRatio || 1;
    STF.scale = scale;
    STF.ratio = ratio;
    var w = STF.width * scale, h = STF.height * scale;
    STF.board.style.width = w + 'px';
    STF.board.style.height = h + 'px';
    STF.canvas.style.width = w + 'px';
    STF.canvas.style.height = h + 'px';
    STF.canvas.width = Math.round(w * ratio);
    STF.canvas.height = Math.round(h * ratio);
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

  // Queues a call into the module; `key` lets a later call of the same kind replace a
  // waiting one (a resize, a move) or be dropped while one waits (a timer).
  post: function(name, types, args, key) {
    if (STF.ended) return;
    if (key) {
      for (var i = 0; i < STF.queue.length; ++i) {
        if (STF.queue[i].key === key) {
          STF.queue[i] = {name: name, types: types, args: args, key: key};
          return;
        }
      }
    }
    STF.queue.push({name: name, types: types, args: args, key: key});
    STF.pump();
  },

  pump: function() {
    if (STF.busy || STF.ended) return;
    STF.busy = true;
    (async function() {
      while (STF.queue.length && !STF.ended) {
        var call = STF.queue.shift();
        if (call.key && call.key.startsWith('timer:')) STF.queuedTimers.delete(call.key);
        try {
          await Promise.resolve(
              Module['ccall'](call.name, null, call.types, call.args, {async: true}));
        } catch (e) {
          console.error(e);
        }
      }
      STF.busy = false;
      if (STF.queue.length && !STF.ended) STF.pump();
    })();
  },

  pointer: function(kind, event) {
    var p = STF.at(event, STF.canvas);
    STF.post(
        'stf_pointer', ['number', 'number', 'number'], [kind, p[0], p[1]],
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
      keys.focus({preventScroll: true});
      canvas.setPointerCapture(e.pointerId);
      STF.pointer(0, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function(e) {
      STF.pointer(2, e);
    });
    canvas.addEventListener('pointerup', function(e) {
      if (e.button !== 0) return;
      STF.pointer(1, e);
      if (e.pointerType === 'touch')
        STF.post('stf_pointer', ['number', 'number', 'number'], [3, 0, 0]);
    });
    canvas.addEventListener('pointercancel', function() {
      STF.post('stf_pointer', ['number', 'number', 'number'], [3, 0, 0]);
    });
    canvas.addEventListener('pointerleave', function(e) {
      if (!canvas.hasPointerCapture(e.pointerId)) {
        STF.post('stf_pointer', ['number', 'number', 'number'], [3, 0, 0]);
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
    try {
      var sheet = new CSSStyleSheet();
      sheet.replaceSync(STF.sheet);
      document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
    } catch (e) {
      console.error(e);
    }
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
  loadFonts: async function() {
    if (!document.fonts) return;
    try {
      await Promise.all([
        document.fonts.load('16px "Shantufang Sans"', '闪'),
        document.fonts.load('bold 16px "Shantufang Sans"', '闪'),
        document.fonts.load('italic 16px "Shantufang Serif"', 'A'),
      ]);
    } catch (e) {
      console.error(e);
    }
  },

  // The module has painted its first frame: the page takes input from now on.
  ready: function() {
    // The frame drawn is shown at the next animation frame.
    requestAnimationFrame(function() {
      performance.mark('stf-first-frame');
    });
    // The game has the keyboard from the start, as a desktop window has when it opens.
    STF.controls.focus({preventScroll: true});
    STF.busy = false;
    STF.pump();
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

  // The open list at a place in client coordinates (x, y, width, height); width 0 hides it.
  listAt: function(x, y, w, h) {
    if (w <= 0) {
      STF.listOpen = false;
      STF.listPlace = null;
      STF.list.hidden = true;
      return;
    }
    STF.listOpen = true;
    STF.listPlace = [x, y, w, h];
    STF.placeList();
    STF.list.hidden = false;
  },

  startTimer: function(id, period) {
    var old = STF.timers.get(id);
    if (old !== undefined) clearInterval(old);
    STF.timers.set(id, setInterval(function() {
                     var key = 'timer:' + id;
                     if (STF.queuedTimers.has(key)) return;
                     STF.queuedTimers.add(key);
                     STF.post('stf_timer', ['number'], [id], key);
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
            e.preventDefault();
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
    });
    STF.mirrored.forEach(function(el, id) {
      if (!seen.has(id)) {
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
    STF.queue.length = 0;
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
    if (STF.busy || STF.ended) return;
    var actions = (el.dataset.actions || '').split(',').filter(Boolean);
    if (!actions.length) return;
    STF.post('stf_perform', ['number', 'number'], [id, Number(actions[0])]);
  },
};
