// SPDX-License-Identifier: MIT
// « Mes plateaux »: the boards the player made and played, kept in this
// browser, newest first, each with its optimum and the player's best on it,
// each opened as a link and removable alone. A kept entry that does not read
// is dropped alone, and said.
import { Stockage } from './stockage.js';
import { Lien } from './lien.js';
import { Resultats } from './resultats.js';

export const Plateaux = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const CLE = 'vorel.plateaux';
  let cases = 0;  // a board's text has one character a cell
  let liste = null;  // [{texte, optimum}], null until read
  const dit = (t) => { $('message-plateaux').textContent = t; };
  // What such a board is once opened: « Mon plateau ».
  const MIEN = Object.freeze({ sorte: 'perso', numero: 0 });

  // An entry as kept: a board's text of the game's letters, and its
  // optimum (-1 for a board without exit).
  const valide = (p) => p !== null && typeof p === 'object' && typeof p.texte === 'string'
    && p.texte.length === cases && /^[A-J*]+$/.test(p.texte) && Number.isInteger(p.optimum) && p.optimum >= -1;
  function charge() {
    if (liste) return liste;
    const garde = Stockage.lit('localStorage', CLE);
    if (garde === null) {
      liste = [];
      return liste;
    }
    const entrees = Array.isArray(garde) ? garde : null;
    liste = entrees ? entrees.filter(valide).map((p) => ({ texte: p.texte, optimum: p.optimum })) : [];
    const perdus = entrees ? entrees.length - liste.length : 1;
    if (perdus) {
      if (!entrees) dit('Vos plateaux gardés étaient illisibles : ils sont oubliés.');
      else if (perdus === 1) dit('Un de vos plateaux gardés était illisible : il est oublié, les autres sont gardés.');
      else dit(`${perdus} de vos plateaux gardés étaient illisibles : ils sont oubliés, les autres sont gardés.`);
      Stockage.ecrit('localStorage', CLE, liste);
    }
    return liste;
  }
  const garde = () => Stockage.ecrit('localStorage', CLE, liste);

  function optimum(n) {
    if (n < 0) return 'aucune sortie';
    return n === 0 ? 'déjà à la sortie' : `optimum ${Resultats.coups(n)}`;
  }
  function dessine() {
    if (!cases) return;
    const ul = $('plateaux');
    ul.replaceChildren(...charge().map((p, k) => {
      const m = Resultats.meilleur(p.texte);
      const nom = `Mon plateau n° ${k + 1}`;
      const texte = document.createElement('span');
      texte.textContent = `${nom} : ${optimum(p.optimum)}, `
        + (m ? `votre record : ${Resultats.coups(m.coups)}${m.indices ? `, avec ${Resultats.indices(m.indices)}` : ''}`
          + (Resultats.optimal(m) ? ', optimal' : '') : 'pas encore résolu');
      const retire = document.createElement('button');
      retire.type = 'button';
      retire.className = 'retirer';
      retire.textContent = 'Retirer';
      retire.setAttribute('aria-label', `Retirer ${nom.replace('Mon', 'mon')}`);
      retire.addEventListener('click', () => {
        liste.splice(liste.indexOf(p), 1);
        garde();
        dessine();
        dit(`${nom} est retiré de vos plateaux.`);
        (ul.querySelector('button.retirer') || $('titre-plateaux')).focus();
      });
      const li = document.createElement('li');
      li.append(Lien.lienVers(p.texte, Lien.miniature(p.texte), texte, MIEN), retire);
      return li;
    }));
    if (!liste.length) {
      const li = document.createElement('li');
      li.textContent = 'Aucun plateau pour l\'instant : ceux que vous jouez depuis « Créer » viendront ici.';
      ul.replaceChildren(li);
    }
  }
  document.addEventListener('vorel-resultats', dessine);
  // Another tab's boards.
  window.addEventListener('storage', (e) => {
    if (e.key !== CLE && e.key !== null) return;
    liste = null;
    dessine();
  });

  return {
    MIEN,
    // Once the editor is built: the board's size.
    branche(n) {
      cases = n;
      dessine();
    },
    // A board played from the editor, first in the list (once).
    ajoute(texte, opt) {
      const l = charge();
      const i = l.findIndex((p) => p.texte === texte);
      if (i >= 0) l.splice(i, 1);
      l.unshift({ texte, optimum: opt });
      garde();
      dessine();
    },
  };
})();
