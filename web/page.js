// The page around the toy: loads the program (with progress), keeps the settings in IndexedDB,
// asks for what only a touch may ask for (motion sensor on iOS, fullscreen, sound), keeps the
// screen awake, keeps the browser's gestures off the play area, and gives tests and tools the
// automation hook window.tiltopia.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const statusText = document.getElementById('status');
  let started = false;
  let failed = false;

  // --- what a parent reads when it cannot start -----------------------------------------------
  function fail(text, details) {
    if (failed) return;
    failed = true;
    loading.hidden = true;
    document.getElementById('failure-text').textContent = text;
    document.getElementById('failure-details').textContent = details || '';
    document.getElementById('failure').hidden = false;
    canvas.hidden = true;
    console.warn('tiltopia: ' + text + (details ? ' (' + details + ')' : ''));
  }
  document.getElementById('reload').addEventListener('click', () => location.reload());

  if (typeof WebAssembly !== 'object') {
    fail('This browser is too old to play Tiltopia. Please update it, or try another browser such as a recent Chrome, Firefox, Safari or Edge.');
    return;
  }
  if (!window.crossOriginIsolated || typeof SharedArrayBuffer !== 'function') {
    fail('This page was not set up the way Tiltopia needs, so the browser will not run it here. Whoever put it on this web site needs to serve it with the two security headers its README names.',
         'The page is not cross-origin isolated (Cross-Origin-Opener-Policy / Cross-Origin-Embedder-Policy), so there is no SharedArrayBuffer.');
    return;
  }

  // --- offline copy ------------------------------------------------------------------------------
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('tiltopia: no offline copy: ' + e));
  }

  // --- downloads with progress -------------------------------------------------------------------
  const downloads = {};  // name -> {loaded, total}
  function showProgress() {
    let loaded = 0, total = 0, known = true;
    for (const d of Object.values(downloads)) {
      loaded += d.loaded;
      if (d.total > 0) total += d.total; else known = false;
    }
    const mb = (n) => (n / 1048576).toFixed(1);
    if (known && total > 0) {
      progress.classList.remove('unknown');
      progress.style.width = Math.min(100, (100 * loaded) / total).toFixed(1) + '%';
      statusText.textContent = 'Loading the toy… ' + mb(loaded) + ' of ' + mb(total) + ' MB';
    } else {
      progress.classList.add('unknown');
      statusText.textContent = 'Loading the toy… ' + mb(loaded) + ' MB';
    }
  }
  async function download(name) {
    downloads[name] = { loaded: 0, total: 0 };
    let response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new Error('network: ' + e.message);
    }
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    downloads[name].total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      downloads[name].loaded = whole.byteLength;
      showProgress();
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      downloads[name].loaded += value.length;
      showProgress();
    }
    const whole = new Uint8Array(downloads[name].loaded);
    let at = 0;
    for (const p of parts) { whole.set(p, at); at += p.length; }
    return whole.buffer;
  }

  // --- the program --------------------------------------------------------------------------------
  const frameTimes = [];  // milliseconds of work of each frame, for measurements
  let frameStart = 0;
  let firstFrameAt = null;
  const Module = {
    canvas: canvas,
    // The program finds its assets beside itself, as an installed copy does.
    thisProgram: '/tiltopia/bin/tiltopia',
    // ?present=texture|surface picks how frames reach the canvas (see the README), for trying both.
    arguments: (() => {
      const present = new URLSearchParams(location.search).get('present');
      return present ? ['--present', present] : [];
    })(),
    print: (text) => console.log(text),
    // The toy's log goes to standard error, line by line; it is a log, not a list of failures.
    printErr: (text) => {
      if (firstFrameAt === null && text.indexOf('tiltopia: first frame drawn') === 0) {
        firstFrameAt = performance.now();
        loading.hidden = true;
      }
      console.log(text);
    },
    motionSignReversed: () => isIos(),
    preRun: [() => {
      // Settings in IndexedDB: read back before main, written after each save.
      FS.mkdir('/persist');
      FS.mount(IDBFS, {}, '/persist');
      ENV.XDG_CONFIG_HOME = '/persist';
      ENV.HOME = '/persist';
      // Pictures are painted afresh on each visit (storing them would cost more than painting).
      ENV.TILTOPIA_ART_CACHE = '0';
      // One line on the log when the first frame is on the screen (the loading screen goes then).
      ENV.TILTOPIA_START_STAMP = '1';
      addRunDependency('settings');
      FS.syncfs(true, (err) => {
        if (err) console.warn('tiltopia: no stored settings could be read (' + err + '); starting with the defaults');
        removeRunDependency('settings');
      });
    }],
    preMainLoop: () => { frameStart = performance.now(); },
    postMainLoop: () => {
      frameTimes.push(performance.now() - frameStart);
      if (frameTimes.length > 100000) frameTimes.splice(0, 50000);
    },
    onAbort: (what) => fail('Tiltopia stopped because of a problem. Reloading the page usually helps.', String(what)),
    setStatus: () => {},
  };
  window.Module = Module;

  window.tiltopiaStarted = () => { started = true; };
  window.tiltopiaStartFailed = (why) => fail('Tiltopia could not start on this device.', why);

  // The automation hook: the state dump and script lines, as the desktop's --dump and --script.
  window.tiltopia = {
    dump: () => (started ? Module.ccall('tiltopia_dump', 'string', [], []) : null),
    script: (text) => {
      if (!started) throw new Error('the toy has not started yet');
      const error = Module.ccall('tiltopia_script', 'string', ['string'], [String(text)]);
      if (error) throw new Error(error);
      return true;
    },
    started: () => started,
    firstFrameMs: () => firstFrameAt,
    frameTimes: () => frameTimes.slice(),
    clearFrameTimes: () => { frameTimes.length = 0; },
  };

  Promise.all([download('tiltopia.wasm'), download('tiltopia.data')])
    .then(([wasm, data]) => {
      Module.wasmBinary = wasm;
      Module.getPreloadedPackage = () => data;
      statusText.textContent = 'Starting…';
      const script = document.createElement('script');
      script.src = 'tiltopia.js';
      script.onerror = () => fail('Tiltopia could not be downloaded. Please check the internet connection and try again.', 'tiltopia.js did not load');
      document.body.appendChild(script);
    })
    .catch((e) => fail('Tiltopia could not be downloaded. Please check the internet connection and try again.', e.message));

  // --- what only a touch may ask for ---------------------------------------------------------------
  function isIos() {
    return /iPad|iPhone|iPod/.test(navigator.userAgent) ||
      (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  }
  let wakeLock = null;
  async function keepAwake() {
    if (!('wakeLock' in navigator) || document.visibilityState !== 'visible' || wakeLock) return;
    try {
      wakeLock = await navigator.wakeLock.request('screen');
      wakeLock.addEventListener('release', () => { wakeLock = null; });
    } catch (e) {
      wakeLock = null;  // refused (battery saver, no gesture yet): asked again on the next touch
    }
  }
  // A lock ends when the page is hidden; it is asked for again when the child comes back.
  document.addEventListener('visibilitychange', keepAwake);
  // A page is never quit, only hidden or left: the settings are saved then, as a desktop app
  // saves them when it quits.
  const save = () => { if (started) Module.ccall('tiltopia_save', null, [], []); };
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') save(); });
  window.addEventListener('pagehide', save);

  let askedOnce = false;
  function onFirstTouch() {
    // A touch counts as the user's act only once it lifts: before that the browser refuses.
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    keepAwake();
    if (askedOnce) return;
    askedOnce = true;
    // iOS shows its motion permission question only from a touch.
    if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
      DeviceMotionEvent.requestPermission().catch(() => {});
    }
    const root = document.documentElement;
    const full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (full && !document.fullscreenElement && !document.webkitFullscreenElement) {
      try {
        const asked = full.call(root, { navigationUI: 'hide' });
        if (asked && asked.catch) asked.catch(() => {});
      } catch (e) { /* fullscreen is a wish, not a need */ }
    }
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) {
    window.addEventListener(type, onFirstTouch, { capture: true, passive: true });
  }

  // --- the browser's own gestures stay off the play area ------------------------------------------
  const stop = (e) => { if (e.cancelable) e.preventDefault(); };
  document.addEventListener('contextmenu', stop);
  document.addEventListener('gesturestart', stop);        // iOS pinch
  document.addEventListener('dblclick', stop);
  document.addEventListener('touchmove', stop, { passive: false });  // scrolling, pull to refresh
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) stop(e); }, { passive: false });  // pinch on a trackpad
  canvas.addEventListener('touchstart', stop, { passive: false });   // long-press menus, double-tap zoom
  window.addEventListener('keydown', (e) => {
    // Arrow keys and space tilt and play; they must not scroll the page.
    if (['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' '].includes(e.key)) e.preventDefault();
  });
})();
