// SPDX-License-Identifier: MIT
// « Créer » in the page: a board laid piece by piece by touch and by
// keyboard, the verdict read after each placement and equal to
// vorel-solveur --distance once whole; « Au hasard » in three ranges giving
// vorel-solveur --hasard's board for the same seed, a range with no board
// and a seed out of range answered; « Jouer ce plateau » playing it as « Mon
// plateau », kept in « Mes plateaux » across a reload, a damaged entry
// dropped alone; axe-core finds nothing wrong in the editor. The time from a
// tap to its verdict is measured and printed, not asserted.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const { pageDuFichier, sansViolation, surEcran, recharge, LARGEUR_1_1 } = require('./navigateur.js');
const { ACCUEIL, SOLVEUR, attendsFragment } = require('./jeu_garde.js');

assert.ok(SOLVEUR, 'VOREL_SOLVEUR must name the native vorel-solveur (scripts/test-web.sh sets it)');

let page;
const o = pageDuFichier((p) => {
  page = p;
});

const axe = (etat) => sansViolation(page, etat);
const distance = (jeu) => execFileSync(SOLVEUR, ['--distance', jeu], { encoding: 'utf8' }).trim();
const hasard = (min, max, graine) => execFileSync(SOLVEUR, ['--hasard', `${min}-${max}`, '--graine', String(graine)],
  { encoding: 'utf8' }).trim().split(' ');
const enCoups = (n) => (n === '1' ? 'Sortie en 1 coup' : `Sortie en ${n} coups`);

// The editor as shown: its board's text, verdict, what was said last, the
// message under it, the piece in hand.
const editeur = () => page.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  const main = document.querySelector('#editeur-pieces [aria-pressed="true"]');
  return { texte: $('editeur-plateau').dataset.texte, verdict: $('editeur-verdict').textContent,
    annonce: $('editeur-annonce').textContent, message: $('editeur-message').textContent,
    enMain: main ? main.getAttribute('aria-label').replace(/^À poser : /, '') : '' };
});
// The cell of column x, row y (from 1), and a piece to lay by its name.
const cellule = (x, y) => page.$(`#editeur-plateau .editeur-case:nth-of-type(${(y - 1) * 4 + x})`);
const pieceLibre = (nom) => page.$(`#editeur-pieces button[aria-label="À poser : ${nom}"]:not([aria-disabled="true"])`);
const capitale = (t) => t[0].toUpperCase() + t.slice(1);
// « Créer » shown, from the bar of sections.
async function creer() {
  await page.click('#sections button[data-section="creer"]');
  await page.waitForFunction(() => !document.getElementById('section-creer').hidden);
}
async function efface() {
  await page.evaluate(() => localStorage.clear());
  await recharge(page);
  await creer();
}
const nom = () => page.$eval('#nom-texte', (n) => n.textContent);

// The home board, as the game letters it, in the order laid: the shape,
// the top-left cell, and the verdict after it.
const ACCUEIL_POSE = [
  ['carré', 2, 1, 'Il manque la pièce horizontale, 4 pièces verticales et 4 petites pièces'],
  ['pièce verticale', 1, 1, 'Il manque la pièce horizontale, 3 pièces verticales et 4 petites pièces'],
  ['pièce verticale', 4, 1, 'Il manque la pièce horizontale, 2 pièces verticales et 4 petites pièces'],
  ['pièce verticale', 1, 3, 'Il manque la pièce horizontale, 1 pièce verticale et 4 petites pièces'],
  ['pièce horizontale', 2, 3, 'Il manque 1 pièce verticale et 4 petites pièces'],
  ['pièce verticale', 4, 3, 'Il manque 4 petites pièces'],
  ['petite pièce', 2, 4, 'Il manque 3 petites pièces'],
  ['petite pièce', 3, 4, 'Il manque 2 petites pièces'],
  ['petite pièce', 1, 5, 'Il manque 1 petite pièce'],
  ['petite pièce', 4, 5, null],  // whole: the solver's answer
];

