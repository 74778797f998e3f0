// The page's pump (forms/web/pump.js) on a driven clock and a scripted event loop:
// a timed wait ends as the clock reaches its end, however early or late the browser's
// delayed tasks come, and a wait an event ended early never wakes a later one.
// Run by node; exits non-zero on the first failure.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const source = fs.readFileSync(path.join(__dirname, '..', '..', 'forms', 'web', 'pump.js'), 'utf8');

// A browser's loop: tasks at times on a clock that moves only as they run. Delayed
// tasks come `drift` ms off their time (negative: early); a turn of the loop costs
// `turn` ms.
function page({postTask, drift, turn = 0.02}) {
  let now = 1000.25, seq = 0;
  const tasks = [];
  const at = (time, fn) => { tasks.push({time, fn, seq: seq++}); return seq; };
  const context = {
    Module: {},
    performance: {now: () => now},
    setTimeout: (fn, ms) => at(now + Math.max(0, Math.floor(ms)) + Math.max(0, drift), fn),
    clearTimeout: id => { const i = tasks.findIndex(t => t.seq + 1 === id); if (i >= 0) tasks.splice(i, 1); },
    MessageChannel: class {
      constructor() {
        const port1 = {onmessage: null};
        this.port1 = port1;
        this.port2 = {postMessage: () => at(now, () => port1.onmessage())};
      }
    },
  };
  if (postTask) context.scheduler = {postTask: (fn, options) => at(now + Math.max(0, options.delay + drift), fn)};
  vm.runInNewContext(source, context);
  return {
    pump: context.Module.pump,
    now: () => now,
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

console.log('PASS');
