// SPDX-License-Identifier: MIT
// « Niveaux » in the page: the levels of the core, as vorel-solveur lists
// them; a short level solved by following the hints marked solved and
// optimal, kept across a reload and a new visit, « Niveau suivant » opening
// the next with the game before kept; a solver-played exit leaving no
// result; the day's board of a fixed date as vorel-solveur gives it, solved
// and shared in one line; a tab left open across midnight, its day's game
// counted for the day it began; « Effacer mes résultats » asking first.
// axe-core finds nothing wrong in these states.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageDuFichier, pret, sansViolation, section, surveille } = require('./navigateur.js');
const { FLECHES, attendsFragment, attendsCompte, montreIndice, joueIndice, suisIndices, carte, attendsCarte, visite } = require('./jeu_garde.js');
const { natif, jusqua, horlogeAuChargement, horloge } = require('./pousse_indice.js');

let o;
let page;
o = pageDuFichier((p) => {
  page = p;
});

const axe = (etat) => sansViolation(page, etat);
// The levels as the page lists them: [numero, board, optimum].
async function niveaux() {
  return page.$$eval('#niveaux a', (as) => as.map((a) => {
    const m = /^Niveau (\d+) : optimum (\d+) coups?/.exec(a.textContent);
    return [Number(m[1]), a.getAttribute('href').slice(1), Number(m[2])];
  }));
}
const attendsNiveaux = () => page.waitForFunction(() => document.querySelectorAll('#niveaux .chapitre').length > 0,
  { timeout: 20000 });
// The mark of a level of the first chapter, as shown and as read out.
async function marque(n) {
  return page.$$eval('#niveaux .chapitre[data-chapitre="1"] li', (lis, k) => {
    const m = lis[k - 1].querySelector('.marque');
    return [m.querySelector('[aria-hidden]')?.textContent || '', m.querySelector('.invisible')?.textContent || ''];
  }, n);
}
const statistiques = () => page.$$eval('#statistiques li', (l) => l.map((e) => e.textContent));

test('« Niveaux »: the chapters and the levels of the core, each with its optimum, as vorel-solveur lists them',
  { timeout: 60000 }, async () => {
    await page.evaluate(() => localStorage.clear());
    await visite(page, o.url);
    await attendsNiveaux();
    const liste = await niveaux();
    assert.ok(liste.length >= 60, `${liste.length} levels`);
    assert.deepEqual(liste.map(([n]) => n), liste.map((_, i) => i + 1));
    const resumes = await page.$$eval('#niveaux .chapitre h3', (s) => s.map((e) => e.textContent));
    resumes.forEach((r, i) => assert.match(r, new RegExp(`^Chapitre ${i + 1} : .+ \\(0 sur \\d+ résolus\\)$`)));
    assert.deepEqual(await statistiques(), [`Niveaux résolus : 0 sur ${liste.length}`, 'Solutions optimales : 0',
      'Plateaux résolus en tout : 0']);
    await section(page, 'niveaux');
    await axe('« Niveaux »');
    const natifs = natif('--niveaux').trim().split('\n')
      .map((l) => l.split(/\s+/)).map(([n, , t, d]) => [Number(n), t, Number(d)]);
    assert.deepEqual(liste, natifs);
  });

test('a short level solved in its optimum: marked solved and optimal, in the figures too, kept across a '
  + 'reload and a new visit; « Niveau suivant » opens the next, the game before kept', { timeout: 180000 }, async () => {
  await attendsNiveaux();
  const liste = await niveaux();
  const [, premier, optimum] = liste[0];
  await section(page, 'niveaux');
  await page.click(`#niveaux a[href="#${premier}"]`);
  await attendsFragment(page, '#' + premier);
  await jusqua(page);
  await attendsCarte(page);
  const c = await carte(page);
  assert.deepEqual([c.titre, c.coups, c.detail], ['Niveau 1 résolu', `${optimum} coups joués, optimum ${optimum}.`,
    'Solution optimale !']);
  assert.deepEqual(c.boutons, ['Niveau suivant', 'Rejouer', 'Partager le résultat', 'Fermer']);
  await axe('a level solved, the card open');
  const resolu = [`✓ ${optimum} ★`, `, résolu en ${optimum} coups, optimal`];
  const figures = [`Niveaux résolus : 1 sur ${liste.length}`, 'Solutions optimales : 1', 'Plateaux résolus en tout : 1'];
  assert.deepEqual(await marque(1), resolu);
  assert.deepEqual(await marque(2), ['', '']);
  assert.deepEqual(await statistiques(), figures);

  await page.click('#carte-suivant');
  await attendsFragment(page, '#' + liste[1][1]);
  await attendsCompte(page, 0);
  assert.equal(await page.$eval('#reprendre', (b) => b.hidden), false, 'the solved level can be taken back');

  await page.reload({ waitUntil: 'load' });
  await pret(page);
  await attendsNiveaux();
  assert.deepEqual(await marque(1), resolu);
  await visite(page, o.url);
  await attendsNiveaux();
  assert.deepEqual(await marque(1), resolu);
  assert.deepEqual(await statistiques(), figures);
});

