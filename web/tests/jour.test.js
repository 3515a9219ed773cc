// SPDX-License-Identifier: MIT
// The board of the day in the page: its number and each past day's in the
// archive, as vorel-solveur gives them, a past day played offline and
// counted as late without changing the streak; the days' figures from a
// set of stored results (a gap, a late day, a day with hints, a day kept by
// an older page, one that does not read); the shared line of a day solved
// with a hint, its length and its link by number, which opens that day; a
// level solved with a hint solved but not optimal; the exit said once, the
// square sliding out, « Partager » then sharing the start; a day's game
// kept across midnight and a reload.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageDuFichier, sansViolation, section, surveille } = require('./navigateur.js');
const { attendsFragment, carte, attendsCarte, visite } = require('./jeu_garde.js');
const { natif, niveauxNatifs, jusqua, horlogeAuChargement, horloge, distance, COURT3 } = require('./pousse_indice.js');

let o;
let page;
o = pageDuFichier((p) => {
  page = p;
});

const CLE = 'vorel.resultats';
const gardes = (p) => p.evaluate((c) => JSON.parse(localStorage.getItem(c)), CLE);
// A page of its own whose clock reads that local time from its first
// document on, the results stored as given (null: none); closed after f.
async function avecHorloge(t, resultats, f) {
  const p = await o.navigateur.newPage();
  const { erreurs } = surveille(p, o.url);
  try {
    const h = await horlogeAuChargement(p, t);
    // Ready first: a page still starting would read what is stored next.
    await visite(p, o.url);
    await p.evaluate((c, r) => {
      localStorage.clear();
      sessionStorage.clear();
      if (r !== null) localStorage.setItem(c, JSON.stringify(r));
    }, CLE, resultats);
    await visite(p, o.url);
    await f(p, h);
    assert.deepEqual(erreurs, []);
  } finally {
    await p.close();
  }
}
// The day's native line: date, board, optimum, number.
const duJour = (date) => {
  const [d, texte, optimum, numero] = natif('--du-jour', date).trim().split(/\s+/);
  return { date: d, texte, optimum: Number(optimum), numero: Number(numero) };
};
const ecrit = (date) => date.split('-').reverse().join('/');
const nomDuJour = (j) => `n° ${j.numero} du ${ecrit(j.date)} : optimum ${j.optimum} coups`;
// The archive opened, and its days as listed: [link, text].
async function archive(p) {
  await section(p, 'jour');
  await p.waitForSelector('#archive-jours');
  await p.$eval('#archive-jours', (d) => { d.open = true; });
  await p.waitForFunction(() => document.querySelector('#archive-jours li a'), { timeout: 10000 });
  return p.$$eval('#archive-jours li a', (as) => as.map((a) => [a.getAttribute('href'),
    a.firstChild.textContent, a.querySelector('.marque').textContent]));
}
// One press of H: one hint taken, no move played.
async function unIndice(p) {
  await p.focus('#plateau');
  await p.keyboard.press('h');
  await p.waitForFunction(() => document.getElementById('ligne-indice').textContent !== '', { timeout: 10000 });
}
const figures = (p) => p.$$eval('#figures-jours li', (l) => l.map((e) => e.textContent));
const histogramme = (p) => p.$$eval('#histogramme li', (l) => l.map((e) => e.textContent));
const copie = async (p) => {
  await p.evaluate(() => {
    window.copie = undefined;
    Object.defineProperty(navigator, 'share', { value: undefined, configurable: true });
    navigator.clipboard.writeText = async (t) => { window.copie = t; };
  });
};

