// SPDX-License-Identifier: MIT
// « Niveaux » in the panel: the game's levels by chapter, each with its
// optimum and the player's mark; the player's figures on them. The list
// comes from the core; a level opens as a challenge does, the game it
// replaces kept.
import { Page } from './page.js';
import { Lien } from './lien.js';
import { Resultats } from './resultats.js';

export const Niveaux = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  let niveaux = [];    // [{numero, chapitre, texte, optimum}]
  let chapitres = {};  // chapter number -> name
  let demande = false;

  const coups = Resultats.coups;

  // Asked for once, when the game first tells its state.
  document.addEventListener('vorel-etat', () => {
    if (demande) return;
    demande = true;
    Page.envoie('niveaux');
  });
  document.addEventListener('vorel-resultats', () => dessine());
  // The levels' pictures, once the pieces' colours are known.
  document.addEventListener('vorel-couleurs', () => {
    if (niveaux.length) dessine();
  });

  function dessine() {
    // The levels by chapter, each a tile: the board's picture, its number
    // and optimum, the player's mark; the first level not yet solved is
    // the next one.
    const prochain = niveaux.find((n) => !Resultats.meilleur(n.texte));
    const boites = [];
    for (const c of [...new Set(niveaux.map((n) => n.chapitre))]) {
      const liste = niveaux.filter((n) => n.chapitre === c);
      const resolus = liste.filter((n) => Resultats.meilleur(n.texte)).length;
      const d = document.createElement('section');
      d.className = 'chapitre';
      d.dataset.chapitre = c;
      const h = document.createElement('h3');
      h.id = `chapitre-${c}`;
      h.textContent = `${chapitres[c] || `Chapitre ${c}`} (${resolus} sur ${liste.length} résolus)`;
      d.setAttribute('aria-labelledby', h.id);
      const ol = document.createElement('ol');
      ol.className = 'tuiles';
      ol.append(...liste.map((n) => {
        const li = document.createElement('li');
        const nom = document.createElement('span');
        nom.className = 'tuile-nom';
        nom.textContent = `Niveau ${n.numero}`;
        const entre = document.createElement('span');
        entre.className = 'invisible';
        entre.textContent = ' : ';
        const optimum = document.createElement('span');
        optimum.className = 'tuile-optimum';
        optimum.textContent = `optimum ${coups(n.optimum)}`;
        const a = Lien.lienVers(n.texte, Lien.miniature(n.texte), nom, entre, optimum,
          Resultats.marque(Resultats.meilleur(n.texte)),
          { sorte: 'niveau', numero: n.numero });
        a.classList.add('tuile-niveau');
        if (n === prochain) {
          a.classList.add('prochain');
          const dit = document.createElement('span');
          dit.className = 'invisible';
          dit.textContent = ', le prochain à résoudre';
          a.append(dit);
        }
        li.append(a);
        return li;
      }));
      d.append(h, ol);
      boites.push(d);
    }
    $('niveaux').replaceChildren(...boites);
    const r = Resultats.statistiques(niveaux.map((n) => n.texte));
    const lignes = [
      `Niveaux résolus : ${r.resolus} sur ${niveaux.length}`,
      `Solutions optimales : ${r.optimaux}`,
      `Plateaux résolus en tout : ${r.plateaux}`,
    ];
    $('statistiques').replaceChildren(...lignes.map((t) => {
      const li = document.createElement('li');
      li.textContent = t;
      return li;
    }));
  }

  return {
    // The levels, from the core.
    definit(d) {
      niveaux = d.niveaux;
      chapitres = d.chapitres;
      dessine();
      document.dispatchEvent(new CustomEvent('vorel-niveaux'));
    },
    // Level n ({numero, chapitre, texte, optimum}), once known.
    niveau: (n) => niveaux.find((x) => x.numero === n),
    // What a start board is to the page when it is a level, or null; for
    // the exit's card and its shared line.
    contexte(depart) {
      const n = niveaux.find((x) => x.texte === depart);
      if (n) return { titre: `Niveau ${n.numero} résolu`, partage: `, niveau ${n.numero}`, niveau: n.numero };
      return null;
    },
    // The next level not yet solved after the board depart (from the first
    // when depart is no level), or null.
    suivant(depart) {
      const i = niveaux.findIndex((x) => x.texte === depart);
      const ordre = [...niveaux.slice(i + 1), ...niveaux.slice(0, i + 1)];
      return ordre.find((x) => x.texte !== depart && !Resultats.meilleur(x.texte)) || null;
    },
  };
})();
