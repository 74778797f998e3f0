// The page around the program: the font is loaded from the page's own bytes before the
// program's main runs, so that the first layout already measures with it.
if (typeof document !== 'undefined' && Module['font']) {
  Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
    addRunDependency('font');
    var done = function () { removeRunDependency('font'); };
    try {
      var face = new FontFace(Module['font'].family, Module['font'].data);
      document.fonts.add(face);
      face.load().then(done, function (e) { err('the font could not be loaded: ' + e); done(); });
    } catch (e) {
      err('the font could not be loaded: ' + e);
      done();
    }
  }]);
}

// A lesson that has ended cannot close the browser's tab: it says so instead, as the
// desktop's window would have closed.
if (typeof document !== 'undefined') {
  Module['onEnd'] = Module['onEnd'] || function () {
    Module['ended'] = true;
    var lesson = document.getElementById('lesson');
    if (lesson) lesson.hidden = true;
    var p = document.createElement('p');
    p.className = 'notice';
    p.id = 'lesson-ended';
    p.setAttribute('role', 'status');
    p.textContent = 'このレッスンは終了しました。もう一度使うときは、ページを読み込み直してください。';
    document.body.appendChild(p);
  };
}
