// SPDX-License-Identifier: MIT
// Helpers for the tests of the results and the kept games: a move played by
// the hint's piece pushed the hint's way (a piece that never asks for its
// destination goes its own way on a click), the native solver required, a
// clock of the page's set at will.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { SOLVEUR, compte, attendsCompte, montreIndice, plateau } = require('./jeu_garde.js');

// Boards three and four moves off the exit, on the home board's shortest
// solution.
const COURT3 = 'CAFDCAFDEEIH**BBJGBB';
const COURT = 'CAFDCAFD**IHEEBBJGBB';

// A key with Ctrl; the text of « Reprendre la partie » when shown.
async function ctrl(page, touche) {
  await page.keyboard.down('Control');
  await page.keyboard.press(touche);
  await page.keyboard.up('Control');
}
const reprendre = (page) => page.$eval('#reprendre', (b) => (b.hidden ? null : b.textContent));

// The core's codes of the directions, by the names the hint gives them.
const CODES = { droite: 1, bas: 2, gauche: 3, haut: 4 };

// The native solver is part of every run: none given is a failure, not a
// skip.
function natif(...args) {
  assert.ok(SOLVEUR, 'VOREL_SOLVEUR must name the native vorel-solveur (scripts/test-web.sh sets it)');
  return execFileSync(SOLVEUR, args, { encoding: 'utf8' });
}
// The levels as vorel-solveur lists them: [{numero, texte, optimum}].
const niveauxNatifs = () => natif('--niveaux').trim().split('\n').map((l) => l.split(/\s+/))
  .map((c) => ({ numero: Number(c[0]), texte: c[2], optimum: Number(c[3]) }));

const distance = (page) => page.$eval('#distance', (d) => d.textContent);
// H until the way shows, then the piece it frames pushed that way.
async function pousseIndice(page) {
  const n = await compte(page);
  await montreIndice(page);
  await page.evaluate((codes) => {
    const pions = [...document.querySelectorAll('#plateau .pion')];
    const p = document.querySelector('#plateau .pion[data-indice]:not([data-indice=""])');
    Vorel.page.envoie('pousse', pions.indexOf(p), codes[p.dataset.indice]);
  }, CODES);
  await attendsCompte(page, n + 1);
}
// The native solver's next move on the board as it stands, pushed: no hint
// taken.
async function pousseSolution(page) {
  const n = await compte(page);
  const [coup] = natif('--coups', await plateau(page)).trim().split(/\s+/);
  await page.evaluate((lettre, code) => {
    const pions = [...document.querySelectorAll('#plateau .pion')];
    Vorel.page.envoie('pousse', pions.findIndex((p) => p.dataset.lettre === lettre), code);
  }, coup[0], Number(coup.slice(1)));
  await attendsCompte(page, n + 1);
}
// Shortest moves played, no hint taken, until the board is reste moves off
// the exit (0: out); with hints: each move the hint's.
async function jusqua(page, reste = 0, { indices = false } = {}) {
  const texte = reste === 0 ? 'Sortie atteinte' : `Sortie en ${reste} coup${reste === 1 ? '' : 's'}`;
  for (let k = 0; k < 200; ++k) {
    if (await distance(page) === texte) return;
    await (indices ? pousseIndice(page) : pousseSolution(page));
  }
  throw new Error(`not at « ${texte} » after 200 moves`);
}

// A page's clock, from its next document on: the real one moved to the
// local time given ([year, month from 0, day, hours, minutes, seconds]),
// running on from there; horloge(page, ...) moves it again, in place.
function reglage() {
  const Vraie = Date;
  let decalage = 0;
  window.regleHorloge = (t) => {
    const d = new Vraie(2000, 0, 1);
    d.setFullYear(t[0], t[1], t[2]);
    d.setHours(t[3] || 0, t[4] || 0, t[5] || 0, t[6] || 0);
    decalage = d.getTime() - Vraie.now();
  };
  window.Date = class extends Vraie {
    constructor(...a) {
      super(...(a.length ? a : [Vraie.now() + decalage]));
    }
    static now() {
      return Vraie.now() + decalage;
    }
  };
}
async function horlogeAuChargement(page, t) {
  return page.evaluateOnNewDocument(`(${reglage})(); window.regleHorloge(${JSON.stringify(t)});`);
}
const horloge = (page, t) => page.evaluate((v) => window.regleHorloge(v), t);

module.exports = { COURT, COURT3, ctrl, reprendre, CODES, natif, niveauxNatifs, distance, pousseIndice, pousseSolution, jusqua, horlogeAuChargement, horloge };
