// SPDX-License-Identifier: MIT
// The page installable and offline: its manifest and icons, the service
// worker's one cache per build, updates that never mix two builds; and the
// sentence that stands in for the board where the game cannot run.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const { ouvre, demarre, recharge, surveille, pret, SITE } = require('./navigateur.js');

const VERSION_SITE = path.join(__dirname, '..', 'version_site.js');
// The files the service worker keeps, as the build lists them: all but the
// icons at its install, each icon once the browser asks for it.
const ICONES = ['icone-192.png', 'icone-512.png'];
// The page's modules: the test build's measuring hooks (mesure.js) among them.
const MODULES = ['jeu.js', 'coeur.js', 'page.js', 'lien.js', 'vue.js', 'stockage.js', 'reprise.js', 'resultats.js',
  'niveaux.js', 'sortie.js', 'mesure.js', 'sections.js', 'nom.js', 'editeur.js', 'plateaux.js', 'jour.js'];
const GARDES = ['index.html', 'demarrage.js', 'vorel.css', 'vorel.webmanifest', ...ICONES,
  'net.vorel.vorel.svg', 'vorel.js', 'vorel.wasm', 'vue.css', 'editeur.css', 'jour.css', ...MODULES];
const INSTALLES = GARDES.filter((f) => !ICONES.includes(f));

let o;
before(async () => {
  o = await ouvre();
});
after(async () => {
  if (o) await o.ferme();
});

// A copy of the built site, to change as a new build would.
// No server any more and the browser offline: the page reloads from its
// cache and plays a move (I to the right).
async function joueHorsLigne(v, page) {
  await new Promise((ok) => {
    v.serveur.close(ok);
    v.serveur.closeAllConnections();
  });
  await page.setOfflineMode(true);
  await recharge(page);
  await page.click('#pion-I');
  await page.waitForFunction(() => document.getElementById('memo1').textContent.split('\n').length >= 8);
}

function copieSite() {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), 'vorel-site-'));
  for (const f of fs.readdirSync(SITE)) fs.copyFileSync(path.join(SITE, f), path.join(d, f));
  return d;
}
// Writes the site's service worker again, as the build would for the files
// as they are now: the built worker, its version and digests taken out.
function versionne(dossier, fichiers = GARDES.map((f) => path.join(dossier, f))) {
  const travailleur = path.join(dossier, 'hors_ligne.js');
  const modele = path.join(dossier, 'modele.js');
  const bloc = /^const VERSION = '[0-9a-f]{16}';\nconst FICHIERS = \{[^}]*\};\n/m;
  assert.match(fs.readFileSync(travailleur, 'utf8'), bloc);
  fs.writeFileSync(modele, fs.readFileSync(travailleur, 'utf8').replace(bloc, '// @SITE@\n'));
  execFileSync(process.execPath, [VERSION_SITE, modele, travailleur, ...fichiers]);
  fs.rmSync(modele);
  return fs.readFileSync(travailleur, 'utf8').match(/^const VERSION = '([0-9a-f]{16})';$/m)[1];
}
const controlee = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
const cachesDe = (page) => page.evaluate(async () => {
  const r = {};
  for (const n of await caches.keys()) {
    r[n] = (await (await caches.open(n)).keys()).map((q) => q.url.slice(q.url.lastIndexOf('/') + 1)).sort();
  }
  return r;
});
const texte = (page, f) => page.evaluate(async (nom) => (await fetch(nom)).text(), f);
// Asks the service worker for an update: 'installed' (waiting), 'redundant'
// (failed), or 'none' when the script is the same.
const miseAJour = (page) => page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  await r.update().catch(() => {});
  const w = r.installing || r.waiting;
  if (!w) return 'none';
  if (w.state === 'installed' || w.state === 'redundant') return w.state;
  return new Promise((fin) => w.addEventListener('statechange', () => {
    if (w.state === 'installed' || w.state === 'redundant') fin(w.state);
  }));
});

