// The data folder (/data) lives in the browser's IndexedDB. It is mounted and read in before
// main() runs, so the first save the game reads is already there; PageStorage.cpp copies it
// back after every crash-safe write. Without lasting storage (private mode, blocked storage,
// no answer) the game runs on memory and Module.odStorageOk says so.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  FS.mkdir('/data');
  var failed = function (why) {
    Module['odStorageOk'] = false;
    console.warn('Progress will not be kept in this browser: ' + why);
  };
  try {
    if (!IDBFS.indexedDB()) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    failed(e && e.message ? e.message : String(e));
    return;
  }
  addRunDependency('od-storage');
  var settled = false;
  var settle = function (err) {
    if (settled) return;
    settled = true;
    if (err) failed(err && err.message ? err.message : String(err));
    else Module['odStorageOk'] = true;
    removeRunDependency('od-storage');
  };
  // A store that never answers (some blocked-storage modes) must not hold the game back.
  setTimeout(function () { settle(new Error('the storage did not answer')); }, 5000);
  try {
    FS.syncfs(true, settle);
  } catch (e) {
    settle(e);
  }
});
