// SPDX-License-Identifier: MIT
// Lighthouse on the served site, in its default mobile configuration (a
// mid-range phone, slow 4G and a slowed CPU simulated): the page must score
// at least 0.95 in performance and 1 in accessibility, best practices and
// SEO.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { creeServeur } = require('../serveur.js');
const { SITE, CHROMIUM } = require('./navigateur.js');

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
// Performance is timed on a machine that may be busy: its median over a few
// runs, each from empty storage, after one that warms the new browser up (a
// player's is not new); the other scores do not vary.
const PASSES = 5;

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

test('Lighthouse 12.2.3, mobile: performance at least 0.95, accessibility, best practices and SEO 1',
  { timeout: 300000 }, async (t) => {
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
      const scores = [];
      for (let k = -1; k < PASSES; k++) {
        const { lhr } = await lighthouse(url, { port, logLevel: 'error', onlyCategories: CATEGORIES });
        assert.equal(lhr.lighthouseVersion, '12.2.3');
        assert.equal(lhr.configSettings.formFactor, 'mobile');
        assert.deepEqual(lhr.runWarnings, []);
        const s = Object.fromEntries(CATEGORIES.map((c) => [c, lhr.categories[c].score]));
        // What lowered a score, to say why.
        const manques = Object.values(lhr.audits)
          .filter((a) => a.score !== null && a.score < 1 && !['informative', 'manual'].includes(a.scoreDisplayMode))
          .map((a) => `${a.id} ${a.score}${a.displayValue ? ` (${a.displayValue})` : ''}`);
        t.diagnostic(`${k < 0 ? 'warm-up' : `run ${k + 1}`}: ${JSON.stringify(s)}, host benchmark ${Math.round(lhr.environment.benchmarkIndex)}; `
          + `below 1: ${manques.join(', ') || 'none'}`);
        for (const c of CATEGORIES.slice(1)) assert.equal(s[c], 1, `${c}: ${manques.join(', ')}`);
        if (k >= 0) scores.push(s.performance);
      }
      assert.ok(mediane(scores) >= 0.95, `performance ${scores.join(', ')}`);
    } finally {
      await navigateur.close();
      await new Promise((ok) => {
        serveur.close(ok);
        serveur.closeAllConnections();
      });
      fs.rmSync(profil, { recursive: true, force: true });
    }
  });
