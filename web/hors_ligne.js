// SPDX-License-Identifier: MIT
// The service worker: the site's files kept for play without the network.
// One cache per build of the site, named after a digest of all its files
// (VERSION, with each file's digest in FICHIERS, written in below at build
// time), filled whole before this worker takes over: a page never gets the
// script of one build with the wasm of another.
'use strict';
// @SITE@
const CACHE = `vorel-${VERSION}`;
const RACINE = new URL('./', self.location).href;

// Every file or none, each checked against its digest (the HTTP cache asked
// to revalidate): files of another build make the install fail, to be tried
// again later.
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(Object.entries(FICHIERS).map(
    ([nom, integrity]) => new Request(nom, { cache: 'no-cache', integrity }))))
    .catch((erreur) => caches.delete(CACHE).then(() => { throw erreur; })));
});

// A new build waits until no page uses the old one (no skipWaiting): a page
// keeps the files of the worker that served it. Then the old caches go, and
// pages opened before any worker are taken in.
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((noms) => Promise.all(noms.filter((n) => n.startsWith('vorel-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  const r = e.request;
  if (r.method !== 'GET') return;
  const url = new URL(r.url);
  // The page under its every address: ./, index.html, with a query.
  const page = r.mode === 'navigate' && (url.href.split(/[?#]/)[0] === RACINE
    || url.href.split(/[?#]/)[0] === RACINE + 'index.html');
  const cle = page ? RACINE + 'index.html' : r;
  e.respondWith(caches.open(CACHE)
    .then((c) => c.match(cle))
    .then((reponse) => reponse || fetch(r)));
});
