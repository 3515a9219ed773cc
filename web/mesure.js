// SPDX-License-Identifier: MIT
// The page's measuring hooks, built into the page's test build only
// (VOREL_MESURES, as scripts/test-web.sh builds it), for web/tests/mesure*.js:
// the home search (quoi 0) or the distance table's build (quoi 1) timed in
// the page, n times, answered as {ms: [...], coups}, coups being the home
// solution's moves or the home distance. The page tests reach the page's
// parts through the same window.Vorel, in this build alone.
import { Lien } from './lien.js';
import { Page } from './page.js';
import { Jours } from './resultats.js';

export const Mesure = (function () {
  'use strict';
  const attentes = [];
  return {
    lance(n, quoi) {
      return new Promise((fin) => {
        attentes.push(fin);
        Page.envoie('mesure', n, quoi);
      });
    },
    fin(ms, coups) {
      const fin = attentes.shift();
      if (fin) fin({ ms, coups });
    },
  };
})();
window.Vorel = { mesure: (n) => Mesure.lance(n, 0), mesureTable: (n) => Mesure.lance(n, 1), page: Page, lien: Lien,
  jours: Jours };
