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

// The page's elements (elements.js), as the web backend's controls drive them.
mergeInto(LibraryManager.library, {
  lessons_web_make: function (kind, parent, target) { return Module['elements'].make(kind, parent, target); },
  lessons_web_destroy: function (id) { Module['elements'].destroy(id); },
  lessons_web_adopt: function (id, parent) { Module['elements'].adopt(id, parent); },
  lessons_web_place: function (id, x, y, w, h) { Module['elements'].place(id, x, y, w, h); },
  lessons_web_text: function (id, text) { Module['elements'].text(id, UTF8ToString(text)); },
  lessons_web_items: function (id, items) { Module['elements'].items(id, UTF8ToString(items)); },
  lessons_web_style: function (id, back, fore, pixels, bold) { Module['elements'].style(id, back, fore, pixels, bold); },
  lessons_web_flag: function (id, which, on) { Module['elements'].flag(id, which, on); },
  lessons_web_measure: function (text, pixels, bold) { return Module['elements'].measure(UTF8ToString(text), pixels, bold); },
  lessons_web_names: function (label, control) { Module['elements'].names(label, control); },
  lessons_web_align: function (id, where) { Module['elements'].align(id, where); },
  lessons_web_control: function (id, name) { Module['elements'].control(id, UTF8ToString(name)); },
  lessons_web_name: function (id, name) { Module['elements'].name(id, UTF8ToString(name)); },
  lessons_web_describe: function (id, text) { Module['elements'].describe(id, UTF8ToString(text)); },
  lessons_web_tab: function (id, index, stop) { Module['elements'].tab(id, index, stop); },
  lessons_web_clear: function (id) { Module['elements'].clear(id); },
  lessons_web_line: function (id, x1, y1, x2, y2, width, colour) {
    Module['elements'].add(id, ['line', x1, y1, x2, y2, width, Module['elements'].css(colour)]);
  },
  lessons_web_circle: function (id, x, y, radius, width, pen, fill) {
    var css = Module['elements'].css;
    Module['elements'].add(id, ['circle', x, y, radius, width, css(pen), fill < 0 ? '' : css(fill)]);
  },
  lessons_web_print: function (id, x, y, text, pixels, bold, colour) {
    Module['elements'].add(id, ['text', x, y, pixels, bold, Module['elements'].css(colour), UTF8ToString(text)]);
  },
  // The windowless children of a surface, as a JSON list of drawing operations.
  lessons_web_over: function (id, ops) { Module['elements'].over(id, JSON.parse(UTF8ToString(ops))); },
  lessons_web_picture: function (id, file) { Module['elements'].add(id, ['picture', UTF8ToString(file)]); },
  lessons_web_status: function (text) { Module['elements'].status(UTF8ToString(text)); },
  // The results' lines, separated by line feeds.
  lessons_web_results: function (lines) {
    var text = UTF8ToString(lines);
    Module['elements'].results(text ? text.split('\n') : []);
  },
  lessons_web_announce: function (message) { Module['elements'].announce(UTF8ToString(message)); },
});

// The teacher's controls (teacher.js).
mergeInto(LibraryManager.library, {
  lessons_web_teacher: function (target, program) { Module['teacher'].install(target, UTF8ToString(program)); },
  // What the core asks of the page's window: "copy", "save", "print", "fullScreen",
  // or "notice:" and the text to show.
  lessons_web_window: function (command) {
    var c = UTF8ToString(command);
    if (c.indexOf('notice:') === 0) Module['teacher'].notice(c.slice(7));
    else Module['teacher'].run(c);
  },
  lessons_web_paced: function (paused, divisor, badge) { Module['teacher'].paced(paused, divisor, UTF8ToString(badge)); },
});
