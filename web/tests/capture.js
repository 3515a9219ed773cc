// SPDX-License-Identifier: MIT
// Takes the README's screenshot of the page in headless Chromium: the board
// a few moves into the solver's playback. node web/tests/capture.js FILE.png
'use strict';
const { ouvre } = require('./navigateur.js');

(async () => {
  const fichier = process.argv[2];
  if (!fichier) throw new Error('usage: node capture.js FILE.png');
  const o = await ouvre();
  try {
    const { page } = o;
    await page.setViewport({ width: 603, height: 393 });
    await page.click('#solveur');
    await page.waitForFunction(() => document.getElementById('memo1').value.includes('Etape;6,'), { timeout: 60000 });
    // Between two moves: no piece halfway.
    await page.waitForFunction(() => document.getElementById('memo1').value.endsWith('\n'));
    await page.screenshot({ path: fichier });
    if (o.erreurs.length) throw new Error(o.erreurs.join('\n'));
  } finally {
    await o.ferme();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
