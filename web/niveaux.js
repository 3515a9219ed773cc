// SPDX-License-Identifier: MIT
// « Niveaux » in the panel: the game's levels by chapter, each with its
// optimum and the player's mark; the board of the day for the player's local
// date; the player's figures. The lists come from the core; a level or the
// day's board opens as a challenge does, the game it replaces kept.
import { Page } from './page.js';
import { Lien } from './lien.js';
import { Jours, Resultats } from './resultats.js';

export const Niveaux = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  let niveaux = [];    // [{numero, chapitre, texte, optimum}]
  let chapitres = {};  // chapter number -> name
  let jour = null;     // {date: 'AAAA-MM-JJ', texte, optimum}
  let demande = false;
  // The game under way on a day's board, begun on that day: {texte, date}.
  // It stays that day's game past midnight.
  let commence = null;

  const coups = Resultats.coups;

  // The day's board of the local date, asked again when the date changed:
  // when the page is shown again, and at midnight for a tab left open.
  let demandee = '';
  let minuit = 0;
  function demandeJour() {
    clearTimeout(minuit);
    const d = new Date();
    // Just past midnight; at most an hour ahead, for a clock set anew or a
    // computer woken from sleep.
    const demain = new Date(d.getTime());
    demain.setHours(24, 0, 0, 50);
    minuit = setTimeout(demandeJour, Math.min(demain - d, 3600000));
    const c = Jours.cle(d);
    if (c === demandee) return;
    demandee = c;
    Page.envoie('jour', Jours.numero(c));
  }
  const aujourdhui = (texte) => jour && jour.texte === texte && jour.date === Jours.cle(new Date());
  // Asked for once, when the game first tells its state.
  document.addEventListener('vorel-etat', () => {
    if (demande) return;
    demande = true;
    Page.envoie('niveaux');
    demandeJour();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && demande) demandeJour();
  });
  document.addEventListener('vorel-resultats', () => dessine());
  // The levels' pictures, once the pieces' colours are known.
  document.addEventListener('vorel-couleurs', () => {
    if (niveaux.length) dessine();
  });

  // The mark of a board: its best, and a star when optimal (the optimum
  // reached with no hint); read out in words.
  function marque(texte) {
    const m = Resultats.meilleur(texte);
    const s = document.createElement('span');
    s.className = 'marque';
    if (!m) return s;
    const optimal = m.coups === m.optimum && !m.indices;
    const vu = document.createElement('span');
    vu.setAttribute('aria-hidden', 'true');
    vu.textContent = `✓ ${m.coups}${optimal ? ' ★' : ''}`;
    const dit = document.createElement('span');
    dit.className = 'invisible';
    dit.textContent = `, résolu en ${coups(m.coups)}${optimal ? ', optimal' : ''}`;
    s.append(vu, dit);
    return s;
  }
  const lien = (texte, nom, origine) => Lien.lienVers(texte, nom, marque(texte), origine);

  function dessine() {
    if (jour && jour.texte) {
      $('jour').replaceChildren(lien(jour.texte, `${Jours.ecrit(jour.date)} : optimum ${coups(jour.optimum)}`,
        { sorte: 'jour', numero: Jours.numero(jour.date) }));
    } else {
      $('jour').textContent = jour ? 'Pas de plateau du jour.' : '';
    }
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
        const a = Lien.lienVers(n.texte, Lien.miniature(n.texte), nom, entre, optimum, marque(n.texte),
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
      `Plateau du jour, jours de suite : ${r.serie}`,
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
    // The day's board of a date (aaaammjj), from the core; texte empty for
    // none.
    jour(date, texte, optimum) {
      jour = { date: Jours.deNumero(date), texte, optimum };
      dessine();
    },
    // The game on the board changed: neuve, a game with no history yet on
    // the start board depart, which is a day's game when depart is today's
    // board.
    partie(depart, neuve) {
      if (neuve) commence = aujourdhui(depart) ? { texte: depart, date: jour.date } : null;
      else if (commence && commence.texte !== depart) commence = null;
    },
    // The day a game on the start board depart began, if it is a day's
    // game: kept with the game, and given back when it is taken back.
    jourDeLaPartie(depart) {
      return commence && commence.texte === depart ? commence.date : undefined;
    },
    repriseDuJour(depart, date) {
      commence = date ? { texte: depart, date } : null;
    },
    // What a start board is to the page: the day's board of the day its
    // game began, a level, or neither (null); for the exit's card and its
    // shared line.
    contexte(depart) {
      const date = commence && commence.texte === depart ? commence.date : aujourdhui(depart) && jour.date;
      if (date) return { titre: 'Plateau du jour résolu', partage: `plateau du ${Jours.ecrit(date)}`, jour: date };
      const n = niveaux.find((x) => x.texte === depart);
      if (n) return { titre: `Niveau ${n.numero} résolu`, partage: `niveau ${n.numero}`, niveau: n.numero };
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
