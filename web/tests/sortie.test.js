// SPDX-License-Identifier: MIT
// The exit as an event and nothing lost: the card after the player's own
// moves (flash, count, optimum, optimal, record, shared line) and after the
// solver's (no result while a move of its is in the history); a reload keeping the board, the count, the history
// and the log; a new visit offered the game left unfinished; a challenge or
// « RAZ » then the game taken back from the panel; storage refused, the game
// still played and the refusal said once. axe-core finds nothing wrong in
// these states.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageDuFichier, pret, sansViolation, surveille } = require('./navigateur.js');
const { journal, refuses, attendsFragment, adresse, compte, attendsCompte, joueIndice, suisIndices, carte, attendsCarte, visite,
  coupsNatifs } = require('./jeu_garde.js');
const { COURT, COURT3, niveauxNatifs, jusqua, pousseSolution, ctrl: touches, reprendre: bouton } = require('./pousse_indice.js');


let o;
let page;
o = pageDuFichier((p) => {
  page = p;
});

const reprendre = () => bouton(page);
const resultats = () => page.evaluate(() => JSON.parse(localStorage.getItem('vorel.resultats') || 'null'));
const axe = (etat) => sansViolation(page, etat);
const ctrl = (touche) => touches(page, touche);

test('the boards used here are as far from the exit as said', () => {
  assert.equal(coupsNatifs(COURT).length, 4);
  assert.equal(coupsNatifs(COURT3).length, 3);
});

test('the exit by the player\'s own moves: a flash, then the card with the count, the optimum, optimal or not and '
  + 'the record, read out; « Partager le résultat » by the clipboard; a move puts it away; « Rejouer »', { timeout: 120000 },
async () => {
  await page.evaluate(() => localStorage.clear());
  await visite(page, o.url, '#' + COURT);
  await page.evaluate(() => {
    window.eclats = 0;
    new MutationObserver(() => {
      if (document.getElementById('cadre').classList.contains('sortie')) window.eclats++;
    }).observe(document.getElementById('cadre'), { attributes: true });
    Object.defineProperty(navigator, 'share', { value: undefined, configurable: true });
    navigator.clipboard.writeText = async (t) => { window.copie = t; };
  });
  await page.focus('#plateau');
  await jusqua(page);
  await attendsCarte(page);
  const boutons = ['Niveau suivant', 'Rejouer', 'Partager le résultat', 'Fermer'];
  assert.deepEqual(await carte(page), { montree: true, titre: 'Sortie atteinte', coups: '4 coups joués, optimum 4.',
    detail: 'Solution optimale !', annonce: 'Sortie atteinte. 4 coups joués, optimum 4. Solution optimale !', boutons });
  assert.equal(await page.evaluate(() => window.eclats), 1, 'the board flashed once');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'plateau', 'the board keeps the keyboard');
  assert.deepEqual((await resultats()).plateaux[COURT], { coups: 4, optimum: 4 });
  await axe('the card open');

  await page.click('#carte-partager');
  await page.waitForFunction(() => document.getElementById('carte-statut').textContent !== '');
  assert.equal(await page.$eval('#carte-statut', (s) => s.textContent), 'Résultat copié dans le presse-papiers.');
  assert.equal(await page.evaluate(() => window.copie), `Vorel : 4 coups (optimum 4) ${o.url}#${COURT}`);

  // Play goes on: a move takes the card away.
  await ctrl('z');
  await attendsCompte(page, 3);
  assert.equal((await carte(page)).montree, false);
  await pousseSolution(page);
  await attendsCarte(page);

  // Again, from the start, two moves longer: no record.
  await page.click('#carte-rejouer');
  await attendsCompte(page, 0);
  assert.equal((await carte(page)).montree, false);
  assert.equal(await reprendre(), 'Reprendre la partie précédente');
  // E up and down again: two moves that change nothing.
  await page.click('#pion-E');
  await attendsCompte(page, 1);
  await page.click('#pion-E');
  await attendsCompte(page, 2);
  await attendsFragment(page, '#' + COURT, 5000);
  await jusqua(page);
  await attendsCarte(page);
  const c = await carte(page);
  assert.deepEqual([c.coups, c.detail], ['6 coups joués, optimum 4.',
    '2 coups de plus que l\'optimum. Votre record : 4 coups.']);
  assert.deepEqual((await resultats()).plateaux[COURT], { coups: 4, optimum: 4 });
  assert.equal(await page.$eval('#record', (r) => r.textContent), 'Votre record sur ce plateau : 4 coups, optimal.');

  // Without motion: no flash, the card at once.
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  const eclats = await page.evaluate(() => window.eclats);
  await page.click('#carte-rejouer');
  await attendsCompte(page, 0);
  await jusqua(page);
  assert.equal((await carte(page)).montree, true, 'the card at once');
  assert.equal(await page.evaluate(() => window.eclats), eclats);
  await page.emulateMediaFeatures([]);
});

