// The page around the program: the fonts are loaded from the page's own bytes before
// the program's main runs, so that the first layout already measures with them.
if (typeof document !== 'undefined' && Module['fonts'] && Module['fonts'].length) {
  Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
    addRunDependency('fonts');
    var done = function () { removeRunDependency('fonts'); };
    var failed = function (e) { err('a font could not be loaded: ' + e); };
    Promise.all(Module['fonts'].map(function (font) {
      try {
        var face = new FontFace(font.family, font.data);
        document.fonts.add(face);
        return face.load().catch(failed);
      } catch (e) {
        failed(e);
        return null;
      }
    })).then(done);
  }]);
}

// A lesson that has ended cannot close the browser's tab: it says so instead, as the
// desktop's window would have closed.
if (typeof document !== 'undefined') {
  Module['onEnd'] = Module['onEnd'] || function () {
    Module['ended'] = true;
    if (Module['teacher']) Module['teacher'].end();
    // The lesson goes, and with it what a reader found after it.
    ['lesson', 'lesson-results', 'lesson-status'].forEach(function (id) {
      var e = document.getElementById(id);
      if (e) e.hidden = true;
    });
    var p = document.createElement('p');
    p.className = 'notice';
    p.id = 'lesson-ended';
    p.setAttribute('role', 'status');
    p.textContent = 'このレッスンは終了しました。もう一度使うときは、ページを読み込み直してください。';
    document.body.appendChild(p);
  };
}
