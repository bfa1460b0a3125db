// The page's side of the game (engine/platform/Page.h): the data folder kept in the browser's
// storage, the tab's visibility, and the page's own notices. Runs before the game's script.

// The data folder (SDL's preference path lies under /libsdl) is IndexedDB: loaded before main
// reads the save, and copied back after every write.
Module.preRun = (Module.preRun || []).concat([function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('castle-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('castle-defence: the saved data could not be loaded: ' + error);
    removeRunDependency('castle-data');
  });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (kept) {
      console.log('castle-defence: storage ' + (kept ? 'kept' : 'may be cleared by the browser'));
    });
  }
}]);

// One copy at a time; writes during a copy are taken by one more copy after it.
(function () {
  var storing = false;
  var again = false;
  Module.castleStore = function () {
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (error) {
      storing = false;
      var text = error ? String(error.message || error.name || error) : '';
      ccall('castle_stored', null, ['number', 'string'], [error ? 0 : 1, text]);
      if (again) {
        again = false;
        Module.castleStore();
      }
    });
  };
  // Whether a copy is under way or due (a tab closed meanwhile would lose the last write).
  Module.castleStoring = function () {
    return storing || again;
  };
})();

// Closing the tab while a save is on its way into the browser's storage would lose it: the
// browser is asked to hold the tab (it asks the player whether to leave).
window.addEventListener('beforeunload', function (event) {
  if (!Module.castleStoring || !Module.castleStoring()) return;
  event.preventDefault();
  event.returnValue = '';
});

// The options' save export: the record's text as a download of the browser's.
Module.castleDownload = function (name, bytes) {
  var url = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
  var link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
};

// The options' save import: the browser's file chooser; the chosen file's bytes go to the game,
// which checks them as it checks a save file. One larger than maxBytes is not read.
Module.castleChooseUpload = function (maxBytes) {
  var input = document.getElementById('upload');
  if (!input) return;
  input.onchange = function () {
    var file = input.files && input.files[0];
    input.value = '';
    if (!file) return;
    var told = function (status, size, error) {
      ccall('castle_uploaded', null, ['number', 'number', 'string', 'string', 'number'],
            [status, size, file.name, error || '', (file.lastModified || 0) / 1000]);
    };
    if (file.size > maxBytes) return told(1, file.size);
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var at = ccall('castle_upload_buffer', 'number', ['number'], [bytes.length]);
      if (!at && bytes.length) return told(2, bytes.length, 'no room for the file');
      HEAPU8.set(bytes, at);
      told(0, bytes.length);
    }, function (error) {
      told(2, file.size, String(error && (error.message || error.name) || error));
    });
  };
  input.click();
};

Module.castleNotice = function (text) {
  var notice = document.getElementById('notice');
  if (!notice) return;
  notice.textContent = text;
  notice.hidden = false;
  clearTimeout(Module.castleNoticeTimer);
  Module.castleNoticeTimer = setTimeout(function () { notice.hidden = true; }, 8000);
};

// A hidden tab is the game going to the background: the browser runs no frames there, so the
// game is told at once, and pauses and saves as on a minimised window.
document.addEventListener('visibilitychange', function () {
  if (Module.calledRun) ccall('castle_visibility', null, ['number'], [document.hidden ? 0 : 1]);
});

// The browser's back (a phone's back gesture) stays on the page and is the game's back key: the
// page keeps one history entry of its own ahead of where it was opened.
Module.postRun = (Module.postRun || []).concat([function () {
  history.pushState({ castle: 'game' }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ castle: 'game' }, '');
    ccall('castle_back', null, [], []);
  });
}]);

// The figures the page's test reads: the same as the headless dump's.
Module.castleState = function () {
  return JSON.parse(UTF8ToString(Module._castle_state()));
};

// How long each frame of the game takes in the page, and when the first one ran (the page's
// benchmark, tools/web_bench.py, reads them).
Module.castleFrames = { first: 0, durations: [] };
Module.preMainLoop = function () {
  Module.castleFrames.began = performance.now();
};
Module.postMainLoop = function () {
  var frames = Module.castleFrames;
  var now = performance.now();
  if (!frames.first) frames.first = now;
  frames.durations.push(now - frames.began);
  if (frames.durations.length > 4000) frames.durations.splice(0, 2000);
};
