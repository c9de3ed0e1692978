// Runs inside unpark.js before the program starts. The data folder (/data) is the
// browser's IndexedDB (Emscripten's IDBFS): loaded before main reads a file, and written
// back after each file the game stores (engine/platform/web/system/data_folder.cpp calls
// Module.unparkSync), one copy at a time.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("unpark-data");
  FS.syncfs(true, function (err) {
    if (err) console.error("unpark: cannot load the saved data: " + err);
    removeRunDependency("unpark-data");
  });
});
(function () {
  var busy = false, again = false;
  Module.unparkSyncs = 0;
  function run() {
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error("unpark: cannot store the data: " + err);
      Module.unparkSyncs++;
      if (again) { again = false; run(); }
    });
  }
  Module.unparkSync = function () { if (busy) again = true; else run(); };
  // True when everything written has reached IndexedDB.
  Module.unparkSynced = function () { return !busy && !again; };
  // A tab being closed or hidden keeps what the log and the journals appended too.
  addEventListener("visibilitychange", function () { if (document.hidden) Module.unparkSync(); });
  addEventListener("pagehide", function () { Module.unparkSync(); });
})();
Module.unparkState = function () {
  return JSON.parse(UTF8ToString(Module._unpark_state()));
};
