// SPDX-License-Identifier: MIT
// Before the first paint: the game is loaded only where it can run, and
// elsewhere one sentence says why in place of the board; the window is
// scaled as one picture to the width of its frame.
(function () {
  'use strict';
  var vorel = document.getElementById('vorel');
  var panne = !/^https?:$/.test(location.protocol) ? 'panne-fichier'
    : typeof WebAssembly !== 'object' ? 'panne-wasm' : '';
  if (panne) {
    vorel.hidden = true;
    document.getElementById(panne).hidden = false;
    return;
  }
  var s = document.createElement('script');
  s.src = 'vorel.js';
  document.body.appendChild(s);
  new ResizeObserver(function (e) {
    vorel.style.transform = 'scale(' + e[0].contentRect.width / vorel.offsetWidth + ')';
  }).observe(document.getElementById('cadre'));
})();