test('installable: a French manifest, its icons at their sizes, the theme colour', async () => {
  const { page } = o;
  const m = await page.evaluate(async () => {
    const r = await fetch(document.querySelector('link[rel=manifest]').href);
    return r.json();
  });
  assert.equal(m.name, 'Vorel');
  assert.equal(m.lang, 'fr');
  assert.equal(m.display, 'standalone');
  assert.deepEqual([m.start_url, m.scope], ['./', './']);
  assert.match(m.description, /taquin.*solveur/);
  assert.match(m.theme_color, /^#[0-9a-f]{6}$/);
  assert.equal(await page.$eval('meta[name=theme-color]', (e) => e.content), m.theme_color);
  assert.deepEqual(m.icons.map((i) => [i.src, i.sizes, i.type]), [
    ['icone-192.png', '192x192', 'image/png'],
    ['icone-512.png', '512x512', 'image/png'],
    ['net.vorel.vorel.svg', 'any', 'image/svg+xml'],
  ]);
  // Each PNG is the size it says: its IHDR, and a square.
  for (const i of m.icons.filter((x) => x.type === 'image/png')) {
    const [w, h] = await page.evaluate(async (src) => {
      const d = new DataView(await (await fetch(src)).arrayBuffer());
      return [d.getUint32(16), d.getUint32(20)];
    }, i.src);
    assert.equal(`${w}x${h}`, i.sizes, i.src);
  }
});

test('after one visit the page loads and plays with the network cut', { timeout: 60000 }, async () => {
  const v = await ouvre();
  try {
    const { page } = v;
    await controlee(page);
    // One cache, named after the version of the build, with every file but
    // the icons, and an icon once asked for.
    const version = fs.readFileSync(path.join(SITE, 'hors_ligne.js'), 'utf8').match(/VERSION = '(\w+)'/)[1];
    const cache = `vorel ${v.url} ${version}`;
    assert.deepEqual(await cachesDe(page), { [cache]: [...INSTALLES].sort() });
    assert.equal(await page.evaluate(async () => (await fetch('icone-192.png')).status), 200);
    await page.waitForFunction(async (n, k) => (await (await caches.open(n)).keys()).length === k,
      { timeout: 10000 }, cache, INSTALLES.length + 1);
    assert.deepEqual(await cachesDe(page), { [cache]: [...INSTALLES, 'icone-192.png'].sort() });

    // No server any more, and the browser offline.
    await joueHorsLigne(v, page);
    assert.equal(await page.$eval('#memo1', (m) => m.textContent.split('\n').at(-2)), '*I*J');
    assert.equal(await page.$eval('#panne-chargement', (p) => p.hidden), true);
    assert.deepEqual(v.erreurs, []);
  } finally {
    await v.ferme();
  }
});

// A first visit: the worker keeps the files the page has just loaded without
// asking the server again, the page itself included (loaded as ./), and
// leaves the icons until they are asked for. The tab's icon may be asked for
// twice: the browser may fetch it for itself, outside the page's HTTP cache.
test('a first visit asks the server for each file once, and for no icon', { timeout: 60000 }, async () => {
  const { serveur, url, navigateur, ferme } = await demarre();
  try {
    const demandes = [];
    serveur.on('request', (q) => demandes.push(q.url));
    const page = await navigateur.newPage();
    const { erreurs } = surveille(page, url);
    await page.goto(url, { waitUntil: 'load' });
    await pret(page);
    await controlee(page);
    const fois = {};
    for (const d of demandes) fois[d] = (fois[d] || 0) + 1;
    const icone = '/net.vorel.vorel.svg';
    if (fois[icone] === 2) fois[icone] = 1;
    const attendu = Object.fromEntries(['/', '/hors_ligne.js', ...INSTALLES.filter((f) => f !== 'index.html').map((f) => `/${f}`)]
      .map((d) => [d, 1]));
    assert.deepEqual(fois, attendu);
    assert.deepEqual(erreurs, []);
  } finally {
    await ferme();
  }
});

test('the cache version is a digest of every file it keeps', () => {
  const d = copieSite();
  try {
    const v1 = versionne(d);
    assert.equal(versionne(d), v1, 'the same files, the same version');
    for (const f of ['vorel.wasm', 'index.html']) {
      fs.appendFileSync(path.join(d, f), '\n');
      assert.notEqual(versionne(d), v1, `${f} changed`);
    }
  } finally {
    fs.rmSync(d, { recursive: true, force: true });
  }
});

test('an update: the new build waits whole in its own cache, a page keeps its files, the old cache goes after',
  { timeout: 90000 }, async () => {
    const d = copieSite();
    const v = await ouvre({ site: d });
    try {
      const { page, navigateur, url } = v;
      await controlee(page);
      const ancien = await texte(page, 'vorel.css');
      const [cache1] = Object.keys(await cachesDe(page));

      // A new build: vorel.css changes, and the worker with it.
      fs.appendFileSync(path.join(d, 'vorel.css'), '/* nouvelle version */\n');
      const version2 = versionne(d);
      assert.equal(await miseAJour(page), 'installed');
      const caches2 = await cachesDe(page);
      assert.deepEqual(Object.keys(caches2).sort(), [cache1, `vorel ${url} ${version2}`].sort());
      assert.deepEqual(caches2[`vorel ${url} ${version2}`], [...INSTALLES].sort());
      // The open page still gets the files of the build it was served.
      assert.equal(await texte(page, 'vorel.css'), ancien);
      await recharge(page);
      assert.equal(await texte(page, 'vorel.css'), ancien);

      // Once no page uses the old build, the new one takes over and the old cache goes.
      await page.close();
      const suivante = await navigateur.newPage();
      // A page opened while the closed one is still going away is the old
      // worker's client again and keeps it in place: each try leaves the
      // site before the next, until the new build has taken over.
      const seul = `vorel ${url} ${version2}`;
      let cles = '';
      for (let essai = 0; essai < 60 && cles !== seul; essai++) {
        if (essai > 0) {
          await suivante.goto('about:blank');
          await new Promise((fin) => setTimeout(fin, 500));
        }
        await suivante.goto(url, { waitUntil: 'load' });
        cles = await suivante.evaluate(async () => (await caches.keys()).join());
      }
      assert.equal(cles, seul);
      await recharge(suivante);
      assert.match(await texte(suivante, 'vorel.css'), /nouvelle version/);
      assert.deepEqual(v.erreurs, []);
    } finally {
      await v.ferme();
      fs.rmSync(d, { recursive: true, force: true });
    }
  });

test('a new worker whose files are not all of its build yet does not install', { timeout: 60000 }, async () => {
  const d = copieSite();
  const v = await ouvre({ site: d });
  try {
    const { page } = v;
    await controlee(page);
    const avant = await cachesDe(page);
    // The worker of a build where vorel.wasm changed, served before that wasm.
    const ailleurs = fs.mkdtempSync(path.join(os.tmpdir(), 'vorel-build-'));
    const nouveau = path.join(ailleurs, 'vorel.wasm');
    fs.copyFileSync(path.join(d, 'vorel.wasm'), nouveau);
    fs.appendFileSync(nouveau, Buffer.from([0]));
    versionne(d, GARDES.map((f) => (f === 'vorel.wasm' ? nouveau : path.join(d, f))));
    fs.rmSync(ailleurs, { recursive: true });
    assert.equal(await miseAJour(page), 'redundant');
    assert.deepEqual(await cachesDe(page), avant);
    await recharge(page);
    assert.deepEqual(v.erreurs, []);
  } finally {
    await v.ferme();
    fs.rmSync(d, { recursive: true, force: true });
  }
});

// The digest of each kept file, as the worker of the page's build knows it,
// and as each cache of the page's origin holds it: { cache: { file: ok } }.
const verifies = (page) => page.evaluate(async () => {
  const attendus = {};
  const source = await (await fetch('hors_ligne.js')).text();
  Object.assign(attendus, JSON.parse(source.match(/const FICHIERS = (\{[^}]*\});/)[1]));
  const r = {};
  for (const n of await caches.keys()) {
    r[n] = {};
    for (const q of await (await caches.open(n)).keys()) {
      const corps = await (await (await caches.open(n)).match(q)).arrayBuffer();
      const d = new Uint8Array(await crypto.subtle.digest('SHA-256', corps));
      const nom = q.url.slice(q.url.lastIndexOf('/') + 1);
      r[n][nom] = `sha256-${btoa(String.fromCharCode(...d))}` === attendus[nom];
    }
  }
  return r;
});

