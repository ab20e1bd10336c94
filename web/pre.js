// Runs inside arena.js before the game's main(): the browser's side of the page's storage and sound.
//
// Storage: /data is a folder in memory that mirrors one IndexedDB database. Before main() runs, what the
// last visit saved is read back into it (the game waits for that); after every write the game calls
// Module.arenaSyncData, which copies the folder back. One copy runs at a time; a write made during a
// copy starts one more when it ends, so the newest state is always the last one copied.
// Sound: the page's audio context is suspended while the page is hidden and resumed when it is shown.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('arena-data');
  FS.syncfs(true, function (error) {
    // Unreadable storage (private browsing, a full quota) is not fatal: the game starts from nothing.
    if (error) console.error('arena: saved progress could not be read (' + error + '); starting afresh');
    removeRunDependency('arena-data');
  });
});

Module['arenaDataSaves'] = 0; // copies finished, for tests
var arenaSyncRunning = false;
var arenaSyncAgain = false;
Module['arenaDataSyncing'] = function () { return arenaSyncRunning || arenaSyncAgain; };
Module['arenaSyncData'] = function () {
  if (arenaSyncRunning) {
    arenaSyncAgain = true;
    return;
  }
  arenaSyncRunning = true;
  FS.syncfs(false, function (error) {
    arenaSyncRunning = false;
    if (error) console.error('arena: progress could not be saved (' + error + ')');
    else Module['arenaDataSaves']++;
    if (arenaSyncAgain) {
      arenaSyncAgain = false;
      Module['arenaSyncData']();
    }
  });
};

document.addEventListener('visibilitychange', function () {
  var sdl = Module['SDL2'];
  var context = sdl && sdl.audioContext;
  if (!context) return;
  if (document.hidden) context.suspend();
  else context.resume();
});
