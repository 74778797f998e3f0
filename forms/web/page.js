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