test('a damaged file in the cache is dropped, fetched again, and the cache made whole', { timeout: 60000 },
  async () => {
    const v = await ouvre();
    try {
      const { page, url } = v;
      await controlee(page);
      const [cache] = Object.keys(await cachesDe(page));
      // The game's wasm and an icon the page does not load, damaged on disk.
      await page.evaluate(async (n) => {
        const c = await caches.open(n);
        await c.put('vorel.wasm', new Response('abîmé', { headers: { 'Content-Type': 'application/wasm' } }));
        await c.put('icone-512.png', new Response('abîmé', { headers: { 'Content-Type': 'image/png' } }));
      }, cache);
      const tous = Object.fromEntries([...INSTALLES, 'icone-512.png'].map((f) => [f, true]));
      assert.notDeepEqual(await verifies(page), { [cache]: tous });
      await recharge(page);
      assert.equal(await page.$eval('#panne-chargement', (p) => p.hidden), true);
      // The icon when the browser asks for it: what is served is the real one.
      const icone = fs.readFileSync(path.join(SITE, 'icone-512.png'));
      assert.deepEqual(Buffer.from(await page.evaluate(async () => [...new Uint8Array(await (await fetch('icone-512.png')).arrayBuffer())])), icone);
      await page.waitForFunction(async (n, k) => (await (await (await caches.open(n)).match('icone-512.png')).arrayBuffer()).byteLength > 100
        && (await (await caches.open(n)).keys()).length === k, { timeout: 10000 }, cache, INSTALLES.length + 1);
      assert.deepEqual(await verifies(page), { [cache]: tous });
      // Whole again: the game loads and plays with the network cut.
      await joueHorsLigne(v, page);
      assert.deepEqual(v.erreurs, []);
      assert.ok(url);
    } finally {
      await v.ferme();
    }
  });

