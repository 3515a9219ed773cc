// SPDX-License-Identifier: MIT
// Measures the board log as it grows: the cost of one move's lines (six
// appended, written, laid out) when the log already holds 0, 3,000 and
// 30,000 lines; then "Solveur" from home played twice, the second time after
// the first playback and its 116 moves taken back by Ctrl+Z, on a long log.
// node web/tests/mesure-journal.js [appends]   (the site installed in build-web/site/)
'use strict';
const { ouvre, recharge, chronometreSolveur } = require('./navigateur.js');

const mediane = (v) => {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
};
const lignes = (page) => page.$eval('#memo1', (m) => (m.textContent === '' ? 0 : m.textContent.split('\n').length));

(async () => {
  const fois = Number(process.argv[2] || 21);
  const o = await ouvre();
  try {
    const { page } = o;
    // Through the page's own calls, as the game makes them; each append is
    // timed from the first line to the log laid out again, then painted
    // before the next.
    const ajout = {};
    for (const n of [0, 3000, 30000]) {
      await recharge(page);
      ajout[n] = await page.evaluate(async (avant, k) => {
        const memo = document.getElementById('memo1');
        const image = () => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));
        Vorel.page.videJournal();
        for (let i = 0; i < avant; i++) Vorel.page.ajouteLigne(i % 6 === 5 ? '' : 'ABBC');
        Vorel.page.ecrit();
        await image();
        const t = [];
        for (let i = 0; i < k; i++) {
          const t0 = performance.now();
          for (const l of ['ABBC', 'ABBC', 'DEEF', 'DGHF', '*I*J', '']) Vorel.page.ajouteLigne(l);
          Vorel.page.ecrit();
          void memo.scrollHeight;  // laid out now, not at the next frame
          t.push(performance.now() - t0);
          await image();
        }
        return t;
      }, n, fois);
      console.log(`ajout d'un coup (6 lignes) après ${n} lignes : médiane ${mediane(ajout[n]).toFixed(3)} ms sur ${fois}`);
    }
    const m = [0, 3000, 30000].map((n) => mediane(ajout[n]));
    console.log(`rapport 30 000 / 0 : ${(m[2] / m[0]).toFixed(2)} ×, 3 000 / 0 : ${(m[1] / m[0]).toFixed(2)} ×`);

    // The same playback twice: from home, then from home again after its
    // moves were taken back one by one.
    await recharge(page);
    const premiere = await chronometreSolveur(page, () => page.click('#solveur'));
    await page.focus('#plateau');
    for (let k = 0; k < 116; k++) {
      const avant = await lignes(page);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyZ');
      await page.keyboard.up('Control');
      await page.waitForFunction((n) => document.getElementById('memo1').textContent.split('\n').length >= n + 6,
        { timeout: 10000 }, avant);
    }
    const long = await lignes(page);
    const seconde = await chronometreSolveur(page, () => page.click('#solveur'));
    console.log(`lecture depuis le départ : ${premiere.toFixed(1)} s la première fois, ${seconde.toFixed(1)} s `
      + `après ${long} lignes de journal (${(seconde / premiere).toFixed(2)} ×)`);
    if (o.erreurs.length) console.log(o.erreurs.join('\n'));
  } finally {
    await o.ferme();
  }
})();
