// SPDX-License-Identifier: MIT
// The results as kept: a stored value that does not read dropped alone and
// said, every valid one kept, the new result written; a replay equal to the
// record no new record; storage full said as such and the result written
// once room comes back; the days in a row when today's board is not yet
// solved; « Niveau suivant » and the card when every level is solved; the
// days written with all their digits.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageDuFichier, surveille } = require('./navigateur.js');
const { attendsFragment, attendsCompte, carte, attendsCarte, visite } = require('./jeu_garde.js');
const { COURT, COURT3, ctrl, niveauxNatifs, jusqua, pousseSolution, horlogeAuChargement, natif } = require('./pousse_indice.js');

// Another board, whose kept result must survive what is done to COURT3's.
const AUTRE = COURT;

let o;
let page;
o = pageDuFichier((p) => {
  page = p;
});

const CLE = 'vorel.resultats';
const gardes = () => page.evaluate((c) => JSON.parse(localStorage.getItem(c)), CLE);
const message = () => page.$eval('#message-resultats', (m) => m.textContent);
const statistiques = () => page.$$eval('#statistiques li', (l) => l.map((e) => e.textContent));
// Results put in the store as text, then a new visit on that board.
async function avecGardes(texte, fragment = '') {
  await page.evaluate((c, t) => {
    localStorage.clear();
    if (t !== null) localStorage.setItem(c, t);
  }, CLE, texte);
  await visite(page, o.url, fragment);
}

test('the boards used here are as far from the exit as said', () => {
  assert.equal(natif('--coups', COURT3).trim().split(/\s+/).length, 3);
  assert.equal(natif('--coups', AUTRE).trim().split(/\s+/).length, 4);
});

const PARTIEL = 'Une partie de vos résultats gardés était illisible : elle est oubliée, le reste est gardé.';
const TOUT = 'Vos résultats gardés étaient illisibles : ils sont oubliés.';
const autre = { coups: 6, optimum: 4 };
// A day an older page kept as solved, as it is read and kept now.
const ancien = { resolu: true, coups: null, optimum: null, indices: 0, tard: false };
const optimal = { coups: 3, optimum: 3 };
// [what is stored, what the page says of it, the card's detail, the board
// results and days kept after COURT3 is solved in 3].
const CAS = [
  ['{"plateaux":[],"jours":{}}', PARTIEL, 'Solution optimale !', { [COURT3]: optimal }, {}],
  [JSON.stringify({ plateaux: { [AUTRE]: autre }, jours: [] }), PARTIEL, 'Solution optimale !',
    { [AUTRE]: autre, [COURT3]: optimal }, {}],
  ...['abc', '3', -1, 5, null, { coups: '3', optimum: 3 }, { coups: -1, optimum: 3 }, { coups: 2, optimum: 3 },
    { coups: 4.5, optimum: 3 }, { coups: 4 }].map((v) => [
    JSON.stringify({ plateaux: { [AUTRE]: autre, [COURT3]: v }, jours: { '2026-12-14': true } }), PARTIEL,
    'Solution optimale !', { [AUTRE]: autre, [COURT3]: optimal }, { '2026-12-14': ancien }]),
  [JSON.stringify({ plateaux: { [AUTRE]: autre }, jours: { '2026-12-14': true, '2026-02-30': true, hier: true,
    '2026-12-15': 1 } }), PARTIEL, 'Solution optimale !', { [AUTRE]: autre, [COURT3]: optimal }, { '2026-12-14': ancien }],
  ...['{', '[]', '"abc"', '12'].map((t) => [t, TOUT, 'Solution optimale !', { [COURT3]: optimal }, {}]),
  // Valid: kept as they are, and said nothing of.
  [JSON.stringify({ plateaux: { [AUTRE]: autre, [COURT3]: { coups: 5, optimum: 3 } }, jours: {} }), '',
    'Solution optimale ! Nouveau record, contre 5 coups.', { [AUTRE]: autre, [COURT3]: optimal }, {}],
  [JSON.stringify({ plateaux: { [COURT3]: optimal } }), '', 'Solution optimale ! Votre record : 3 coups.',
    { [COURT3]: optimal }, {}],
];

test('a stored value that does not read is dropped alone and said; every valid one is kept, the new result written',
  { timeout: 300000 }, async () => {
    for (const [texte, dit, detail, plateaux, jours] of CAS) {
      await avecGardes(texte, '#' + COURT3);
      await jusqua(page);
      await attendsCarte(page);
      const c = await carte(page);
      assert.deepEqual([c.coups, c.detail], ['3 coups joués, optimum 3.', detail], texte);
      assert.equal(await message(), dit, texte);
      assert.deepEqual(await gardes(), { plateaux, jours }, texte);
      // Said once: what is kept now reads whole.
      await visite(page, o.url);
      assert.equal(await message(), '', texte);
    }
  });

