// SPDX-License-Identifier: MIT
// Measures the distance table's build inside the page against the native
// one (the benchmark BM_ConstructionTable): medians, and their ratio.
// VOREL_BENCH=build/bench/vorel_bench node web/tests/mesure-table.js [runs]
// (the site installed in build-web/site/; without VOREL_BENCH, the page alone)
'use strict';
const { execFileSync } = require('node:child_process');
const { ouvre } = require('./navigateur.js');

const mediane = (v) => {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
};

// The native build's times in ms, from the benchmark's own repetitions: the
// elapsed ones, as the page measures, and the processor's, which a shared
// machine disturbs less.
function natif(banc, fois) {
  const json = JSON.parse(execFileSync(banc, ['--benchmark_filter=^BM_ConstructionTable$',
    `--benchmark_repetitions=${fois}`, '--benchmark_format=json'], { encoding: 'utf8' }));
  const runs = json.benchmarks.filter((b) => b.run_type === 'iteration');
  return { ms: runs.map((b) => b.real_time), cpu: runs.map((b) => b.cpu_time), unite: json.benchmarks[0].time_unit };
}

(async () => {
  const fois = Number(process.argv[2] || 15);
  const o = await ouvre();
  let page;
  try {
    // The first runs warm the engine up; they are kept apart.
    const chauffe = await o.page.evaluate(() => Vorel.mesureTable(3));
    page = await o.page.evaluate((n) => Vorel.mesureTable(n), fois);
    console.log(`table (page) : médiane ${mediane(page.ms).toFixed(1)} ms sur ${fois}, `
      + `min ${Math.min(...page.ms).toFixed(1)}, première ${chauffe.ms[0].toFixed(1)} ms, `
      + `départ à ${page.coups} coups`);
    if (o.erreurs.length) console.log(o.erreurs.join('\n'));
  } finally {
    await o.ferme();
  }
  if (!process.env.VOREL_BENCH) return;
  const n = natif(process.env.VOREL_BENCH, fois);
  if (n.unite !== 'ms') throw new Error(`unité ${n.unite}`);
  const [m, c] = [mediane(n.ms), mediane(n.cpu)];
  console.log(`table (natif) : médiane ${m.toFixed(1)} ms sur ${fois} (processeur ${c.toFixed(1)} ms), `
    + `min ${Math.min(...n.ms).toFixed(1)}`);
  console.log(`rapport page / natif : ${(mediane(page.ms) / m).toFixed(2)}, `
    + `${(mediane(page.ms) / c).toFixed(2)} au temps processeur du natif, `
    + `${(Math.min(...page.ms) / Math.min(...n.cpu)).toFixed(2)} des minimums (au plus 3)`);
})();
