// What the C++ side of the web backend calls in the page: the clock, the pump's yield
// and its queue. The pump itself is Module.pump (pump.js).
mergeInto(LibraryManager.library, {
  lessons_web_now: function () {
    return performance.now();
  },
  // Suspends the whole C++ stack (ASYNCIFY) until the page wakes it.
  lessons_web_yield: function (idle, dueMs) {
    return Asyncify.handleSleep(function (wake) {
      Module['pump'].yieldTo(idle !== 0, dueMs, function () { wake(0); });
    });
  },
  // The length in bytes of the oldest queued event's text, or -1 when nothing is queued.
  lessons_web_peek: function () {
    var e = Module['pump'].peek();
    return e ? lengthBytesUTF8(e[2]) : -1;
  },
  // Takes the oldest queued event into the C++ side's buffers: its target, its code
  // and its text, for which `capacity` bytes are there (the peeked length and one).
  lessons_web_take: function (target, code, text, capacity) {
    var e = Module['pump'].take();
    HEAP32[target >> 2] = e[0];
    HEAP32[code >> 2] = e[1];
    stringToUTF8(e[2], text, capacity);
  },
  lessons_web_ran_out: function (dueMs) {
    Module['pump'].ranOut(dueMs);
  },
  lessons_web_stop: function () {
    Module['pump'].stop();
    if (Module['onEnd']) Module['onEnd']();
  },
});
