// Dead Lanes in a browser: runs inside the game's module before main (emcc
// --pre-js). It turns the page's URL parameters into the game's command line,
// keeps the data folder /save on the browser's persistent storage (IndexedDB)
// and writes it back after every save, and lets only one tab of the site play
// at a time: the saves are shared by every tab, and a second game would undo
// the first one's progress when it saves.
//
// URL parameters: seed=N (--seed N), events=1 (game events on the console as
// JSON lines), screen=NAME (--screen NAME), input=PATH (an input script of the
// same site, played into the game: --input).
(function () {
  var params = new URLSearchParams(window.location.search);
  var args = ["--data-dir", "/save"];
  if (params.has("seed")) args.push("--seed", params.get("seed"));
  if (params.get("events") === "1") args.push("--events", "/dev/stdout");
  if (params.has("screen")) args.push("--screen", params.get("screen"));
  var inputUrl = null;
  if (params.has("input")) {
    // Only a script of this site: the page never fetches what a link points elsewhere.
    var url = new URL(params.get("input"), window.location.href);
    if (url.origin === window.location.origin) {
      inputUrl = url.href;
      args.push("--input", "/tmp/input.jsonl");
    } else {
      console.warn("Dead Lanes: input= must name a script of this site; ignored");
    }
  }
  Module["arguments"] = args;

  var persisting = false;
  var persistAgain = false;
  Module["dlPersistPending"] = false;
  Module["dlPersistCount"] = 0;
  // Copies the data folder to the browser's storage; a call during a copy runs again after it.
  Module["dlPersist"] = function () {
    Module["dlPersistPending"] = true;
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, function (err) {
      persisting = false;
      if (err) console.warn("Dead Lanes: the saves could not be written to the browser's storage: " + err);
      if (persistAgain) {
        persistAgain = false;
        Module["dlPersist"]();
        return;
      }
      Module["dlPersistPending"] = false;
      Module["dlPersistCount"]++;
    });
  };
  // The saved preference file as text ("" when there is none), for the page's tests.
  Module["dlSavedPrefs"] = function () {
    try {
      return FS.readFile("/save/prefs.json", { encoding: "utf8" });
    } catch (e) {
      return "";
    }
  };

  // Holds the site's tab lock for the life of the page, then calls `start`.
  // Web Locks where the browser has them (https and localhost); elsewhere a
  // BroadcastChannel roll call among the site's tabs.
  function takeTabLock(start, waiting) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request("deadlanes-saves", { ifAvailable: true }, function (lock) {
        if (lock) {
          start();
          return new Promise(function () {});
        }
        waiting();
        // The game starts here as soon as the other tab closes.
        navigator.locks.request("deadlanes-saves", function () {
          start();
          return new Promise(function () {});
        });
        return undefined;
      });
      return;
    }
    if (typeof BroadcastChannel === "undefined") {
      start();
      return;
    }
    var channel = new BroadcastChannel("deadlanes-saves");
    var holding = false;
    var answered = false;
    channel.onmessage = function (e) {
      if (e.data === "who" && holding) channel.postMessage("here");
      if (e.data === "here") answered = true;
    };
    channel.postMessage("who");
    setTimeout(function () {
      if (answered) {
        waiting();
        return;
      }
      holding = true;
      start();
    }, 300);
  }

  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    ENV["DEADLANES_ASSETS"] = "/assets";
    FS.mkdir("/save");
    FS.mount(IDBFS, {}, "/save");
    addRunDependency("dl-tab-lock");
    takeTabLock(
      function () {
        Module["dlTabLockHeld"] = true;
        if (Module["dlOnTabLock"]) Module["dlOnTabLock"](true);
        // The saves are read from the browser's storage only now, once this tab owns them.
        FS.syncfs(true, function (err) {
          if (err) console.warn("Dead Lanes: the saves could not be read from the browser's storage: " + err);
          removeRunDependency("dl-tab-lock");
        });
      },
      function () {
        if (Module["dlOnTabLock"]) Module["dlOnTabLock"](false);
      }
    );
    if (inputUrl) {
      addRunDependency("dl-input");
      fetch(inputUrl)
        .then(function (r) {
          if (!r.ok) throw new Error("HTTP " + r.status);
          return r.text();
        })
        .then(function (text) {
          FS.writeFile("/tmp/input.jsonl", text);
          removeRunDependency("dl-input");
        })
        .catch(function (err) {
          console.warn("Dead Lanes: the input script " + inputUrl + " could not be read (" + err + ")");
          FS.writeFile("/tmp/input.jsonl", "");
          removeRunDependency("dl-input");
        });
    }
  });
  // When the first frame was drawn (ms after the navigation began), for the page's tests.
  Module["postRun"] = Module["postRun"] || [];
  Module["postRun"].push(function () {
    requestAnimationFrame(function () {
      Module["dlFirstFrameAt"] = performance.now();
    });
  });
  // Whatever is not written yet goes when the tab is hidden or closed.
  window.addEventListener("pagehide", function () {
    if (Module["dlTabLockHeld"]) Module["dlPersist"]();
  });
})();
