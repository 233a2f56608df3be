// Runs inside the game's module before main: puts the data folder (/data) on the browser's
// persistent storage (IndexedDB) and copies it back out after every durable write the game tells
// us about. When the storage cannot be opened (a private window, no quota) the folder stays in
// memory: the game runs, saves nothing, and the page says so once.
(function () {
  var DATA = "/data";
  var state = { mounted: false, syncing: false, dirty: false, broken: null };

  function broken(why) {
    if (state.broken) return;
    state.broken = String(why || "unknown error");
    console.warn("[storage] " + state.broken + "; this session's progress will not be kept");
    if (Module.sbOnStorageProblem) Module.sbOnStorageProblem(state.broken);
  }

  function sync() {
    if (!state.mounted || state.broken) { state.dirty = false; return; }
    state.syncing = true;
    state.dirty = false;
    FS.syncfs(false, function (err) {
      state.syncing = false;
      if (err) broken("saving to the browser's storage failed (" + (err.message || err) + ")");
      else if (state.dirty) sync();
    });
  }

  // Writes come in bursts (a prefs change, then the file it goes with): one copy after the burst.
  Module.sbStorageChanged = function () {
    state.dirty = true;
    if (!state.syncing) setTimeout(function () { if (state.dirty && !state.syncing) sync(); }, 0);
  };
  Module.sbStorageIdle = function () { return !state.syncing && !state.dirty; };
  Module.sbStorageProblem = function () { return state.broken; };

  Module.arguments = (Module.arguments || []).concat(["--data-dir", DATA + "/slingbrawl"]);
  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir(DATA);
    var idb = null;
    try { idb = window.indexedDB; } catch (e) { broken("the browser's storage is not available (" + e.message + ")"); return; }
    if (!idb) { broken("the browser's storage is not available"); return; }
    try {
      FS.mount(IDBFS, {}, DATA);
    } catch (e) { broken("the browser's storage cannot be used (" + e.message + ")"); return; }
    addRunDependency("sb-storage");
    FS.syncfs(true, function (err) {
      if (err) {
        // Whatever did load is dropped: a half-read folder is worse than an empty one.
        try { FS.unmount(DATA); } catch (e) { /* was never mounted */ }
        broken("the browser's storage cannot be read (" + (err.message || err) + ")");
      } else {
        state.mounted = true;
      }
      removeRunDependency("sb-storage");
    });
  });

  // A tab going away gets one last copy; writes were already copied as they happened.
  addEventListener("visibilitychange", function () { if (document.visibilityState === "hidden" && state.dirty) sync(); });
  addEventListener("pagehide", function () { if (state.dirty) sync(); });
})();
