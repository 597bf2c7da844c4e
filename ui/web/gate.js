// The one gate between the page and the module. A call into the module may suspend (a
// handler's sleep, the question, a wait for the pictures), and nothing else may call in
// until it has ended: input that arrives meanwhile waits in a queue, as desktop input
// waits for a busy window, and is taken in order once the call is over.
//
//   post(name, args, how)  queues a call; `how.key` names a kind of call of which one
//                          waiting is enough: a later one takes the waiting one's place
//                          (a move, a resize, a timer's tick); `how.unlessBusy` drops the
//                          call while another runs or waits (a screen reader's action,
//                          which a busy window refuses)
//   open()                 lets calls through (the module has shown its first frame)
//   stop()                 drops what waits and lets nothing through again (the game ended)
//
// `call(name, args)` makes the call and may return a promise, which the gate awaits.
var StfGate = (function() {
  'use strict';

  function Gate(call, report) {
    this.call = call;
    this.report = report || function(error) {
      console.error(error);
    };
    this.queue = [];
    this.running = false;
    this.opened = false;
    this.stopped = false;
  }

  // Whether a call runs, is suspended, or waits.
  Gate.prototype.busy = function() {
    return this.running || !this.opened || this.queue.length > 0;
  };

  Gate.prototype.post = function(name, args, how) {
    if (this.stopped) return;
    var key = how && how.key;
    if (how && how.unlessBusy && this.busy()) return;
    var entry = {name: name, args: args, key: key};
    if (key) {
      for (var i = 0; i < this.queue.length; ++i) {
        if (this.queue[i].key === key) {
          this.queue[i] = entry;
          return;
        }
      }
    }
    this.queue.push(entry);
    this.pump();
  };

  Gate.prototype.open = function() {
    this.opened = true;
    this.pump();
  };

  Gate.prototype.stop = function() {
    this.stopped = true;
    this.queue.length = 0;
  };

  Gate.prototype.pump = function() {
    if (this.running || !this.opened || this.stopped) return;
    this.running = true;
    var gate = this;
    (async function() {
      while (gate.queue.length && !gate.stopped) {
        var entry = gate.queue.shift();
        try {
          await gate.call(entry.name, entry.args);
        } catch (error) {
          gate.report(error);
        }
      }
      gate.running = false;
    })();
  };

  return Gate;
})();

if (typeof module === 'object' && module.exports) module.exports = StfGate;