test('today\'s number and every past day in the archive as vorel-solveur gives them; a past day played offline '
  + 'counts as late and leaves the streak as it was', { timeout: 300000 }, async () => {
  await avecHorloge([2026, 11, 20, 10, 0], { jours: { '2026-12-19': true } }, async (p) => {
    await p.waitForFunction(() => document.querySelector('#jour a'), { timeout: 20000 });
    const aujourdhui = duJour('2026-12-20');
    assert.equal(aujourdhui.numero, 7);
    assert.deepEqual(await p.$eval('#jour a', (a) => [a.getAttribute('href'), a.firstChild.textContent]),
      ['#jour-7', nomDuJour(aujourdhui)]);
    const passes = [19, 18, 17, 16, 15, 14].map((j) => duJour(`2026-12-${j}`));
    assert.deepEqual(await archive(p), passes.map((j, i) => [`#jour-${j.numero}`, nomDuJour(j),
      i === 0 ? '✓, résolu' : '']));
    assert.equal((await figures(p))[2], 'Série en cours : 1 jour');
    // No network from here: the archive's boards are the core's.
    await p.setOfflineMode(true);
    try {
      const j = passes[3];
      await p.click(`#archive-jours a[href="#jour-${j.numero}"]`);
      await attendsFragment(p, '#' + j.texte);
      await jusqua(p);
      await attendsCarte(p);
      assert.equal((await carte(p)).titre, `Plateau du jour n° ${j.numero} résolu`);
      assert.deepEqual((await gardes(p)).jours[j.date],
        { resolu: true, coups: j.optimum, optimum: j.optimum, indices: 0, tard: true });
      assert.deepEqual((await figures(p)).slice(0, 6), ['Jours joués : 2', 'Jours résolus : 2 sur 2 (100\u202f%)',
        'Série en cours : 1 jour', 'Meilleure série : 1 jour', 'Jours optimaux : 1', 'Jours joués en retard : 1']);
      const a = await archive(p);
      assert.deepEqual(a[3], [`#jour-${j.numero}`, nomDuJour(j), `✓ ${j.optimum} ★ (en retard), résolu en ${j.optimum}`
        + ' coups, optimal, en retard']);
    } finally {
      await p.setOfflineMode(false);
    }
  });
});

// Stored results, as of 2027-01-10: n° 19 to 27 (2027-01-01 to 09) with a
// gap on the 4th, the 6th solved late, the 8th with hints; a day of an
// older page (true); a day that does not read, dropped alone.
const r = (coups, optimum, indices = 0, tard = false) => ({ resolu: true, coups, optimum, indices, tard });
const STOCKES = {
  plateaux: {},
  jours: {
    '2026-12-20': true,
    '2027-01-01': r(40, 40),
    '2027-01-02': r(53, 50),
    '2027-01-03': r(72, 60),
    '2027-01-05': r(100, 90),
    '2027-01-06': r(128, 126, 0, true),
    '2027-01-07': r(40, 40),
    '2027-01-08': r(50, 50, 2),
    '2027-01-09': { resolu: false, coups: null, optimum: 66, indices: 0, tard: false },
    '2027-01-03x': r(40, 40),
    '2027-01-04': { resolu: true, coups: 3, optimum: 40, indices: 0, tard: false },
  },
};
test('the days\' figures and histogram from stored results with a gap, a late day, a day with hints; a day that does '
  + 'not read dropped alone', { timeout: 120000 }, async () => {
  // No other page of the site open: it would read the stored results as
  // they are written, and write them back cleaned first.
  await page.goto('about:blank');
  await avecHorloge([2027, 0, 10, 9, 30], STOCKES, async (p) => {
    await p.waitForFunction(() => document.querySelectorAll('#figures-jours li').length > 0, { timeout: 20000 });
    // The 9th is begun, not solved: yesterday's board unsolved ends no
    // streak of today's yet, and the 8th's run is 7th-8th (the 6th late).
    assert.deepEqual(await figures(p), [
      'Jours joués : 9', 'Jours résolus : 8 sur 9 (89\u202f%)', 'Série en cours : 0 jour', 'Meilleure série : 3 jours',
      'Jours optimaux : 2', 'Jours joués en retard : 1', 'Jours résolus avec des indices : 1']);
    assert.deepEqual(await histogramme(p), ['0 : 3', '1 à 5 : 2', '6 à 10 : 1', '11 à 20 : 1', '21 et plus : 0']);
    assert.equal(await p.$eval('#message-resultats', (m) => m.textContent),
      'Une partie de vos résultats gardés était illisible : elle est oubliée, le reste est gardé.');
    const jours = (await gardes(p)).jours;
    assert.deepEqual(Object.keys(jours).sort(), Object.keys(STOCKES.jours).filter((k) => !/x$|-04$/.test(k)).sort());
    assert.deepEqual(jours['2026-12-20'], { resolu: true, coups: null, optimum: null, indices: 0, tard: false });
    // The countdown, written again for a clock set at 9:30 sharp.
    await horloge(p, [2027, 0, 10, 9, 30, 0]);
    await p.evaluate(() => document.dispatchEvent(new CustomEvent('vorel-resultats')));
    assert.equal(await p.$eval('#prochain', (e) => e.textContent), 'Prochain plateau dans 14 h 30 min.');
    // The bars are as long as their counts: the largest the whole track.
    const parts = await p.$$eval('#histogramme .barre', (b) => b.map((e) => e.style.getPropertyValue('--part')));
    assert.deepEqual(parts.map(Number), [1, 2 / 3, 1 / 3, 1 / 3, 0]);
    // Drawn one class a line: its name, its bar and its count side by side,
    // the bars as long as their counts.
    await section(p, 'resultats');
    const lignes = await p.$$eval('#histogramme li', (l) => l.map((e) => {
      const [c, b, n] = ['.classe', '.barre', '.nombre'].map((s) => e.querySelector(s).getBoundingClientRect());
      const milieu = (r) => r.top + r.height / 2;
      return { alignes: Math.abs(milieu(c) - milieu(b)) < 3 && Math.abs(milieu(c) - milieu(n)) < 3
        && c.right <= b.left && b.left + 0.5 < n.left, largeur: b.width };
    }));
    assert.ok(lignes.every((l) => l.alignes), JSON.stringify(lignes));
    assert.ok(Math.abs(lignes[1].largeur / lignes[0].largeur - 2 / 3) < 0.05, JSON.stringify(lignes));
    // Today solved on its day: the streak is today's alone, yesterday
    // being unsolved.
    await section(p, 'jour');
    await p.click('#jour a');
    await attendsFragment(p, '#' + duJour('2027-01-10').texte);
    await jusqua(p);
    await attendsCarte(p);
    assert.deepEqual((await figures(p)).slice(0, 4), ['Jours joués : 10', 'Jours résolus : 9 sur 10 (90\u202f%)',
      'Série en cours : 1 jour', 'Meilleure série : 3 jours']);
    await sansViolation(p, 'the figures');
  });
});

