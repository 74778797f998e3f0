// The page's controls: real HTML elements placed at the layout's pixels inside one
// box of the lesson's size, which is scaled to fit the window. A browser's own
// buttons, radio groups, check boxes and text fields give the keyboard, the focus
// and the accessibility tree what the desktop's widgets give them. Drawing surfaces
// are canvases whose backing store follows the scale and the device pixel ratio, so
// that lines stay sharp, and which draw again from the list of what was drawn.
// The C++ side calls these through host.js; every listener here only queues.
Module['elements'] = (function () {
  var KIND = ['form', 'button', 'radio', 'checkbox', 'combobox', 'textbox', 'label', 'frame', 'canvas', 'note'];
  var byId = [null], root = null, holder = null, lesson = {width: 0, height: 0}, scale = 1;
  // Codes of the events the C++ side receives.
  var CLICK = 1, CHANGE = 2, EDIT = 3;
  // Printed text and labels: digits and blanks at the layout's widths (page.css).
  var LAYOUT_FONT = '"Kansuu P Gothic Layout", "Kansuu P Gothic", sans-serif';

  function css(colour) {
    if (colour < 0) return '';
    return '#' + (0x1000000 + colour).toString(16).slice(1);
  }
  function post(e, code, text) { Module['pump'].post(e.target, code, text); }

  function make(kind, parentId, target) {
    var parent = parentId ? byId[parentId] : null;
    var type = KIND[kind], e = {kind: type, target: target, tab: 0};
    var box;
    switch (type) {
      case 'form':
        box = document.createElement('div');
        box.className = 'lesson-form';
        box.setAttribute('role', 'application');
        root = e;
        break;
      case 'button':
        box = document.createElement('button');
        box.type = 'button';
        box.addEventListener('click', function () { post(e, CLICK); });
        break;
      case 'radio':
      case 'checkbox':
        box = document.createElement('label');
        e.input = document.createElement('input');
        e.input.type = type;
        // Radios of one container are one group, as option buttons are.
        if (type === 'radio') e.input.name = 'group' + (parentId || 0);
        e.caption = document.createElement('span');
        box.appendChild(e.input);
        box.appendChild(e.caption);
        e.input.addEventListener('click', function () {
          post(e, CLICK, e.input.checked ? '1' : '0');
        });
        break;
      case 'combobox':
        box = document.createElement('span');
        e.input = document.createElement('input');
        e.input.type = 'text';
        e.input.setAttribute('inputmode', 'numeric');
        e.list = document.createElement('datalist');
        e.list.id = 'list' + byId.length;
        e.input.setAttribute('list', e.list.id);
        box.appendChild(e.input);
        box.appendChild(e.list);
        e.input.addEventListener('input', function (ev) {
          // A choice from the list's entries is a pick; the text it leaves follows.
          var entries = Array.prototype.map.call(e.list.options, function (o) { return o.value; });
          var picked = ev.inputType === 'insertReplacementText' || ev.inputType === undefined ? entries.indexOf(e.input.value) : -1;
          if (picked >= 0) post(e, CHANGE, String(picked));
          post(e, EDIT, e.input.value);
        });
        break;
      case 'textbox':
        box = document.createElement('input');
        box.type = 'text';
        e.input = box;
        box.addEventListener('input', function () { post(e, EDIT, box.value); });
        // The pupil reaching for a box gives it back to the browser (shownText).
        box.addEventListener('pointerdown', function () { e.inUse = true; shownText(e); });
        box.addEventListener('focus', function () { e.inUse = true; shownText(e); });
        box.addEventListener('blur', function () { e.inUse = false; shownText(e); });
        break;
      case 'label':
        box = document.createElement('div');
        break;
      case 'frame':
        box = document.createElement('div');
        box.setAttribute('role', 'group');
        e.legend = document.createElement('span');
        e.legend.className = 'lesson-caption';
        e.legend.id = 'caption' + byId.length;
        box.setAttribute('aria-labelledby', e.legend.id);
        box.appendChild(e.legend);
        break;
      case 'note':
        // What a screen reader finds where the lesson paints: a moving object, a
        // printed line. Nothing of it shows.
        box = document.createElement('div');
        break;
      case 'canvas':
        box = document.createElement('div');
        e.canvas = document.createElement('canvas');
        e.canvas.setAttribute('aria-hidden', 'true');
        box.appendChild(e.canvas);
        // The windowless children lie on a canvas of their own above the drawing, so
        // that a new dot is drawn alone and a moved line does not redraw the graph.
        e.overCanvas = document.createElement('canvas');
        e.overCanvas.setAttribute('aria-hidden', 'true');
        box.appendChild(e.overCanvas);
        e.ops = [];
        e.back = '#ffffff';
        // The window's first canvas is its own surface, under all its controls.
        if (root && (parent || root) === root && !root.surface) root.surface = e;
        break;
    }
    box.classList.add('lesson-' + type);
    e.box = box;
    var id = byId.length;
    e.parent = type === 'form' ? null : (parent || root);
    e.rect = [0, 0, 0, 0];
    e.px = 0;
    byId.push(e);
    if (type === 'form') {
      document.getElementById('lesson').appendChild(box);
      // Controls made before the window wait out of sight until they join it.
      if (holder) {
        while (holder.firstChild) box.appendChild(holder.firstChild);
        holder.remove();
        holder = null;
      }
    } else if (parent || root) {
      (parent || root).box.appendChild(box);
    } else {
      if (!holder) {
        holder = document.createElement('div');
        holder.hidden = true;
        document.body.appendChild(holder);
      }
      holder.appendChild(box);
    }
    return id;
  }

  function place(id, x, y, w, h) {
    var e = byId[id];
    e.rect = [x, y, w, h];
    if (e.kind === 'form') {
      lesson.width = w;
      lesson.height = h;
      fit();
    } else {
      layout(e);
    }
  }

  // Every edge at a whole device pixel, rounded on its own from the layout's place
  // at the scale, as the desktop's zoom rounds them: so neighbours still meet, and a
  // canvas's pixels are the screen's, never resampled.
  // A container's children, and a picture box's drawing, lie inside its border.
  function edges(e, inset) {
    var r = e.rect, ratio = scale * (window.devicePixelRatio || 1), i = inset || 0;
    var x = r[0], y = r[1];
    for (var p = e.parent; p; p = p.parent) {
      x += p.rect[0] + (p.inset || 0);
      y += p.rect[1] + (p.inset || 0);
    }
    if (e.kind === 'form') x = y = 0;
    return [Math.round((x + i) * ratio), Math.round((y + i) * ratio), Math.round((x + r[2] - i) * ratio),
            Math.round((y + r[3] - i) * ratio)];
  }
  // The desktop's sunken border of a picture box (page.css).
  function sunken(e) { e.box.classList.toggle('lesson-sunken', !!e.inset); }
  function layout(e) {
    var dpr = window.devicePixelRatio || 1, d = edges(e), s = e.box.style;
    var origin = e.parent ? edges(e.parent) : [0, 0];
    s.left = (d[0] - origin[0]) / dpr + 'px';
    s.top = (d[1] - origin[1]) / dpr + 'px';
    s.width = (d[2] - d[0]) / dpr + 'px';
    s.height = (d[3] - d[1]) / dpr + 'px';
    if (e.px > 0) s.fontSize = e.px * scale + 'px';
    // The box and its room beside it grow with the lesson, as the desktop's do: a
    // choice sized for its box alone shows no caption at any scale.
    if (e.kind === 'radio' || e.kind === 'checkbox') {
      e.input.style.width = e.input.style.height = 13 * scale + 'px';
      e.input.style.marginRight = 2 * scale + 'px';
    }
    e.device = d;
    restyled(e);
    if (e.words !== undefined) wrap(e);
    if (e.inset) sunken(e);
    if (e.canvas) paint(e);
  }
  function text(id, value) {
    var e = byId[id];
    switch (e.kind) {
      case 'radio': case 'checkbox': e.caption.textContent = value; break;
      case 'frame': e.legend.textContent = value; break;
      case 'combobox': if (e.input.value !== value) e.input.value = value; break;
      case 'textbox':
        if (e.input.value !== value) e.input.value = value;
        shownText(e);
        break;
      // The page's own title names the lesson before its caption, so that two lessons
      // whose captions are alike are told apart in the browser's tabs; a page without
      // one takes the caption.
      case 'form': if (!document.title) document.title = value; break;
      case 'button': e.words = value; wrap(e); break;
      // A surface has no caption; its text would take the place of its canvas.
      case 'canvas': break;
      default: e.box.textContent = value;
    }
  }

  function items(id, list) {
    var e = byId[id];
    e.list.textContent = '';
    list.split('|').forEach(function (item) {
      var option = document.createElement('option');
      option.value = item;
      e.list.appendChild(option);
    });
  }

  function style(id, back, fore, px, bold) {
    var e = byId[id], s = e.box.style;
    s.backgroundColor = css(back);
    s.color = css(fore);
    if (px > 0) {
      e.px = px;
      s.fontSize = px * scale + 'px';
    }
    s.fontWeight = bold ? 'bold' : 'normal';
    restyled(e);
    if (e.words !== undefined) wrap(e);
    if (e.canvas) {
      e.back = back < 0 ? '#ffffff' : css(back);
      e.boxShowsBack = back >= 0;
      paint(e);
    }
  }

  function flag(id, which, on) {
    var e = byId[id], control = e.input || e.box;
    if (which === 0) e.box.hidden = !on;
    else if (which === 1) {
      control.disabled = !on;
      e.box.classList.toggle('lesson-disabled', !on);
    } else if (which === 2 && e.input) e.input.checked = !!on;
    else if (which === 3 && e.input) e.input.readOnly = !!on;
    else if (which === 4) {
      // A sunken border `on` pixels wide: every child moves inside it.
      e.inset = on;
      sunken(e);
      byId.forEach(function (x) { if (x && x !== root) layout(x); });
    }
    restyled(e);
  }

  // A text box's text to the left, the right or the centre.
  function align(id, where) {
    var e = byId[id];
    (e.input || e.box).style.textAlign = ['left', 'right', 'center'][where] || 'left';
    restyled(e);
  }

  // The box's place, size, font or alignment changed: its look is taken again.
  function restyled(e) {
    e.look = null;
    if (e.kind === 'textbox') shownText(e);
  }

  // A read-only text box that nobody is using shows its text on the canvas under it,
  // above the windowless children, drawn where the browser lays it out. The box keeps
  // the text, which readers read there, but neither shows nor lays out its own content
  // (page.css), so that a new text costs no style, layout or repaint of the page. The
  // pupil's pointer or the focus, paper, or a text too wide for the box give it back
  // to the browser.
  function shownText(e) {
    var under = surfaceOf(e), painted = !!under && e.input.readOnly && !e.inUse && !paper && !e.box.hidden &&
        !!e.device && fits(e);
    if (painted !== e.input.classList.contains('lesson-painted')) e.input.classList.toggle('lesson-painted', painted);
    if (painted || e.paintedOn) {
      if (e.paintedOn && e.paintedOn !== under) changedOver(e.paintedOn);
      e.paintedOn = painted ? under : null;
      if (under) changedOver(under);
    }
  }
  // The canvas a box inside a picture box, or inside the window, lies on.
  function surfaceOf(e) {
    var p = e.parent;
    var s = p && p.kind === 'canvas' ? p : p && p === root ? root.surface : null;
    return s && s.overCanvas ? s : null;
  }
  function changedOver(s) {
    s.overChanged = true;
    later(s);
  }
  // The font, colours and room of the box, as the browser shows it itself.
  function lookOf(e) {
    if (!e.look) {
      var painted = e.input.classList.contains('lesson-painted');
      if (painted) e.input.classList.remove('lesson-painted');
      var st = getComputedStyle(e.input);
      e.look = {weight: st.fontWeight, size: parseFloat(st.fontSize), family: st.fontFamily, colour: st.color,
                back: st.backgroundColor, align: st.textAlign, left: parseFloat(st.paddingLeft),
                right: parseFloat(st.paddingRight)};
      if (painted) e.input.classList.add('lesson-painted');
    }
    return e.look;
  }
  // The browser lays the page out in device pixels and 64ths of them, with the font at
  // its size in device pixels: the line centred in the box's height, its width rounded up.
  function unit(v) { return Math.floor(v * 64) / 64; }
  function deviceFont(look) {
    return look.weight + ' ' + look.size * (window.devicePixelRatio || 1) + 'px ' + look.family;
  }
  function fits(e) {
    if (!measuring) measuring = document.createElement('canvas').getContext('2d');
    var look = lookOf(e), dpr = window.devicePixelRatio || 1, d = e.device;
    measuring.font = deviceFont(look);
    var m = measuring.measureText(e.input.value);
    e.shownWidth = Math.ceil(m.width * 64) / 64;
    e.ascent = Math.round(m.fontBoundingBoxAscent);
    e.descent = Math.round(m.fontBoundingBoxDescent);
    return d[2] > d[0] && d[3] > d[1] && e.shownWidth <= d[2] - d[0] - (look.left + look.right) * dpr;
  }
  // The boxes painted on the surface `s`, over its canvas `g` placed at `origin`.
  function paintTexts(s, g, origin) {
    var dpr = window.devicePixelRatio || 1;
    byId.forEach(function (e) {
      if (!e || e.paintedOn !== s) return;
      var d = e.device, look = lookOf(e), w = d[2] - d[0], h = d[3] - d[1];
      var left = look.left * dpr, room = w - left - look.right * dpr, width = e.shownWidth;
      g.setTransform(1, 0, 0, 1, d[0] - origin[0], d[1] - origin[1]);
      g.fillStyle = look.back;
      g.fillRect(0, 0, w, h);
      g.font = deviceFont(look);
      g.fillStyle = look.colour;
      g.textAlign = 'left';
      g.textBaseline = 'alphabetic';
      var x = look.align === 'right' ? left + room - width : look.align === 'center' ? left + unit((room - width) / 2) : left;
      g.fillText(e.input.value, x, unit((h - e.ascent - e.descent) / 2) + e.ascent);
    });
  }

  function name(id, value) {
    var e = byId[id], control = e.input || e.box;
    // A surface, or a moving object, is a picture to a reader, named by what it shows.
    if (e.canvas || e.kind === 'note') e.box.setAttribute('role', 'img');
    if (value) control.setAttribute('aria-label', value);
    else control.removeAttribute('aria-label');
    // A frame's name is its caption's until it has one of its own.
    if (e.legend) {
      if (value) e.box.removeAttribute('aria-labelledby');
      else e.box.setAttribute('aria-labelledby', e.legend.id);
      if (value && value !== e.legend.textContent) e.legend.setAttribute('aria-hidden', 'true');
      else e.legend.removeAttribute('aria-hidden');
    }
    // A caption the name replaces is not read as well.
    if (e.caption) {
      if (value && value !== e.caption.textContent) e.caption.setAttribute('aria-hidden', 'true');
      else e.caption.removeAttribute('aria-hidden');
    }
  }

  function describe(id, value) {
    var e = byId[id], control = e.input || e.box;
    if (value) control.setAttribute('aria-description', value);
    else control.removeAttribute('aria-description');
  }

  // The focus order is the document's: siblings are kept in the order of their tab index.
  function tab(id, index, stop) {
    var e = byId[id], control = e.input || e.box;
    e.tab = index;
    if (!stop) control.tabIndex = -1;
    // A picture box takes the focus; frames and labels never do.
    else if (e.kind === 'canvas') control.tabIndex = 0;
    inTabOrder(e.box.parentNode);
  }
  function inTabOrder(parent) {
    var siblings = Array.prototype.slice.call(parent.children);
    var elements = siblings.map(function (b) { return byId.find(function (x) { return x && x.box === b; }); });
    // Sorting is stable: what is not an element of ours (a frame's caption) stays first.
    var order = elements.filter(Boolean).sort(function (a, b) { return a.tab - b.tab; });
    order.forEach(function (x) { parent.appendChild(x.box); });
  }

  // Drawing: the canvas keeps what was drawn since it was last cleared, and draws it
  // all again whenever its backing store changes size.
  // Inside the element's border, if it has one.
  function sized(e, canvas, dpr) {
    var d = e.inset ? edges(e, e.inset) : e.device, width = d[2] - d[0], height = d[3] - d[1];
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.style.left = (d[0] - e.device[0]) / dpr + 'px';
    canvas.style.top = (d[1] - e.device[1]) / dpr + 'px';
    canvas.style.width = width / dpr + 'px';
    canvas.style.height = height / dpr + 'px';
    return [width, height];
  }
  // A surface's canvases are drawn apart from the page's frames where they can be: the
  // browser then sends a canvas to the screen when it was drawn on, by itself, not
  // every canvas with every frame of the page and its layers with it. Such a canvas is
  // shown where the layout puts it, unrounded; the layout places CSS pixels in 64ths,
  // so only at a device pixel ratio that 64 is a whole multiple of (1, 2) does every
  // edge fall on a device pixel. At any other ratio a canvas is drawn with the frames,
  // whose layers are put on whole device pixels.
  function drawing(canvas) {
    canvas.drawnOn = true;
    return canvas.getContext('2d', canvas.apart ? {desynchronized: true} : undefined);
  }
  // The canvas `e[which]`, made afresh when its kind no longer suits the ratio.
  function canvasOf(e, which) {
    var c = e[which], apart = Number.isInteger(64 / (window.devicePixelRatio || 1));
    if (c.apart === apart || !c.drawnOn) {
      c.apart = apart;
      return c;
    }
    var fresh = document.createElement('canvas');
    fresh.setAttribute('aria-hidden', 'true');
    fresh.hidden = c.hidden;
    fresh.apart = apart;
    c.parentNode.replaceChild(fresh, c);
    e[which] = fresh;
    return fresh;
  }
  function paint(e) {
    if (!e.canvas || !e.device) return;
    var dpr = window.devicePixelRatio || 1, ratio = scale * dpr;
    var size = sized(e, canvasOf(e, 'canvas'), dpr), width = size[0], height = size[1];
    var g = drawing(e.canvas);
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.fillStyle = e.back;
    g.fillRect(0, 0, width, height);
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    e.seen = {};
    e.ops.forEach(function (op) { draw(g, op, ratio, e.seen); });
    e.drawn = e.ops.length;
    e.ratio = ratio;
    // Chromium prints a canvas's clear pixels white, so on paper the windowless
    // children are drawn on the drawing itself.
    if (paper && e.over) e.over.forEach(function (op) { draw(g, op, ratio); });
    showsDrawing(e);
    paintOver(e);
  }
  // A canvas with nothing drawn on it, over a box of its colour, is hidden: the browser
  // would otherwise send it to the screen again with every frame.
  function showsDrawing(e) {
    var empty = !e.ops.length && e.boxShowsBack && !paper;
    if (e.canvas.hidden !== empty) e.canvas.hidden = empty;
  }
  // A canvas of children that all lie out of its sight, as parked ones do, is hidden too.
  function paintOver(e) {
    if (!e.overCanvas || !e.device) return;
    var inset = e.inset || 0, width = e.rect[2] - 2 * inset, height = e.rect[3] - 2 * inset;
    var texts = byId.filter(function (x) { return x && x.paintedOn === e; }).map(function (x) {
      return ['shape', 0, x.rect[0], x.rect[1], x.rect[2], x.rect[3]];
    });
    var shows = !paper && drawsInside((e.over || []).concat(texts), width, height);
    if (e.overCanvas.hidden === shows) e.overCanvas.hidden = !shows;
    if (!shows) return;
    var dpr = window.devicePixelRatio || 1, ratio = scale * dpr, size = sized(e, canvasOf(e, 'overCanvas'), dpr);
    var g = drawing(e.overCanvas);
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.clearRect(0, 0, size[0], size[1]);
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (e.over) e.over.forEach(function (op) { draw(g, op, ratio); });
    paintTexts(e, g, e.inset ? edges(e, e.inset) : e.device);
  }
  // Whether any of the operations draws inside `width` by `height` layout pixels.
  function drawsInside(ops, width, height) {
    return ops.some(function (op) {
      var box;
      if (op[0] === 'line') {
        box = [Math.min(op[1], op[3]) - op[5], Math.min(op[2], op[4]) - op[5], Math.max(op[1], op[3]) + 1 + op[5],
               Math.max(op[2], op[4]) + 1 + op[5]];
      } else if (op[0] === 'shape') {
        box = [op[2], op[3], op[2] + op[4], op[3] + op[5]];
      } else {
        return true;
      }
      return box[2] > 0 && box[3] > 0 && box[0] < width && box[1] < height;
    });
  }
  // Once a frame: what was drawn since on top of the drawing, or all of it again when
  // it was cleared or the scale changed; then the windowless children.
  function frame(e) {
    e.pending = false;
    var ratio = scale * (window.devicePixelRatio || 1);
    if (e.drawn === undefined || e.drawn > e.ops.length || e.ratio !== ratio || !e.device) {
      paint(e);
      return;
    }
    var g = drawing(e.canvas);
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    for (; e.drawn < e.ops.length; ++e.drawn) draw(g, e.ops[e.drawn], ratio, e.seen);
    showsDrawing(e);
    if (e.overChanged) paintOver(e);
    e.overChanged = false;
  }
  function later(e) {
    if (e.pending) return;
    e.pending = true;
    requestAnimationFrame(function () { frame(e); });
  }

  // A level or upright line covers whole device pixels, its width centred on the
  // layout's pixel, as on the desktop; others are stroked as they fall.
  function draw(g, op, ratio, seen) {
    switch (op[0]) {
      case 'line': {
        var x1 = op[1], y1 = op[2], x2 = op[3], y2 = op[4], w = op[5];
        g.fillStyle = g.strokeStyle = op[6];
        if (op[7]) {
          // A dashed line: dashes and gaps of the desktop's, along the line's pixel centres.
          g.save();
          g.lineWidth = Math.max(1, Math.round(w * ratio)) / ratio;
          g.setLineDash([6, 2]);
          g.beginPath();
          g.moveTo(x1 + 0.5, y1 + 0.5);
          g.lineTo(x2 + 0.5, y2 + 0.5);
          g.stroke();
          g.restore();
        } else if (y1 === y2 || x1 === x2) {
          var t = Math.max(1, Math.round(w * ratio)) / ratio;
          var left = Math.min(x1, x2), top = Math.min(y1, y2);
          var snap = function (v) { return Math.round(v * ratio) / ratio; };
          if (y1 === y2) g.fillRect(snap(left), snap(y1 + 0.5 - t / 2), snap(Math.max(x1, x2) + 1) - snap(left), t);
          else g.fillRect(snap(x1 + 0.5 - t / 2), snap(top), t, snap(Math.max(y1, y2) + 1) - snap(top));
        } else {
          g.lineWidth = w;
          g.beginPath();
          g.moveTo(x1 + 0.5, y1 + 0.5);
          g.lineTo(x2 + 0.5, y2 + 0.5);
          g.stroke();
        }
        break;
      }
      case 'circle':
        g.beginPath();
        g.arc(op[1] + 0.5, op[2] + 0.5, op[3], 0, 2 * Math.PI);
        if (op[6]) {
          g.fillStyle = op[6];
          g.fill();
        }
        g.lineWidth = op[4];
        g.strokeStyle = op[5];
        g.stroke();
        break;
      case 'shape': {
        // op: round, x, y, width, height, back, fill, border, border width.
        var bw = op[9], inset = bw / 2, x = op[2] + inset, y = op[3] + inset, sw = op[4] - bw, sh = op[5] - bw;
        var outline = function () {
          g.beginPath();
          if (op[1]) g.ellipse(x + sw / 2, y + sh / 2, Math.max(0, sw / 2), Math.max(0, sh / 2), 0, 0, 2 * Math.PI);
          else g.rect(x, y, sw, sh);
        };
        [op[6], op[7]].forEach(function (colour) {
          if (!colour) return;
          g.fillStyle = colour;
          outline();
          g.fill();
        });
        if (op[8] && bw > 0) {
          g.strokeStyle = op[8];
          g.lineWidth = bw;
          outline();
          g.stroke();
        }
        break;
      }
      case 'text':
        // The same text again at the same place leaves the desktop's pixels as they
        // were; drawn again here, its smoothed edges would darken each time.
        if (seen) {
          var key = op.join('\u0001');
          if (seen[key]) break;
          seen[key] = true;
        }
        g.fillStyle = op[5];
        g.font = (op[4] ? 'bold ' : '') + op[3] + 'px ' + LAYOUT_FONT;
        g.textBaseline = 'top';
        g.fillText(op[6], op[1], op[2]);
        break;
      case 'picture': {
        var p = pictureFor(op[1], ratio);
        if (p && p.bitmap) g.drawImage(p.bitmap, 0, 0, p.bitmap.width / p.factor, p.bitmap.height / p.factor);
        break;
      }
    }
  }

  // Pictures at 1x, 2x and 3x ("tower.jpg", "tower@2x.jpg", ...): the smallest that is
  // at least as fine as the canvas's pixels. They are decoded from the page's bytes.
  var bitmaps = {};
  function pictureFor(file, ratio) {
    var dot = file.lastIndexOf('.'), stem = file.slice(0, dot), ext = file.slice(dot);
    var choices = [[1, file], [2, stem + '@2x' + ext], [3, stem + '@3x' + ext]];
    var want = choices.find(function (c) { return c[0] >= ratio && Module['pictures'][c[1]]; }) ||
               choices.filter(function (c) { return Module['pictures'][c[1]]; }).pop();
    if (!want) return null;
    var key = want[1];
    if (!bitmaps[key]) {
      bitmaps[key] = {factor: want[0], bitmap: null};
      createImageBitmap(new Blob([Module['pictures'][key]])).then(function (b) {
        // Held on a canvas of its own: Chromium prints a canvas that drew a decoded
        // picture without the picture, and one that drew another canvas with it.
        var held = document.createElement('canvas');
        held.width = b.width;
        held.height = b.height;
        held.getContext('2d').drawImage(b, 0, 0);
        b.close();
        bitmaps[key].bitmap = held;
        byId.forEach(function (e) { if (e && e.canvas) paint(e); });
      });
    }
    if (bitmaps[key].bitmap) return bitmaps[key];
    // Until it is decoded, a copy that is already stands in: a page printed, or zoomed,
    // at once shows the picture, if less sharp.
    var ready = choices.filter(function (c) { return bitmaps[c[1]] && bitmaps[c[1]].bitmap; });
    return ready.length ? bitmaps[ready[ready.length - 1][1]] : bitmaps[key];
  }

  function add(id, op) {
    var e = byId[id];
    e.ops.push(op);
    later(e);
  }
  // What was drawn goes; the picture stays.
  function clear(id) {
    var e = byId[id];
    e.ops = e.ops.filter(function (op) { return op[0] === 'picture'; });
    paint(e);
  }
  function over(id, ops) {
    var e = byId[id];
    e.over = ops;
    e.overChanged = true;
    later(e);
  }

  // The lesson as large as the window allows, centred, never larger than three times.
  // A touch screen keeps a strip at the bottom for the teacher's menu button. While
  // it is printed, the lesson is fitted to the paper (printed()) instead.
  var paper = null;
  function fit() {
    if (!root || !lesson.width) return;
    var margin = 8, dpr = window.devicePixelRatio || 1;
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    var w = paper ? paper[0] : window.innerWidth, h = paper ? paper[1] : window.innerHeight - (coarse ? 52 : 0);
    var s = Math.min((w - 2 * margin) / lesson.width, (h - 2 * margin) / lesson.height);
    scale = Math.max(0.25, Math.min(3, s));
    var st = root.box.style;
    st.left = Math.round(Math.max(0, (w - lesson.width * scale) / 2) * dpr) / dpr + 'px';
    st.top = Math.round(Math.max(0, (h - lesson.height * scale) / 2) * dpr) / dpr + 'px';
    var d = edges(root);
    st.width = d[2] / dpr + 'px';
    st.height = d[3] / dpr + 'px';
    if (root.px > 0) st.fontSize = root.px * scale + 'px';
    root.device = d;
    // The width of the edges of buttons and boxes: a pixel of the layout, in whole
    // device pixels (page.css).
    st.setProperty('--edge', Math.max(1, Math.round(scale * dpr)) / dpr + 'px');
    byId.forEach(function (e) { if (e && e !== root) layout(e); });
    if (root.canvas) paint(root);
  }
  // The browser resizes the window and changes its pixel ratio as it lays the page
  // out for paper: the lesson keeps the paper's size until printing ends.
  function printed(width, height) {
    paper = width ? [width, height] : null;
    fit();
  }
  if (typeof window !== 'undefined') {
    window.addEventListener('resize', function () { fit(); });
    if (window.matchMedia) {
      // A zoom of the browser's changes the device pixel ratio.
      var watchRatio = function () {
        window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)')
          .addEventListener('change', function () { fit(); watchRatio(); }, {once: true});
      };
      watchRatio();
    }
  }

  // What a screen reader is told as it happens, from a polite live region.
  var live = null;
  function announce(message) {
    if (!live) {
      live = document.createElement('div');
      live.id = 'lesson-live';
      live.className = 'lesson-live';
      live.setAttribute('aria-live', 'polite');
      live.setAttribute('role', 'status');
      document.body.appendChild(live);
    }
    live.textContent = message;
  }

  // The window's status line, and the results list a pupil reads line by line, kept
  // after the lesson in the page's order. Neither shows.
  var status = null, results = null;
  function readerOnly(tag, id, label) {
    var e = document.createElement(tag);
    e.id = id;
    e.className = 'lesson-live';
    if (label) e.setAttribute('aria-label', label);
    document.body.appendChild(e);
    return e;
  }
  function setStatus(text) {
    if (!status) {
      status = readerOnly('div', 'lesson-status', null);
      status.setAttribute('role', 'status');
      // Read when asked for; the live region says what is announced.
      status.setAttribute('aria-live', 'off');
    }
    status.textContent = text;
  }
  // Lines are changed in place, and only those that changed, so a reader in the list
  // keeps its place there.
  function setResults(lines) {
    if (!results) {
      results = readerOnly('ul', 'lesson-results', '結果');
      results.tabIndex = 0;
    }
    lines.forEach(function (line, i) {
      var item = results.children[i];
      if (!item) {
        item = document.createElement('li');
        results.appendChild(item);
      }
      if (item.textContent !== line) item.textContent = line;
    });
    while (results.children.length > lines.length) results.removeChild(results.lastChild);
  }

  // The lines a text element shows, as the browser has laid them out: each with its
  // text and its place in the page, so that a wrapped or centred caption is drawn as
  // it is seen.
  function shownLines(element) {
    var lines = [], walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT), range = document.createRange();
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      for (var i = 0; i < node.data.length; ++i) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        var box = range.getBoundingClientRect();
        if (node.data[i] === '\n' || !box.height) continue;
        var line = lines[lines.length - 1];
        if (!line || Math.abs(box.top - line.top) > box.height / 2) {
          line = {text: '', left: box.left, top: box.top, height: box.height};
          lines.push(line);
        }
        line.text += node.data[i];
      }
    }
    return lines;
  }

  // The lesson as one picture, at the size it is shown: each element's colour, its drawing
  // and its text, as a saved or copied picture shows the window. The teacher's badge
  // and notices are not part of the lesson and are left out.
  function picture() {
    var out = document.createElement('canvas');
    out.width = Math.round(lesson.width * scale);
    out.height = Math.round(lesson.height * scale);
    var g = out.getContext('2d'), origin = root.box.getBoundingClientRect();
    var shown = function (e) {
      for (var b = e.box; b && b !== root.box.parentNode; b = b.parentNode) if (b.hidden) return false;
      return true;
    };
    var boxes = [root].concat(byId.filter(function (e) { return e && e !== root; }));
    // Parents before children: the order the elements were made in.
    boxes.forEach(function (e) {
      if (!shown(e) || e.kind === 'note') return;
      var r = e.box.getBoundingClientRect(), x = r.left - origin.left, y = r.top - origin.top;
      // A list's colour is its field's; its own box has none.
      var st = getComputedStyle(e.kind === 'combobox' ? e.input : e.box);
      if (st.backgroundColor && st.backgroundColor !== 'rgba(0, 0, 0, 0)') {
        g.fillStyle = st.backgroundColor;
        g.fillRect(x, y, r.width, r.height);
      }
      if (e.inset) {
        var t = (e.canvas.getBoundingClientRect().left - r.left) / 2;
        bevel(g, x, y, r.width, r.height, t, [['#a0a0a0', '#ffffff'], ['#696969', '#e3e3e3']]);
      }
      [e.canvas, e.overCanvas].forEach(function (c) {
        if (!c) return;
        var cr = c.getBoundingClientRect();
        g.drawImage(c, cr.left - origin.left, cr.top - origin.top, cr.width, cr.height);
      });
      var edge = parseFloat(getComputedStyle(root.box).getPropertyValue('--edge')) || 1;
      if (e.kind === 'button') bevel(g, x, y, r.width, r.height, edge, [['#ffffff', '#696969'], [null, '#a0a0a0']]);
      else if (e.kind === 'textbox' || e.kind === 'combobox') {
        bevel(g, x, y, r.width, r.height, edge, [['#a0a0a0', '#ffffff'], ['#696969', '#e3e3e3']]);
      } else if (e.kind === 'frame') {
        g.strokeStyle = '#a0a0a0';
        g.lineWidth = 1;
        g.strokeRect(x + 0.5, y + 0.5, r.width - 1, r.height - 1);
      }
      if (e.input && (e.kind === 'radio' || e.kind === 'checkbox')) {
        var i = e.input.getBoundingClientRect(), ix = i.left - origin.left, iy = i.top - origin.top;
        g.fillStyle = '#ffffff';
        g.strokeStyle = '#606060';
        g.beginPath();
        if (e.kind === 'radio') g.arc(ix + i.width / 2, iy + i.height / 2, i.width / 2 - 0.5, 0, 2 * Math.PI);
        else g.rect(ix + 0.5, iy + 0.5, i.width - 1, i.height - 1);
        g.fill();
        g.stroke();
        if (e.input.checked) {
          g.fillStyle = '#000000';
          g.beginPath();
          if (e.kind === 'radio') g.arc(ix + i.width / 2, iy + i.height / 2, i.width / 4, 0, 2 * Math.PI);
          else g.rect(ix + i.width / 4, iy + i.height / 4, i.width / 2, i.height / 2);
          g.fill();
        }
      }
      var words = e.caption || e.legend || (e.kind === 'button' || e.kind === 'label' ? e.box : null);
      // A box painted on its surface's canvas is in the picture already.
      var value = e.input && e.input.type === 'text' && !e.paintedOn ? e.input.value : null;
      if (!words && value === null) return;
      var source = words || e.input, ts = getComputedStyle(source);
      g.font = ts.fontWeight + ' ' + ts.fontSize + ' ' + ts.fontFamily;
      g.fillStyle = ts.color;
      g.textBaseline = 'middle';
      // Only what shows inside the element: a caption too wide for its box is cut
      // there, as on the screen.
      g.save();
      g.beginPath();
      g.rect(x, y, r.width, r.height);
      g.clip();
      if (words) {
        g.textAlign = 'left';
        shownLines(words).forEach(function (line) {
          g.fillText(line.text, line.left - origin.left, line.top - origin.top + line.height / 2);
        });
      } else {
        var tr = e.input.getBoundingClientRect(), right = ts.textAlign === 'right';
        g.textAlign = right ? 'right' : 'left';
        g.fillText(value, tr.left - origin.left + (right ? tr.width - 3 : 3), tr.top - origin.top + tr.height / 2);
      }
      g.restore();
    });
    return out;
  }

  // Edges as the desktop paints them: bands `t` wide from the outside in, each its
  // colour above and left, then below and right.
  function bevel(g, x, y, w, h, t, bands) {
    bands.forEach(function (band, i) {
      var o = i * t;
      if (band[0]) {
        g.fillStyle = band[0];
        g.fillRect(x + o, y + o, w - 2 * o, t);
        g.fillRect(x + o, y + o, t, h - 2 * o);
      }
      g.fillStyle = band[1];
      g.fillRect(x + o, y + h - o - t, w - 2 * o, t);
      g.fillRect(x + w - o - t, y + o, t, h - 2 * o);
    });
  }

  // What the C++ side changes, in order, until it yields; at the latest when the script
  // that made the changes has returned to the browser.
  var queued = [];
  function queue(change) {
    if (!queued.length) Promise.resolve().then(flush);
    queued.push(change);
  }
  // The change `api[method](args...)`, queued: the arguments are taken now.
  function defer(method) {
    var args = Array.prototype.slice.call(arguments, 1);
    queue(function () { api[method].apply(null, args); });
  }
  function flush() {
    while (queued.length) {
      var changes = queued;
      queued = [];
      changes.forEach(function (change) { change(api); });
    }
  }

  function adopt(id, parentId) {
    var e = byId[id], parent = byId[parentId];
    if (!e || !parent || e === root) return;
    if (e.kind === 'radio') e.input.name = 'group' + parentId;
    e.parent = parent;
    parent.box.appendChild(e.box);
    inTabOrder(parent.box);
    layout(e);
  }

  // How wide `text` is on one line in the lesson's font, in layout pixels.
  var measuring = null;
  function measure(value, px, bold) {
    if (!measuring) measuring = document.createElement('canvas').getContext('2d');
    measuring.font = (bold ? 'bold ' : '') + px + 'px ' + LAYOUT_FONT;
    return measuring.measureText(value).width;
  }

  // A button's caption broken at its blanks first, as far as its lines fit inside the
  // button's 3-pixel edge, as the desktop breaks it: "ボールを   落とす" is two words
  // on two lines. An ideographic blank is a place to break too, where it then goes,
  // as the desktop's line breaking takes it; browsers differ there. A word still too
  // wide is left to the browser's line breaking.
  function wrap(e) {
    if (!measuring) measuring = document.createElement('canvas').getContext('2d');
    measuring.font = (e.box.style.fontWeight === 'bold' ? 'bold ' : '') + (e.px || 12) + 'px "Kansuu P Gothic", sans-serif';
    var room = e.rect[2] - 6, lines = [], current = '', pieces = [];
    e.words.split(' ').filter(Boolean).forEach(function (word) {
      word.split('\u3000').forEach(function (piece, i) { if (piece) pieces.push([i ? '\u3000' : ' ', piece]); });
    });
    pieces.forEach(function (piece) {
      var word = piece[1], longer = current ? current + piece[0] + word : word;
      if (current && measuring.measureText(longer).width > room) {
        lines.push(current);
        current = word;
      } else {
        current = longer;
      }
    });
    if (current) lines.push(current);
    var shown = lines.join('\n');
    if (e.box.textContent !== shown) e.box.textContent = shown;
  }

  // A label names a control for readers, as a label beside a list or box does.
  function names(labelId, controlId) {
    var label = byId[labelId], control = byId[controlId];
    if (!label || !control) return;
    label.box.id = label.box.id || 'label' + labelId;
    (control.input || control.box).setAttribute('aria-labelledby', label.box.id);
  }

  // The control's name in the lesson, for whoever looks at the page's elements.
  function control(id, value) { byId[id].box.dataset.control = value; }

  function destroy(id) {
    var e = byId[id];
    if (!e) return;
    if (e.box.parentNode) e.box.parentNode.removeChild(e.box);
    byId[id] = null;
    if (e.paintedOn) changedOver(e.paintedOn);
  }

  var api = {
    queue: queue, defer: defer, flush: flush,
    make: make, destroy: destroy, adopt: adopt, control: control, align: align, measure: measure, names: names, picture: picture,
    css: function (colour) { return css(colour) || '#000000'; }, place: place, text: text, items: items, style: style, flag: flag, name: name,
    describe: describe, tab: tab, over: over, status: setStatus, results: setResults, add: add, clear: clear, announce: announce, fit: fit,
    printed: printed,
    element: function (id) { return byId[id]; },
    // The element of the lesson's control of that name: its kind, its box, its place.
    named: function (name) { return byId.find(function (e) { return e && e.box.dataset.control === name; }) || null; },
    scale: function () { return scale; },
    value: function (id) { var e = byId[id]; return e.input ? e.input.value : ''; },
  };
  return api;
})();
