// The save folder in a browser: the game writes its store files into a folder in memory, and
// that folder's lasting copy is this page's IndexedDB. It is read back before the game starts,
// and written after every frame that committed a store write (the game asks through
// Module.brigadeSyncSaves), and once more when the page is hidden or closed.
(function () {
  var folder = '/saves';
  var syncing = false;
  var again = false;
  var refusedTold = false;

  // Storage the browser refuses (a private window, a site's frame with third-party storage blocked)
  // keeps nothing past this window: the game tells the player once, on its screen.
  function storageRefused() {
    if (refusedTold || typeof Module._brigade_storage_refused !== 'function') return;
    refusedTold = true;
    Module.brigadeStorageRefused = true;
    Module._brigade_storage_refused();
  }

  function whenReady(fn) {
    if (!Module.preRun) Module.preRun = [];
    else if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
    Module.preRun.push(fn);
  }

  whenReady(function () {
    // The game finds its data folder under XDG_DATA_HOME, as on a desktop.
    ENV.XDG_DATA_HOME = folder;
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('brigade-saves');
    FS.syncfs(true, function (err) {
      if (err) {
        console.warn('Brigade: no saved game could be read from this browser\'s storage (' + err + '); playing on');
        storageRefused();
      }
      Module.brigadeSavesLoaded = true;
      removeRunDependency('brigade-saves');
    });
  });

  // One copy at a time; a request during a copy queues exactly one more, which takes everything
  // written meanwhile.
  Module.brigadeSavesWritten = 0;
  Module.brigadeSyncSaves = function () {
    if (!Module.brigadeSavesLoaded) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.warn('Brigade: the game could not be saved to this browser\'s storage (' + err + ')');
        storageRefused();
      } else {
        Module.brigadeSavesWritten++;
      }
      if (again) {
        again = false;
        Module.brigadeSyncSaves();
      }
    });
  };

  function flushOnLeave() {
    if (document.visibilityState === 'hidden') Module.brigadeSyncSaves();
  }
  document.addEventListener('visibilitychange', flushOnLeave);
  window.addEventListener('pagehide', function () { Module.brigadeSyncSaves(); });
})();