// The lists are built once the game is ready, while it already plays: a
// level finished in that moment is still known as the level, and counted.
test('a level finished the moment the page is ready, its lists still being built, counts as that level',
  { timeout: 120000 }, async () => {
    await page.evaluate(() => localStorage.clear());
    await visite(page, o.url);
    await attendsNiveaux();
    const [, premier, optimum] = (await niveaux())[0];
    await section(page, 'niveaux');
    await page.click(`#niveaux a[href="#${premier}"]`);
    await attendsFragment(page, '#' + premier);
    for (let k = 1; k < optimum; k++) await joueIndice(page);
    // The last move, as the hint gives it, played by keys as soon as the
    // reloaded page is ready.
    await montreIndice(page);
    const sens = await page.$eval('.pion[data-indice]:not([data-indice=""])', (p) => p.dataset.indice);
    const espion = await page.evaluateOnNewDocument((fleche) => {
      new MutationObserver((_, mo) => {
        if (document.documentElement.dataset.pret !== '1') return;
        mo.disconnect();
        window.niveauxAvant = document.getElementById('niveaux').children.length;
        const plateau = document.getElementById('plateau');
        for (const key of ['h', 'h', 'h', 'Enter', fleche]) plateau.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-pret'] });
    }, FLECHES[sens]);
    try {
      await page.reload({ waitUntil: 'load' });
      await pret(page);
      await attendsCarte(page);
    } finally {
      await page.removeScriptToEvaluateOnNewDocument(espion.identifier);
    }
    assert.equal(await page.evaluate(() => window.niveauxAvant), 0);
    // Each move a hint's, each taking a few presses: solved, not optimal.
    const c = await carte(page);
    assert.equal(c.titre, 'Niveau 1 résolu');
    const pris = Number(/^Résolu avec (\d+) indices : solution non comptée comme optimale\.$/.exec(c.detail)?.[1]);
    assert.ok(pris >= optimum, c.detail);
    assert.deepEqual(await marque(1), [`✓ ${optimum} (${pris} indices)`,
      `, résolu en ${optimum} coups, avec ${pris} indices`]);
  });

test('an exit played by the solver on a level leaves no result', { timeout: 120000 }, async () => {
  await attendsNiveaux();
  const [, deuxieme] = (await niveaux())[1];
  await section(page, 'niveaux');
  await page.click(`#niveaux a[href="#${deuxieme}"]`);
  await attendsFragment(page, '#' + deuxieme);
  // The view back on the board, once it has scrolled there.
  await page.waitForFunction(() => scrollY === 0, { timeout: 5000 });
  await page.click('#solveur');
  await attendsCarte(page);
  assert.equal((await carte(page)).titre, 'Sortie atteinte par le solveur');
  assert.deepEqual(await marque(2), ['', '']);
  assert.equal((await statistiques())[0].startsWith('Niveaux résolus : 1 '), true);
});

test('the day\'s board of 14/12/2026 is vorel-solveur\'s; solved, it counts a day in a row and shares in one line',
  { timeout: 300000 }, async () => {
    const p = await o.navigateur.newPage();
    const { erreurs } = surveille(p, o.url);
    const jusque = page;
    page = p;
    try {
      await p.evaluateOnNewDocument(() => {
        const Vraie = Date;
        const fixe = new Vraie(2026, 11, 14, 12, 0, 0).getTime();
        window.Date = class extends Vraie {
          constructor(...a) {
            super(...(a.length ? a : [fixe]));
          }
          static now() {
            return fixe;
          }
        };
      });
      await visite(p, o.url);
      await p.waitForFunction(() => document.querySelector('#jour a'), { timeout: 20000 });
      const [href, texte] = await p.$eval('#jour a', (a) => [a.getAttribute('href'), a.textContent]);
      const optimum = Number(/optimum (\d+) coups/.exec(texte)[1]);
      const plateau = natif('--du-jour', '2026-12-14').trim().split(/\s+/)[1];
      assert.equal(href, '#jour-1');
      assert.ok(texte.startsWith(`n° 1 du 14/12/2026 : optimum ${optimum} coups`), texte);
      assert.ok(optimum >= 40, `${optimum}`);
      assert.equal(natif('--du-jour', '2026-12-14').trim(), `2026-12-14 ${plateau} ${optimum} 1`);
      await p.evaluate(() => {
        Object.defineProperty(navigator, 'share', { value: undefined, configurable: true });
        navigator.clipboard.writeText = async (t) => { window.copie = t; };
      });
      await section(p, 'jour');
      await p.click('#jour a');
      await attendsFragment(p, '#' + plateau);
      await jusqua(p);
      await attendsCarte(p);
      assert.equal((await carte(p)).titre, 'Plateau du jour n° 1 résolu');
      await p.click('#carte-partager');
      await p.waitForFunction(() => window.copie);
      assert.equal(await p.evaluate(() => window.copie),
        `Vorel n° 1 : ${optimum} coups (optimum ${optimum}) ${o.url}${href}`);
      assert.equal(await p.$eval('#figures-jours li:nth-child(3)', (l) => l.textContent), 'Série en cours : 1 jour');
      assert.deepEqual(erreurs, []);
    } finally {
      page = jusque;
      await p.close();
    }
  });

test('« Effacer mes résultats » asks first: kept when told so, cleared when told so', { timeout: 60000 }, async () => {
  await visite(page, o.url);
  await attendsNiveaux();
  const avant = await statistiques();
  assert.match(avant[0], /^Niveaux résolus : 1 /);
  await section(page, 'resultats');
  await page.click('#effacer');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('confirmation').hidden,
    document.activeElement.id]), [false, 'effacer-non']);
  await axe('asked before clearing');
  await page.click('#effacer-non');
  assert.deepEqual(await statistiques(), avant);
  assert.equal(await page.$eval('#message-resultats', (m) => m.textContent), 'Vos résultats sont gardés.');
  await page.click('#effacer');
  await page.click('#effacer-oui');
  assert.match((await statistiques())[0], /^Niveaux résolus : 0 /);
  assert.deepEqual(await marque(1), ['', '']);
  assert.equal(await page.$eval('#message-resultats', (m) => m.textContent), 'Vos résultats sont effacés.');
  await visite(page, o.url);
  await attendsNiveaux();
  assert.match((await statistiques())[0], /^Niveaux résolus : 0 /);
});

