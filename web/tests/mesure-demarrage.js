// SPDX-License-Identifier: MIT
// Measures the page's start-up on a phone's screen, unthrottled, each time in
// a new browser profile: the long tasks (over 50 ms) from the navigation to a
// second after the game is ready, and the bytes a first visit transfers, the
// offline worker's own downloads included (it starts once the page is idle),
// as the browser counts them and as the server wrote them.
// [VOREL_DETAIL=1] [VOREL_RALENTI=4] node web/tests/mesure-demarrage.js [visits]
// (the site installed in build-web/site/; VOREL_DETAIL lists the browser's
// count by file; VOREL_RALENTI slows the CPU that many times, as Lighthouse's
// mobile settings take it)
'use strict';
const { demarre } = require('./navigateur.js');

const RALENTI = Number(process.env.VOREL_RALENTI || 1);
const TELEPHONE = { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const mediane = (v) => {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
};

// The bytes received for every response of a target (page or worker), as
// the network reports them: headers and body, compressed as sent.
async function compteOctets(cible, octets) {
  const s = await cible.createCDPSession();
  const adresses = new Map();
  s.on('Network.responseReceived', (e) => adresses.set(e.requestId, `${cible.type()} ${e.response.status} ${e.response.url}`));
  s.on('Network.loadingFinished', (e) => {
    octets.total += e.encodedDataLength;
    const a = adresses.get(e.requestId) || `${cible.type()} ?`;
    octets.detail[a] = (octets.detail[a] || 0) + e.encodedDataLength;
  });
  await s.send('Network.enable');
  if (cible.type() !== 'page') await s.send('Runtime.runIfWaitingForDebugger').catch(() => {});
  return s;
}

async function visite() {
  const { url, navigateur, serveur, ferme } = await demarre();
  try {
    const octets = { total: 0, detail: {} };
    // What the server wrote, headers and bodies: the worker's own script
    // too, which no target reports.
    const connexions = [];
    serveur.on('connection', (c) => connexions.push(c));
    // The offline worker's downloads, counted from its start.
    await navigateur.target().createCDPSession().then((s) => s.send('Target.setAutoAttach',
      { autoAttach: true, waitForDebuggerOnStart: true, flatten: true, filter: [{ type: 'service_worker' }] }));
    navigateur.on('targetcreated', async (c) => {
      if (c.type() === 'service_worker') await compteOctets(c, octets);
    });
    const page = await navigateur.newPage();
    await page.setViewport(TELEPHONE);
    const session = await compteOctets(page.target(), octets);
    if (RALENTI > 1) await session.send('Emulation.setCPUThrottlingRate', { rate: RALENTI });
    await page.evaluateOnNewDocument(() => {
      window.tachesLongues = [];
      new PerformanceObserver((l) => window.tachesLongues.push(...l.getEntries().map((e) => [e.startTime, e.duration])))
        .observe({ type: 'longtask', buffered: true });
    });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForSelector('html[data-pret="1"]');
    const pret = await page.evaluate(() => performance.now());
    await new Promise((ok) => setTimeout(ok, 1000));
    const taches = (await page.evaluate(() => window.tachesLongues)).filter(([debut]) => debut <= pret + 1000);
    // The offline worker installed: every file kept.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((ok) => setTimeout(ok, 500))));
    return { pret, taches, octets: octets.total, detail: octets.detail, envoyes: connexions.reduce((n, c) => n + c.bytesWritten, 0) };
  } finally {
    await ferme();
  }
}

(async () => {
  const n = Number(process.argv[2] || 5);
  const v = [];
  for (let k = 0; k < n; k++) {
    const r = await visite();
    v.push(r);
    console.log(`visite ${k + 1} : prête à ${Math.round(r.pret)} ms, tâches longues `
      + `${r.taches.map(([d, t]) => `${Math.round(t)} ms à ${Math.round(d)}`).join(', ') || 'aucune'} ; `
      + `${r.octets} octets reçus, ${r.envoyes} envoyés par le serveur`);
    if (process.env.VOREL_DETAIL) for (const [a, o] of Object.entries(r.detail)) console.log(`  ${o}\t${a}`);
  }
  const pires = v.map((r) => Math.max(0, ...r.taches.map(([, t]) => t)));
  console.log(`plus longue tâche : médiane ${Math.round(mediane(pires))} ms (de ${Math.round(Math.min(...pires))} `
    + `à ${Math.round(Math.max(...pires))}) ; octets d'une première visite : médiane ${mediane(v.map((r) => r.octets))} `
    + `reçus, ${mediane(v.map((r) => r.envoyes))} envoyés par le serveur`);
})().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
