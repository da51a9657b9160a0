"use strict";
// The page's own service worker: after the first visit the game loads and plays with no
// network. Each build has its own cache, named by a hash of its files; a new build is fetched
// in the background on a visit and takes over at the next start of the page (web/page.js),
// and the caches of older builds are deleted then.
const kVersion = "@VERSION@";
const kCache = "gillmarsh-" + kVersion;
const kFiles = @FILES@;

self.addEventListener("install", (event) => {
  // Revalidated, not refetched: the files the page just loaded cost no second download, and a
  // stale copy in the browser's HTTP cache never mixes into a new build.
  event.waitUntil(
    caches.open(kCache).then((cache) =>
      cache.addAll(kFiles.map((file) => new Request(file, { cache: "no-cache" })))
    )
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("gillmarsh-") && name !== kCache)
            .map((name) => caches.delete(name))
        )
      )
      .then(() => self.clients.claim())
  );
});

// The page asks a waiting build to take over before its game starts.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only the page's own files; everything else (the connectivity probe, links) goes out as is.
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(kCache).then(async (cache) => {
      const key = request.mode === "navigate" ? "./" : request;
      const hit = await cache.match(key, { ignoreSearch: true });
      return hit || fetch(request);
    })
  );
});