test('two copies of the site on one origin keep each other\'s cache; a copy drops only its own older ones',
  { timeout: 90000 }, async () => {
    const racine = fs.mkdtempSync(path.join(os.tmpdir(), 'vorel-origine-'));
    const copies = ['a', 'b'].map((c) => {
      const d = copieSite();
      fs.renameSync(d, path.join(racine, c));
      return path.join(racine, c);
    });
    // A change in /b/ only: the two copies are two builds.
    fs.appendFileSync(path.join(copies[1], 'vorel.css'), '/* b */\n');
    versionne(copies[1]);
    const v = await ouvre({ site: racine, chemin: 'a/' });
    try {
      const { page, url, navigateur } = v;
      await controlee(page);
      const [cacheA] = Object.keys(await cachesDe(page));
      // Caches named as before copies were told apart: one of each copy.
      await page.evaluate(async (base) => {
        for (const [n, f] of [['vorel-00000000000000aa', 'a/index.html'], ['vorel-00000000000000bb', 'b/index.html']]) {
          await (await caches.open(n)).put(base + f, new Response('ancien'));
        }
      }, url);
      const b = await navigateur.newPage();
      const surB = surveille(b, url);
      await b.goto(`${url}b/`, { waitUntil: 'load' });
      await pret(b);
      await controlee(b);
      await b.waitForFunction(async () => (await caches.keys()).length === 3, { timeout: 30000 });
      const noms = Object.keys(await cachesDe(b)).sort();
      assert.equal(noms.length, 3, noms.join());
      assert.ok(noms.includes(cacheA), noms.join());
      assert.ok(noms.includes('vorel-00000000000000aa'), noms.join());
      assert.ok(noms.some((n) => n.startsWith(`vorel ${url}b/ `)), noms.join());
      assert.deepEqual((await cachesDe(b))[cacheA], [...INSTALLES].sort());
      await b.close();
      assert.deepEqual(surB.erreurs, []);

      // /a/ still opens and plays offline.
      await joueHorsLigne(v, page);
      assert.deepEqual(v.erreurs, []);
    } finally {
      await v.ferme();
      fs.rmSync(racine, { recursive: true, force: true });
    }
  });

// The site served from a folder by a host that lets browsers keep every file
// for an hour, with no way to revalidate it.
function serveurMaxAge(dossier) {
  const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  return http.createServer((req, res) => {
    let nom = new URL(req.url, 'http://h').pathname.slice(1) || 'index.html';
    if (!/^[\w.-]+$/.test(nom)) nom = '';
    fs.readFile(path.join(dossier, nom), (erreur, corps) => {
      if (erreur || !nom) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(nom)] || 'application/octet-stream',
        'Cache-Control': 'max-age=3600' });
      res.end(corps);
    });
  });
}

