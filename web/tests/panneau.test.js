// SPDX-License-Identifier: MIT
// The page's panel played by touch on phones: the count of moves and the
// distance to the exit after moves, "Annuler", "Refaire" and "RAZ"; the hint
// framed on its piece and said, by touch and by H; the arrival greeted after
// "Solveur". Distances and first moves are checked against the native
// solver's shortest solutions; axe-core finds nothing wrong in these states.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { pageDuFichier, recharge, sansViolation, montreFenetre } = require('./navigateur.js');

const SOLVEUR = process.env.VOREL_SOLVEUR || '';
// The native solver is part of every run: none given fails, never skips.
assert.ok(SOLVEUR, 'VOREL_SOLVEUR must name the native vorel-solveur (scripts/test-web.sh sets it)');
const TELEPHONE = { deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// A move's direction digit: its name in the page, and in the hint's sentence.
const SENS = { 1: ['droite', 'vers la droite'], 2: ['bas', 'vers le bas'], 3: ['gauche', 'vers la gauche'],
  4: ['haut', 'vers le haut'] };

let page;
pageDuFichier((p) => {
  page = p;
});

// The native solver's shortest solution of a board, as its moves.
const coupsNatifs = (jeu) => execFileSync(SOLVEUR, ['--coups', jeu], { encoding: 'utf8' }).trim().split(/\s+/)
  .filter(Boolean);
const sortieEn = (d) => (d === 0 ? 'Sortie atteinte' : `Sortie en ${d} coup${d === 1 ? '' : 's'}`);

// A phone, the game ready and its figures shown.
async function telephone(largeur, hauteur) {
  await page.setViewport({ width: largeur, height: hauteur, ...TELEPHONE });
  await recharge(page);
  await montreFenetre(page);
  await page.waitForFunction(() => document.getElementById('distance').textContent !== '', { timeout: 30000 });
}
// What the panel and the live region say, and which piece the hint frames.
const panneau = () => page.evaluate(() => {
  const t = (id) => document.getElementById(id).textContent;
  const cadres = [...document.querySelectorAll('.pion[data-indice]')];
  return { coups: t('coups-joues'), distance: t('distance'), indice: t('ligne-indice'), carte: t('annonce-carte'),
    annonce: t('annonce'), cadre: cadres.map((p) => `${p.dataset.lettre} ${p.dataset.indice}`) };
});
// The board on it, as the last picture of the log shows it (20 cells).
const plateau = () => page.$eval('#memo1', (m) => m.textContent.split('\n').slice(-6, -1).join(''));
async function tape(selecteur) {
  const r = await page.$eval(selecteur, (e) => e.getBoundingClientRect().toJSON());
  await page.touchscreen.tap(r.left + r.width / 2, r.top + r.height / 2);
}
// A tap that slides a piece: once the count says n.
async function tapeCoup(selecteur, n) {
  await tape(selecteur);
  await page.waitForFunction((t) => document.getElementById('coups-joues').textContent === t, { timeout: 30000 },
    `Coups joués : ${n}`);
}
const axe = (etat) => sansViolation(page, etat);

test('by touch at 390 × 844: the count and the distance after moves, Annuler, Refaire and RAZ', { timeout: 120000 },
  async () => {
    await telephone(390, 844);
    const vides = { indice: '', carte: '', annonce: '', cadre: [] };
    assert.deepEqual(await panneau(), { coups: 'Coups joués : 0', distance: 'Sortie en 116 coups', ...vides });
    // Each step: what is tapped, and the count it leaves.
    const etapes = [['#pion-I', 1], ['#pion-J', 2], ['#annuler', 1], ['#refaire', 2]];
    for (const [cible, n] of etapes) {
      await tapeCoup(cible, n);
      const d = coupsNatifs(await plateau()).length;
      assert.deepEqual([cible, await panneau()], [cible, { coups: `Coups joués : ${n}`, distance: sortieEn(d),
        ...vides }]);
    }
    await tape('#raz-barre');
    await page.waitForFunction(() => document.getElementById('coups-joues').textContent === 'Coups joués : 0');
    assert.deepEqual(await panneau(), { coups: 'Coups joués : 0', distance: 'Sortie en 116 coups', ...vides });
  });

test('the hint at 320 × 568 in steps: « Indice » says first how far the exit is, then frames I, then shows it '
  + 'to the right, then plays it; a move takes it away; H from there says how that move changed the distance, '
  + 'then names the next move of the solution, the cell cursor on its piece', { timeout: 120000 },
async () => {
  await telephone(320, 568);
  const log = await page.$eval('#memo1', (m) => m.textContent);
  const etapes = [
    ['Aucun coup encore : sortie en 116 coups', []],
    ['Indice : pièce I', ['I ']],
    ['Indice : pièce I vers la droite', ['I droite']],
  ];
  for (const [texte, cadre] of etapes) {
    const avant = await page.$eval('#ligne-indice', (l) => l.textContent);
    await tape('#indice');
    await page.waitForFunction((a) => document.getElementById('ligne-indice').textContent !== a, {}, avant);
    assert.deepEqual(await panneau(), { coups: 'Coups joués : 0', distance: 'Sortie en 116 coups', indice: texte,
      carte: '', annonce: texte, cadre }, texte);
    assert.equal(await page.$eval('#memo1', (m) => m.textContent), log, `${texte}: nothing moved`);
  }
  await axe('the hint shown');
  // The fourth press plays the move it showed.
  await tapeCoup('#indice', 1);
  assert.equal(await plateau(), 'ABBCABBCDEEFDGHF*I*J');
  const d1 = coupsNatifs(await plateau()).length;

  await tapeCoup('#pion-H', 2);
  assert.deepEqual(await panneau(), { coups: 'Coups joués : 2', distance: sortieEn(coupsNatifs(await plateau()).length),
    indice: '', carte: '', annonce: '', cadre: [] });

  // H from the page, with the focus on no control of the game.
  const [premier] = coupsNatifs(await plateau());
  const d = coupsNatifs(await plateau()).length;
  const [lettre, [nom, vers]] = [premier[0], SENS[premier[1]]];
  await page.evaluate(() => document.activeElement.blur());
  const tendance = `${d > d1 ? 'Le dernier coup éloigne de la sortie' : d === d1 ? 'Le dernier coup n\'en rapproche pas'
    : 'Le dernier coup rapproche de la sortie'} : sortie en ${d} coups`;
  for (const texte of [tendance, `Indice : pièce ${lettre}`, `Indice : pièce ${lettre} ${vers}`]) {
    const avant = await page.$eval('#ligne-indice', (l) => l.textContent);
    await page.keyboard.press('h');
    await page.waitForFunction((a) => document.getElementById('ligne-indice').textContent !== a, {}, avant);
    assert.equal(await page.$eval('#ligne-indice', (l) => l.textContent), texte);
  }
  const p = await panneau();
  assert.deepEqual([p.indice, p.annonce, p.cadre], [`Indice : pièce ${lettre} ${vers}`,
    `Indice : pièce ${lettre} ${vers}`, [`${lettre} ${nom}`]]);
  // Where the cursor is placed in the board, shown or not.
  const coin = (s) => page.$eval(s, (e) => [e.style.left, e.style.top]);
  assert.deepEqual(await coin('#curseur'), await coin(`#pion-${lettre}`));
});

test('the exit at 390 × 844 after "Solveur" one move off the home solution: said once, by the card, with the count, '
  + 'the playback\'s moves included; the hint says the exit is reached; an undo takes it all back',
{ timeout: 300000 }, async () => {
  await telephone(390, 844);
  await tapeCoup('#pion-G', 1);
  const d = coupsNatifs(await plateau()).length;
  assert.ok(d > 115, `G down is off every shortest solution: ${d}`);
  await tape('#solveur-barre');
  await page.waitForFunction(() => !document.getElementById('carte').hidden, { timeout: 240000, polling: 200 });
  await page.waitForFunction(() => document.getElementById('indice').getAttribute('aria-disabled') === 'false',
    { timeout: 10000 });
  // Said once, by the card.
  const carte = `Sortie atteinte par le solveur. ${1 + d} coups joués, dont ceux du solveur. Aucun résultat n'est `
    + 'compté quand le solveur a joué.';
  assert.deepEqual(await panneau(), { coups: `Coups joués : ${1 + d}`, distance: 'Sortie atteinte', indice: '',
    carte, annonce: '', cadre: [] });
  await axe('at the exit');

  await tape('#indice');
  await page.waitForFunction(() => document.getElementById('ligne-indice').textContent !== '');
  assert.deepEqual(await panneau(), { coups: `Coups joués : ${1 + d}`, distance: 'Sortie atteinte',
    indice: 'Sortie atteinte', carte, annonce: 'Sortie atteinte', cadre: [] });

  await tapeCoup('#annuler', d);
  assert.deepEqual(await panneau(), { coups: `Coups joués : ${d}`, distance: 'Sortie en 1 coup', indice: '',
    carte: '', annonce: '', cadre: [] });
});
