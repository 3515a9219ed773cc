// SPDX-License-Identifier: MIT
// The start-up leaves the page free: the game gets ready over many short
// tasks, the browser running between them, on a phone's screen. The long
// tasks (over 50 ms) from the navigation to a second after the game is ready
// are reported; the bound they are held to is far above what the page takes,
// as the machine running the tests is shared.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { demarre, surveille } = require('./navigateur.js');

const TELEPHONE = { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const BORNE_MS = 200;

let o;
before(async () => {
  o = await demarre();
});
after(async () => {
  if (o) await o.ferme();
});

// A fresh page opened with espion run before any script of its own; resolves
// once the game has been ready for a second.
async function ouvreAvec(espion) {
  const page = await o.navigateur.newPage();
  await page.setViewport(TELEPHONE);
  const { erreurs } = surveille(page, o.url);
  await page.evaluateOnNewDocument(espion);
  await page.goto(o.url, { waitUntil: 'load' });
  await page.waitForSelector('html[data-pret="1"]');
  await new Promise((ok) => setTimeout(ok, 1000));
  return { page, erreurs };
}

test(`no task of the start-up holds the page over ${BORNE_MS} ms`, async (t) => {
  const { page, erreurs } = await ouvreAvec(() => {
    window.tachesLongues = [];
    new PerformanceObserver((l) => window.tachesLongues.push(...l.getEntries().map((e) => [e.startTime, e.duration])))
      .observe({ type: 'longtask', buffered: true });
    new MutationObserver((_, mo) => {
      if (document.documentElement.dataset.pret !== '1') return;
      window.pretA = performance.now();
      mo.disconnect();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-pret'] });
  });
  const { taches, pretA } = await page.evaluate(() => ({ taches: window.tachesLongues, pretA: window.pretA }));
  await page.close();
  assert.deepEqual(erreurs, []);
  const vues = taches.filter(([debut]) => debut <= pretA + 1000);
  const pire = Math.max(0, ...vues.map(([, duree]) => duree));
  t.diagnostic(`ready at ${Math.round(pretA)} ms; long tasks until a second later: `
    + `${vues.map(([debut, duree]) => `${Math.round(duree)} ms at ${Math.round(debut)}`).join(', ') || 'none'}`);
  assert.ok(pire <= BORNE_MS, `longest task ${Math.round(pire)} ms`);
});

// Whatever the machine's speed: a task of the page's own, queued again and
// again from the start, runs while the table is built (the pieces are drawn,
// not yet the figures), between the figures and the challenges, and while
// the levels are built once the game is ready.
test('the page runs while the game builds its table, between the figures and the challenges, and while it builds the levels', async () => {
  const { page, erreurs } = await ouvreAvec(() => {
    window.etats = [];
    const canal = new MessageChannel();
    canal.port1.onmessage = () => {
      const $ = (id) => document.getElementById(id);
      if ($('niveaux')?.children.length) return;
      if (document.documentElement?.dataset.pret === '1') window.etats.push('prête');
      else if ($('pion-A')) {
        window.etats.push(`${$('distance').textContent ? 'figures' : 'pièces'}${$('defis').children.length ? ', défis' : ''}`);
      }
      canal.port2.postMessage(null);
    };
    canal.port2.postMessage(null);
  });
  const etats = await page.evaluate(() => window.etats);
  await page.close();
  assert.deepEqual(erreurs, []);
  // More than once: the table is built over several tasks, not in one.
  assert.ok(etats.filter((e) => e === 'pièces').length >= 2, JSON.stringify(etats));
  assert.ok(etats.includes('figures'), JSON.stringify(etats));
  assert.ok(etats.filter((e) => e === 'prête').length >= 2, JSON.stringify(etats));
});

// A piece played the moment the game is ready moves at once, while the
// levels are still being built: the page's own task, queued again and again
// from the click, runs at most twice before the piece's first step, where
// waiting for the whole build would let it run once a slice.
test('a click as soon as the game is ready plays at once, while the levels are built', async (t) => {
  const { page, erreurs } = await ouvreAvec(() => {
    window.tours = null;
    new MutationObserver((_, mo) => {
      if (document.documentElement.dataset.pret !== '1') return;
      mo.disconnect();
      const pion = document.getElementById('pion-I');
      let tours = 0;
      const canal = new MessageChannel();
      canal.port1.onmessage = () => {
        if (window.tours !== null) return;
        tours++;
        canal.port2.postMessage(null);
      };
      new MutationObserver((__, m) => {
        m.disconnect();
        window.tours = tours;
        window.niveaux = document.getElementById('niveaux').children.length;
      }).observe(pion, { attributes: true });
      canal.port2.postMessage(null);
      pion.click();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-pret'] });
  });
  const { tours, niveaux } = await page.evaluate(() => ({ tours: window.tours, niveaux: window.niveaux }));
  await page.close();
  assert.deepEqual(erreurs, []);
  t.diagnostic(`page's tasks before the first step: ${tours}; levels listed then: ${niveaux}`);
  assert.ok(tours !== null && tours <= 2, `${tours}`);
  assert.equal(niveaux, 0);
});
