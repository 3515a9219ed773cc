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
  var cadre = document.getElementById('cadre');
  // The window gets its size from the game: scaled once it has one, and
  // again whenever the frame changes.
  function echelonne() {
    if (vorel.offsetWidth > 0) vorel.style.transform = 'scale(' + parseFloat(getComputedStyle(cadre).width) / vorel.offsetWidth + ')';
  }
  var o = new ResizeObserver(echelonne);
  o.observe(cadre);
  o.observe(vorel);
  // The game is shown as its board wherever the window would be shown
  // smaller than its own size, until the player picks a view (web/vue.js
  // draws the board). The frame keeps its size in either view.
  var racine = document.documentElement;
  var largeur = parseFloat(getComputedStyle(racine).getPropertyValue('--largeur-fenetre'));
  var choisie = false;
  function choisitVue() {
    if (!choisie) racine.dataset.vue = parseFloat(getComputedStyle(cadre).width) < largeur - 0.01 ? 'plateau' : 'fenetre';
  }
  choisitVue();
  new ResizeObserver(choisitVue).observe(cadre);
  document.getElementById('bascule-vue').addEventListener('click', function () {
    choisie = true;
    racine.dataset.vue = racine.dataset.vue === 'plateau' ? 'fenetre' : 'plateau';
  });
})();
