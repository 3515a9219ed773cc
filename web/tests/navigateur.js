// SPDX-License-Identifier: MIT
// The built site served on the loopback and opened in headless Chromium.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const assert = require('node:assert/strict');
const puppeteer = require('puppeteer-core');
const { creeServeur } = require('../serveur.js');

const SITE = path.resolve(process.env.VOREL_SITE || path.join(__dirname, '..', '..', 'build-web', 'site'));
const CHROMIUM = process.env.VOREL_CHROMIUM || '/usr/bin/chromium';

// The width at which the window is shown 1:1: its 571 pixels, the frame's
// border and the page's side padding.
const LARGEUR_1_1 = 571 + 2 + 2 * 12;

// What a page reports as wrong (erreurs) and what it asks of other sites
// than url (externes).
function surveille(page, url) {
  const erreurs = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn') erreurs.push(`console.${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => erreurs.push(`pageerror: ${e.message}`));
  page.on('requestfailed', (r) => erreurs.push(`requestfailed: ${r.url()}`));
  page.on('response', (r) => {
    if (r.status() >= 400) erreurs.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  const externes = [];
  page.on('request', (r) => {
    if (!r.url().startsWith(url) && !r.url().startsWith('data:')) externes.push(r.url());
  });
  return { erreurs, externes };
}

// Resolves once two frames are drawn: the page's resize observer, which
// scales the window to its frame, runs before a frame is painted, not when
// the screen changes.
const rendu = (page) => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));

// Resolves once the game waits for the player, its window drawn at its scale.
async function pret(page) {
  await page.waitForSelector('html[data-pret="1"]');
  await rendu(page);
}
// A fresh page, ready, on the home board: a board played is kept in the
// address's fragment, and the game in the tab's storage, which a reload
// would both bring back. A new visit to the plain address starts afresh (the
// same address again makes no history entry).
async function recharge(page) {
  const [adresse] = page.url().split('#');
  await page.goto(adresse, { waitUntil: 'load' });
  await pret(page);
}

// The page afresh on another screen, ready.
async function surEcran(page, viewport) {
  await page.setViewport(viewport);
  await recharge(page);
}

// The site (default: the built one) served on the loopback, and a headless
// Chromium of its own profile; ferme stops both and removes the profile.
async function demarre(site = SITE) {
  const serveur = creeServeur(site);
  await new Promise((ok) => serveur.listen(0, '127.0.0.1', ok));
  const url = `http://127.0.0.1:${serveur.address().port}/`;
  const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'vorel-chromium-'));
  const navigateur = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profil,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
  });
  const ferme = async () => {
    await navigateur.close();
    await new Promise((ok) => {
      serveur.close(ok);
      serveur.closeAllConnections();
    });
    fs.rmSync(profil, { recursive: true, force: true });
  };
  return { serveur, url, navigateur, ferme };
}

// Opens the site (at chemin under the served folder) in a screen of that
// width unless told (ecran: puppeteer's viewport); resolves once the game
// waits for the player. erreurs collects everything the page reports as wrong.
async function ouvre({ ecran = { width: LARGEUR_1_1, height: 900 }, site = SITE, chemin = '' } = {}) {
  const { serveur, url, navigateur, ferme } = await demarre(site);
  try {
    const page = await navigateur.newPage();
    await page.setViewport(ecran);
    const { erreurs, externes } = surveille(page, url);
    await page.goto(url + chemin, { waitUntil: 'load' });
    await pret(page);
    return { page, url, erreurs, externes, ferme, navigateur, serveur };
  } catch (e) {
    await ferme();
    throw e;
  }
}

// One page for a whole test file: opened before its first test (then handed
// to ouvert), closed after its last, and after each test nothing reported
// wrong and nothing asked of another site. Its fields are those of ouvre's
// answer, once opened. (Node 20 runs a file's top-level before hooks side by
// side: hence ouvert, rather than a second hook.)
function pageDuFichier(ouvert = () => {}) {
  const { before, after, afterEach } = require('node:test');
  const o = {};
  before(async () => {
    Object.assign(o, await ouvre());
    ouvert(o.page);
  });
  after(async () => {
    if (o.ferme) await o.ferme();
  });
  afterEach(() => {
    assert.deepEqual(o.erreurs, []);
    assert.deepEqual(o.externes, []);
  });
  return o;
}

// The colours painted in a rectangle of the page (clip, CSS pixels), [r, g, b]
// at each point given in the screenshot's own pixels; with no points, along
// its whole first row.
async function couleurs(page, clip, points) {
  const png = await page.screenshot({ encoding: 'base64', clip });
  // Decoded from its bytes: the site's policy loads no image from a data: URL.
  return page.evaluate(async (png64, pts) => {
    const octets = Uint8Array.from(atob(png64), (c) => c.charCodeAt(0));
    const i = await createImageBitmap(new Blob([octets], { type: 'image/png' }));
    const c = document.createElement('canvas');
    [c.width, c.height] = [i.width, i.height];
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(i, 0, 0);
    return (pts || Array.from({ length: i.width }, (_, x) => [x, 0]))
      .map(([x, y]) => [...g.getImageData(x, y, 1, 1).data.slice(0, 3)]);
  }, png, points);
}

// Times "Solveur" in the page: from its click to the hint shown again, the
// playback over. Resolves to the seconds once that has come.
async function chronometreSolveur(page, lance, timeout = 300000) {
  await page.evaluate(() => {
    const lj = document.getElementById('lbljeu');
    window.debut = window.fin = undefined;
    document.getElementById('solveur').addEventListener('click', () => { window.debut = performance.now(); });
    new MutationObserver(() => {
      if (!lj.hidden && window.debut) window.fin = performance.now();
    }).observe(lj, { attributes: true });
  });
  await lance();
  await page.waitForFunction(() => window.fin, { timeout, polling: 500 });
  return page.evaluate(() => (window.fin - window.debut) / 1000);
}

// The game window as the view, where the page first shows the board view
// (a screen too small for the window at its own size): one tap away.
async function montreFenetre(page) {
  if (await page.$eval('#jeu', (j) => j.dataset.vue) !== 'plateau') return;
  await page.click('#bascule-vue');
  await page.waitForFunction(() => document.getElementById('jeu').dataset.vue === 'fenetre');
  await rendu(page);
}

// One of the page's places shown (sections.js: 'plateau', 'niveaux',
// 'jour', 'resultats', 'creer'), as the player reaches it: one tap on its
// control.
async function section(page, nom) {
  await page.click(`#sections button[data-section="${nom}"]`);
  await page.waitForFunction((n) => document.getElementById('jeu').dataset.section === n, {}, nom);
  await rendu(page);
}

// axe-core on the whole page: no violation, etat saying when it was run.
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
async function sansViolation(page, etat) {
  const r = await page.evaluate(async (source) => {
    if (!window.axe) (0, eval)(source);
    const res = await window.axe.run(document, { resultTypes: ['violations'] });
    return res.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, AXE);
  assert.deepEqual(r, [], etat);
}

module.exports = { section, montreFenetre, sansViolation, demarre, ouvre, pageDuFichier, pret, recharge, surEcran, rendu, couleurs, surveille, chronometreSolveur, SITE, LARGEUR_1_1 };
