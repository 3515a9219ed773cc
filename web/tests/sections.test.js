// SPDX-License-Identifier: MIT
// Where the player is and where to go: the board's name above the board,
// the page's places one tap away and back, the levels' tiles after a solve,
// the finger's prompt that waits, the solver's playback that shows and
// stops, by touch on three phones and by mouse on a computer's screen; no
// layout shift after the first paint, axe-core clean in every place.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { ouvre, section, sansViolation, rendu } = require('./navigateur.js');
const { ACCUEIL, attendsCompte, attendsFragment, compte, coupsNatifs } = require('./jeu_garde.js');
const { niveauxNatifs, natif } = require('./pousse_indice.js');

const TOUCHER = { deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const ECRANS = [
  [{ width: 390, height: 844, ...TOUCHER }, 'toucher'],
  [{ width: 360, height: 640, ...TOUCHER }, 'toucher'],
  [{ width: 844, height: 390, ...TOUCHER }, 'toucher'],
  [{ width: 1366, height: 768 }, 'souris'],
];
const PLACES = ['niveaux', 'jour', 'resultats', 'creer'];
const nomEcran = (e) => `${e.width} × ${e.height}`;

// The layout shifts the page reports, from its first paint on.
const GUETTE_DECALAGES = () => {
  window.decalages = [];
  new PerformanceObserver((l) => {
    for (const e of l.getEntries()) {
      window.decalages.push({ valeur: e.value, recent: e.hadRecentInput,
        sources: (e.sources || []).map((s) => (s.node ? s.node.id || s.node.nodeName : '?')) });
    }
  }).observe({ type: 'layout-shift', buffered: true });
};

// A tap on an element, by touch or by mouse, at its middle.
async function appuie(page, selecteur, maniere) {
  const r = await page.$eval(selecteur, (e) => e.getBoundingClientRect().toJSON());
  const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
  if (maniere === 'toucher') await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}
const ligne = (page) => page.$eval('#nom-texte', (e) => e.textContent);
const attendsLigne = (page, texte) => page.waitForFunction(
  (t) => document.getElementById('nom-texte').textContent === t, { timeout: 20000 }, texte);
const placeMontree = (page) => page.evaluate(() => ({
  jeu: document.getElementById('jeu').dataset.section,
  courant: [...document.querySelectorAll('#sections [aria-current="page"]')].map((b) => b.dataset.section),
  vues: [...document.querySelectorAll('section.section')].filter((s) => s.checkVisibility()).map((s) => s.id),
}));
const attendsPlace = (page, nom) => page.waitForFunction(
  (n) => document.getElementById('jeu').dataset.section === n, { timeout: 5000 }, nom);

test('each place one tap away from the first screen and back, by touch on three phones and by mouse; the back button '
  + 'goes back; axe-core clean in each; no layout shift after the first paint', { timeout: 240000 }, async (t) => {
  for (const [ecran, maniere] of [...ECRANS, [{ width: 1920, height: 1080 }, 'souris']]) {
    const nom = nomEcran(ecran);
    const o = await ouvre({ ecran });
    try {
      const { page } = o;
      await page.evaluateOnNewDocument(GUETTE_DECALAGES);
      await page.reload({ waitUntil: 'load' });
      await page.waitForSelector('html[data-pret="1"]');
      await attendsLigne(page, 'Départ · optimum 116');
      // The lists and the challenges in, then two frames.
      await page.waitForFunction(() => document.querySelectorAll('#niveaux .chapitre').length > 0
        && document.querySelectorAll('#defis a').length > 1, { timeout: 30000 });
      await rendu(page);
      // No input has come yet: every shift counts, those the browser marks
      // as just after one (the reload) included.
      const decalages = await page.evaluate(() => window.decalages);
      const total = decalages.reduce((s, d) => s + d.valeur, 0);
      t.diagnostic(`${nom}: layout shift ${total}`);
      assert.deepEqual(decalages, [], `${nom}: no layout shift`);

      // Each control at scroll 0, in the screen, a finger's size on touch.
      const boites = await page.$$eval('#sections button, #bascule-vue, #recommencer', (bs) => bs
        .filter((b) => b.checkVisibility())
        .map((b) => [b.dataset.section || b.id, ...Object.values(b.getBoundingClientRect().toJSON()).slice(0, 4)
          .map(Math.round)]));
      t.diagnostic(`${nom}: ${JSON.stringify(boites)}`);
      assert.deepEqual(boites.filter(([n]) => PLACES.includes(n)).map(([n]) => n), PLACES, nom);
      for (const [n, x, y, w, h] of boites) {
        assert.ok(x >= 0 && y >= 0 && x + w <= ecran.width && y + h <= ecran.height, `${nom}: ${n} in view`);
        if (maniere === 'toucher') assert.ok(w >= 44 && h >= 44, `${nom}: ${n} is ${w} × ${h}`);
      }

      for (const place of PLACES) {
        await appuie(page, `#sections button[data-section="${place}"]`, maniere);
        await attendsPlace(page, place);
        assert.deepEqual(await placeMontree(page), { jeu: place, courant: [place], vues: [`section-${place}`] },
          `${nom}: ${place}`);
        const titre = await page.$eval(`#section-${place} h2`, (h) => h.getBoundingClientRect().top);
        assert.ok(titre >= 0 && titre < ecran.height, `${nom}: ${place} in view`);
        // On a phone a place is a view of its own: no board above it.
        if (maniere === 'toucher') {
          assert.deepEqual(await page.$$eval('#vue-plateau, #plateau', (ps) => ps
            .filter((p) => p.checkVisibility({ visibilityProperty: true, opacityProperty: true })).map((p) => p.id)),
          [], `${nom}: ${place} without the board`);
        }
        await sansViolation(page, `${nom}: ${place}`);
        await appuie(page, '#sections button[data-section="plateau"]', maniere);
        await attendsPlace(page, 'plateau');
        assert.deepEqual(await placeMontree(page), { jeu: 'plateau', courant: ['plateau'], vues: [] }, nom);
      }
      // Back, step by step: the board, the last place, the board, ...
      await page.goBack();
      await attendsPlace(page, 'creer');
      await page.goBack();
      await attendsPlace(page, 'plateau');
      await page.goBack();
      await attendsPlace(page, 'resultats');
      assert.equal(page.url(), o.url, `${nom}: the address stays the board's`);
      assert.deepEqual(o.erreurs, [], nom);
    } finally {
      await o.ferme();
    }
  }
});

// A board typed into the address makes a step of the history that no
// place of the page's marked: Back through the places to it replays none of
// its old positions.
test('back through the places to a board typed into the address keeps the game as it is', { timeout: 60000 },
  async () => {
    const o = await ouvre({ ecran: ECRANS[3][0] });
    try {
      const { page } = o;
      const plateau = 'ABBCABBCDEEFDGHF*I*J';
      await page.evaluate((p) => { location.hash = '#' + p; }, plateau);
      await attendsLigne(page, 'Plateau du lien · optimum ' + coupsNatifs(plateau).length);
      await page.click('#pion-J');
      await attendsCompte(page, 1);
      await appuie(page, '#sections button[data-section="niveaux"]', 'souris');
      await attendsPlace(page, 'niveaux');
      await appuie(page, '#sections button[data-section="plateau"]', 'souris');
      await attendsPlace(page, 'plateau');
      await page.click('#pion-J');
      await attendsCompte(page, 2);
      await page.goBack();
      await attendsPlace(page, 'niveaux');
      await page.goBack();
      await attendsPlace(page, 'plateau');
      await rendu(page);
      assert.equal(await compte(page), 2, 'the game as it was');
      assert.equal(await ligne(page), 'Plateau du lien · optimum ' + coupsNatifs(plateau).length);
      assert.deepEqual(o.erreurs, []);
    } finally {
      await o.ferme();
    }
  });

// The board's name after opening each kind of board, by the page's own
// controls; « Recommencer » on a level brings back its start.
test('the board\'s name: Départ, a level with its chapter, the day\'s board with its number, a challenge, a link\'s '
  + 'board, a board of the player\'s own, each with its optimum; « Recommencer » on a level', { timeout: 180000 },
async () => {
  const o = await ouvre({ ecran: ECRANS[0][0] });
  try {
    const { page } = o;
    const tape = (s) => appuie(page, s, 'toucher');
    await attendsLigne(page, 'Départ · optimum 116');
    assert.equal(await page.$eval('#nom-texte', (e) => e.getAttribute('aria-live')), 'polite');

    const [premier] = niveauxNatifs();
    await section(page, 'niveaux');
    await tape(`#niveaux a[href="#${premier.texte}"]`);
    await attendsLigne(page, `Niveau 1 · chapitre 1 · optimum ${premier.optimum}`);
    assert.equal(await page.$eval('#jeu', (j) => j.dataset.section), 'plateau', 'the board shown');
    // Two moves, then « Recommencer »: the level's start, still the level.
    const [c1, c2] = coupsNatifs(premier.texte);
    await page.evaluate((coups) => coups.forEach((c) => Vorel.page.envoie('pousse', c.charCodeAt(0) - 65, Number(c[1]))),
      [c1, c2]);
    await attendsCompte(page, 2);
    await tape('#recommencer');
    await attendsCompte(page, 0);
    assert.equal(await page.evaluate(() => location.hash), '#' + premier.texte);
    assert.equal(await ligne(page), `Niveau 1 · chapitre 1 · optimum ${premier.optimum}`);

    await section(page, 'jour');
    await page.waitForSelector('#jour a', { timeout: 20000 });
    const jour = await page.evaluate(() => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    });
    const [, plateauJour, optimumJour, numero] = natif('--du-jour', jour).trim().split(/\s+/);
    assert.equal(await page.$eval('#jour a', (a) => a.getAttribute('href')), `#jour-${numero}`);
    await tape('#jour a');
    await attendsFragment(page, '#' + plateauJour);
    await attendsLigne(page, `Plateau du jour n° ${numero} · optimum ${optimumJour}`);

    await page.waitForFunction(() => document.querySelectorAll('#defis a').length > 1, { timeout: 20000 });
    const [href, texte] = await page.$eval('#defis li:nth-child(2) a', (a) => [a.getAttribute('href'), a.textContent]);
    const loin = /sortie en (\d+) coups/.exec(texte)[1];
    await page.$eval('#defis li:nth-child(2) a', (a) => a.click());
    await attendsLigne(page, `Défi 1 · optimum ${loin}`);
    await page.$eval('#defis li:first-child a', (a) => a.click());
    await attendsLigne(page, 'Départ · optimum 116');

    // A board typed into the address, and one of the player's own.
    await page.evaluate((h) => { location.hash = h; }, href);
    await attendsLigne(page, `Plateau du lien · optimum ${loin}`);
    await page.evaluate((jeu) => Vorel.lien.ouvre(jeu, { sorte: 'perso', numero: 0 }), ACCUEIL);
    await attendsLigne(page, 'Mon plateau · optimum 116');
    // A level number that is none is a link's board.
    await page.evaluate((jeu) => Vorel.lien.ouvre(jeu, { sorte: 'niveau', numero: 100000 }), premier.texte);
    await attendsLigne(page, `Plateau du lien · optimum ${premier.optimum}`);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme();
  }
});