test('a day solved with one hint: solved, not optimal, its shared line under 100 characters with the hint and the '
  + 'day\'s link by number, which opens that day as the day\'s game', { timeout: 300000 }, async () => {
  await avecHorloge([2027, 0, 4, 8, 0], null, async (p) => {
    const j = duJour('2027-01-04');
    await p.waitForFunction(() => document.querySelector('#jour a'), { timeout: 20000 });
    await section(p, 'jour');
    await p.click('#jour a');
    await attendsFragment(p, '#' + j.texte);
    await unIndice(p);
    await jusqua(p);
    await attendsCarte(p);
    const c = await carte(p);
    assert.equal(c.titre, `Plateau du jour n° ${j.numero} résolu`);
    assert.equal(c.coups, `${j.optimum} coups joués, optimum ${j.optimum}, 1 indice.`);
    assert.equal(c.detail, 'Résolu avec 1 indice : solution non comptée comme optimale.');
    assert.deepEqual((await gardes(p)).jours[j.date], r(j.optimum, j.optimum, 1));
    assert.equal((await figures(p))[4], 'Jours optimaux : 0');
    await copie(p);
    await p.click('#carte-partager');
    await p.waitForFunction(() => window.copie);
    const partage = await p.evaluate(() => window.copie);
    const ligne = `Vorel n° ${j.numero} : ${j.optimum} coups (optimum ${j.optimum}), 1 indice`;
    assert.equal(partage, `${ligne} ${o.url}#jour-${j.numero}`);
    assert.ok(ligne.length <= 100 && !/\p{Extended_Pictographic}/u.test(ligne), ligne);
    assert.equal(await p.$eval('#carte-statut', (s) => s.textContent), 'Résultat copié dans le presse-papiers.');
    // The link, as a friend opens it: that day's board, as that day's game.
    await p.evaluate(() => localStorage.clear());
    await visite(p, o.url, `#jour-${j.numero}`);
    await attendsFragment(p, '#' + j.texte);
    await jusqua(p);
    await attendsCarte(p);
    assert.deepEqual([(await carte(p)).titre, (await carte(p)).detail],
      [`Plateau du jour n° ${j.numero} résolu`, 'Solution optimale !']);
    // A day to come is not there yet.
    await visite(p, o.url, `#jour-${j.numero + 1}`);
    await p.waitForFunction(() => document.getElementById('message-lien').textContent !== '', { timeout: 20000 });
    assert.equal(await p.$eval('#message-lien', (m) => m.textContent),
      `Le plateau du jour n° ${j.numero + 1} n'est pas encore là : aujourd'hui est le n° ${j.numero}.`);
    assert.equal(await p.evaluate(() => location.hash), '');
  });
});