test('a tab left open across midnight offers the new day\'s board; the day\'s game begun before midnight stays '
  + 'that day\'s, and counts for it', { timeout: 300000 }, async () => {
  const p = await o.navigateur.newPage();
  const { erreurs } = surveille(p, o.url);
  try {
    const veille = await horlogeAuChargement(p, [2026, 11, 14, 23, 0]);
    await p.goto(o.url, { waitUntil: 'load' });
    await p.evaluate(() => localStorage.clear());
    await visite(p, o.url);
    await p.waitForFunction(() => document.querySelector('#jour a'), { timeout: 20000 });
    const texte = await p.$eval('#jour a', (a) => a.textContent);
    const lundi = '#' + natif('--du-jour', '2026-12-14').trim().split(/\s+/)[1];
    assert.ok(texte.startsWith('n° 1 du 14/12/2026 : '), texte);
    await p.evaluate(() => {
      Object.defineProperty(navigator, 'share', { value: undefined, configurable: true });
      navigator.clipboard.writeText = async (t) => { window.copie = t; };
    });
    await section(p, 'jour');
    await p.click('#jour a');
    await attendsFragment(p, lundi);
    await jusqua(p, 1);
    // A moment before midnight, the page shown again: at midnight, the
    // tab offers the new day's board by itself.
    await horloge(p, [2026, 11, 14, 23, 59, 59, 800]);
    await p.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await p.waitForFunction(() => document.getElementById('jour').textContent.startsWith('n° 2 du 15/12/2026 : '),
      { timeout: 10000 });
    const mardi = '#' + natif('--du-jour', '2026-12-15').trim().split(/\s+/)[1];
    assert.equal(await p.$eval('#jour a', (a) => a.getAttribute('href')), '#jour-2');
    assert.notEqual(mardi, lundi);
    await jusqua(p);
    await attendsCarte(p);
    assert.equal((await carte(p)).titre, 'Plateau du jour n° 1 résolu');
    await p.click('#carte-partager');
    await p.waitForFunction(() => window.copie);
    assert.match(await p.evaluate(() => window.copie), /^Vorel n° 1 : .*#jour-1$/);
    const jours = await p.evaluate(() => JSON.parse(localStorage.getItem('vorel.resultats')).jours);
    assert.deepEqual(Object.keys(jours), ['2026-12-14']);
    assert.deepEqual([jours['2026-12-14'].resolu, jours['2026-12-14'].tard], [true, false]);
    assert.equal(await p.$eval('#figures-jours li:nth-child(3)', (l) => l.textContent), 'Série en cours : 1 jour');
    // The new day's board is the day's game now; yesterday's, opened
    // today, is not.
    await section(p, 'jour');
    await p.click('#jour a');
    await attendsFragment(p, mardi);
    await p.removeScriptToEvaluateOnNewDocument(veille.identifier);
    await horlogeAuChargement(p, [2026, 11, 15, 0, 30]);
    await visite(p, o.url, lundi);
    await jusqua(p);
    await attendsCarte(p);
    assert.equal((await carte(p)).titre, 'Sortie atteinte');
    assert.deepEqual(erreurs, []);
  } finally {
    await p.close();
  }
});
