// SPDX-License-Identifier: MIT
// Runs before the first paint: the game is loaded only where it can run, and
// elsewhere one sentence says why in place of the board; the window is
// scaled as one picture to the width of its frame.
(function () {
  'use strict';
  var vorel = document.getElementById('vorel');
  var panne = !/^https?:$/.test(location.protocol) ? 'panne-fichier'
    : typeof WebAssembly !== 'object' ? 'panne-wasm' : '';
  if (panne) {
    vorel.hidden = true;
    document.getElementById('barre').hidden = true;
    document.getElementById(panne).hidden = false;
    return;
  }
  var s = document.createElement('script');
  s.src = 'vorel.js';
  document.body.appendChild(s);
  // The game's WebAssembly downloads beside its script, not after it: the
  // script's fetch then takes it from here.
  var wasm = document.createElement('link');
  wasm.rel = 'preload';
  wasm.as = 'fetch';
  wasm.crossOrigin = 'anonymous';
  wasm.href = 'vorel.wasm';
  document.head.appendChild(wasm);
  var cadre = document.getElementById('cadre');
  // The window gets its size from the game: scaled once it has one, and
  // again whenever the frame changes.
  function echelonne() {
    if (vorel.offsetWidth > 0) vorel.style.transform = 'scale(' + parseFloat(getComputedStyle(cadre).width) / vorel.offsetWidth + ')';
  }
  var o = new ResizeObserver(echelonne);
  o.observe(cadre);
  o.observe(vorel);
})();