test('a level solved with one hint is ✓ without ★, and its shared line says the hint', { timeout: 120000 }, async () => {
  const n1 = niveauxNatifs()[0];
  await visite(page, o.url);
  await page.evaluate(() => localStorage.clear());
  await visite(page, o.url, '#' + n1.texte);
  await unIndice(page);
  await jusqua(page);
  await attendsCarte(page);
  assert.equal((await carte(page)).titre, 'Niveau 1 résolu');
  await copie(page);
  await page.click('#carte-partager');
  await page.waitForFunction(() => window.copie);
  assert.equal(await page.evaluate(() => window.copie),
    `Vorel, niveau 1 : ${n1.optimum} coups (optimum ${n1.optimum}), 1 indice ${o.url}#${n1.texte}`);
  await page.waitForSelector('#niveaux [data-chapitre="1"] li .marque');
  const m = await page.$eval('#niveaux [data-chapitre="1"] li .marque', (e) => e.textContent);
  assert.equal(m, `✓ ${n1.optimum} (1 indice), résolu en ${n1.optimum} coups, avec 1 indice`);
  assert.match((await page.$$eval('#statistiques li', (l) => l.map((e) => e.textContent)))[1], /^Solutions optimales : 0$/);
  assert.equal(await page.$eval('#record', (e) => e.textContent),
    `Votre record sur ce plateau : ${n1.optimum} coups, avec 1 indice (optimum ${n1.optimum}).`);
});

test('the exit said once: the card alone, the square sliding out through the exit, vorel-sortie told, and '
  + '« Partager » then sharing the start board', { timeout: 120000 }, async () => {
  await visite(page, o.url);
  await page.evaluate(() => localStorage.clear());
  await visite(page, o.url, '#' + COURT3);
  await page.evaluate(() => {
    window.sorties = [];
    document.addEventListener('vorel-sortie', (e) => window.sorties.push(e.detail));
  });
  await jusqua(page);
  await page.waitForFunction(() => {
    const b = document.getElementById('plateau').getBoundingClientRect();
    const c = document.querySelector('#plateau .pion[data-carre]');
    return c && c.getBoundingClientRect().top >= b.bottom && getComputedStyle(c).opacity === '0';
  }, { timeout: 10000 });
  assert.deepEqual(await page.$$eval('[data-carre]', (l) => l.map((e) => e.id)), ['pion-B', 'tuile-B']);
  await attendsCarte(page);
  const c = await carte(page);
  assert.equal(c.annonce, 'Sortie atteinte. 3 coups joués, optimum 3. Solution optimale !');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('annonce').textContent,
    document.getElementById('arrivee')]), ['', null]);
  assert.deepEqual(await page.evaluate(() => window.sorties),
    [{ coups: 3, optimum: 3, indices: 0, aide: false, depart: 'CAFDCAFDEEIH**BBJGBB', sorte: 'lien', numero: 0 }]);
  await copie(page);
  await page.click('#partager');
  await page.waitForFunction(() => window.copie);
  assert.equal(await page.evaluate(() => window.copie), `${o.url}#${COURT3}`);
  // The next move brings the square back.
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => !document.querySelector('[data-carre]') && document.getElementById('carte').hidden);
  // With reduced motion, no slide: the card at once.
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  try {
    await jusqua(page);
    await attendsCarte(page);
    assert.equal(await page.$$eval('[data-carre]', (l) => l.length), 0);
  } finally {
    await page.emulateMediaFeatures([]);
  }
});

test('a day\'s game begun before midnight stays that day\'s across midnight and a reload, counted on time',
  { timeout: 300000 }, async () => {
  await avecHorloge([2027, 0, 4, 23, 58], null, async (p, h) => {
    const lundi = duJour('2027-01-04');
    await p.waitForFunction(() => document.querySelector('#jour a'), { timeout: 20000 });
    await section(p, 'jour');
    await p.click('#jour a');
    await attendsFragment(p, '#' + lundi.texte);
    await jusqua(p, 2);
    await horloge(p, [2027, 0, 5, 0, 0, 30]);
    await p.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await p.waitForFunction((t) => document.querySelector('#jour a').firstChild.textContent === t, { timeout: 10000 },
      nomDuJour(duJour('2027-01-05')));
    // Reloaded past midnight: the kept game, still Monday's.
    await p.removeScriptToEvaluateOnNewDocument(h.identifier);
    await horlogeAuChargement(p, [2027, 0, 5, 0, 1]);
    await p.reload({ waitUntil: 'load' });
    await p.waitForSelector('html[data-pret="1"]');
    assert.equal(await distance(p), 'Sortie en 2 coups');
    await jusqua(p);
    await attendsCarte(p);
    assert.equal((await carte(p)).titre, `Plateau du jour n° ${lundi.numero} résolu`);
    assert.deepEqual((await gardes(p)).jours, { [lundi.date]: r(lundi.optimum, lundi.optimum) });
  });
});
