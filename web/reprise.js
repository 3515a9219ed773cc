// SPDX-License-Identifier: MIT
// The game kept in the browser, and nothing lost by one tap. This tab keeps
// its game (sessionStorage) for a reload or a tab the phone brings back; the
// last unfinished game is kept for a new visit (localStorage), which starts
// as ever and offers it back; the game a board opened or « RAZ » replaced
// can be taken back from the panel. A game is the core's text, kept as the
// core wrote it and read by the core alone, what the core said of it (its
// board, whether it has a history), and the log as the page shows it, kept
// here: the log holds what the moves alone cannot give back (the playback's
// lines, a click on a piece that could not move, the player's own edits).
import { Page } from './page.js';
import { Jour } from './jour.js';
import { Resultats } from './resultats.js';
import { Stockage } from './stockage.js';

export const Reprise = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const ONGLET = 'vorel.partie';        // this tab's game
  const PRECEDENTE = 'vorel.precedente';  // this tab's game to take back
  const INACHEVEE = 'vorel.inachevee';  // the last unfinished game, any tab
  // A log longer than this is kept by its end: storage is a few megabytes.
  const JOURNAL_MAX = 400000;

  let repos = false;
  // The game as the core last told it: its text, its board, its start
  // board, whether the square is out, whether it has a history.
  let courante = null;
  // The game to take back: {partie, journal, historique, jour, offerte}
  // (jour: the day a game on the day's board began, if it is one; offerte:
  // left unfinished by an earlier visit). Only a game with a history is
  // kept to be taken back.
  let precedente = null;
  // Games handed to the core, by their texts' numbers, with their logs,
  // until it answers.
  const textes = new Map();

  const tronque = (j) => (j.length <= JOURNAL_MAX ? j : j.slice(j.indexOf('\n', j.length - JOURNAL_MAX) + 1));
  // A kept game read back: itself if it has a text, a log and what the core
  // said of its history, else null.
  const valide = (g) => (g && typeof g.partie === 'string' && typeof g.journal === 'string'
    && typeof g.historique === 'boolean' && (g.jour === undefined || typeof g.jour === 'string') ? g : null);

  // What the page says of a kept game the core could not take back, beside
  // its button.
  const message = document.createElement('p');
  message.id = 'message-reprise';
  message.setAttribute('role', 'status');
  $('reprendre').after(message);

  // The game is written a moment after it changes, the log then whole, and
  // at once when the page is hidden or left.
  let minuterie = 0;
  function ecrit() {
    clearTimeout(minuterie);
    minuterie = 0;
    if (!courante) return;
    const g = { partie: courante.partie, plateau: courante.plateau, historique: courante.historique,
      journal: tronque(Page.journal()), jour: Jour.jourDeLaPartie(courante.depart) };
    Stockage.ecrit('sessionStorage', ONGLET, g);
    // For a new visit: the last game left with moves on the board, unsolved.
    if (g.historique && !courante.fin) Stockage.ecrit('localStorage', INACHEVEE, g);
    else if (g.historique || courante.fin) Stockage.efface('localStorage', INACHEVEE);
  }
  function planifie() {
    if (!minuterie) minuterie = setTimeout(ecrit, 300);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') ecrit();
  });
  window.addEventListener('pagehide', ecrit);

  function montreBouton() {
    const b = $('reprendre');
    b.hidden = !precedente;
    if (precedente) b.textContent = precedente.offerte ? 'Reprendre la partie' : 'Reprendre la partie précédente';
    b.setAttribute('aria-disabled', String(!repos));
  }
  function gardePrecedente(p) {
    precedente = p;
    if (p && !p.offerte) Stockage.ecrit('sessionStorage', PRECEDENTE, p);
    else Stockage.efface('sessionStorage', PRECEDENTE);
    montreBouton();
  }
  function confie(g, offerte) {
    const n = Page.confie(new TextEncoder().encode(g.partie));
    textes.set(n, { partie: g.partie, journal: g.journal, jour: g.jour, offerte });
    return n;
  }

  // Taking back the game kept: the core answers by faite; the one it
  // replaces comes back by precedente.
  $('reprendre').addEventListener('click', () => {
    if (!repos || !precedente) return;
    const p = precedente;
    gardePrecedente(null);
    Page.envoie('reprend', confie(p, p.offerte));
  });
  document.addEventListener('vorel-etat', (e) => {
    repos = e.detail.repos;
    montreBouton();
  });

  return {
    // The game at start-up, as a text's number for the core; -1 for none. A
    // reload or a tab brought back finds its game, if its board is the one
    // the address opened; a new visit starts as ever, and is offered the
    // game an earlier one left unfinished.
    depart() {
      const nav = performance.getEntriesByType('navigation')[0];
      const retour = nav && (nav.type === 'reload' || nav.type === 'back_forward');
      const p = valide(Stockage.lit('sessionStorage', PRECEDENTE));
      if (retour && p) gardePrecedente(p);
      const g = retour ? valide(Stockage.lit('sessionStorage', ONGLET)) : null;
      const plateau = location.hash.slice(1) || Page.accueil();
      if (g && g.plateau === plateau && g.historique) return confie(g, false);
      if (!retour) {
        const v = valide(Stockage.lit('localStorage', INACHEVEE));
        if (v && v.historique) {
          gardePrecedente({ partie: v.partie, journal: v.journal, historique: true, jour: v.jour, offerte: true });
        }
      }
      return -1;
    },
    // The core took the game back, or refused it: its log back in place;
    // refused while the game was busy, the offer kept; refused as no game
    // this page can play (damaged, or from another version), said once in
    // the core's words and let go.
    faite(n, ok, occupe, motif) {
      const t = textes.get(n);
      textes.delete(n);
      if (!t) return;
      if (ok) {
        message.textContent = '';
        Page.remetJournal(t.journal);
        Jour.repriseDuJour(courante.depart, t.jour);
        if (t.offerte) Stockage.efface('localStorage', INACHEVEE);
        Reprise.montrePlateau();
        planifie();
      } else if (occupe) {
        if (!precedente) {
          gardePrecedente({ partie: t.partie, journal: t.journal, historique: true, jour: t.jour, offerte: t.offerte });
        }
      } else {
        message.textContent = motif;
        if (t.offerte) Stockage.efface('localStorage', INACHEVEE);
      }
    },
    // The game as it now stands, after each change: its text, whether the
    // square is out, its board, the board it started from, whether it has
    // a history.
    suit(partie, fin, plateau, depart, historique) {
      courante = { partie, fin, plateau, depart, historique };
      Resultats.suit(depart);
      Jour.partie(depart, !historique);
      planifie();
    },
    // A game with a history that a board opened or « RAZ » is about to
    // replace, its log as it is now.
    precedente(partie) {
      gardePrecedente({ partie, journal: tronque(Page.journal()), historique: true,
        jour: courante ? Jour.jourDeLaPartie(courante.depart) : undefined, offerte: false });
    },
    // The view back on the board, after it was opened from the panel; the
    // keyboard goes with it if the panel had it.
    montrePlateau() {
      const doux = !matchMedia('(prefers-reduced-motion: reduce)').matches;
      window.scrollTo({ top: 0, behavior: doux ? 'smooth' : 'auto' });
      const panneau = $('panneau');
      if (panneau.contains(document.activeElement)) $('plateau').focus({ preventScroll: true });
    },
  };
})();
