// The gate between the page and the module, under node: one call at a time even when a
// call suspends, input kept in order meanwhile, a waiting move, resize or timer tick
// replaced by the next of its kind, a screen reader's action dropped while a call runs,
// nothing before the first frame opens it, nothing after the game has ended.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');

const Gate = require(path.join(__dirname, '..', '..', 'ui', 'web', 'gate.js'));

// A module whose calls are recorded and, when told, suspend until released.
function fakeModule() {
  const module = {calls: [], running: 0, overlapped: false, suspended: []};
  module.call = (name, args) => {
    module.calls.push(args === undefined ? name : `${name}(${args})`);
    if (++module.running > 1) module.overlapped = true;
    if (name !== 'suspend') {
      --module.running;
      return undefined;
    }
    return new Promise((resolve) => module.suspended.push(() => {
      --module.running;
      resolve();
    }));
  };
  return module;
}

const settle = () => new Promise((resolve) => setImmediate(resolve));

test('nothing goes in before the gate opens; then all of it, in order', async () => {
  const m = fakeModule();
  const gate = new Gate(m.call);
  gate.post('press', 1);
  gate.post('release', 1);
  await settle();
  assert.deepStrictEqual(m.calls, []);
  assert.ok(gate.busy());
  gate.open();
  await settle();
  assert.deepStrictEqual(m.calls, ['press(1)', 'release(1)']);
  assert.ok(!gate.busy());
});

test('a suspended call holds everything after it, which then runs in order', async () => {
  const m = fakeModule();
  const gate = new Gate(m.call);
  gate.open();
  gate.post('suspend');
  gate.post('key', 'space');
  gate.post('press', 2);
  await settle();
  assert.deepStrictEqual(m.calls, ['suspend']);
  m.suspended.shift()();
  await settle();
  assert.deepStrictEqual(m.calls, ['suspend', 'key(space)', 'press(2)']);
  assert.ok(!m.overlapped, 'two calls were in the module at once');
});

test('a waiting call of a kind is replaced by the next of that kind, in its place', async () => {
  const cases = [
    {key: 'move', posts: [['move', 1], ['move', 2], ['move', 3]], want: ['move(3)']},
    {key: 'resize', posts: [['resize', 'a'], ['resize', 'b']], want: ['resize(b)']},
    {key: 'timer:1', posts: [['tick', 1], ['tick', 1], ['tick', 1]], want: ['tick(1)']},
  ];
  for (const c of cases) {
    const m = fakeModule();
    const gate = new Gate(m.call);
    gate.open();
    gate.post('suspend');
    gate.post('press', 0);
    for (const [name, args] of c.posts) gate.post(name, args, {key: c.key});
    gate.post('release', 0);
    await settle();
    m.suspended.shift()();
    await settle();
    assert.deepStrictEqual(m.calls, ['suspend', 'press(0)', ...c.want, 'release(0)'], c.key);
  }
});

test('keyed calls of different kinds do not replace each other', async () => {
  const m = fakeModule();
  const gate = new Gate(m.call);
  gate.open();
  gate.post('suspend');
  gate.post('tick', 1, {key: 'timer:1'});
  gate.post('tick', 2, {key: 'timer:2'});
  gate.post('move', 5, {key: 'move'});
  await settle();
  m.suspended.shift()();
  await settle();
  assert.deepStrictEqual(m.calls, ['suspend', 'tick(1)', 'tick(2)', 'move(5)']);
});

test("a screen reader's action is dropped while a call runs, and taken when none does",
     async () => {
       const m = fakeModule();
       const gate = new Gate(m.call);
       gate.post('perform', 7, {unlessBusy: true});  // before the first frame
       gate.open();
       gate.post('suspend');
       gate.post('perform', 8, {unlessBusy: true});
       m.suspended.shift()();
       await settle();
       gate.post('perform', 9, {unlessBusy: true});
       await settle();
       assert.deepStrictEqual(m.calls, ['suspend', 'perform(9)']);
     });

test('a stopped gate drops what waits and takes nothing more', async () => {
  const m = fakeModule();
  const gate = new Gate(m.call);
  gate.open();
  gate.post('suspend');
  gate.post('press', 1);
  gate.stop();
  m.suspended.shift()();
  gate.post('press', 2);
  await settle();
  assert.deepStrictEqual(m.calls, ['suspend']);
});

test('a call that throws is reported and the next one still runs', async () => {
  const reported = [];
  const gate = new Gate((name) => {
    if (name === 'bad') throw new Error('broken');
  }, (error) => reported.push(error.message));
  const seen = [];
  const inner = gate.call;
  gate.call = (name, args) => {
    seen.push(name);
    return inner(name, args);
  };
  gate.open();
  gate.post('bad');
  gate.post('good');
  await settle();
  assert.deepStrictEqual(seen, ['bad', 'good']);
  assert.deepStrictEqual(reported, ['broken']);
});