test('the exit by the solver says so and counts for nothing, nor the player\'s last move after it', { timeout: 120000 },
  async () => {
    await visite(page, o.url, '#' + COURT3);
    await page.click('#solveur');
    await attendsCarte(page);
    const solveur = { montree: true, titre: 'Sortie atteinte par le solveur', coups: '3 coups joués, dont ceux du solveur.',
      detail: 'Aucun résultat n\'est compté quand le solveur a joué.',
      annonce: 'Sortie atteinte par le solveur. 3 coups joués, dont ceux du solveur. Aucun résultat n\'est compté '
        + 'quand le solveur a joué.', boutons: ['Rejouer', 'Fermer'] };
    assert.deepEqual(await carte(page), solveur);
    await axe('the solver\'s card');
    await page.waitForFunction(() => document.getElementById('indice').getAttribute('aria-disabled') === 'false');
    await ctrl('z');
    await attendsCompte(page, 2);
    await joueIndice(page);
    await attendsCarte(page);
    assert.equal((await carte(page)).titre, 'Sortie atteinte par le solveur');
    assert.equal((await resultats()).plateaux[COURT3], undefined);
    await page.click('#carte-fermer');
    assert.equal((await carte(page)).montree, false);
  });

test('the solver\'s moves all taken back, the level solved by hand counts: a result is void only while a move of '
  + 'the solver\'s is in the history', { timeout: 120000 }, async () => {
  await page.evaluate(() => localStorage.clear());
  const [premier] = niveauxNatifs();
  await visite(page, o.url, '#' + premier.texte);
  await page.click('#solveur');
  await attendsCarte(page);
  assert.equal((await carte(page)).titre, 'Sortie atteinte par le solveur');
  await page.waitForFunction(() => document.getElementById('annuler').getAttribute('aria-disabled') === 'false');
  for (let n = premier.optimum - 1; n >= 0; n--) {
    await ctrl('z');
    await attendsCompte(page, n);
  }
  await jusqua(page);
  await attendsCarte(page);
  const c = await carte(page);
  assert.deepEqual([c.titre, c.coups, c.detail], ['Niveau 1 résolu',
    `${premier.optimum} coups joués, optimum ${premier.optimum}.`, 'Solution optimale !']);
  assert.deepEqual((await resultats()).plateaux[premier.texte], { coups: premier.optimum, optimum: premier.optimum });
});

test('a reload keeps the board, the count, the history and the log; a new visit starts at home and offers the game '
  + 'left unfinished', { timeout: 120000 }, async () => {
  await visite(page, o.url);
  await page.click('#pion-I');
  await attendsCompte(page, 1);
  await page.click('#pion-J');
  await attendsCompte(page, 2);
  await ctrl('z');
  await attendsCompte(page, 1);
  const avant = { journal: await journal(page), hash: await adresse(page) };
  assert.deepEqual(await refuses(page), []);

  await page.reload({ waitUntil: 'load' });
  await pret(page);
  assert.equal(await compte(page), 1);
  assert.deepEqual({ journal: await journal(page), hash: await adresse(page) }, avant);
  assert.deepEqual(await refuses(page), []);
  await ctrl('y');
  await attendsCompte(page, 2);
  const fin = await journal(page);

  await visite(page, o.url);
  assert.equal(await compte(page), 0);
  assert.equal(await page.evaluate(() => location.hash), '');
  assert.equal(await reprendre(), 'Reprendre la partie');
  await axe('the game offered back');
  await page.click('#reprendre');
  await attendsCompte(page, 2);
  assert.equal(await journal(page), fin);
  assert.equal(await reprendre(), null, 'nothing else to take back');
  await ctrl('z');
  await attendsCompte(page, 1);
});

