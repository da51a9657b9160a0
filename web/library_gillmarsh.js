// Functions the game calls in the page (web/page.js holds the page's side of each).
mergeInto(LibraryManager.library, {
  // The browser's fetch for the engine's web requests: the same answers as the desktop's client
  // (failed when there is no answer or the time-out passes; at most maxBody bytes of the body,
  // the rest of the stream is cancelled). Answers through gm_web_request_done.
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
    (async () => {
      const response = await fetch(address, {signal: abort.signal, cache: "no-store"});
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

  // SDL's sound calls these toolchain functions from its own JavaScript, which names no
  // dependencies: the game's first call into the page brings them in.
  gm_save_mirror_writable__deps : [ "$autoResumeAudioContext", "$dynCall" ],
  gm_save_mirror_writable : function() { return Module.gillmarshSave.writable() ? 1 : 0; },
  gm_save_mirror_write : function(file, log) {
    Module.gillmarshSave.write(UTF8ToString(file), UTF8ToString(log));
  },
});
