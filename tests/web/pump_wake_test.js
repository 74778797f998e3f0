// The page's pump (forms/web/pump.js) on a driven clock and a scripted event loop:
// a timed wait ends as the clock reaches its end, however early or late the browser's
// delayed tasks come, and a wait an event ended early never wakes a later one; once
// the pump has seen a few late timeouts, a wait ends on time with few turns to spare.
// Run by node; exits non-zero on the first failure.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const source = fs.readFileSync(path.join(__dirname, '..', '..', 'forms', 'web', 'pump.js'), 'utf8');

// A browser's loop: tasks at times on a clock that moves only as they run. Delayed
// tasks count whole milliseconds, as browsers' do, and come `drift` ms off their time
// (negative: early); so does a timeout on a shared cell, which keeps its fraction,
// unless `late()` says how late each one comes. A turn of the loop costs `turn` ms.
// The page's clock reads `now` to a multiple of `tick`, as Chromium's tenths do. A
// timeout shorter than `atOnce` ms has passed when it is asked for (V8's: a nanosecond).
function page({postTask, drift, late = () => drift, turn = 0.02, tick = 0, atOnce = 1e-6}) {
  let now = 1000.25, seq = 0, turns = 0;
  const tasks = [];
  const at = (time, fn) => { tasks.push({time, fn, seq: seq++}); return seq; };
  const context = {
    Module: {},
    // Each reading costs a microsecond, so that a loop that reads it moves on.
    performance: {now: () => { now += 0.001; return tick ? Math.floor(now / tick) * tick : now; }},
    setTimeout: (fn, ms) => at(now + Math.max(0, Math.floor(ms)) + Math.max(0, drift), fn),
    clearTimeout: id => { const i = tasks.findIndex(t => t.seq + 1 === id); if (i >= 0) tasks.splice(i, 1); },
    MessageChannel: class {
      constructor() {
        const port1 = {onmessage: null};
        this.port1 = port1;
        this.port2 = {postMessage: () => at(now, () => { ++turns; port1.onmessage(); })};
      }
    },
    // What comes of the timeout is a thenable, so that it runs as the loop's task.
    Atomics: {
      waitAsync: (cell, index, value, ms) => {
        if (ms < atOnce) return {async: false, value: 'timed-out'};
        const time = now + ms + late();
        return {async: true, value: {then: fn => at(time, fn)}};
      },
    },
  };
  if (postTask) {
    context.scheduler = {postTask: (fn, options) => at(now + Math.max(0, Math.floor(options.delay) + drift), fn)};
  }
  vm.runInNewContext(source, context);
  return {
    pump: context.Module.pump,
    now: () => now,
    turns: () => turns,
    // Runs the loop until nothing is left before `until`.
    run(until) {
      for (;;) {
        tasks.sort((a, b) => a.time - b.time || a.seq - b.seq);
        if (!tasks.length || tasks[0].time > until) break;
        const task = tasks.shift();
        now = Math.max(now, task.time) + turn;
        task.fn();
      }
      now = Math.max(now, until);
    },
  };
}

const cases = [
  {what: 'tasks half a millisecond early', postTask: true, drift: -0.5},
  {what: 'tasks on time', postTask: true, drift: 0},
  {what: 'tasks a third of a millisecond late', postTask: true, drift: 0.3},
  {what: 'no scheduler, timers late', postTask: false, drift: 0.9},
  {what: 'timeouts passed as soon as asked for', postTask: true, drift: 0, atOnce: 30},
];

for (const c of cases) {
  // A wait of 20 ms from 1000.25 ends as the count reaches 1020.
  const p = page(c);
  let woke = null;
  p.pump.yieldTo(true, 20, () => { woke = p.now(); });
  p.run(1030);
  assert.ok(woke !== null, `${c.what}: the wait never ended`);
  assert.ok(woke >= 1020, `${c.what}: woke at ${woke}, before its end`);
  assert.ok(woke < 1020 + Math.max(0, c.drift) + 0.1, `${c.what}: woke at ${woke}, late`);
}

for (const c of cases) {
  // An event at 1005 ends the first wait; the second, of 20 ms from there, is not
  // ended by the first one's task.
  const p = page(c);
  const woken = [];
  p.pump.yieldTo(true, 20, () => {
    woken.push(['first', p.now()]);
    p.pump.take();
    p.pump.yieldTo(true, 20, () => woken.push(['second', p.now()]));
  });
  p.run(1005);
  p.pump.post(1, 1);
  p.run(1040);
  assert.strictEqual(woken.length, 2, `${c.what}: ${JSON.stringify(woken)}`);
  assert.ok(woken[0][1] < 1010, `${c.what}: the event did not end the first wait`);
  assert.ok(woken[1][1] >= Math.floor(woken[0][1]) + 20, `${c.what}: the second wait ended at ${woken[1][1]}`);
}

for (const c of [{what: 'an exact clock', ms: 20, tick: 0, late: j => 0.3 + 0.15 * j},
                 {what: 'a clock in tenths', ms: 20, tick: 0.1, late: j => 0.1 * Math.round(3 + 2 * j)},
                 {what: 'steps of 1 ms, a clock in tenths', ms: 1, tick: 0.1, late: j => 0.1 * Math.round(3 + 2 * j)}]) {
  // A lesson's steps: each wait of `ms` starts as the one before ends. The timeouts
  // come 0.3 to 0.5 ms late (a seeded jitter); once the pump has seen a few, a wait
  // ends within a turn or two of its end, and few turns are spent reading the clock.
  let seed = 20;
  const jitter = () => ((seed = (seed * 48271) % 2147483647) / 2147483647);
  const p = page({postTask: true, drift: 0, late: () => c.late(jitter()), tick: c.tick});
  const ends = [];
  const step = () => {
    const end = Math.floor(p.now()) + c.ms;
    p.pump.yieldTo(true, c.ms, () => {
      ends.push({end, woke: p.now(), turns: p.turns()});
      if (ends.length < 40) step();
    });
  };
  step();
  p.run(1000 + 41 * (c.ms + 1));
  assert.strictEqual(ends.length, 40, `${c.what}: ${ends.length} waits ended`);
  for (const e of ends) assert.ok(e.woke >= e.end, `${c.what}: woke at ${e.woke}, before its end ${e.end}`);
  const settled = ends.slice(16);
  for (const e of settled) assert.ok(e.woke < e.end + 0.1 + c.tick, `${c.what}: woke at ${e.woke}, late for ${e.end}`);
  const turns = (settled[settled.length - 1].turns - ends[15].turns) / settled.length;
  assert.ok(turns <= 5, `${c.what}: ${turns} turns a wait`);
}

console.log('PASS');
