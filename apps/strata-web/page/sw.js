// Strata's service worker: the whole site is cached on the first visit, so the game starts
// offline afterwards. Online, every file comes from the network and refreshes the cache.
"use strict";

const CACHE = "strata-v1";
const SITE = [
  "./",
  "index.html",
  "strata.js",
  "strata.wasm",
  "strata.data",
  "manifest.webmanifest",
  "Comfortaa-Bold.ttf",
  "icon-192.png",
  "icon-512.png",
  "icon-maskable-512.png"
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The network first, so the script and its .wasm always come from the same build; the cache
  // when there is no network.
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok && response.type === "basic") {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((cached) => cached || Response.error())));
});
