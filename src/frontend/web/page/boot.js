// The page around the game: the saved game's storage, the loop's wake-ups, the back
// gesture, the scripting hook for tests, the screen reader's words, and the offline cache.
'use strict';

var Module = (function () {
  var status = document.getElementById('status');
  var notice = document.getElementById('notice');
  var started = [];  // what waits for the game's first frame
  var canvas = document.getElementById('canvas');
  var saving = false;
  var saveAgain = false;

  function say(text) {
    status.textContent = text;
    status.style.display = text ? 'block' : 'none';
  }

  // The saved game's records in IndexedDB, as emscripten's IDBFS keeps them: one per file
  // or folder under /save, keyed by its path, in a database named after the folder.
  var RECORDS = '/save';
  var RECORD_STORE = 'FILE_DATA';
  var ASIDE = 'put-aside:';
  var damagedTold = false;

  // What IDBFS itself would write: a Date, a mode, and for a file its bytes. The save and
  // its journal are files; a folder in their place holds no game.
  function usable(path, record) {
    if (record === null || typeof record !== 'object') return 'not an object';
    var kind = typeof record.mode === 'number' ? record.mode & 61440 : -1;
    if (kind === 16384) {
      return /^\/save\/save\.db/.test(String(path)) ? 'a folder where the save belongs' : '';
    }
    if (kind !== 32768) return 'neither a file nor a folder';
    if (!ArrayBuffer.isView(record.contents)) return 'a file without its bytes';
    return '';
  }
  function goodTime(t) { return t instanceof Date && !isNaN(t.getTime()); }

  // Looks at every record before IDBFS reads them: one it cannot read would stop it for
  // good (a timestamp that is not a date throws inside its comparison, and its callback
  // never comes). A record whose only fault is its time gets the present one, its bytes
  // kept; any other is put aside under a key IDBFS never reads, and the player is told.
  // then(count of records mended) is called whatever happens.
  function mendRecords(then) {
    var mended = 0;
    var finished = false;
    function finish() {
      if (finished) return;
      finished = true;
      if (mended > 0) tellDamaged();
      then(mended);
    }
    var open;
    try { open = indexedDB.open(RECORDS); } catch (e) { finish(); return; }
    open.onerror = function (e) { e.preventDefault(); finish(); };
    open.onblocked = finish;
    open.onsuccess = function () {
      var db = open.result;
      if (!db.objectStoreNames.contains(RECORD_STORE)) { db.close(); finish(); return; }
      var tx;
      try { tx = db.transaction([RECORD_STORE], 'readwrite'); } catch (e) { db.close(); finish(); return; }
      var store = tx.objectStore(RECORD_STORE);
      tx.oncomplete = function () { db.close(); finish(); };
      tx.onabort = tx.onerror = function () { db.close(); finish(); };
      store.openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) return;
        var path = cursor.key;
        var record = cursor.value;
        if (typeof path === 'string' && path.indexOf(ASIDE) === 0) { cursor.continue(); return; }
        var fault = usable(path, record);
        if (!fault && !goodTime(record.timestamp)) {
          console.warn('Hope Colony: the record of ' + path + ' had no usable time; it was given one');
          record.timestamp = new Date();
          cursor.update(record);
          ++mended;
        } else if (fault) {
          console.warn('Hope Colony: the record of ' + path + ' is ' + fault + '; it was put aside');
          store.put({ path: path, record: record, when: new Date().toISOString() },
            ASIDE + Date.now() + ':' + String(path));
          cursor.delete();
          ++mended;
        }
        cursor.continue();
      };
    };
  }

  // IDBFS's copy, which may throw inside or never call back: after waitMs it counts as
  // failed, and a late answer is ignored.
  var SYNC_WAIT_MS = 8000;
  function sync(populate, then) {
    var answered = false;
    function answer(err) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      then(err);
    }
    var timer = setTimeout(function () { answer(new Error('no answer within ' + SYNC_WAIT_MS + ' ms')); },
      SYNC_WAIT_MS);
    try {
      m.FS.syncfs(populate, function (err) { answer(err || null); });
    } catch (e) {
      answer(e);
    }
  }

  // One copy into IndexedDB at a time; a commit made meanwhile is copied by the next. A
  // copy that fails has the records looked at and is tried again, at longer and longer
  // intervals, so that the game's saving never stops for good.
  var retryMs = 0;
  var retryTimer = null;
  function save() {
    if (saving) { saveAgain = true; return; }
    if (retryTimer !== null) { saveAgain = true; return; }
    saving = true;
    saveAgain = false;
    sync(false, function (err) {
      if (!err) {
        saving = false;
        retryMs = 0;
        if (saveAgain) save();
        return;
      }
      if (retryMs === 0) console.warn('Hope Colony: the game could not be kept in this browser; trying again', err);
      mendRecords(function () {
        saving = false;
        saveAgain = true;
        retryMs = Math.min(retryMs === 0 ? 250 : retryMs * 2, 30000);
        retryTimer = setTimeout(function () {
          retryTimer = null;
          save();
        }, retryMs);
      });
    });
  }

  // Two tabs on one save would each copy their own game over the other's. The second
  // waits, saying why, and starts by itself once the first one is closed. A browser
  // without locks plays as before.
  function holdTheSave(then) {
    if (!navigator.locks) { then(); return; }
    var name = 'hope-colony-save';
    navigator.locks.request(name, { ifAvailable: true }, function (lock) {
      if (lock) { then(); return new Promise(function () {}); }
      window.hopeColony.elsewhere = true;
      say(/^tr\b/i.test(navigator.language || '')
        ? 'Umut Kolonisi bu tarayıcının başka bir sekmesinde zaten açık. Oradan devam edin; ' +
          'o sekme kapanınca oyun burada başlar.'
        : 'Hope Colony is already open in another tab of this browser. Carry on there; ' +
          'once that tab is closed, the game starts here.');
      navigator.locks.request(name, function () {
        window.hopeColony.elsewhere = false;
        say('Hope Colony…');
        then();
        return new Promise(function () {});
      });
      return undefined;
    });
  }

  var m = {
    canvas: canvas,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (t) { if (t && !window.hopeColony.elsewhere) say(t); },
    preRun: [function () {
      // The saved game is read from IndexedDB before the game starts, once this tab is
      // the only one playing it.
      m.FS.mkdir('/save');
      m.FS.mount(m.FS.filesystems.IDBFS, {}, '/save');
      m.addRunDependency('hope-save');
      holdTheSave(function () {
        mendRecords(function () {
          sync(true, function (err) {
            if (!err) { m.removeRunDependency('hope-save'); return; }
            // Once more after a look at the records; then the game starts with what came.
            mendRecords(function () {
              sync(true, function (again) {
                if (again) console.warn('Hope Colony: no saved game could be read', again);
                m.removeRunDependency('hope-save');
              });
            });
          });
        });
      });
    }],
    hopeSave: save,
    // ?draw=whole: every frame drawn whole, nothing composed ahead, for the tests and the
    // benchmark to hold the usual drawing against.
    hopeWholeFrames: /[?&]draw=whole(&|$)/.test(location.search),
    // ?ahead=off: no picture made before the scene that draws it, to measure against.
    hopeNothingAhead: /[?&]ahead=off(&|$)/.test(location.search),
    hopeStarted: function () {
      say('');
      window.hopeColony.started = true;
      if (window.hopeColony.onstart) window.hopeColony.onstart();
      started.splice(0).forEach(function (then) { then(); });
    },
    // Milliseconds from the start of the page's navigation to the game's first frame.
    hopeFirstFrame: function () { window.hopeColony.firstFrameMs = performance.now(); },
    hopeFailed: function (message) { say(message); window.hopeColony.failed = message; },
    // What the screen says, whenever that changes: for a screen reader, and the page's
    // language with it.
    hopeReading: function (text) {
      hopeReading.show(JSON.parse(text), function (object) {
        return m.ccall('hope_web_press', 'number', ['string'], [object]) === 1;
      });
    }
  };
  // Until the game says, the page speaks the browser's language, as the game will.
  if (/^tr\b/i.test(navigator.language || '')) document.documentElement.lang = 'tr';

  // With nothing moving the game looks for input only a few times a second; input that
  // is on its way brings the display's pace back at once.
  function wake() { if (window.hopeColony.started) m._hope_web_wake(); }
  ['pointerdown', 'pointermove', 'touchstart', 'touchmove', 'keydown', 'wheel'].forEach(
    function (type) { window.addEventListener(type, wake, { capture: true, passive: true }); });
  window.addEventListener('resize', wake);

  // Sound starts with the first tap. SDL resumes its audio context on touchstart, but a
  // phone's browser lets a page make sound only from the end of a tap, so the page
  // resumes it there too.
  function startSound() {
    var audio = m.SDL2 && m.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startSound, { capture: true, passive: true });
  });

  // The browser's back gesture is the game's back key: the page keeps one entry of its
  // own in the history and puts it back each time it is used.
  history.replaceState({ hope: 'base' }, '');
  history.pushState({ hope: 'game' }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ hope: 'game' }, '');
    if (window.hopeColony.started) m._hope_web_back();
  });

  document.addEventListener('visibilitychange', function () {
    if (window.hopeColony.started) m._hope_web_hidden(document.hidden ? 1 : 0);
  });

  window.hopeColony = {
    started: false,
    failed: null,
    // The text of the new-version notice, once it has been shown.
    notice: null,
    // True while another tab plays this save and this one waits for it to close.
    elsewhere: false,
    // True once records of the saved game that could not be read were mended or put aside.
    damagedRecords: false,
    // True while a commit is still being copied into IndexedDB.
    saving: function () { return saving || saveAgain; },
    // Plays headless-script lines against the game, one game frame per browser frame;
    // resolves to the scene dump taken after the last line, or rejects with the runner's
    // message.
    run: function (text) {
      return new Promise(function (resolve, reject) {
        if (!window.hopeColony.started) { reject(new Error('the game has not started')); return; }
        var id = ++scripts;
        pending[id] = { resolve: resolve, reject: reject };
        if (!m.ccall('hope_web_run', 'number', ['number', 'string'], [id, String(text)])) {
          delete pending[id];
          reject(new Error('another script is still playing'));
        }
      });
    }
  };
  var scripts = 0;
  var pending = {};
  m.hopeScriptDone = function (id, ok, text) {
    var p = pending[id];
    delete pending[id];
    if (!p) return;
    if (ok) p.resolve(JSON.parse(text));
    else p.reject(new Error(text));
  };

  function whenStarted(then) {
    if (window.hopeColony.started) then(); else started.push(then);
  }

  // The player's language for the page's own lines: the one chosen in the game, else the
  // browser's, as the game itself decides.
  function turkish() {
    var chosen = window.hopeColony.started ? m.ccall('hope_web_language', 'string', [], []) : '';
    if (chosen) return chosen === 'Turkish';
    return /^tr\b/i.test(navigator.language || '');
  }

  // A line over the game once it is on screen, in the player's language; a tap puts it
  // away, and so does the time to read it.
  function tell(turkishText, englishText) {
    whenStarted(function () {
      notice.textContent = turkish() ? turkishText : englishText;
      notice.style.display = 'block';
      window.hopeColony.notice = notice.textContent;
      setTimeout(function () { notice.style.display = 'none'; }, 12000);
    });
  }

  // Said once, over the game, when a new version has been fetched: it starts at the next
  // launch, so the game on screen goes on as it is.
  function announceNewVersion() {
    tell('Umut Kolonisi\'nin yeni sürümü hazır. Oyunu bir dahaki açışınızda başlayacak; ' +
      'şimdiki oyununuz olduğu gibi sürüyor.',
    'A new version of Hope Colony is ready. It starts the next time you open the game; ' +
      'the game you are playing goes on as it is.');
  }

  // Said once a page, the first time damaged records are found.
  function tellDamaged() {
    window.hopeColony.damagedRecords = true;
    if (damagedTold) return;
    damagedTold = true;
    tell('Bu tarayıcının sakladığı oyun kaydında bozuk bir parça bulundu ve bir kenara ' +
      'ayrıldı. Oyun eskisi gibi kaydediliyor.',
    'A damaged part of the game this browser keeps was found and put aside. ' +
      'The game saves as before.');
  }
  notice.addEventListener('click', function () { notice.style.display = 'none'; });

  // The offline copy. A new version fetched while this page plays waits for the next
  // launch, and the player is told once; the worker itself brings a launch into a version
  // that was already waiting. The first copy of all is nothing new to the player.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    var workers = navigator.serviceWorker;
    var told = false;
    var watched = null;
    var ready = function (worker) {
      if (told || !workers.controller || worker.state !== 'installed') return;
      told = true;
      announceNewVersion();
    };
    var follow = function (worker) {
      if (!worker) return;
      ready(worker);
      worker.addEventListener('statechange', function () { ready(worker); });
    };
    var watch = function (registration) {
      if (!registration || registration === watched) return;
      watched = registration;
      follow(registration.waiting);
      follow(registration.installing);
      registration.addEventListener('updatefound', function () { follow(registration.installing); });
    };
    // Asked at once as well: register() answers only after an update the browser has
    // begun, and the worker it brought in could finish installing unseen meanwhile.
    workers.getRegistration().then(watch);
    workers.register('sw.js').then(function (registration) {
      watch(registration);
      // Each launch looks for a new version once the game is on screen, so that the look
      // never slows the start.
      whenStarted(function () {
        registration.update().catch(function () { /* offline: the next launch looks again */ });
      });
    }).catch(function (err) {
      console.warn('Hope Colony: no offline copy', err);
    });
  }
  return m;
})();
