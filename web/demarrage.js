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
    document.documentElement.classList.add('vue-choisie');
    vorel.hidden = true;
    document.getElementById('barre').hidden = true;
    document.getElementById(panne).hidden = false;
    return;
  }
  // The game's entry module, which imports the rest.
  var s = document.createElement('script');
  s.type = 'module';
  s.src = 'jeu.js';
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
  // Wherever the window would be shown smaller than its own size, the game
  // is shown as its board (web/vue.js), the window one tap away; where it
  // fits, the window is the view and the page is as it always was. The
  // frame keeps its size in either view.
  var jeu = document.getElementById('jeu');
  var largeur = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--largeur-fenetre'));
  // The control is made only where it is needed: elsewhere the page is
  // exactly as it was.
  var bascule = null;
  var choisie = '';  // the player's choice, on a small screen
  var inerte = false;
  function choisitVue() {
    var petit = parseFloat(getComputedStyle(cadre).width) < largeur - 0.01;
    if (petit && !bascule) {
      bascule = document.createElement('button');
      bascule.id = 'bascule-vue';
      bascule.type = 'button';
      bascule.addEventListener('click', function () {
        choisie = jeu.dataset.vue === 'plateau' ? 'fenetre' : 'plateau';
        choisitVue();
      });
      document.querySelector('header').appendChild(bascule);
    }
    if (bascule && bascule.hidden === petit) bascule.hidden = !petit;
    var vue = petit ? choisie || 'plateau' : 'fenetre';
    if (jeu.dataset.vue === vue) return;
    jeu.dataset.vue = vue;
    // The window unseen is out of reach, but for its live region. (Never
    // touched where the board view never shows.)
    if (vue === 'plateau' || inerte) {
      inerte = vue === 'plateau';
      for (var e = vorel.firstElementChild; e; e = e.nextElementSibling) {
        if (e.id !== 'annonce') e.inert = inerte;
      }
    }
    // The control names the view it leads to.
    if (bascule) bascule.textContent = vue === 'plateau' ? 'Fenêtre du jeu' : 'Plateau';
  }
  choisitVue();
  document.documentElement.classList.add('vue-choisie');
  new ResizeObserver(choisitVue).observe(cadre);
})();
