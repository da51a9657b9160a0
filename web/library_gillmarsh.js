// Functions the game calls in the page (web/page.js holds the page's side of each).
mergeInto(LibraryManager.library, {
  // The browser's fetch for the engine's web requests: the same answers as the desktop's client
  // (failed when there is no answer or the time-out passes; at most maxBody bytes of the body,
  // the rest of the stream is cancelled). Answers through gm_web_request_done. A site of
  // another origin that does not allow the page to read it (no CORS headers) is asked again
  // without reading: an answer then still tells that the network is there (status 200, no
  // body), and only no answer at all is a failure.
  gm_web_request_start : function(id, url, timeoutMs, maxBody) {
    const address = UTF8ToString(url);
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    const finish = (failed, status, bytes, error) => {
      clearTimeout(timer);
      const body = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, body);
      const size = lengthBytesUTF8(error) + 1;
      const why = _malloc(size);
      stringToUTF8(error, why, size);
      _gm_web_request_done(id, failed, status, body, bytes.length, why);
      _free(body);
      _free(why);
    };
    const ask = async () => {
      try {
        return await fetch(address, {signal: abort.signal, cache: "no-store"});
      } catch (e) {
        if (abort.signal.aborted || new URL(address).origin === location.origin) throw e;
        await fetch(address, {signal: abort.signal, cache: "no-store", mode: "no-cors"});
        return null;
      }
    };
    (async () => {
      const response = await ask();
      if (response === null) {
        finish(0, 200, new Uint8Array(0), "");
        return;
      }
      const parts = [];
      let length = 0;
      if (response.body) {
        const reader = response.body.getReader();
        while (length < maxBody) {
          const {done, value} = await reader.read();
          if (done) break;
          parts.push(value);
          length += value.length;
        }
        reader.cancel().catch(() => {});
      }
      const bytes = new Uint8Array(Math.min(length, maxBody));
      let at = 0;
      for (const part of parts) {
        const take = Math.min(part.length, bytes.length - at);
        bytes.set(part.subarray(0, take), at);
        at += take;
      }
      finish(0, response.status, bytes, "");
    })().catch((e) => {
      const why = abort.signal.aborted ? "timed out after " + timeoutMs + " ms"
                                       : "no answer (offline, refused or blocked): " + e;
      finish(1, 0, new Uint8Array(0), why);
    });
  },

  // The game can answer the driver; its first frame is drawn; it could not start.
  gm_page_ready : function() { Module.gillmarshReady(); },
  gm_page_first_frame : function() { Module.gillmarshFirstFrame(); },
  gm_page_failed : function(what) { Module.gillmarshFailed(UTF8ToString(what)); },

  // SDL's sound calls these toolchain functions from its own JavaScript, which names no
  // dependencies: the game's first call into the page brings them in.
  gm_save_mirror_state__deps : [ "$autoResumeAudioContext", "$dynCall" ],
  // 0: this page writes the save; 1: another tab of the game does; 2: the browser keeps none.
  gm_save_mirror_state : function() { return Module.gillmarshSave.state(); },
  gm_save_mirror_write : function(file, log) {
    Module.gillmarshSave.write(UTF8ToString(file), UTF8ToString(log));
  },
});
