"use strict";
// The page around the game: the save kept in IndexedDB (one writer among the game's tabs),
// the browser's back button, a hidden tab, sound after the first touch, the service worker
// that keeps the page for offline play, and the automation driver (window.gillmarshDriver)
// once the game can answer.
var Module = (function () {
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const kDatabase = "gillmarsh";
  const kFiles = "files";
  const kSaveKey = "save";
  const kSaveDir = "/save";
  const kSaveLock = "gillmarsh-save";
  const kStorageWaitMs = 4000;

  // The save store's files, copied whole into IndexedDB after each change (see
  // src/app/save_mirror_web.h). `owner` is false in a second tab of the game: it plays on but
  // does not write, so the two never mix their saves.
  const save = {
    database: null,
    owner: true,
    failed: false,
    pending: 0,
    idle: [],
    writable() {
      return this.database !== null && this.owner && !this.failed;
    },
    state() {
      if (this.database !== null && !this.failed && !this.owner) return 1;
      return this.writable() ? 0 : 2;
    },
    write(file, log) {
      if (!this.writable()) return;
      const record = { db: readFile(file), wal: readFile(log), at: Date.now() };
      if (!record.db) return;
      this.pending++;
      let tx;
      try {
        tx = this.database.transaction(kFiles, "readwrite", { durability: "strict" });
        tx.objectStore(kFiles).put(record, kSaveKey);
      } catch (e) {
        this.fail(e);
        return;
      }
      tx.oncomplete = () => this.settle();
      tx.onabort = tx.onerror = () => this.fail(tx.error);
    },
    settle() {
      if (--this.pending === 0) this.idle.splice(0).forEach((resolve) => resolve(!this.failed));
    },
    fail(error) {
      console.warn("gillmarsh: the save could not be kept in this browser:", error);
      const first = !this.failed;
      this.failed = true;
      this.pending = Math.max(1, this.pending);
      this.settle();
      if (first && Module._gm_save_mirror_failed) Module._gm_save_mirror_failed();
    },
  };

  function readFile(path) {
    try {
      return Module.FS.readFile(path);
    } catch (e) {
      return null;
    }
  }

  function withTimeout(promise, ms, value) {
    return Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(value), ms))]);
  }

  // True when this tab may write the save: the first tab of the game holds the lock for as
  // long as it is open. A later tab waits for it and, once the first has closed, starts again
  // on the save that tab left, now as its writer.
  function takeSaveLock() {
    if (!navigator.locks) return Promise.resolve(true);
    const hold = () => new Promise(() => {});
    return new Promise((resolve) => {
      navigator.locks
        .request(kSaveLock, { ifAvailable: true }, (lock) => {
          resolve(lock !== null);
          if (lock) return hold();
          navigator.locks.request(kSaveLock, () => {
            location.reload();
            return hold();
          });
          return undefined;
        })
        .catch(() => resolve(true));
    });
  }

  function openDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(kDatabase, 1);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(kFiles);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  function readSave(database) {
    return new Promise((resolve) => {
      try {
        const get = database.transaction(kFiles, "readonly").objectStore(kFiles).get(kSaveKey);
        get.onsuccess = () => resolve(get.result || null);
        get.onerror = () => resolve(null);
      } catch (e) {
        resolve(null);
      }
    });
  }

  // Before the game starts: the save folder holds what the browser kept.
  async function restoreSave() {
    const [owner, database] = await Promise.all([
      takeSaveLock(),
      withTimeout(openDatabase(), kStorageWaitMs, null),
    ]);
    save.owner = owner;
    save.database = database;
    if (!database) console.warn("gillmarsh: this browser keeps no storage for the page");
    if (!owner) console.warn("gillmarsh: the game is open in another tab; this one does not save");
    const record = database ? await withTimeout(readSave(database), kStorageWaitMs, null) : null;
    const FS = Module.FS;
    FS.mkdirTree(kSaveDir);
    if (record && record.db) {
      FS.writeFile(kSaveDir + "/save.db", record.db);
      if (record.wal) FS.writeFile(kSaveDir + "/save.db-wal", record.wal);
    }
  }

  let ready = false;
  function onReady() {
    ready = true;
    status.textContent = "";
    // Resolves true once every change so far is in the browser's storage (false if it cannot be).
    window.gillmarshSaved = () =>
      save.pending === 0 ? Promise.resolve(save.writable()) : new Promise((r) => save.idle.push(r));
    // A request that changed the save is answered once the change is kept: a reply means saved.
    window.gillmarshDriver = (line) => {
      const reply = Module.ccall("gm_driver_line", "string", ["string"], [String(line)]);
      return save.pending === 0 ? reply : window.gillmarshSaved().then(() => reply);
    };
    document.addEventListener("visibilitychange", () =>
      Module._gm_page_event(document.hidden ? 0 : 1)
    );
    if (document.hidden) Module._gm_page_event(0);
    // The browser's back is the game's back button; when the game has nothing to close, the
    // page is left as any page would be.
    history.pushState({ gillmarsh: true }, "");
    window.addEventListener("popstate", () => {
      if (Module._gm_page_event(2)) {
        history.pushState({ gillmarsh: true }, "");
      } else {
        history.back();
      }
    });
  }

  // Browsers start sound only after a touch, a click or a key.
  function startSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  for (const kind of ["pointerdown", "touchend", "keydown"]) {
    window.addEventListener(kind, startSound, { capture: true });
  }
  // A touch is the finger only: no synthesized mouse clicks, no double-tap zoom, no menu.
  for (const kind of ["touchstart", "touchmove", "touchend", "touchcancel"]) {
    canvas.addEventListener(kind, (e) => e.preventDefault(), { passive: false });
  }
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // A newer build that an earlier visit fetched takes over before the game starts (the page
  // then loads again, from it); otherwise the game starts at once and the service worker is
  // registered (or checked for a newer build) beside it.
  async function start() {
    const workers = navigator.serviceWorker;
    if (workers) {
      try {
        const registration = await workers.getRegistration();
        if (registration && registration.waiting && workers.controller) {
          await new Promise((resolve) => {
            workers.addEventListener("controllerchange", resolve, { once: true });
            registration.waiting.postMessage("take-over");
          });
          location.reload();
          return;
        }
      } catch (e) {
        console.warn("gillmarsh: the offline copy could not be checked:", e);
      }
    }
    const script = document.createElement("script");
    script.src = "gillmarsh.js";
    document.body.appendChild(script);
    if (workers) {
      workers.register("service-worker.js").catch((e) =>
        console.warn("gillmarsh: the page cannot be kept for offline play:", e)
      );
    }
  }
  start();

  return {
    canvas: canvas,
    gillmarshSave: save,
    preRun: [
      function () {
        Module.addRunDependency("gillmarsh-save");
        restoreSave()
          .catch((e) => console.warn("gillmarsh: the save could not be read back:", e))
          .finally(() => Module.removeRunDependency("gillmarsh-save"));
      },
    ],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      if (!ready) status.textContent = text ? "Loading…" : "";
    },
    gillmarshReady: onReady,
    gillmarshFirstFrame: () => {
      window.gillmarshFirstFrameMs = performance.now();
    },
    gillmarshFailed: (what) => {
      console.error("gillmarsh: " + what);
      status.textContent = "The game could not start: " + what;
    },
  };
})();
