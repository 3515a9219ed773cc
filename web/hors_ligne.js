// SPDX-License-Identifier: MIT
// The service worker: the site's files kept for play without the network.
// One cache per build of the site and per copy of it on the origin, named
// after the copy's address and a digest of all its files (VERSION, with each
// file's digest in FICHIERS, written in below at build time), filled with
// every file but the install's icons before this worker takes over: a page
// never gets the script of one build with the wasm of another.
'use strict';
// @SITE@
const RACINE = new URL('./', self.location).href;
// Two copies of the site on one origin (/a/, /b/) share its caches: each
// knows its own by this prefix. A URL holds no space.
const PREFIXE = `vorel ${RACINE} `;
const CACHE = PREFIXE + VERSION;

// The install's icons are asked for by the browser alone, when it installs
// the page as an app: each is kept when first asked for, not downloaded on
// every first visit.
const A_LA_DEMANDE = new Set(['icone-192.png', 'icone-512.png']);
const ESSENTIELS = Object.keys(FICHIERS).filter((nom) => !A_LA_DEMANDE.has(nom));

// A file of the site, fetched past the HTTP cache (the server asked to
// revalidate: a host's max-age must not hand back an older build) and
// checked against its digest.
const requete = (nom) => new Request(new URL(nom, RACINE), { cache: 'no-cache', integrity: FICHIERS[nom] });

// A file for the install: as the page has just had it, from the HTTP cache
// with no request at all (the page itself under its address ./), when that
// copy is this build's by its digest; otherwise past the cache.
async function premiere(nom) {
  const adresse = new URL(nom === 'index.html' ? './' : nom, RACINE);
  const r = await fetch(new Request(adresse, { cache: 'force-cache', integrity: FICHIERS[nom] }))
    .then((x) => (x.ok ? x : null), () => null) || await fetch(requete(nom));
  if (!r.ok) throw new Error(`${nom} : HTTP ${r.status}`);
  return r;
}

// Every file or none: files of another build make the install fail, to be
// tried again later.
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then(async (c) => {
    const reponses = await Promise.all(ESSENTIELS.map(premiere));
    await Promise.all(reponses.map((r, k) => c.put(new URL(ESSENTIELS[k], RACINE).href, r)));
  }).catch((erreur) => caches.delete(CACHE).then(() => { throw erreur; })));
});

// Whether a cache is an older one of this copy: by its name, or, named as
// before copies were told apart, by the address of what it holds.
async function ancien(nom) {
  if (nom === CACHE) return false;
  if (nom.startsWith(PREFIXE)) return true;
  if (!/^vorel-[0-9a-f]{16}$/.test(nom)) return false;
  const [premiere] = await (await caches.open(nom)).keys();
  return premiere !== undefined && new URL('./', premiere.url).href === RACINE;
}

// A new build waits until no page uses the old one (no skipWaiting): a page
// keeps the files of the worker that served it. Then this copy's old caches
// go, and pages opened before any worker are taken in.
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((noms) => Promise.all(noms.map(async (n) => {
      if (await ancien(n)) await caches.delete(n);
    })))
    .then(() => self.clients.claim()));
});

// The digest of a body, as the build writes it.
async function empreinte(corps) {
  const d = new Uint8Array(await crypto.subtle.digest('SHA-256', corps));
  return `sha256-${btoa(String.fromCharCode(...d))}`;
}

// A kept file as it should be, or null: a copy that no longer matches its
// digest (a damaged disk, a cache written by hand) is dropped.
async function verifie(c, nom) {
  const url = new URL(nom, RACINE).href;
  const r = await c.match(url);
  if (!r) return null;
  const corps = await r.arrayBuffer();
  if (await empreinte(corps) === FICHIERS[nom]) return new Response(corps, r);
  await c.delete(url);
  return null;
}

// A kept file fetched again, checked, and kept; null if it cannot be had.
async function recharge(c, nom) {
  const r = await fetch(requete(nom)).catch(() => null);
  if (!r || !r.ok) return null;
  await c.put(new URL(nom, RACINE).href, r.clone());
  return r;
}

// After a damaged or missing file, every file checked and what is wrong
// fetched again: the cache whole once more, as far as the network allows.
const repare = (c) => Promise.all(ESSENTIELS.map(async (nom) => {
  if (!await verifie(c, nom)) await recharge(c, nom);
}));

self.addEventListener('fetch', (e) => {
  const r = e.request;
  if (r.method !== 'GET') return;
  const url = r.url.split(/[?#]/)[0];
  // The page under its every address: ./, index.html, with a query.
  const page = r.mode === 'navigate' && (url === RACINE || url === RACINE + 'index.html');
  const nom = page ? 'index.html' : r.url.startsWith(RACINE) && r.url.slice(RACINE.length);
  if (!nom || !Object.hasOwn(FICHIERS, nom)) return;
  // A kept file is served only as its digest says; otherwise it is fetched
  // again as this build's, or, failing that, as the server has it now.
  e.respondWith(caches.open(CACHE).then(async (c) => {
    const garde = await verifie(c, nom);
    if (garde) return garde;
    const neuve = await recharge(c, nom);
    e.waitUntil(repare(c).catch(() => {}));
    return neuve || fetch(r);
  }));
});
