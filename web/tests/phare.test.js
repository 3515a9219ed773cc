// SPDX-License-Identifier: MIT
// Lighthouse on the served site, mobile: accessibility, best practices and
// SEO at 1, and no layout shift. The performance score is timed on this
// machine's CPU, so it is measured (mesure-phare.js), not asserted here; the
// test reports it.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { phare, scores, CATEGORIES } = require('./phare.js');

test('Lighthouse 12.2.3, mobile: accessibility, best practices and SEO 1, no layout shift',
  { timeout: 300000 }, async (t) => {
    await phare(1, (lhr) => {
      assert.equal(lhr.lighthouseVersion, '12.2.3');
      assert.equal(lhr.configSettings.formFactor, 'mobile');
      assert.deepEqual(lhr.runWarnings, []);
      const { s, manques } = scores(lhr);
      t.diagnostic(`${JSON.stringify(s)}, host benchmark ${Math.round(lhr.environment.benchmarkIndex)}; `
        + `below 1: ${manques.join(', ') || 'none'}`);
      for (const c of CATEGORIES.slice(1)) assert.equal(s[c], 1, `${c}: ${manques.join(', ')}`);
      // The window is sized before the game loads: nothing moves under a finger.
      assert.equal(lhr.audits['cumulative-layout-shift'].numericValue, 0);
    });
  });
