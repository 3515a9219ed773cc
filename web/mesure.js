// SPDX-License-Identifier: MIT
// The page's measuring hooks, built into the page's test build only
// (VOREL_MESURES, as scripts/test-web.sh builds it), for web/tests/mesure*.js:
// the home search (quoi 0) or the distance table's build (quoi 1) timed in
// the page, n times, answered as {ms: [...], coups}, coups being the home
// solution's moves or the home distance.
var Mesure = (function () {
  'use strict';
  let envoie = null;  // sends an event to the core, by its name
  const attentes = [];
  return {
    branche(e) {
      envoie = e;
    },
    lance(n, quoi) {
      return new Promise((fin) => {
        attentes.push(fin);
        envoie('mesure', n, quoi);
      });
    },
    fin(ms, coups) {
      const fin = attentes.shift();
      if (fin) fin({ ms, coups });
    },
  };
})();
window.Vorel = { mesure: (n) => Mesure.lance(n, 0), mesureTable: (n) => Mesure.lance(n, 1) };
