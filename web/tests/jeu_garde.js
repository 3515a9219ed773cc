// SPDX-License-Identifier: MIT
// Helpers for the tests of the exit's card, the game kept and the levels:
// the panel's count, a move played by following the game's own hint, the
// card as the page shows it.
'use strict';
const { execFileSync } = require('node:child_process');
const { pret } = require('./navigateur.js');

const SOLVEUR = process.env.VOREL_SOLVEUR || '';
const ACCUEIL = 'ABBCABBCDEEFDGHFI**J';
const FLECHES = { droite: 'ArrowRight', gauche: 'ArrowLeft', bas: 'ArrowDown', haut: 'ArrowUp' };

// The window's log, and which of the toolbar's controls say they cannot be
// used now.
const journal = (page) => page.$eval('#memo1', (m) => m.textContent);
const refuses = (page) => page.$$eval('#barre button', (b) => b.filter((e) => e.getAttribute('aria-disabled') === 'true')
  .map((e) => e.id));

// Until the address's fragment is f ('' at home).
const attendsFragment = (page, f, timeout = 10000) => page.waitForFunction((v) => location.hash === v, { timeout }, f);

// The panel's count of moves.
const compte = (page) => page.$eval('#coups-joues', (p) => Number(p.textContent.replace(/\D+/g, '') || -1));
const attendsCompte = (page, n, timeout = 30000) => page.waitForFunction(
  (k) => document.getElementById('coups-joues').textContent === `Coups joués : ${k}`, { timeout }, n);

// The board as the window shows it, from its pieces' places (a cell is 50
// pixels, the board's corner at 0, 0).
const plateau = (page) => page.$$eval('#plateau .pion', (pions) => {
  const t = Array(20).fill('*');
  for (const p of pions) {
    const x = Math.round(parseFloat(p.style.left) / 50), y = Math.round(parseFloat(p.style.top) / 50);
    for (let j = 0; j < Math.round(parseFloat(p.style.height) / 50); ++j)
      for (let i = 0; i < Math.round(parseFloat(p.style.width) / 50); ++i) t[4 * (y + j) + x + i] = p.dataset.lettre;
  }
  return t.join('');
});

// The way a click sends the square or the wide piece on a board: the first
// free one, right, left, down, up.
function PremierSens(jeu, lettre) {
  const cases = [...jeu].map((c, i) => [c, i % 4, Math.floor(i / 4)]).filter(([c]) => c === lettre);
  const x0 = Math.min(...cases.map((c) => c[1])), y0 = Math.min(...cases.map((c) => c[2]));
  const l = Math.max(...cases.map((c) => c[1])) - x0 + 1, h = Math.max(...cases.map((c) => c[2])) - y0 + 1;
  const libre = (x, y) => x >= 0 && x < 4 && y >= 0 && y < 5 && jeu[4 * y + x] === '*';
  const sens = {
    droite: () => [...Array(h).keys()].every((j) => libre(x0 + l, y0 + j)),
    gauche: () => [...Array(h).keys()].every((j) => libre(x0 - 1, y0 + j)),
    bas: () => [...Array(l).keys()].every((i) => libre(x0 + i, y0 + h)),
    haut: () => [...Array(l).keys()].every((i) => libre(x0 + i, y0 - 1)),
  };
  return Object.keys(sens).find((s) => sens[s]()) || null;
}

// H, then Enter on the piece the hint frames; a piece that asks for its
// destination gets the hint's arrow. The square and the wide piece never
// ask, and a click takes them the first free way: when the hint's way is
// another, the move is pushed that way, as a finger would.
const CODES = { droite: 1, bas: 2, gauche: 3, haut: 4 };
// H, as many times as it takes to show the way (its steps: how the last
// move did, the piece, its way): the piece framed, with its arrow.
const INDIQUE = '#plateau .pion[data-indice]:not([data-indice=""])';
async function montreIndice(page) {
  await page.focus('#plateau');
  for (let k = 0; k < 3 && !await page.$(INDIQUE); ++k) {
    const avant = await page.$eval('#ligne-indice', (l) => l.textContent);
    await page.keyboard.press('h');
    await page.waitForFunction((a) => document.getElementById('ligne-indice').textContent !== a,
      { timeout: 10000 }, avant);
  }
  await page.waitForSelector(INDIQUE, { timeout: 10000 });
}
async function joueIndice(page) {
  const n = await compte(page);
  await montreIndice(page);
  const [sens, lettre] = await page.$eval(INDIQUE, (p) => [p.dataset.indice, p.dataset.lettre]);
  if ((lettre === 'E' || lettre === 'B') && PremierSens(await plateau(page), lettre) !== sens) {
    await page.evaluate((i, d) => Vorel.page.envoie('pousse', i, d), lettre.charCodeAt(0) - 65, CODES[sens]);
  } else {
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction((k) => document.getElementById('coups-joues').textContent !== `Coups joués : ${k}`
    || !document.getElementById('label1').hidden, { timeout: 10000 }, n);
  if (await page.$eval('#label1', (l) => !l.hidden)) await page.keyboard.press(FLECHES[sens]);
  await attendsCompte(page, n + 1);
}
// Follows the hints until the square is out.
async function suisIndices(page) {
  for (let k = 0; k < 200; ++k) {
    if (await page.$eval('#distance', (d) => d.textContent === 'Sortie atteinte')) return;
    await joueIndice(page);
  }
  throw new Error('no exit after 200 hints');
}

// The address once it follows the board the log last pictures (it is
// written a moment after a move): its fragment.
async function adresse(page) {
  await page.waitForFunction((accueil) => {
    const plateau = document.getElementById('memo1').textContent.split('\n').slice(-6, -1).join('');
    return location.hash === (plateau === accueil ? '' : '#' + plateau);
  }, { timeout: 5000 }, ACCUEIL);
  return page.evaluate(() => location.hash);
}

// The card: whether shown, and what it says.
const carte = (page) => page.evaluate(() => {
  const t = (id) => document.getElementById(id).textContent;
  const visible = (id) => !document.getElementById(id).hidden;
  return { montree: visible('carte'), titre: t('carte-titre'), coups: t('carte-coups'), detail: t('carte-detail'),
    annonce: t('annonce-carte'),
    boutons: [...document.querySelectorAll('#carte button')].filter((b) => !b.hidden).map((b) => b.textContent) };
});
const attendsCarte = (page) => page.waitForFunction(() => !document.getElementById('carte').hidden, { timeout: 10000 });

// A page that opens the site afresh at that fragment, as a new visit.
async function visite(page, url, fragment = '') {
  await page.goto('about:blank');
  await page.goto(url + fragment, { waitUntil: 'load' });
  await pret(page);
}

const coupsNatifs = (jeu) => execFileSync(SOLVEUR, ['--coups', jeu], { encoding: 'utf8' }).trim().split(/\s+/)
  .filter(Boolean);

module.exports = { ACCUEIL, SOLVEUR, FLECHES, journal, refuses, attendsFragment, adresse, compte, attendsCompte, montreIndice, joueIndice, suisIndices, carte, attendsCarte, visite, plateau,
  coupsNatifs };