test('a level solved by hand: its tile ✓ with the best and ★, the next level marked, « Niveau suivant » on the '
  + 'board\'s line opens it', { timeout: 120000 }, async () => {
  const o = await ouvre({ ecran: ECRANS[3][0] });
  try {
    const { page } = o;
    const [premier, deuxieme] = niveauxNatifs();
    await section(page, 'niveaux');
    const tuile = (n) => page.$eval(`#niveaux a[href="#${n.texte}"]`, (a) => ({
      prochain: a.classList.contains('prochain'), marque: a.querySelector('.marque [aria-hidden]')?.textContent || '',
      image: a.querySelectorAll('.miniature > span').length }));
    assert.deepEqual(await tuile(premier), { prochain: true, marque: '', image: 10 });
    assert.deepEqual(await tuile(deuxieme), { prochain: false, marque: '', image: 10 });
    await page.click(`#niveaux a[href="#${premier.texte}"]`);
    await attendsLigne(page, `Niveau 1 · chapitre 1 · optimum ${premier.optimum}`);
    assert.equal(await page.$eval('#nom-suivant', (b) => b.hidden), true);
    const coups = coupsNatifs(premier.texte);
    for (const [k, c] of coups.entries()) {
      await page.evaluate((m) => Vorel.page.envoie('pousse', m.charCodeAt(0) - 65, Number(m[1])), c);
      await attendsCompte(page, k + 1);
    }
    await page.waitForSelector('#nom-suivant:not([hidden])', { timeout: 10000 });
    await section(page, 'niveaux');
    assert.deepEqual(await tuile(premier), { prochain: false, marque: `✓ ${premier.optimum} ★`, image: 10 });
    assert.deepEqual(await tuile(deuxieme), { prochain: true, marque: '', image: 10 });
    await section(page, 'plateau');
    await page.click('#nom-suivant');
    await attendsLigne(page, `Niveau 2 · chapitre 1 · optimum ${deuxieme.optimum}`);
    assert.equal(await page.evaluate(() => location.hash), '#' + deuxieme.texte);
    assert.equal(await page.$eval('#nom-suivant', (b) => b.hidden), true);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme();
  }
});

