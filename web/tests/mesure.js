// SPDX-License-Identifier: MIT
// Measures the page: the home search timed inside the page (as the native
// benchmark BM_RechercheMuette runs it), the duration of a slide, and
// "Solveur" from home to the exit, search and playback (as the desktop's
// BM_LectureDepuisLeDepart runs it).
// node web/tests/mesure.js [runs] [playbacks]   (the site installed in build-web/site/)
'use strict';
const { ouvre, recharge, chronometreSolveur } = require('./navigateur.js');

const mediane = (v) => {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
};

(async () => {
  const fois = Number(process.argv[2] || 31);
  const lectures = Number(process.argv[3] || 3);
  const o = await ouvre();
  try {
    const { page } = o;
    // The first runs warm the engine up; they are kept apart.
    const chauffe = await page.evaluate(() => Vorel.mesure(5));
    const { ms, coups } = await page.evaluate((n) => Vorel.mesure(n), fois);
    console.log(`recherche (page) : médiane ${mediane(ms).toFixed(2)} ms sur ${fois}, ` +
      `min ${Math.min(...ms).toFixed(2)}, première ${chauffe.ms[0].toFixed(2)} ms, ${coups.length / 2} coups`);

    // A slide: from the click to its last step, as the page saw it.
    const durees = [];
    for (const [l, attendu] of [['I', 100], ['I', 50], ['I', 100], ['I', 50], ['I', 100]]) {
      const d = page.evaluate((lettre, fin) => new Promise((ok) => {
        const p = document.getElementById(`pion-${lettre}`);
        const v = document.getElementById('vorel');
        let debut = 0;
        let images = 0;
        const compte = () => { images++; if (debut) requestAnimationFrame(compte); };
        new MutationObserver((_, obs) => {
          if (!debut) { debut = performance.now(); requestAnimationFrame(compte); }
          if (p.getBoundingClientRect().left - v.getBoundingClientRect().left === fin) {
            obs.disconnect();
            const d = performance.now() - debut;
            debut = 0;
            ok([d, images]);
          }
        }).observe(p, { attributes: true });
      }), l, attendu);
      const invite = (await page.$eval(`#pion-${l}`, (p) => p.getBoundingClientRect().left
        - document.getElementById('vorel').getBoundingClientRect().left)) === 100;
      await page.click(`#pion-${l}`);
      if (invite) {
        // Both sides are free: answer the prompt on the cell to go to.
        await page.waitForSelector('#label1', { visible: true });
        const r = await page.$eval('#vorel', (v) => v.getBoundingClientRect().toJSON());
        await page.mouse.click(r.left + attendu + 25, r.top + 275);
      }
      durees.push(await d);
    }
    const t = durees.map(([x]) => x);
    console.log(`glissement : médiane ${mediane(t).toFixed(0)} ms pour 50 pas, ` +
      `${mediane(durees.map(([, n]) => n))} images peintes`);

    // From the click on "Solveur" to the hint shown again, the square out.
    const s = [];
    for (let k = 0; k < lectures; k++) {
      await recharge(page);
      s.push(await chronometreSolveur(page, () => page.click('#solveur')));
    }
    console.log(`lecture depuis le départ : médiane ${mediane(s).toFixed(1)} s sur ${lectures} ` +
      `(${s.map((x) => x.toFixed(1)).join(', ')}), bureau 13,9 s (BM_LectureDepuisLeDepart)`);
    if (o.erreurs.length) console.log(o.erreurs.join('\n'));
  } finally {
    await o.ferme();
  }
})();
