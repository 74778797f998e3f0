// The teacher's controls in the page: the same Japanese menu as on the desktop from a
// right-click on the lesson's background, or from a small button in a corner outside
// the lesson on a touch screen, and the same keys. Pause and slow motion belong to the
// lesson's clock, so they are posted to the C++ side like any event; full screen,
// the picture's copy and download, and printing are the browser's, and run at once,
// while the click or key that asked for them still counts as the user's.
Module['teacher'] = (function () {
  var target = 0;       // where pause and slow go on the C++ side
  var program = 'lesson';
  var state = {paused: false, speed: 1};
  var menu = null, before = null, badge = null, button = null, noticeBox = null, noticeTimer = null;
  // Once the lesson has ended there is nothing to pause, copy or print: the page
  // leaves the keys and the right button to the browser.
  var ended = false;
  // The rows of the desktop's menu that a page has: it fits itself to the window, so
  // the browser's own zoom takes the place of the zoom keys.
  var rows = [
    {name: 'pause', label: '一時停止', keys: 'P', group: 0, checked: function () { return state.paused; }},
    {name: 'slow', label: 'スロー再生 (×1 → ×½ → ×¼)', keys: 'S', group: 0, checked: function () { return state.speed !== 1; }},
    {name: 'fullScreen', label: '全画面表示', keys: 'F11', group: 1, checked: function () { return !!document.fullscreenElement; }},
    {name: 'copy', label: '画像をコピー', keys: 'Ctrl+C', group: 2},
    {name: 'save', label: '画像を保存…', keys: 'Ctrl+S', group: 2},
    {name: 'print', label: '印刷…', keys: 'Ctrl+P', group: 2},
  ];

  function run(name) {
    closeMenu();
    if (ended) return;
    switch (name) {
      case 'pause': Module['pump'].post(target, 1); break;
      case 'slow': Module['pump'].post(target, 2); break;
      case 'fullScreen': fullScreen(); break;
      case 'copy': copy(); break;
      case 'save': save(); break;
      case 'print': window.print(); break;
    }
  }

  function fullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(function () {
      notice('全画面表示にできませんでした');
    });
    else notice('このブラウザーでは全画面表示にできません');
  }

  // The picture's name, as the desktop names it: the lesson and the minute.
  function pictureName() {
    var d = new Date(), two = function (n) { return (n < 10 ? '0' : '') + n; };
    return program + '-' + d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + '-' +
           two(d.getHours()) + two(d.getMinutes()) + '.png';
  }

  function picture() {
    return new Promise(function (resolve) { Module['elements'].picture().toBlob(resolve, 'image/png'); });
  }

  function save() {
    picture().then(function (blob) {
      var a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = pictureName();
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
      notice('保存しました: ' + a.download);
    });
  }

  function copy() {
    if (!navigator.clipboard || typeof ClipboardItem === 'undefined') {
      notice('このブラウザーでは画像をコピーできません。画像を保存してください');
      return;
    }
    // The item is handed over at once, with the picture still to come, so that the
    // browser counts the copy as the teacher's.
    navigator.clipboard.write([new ClipboardItem({'image/png': picture()})]).then(
      function () { notice('画面をコピーしました'); },
      function () { notice('画像をコピーできませんでした'); });
  }

  // A short confirmation at the bottom of the lesson, gone after a few seconds.
  function notice(text) {
    if (!noticeBox) {
      noticeBox = document.createElement('div');
      noticeBox.className = 'lesson-teacher lesson-notice';
      noticeBox.setAttribute('role', 'status');
      document.body.appendChild(noticeBox);
    }
    noticeBox.textContent = text;
    noticeBox.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { noticeBox.hidden = true; }, 3000);
  }

  function openMenu(x, y) {
    closeMenu();
    // Where the keyboard was, to go back to once the menu has gone, as on the desktop.
    before = document.activeElement;
    menu = document.createElement('div');
    menu.className = 'lesson-teacher lesson-menu';
    menu.setAttribute('role', 'menu');
    menu.setAttribute('aria-label', '教師用の操作');
    var last = 0;
    rows.forEach(function (row) {
      if (row.group !== last) {
        var line = document.createElement('div');
        line.setAttribute('role', 'separator');
        menu.appendChild(line);
        last = row.group;
      }
      var item = document.createElement('button');
      item.type = 'button';
      var checkable = !!row.checked;
      item.setAttribute('role', checkable ? 'menuitemcheckbox' : 'menuitem');
      if (checkable) item.setAttribute('aria-checked', row.checked() ? 'true' : 'false');
      item.dataset.command = row.name;
      var label = document.createElement('span');
      if (checkable && row.checked()) {
        // Shown, not read: a reader says the row is checked already.
        var mark = document.createElement('span');
        mark.setAttribute('aria-hidden', 'true');
        mark.textContent = '✓ ';
        label.appendChild(mark);
      }
      label.appendChild(document.createTextNode(row.label));
      var keys = document.createElement('span');
      keys.className = 'lesson-keys';
      keys.textContent = row.keys;
      // The keys are the row's shortcut to a reader, not part of its name.
      keys.setAttribute('aria-hidden', 'true');
      item.setAttribute('aria-keyshortcuts', row.keys.replace('Ctrl', 'Control'));
      item.appendChild(label);
      item.appendChild(keys);
      item.addEventListener('click', function () { run(row.name); });
      menu.appendChild(item);
    });
    document.body.appendChild(menu);
    // Moved left, its rows may wrap and it grows taller: placed twice, it ends wholly
    // inside the window, as on a phone's narrow screen.
    for (var pass = 0; pass < 2; ++pass) {
      menu.style.left = Math.max(0, Math.min(x, window.innerWidth - menu.offsetWidth)) + 'px';
      menu.style.top = Math.max(0, Math.min(y, window.innerHeight - menu.offsetHeight)) + 'px';
    }
    menu.querySelector('button').focus();
    menu.addEventListener('keydown', function (e) {
      var items = Array.prototype.slice.call(menu.querySelectorAll('button'));
      var i = items.indexOf(document.activeElement);
      if (e.key === 'Escape') closeMenu();
      else if (e.key === 'ArrowDown') items[(i + 1) % items.length].focus();
      else if (e.key === 'ArrowUp') items[(i + items.length - 1) % items.length].focus();
      else return;
      e.preventDefault();
    });
  }
  function closeMenu() {
    if (!menu) return;
    var focused = menu.contains(document.activeElement);
    menu.remove();
    menu = null;
    if (focused && before && before.isConnected) before.focus({preventScroll: true});
  }

  function install(commandTarget, name) {
    target = commandTarget;
    program = name;
    badge = document.createElement('div');
    badge.className = 'lesson-teacher lesson-badge';
    badge.hidden = true;
    document.body.appendChild(badge);
    // The corner button: for touch screens, which have no keys and no right button.
    button = document.createElement('button');
    button.type = 'button';
    button.className = 'lesson-teacher lesson-menu-button';
    button.setAttribute('aria-label', '教師用の操作');
    button.setAttribute('aria-haspopup', 'menu');
    button.textContent = '≡';
    button.addEventListener('click', function (e) {
      e.stopPropagation();
      var r = button.getBoundingClientRect();
      if (menu) closeMenu();
      else openMenu(r.left, r.bottom + 4);
    });
    document.body.appendChild(button);

    // On the lesson's controls the browser's own menu stays, as on the desktop where
    // only the window's background has the teacher's.
    var onBackground = function (e) {
      return !ended && !e.target.closest('button, input, label, .lesson-frame, .lesson-canvas[tabindex="0"], .lesson-menu');
    };
    document.addEventListener('contextmenu', function (e) {
      if (!onBackground(e)) return;
      e.preventDefault();
      openMenu(e.clientX, e.clientY);
    });
    // Nor does the right button take the keyboard's place from the control it is on.
    document.addEventListener('mousedown', function (e) {
      if (e.button === 2 && onBackground(e)) e.preventDefault();
    });
    document.addEventListener('pointerdown', function (e) {
      if (menu && !menu.contains(e.target) && e.target !== button) closeMenu();
    }, true);
    document.addEventListener('keydown', function (e) {
      if (ended) return;
      var typing = e.target.matches && e.target.matches('input[type=text]');
      var ctrl = e.ctrlKey || e.metaKey;
      var command = null;
      if (e.key === 'Pause' || (!ctrl && !e.altKey && !typing && (e.key === 'p' || e.key === 'P'))) command = 'pause';
      else if (!ctrl && !e.altKey && !typing && (e.key === 's' || e.key === 'S')) command = 'slow';
      else if (e.key === 'F11') command = 'fullScreen';
      else if (ctrl && !typing && (e.key === 'c' || e.key === 'C')) command = 'copy';
      else if (ctrl && (e.key === 's' || e.key === 'S')) command = 'save';
      else if (ctrl && (e.key === 'p' || e.key === 'P')) command = 'print';
      if (!command) return;
      e.preventDefault();
      run(command);
    });
    // Printed, the lesson is as large as the page allows, on A4 or Letter across: the
    // room inside the margins of both, at 96 pixels to the inch, less the 8 pixels a
    // side that fitting leaves. Back to the window after.
    window.addEventListener('beforeprint', function () { Module['elements'].printed(994, 732); });
    window.addEventListener('afterprint', function () { Module['elements'].printed(null); });
  }

  // The C++ side tells the pace and the badge's text after every change.
  function paced(paused, speed, text) {
    state.paused = !!paused;
    state.speed = speed;
    badge.textContent = text;
    badge.hidden = !text;
  }

  function end() {
    ended = true;
    closeMenu();
    [badge, button, noticeBox].forEach(function (e) { if (e) e.hidden = true; });
  }

  return {install: install, paced: paced, run: run, notice: notice, pictureName: pictureName, end: end};
})();
