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

  const lien = (texte, nom) => Lien.lienVers(texte, nom, Resultats.marque(Resultats.meilleur(texte)));

  function dessine() {
    const boites = [];
    for (const c of [...new Set(niveaux.map((n) => n.chapitre))]) {
      const liste = niveaux.filter((n) => n.chapitre === c);
      const resolus = liste.filter((n) => Resultats.meilleur(n.texte)).length;
      const d = document.createElement('details');
      d.className = 'chapitre';
      d.dataset.chapitre = c;
      const ouvert = $('niveaux').querySelector(`details[data-chapitre="${c}"]`);
      d.open = ouvert ? ouvert.open : false;
      const s = document.createElement('summary');
      s.textContent = `${chapitres[c] || `Chapitre ${c}`} (${resolus} sur ${liste.length} résolus)`;
      // A chapter's levels are made when it is opened: a closed list
      // costs the page nothing.
      const ol = document.createElement('ol');
      const remplit = () => {
        if (!d.open || ol.childElementCount > 0) return;
        ol.append(...liste.map((n) => {
          const li = document.createElement('li');
          li.append(lien(n.texte, `Niveau ${n.numero} : optimum ${coups(n.optimum)}`));
          return li;
        }));
      };
      d.addEventListener('toggle', remplit);
      d.append(s, ol);
      remplit();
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
    },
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
