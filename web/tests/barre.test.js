// SPDX-License-Identifier: MIT
// The page's own toolbar played by touch on a phone: a move taken back and
// played again, the window's "RAZ" and "Solveur" within a finger's reach,
// every control that the game cannot take now said to be so; axe-core finds
// nothing wrong at rest nor while the game is busy.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { pageDuFichier, recharge, sansViolation, montreFenetre } = require('./navigateur.js');
const { refuses } = require('./jeu_garde.js');

const TELEPHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

let page;
pageDuFichier((p) => {
  page = p;
});

const lignes = () => page.$eval('#memo1', (m) => (m.textContent === '' ? 0 : m.textContent.split('\n').length));
const attendsLignes = (n, timeout = 30000) => page.waitForFunction((k) => {
  const v = document.getElementById('memo1').textContent;
  return (v === '' ? 0 : v.split('\n').length) >= k;
}, { timeout }, n);
// A piece's place in the window's own pixels.
const position = (l) => page.$eval(`#pion-${l}`, (p) => {
  const v = document.getElementById('vorel');
  const s = v.getBoundingClientRect().width / v.offsetWidth;
  const r = p.getBoundingClientRect();
  return [Math.round((r.left - v.getBoundingClientRect().left) / s), Math.round((r.top - v.getBoundingClientRect().top) / s)];
});
async function tape(selecteur) {
  const r = await page.$eval(selecteur, (e) => e.getBoundingClientRect().toJSON());
  await page.touchscreen.tap(r.left + r.width / 2, r.top + r.height / 2);
}
// A tap on a toolbar control that slides a piece: once its picture is logged.
async function tapeCoup(selecteur) {
  const avant = await lignes();
  await tape(selecteur);
  await attendsLignes(avant + 6);
}
const axe = (etat) => sansViolation(page, etat);

test('by touch at 390 × 844: Annuler and Refaire from the toolbar, RAZ and Solveur as the window\'s', { timeout: 120000 },
  async () => {
    await page.setViewport(TELEPHONE);
    await recharge(page);
    await montreFenetre(page);
    // Nothing to take back or play again yet.
    assert.deepEqual(await refuses(page), ['annuler', 'refaire']);
    await axe('at rest');

    const avant = await lignes();
    await tape('#pion-I');
    await attendsLignes(avant + 6);
    assert.deepEqual(await position('I'), [100, 250]);
    await page.waitForFunction(() => document.getElementById('annuler').getAttribute('aria-disabled') === 'false');
    assert.deepEqual(await refuses(page), ['refaire']);

    await tapeCoup('#annuler');
    assert.deepEqual(await position('I'), [50, 250]);
    await page.waitForFunction(() => document.getElementById('refaire').getAttribute('aria-disabled') === 'false');
    assert.deepEqual(await refuses(page), ['annuler']);
    // A tap on a control that cannot be used does nothing.
    const n = await lignes();
    await tape('#annuler');
    await tapeCoup('#refaire');
    assert.equal(await lignes(), n + 6, 'only Refaire was played');
    assert.deepEqual(await position('I'), [100, 250]);
    await page.waitForFunction(() => document.getElementById('annuler').getAttribute('aria-disabled') === 'false');
    assert.deepEqual(await refuses(page), ['refaire']);

    // "Solveur" from the toolbar: while it searches and plays, only "RAZ"
    // is taken, which stops it as the window's does.
    await tape('#solveur-barre');
    await page.waitForFunction(() => document.getElementById('memo1').textContent.includes('Etape;3,'), { timeout: 60000 });
    assert.deepEqual(await refuses(page), ['annuler', 'refaire', 'indice', 'solveur-barre']);
    await axe('busy');
    await tape('#raz-barre');
    await page.waitForFunction(() => document.getElementById('memo1').textContent === '', { timeout: 10000 });
    await page.waitForFunction(() => document.getElementById('solveur-barre').getAttribute('aria-disabled') === 'false');
    assert.deepEqual(await position('I'), [50, 250]);
    assert.deepEqual(await position('B'), [100, 50]);
    assert.deepEqual(await refuses(page), ['annuler', 'refaire']);
  });