test('By touch: the home board laid piece by piece, the verdict after each, vorel-solveur\'s once whole; a piece picked up and laid again',
  { timeout: 60000 }, async () => {
    await page.evaluate(() => localStorage.clear());
    await surEcran(page, { width: LARGEUR_1_1, height: 900, hasTouch: true });
    try {
      await creer();
      let e = await editeur();
      assert.equal(e.texte, '*'.repeat(20));
      assert.equal(e.verdict, 'Il manque le carré, la pièce horizontale, 4 pièces verticales et 4 petites pièces');
      await (await cellule(1, 1)).tap();
      e = await editeur();
      assert.equal(e.verdict, 'Il manque le carré, la pièce horizontale, 4 pièces verticales et 4 petites pièces');
      assert.equal(e.message, 'Choisissez d\'abord une pièce à poser.');
      for (const [nom, x, y, verdict] of ACCUEIL_POSE) {
        await (await pieceLibre(nom)).tap();
        assert.equal((await editeur()).enMain, nom);
        await (await cellule(x, y)).tap();
        e = await editeur();
        assert.equal(e.verdict, verdict || enCoups(distance(ACCUEIL)), `${nom} ${x},${y}`);
        assert.match(e.annonce, new RegExp(`^${capitale(nom)} posée? : colonnes? ${x}.*, lignes? ${y}.*\\. ${e.verdict}\\.$`));
      }
      assert.equal(e.texte, ACCUEIL);
      assert.equal(e.annonce, 'Petite pièce posée : colonne 4, ligne 5. Sortie en 116 coups.');
      assert.equal(await page.$eval('#editeur-jouer', (b) => b.getAttribute('aria-disabled')), 'false');
      // The square by any of its cells: in hand, then laid again.
      await (await cellule(3, 2)).tap();
      e = await editeur();
      assert.equal(e.verdict, 'Il manque le carré');
      assert.equal(e.annonce, 'Carré repris : colonnes 2 et 3, lignes 1 et 2. Il manque le carré.');
      assert.equal(e.enMain, 'carré');
      assert.equal(e.texte, 'A**CA**CDEEFDGHFI**J');
      await (await cellule(2, 1)).tap();
      assert.equal((await editeur()).verdict, enCoups(distance(ACCUEIL)));
      // A small piece moved: the board relettered in reading order.
      await (await cellule(1, 5)).tap();
      await (await cellule(2, 5)).tap();
      e = await editeur();
      assert.equal(e.texte, 'ABBCABBCDEEFDGHF*I*J');
      assert.equal(e.verdict, enCoups(distance('ABBCABBCDEEFDGHF*I*J')));
      assert.equal(e.enMain, '');
    } finally {
      await surEcran(page, { width: LARGEUR_1_1, height: 900 });
    }
  });

// On a wide screen « Créer » takes the panel's place beside the window: the
// board and the pieces there, whole in the screen, each target a finger's
// size, and a click lays a piece.
test('On a wide screen: the editor beside the window, whole in the screen, its targets 44 px at least, played by clicks',
  { timeout: 60000 }, async () => {
    await page.evaluate(() => localStorage.clear());
    await surEcran(page, { width: 1280, height: 900 });
    try {
      await creer();
      const r = await page.evaluate(() => {
        const boite = (e) => e.getBoundingClientRect();
        const fenetre = boite(document.getElementById('vorel'));
        const plateau = boite(document.getElementById('editeur-plateau'));
        const cibles = [...document.querySelectorAll('#editeur-plateau .editeur-case, #editeur-pieces button')]
          .map((e) => Math.min(boite(e).width, boite(e).height));
        return { beside: plateau.left >= fenetre.right, inside: plateau.right <= innerWidth && plateau.bottom <= innerHeight,
          plus_petite: Math.min(...cibles) };
      });
      assert.deepEqual(r, { beside: true, inside: true, plus_petite: 44 });
      await (await pieceLibre('carré')).click();
      await (await cellule(2, 4)).click();
      assert.equal((await editeur()).verdict, 'Il manque la pièce horizontale, 4 pièces verticales et 4 petites pièces');
      await axe('the editor on a wide screen');
    } finally {
      await surEcran(page, { width: LARGEUR_1_1, height: 900 });
    }
  });

// The keys that move the focus from where it is to the piece to lay
// (Tab along the pieces) and back to the board (Shift+Tab), then to a cell.
async function focusSur(test, touche) {
  for (let k = 0; k < 20 && !(await page.evaluate(test)); ++k) {
    if (touche === 'Shift+Tab') {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    } else {
      await page.keyboard.press(touche);
    }
  }
  assert.ok(await page.evaluate(test), 'focus not reached');
}
const celluleFocus = () => page.evaluate(() => [...document.querySelectorAll('.editeur-case')].indexOf(document.activeElement));
async function auClavier(nom, x, y) {
  await focusSur(`document.activeElement.getAttribute('aria-label') === ${JSON.stringify(`À poser : ${nom}`)}
    && document.activeElement.getAttribute('aria-disabled') !== 'true'`, 'Tab');
  await page.keyboard.press('Enter');
  await focusSur('document.activeElement.classList.contains("editeur-case")', 'Shift+Tab');
  let i = await celluleFocus();
  const cible = (y - 1) * 4 + (x - 1);
  for (; i % 4 < cible % 4; ++i) await page.keyboard.press('ArrowRight');
  for (; i % 4 > cible % 4; --i) await page.keyboard.press('ArrowLeft');
  for (; i < cible; i += 4) await page.keyboard.press('ArrowDown');
  for (; i > cible; i -= 4) await page.keyboard.press('ArrowUp');
  assert.equal(await celluleFocus(), cible);
  await page.keyboard.press('Enter');
}

