// SPDX-License-Identifier: MIT
// The page's side of the game: it draws what the core asks for and queues
// the player's events; the core takes them when it processes its messages.
var Page = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const vorel = $('vorel');
  const memo = $('memo1');
  const memoSolveur = $('memo-solveur');
  const pions = [];
  // The core's event codes by name, and the labels in its order: handed
  // over by the core at start-up (definit).
  let E = null;
  let etiquettes = [];

  const file = [];
  let reveil = null;
  function pousse(type, a, b) {
    file.push([type, a | 0, b | 0]);
    if (reveil) reveil();
  }

  // Lines for the board log wait here until the core lets the page run: one
  // layout per batch instead of one per line.
  let journalVide = false;  // no line at all, which a text box cannot tell
  let enAttente = '';
  function ecrit() {
    if (enAttente === '') return;
    memo.value += enAttente;
    enAttente = '';
    memo.scrollTop = memo.scrollHeight;
  }

  let mesures = [];
  // A label shown or hidden since the last yield: the yield waits for it to
  // be painted, as "Patience..." must be before the search holds the page.
  let etiquetteChangee = false;

  function ecoute() {
    vorel.addEventListener('mousedown', (e) => {
      if (e.target !== vorel) return;  // controls keep their own clicks
      const r = vorel.getBoundingClientRect();
      pousse(E.souris, Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top));
    });
    // A right click on the free area is a click like any other, not a menu.
    vorel.addEventListener('contextmenu', (e) => {
      if (e.target === vorel) e.preventDefault();
    });
    $('btn-raz').addEventListener('click', () => pousse(E.raz));
    $('solveur').addEventListener('click', () => pousse(E.solveur));
    $('button2').addEventListener('click', () => pousse(E.joue));
    $('cherche').addEventListener('click', () => pousse(E.cherche));
    $('checkbox1').addEventListener('click', (e) => pousse(E.verbose, e.target.checked ? 1 : 0));
  }

  return {
    definit(d) {
      E = d.evenements;
      etiquettes = d.etiquettes.map($);
      ecoute();
    },
    creePion(i, lettre, left, top, w, h, r, g, b) {
      const p = document.createElement('div');
      p.className = 'pion';
      p.id = 'pion-' + lettre;
      p.dataset.lettre = lettre;
      p.style.left = left + 'px';
      p.style.top = top + 'px';
      p.style.width = w + 'px';
      p.style.height = h + 'px';
      p.style.backgroundColor = `rgb(${r},${g},${b})`;
      p.addEventListener('click', (e) => {
        if (e.button === 0) pousse(E.clicPion, i);
      });
      vorel.appendChild(p);
      pions[i] = p;
    },
    placePion(i, left, top) {
      const s = pions[i].style;
      s.left = left + 'px';
      s.top = top + 'px';
    },
    montreEtiquette(e, visible) {
      etiquettes[e].hidden = !visible;
      etiquetteChangee = true;
    },
    ajouteLigne(ligne) {
      if (journalVide && enAttente === '') {
        memo.value = ligne;
        journalVide = false;
      } else {
        enAttente += '\n' + ligne;
      }
    },
    videJournal() {
      enAttente = '';
      memo.value = '';
      journalVide = true;
    },
    ajouteBlocSolveur(lignes) {
      memoSolveur.value += '\n' + lignes;
      memoSolveur.scrollTop = memoSolveur.scrollHeight;
    },
    prochainEvenement(a, b) {
      const e = file.shift();
      if (!e) return 0;
      HEAP32[a >> 2] = e[1];
      HEAP32[b >> 2] = e[2];
      return e[0];
    },
    attend(ms) {
      ecrit();
      etiquetteChangee = false;
      if (file.length > 0) return Promise.resolve();
      return new Promise((fin) => {
        const t = setTimeout(() => {
          reveil = null;
          fin();
        }, ms);
        reveil = () => {
          clearTimeout(t);
          reveil = null;
          fin();
        };
      });
    },
    cede() {
      ecrit();
      if (!etiquetteChangee) return new Promise((fin) => setTimeout(fin, 0));
      etiquetteChangee = false;
      // After the next frame; a hidden tab paints none, hence the bound.
      return new Promise((fin) => {
        const t = setTimeout(fin, 100);
        requestAnimationFrame(() => setTimeout(() => {
          clearTimeout(t);
          fin();
        }, 0));
      });
    },
    pause(ms) {
      ecrit();
      etiquetteChangee = false;
      return new Promise((fin) => setTimeout(fin, ms));
    },
    pret() {
      document.documentElement.dataset.pret = '1';
    },
    // The home search timed in the page, n times: {ms: [...], coups}.
    mesure(n) {
      return new Promise((fin) => {
        mesures.push(fin);
        pousse(E.mesure, n);
      });
    },
    finMesure(ms, coups) {
      const fin = mesures.shift();
      if (fin) fin({ ms, coups });
    },
  };
})();
window.Vorel = { mesure: (n) => Page.mesure(n) };
