// Before the program's own script: a browser without WebAssembly gets one sentence
// instead of the lesson; otherwise the program's WebAssembly and the page's font and
// pictures are taken from the page itself, so that nothing is fetched.
(function () {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    document.getElementById('no-wasm').hidden = false;
    window.Module = {noInitialRun: true, instantiateWasm: function () { return {}; }};
    return;
  }
  function bytes(base64) {
    var text = atob(base64), out = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) out[i] = text.charCodeAt(i);
    return out;
  }
  var wasm = document.getElementById('lesson-wasm');
  var assets = JSON.parse(document.getElementById('lesson-assets').textContent);
  var pictures = {};
  Object.keys(assets.pictures).forEach(function (name) { pictures[name] = bytes(assets.pictures[name]); });
  window.Module = {
    wasmBinary: bytes(wasm.textContent.trim()),
    font: assets.font ? {family: assets.fontFamily, data: bytes(assets.font)} : null,
    pictures: pictures,
  };
  // The text is no longer needed once decoded.
  wasm.textContent = '';
})();
