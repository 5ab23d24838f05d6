// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the browser game, run inside the game's script before it starts: the canvas that
// SDL's canvas driver draws into and the input it reads (web/sdl/SDL_canvasvideo.c), the player's
// folders kept in IndexedDB (web/platform_web.cpp), and the start-up: the kept files put back, the
// data tree's working directory, the video driver chosen.
(function () {
  'use strict';
  const page = window.keshPage;  // index.html: the texts in the page's language, the status line
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  let image = null;  // the canvas's pixels as the last flips left them
  const inputs = [];  // records for the driver's pump: [kind, a, b, c]
  const INPUT = { MOTION: 1, BUTTON_DOWN: 2, BUTTON_UP: 3, KEY_DOWN: 4, KEY_UP: 5, FOCUS: 6 };

  // What the tests wait on: the number of flips and how many times the game asked for input since the
  // last one and found none (it is then waiting for the player, the picture finished).
  page.frames = 0;
  page.idlePolls = 0;

  function open(w, h) {
    canvas.width = w;
    canvas.height = h;
    image = context.createImageData(w, h);
    page.fit();
  }

  // SDL's surface is 0x00RRGGBB in little-endian words; the canvas takes R, G, B, A bytes.
  function show(pixels, pitch, x, y, w, h) {
    if (!image) return;
    const W = image.width;
    const src = new Uint32Array(HEAPU8.buffer);
    const dst = new Uint32Array(image.data.buffer);
    for (let row = y; row < y + h; ++row) {
      let s = (pixels + row * pitch) / 4 + x;
      let d = row * W + x;
      for (let i = 0; i < w; ++i, ++s, ++d) {
        const p = src[s];
        dst[d] = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >>> 16) & 0xFF);
      }
    }
    context.putImageData(image, 0, 0, x, y, w, h);
    page.frames++;
    page.idlePolls = 0;
    page.lastShown = performance.now();
    if (!page.firstShown) page.firstShown = page.lastShown;
  }

  // One record for each pump of SDL's events: a pump that took one ends with the next call, so that
  // each of the game's waits sees at most one new event, and a wait that finds none is the game resting
  // with everything handled and drawn (page.idlePolls counts those).
  let gaveOne = false;
  function nextInput(record) {
    if (gaveOne) {
      gaveOne = false;
      return 0;
    }
    const r = inputs.shift();
    if (!r) {
      page.idlePolls++;
      return 0;
    }
    gaveOne = true;
    page.idlePolls = 0;
    HEAP32[(record >> 2) + 1] = r[1] | 0;
    HEAP32[(record >> 2) + 2] = r[2] | 0;
    HEAP32[(record >> 2) + 3] = r[3] | 0;
    return r[0];
  }

  // The pointer in the picture's pixels, however large the page shows it.
  function at(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    return [Math.max(0, Math.min(canvas.width - 1, x)), Math.max(0, Math.min(canvas.height - 1, y))];
  }
  const BUTTONS = [1, 2, 3];  // the page's left, middle, right: SDL's 1, 2, 3
  canvas.addEventListener('mousemove', (e) => { const p = at(e); inputs.push([INPUT.MOTION, p[0], p[1], 0]); });
  canvas.addEventListener('mousedown', (e) => {
    const p = at(e);
    inputs.push([INPUT.MOTION, p[0], p[1], 0], [INPUT.BUTTON_DOWN, p[0], p[1], BUTTONS[e.button] || 1]);
    canvas.focus();
    e.preventDefault();
  });
  window.addEventListener('mouseup', (e) => {
    const p = at(e);
    inputs.push([INPUT.BUTTON_UP, p[0], p[1], BUTTONS[e.button] || 1]);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    const p = at(e);
    const b = e.deltaY < 0 ? 4 : 5;  // SDL 1.2's wheel is a pair of button presses
    inputs.push([INPUT.BUTTON_DOWN, p[0], p[1], b], [INPUT.BUTTON_UP, p[0], p[1], b]);
    e.preventDefault();
  }, { passive: false });
  window.addEventListener('blur', () => inputs.push([INPUT.FOCUS, 0, 0, 0]));
  window.addEventListener('focus', () => inputs.push([INPUT.FOCUS, 1, 0, 0]));

  // SDL 1.2's key numbers, by the key's place on the keyboard (as X gives them with a US layout):
  // letters and digits are their ASCII codes.
  const KEYS = {
    Backspace: 8, Tab: 9, Enter: 13, Pause: 19, Escape: 27, Space: 32, Quote: 39, Comma: 44, Minus: 45,
    Period: 46, Slash: 47, Semicolon: 59, Equal: 61, BracketLeft: 91, Backslash: 92, BracketRight: 93,
    Backquote: 96, Delete: 127, IntlBackslash: 60,
    Numpad0: 256, Numpad1: 257, Numpad2: 258, Numpad3: 259, Numpad4: 260, Numpad5: 261, Numpad6: 262,
    Numpad7: 263, Numpad8: 264, Numpad9: 265, NumpadDecimal: 266, NumpadDivide: 267, NumpadMultiply: 268,
    NumpadSubtract: 269, NumpadAdd: 270, NumpadEnter: 271, NumpadEqual: 272,
    ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Insert: 277, Home: 278, End: 279,
    PageUp: 280, PageDown: 281, NumLock: 300, CapsLock: 301, ScrollLock: 302, ShiftRight: 303,
    ShiftLeft: 304, ControlRight: 305, ControlLeft: 306, AltRight: 307, AltLeft: 308, MetaRight: 309,
    MetaLeft: 310, OSLeft: 311, OSRight: 312, ContextMenu: 319,
  };
  for (let i = 0; i < 26; ++i) KEYS['Key' + String.fromCharCode(65 + i)] = 97 + i;
  for (let i = 0; i < 10; ++i) KEYS['Digit' + i] = 48 + i;
  for (let i = 1; i <= 15; ++i) KEYS['F' + i] = 281 + i;
  // Keys that stay the browser's: reload, its full screen, its tools.
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);

  function symbol(e) {
    // Letters by what they type, so that another layout's letters stay its own.
    if (e.key && e.key.length === 1 && /[a-z]/i.test(e.key) && e.code.startsWith('Key'))
      return e.key.toLowerCase().charCodeAt(0);
    return KEYS[e.code] || 0;
  }
  function character(e) {
    if (e.key === 'Enter') return 13;
    if (e.key === 'Backspace') return 8;
    if (e.key === 'Escape') return 27;
    if (e.key === 'Tab') return 9;
    if (e.key === 'Delete') return 127;
    if (e.key && [...e.key].length === 1 && !e.ctrlKey && !e.metaKey) {
      const c = e.key.codePointAt(0);
      return c < 0x10000 ? c : 0;
    }
    return 0;
  }
  document.addEventListener('keydown', (e) => {
    if (BROWSER_KEYS.has(e.code) || e.ctrlKey && !e.altKey) return;
    e.preventDefault();
    // Alt+Enter is the page's full screen, as it is the window's on the desktop. SDL repeats held keys
    // itself, as on the desktop: the browser's repeats are not passed on.
    if (e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter')) {
      if (!e.repeat) page.toggleFullscreen();
      return;
    }
    if (e.repeat) return;
    inputs.push([INPUT.KEY_DOWN, symbol(e), character(e), 0]);
  });
  document.addEventListener('keyup', (e) => {
    if (BROWSER_KEYS.has(e.code)) return;
    if (e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter')) return;
    inputs.push([INPUT.KEY_UP, symbol(e), 0, 0]);
  });

  // The player's files: IndexedDB database "kesh", store "files", the path below the data tree -> bytes.
  const ROOT = '/kesh';
  const WRITABLE = ['games', 'gamedata', 'temp'];
  let db = null;
  function relative(path) {
    return path.startsWith(ROOT + '/') ? path.slice(ROOT.length + 1) : path.replace(/^\.\//, '');
  }
  function request(r) {
    return new Promise((resolve, reject) => { r.onsuccess = () => resolve(r.result); r.onerror = () => reject(r.error); });
  }
  function done(tx) {
    return new Promise((resolve, reject) => {
      tx.oncomplete = () => resolve(true);
      tx.onabort = () => reject(tx.error || new Error('aborted'));
      tx.onerror = () => reject(tx.error);
    });
  }
  function openStorage() {
    return new Promise((resolve, reject) => {
      if (!window.indexedDB) { reject(new Error('no IndexedDB')); return; }
      const r = indexedDB.open('kesh', 1);
      r.onupgradeneeded = () => r.result.createObjectStore('files');
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
      r.onblocked = () => reject(new Error('blocked'));
    });
  }
  // Resolves with 1 once the storage holds the bytes (the transaction complete), 0 when it refused.
  async function keepFile(path, bytes) {
    try {
      const tx = db.transaction('files', 'readwrite');
      tx.objectStore('files').put(bytes, relative(path));
      await done(tx);
      return 1;
    } catch (e) {
      page.say(page.text.saveRefused + ' (' + (e && e.name || e) + ')');
      return 0;
    }
  }
  async function forgetFile(path) {
    try {
      const tx = db.transaction('files', 'readwrite');
      tx.objectStore('files').delete(relative(path));
      await done(tx);
    } catch (e) { /* a file kept that the game no longer has: it is read back, and judged, next time */ }
  }
  // For the download and upload of savegames.
  page.savegames = function () {
    try {
      return FS.readdir(ROOT + '/games').filter((n) => n.endsWith('.save'));
    } catch (e) { return []; }
  };
  page.readSavegame = (name) => FS.readFile(ROOT + '/games/' + name);
  page.putSavegame = async function (name, bytes) {
    const path = ROOT + '/games/' + name;
    if (!(await keepFile(path, bytes))) return false;
    FS.writeFile(path, bytes);
    return true;
  };

  page.pendingInputs = () => inputs.length;
  Module.keshPage = { open, show, nextInput, keepFile, forgetFile };
  Module.print = (t) => console.log(t);
  Module.printErr = (t) => { console.error(t); page.say(t); };
  Module.setStatus = (t) => page.status(t);
  Module.arguments = ['--lang', page.language];
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.SDL_VIDEODRIVER = 'canvas';
    for (const d of WRITABLE) FS.mkdirTree(ROOT + '/' + d);
    FS.chdir(ROOT);
    addRunDependency('kesh-storage');
    openStorage().then(async (opened) => {
      db = opened;
      const tx = db.transaction('files', 'readonly');
      const store = tx.objectStore('files');
      const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
      keys.forEach((k, i) => {
        const path = ROOT + '/' + k;
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(values[i]));
      });
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      removeRunDependency('kesh-storage');
    }).catch((e) => page.fatal(page.text.noStorage + ' (' + (e && e.name || e) + ')'));
  });
  // The player chose "Konec": the page says how to play again.
  Module.onExit = () => page.fatal(page.text.ended);
  Module.onRuntimeInitialized = () => { page.runtimeReady = performance.now(); };
  Module.onAbort = (what) => page.fatal(page.text.crashed + ' ' + (what || ''));
})();
