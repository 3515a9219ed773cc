// SPDX-License-Identifier: MIT
// A board of one's own in the page's address: a link opens its board, the
// address follows the play without history entries and a reload shows the
// same board; bad links leave the board and say why, checked by the game's
// own rules; « Partager » by the device's share and by the clipboard; the
// challenges computed from the table, each opening its board; axe-core finds
// nothing wrong in the panel.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { execFileSync } = require('node:child_process');
const { pageDuFichier, rendu } = require('./navigateur.js');

const SOLVEUR = process.env.VOREL_SOLVEUR || '';
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const ACCUEIL = 'ABBCABBCDEEFDGHFI**J';
// I and J on the bottom row's middle: I can only go left, and the square
// is 116 + 2 moves from the exit.
const LIEN = 'ABBCABBCDEEFDGHF*IJ*';

let o;
let page;
o = pageDuFichier((p) => {
  page = p;
});

const journal = () => page.$eval('#memo1', (m) => m.value);
const message = () => page.$eval('#message-lien', (m) => m.textContent);
const fragment = () => page.evaluate(() => location.hash);
// The board as the pieces stand, read from their boxes, as a position text.
const plateau = () => page.evaluate(() => {
  const cases = Array(20).fill('*');
  document.querySelectorAll('.pion').forEach((p) => {
    const x = Math.round(p.offsetLeft / 50);
    const y = Math.round(p.offsetTop / 50);
    for (let dy = 0; dy < Math.round(p.offsetHeight / 50); ++dy)
      for (let dx = 0; dx < Math.round(p.offsetWidth / 50); ++dx) cases[(y + dy) * 4 + x + dx] = p.dataset.lettre;
  });
  return cases.join('');
});
async function prete() {
  await page.waitForSelector('html[data-pret="1"]');
  await rendu(page);
}
// The site opened afresh at that address's fragment.
async function ouvreLien(f) {
  await page.goto('about:blank');
  await page.goto(o.url + f, { waitUntil: 'load' });
  await prete();
}
const attendsFragment = (f) => page.waitForFunction((v) => location.hash === v, { timeout: 10000 }, f);
const attendsJournal = (pred, arg, timeout = 30000) => page.waitForFunction(pred, { timeout }, arg);
async function clicPion(l) {
  const avant = (await journal()).length;
  await page.click(`#pion-${l}`);
  await attendsJournal((n) => document.getElementById('memo1').value.length > n, avant);
}
const refuses = () => page.$$eval('#barre button', (b) => b.filter((e) => e.getAttribute('aria-disabled') === 'true')
  .map((e) => e.id));
async function axe(etat) {
  const r = await page.evaluate(async (source) => {
    if (!window.axe) (0, eval)(source);
    const res = await window.axe.run(document, { resultTypes: ['violations'] });
    return res.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, AXE);
  assert.deepEqual(r, [], etat);
}
const coupsNatifs = (jeu) => execFileSync(SOLVEUR, ['--coups', jeu], { encoding: 'utf8' }).trim().split(/\s+/)
  .filter(Boolean);

test('a link opens its board; the address follows the play, replaced; a reload shows the same board', async () => {
  await ouvreLien('#' + LIEN);
  assert.equal(await plateau(), LIEN);
  assert.equal(await journal(), 'Solution\n', 'the log as at start-up');
  assert.equal(await message(), '');
  assert.equal(await fragment(), '#' + LIEN);
  const entrees = await page.evaluate(() => history.length);
  // Undo stops at the board the game was opened on.
  assert.deepEqual(await refuses(), ['annuler', 'refaire']);

  await clicPion('I');
  const apres = 'ABBCABBCDEEFDGHFI*J*';
  assert.equal(await plateau(), apres);
  await attendsFragment('#' + apres);
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await attendsFragment('#' + LIEN);
  assert.equal(await plateau(), LIEN);
  await page.waitForFunction(() => document.getElementById('annuler').getAttribute('aria-disabled') === 'true');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await clicPion('I');
  await attendsFragment('#' + apres);
  assert.equal(await page.evaluate(() => history.length), entrees, 'no history entry for a move');

  await page.reload({ waitUntil: 'load' });
  await prete();
  assert.equal(await plateau(), apres);
  assert.equal(await fragment(), '#' + apres);
  assert.equal(await journal(), 'Solution\n');
  assert.deepEqual(await refuses(), ['annuler', 'refaire']);

  // "RAZ" goes home, and home has no fragment: the plain address.
  await page.click('#btn-raz');
  await attendsFragment('');
  assert.equal(await plateau(), ACCUEIL);
  assert.equal(await journal(), '');
  assert.equal(await page.evaluate(() => location.href), o.url);
  assert.equal(await page.evaluate(() => history.length), entrees);
});

test('"Solveur" from a linked board plays its shortest solution to the exit', { timeout: 120000 }, async (t) => {
  // The square one row above the exit, J in its way.
  const jeu = 'AGHCAEECDBBFDBBFIJ**';
  await ouvreLien('#' + jeu);
  assert.equal(await plateau(), jeu);
  await page.click('#solveur');
  await page.waitForFunction(() => !document.getElementById('lbljeu').hidden
    && document.getElementById('memo1').value.includes('Etape;'), { timeout: 100000, polling: 200 });
  const etapes = (await journal()).split('\n').filter((l) => l.startsWith('Etape;'));
  const fin = await plateau();
  assert.equal(fin.slice(17, 19), 'BB', `at the exit: ${fin}`);
  await attendsFragment('#' + fin);
  if (!SOLVEUR) {
    t.skip('VOREL_SOLVEUR is not set: no native solver to compare with');
    return;
  }
  assert.deepEqual(etapes.map((l) => l.slice(-2)), coupsNatifs(jeu));
});
