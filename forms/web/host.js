// What the C++ side of the web backend calls in the page: the clock, the pump's yield
// and its queue. The pump itself is Module.pump (pump.js).
mergeInto(LibraryManager.library, {
  lessons_web_now: function () {
    return performance.now();
  },
  // Suspends the whole C++ stack (ASYNCIFY) until the page wakes it; a timed wait ends
  // as lessons_web_now's whole milliseconds, modulo 2^32, reach `due`.
  lessons_web_yield: function (idle, timed, due) {
    Module['elements'].flush();
    return Asyncify.handleSleep(function (wake) {
      var left = timed ? Math.max(0, ((due >>> 0) - (Math.floor(performance.now()) >>> 0)) | 0) : -1;
      Module['pump'].yieldTo(idle !== 0, left, function () { wake(0); });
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
    Module['elements'].flush();
    Module['pump'].ranOut(dueMs);
  },
  lessons_web_stop: function () {
    Module['elements'].flush();
    Module['pump'].stop();
    if (Module['onEnd']) Module['onEnd']();
  },
});

// The page's elements (elements.js), as the web backend's controls drive them. What
// only changes the page waits until the C++ side yields (elements.queue): the browser
// shows nothing before then, and the lesson's statements between two waits, and its
// reading of the clock after them, are not held up by the page's work. What answers
// the C++ side, or reads the page, first does what waits.
mergeInto(LibraryManager.library, {
  lessons_web_make: function (kind, parent, target) {
    Module['elements'].flush();
    return Module['elements'].make(kind, parent, target);
  },
  lessons_web_destroy: function (id) { Module['elements'].defer('destroy', id); },
  lessons_web_adopt: function (id, parent) { Module['elements'].defer('adopt', id, parent); },
  lessons_web_place: function (id, x, y, w, h) { Module['elements'].defer('place', id, x, y, w, h); },
  lessons_web_text: function (id, text) { Module['elements'].defer('text', id, UTF8ToString(text)); },
  lessons_web_items: function (id, items) { Module['elements'].defer('items', id, UTF8ToString(items)); },
  lessons_web_style: function (id, back, fore, pixels, bold) {
    Module['elements'].defer('style', id, back, fore, pixels, bold);
  },
  lessons_web_flag: function (id, which, on) { Module['elements'].defer('flag', id, which, on); },
  lessons_web_measure: function (text, pixels, bold) {
    Module['elements'].flush();
    return Module['elements'].measure(UTF8ToString(text), pixels, bold);
  },
  lessons_web_names: function (label, control) { Module['elements'].defer('names', label, control); },
  lessons_web_align: function (id, where) { Module['elements'].defer('align', id, where); },
  lessons_web_control: function (id, name) { Module['elements'].defer('control', id, UTF8ToString(name)); },
  lessons_web_name: function (id, name) { Module['elements'].defer('name', id, UTF8ToString(name)); },
  lessons_web_describe: function (id, text) { Module['elements'].defer('describe', id, UTF8ToString(text)); },
  lessons_web_tab: function (id, index, stop) { Module['elements'].defer('tab', id, index, stop); },
  lessons_web_clear: function (id) { Module['elements'].defer('clear', id); },
  lessons_web_line: function (id, x1, y1, x2, y2, width, colour) {
    var css = Module['elements'].css;
    Module['elements'].defer('add', id, ['line', x1, y1, x2, y2, width, css(colour)]);
  },
  lessons_web_circle: function (id, x, y, radius, width, pen, fill) {
    var css = Module['elements'].css;
    Module['elements'].defer('add', id, ['circle', x, y, radius, width, css(pen), fill < 0 ? '' : css(fill)]);
  },
  lessons_web_print: function (id, x, y, text, pixels, bold, colour) {
    var css = Module['elements'].css;
    Module['elements'].defer('add', id, ['text', x, y, pixels, bold, css(colour), UTF8ToString(text)]);
  },
  // The windowless children of a surface, as a JSON list of drawing operations.
  lessons_web_over: function (id, ops) { Module['elements'].defer('over', id, JSON.parse(UTF8ToString(ops))); },
  lessons_web_picture: function (id, file) { Module['elements'].defer('add', id, ['picture', UTF8ToString(file)]); },
  lessons_web_status: function (text) { Module['elements'].defer('status', UTF8ToString(text)); },
  // The results' lines, separated by line feeds.
  lessons_web_results: function (lines) {
    var text = UTF8ToString(lines);
    Module['elements'].defer('results', text ? text.split('\n') : []);
  },
  lessons_web_announce: function (message) { Module['elements'].defer('announce', UTF8ToString(message)); },
});

// The teacher's controls (teacher.js).
mergeInto(LibraryManager.library, {
  lessons_web_teacher: function (target, program) {
    Module['elements'].flush();
    Module['teacher'].install(target, UTF8ToString(program));
  },
  // What the core asks of the page's window: "copy", "save", "print", "fullScreen",
  // or "notice:" and the text to show.
  lessons_web_window: function (command) {
    var c = UTF8ToString(command);
    Module['elements'].flush();
    if (c.indexOf('notice:') === 0) Module['teacher'].notice(c.slice(7));
    else Module['teacher'].run(c);
  },
  lessons_web_paced: function (paused, divisor, badge) {
    var t = UTF8ToString(badge);
    Module['elements'].queue(function () { Module['teacher'].paced(paused, divisor, t); });
  },
});
