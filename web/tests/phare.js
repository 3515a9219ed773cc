// SPDX-License-Identifier: MIT
// Lighthouse 12.2.3 on the served site, in its default mobile configuration
// (a mid-range phone, slow 4G and a slowed CPU simulated), each pass from
// empty storage in one headless Chromium.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { creeServeur } = require('../serveur.js');
const { SITE, CHROMIUM } = require('./navigateur.js');

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

// Runs passe(lhr, k) for k = 0 .. n-1, each with the report of a new pass.
async function phare(n, passe) {
  const { default: lighthouse } = await import('lighthouse');
  const serveur = creeServeur(SITE);
  await new Promise((ok) => serveur.listen(0, '127.0.0.1', ok));
  const url = `http://127.0.0.1:${serveur.address().port}/`;
  const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'vorel-lighthouse-'));
  const navigateur = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profil,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const port = Number(new URL(navigateur.wsEndpoint()).port);
    for (let k = 0; k < n; k++) {
      const { lhr } = await lighthouse(url, { port, logLevel: 'error', onlyCategories: CATEGORIES });
      await passe(lhr, k);
    }
  } finally {
    await navigateur.close();
    await new Promise((ok) => {
      serveur.close(ok);
      serveur.closeAllConnections();
    });
    fs.rmSync(profil, { recursive: true, force: true });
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