// I brought to the bottom row's second cell can go either way: a tap on it
// asks where, and waits.
test('the finger\'s prompt in the board view: the piece and its two destinations marked, « Touchez la destination », '
  + 'still there past 3 s, answered by a tap on a destination, cancelled by a tap elsewhere', { timeout: 120000 },
async () => {
  const o = await ouvre({ ecran: ECRANS[0][0] });
  try {
    const { page } = o;
    const tape = (s) => appuie(page, s, 'toucher');
    const invite = () => page.evaluate(() => ({
      invitee: [...document.querySelectorAll('.tuile.invitee')].map((t) => t.dataset.lettre),
      destinations: [...document.querySelectorAll('#vue-plateau .destination')]
        .map((d) => `${d.dataset.sens} ${d.style.left} ${d.style.top}`).sort(),
      ligne: document.getElementById('vue-ligne').checkVisibility() ? document.getElementById('vue-ligne-texte').textContent : '',
    }));
    const aucune = { invitee: [], destinations: [], ligne: '' };
    await tape('#tuile-I');
    await attendsCompte(page, 1);
    await tape('#tuile-I');
    await page.waitForSelector('.tuile.invitee');
    const demande = { invitee: ['I'], destinations: ['droite 50% 80%', 'gauche 0% 80%'],
      ligne: 'Touchez la destination' };
    assert.deepEqual(await invite(), demande);
    await sansViolation(page, 'the prompt');
    // No time limit: it waits on.
    await new Promise((ok) => setTimeout(ok, 3500));
    assert.deepEqual(await invite(), demande, 'past 3 s');
    assert.equal(await compte(page), 1);
    // A tap elsewhere, on another piece: given up, nothing moved.
    await tape('#tuile-A');
    await page.waitForFunction(() => !document.querySelector('.tuile.invitee'));
    assert.deepEqual(await invite(), aucune);
    await rendu(page);
    assert.equal(await compte(page), 1);
    // Asked again, answered by a tap on the cell to the left.
    await tape('#tuile-I');
    await page.waitForSelector('.tuile.invitee');
    const r = await page.$eval('#vue-plateau .destination[data-sens="gauche"]', (d) => d.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(r.left + r.width / 2, r.top + r.height / 2);
    await attendsCompte(page, 2);
    assert.deepEqual(await invite(), aucune);
    assert.equal(await page.$eval('#memo1', (m) => m.textContent.split('\n').slice(-6, -1).join('')),
      'ABBCABBCDEEFDGHFI**J');
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme();
  }
});

test('the solver\'s playback in the board view: « Le solveur joue : k / 116 » and « Arrêter », which stops it and keeps '
  + 'the position reached', { timeout: 300000 }, async () => {
  const o = await ouvre({ ecran: ECRANS[2][0] });
  try {
    const { page } = o;
    const tape = (s) => appuie(page, s, 'toucher');
    await tape('#solveur-barre');
    await page.waitForFunction(() => /^Le solveur joue : ([3-9]|\d\d+) \/ 116$/
      .test(document.getElementById('vue-ligne-texte').textContent), { timeout: 240000, polling: 50 });
    assert.equal(await page.$eval('#arreter', (b) => b.checkVisibility()), true);
    assert.equal(await page.$eval('#recommencer', (b) => b.checkVisibility()), false, 'the line shows the playback');
    await tape('#arreter');
    await page.waitForFunction(() => document.getElementById('indice').getAttribute('aria-disabled') === 'false',
      { timeout: 10000 });
    const n = await compte(page);
    assert.ok(n >= 3 && n < 116, `${n} moves played`);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('vue-ligne-texte').textContent,
      document.getElementById('arreter').checkVisibility(), document.getElementById('recommencer').checkVisibility()]),
    ['', false, true]);
    assert.match(await page.$eval('#distance', (d) => d.textContent), /^Sortie en \d+ coups$/);
    // It stays there.
    await rendu(page);
    assert.equal(await compte(page), n);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme();
  }
});

test('the hint\'s steps in the board view: the piece framed without an arrow, then with its arrow', { timeout: 60000 },
  async () => {
    const o = await ouvre({ ecran: ECRANS[1][0] });
    try {
      const { page } = o;
      const tuile = () => page.$eval('#tuile-I', (t) => [t.dataset.indice ?? null,
        getComputedStyle(t, '::after').content, getComputedStyle(t).boxShadow !== 'none']);
      const etapes = [['Aucun coup encore : sortie en 116 coups', [null, 'none', false]],
        ['Indice : pièce I', ['', 'none', true]],
        ['Indice : pièce I vers la droite', ['droite', '"→" / ""', true]]];
      for (const [texte, vu] of etapes) {
        await appuie(page, '#indice', 'toucher');
        await page.waitForFunction((t) => document.getElementById('ligne-indice').textContent === t, {}, texte);
        assert.deepEqual(await tuile(), vu, texte);
      }
      assert.deepEqual(o.erreurs, []);
    } finally {
      await o.ferme();
    }
  });
