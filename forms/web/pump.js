// The page's half of the event pump. The page's listeners only queue what the pupil
// did; the C++ side takes the queue when it pumps, so a handler runs nested inside
// another's wait as on the desktop, and at most one C++ stack is ever suspended:
// while one is, nothing here calls into it, and its own pump finds the queue.
Module['pump'] = (function () {
  var inbox = [];
  var running = false;  // C++ is on the stack, or suspended in a yield
  var idleWake = null;  // an idle pump's resumption, waiting for the next event
  var idleTimer = null; // and its wake at the next timer, if any
  var sleeps = 0;       // counts the yields: the wake of one that has ended does nothing
  var runTimer = null;  // the top level's wake at the next timer

  // The quickest wake the browser gives that still lets it paint and take input:
  // a task after 1 ms where the scheduler exists, else a message to ourselves
  // (WebKit and node have no scheduler.postTask).
  var hasPostTask = typeof scheduler !== 'undefined' && typeof scheduler.postTask === 'function';
  var channel = null, waiting = [];
  var EARLY_MS = 0.3;
  // Delayed tasks and timers count whole milliseconds, so they come anywhere within a
  // millisecond of a wait's end; a timeout on a shared cell (Atomics.waitAsync) keeps
  // its fraction. Only beside the scheduler: WebKit's clock reads whole milliseconds,
  // and node's loop does not wait for such a timeout. The cell is made at the first
  // timed wait: made with the page, the first run began a few milliseconds later
  // (measured; the cause is not known).
  var cell;
  function timeoutCell() {
    if (cell !== undefined) return cell;
    cell = null;
    if (hasPostTask && typeof Atomics !== 'undefined' && typeof Atomics.waitAsync === 'function') {
      try {
        cell = new Int32Array(new WebAssembly.Memory({initial: 1, maximum: 1, shared: true}).buffer);
      } catch (e) {
        cell = null;
      }
    }
    return cell;
  }
  // A timeout still comes a few tenths of a millisecond late, as the thread wakes: it is
  // aimed that much early, by the most that all but one of the latest sixteen came
  // late. One that comes before the end makes up the rest in quick turns.
  var lateness = [], lead = 0.3, SPIN_MS = 0.5;
  function learn(late) {
    // A frame drawn at the time is not the thread's wake-up.
    lateness.push(Math.min(Math.max(late, 0), 2));
    if (lateness.length > 16) lateness.shift();
    var sorted = lateness.slice().sort(function (a, b) { return a - b; });
    lead = sorted[Math.max(0, sorted.length - 2)];
  }
  function soon(callback) {
    if (hasPostTask) scheduler.postTask(callback, {delay: 1});
    else message(callback);
  }
  // A turn of the loop with no delay at all: the browser still takes its input and
  // paints in between.
  function message(callback) {
    if (!channel) {
      channel = new MessageChannel();
      channel.port1.onmessage = function () {
        var next = waiting.shift();
        // Node keeps running for as long as a port is referenced.
        if (!waiting.length && channel.port1.unref) channel.port1.unref();
        next();
      };
    }
    if (channel.port1.ref) channel.port1.ref();
    waiting.push(callback);
    channel.port2.postMessage(0);
  }

  function run() {
    runTimer = null;
    if (running) return;
    running = true;
    Module['_lessons_web_run']();
  }
  function kick(ms) {
    if (runTimer !== null) clearTimeout(runTimer);
    runTimer = setTimeout(run, Math.max(0, ms));
  }
  // Wakes the idle pump as the page's clock reaches `end`, unless an event has woken it
  // first. The wake comes a little early, and what is left of the wait is spent in quick
  // turns of the loop that only read the clock: a wait that ended late would make the
  // lesson's next step a millisecond longer whenever the step's work crosses one.
  function wakeAt(end, sleep) {
    function check() {
      if (sleep !== sleeps || !idleWake) return;
      var left = end - performance.now();
      // The first turn after a sleep can take as long as the thread's wake-up: the
      // last fraction of a millisecond is waited out in this task.
      if (left > SPIN_MS) {
        message(check);
        return;
      }
      while (left > 0) left = end - performance.now();
      idleTimer = null;
      var wake = idleWake;
      idleWake = null;
      wake();
    }
    var shared = timeoutCell();
    var now = performance.now(), delay = end - now;
    if (shared) {
      var due = now + delay - lead;
      // One too short to wait for has passed at once.
      var timeout = delay > lead ? Atomics.waitAsync(shared, 0, 0, delay - lead) : {async: false};
      if (!timeout.async) {
        message(check);
      } else {
        timeout.value.then(function () {
          if (sleep === sleeps && idleWake) learn(performance.now() - due);
          check();
        });
      }
    } else if (hasPostTask) scheduler.postTask(check, {delay: Math.max(0, delay - EARLY_MS)});
    else if (delay >= 1) idleTimer = setTimeout(check, delay - 1);
    else message(check);
  }
  // An event wakes the idle pump in the loop's next turn: a delayed task waits, after
  // the pupil's click, until the browser has drawn its next frame.
  function wakeIdle() {
    if (idleTimer !== null) clearTimeout(idleTimer);
    idleTimer = null;
    var wake = idleWake;
    idleWake = null;
    if (wake) message(wake);
  }

  return {
    // Queues one event: for whom (a number the C++ side gave), a code and a text.
    post: function (target, code, text) {
      inbox.push([target | 0, code | 0, text === undefined ? '' : String(text)]);
      if (idleWake) wakeIdle();
      else if (!running) kick(0);
    },
    // The C++ side takes the oldest event; null when there is none.
    take: function () { return inbox.length ? inbox.shift() : null; },
    peek: function () { return inbox.length ? inbox[0] : null; },
    pending: function () { return inbox.length; },
    // Suspends the C++ stack until the browser has had its turn: after 1 ms, or, idle,
    // when the next event comes or `dueMs` has passed (never, when negative).
    yieldTo: function (idle, dueMs, wake) {
      // The stack that yields may be main's, which no run() began: until it ends, no
      // event may start a second stack beside it, or the suspended one is lost.
      running = true;
      var sleep = ++sleeps;
      if (!idle || inbox.length) {
        soon(wake);
        return;
      }
      idleWake = wake;
      // To the start of the millisecond the count reaches the end in.
      if (dueMs >= 0) wakeAt(Math.floor(performance.now()) + dueMs, sleep);
    },
    // The top level's run has ended; the next timer is due in `dueMs` (never, when
    // negative). Events queued while it ran start the next run at once.
    ranOut: function (dueMs) {
      running = false;
      if (inbox.length) kick(0);
      else if (dueMs >= 0) kick(dueMs);
      else if (runTimer !== null) { clearTimeout(runTimer); runTimer = null; }
    },
    running: function () { return running; },
    usesPostTask: hasPostTask,
    // The program has ended: nothing more is run.
    stop: function () {
      inbox.length = 0;
      running = true;
      if (runTimer !== null) clearTimeout(runTimer);
      if (idleTimer !== null) clearTimeout(idleTimer);
      runTimer = idleTimer = idleWake = null;
      ++sleeps;
    },
  };
})();
