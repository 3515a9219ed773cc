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
  // Wherever the window would be shown smaller than its own size, the game
  // is shown as its board (web/vue.js), the window one tap away; where it
  // fits, the window is the view and the page is as it always was. The
  // frame keeps its size in either view.
  var racine = document.documentElement;
  var largeur = parseFloat(getComputedStyle(racine).getPropertyValue('--largeur-fenetre'));
  var choisie = '';  // the player's choice, on a small screen
  function choisitVue() {
    var petit = parseFloat(getComputedStyle(cadre).width) < largeur - 0.01;
    racine.toggleAttribute('data-petit', petit);
    racine.dataset.vue = petit ? choisie || 'plateau' : 'fenetre';
  }
  choisitVue();
  new ResizeObserver(choisitVue).observe(cadre);
  document.getElementById('bascule-vue').addEventListener('click', function () {
    choisie = racine.dataset.vue === 'plateau' ? 'fenetre' : 'plateau';
    choisitVue();
  });
})();
