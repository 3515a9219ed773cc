// SPDX-License-Identifier: MIT
// The game kept: a game whose only history is moves taken back kept and
// offered; a solved game not offered as unfinished; the tab's game not
// taken back onto another board than the address's; a long log kept from a
// line's start; a kept game the core cannot read refused once in its words,
// and forgotten.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageDuFichier, pret } = require('./navigateur.js');
const { journal, refuses, adresse, compte, attendsCompte, visite } = require('./jeu_garde.js');
const { COURT3, jusqua, ctrl: touches, reprendre: bouton } = require('./pousse_indice.js');

const INACHEVEE = 'vorel.inachevee';

let o;
let page;
o = pageDuFichier((p) => {
  page = p;
});

const reprendre = () => bouton(page);
const dit = () => page.$eval('#message-reprise', (m) => m.textContent);
const ctrl = (touche) => touches(page, touche);
const recharge = async () => {
  await page.reload({ waitUntil: 'load' });
  await pret(page);
};

test('a game whose only history is moves taken back: kept by a reload, offered to a new visit, and played again '
  + 'there', { timeout: 60000 }, async () => {
  await page.evaluate(() => localStorage.clear());
  await visite(page, o.url);
  await page.click('#pion-I');
  await attendsCompte(page, 1);
  await page.click('#pion-J');
  await attendsCompte(page, 2);
  await ctrl('z');
  await attendsCompte(page, 1);
  await ctrl('z');
  await attendsCompte(page, 0);
  await recharge();
  assert.deepEqual(await refuses(page), ['annuler'], 'a redo left');
  await visite(page, o.url);
  assert.equal(await reprendre(), 'Reprendre la partie');
  await page.click('#reprendre');
  await page.waitForFunction(() => document.getElementById('refaire').getAttribute('aria-disabled') === 'false');
  await ctrl('y');
  await attendsCompte(page, 1);
  await ctrl('y');
  await attendsCompte(page, 2);
});

test('a solved game is not offered as unfinished to the next visit', { timeout: 60000 }, async () => {
  await page.evaluate(() => localStorage.clear());
  await visite(page, o.url, '#' + COURT3);
  await jusqua(page, 1);
  await page.waitForFunction((c) => localStorage.getItem(c), { timeout: 5000 }, INACHEVEE);
  await jusqua(page);
  await visite(page, o.url);
  assert.equal(await reprendre(), null);
});

test('the tab\'s game is not taken back onto another board than the address\'s', { timeout: 60000 }, async () => {
  await visite(page, o.url);
  await page.click('#pion-I');
  await attendsCompte(page, 1);
  await adresse(page);
  // Another board in the address, as a reload finds it.
  await page.evaluate((b) => history.replaceState(null, '', '#' + b), COURT3);
  await recharge();
  assert.equal(await compte(page), 0);
  assert.equal(await page.evaluate(() => location.hash), '#' + COURT3);
  assert.equal(await page.$eval('#distance', (d) => d.textContent), 'Sortie en 3 coups');
});

test('a long log is kept by its end, from the start of a line', { timeout: 60000 }, async () => {
  await visite(page, o.url);
  // Lines of 37 characters: 400,000 characters back from the end falls
  // within one.
  const texte = await page.evaluate(() => {
    const lignes = Array.from({ length: 20000 }, (_, i) => `ligne ${String(i).padStart(6, '0')} ${'-'.repeat(24)}`);
    const t = lignes.join('\n');
    document.getElementById('memo1').lastElementChild.append('\n' + t);
    return t;
  });
  await page.click('#pion-I');
  await attendsCompte(page, 1);
  const avant = await journal(page);
  assert.ok(avant.includes(texte));
  await recharge();
  const apres = await journal(page);
  assert.ok(apres.length < avant.length && apres.length > 390000, `${apres.length} of ${avant.length}`);
  assert.ok(avant.endsWith(apres), 'the end kept');
  assert.equal(avant[avant.length - apres.length - 1], '\n', 'from the start of a line');
  assert.match(apres, /^ligne \d{6} -{24}\n/);
});

// [a kept game's line the core cannot take back, what it says of it]
const ABIMEES = [
  ['vorel9|ABBCABBCDEEFDGHFI**J|accueil|I2||0', 'Partie gardée illisible : elle n\'est pas de cette version du jeu.'],
  ['vorel1|ABBCABBCDEEFDGHFI**J|accueil|I2', 'Partie gardée illisible : elle est incomplète.'],
  ['vorel1|ABBCABBCDEEFDGHFI***|accueil|I2||0', /^Partie gardée illisible : son plateau de départ est refusé \(.+\)\.$/],
  ['vorel1|ABBCABBCDEEFDGHFI**J|accueil|I2||x', 'Partie gardée illisible : elle est abîmée.'],
  ['vorel1|ABBCABBCDEEFDGHFI**J|accueil|A1||0', 'Partie gardée illisible : ses coups ne se jouent pas sur son plateau.'],
];
const verifie = (texte, attendu, quoi) => (attendu instanceof RegExp ? assert.match(texte, attendu, quoi)
  : assert.equal(texte, attendu, quoi));

test('a kept game the core cannot take back: refused once in its words, and forgotten; never a button that does '
  + 'nothing', { timeout: 120000 }, async () => {
  for (const [partie, motif] of ABIMEES) {
    // Left unfinished by an earlier visit; the page that writes it has no
    // game of its own to keep when it goes.
    await visite(page, o.url);
    await page.evaluate((c, g) => {
      localStorage.clear();
      localStorage.setItem(c, JSON.stringify(g));
    }, INACHEVEE, { partie, journal: 'Solution\n', historique: true });
    await visite(page, o.url);
    assert.equal(await reprendre(), 'Reprendre la partie', partie);
    await page.click('#reprendre');
    await page.waitForFunction(() => document.getElementById('message-reprise').textContent !== '', { timeout: 5000 });
    verifie(await dit(), motif, partie);
    assert.equal(await reprendre(), null, partie);
    assert.equal(await compte(page), 0);
    await visite(page, o.url);
    assert.deepEqual([await reprendre(), await dit()], [null, ''], `${partie}: forgotten`);

    // The tab's game to take back, after a reload.
    await page.evaluate((g) => sessionStorage.setItem('vorel.precedente', JSON.stringify(g)),
      { partie, journal: 'Solution\n', historique: true, offerte: false });
    await recharge();
    assert.equal(await reprendre(), 'Reprendre la partie précédente', partie);
    await page.click('#reprendre');
    await page.waitForFunction(() => document.getElementById('message-reprise').textContent !== '', { timeout: 5000 });
    verifie(await dit(), motif, partie);
    await recharge();
    assert.equal(await reprendre(), null, `${partie}: forgotten by the tab`);
  }
});