test('behind a host sending max-age, a new build installs from the server, not from the browser\'s HTTP cache',
  { timeout: 90000 }, async () => {
    const d = copieSite();
    const serveur = serveurMaxAge(d);
    await new Promise((ok) => serveur.listen(0, '127.0.0.1', ok));
    const url = `http://127.0.0.1:${serveur.address().port}/`;
    const contexte = await o.navigateur.createBrowserContext();
    try {
      const page = await contexte.newPage();
      const { erreurs } = surveille(page, url);
      await page.goto(url, { waitUntil: 'load' });
      await pret(page);
      await controlee(page);
      // The first visit kept every file in the HTTP cache, fresh for an hour.
      fs.appendFileSync(path.join(d, 'vorel.css'), '/* nouvelle version */\n');
      const version2 = versionne(d);
      assert.equal(await miseAJour(page), 'installed');
      const css = await page.evaluate(async (n) => (await (await caches.open(n)).match('vorel.css')).text(),
        `vorel ${url} ${version2}`);
      assert.match(css, /nouvelle version/);
      assert.deepEqual(erreurs, []);
    } finally {
      await contexte.close();
      await new Promise((ok) => {
        serveur.close(ok);
        serveur.closeAllConnections();
      });
      fs.rmSync(d, { recursive: true, force: true });
    }
  });

// A page of its own, with no service worker from the other tests.
async function pageNeuve() {
  const contexte = await o.navigateur.createBrowserContext();
  const page = await contexte.newPage();
  return { page, contexte, ...surveille(page, o.url) };
}
const panneVue = (page) => page.evaluate(() => ({
  panne: [...document.querySelectorAll('.panne')].filter((p) => p.checkVisibility()).map((p) => [p.id, p.textContent]),
  fenetre: document.getElementById('vorel').checkVisibility(),
}));
const PANNES = {
  fichier: 'Ouverte depuis un fichier, cette page ne peut pas lancer le jeu : servez-la par HTTP, par exemple avec '
    + 'bash scripts/web.sh.',
  wasm: 'Ce navigateur ne peut pas faire tourner le jeu, qui a besoin de WebAssembly.',
  chargement: 'Le jeu n\'a pas pu être chargé : vérifiez la connexion, puis rechargez la page.',
};

test('opened from disk, one sentence in place of the board, and no error', async () => {
  const p = await pageNeuve();
  try {
    await p.page.goto(`file://${path.join(SITE, 'index.html')}`, { waitUntil: 'load' });
    assert.deepEqual(await panneVue(p.page), { panne: [['panne-fichier', PANNES.fichier]], fenetre: false });
    assert.deepEqual(p.erreurs, []);
  } finally {
    await p.contexte.close();
  }
});

test('where WebAssembly cannot load: none at all, a .wasm that fails to fetch or to instantiate', async () => {
  const cas = [
    { nom: 'no WebAssembly', sans: true, panne: 'panne-wasm', texte: PANNES.wasm },
    { nom: 'HTTP 404', reponse: { status: 404, body: 'Introuvable' }, panne: 'panne-chargement',
      texte: PANNES.chargement, attendues: [/Failed to load resource.* 404/, /^HTTP 404: .*vorel\.wasm$/] },
    { nom: 'not WebAssembly', reponse: { status: 200, contentType: 'application/wasm', body: 'pas du wasm' },
      panne: 'panne-chargement', texte: PANNES.chargement },
    { nom: 'network failure', coupe: true, panne: 'panne-chargement', texte: PANNES.chargement,
      attendues: [/Failed to load resource.*ERR_FAILED/, /^requestfailed: .*vorel\.wasm$/] },
  ];
  for (const c of cas) {
    const p = await pageNeuve();
    try {
      const demandes = [];
      p.page.on('request', (r) => demandes.push(r.url().slice(r.url().lastIndexOf('/') + 1)));
      if (c.sans) await p.page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
      await p.page.setRequestInterception(true);
      p.page.on('request', (r) => {
        if (!r.url().endsWith('/vorel.wasm')) r.continue();
        else if (c.coupe) r.abort('failed');
        else r.respond(c.reponse);
      });
      await p.page.goto(o.url, { waitUntil: 'load' });
      await p.page.waitForFunction((id) => !document.getElementById(id).hidden, { timeout: 10000 }, c.panne);
      assert.deepEqual(await panneVue(p.page), { panne: [[c.panne, c.texte]], fenetre: false }, c.nom);
      if (c.sans) {
        for (const f of ['jeu.js', 'vorel.js']) assert.ok(!demandes.includes(f), `${c.nom}: ${f} is not even loaded`);
      }
      const attendues = c.attendues || [];
      assert.equal(p.erreurs.length, attendues.length, `${c.nom}: ${p.erreurs.join('\n')}`);
      p.erreurs.forEach((e) => assert.ok(attendues.some((a) => a.test(e)), `${c.nom}: ${e}`));
    } finally {
      await p.contexte.close();
    }
  }
});