test('By keyboard: a board laid with Tab, the arrows and Enter, the verdict after each; a square that does not fit refused; Escape puts down what is in hand',
  { timeout: 60000 }, async () => {
    await efface();
    await page.focus('#editeur-plateau .editeur-case');
    // Off the board's edge: refused, nothing laid.
    await auClavier('carré', 4, 1);
    let e = await editeur();
    assert.equal(e.verdict, 'Le carré ne tient pas là');
    assert.equal(e.annonce, 'Le carré ne tient pas là.');
    assert.equal(e.texte, '*'.repeat(20));
    assert.equal(e.enMain, 'carré');
    await page.keyboard.press('Escape');
    e = await editeur();
    assert.equal(e.enMain, '');
    assert.equal(e.annonce, 'Plus rien en main.');
    const jeu = 'GBBACBBACHEEDF**DFIJ';
    const poses = [
      ['carré', 2, 1, 'Il manque la pièce horizontale, 4 pièces verticales et 4 petites pièces'],
      ['pièce horizontale', 3, 3, 'Il manque 4 pièces verticales et 4 petites pièces'],
      ['pièce verticale', 4, 1, 'Il manque 3 pièces verticales et 4 petites pièces'],
      ['pièce verticale', 1, 2, 'Il manque 2 pièces verticales et 4 petites pièces'],
      ['pièce verticale', 1, 4, 'Il manque 1 pièce verticale et 4 petites pièces'],
      ['pièce verticale', 2, 4, 'Il manque 4 petites pièces'],
      ['petite pièce', 1, 1, 'Il manque 3 petites pièces'],
      ['petite pièce', 2, 3, 'Il manque 2 petites pièces'],
      ['petite pièce', 3, 5, 'Il manque 1 petite pièce'],
      ['petite pièce', 4, 5, enCoups(distance(jeu))],
    ];
    for (const [nom, x, y, verdict] of poses) {
      await auClavier(nom, x, y);
      e = await editeur();
      assert.equal(e.verdict, verdict, `${nom} ${x},${y}`);
      assert.ok(e.annonce.endsWith(`. ${verdict}.`), e.annonce);
    }
    assert.equal(e.texte, jeu);
    // Enter on a covered cell picks its piece up.
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Enter');
    e = await editeur();
    assert.equal(e.annonce, 'Petite pièce reprise : colonne 3, ligne 5. Il manque 1 petite pièce.');
    assert.equal(e.enMain, 'petite pièce');
    await page.keyboard.press('Escape');
    assert.equal((await editeur()).enMain, '');
    await axe('the editor, a piece missing');
  });

test('« Au hasard »: in three ranges, vorel-solveur --hasard\'s board for the same seed; a range with no board, a seed out of range and a range upside down answered, the board kept',
  { timeout: 60000 }, async () => {
    await efface();
    const tire = async (min, max, graine) => {
      await page.$eval('#hasard-min', (i, v) => { i.value = v; }, String(min));
      await page.$eval('#hasard-max', (i, v) => { i.value = v; }, String(max));
      await page.$eval('#hasard-graine', (i, v) => { i.value = v; }, String(graine));
      await page.click('#editeur-hasard-tirer');
      return editeur();
    };
    for (const [min, max, graine] of [[1, 10, 3], [40, 60, 7], [100, 126, 4294967295]]) {
      const [jeu, optimum] = hasard(min, max, graine);
      const e = await tire(min, max, graine);
      assert.equal(e.texte, jeu, `${min}-${max} ${graine}`);
      assert.ok(Number(optimum) >= min && Number(optimum) <= max, optimum);
      assert.equal(e.verdict, enCoups(optimum));
      const g = String(graine).replace(/\B(?=(\d{3})+$)/g, '\u202f');
      assert.equal(e.message, `Plateau au hasard, graine ${g} : sortie en ${optimum} coups.`);
    }
    const avant = (await editeur()).texte;
    // A range past the farthest board: the solver's own answer.
    const natif = spawnSync(SOLVEUR, ['--hasard', '127-200', '--graine', '1'], { encoding: 'utf8' });
    assert.equal(natif.status, 2);
    const raison = natif.stderr.trim().replace(/^vorel-solveur: /, '');
    let e = await tire(127, 200, 1);
    assert.equal(e.verdict, raison[0].toUpperCase() + raison.slice(1));
    assert.equal(e.texte, avant);
    e = await tire(40, 60, 4294967296);
    assert.equal(e.message, 'La graine est un nombre entier de 0 à 4\u202f294\u202f967\u202f295.');
    assert.equal(e.texte, avant);
    e = await tire(60, 40, 1);
    assert.equal(e.message, 'Choisissez un optimum de 1 à 126 coups, le minimum au plus égal au maximum.');
    assert.equal(e.texte, avant);
    // No seed: one drawn, said, and the same board again from it.
    e = await tire(50, 55, '');
    const [, graine] = /graine ([\d\u202f]+)/.exec(e.message);
    assert.equal(e.texte, hasard(50, 55, graine.replaceAll('\u202f', ''))[0]);
    await axe('a random board');
  });