test('storage full before the last move: said as full, the result counted and written once room comes back',
  { timeout: 120000 }, async () => {
    await avecGardes(JSON.stringify({ plateaux: { [AUTRE]: autre }, jours: {} }), '#' + COURT3);
    await jusqua(page, 1);
    // The store filled to its last character.
    await page.evaluate(() => {
      let k = 0;
      for (let n = 1 << 22; n >= 1;) {
        try {
          localStorage.setItem(`remplissage${k}`, 'x'.repeat(n));
          k++;
        } catch {
          n >>= 1;
        }
      }
    });
    await pousseSolution(page);
    await attendsCarte(page);
    assert.equal((await carte(page)).detail, 'Solution optimale !');
    assert.equal(await page.$eval('#message-stockage', (m) => m.textContent), 'La place de ce navigateur pour garder '
      + 'les données de cette page est pleine : la partie en cours et vos résultats seront gardés dès qu\'une place se libère.');
    assert.deepEqual((await gardes()).plateaux, { [AUTRE]: autre }, 'not written yet');
    assert.equal((await statistiques())[2], 'Plateaux résolus en tout : 2');
    // Room again; the next move's writing writes what waited.
    await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('remplissage'))
      .forEach((k) => localStorage.removeItem(k)));
    await ctrl(page, 'z');
    await attendsCompte(page, 2);
    await page.waitForFunction((c, t) => JSON.parse(localStorage.getItem(c)).plateaux[t], { timeout: 5000 }, CLE, COURT3);
    assert.deepEqual((await gardes()).plateaux, { [AUTRE]: autre, [COURT3]: optimal });
    assert.equal(await page.$eval('#message-stockage', (m) => m.textContent),
      'De la place s\'est libérée : la partie en cours et vos résultats sont gardés.');
    await visite(page, o.url, '#' + COURT3);
    assert.equal(await page.$eval('#record', (r) => r.textContent), 'Votre record sur ce plateau : 3 coups, optimal.');
  });

test('the days in a row, with today\'s board solved or not yet', { timeout: 60000 }, async () => {
  const p = await o.navigateur.newPage();
  const { erreurs } = surveille(p, o.url);
  try {
    await horlogeAuChargement(p, [2027, 2, 1, 12]);
    // [the days solved, the days in a row on 01/03/2027]
    const cas = [
      [[], 0], [['2027-03-01'], 1], [['2027-02-28'], 1], [['2027-02-28', '2027-02-27'], 2],
      [['2027-03-01', '2027-02-28', '2027-02-27'], 3], [['2027-02-27', '2027-02-26'], 0],
      [['2027-03-01', '2027-02-27'], 1], [['2026-12-31', '2027-01-01'], 0],
    ];
    for (const [jours, serie] of cas) {
      await p.goto(o.url, { waitUntil: 'load' });
      await p.evaluate((c, j) => {
        localStorage.clear();
        localStorage.setItem(c, JSON.stringify({ plateaux: {}, jours: Object.fromEntries(j.map((x) => [x, true])) }));
      }, CLE, jours);
      await visite(p, o.url);
      await p.waitForFunction(() => document.querySelectorAll('#figures-jours li').length === 7, { timeout: 20000 });
      assert.equal(await p.$eval('#figures-jours li:nth-child(3)', (l) => l.textContent),
        `Série en cours : ${serie} jour${serie > 1 ? 's' : ''}`, jours.join(' '));
    }
    assert.deepEqual(erreurs, []);
  } finally {
    await p.close();
  }
});

test('a day written with its four-digit year and two-digit month and day, however small; the number the core '
  + 'takes and gives read back to the same day', async () => {
  const r = await page.evaluate(() => [[1, 0, 1], [999, 11, 31], [2026, 11, 14], [2027, 0, 5], [9999, 11, 31]]
    .map(([a, m, j]) => {
      const d = new Date(2000, 0, 1, 12);
      d.setFullYear(a, m, j);
      const c = Vorel.jours.cle(d);
      return [c, Vorel.jours.numero(c), Vorel.jours.deNumero(Vorel.jours.numero(c)), Vorel.jours.ecrit(c)];
    }));
  assert.deepEqual(r, [
    ['0001-01-01', 10101, '0001-01-01', '01/01/0001'],
    ['0999-12-31', 9991231, '0999-12-31', '31/12/0999'],
    ['2026-12-14', 20261214, '2026-12-14', '14/12/2026'],
    ['2027-01-05', 20270105, '2027-01-05', '05/01/2027'],
    ['9999-12-31', 99991231, '9999-12-31', '31/12/9999'],
  ]);
});

test('« Niveau suivant »: the next level not yet solved after this one, then from the first; none once every '
  + 'level is solved', { timeout: 300000 }, async () => {
  const niveaux = niveauxNatifs();
  const [, deuxieme] = niveaux;
  const resolus = (numeros) => JSON.stringify({ jours: {}, plateaux: Object.fromEntries(niveaux
    .filter((n) => numeros.includes(n.numero)).map((n) => [n.texte, { coups: n.optimum, optimum: n.optimum }])) });
  const tous = niveaux.map((n) => n.numero);
  // [the levels solved before level 2 is, the level « Niveau suivant » opens]
  const cas = [[[], 3], [[1], 3], [[3], 4], [[1, 3, 4], 5], [tous.filter((n) => n > 2), 1], [tous.filter((n) => n !== 2), 0]];
  for (const [avant, suivant] of cas) {
    await avecGardes(resolus(avant), '#' + deuxieme.texte);
    await jusqua(page);
    await attendsCarte(page);
    const c = await carte(page);
    assert.equal(c.titre, 'Niveau 2 résolu');
    if (suivant === 0) {
      assert.deepEqual(c.boutons, ['Rejouer', 'Partager le résultat', 'Fermer'], 'every level solved');
      assert.equal((await statistiques())[0], `Niveaux résolus : ${niveaux.length} sur ${niveaux.length}`);
      continue;
    }
    assert.deepEqual(c.boutons, ['Niveau suivant', 'Rejouer', 'Partager le résultat', 'Fermer'], avant.join(' '));
    await page.click('#carte-suivant');
    await attendsFragment(page, '#' + niveaux[suivant - 1].texte);
  }
});
