// SPDX-License-Identifier: MIT
// The board's name above the board, in every view: what the board being
// played is and its optimum, said when it changes, with « Recommencer »,
// which brings back that board's start, and after a level's exit
// « Niveau suivant ». Its room is kept from the first layout.
import { Page } from './page.js';
import { Lien } from './lien.js';
import { Niveaux } from './niveaux.js';

(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const texte = $('nom-texte');
  const recommencer = $('recommencer');
  const suivant = $('nom-suivant');
  let courant = null;  // vorel-nom's detail
  let prochain = null;  // the level « Niveau suivant » opens

  function nom(d) {
    switch (d.sorte) {
      case 'niveau': {
        const n = Niveaux.niveau(d.numero);
        return `Niveau ${d.numero}${n ? ` · chapitre ${n.chapitre}` : ''}`;
      }
      case 'jour': return `Plateau du jour n° ${d.jour}`;
      case 'defi': return `Défi ${d.numero}`;
      case 'lien': return 'Plateau du lien';
      case 'perso': return 'Mon plateau';
      default: return 'Départ';
    }
  }
  function ecrit() {
    if (!courant) return;
    const t = `${nom(courant)} · ${courant.optimum < 0 ? 'aucune sortie' : `optimum ${courant.optimum}`}`;
    if (texte.textContent !== t) texte.textContent = t;
  }
  document.addEventListener('vorel-nom', (e) => {
    courant = e.detail;
    prochain = null;
    suivant.hidden = true;
    ecrit();
  });
  // A level's chapter, once the levels are known.
  document.addEventListener('vorel-niveaux', ecrit);
  // A level's exit: the next level not yet solved, one tap away.
  document.addEventListener('vorel-sortie', (e) => {
    if (e.detail.sorte !== 'niveau') return;
    prochain = Niveaux.suivant(e.detail.depart);
    suivant.hidden = !prochain;
  });
  document.addEventListener('vorel-etat', (e) => {
    recommencer.setAttribute('aria-disabled', String(!e.detail.repos));
  });
  recommencer.addEventListener('click', () => Page.envoie('recommence'));
  suivant.addEventListener('click', () => {
    if (prochain) Lien.ouvre(prochain.texte, { sorte: 'niveau', numero: prochain.numero });
  });

})();