test('« Partager »: the link of the board being made, not of the board being played; a board not whole says what it lacks',
  { timeout: 60000 }, async () => {
    await efface();
    await o.navigateur.defaultBrowserContext().overridePermissions(o.url,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.evaluate(() => { delete Navigator.prototype.share; });
    await page.click('#editeur-partager');
    assert.match((await editeur()).message, /^Ce plateau n'est pas complet : il manque le carré/);
    const [jeu] = hasard(40, 60, 7);
    await page.$eval('#hasard-graine', (i) => { i.value = '7'; });
    await page.click('#editeur-hasard-tirer');
    await page.click('#editeur-partager');
    await page.waitForFunction(() => document.getElementById('editeur-message').textContent
      === 'Lien copié dans le presse-papiers.');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${o.url}#${jeu}`);
    assert.equal(await page.evaluate(() => location.hash), '', 'the board played stays the home board');
  });

const plateaux = () => page.$$eval('#plateaux li', (l) => l.map((e) => [e.querySelector('a')?.getAttribute('href') || '',
  e.textContent]));

test('« Jouer ce plateau » plays it, the address following; « Partir du plateau en cours » takes it back; « Mes plateaux » keeps it across a reload with the best, removable',
  { timeout: 60000 }, async () => {
    await efface();
    await page.click('#editeur-jouer');
    assert.match((await editeur()).message, /^Ce plateau n'est pas complet : il manque le carré/);
    const [jeu, optimum] = hasard(40, 60, 7);
    await page.$eval('#hasard-graine', (i) => { i.value = '7'; });
    await page.click('#editeur-hasard-tirer');
    await page.click('#editeur-jouer');
    await attendsFragment(page, '#' + jeu);
    await page.waitForFunction((t) => document.getElementById('distance').textContent === t, {}, enCoups(optimum));
    assert.equal(await nom(), `Mon plateau · optimum ${optimum}`);
    assert.equal(await page.evaluate(() => document.getElementById('section-creer').hidden), true, 'the board shown');
    await creer();
    assert.deepEqual(await plateaux(), [['#' + jeu, `Mon plateau n° 1 : optimum ${optimum} coups, pas encore résolu`
      + 'Retirer']]);
    // The game's board into the editor.
    await page.click('#editeur-vider');
    assert.equal((await editeur()).texte, '*'.repeat(20));
    await page.click('#editeur-partir');
    assert.equal((await editeur()).texte, jeu);
    await axe('a board played from the editor');
    // A best on it, and a second board; both kept across a reload.
    await page.evaluate((t) => localStorage.setItem('vorel.resultats',
      JSON.stringify({ plateaux: { [t]: { coups: 61, optimum: 57 } }, jours: {} })), jeu);
    await page.click('#editeur-vider');
    await page.click('#editeur-partir');
    assert.equal((await editeur()).texte, jeu);
    await (await cellule(4, 5)).click();
    await (await cellule(3, 4)).click();
    const second = (await editeur()).texte;
    await page.click('#editeur-jouer');
    await attendsFragment(page, '#' + second);
    const o2 = distance(second);
    await recharge(page);
    await creer();
    const liste = await plateaux();
    assert.deepEqual(liste, [
      ['#' + second, `Mon plateau n° 1 : optimum ${o2} coups, pas encore résoluRetirer`],
      ['#' + jeu, `Mon plateau n° 2 : optimum ${optimum} coups, votre record : 61 coupsRetirer`],
    ]);
    // A best at the optimum but with a hint is no optimal one.
    await page.evaluate((t, n) => localStorage.setItem('vorel.resultats',
      JSON.stringify({ plateaux: { [t]: { coups: n, optimum: n, indices: 1 } }, jours: {} })), jeu, Number(optimum));
    await recharge(page);
    await creer();
    assert.equal((await plateaux())[1][1],
      `Mon plateau n° 2 : optimum ${optimum} coups, votre record : ${optimum} coups, avec 1 indiceRetirer`);
    // Removed alone.
    await page.click('#plateaux li:first-child button.retirer');
    assert.deepEqual((await plateaux()).map(([h]) => h), ['#' + jeu]);
    assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('vorel.plateaux'))),
      [{ texte: jeu, optimum: Number(optimum) }]);
    assert.equal(await page.$eval('#message-plateaux', (m) => m.textContent), 'Mon plateau n° 1 est retiré de vos plateaux.');
    // Opened from the list: « Mon plateau » again.
    await page.click('#plateaux li:first-child a');
    await attendsFragment(page, '#' + jeu);
    await page.waitForFunction((t) => document.getElementById('nom-texte').textContent === t, {},
      `Mon plateau · optimum ${optimum}`);
  });

