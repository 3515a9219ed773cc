// SPDX-License-Identifier: MIT
// The player's results, in this browser only: for every start board solved
// by the player's own moves, the fewest moves and the board's optimum; the
// days on which the day's board was solved. A result is the count the panel
// shows when the square comes out by the player's move, undos allowed; an
// exit the solver had a hand in is none. « Effacer mes résultats » asks
// first.
var Resultats = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const CLE = 'vorel.resultats';
  // {plateaux: {texte: {coups, optimum}}, jours: {'AAAA-MM-JJ': true}}
  let donnees = null;

  const vide = () => ({ plateaux: {}, jours: {} });
  function charge() {
    if (donnees) return donnees;
    const d = Stockage.lit('localStorage', CLE);
    donnees = d && typeof d.plateaux === 'object' && d.plateaux && typeof d.jours === 'object' && d.jours ? d : vide();
    return donnees;
  }
  const change = () => document.dispatchEvent(new CustomEvent('vorel-resultats'));
  // Another tab's results.
  window.addEventListener('storage', (e) => {
    if (e.key !== CLE && e.key !== null) return;
    donnees = null;
    change();
  });

  // A count of moves, in words.
  const coups = (n) => `${n} coup${n === 1 ? '' : 's'}`;
  // A local date as 'AAAA-MM-JJ'.
  const cleJour = (d) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-`
    + String(d.getDate()).padStart(2, '0');

  // Asks before it clears, in the page rather than in a browser's dialog.
  const effacer = $('effacer');
  const confirmation = $('confirmation');
  const dit = (t) => { $('message-resultats').textContent = t; };
  effacer.addEventListener('click', () => {
    dit('');
    effacer.hidden = true;
    confirmation.hidden = false;
    $('effacer-non').focus();
  });
  function ferme() {
    confirmation.hidden = true;
    effacer.hidden = false;
    effacer.focus();
  }
  $('effacer-non').addEventListener('click', () => {
    ferme();
    dit('Vos résultats sont gardés.');
  });
  $('effacer-oui').addEventListener('click', () => {
    donnees = vide();
    Stockage.efface('localStorage', CLE);
    ferme();
    dit('Vos résultats sont effacés.');
    change();
  });

  // The best on the board the game started from, under the figures.
  let depart = '';
  function montreRecord() {
    const m = depart && charge().plateaux[depart];
    $('record').textContent = m ? `Votre record sur ce plateau : ${coups(m.coups)}`
      + (m.coups === m.optimum ? ', optimal.' : ` (optimum ${m.optimum}).`) : '';
  }
  document.addEventListener('vorel-resultats', montreRecord);

  return {
    coups,
    cleJour,
    // The start board of the game on the board now.
    suit(plateau) {
      if (plateau === depart) return;
      depart = plateau;
      montreRecord();
    },
    // A result on the start board depart: its best before, if any, and
    // whether this one is better. jour: the day's board's date when depart
    // is that board, solved on that day.
    note(depart, coups, optimum, jour) {
      const d = charge();
      const avant = d.plateaux[depart] || null;
      const record = !avant || coups < avant.coups;
      if (record) d.plateaux[depart] = { coups, optimum };
      if (jour) d.jours[jour] = true;
      Stockage.ecrit('localStorage', CLE, d);
      change();
      return { avant, record };
    },
    // The best on a board: {coups, optimum}, or null.
    meilleur(depart) {
      return charge().plateaux[depart] || null;
    },
    // The figures over the boards given (the levels): solved, optimal; the
    // boards solved in all; the days in a row, up to today or yesterday,
    // with the day's board solved.
    statistiques(textes, aujourdhui = new Date()) {
      const d = charge();
      const r = { resolus: 0, optimaux: 0, plateaux: Object.keys(d.plateaux).length, serie: 0 };
      for (const t of textes) {
        const m = d.plateaux[t];
        if (!m) continue;
        r.resolus++;
        if (m.coups === m.optimum) r.optimaux++;
      }
      const jour = new Date(aujourdhui.getFullYear(), aujourdhui.getMonth(), aujourdhui.getDate());
      if (!d.jours[cleJour(jour)]) jour.setDate(jour.getDate() - 1);
      while (d.jours[cleJour(jour)]) {
        r.serie++;
        jour.setDate(jour.getDate() - 1);
      }
      return r;
    },
  };
})();
