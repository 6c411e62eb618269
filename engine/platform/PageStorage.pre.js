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
    // Asked here first: IDBFS's own check aborts the whole program when there is none.
    if (typeof indexedDB == 'undefined' || !indexedDB) throw new Error('the browser has no IndexedDB');
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    failed(e && e.message ? e.message : String(e));
    return;
  }
  addRunDependency('od-storage');
  // A read-in that ends after the game started would write (and delete) files under it: once
  // given up on, its remaining steps are dropped and the folder stays plain memory.
  var abandoned = false;
  var store = IDBFS.storeLocalEntry;
  var remove = IDBFS.removeLocalEntry;
  IDBFS.storeLocalEntry = function (path, entry, callback) {
    if (abandoned) return callback(null);
    return store(path, entry, callback);
  };
  IDBFS.removeLocalEntry = function (path, callback) {
    if (abandoned) return callback(null);
    return remove(path, callback);
  };
  var settled = false;
  var settle = function (err) {
    if (settled) return;
    settled = true;
    if (err) {
      abandoned = true;
      // Whatever half arrived goes with the mount, and no copy is ever made to it.
      try {
        FS.unmount('/data');
      } catch (e) {
        // not mounted after all: /data is memory either way
      }
      failed(err && err.message ? err.message : String(err));
    } else {
      Module['odStorageOk'] = true;
    }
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