test('« Mes plateaux »: a damaged entry dropped alone and said, the others kept; a list that does not read at all said as such',
  { timeout: 60000 }, async () => {
    const bons = [{ texte: ACCUEIL, optimum: 116 }, { texte: 'GBBACBBACHEEDF**DFIJ', optimum: 57 }];
    for (const [garde, attendu, phrase] of [
      [[bons[0], { texte: 'ABBC', optimum: 3 }, bons[1]], bons,
        'Un de vos plateaux gardés était illisible : il est oublié, les autres sont gardés.'],
      [[{ texte: ACCUEIL }, bons[0], 'x', { texte: 'GBBACBBACHEEDF**DFIK', optimum: 57 }, bons[1]], bons,
        '3 de vos plateaux gardés étaient illisibles : ils sont oubliés, les autres sont gardés.'],
      [{ texte: ACCUEIL, optimum: 116 }, [], 'Vos plateaux gardés étaient illisibles : ils sont oubliés.'],
    ]) {
      await page.evaluate((g) => {
        localStorage.clear();
        localStorage.setItem('vorel.plateaux', JSON.stringify(g));
      }, garde);
      await recharge(page);
      await creer();
      assert.deepEqual((await plateaux()).map(([h]) => h).filter(Boolean), attendu.map((p) => '#' + p.texte));
      assert.equal(await page.$eval('#message-plateaux', (m) => m.textContent), phrase);
      assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('vorel.plateaux'))), attendu);
    }
    await page.evaluate(() => localStorage.setItem('vorel.plateaux', '[{"texte":'));
    await recharge(page);
    await creer();
    assert.equal(await page.$eval('#message-plateaux', (m) => m.textContent),
      'Vos plateaux gardés étaient illisibles : ils sont oubliés.');
    assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('vorel.plateaux'))), []);
    await axe('a damaged list of boards');
  });

// For the note: from a tap on a cell (the event's time) to its verdict in
// the page, and to the next frame's start after it; medians over many
// edits. Printed, never asserted.
test('Measure: from an edit to its verdict, median', { timeout: 120000 }, async (t) => {
  await efface();
  await page.evaluate(() => {
    window.mesures = [];
    const v = document.getElementById('editeur-verdict');
    let debut = 0;
    document.getElementById('editeur-plateau').addEventListener('click', (e) => { debut = e.timeStamp; }, true);
    new MutationObserver(() => {
      const fin = performance.now();
      requestAnimationFrame((image) => window.mesures.push([fin - debut, image - debut]));
    }).observe(v, { childList: true, characterData: true, subtree: true });
  });
  const carre = await pieceLibre('carré');
  await carre.click();
  const n = 100;
  for (let k = 0; k < n; ++k) {
    // Laid, then picked up: two edits, two verdicts.
    await (await cellule(2, 1)).click();
    await (await cellule(2, 1)).click();
  }
  await page.waitForFunction((m) => window.mesures.length >= m, {}, 2 * n);
  const m = await page.evaluate(() => window.mesures);
  const mediane = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return (s[(s.length - 1) >> 1] + s[s.length >> 1]) / 2;
  };
  const texte = `edit to verdict: median ${mediane(m.map((x) => x[0])).toFixed(3)} ms (to the next frame `
    + `${mediane(m.map((x) => x[1])).toFixed(1)} ms) over ${m.length} edits`;
  t.diagnostic(texte);
  console.log(texte);
});
