// SPDX-License-Identifier: MIT
// Lighthouse 12.2.3 on the served site, in its default mobile configuration
// (a mid-range phone, slow 4G and a slowed CPU simulated), each pass from
// empty storage in one headless Chromium.
'use strict';
const { demarre } = require('./navigateur.js');

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

// Runs passe(lhr, k) for k = 0 .. n-1, each with the report of a new pass.
async function phare(n, passe) {
  const { default: lighthouse } = await import('lighthouse');
  const { url, navigateur, ferme } = await demarre();
  try {
    const port = Number(new URL(navigateur.wsEndpoint()).port);
    for (let k = 0; k < n; k++) {
      const { lhr } = await lighthouse(url, { port, logLevel: 'error', onlyCategories: CATEGORIES });
      await passe(lhr, k);
    }
  } finally {
    await ferme();
  }
}

// The scores by category, and what kept an audit below 1, to say why.
function scores(lhr) {
  const s = Object.fromEntries(CATEGORIES.map((c) => [c, lhr.categories[c].score]));
  const manques = Object.values(lhr.audits)
    .filter((a) => a.score !== null && a.score < 1 && !['informative', 'manual'].includes(a.scoreDisplayMode))
    .map((a) => `${a.id} ${a.score}${a.displayValue ? ` (${a.displayValue})` : ''}`);
  return { s, manques };
}

module.exports = { phare, scores, CATEGORIES };
