// Keeps the page's own files for offline play: each is fetched fresh when the network answers
// and kept, and served from the kept copy when it does not. The rewards API is never kept.
"use strict";
const cacheName = "satsferry-page";
const pageFiles = ["./", "index.html", "icon.svg", "satsferry.js", "satsferry.wasm", "satsferry.data"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(pageFiles)));
  self.skipWaiting();
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

function isPageFile(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return false;
  const name = url.pathname.slice(scope.pathname.length);
  return pageFiles.includes(name === "" ? "./" : name);
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || !isPageFile(url)) return;
  // The address's query (the game's options) does not change the file.
  const key = new Request(url.origin + url.pathname);
  event.respondWith(
    fetch(event.request).then((answer) => {
      if (answer.ok) {
        const copy = answer.clone();
        event.waitUntil(caches.open(cacheName).then((cache) => cache.put(key, copy)));
      }
      return answer;
    }).catch(() => caches.match(key).then((kept) => kept || Response.error())),
  );
});
