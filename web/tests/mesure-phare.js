// SPDX-License-Identifier: MIT
// Measures the page's Lighthouse performance score (mobile, 12.2.3): the
// median of n passes after one that warms the new browser up (a player's is
// not new), with the metrics behind it.
// node web/tests/mesure-phare.js [passes]   (the site installed in build-web/site/)
'use strict';
const { phare, scores } = require('./phare.js');

const mediane = (v) => {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
};
const METRIQUES = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index'];

(async () => {
  const n = Number(process.argv[2] || 5);
  const passes = [];
  await phare(n + 1, (lhr, k) => {
    const { s, manques } = scores(lhr);
    const m = Object.fromEntries(METRIQUES.map((id) => [id, lhr.audits[id].numericValue]));
    console.log(`${k ? `passe ${k}` : 'chauffe'} : performance ${s.performance}, `
      + `${METRIQUES.map((id) => `${id} ${Math.round(m[id])} ms`).join(', ')}, `
      + `indice de l'hôte ${Math.round(lhr.environment.benchmarkIndex)} ; sous 1 : ${manques.join(', ') || 'rien'}`);
    if (k) passes.push({ performance: s.performance, ...m });
  });
  console.log(`performance : médiane ${mediane(passes.map((p) => p.performance))} sur ${n} ; `
    + METRIQUES.map((id) => `${id} ${Math.round(mediane(passes.map((p) => p[id])))} ms`).join(', '));
})().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
