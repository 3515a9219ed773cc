// SPDX-License-Identifier: MIT
// Takes the README's screenshots of the page in headless Chromium, the board
// a few moves into the solver's playback: on a computer's screen, the window
// at its own size, or on a phone (390 × 844, device scale 2).
// node web/tests/capture.js FILE.png [mobile]
'use strict';
const { ouvre, LARGEUR_1_1 } = require('./navigateur.js');

const ECRANS = {
  bureau: { width: LARGEUR_1_1, height: 560 },
  mobile: { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
};

(async () => {
  const [fichier, ecran = 'bureau'] = process.argv.slice(2);
  if (!fichier || !ECRANS[ecran]) throw new Error('usage: node capture.js FILE.png [mobile]');
  const o = await ouvre({ ecran: ECRANS[ecran] });
  try {
    const { page } = o;
    await page.$eval('#solveur', (b) => b.click());
    await page.waitForFunction(() => document.getElementById('memo1').textContent.includes('Etape;6,'), { timeout: 60000 });
    // Between two moves: no piece halfway.
    await page.waitForFunction(() => document.getElementById('memo1').textContent.endsWith('\n'));
    await page.screenshot({ path: fichier });
    if (o.erreurs.length) throw new Error(o.erreurs.join('\n'));
  } finally {
    await o.ferme();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