test('a challenge, then « RAZ »: the game each replaced is taken back from the panel, and the view goes back to the '
  + 'board', { timeout: 120000 }, async () => {
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await visite(page, o.url);
  await page.click('#tuile-I');
  await attendsCompte(page, 1);
  const joue = { journal: await journal(page), hash: await adresse(page) };
  await page.waitForFunction(() => document.querySelectorAll('#defis a').length > 1, { timeout: 20000 });
  const defi = await page.$eval('#defis li:last-child a', (a) => {
    a.scrollIntoView();
    return a.getAttribute('href');
  });
  assert.ok(await page.evaluate(() => scrollY > 0), 'the list is below the board');
  await page.$eval('#defis li:last-child a', (a) => a.click());
  await attendsFragment(page, defi);
  await attendsCompte(page, 0);
  await page.waitForFunction(() => scrollY === 0, { timeout: 5000 });
  assert.equal(await reprendre(), 'Reprendre la partie précédente');
  await axe('a game to take back');

  await page.click('#reprendre');
  await attendsCompte(page, 1);
  assert.deepEqual({ journal: await journal(page), hash: await adresse(page) }, joue);
  assert.equal(await reprendre(), null, 'the challenge had no move: nothing to keep');

  await page.click('#raz-barre');
  await attendsCompte(page, 0);
  assert.equal(await journal(page), '');
  assert.equal(await reprendre(), 'Reprendre la partie précédente');
  await page.click('#reprendre');
  await attendsCompte(page, 1);
  assert.deepEqual({ journal: await journal(page), hash: await adresse(page) }, joue);
  await page.click('#annuler');
  await attendsCompte(page, 0);
  assert.equal(await adresse(page), '');
  await page.setViewport({ width: 597, height: 900 });
});

test('toolbar targets keep 8 px apart', async () => {
  await page.setViewport({ width: 320, height: 568, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await visite(page, o.url);
  const boites = await page.$$eval('#barre button', (b) => b.filter((e) => e.checkVisibility())
    .map((e) => [e.getBoundingClientRect().left, e.getBoundingClientRect().right]));
  assert.equal(boites.length, 5);
  for (let i = 1; i < boites.length; ++i) assert.ok(boites[i][0] - boites[i - 1][1] >= 8 - 1e-6, JSON.stringify(boites));
  await page.setViewport({ width: 597, height: 900 });
});

test('storage refused: the game plays, a reload starts afresh, and the page says once that it cannot keep anything',
  { timeout: 120000 }, async () => {
    const p = await o.navigateur.newPage();
    const { erreurs } = surveille(p, o.url);
    try {
      await p.evaluateOnNewDocument(() => {
        for (const f of ['getItem', 'setItem', 'removeItem', 'clear', 'key']) {
          Storage.prototype[f] = () => { throw new DOMException('Refusé', 'SecurityError'); };
        }
        window.dits = 0;
        document.addEventListener('DOMContentLoaded', () => new MutationObserver(() => window.dits++)
          .observe(document.getElementById('message-stockage'), { childList: true, characterData: true, subtree: true }));
      });
      await p.goto(`${o.url}#${COURT3}`, { waitUntil: 'load' });
      await pret(p);
      const message = 'Ce navigateur ne laisse rien garder à cette page : la partie en cours et vos résultats seront '
        + 'perdus en la quittant.';
      await joueIndice(p);
      await p.click('#btn-raz');
      await attendsCompte(p, 0);
      await p.click('#reprendre');
      await attendsCompte(p, 1);
      await suisIndices(p);
      await attendsCarte(p);
      assert.equal(await p.$eval('#message-stockage', (m) => m.textContent), message);
      assert.equal(await p.evaluate(() => window.dits), 1, 'said once');
      await sansViolation(p, 'storage refused');
      await p.reload({ waitUntil: 'load' });
      await pret(p);
      assert.equal(await compte(p), 0);
      assert.equal(await p.evaluate(() => window.dits), 1, 'said once after the reload');
      assert.deepEqual(erreurs, []);
    } finally {
      await p.close();
    }
  });

