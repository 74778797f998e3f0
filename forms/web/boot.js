// Before the program's own script: a browser without WebAssembly gets one sentence
// instead of the lesson; otherwise the program's WebAssembly and the page's font and
// pictures are taken from the page itself, so that nothing is fetched.
(function () {
  var notice = document.getElementById('no-wasm');
  // Inflating the program needs DecompressionStream, which came after WebAssembly.
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function' ||
      typeof DecompressionStream !== 'function') {
    notice.hidden = false;
    window.Module = {noInitialRun: true, instantiateWasm: function () { return {}; }};
    return;
  }
  function bytes(base64) {
    var text = atob(base64), out = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) out[i] = text.charCodeAt(i);
    return out;
  }
  var wasm = document.getElementById('lesson-wasm');
  var packed = bytes(wasm.textContent.trim());
  // The text is no longer needed once decoded.
  wasm.textContent = '';
  var assets = JSON.parse(document.getElementById('lesson-assets').textContent);
  var pictures = {};
  Object.keys(assets.pictures).forEach(function (name) { pictures[name] = bytes(assets.pictures[name]); });
  window.Module = {
    instantiateWasm: function (imports, receive) {
      var inflated = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
      new Response(inflated).arrayBuffer()
        .then(function (binary) { return WebAssembly.instantiate(binary, imports); })
        .then(function (made) { receive(made.instance, made.module); },
              function (reason) { notice.hidden = false; console.error(reason); });
      return {};
    },
    fonts: assets.fonts.map(function (f) { return {family: f.family, data: bytes(f.data)}; }),
    pictures: pictures,
  };
})();
