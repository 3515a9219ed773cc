// SPDX-License-Identifier: MIT
// The player's results, in this browser only: for every start board solved
// by the player's own moves, the fewest moves and the board's optimum; the
// days on which the day's board was solved. A result is the count the panel
// shows when the square comes out by the player's move, undos allowed; an
// exit the solver had a hand in is none. « Effacer mes résultats » asks
// first.
import { coeur } from './coeur.js';
import { Stockage } from './stockage.js';

// A day of the player's calendar, in the page's every form: the key
// 'AAAA-MM-JJ' the results keep, the number aaaammjj the core takes and
// gives, and 14/12/2026 as the page writes it. Years, months and days keep
// their digits however small.
export const Jours = (function () {
  'use strict';
  const chiffres = (n, k) => String(n).padStart(k, '0');
  const cle = (a, m, j) => `${chiffres(a, 4)}-${chiffres(m, 2)}-${chiffres(j, 2)}`;
  return {
    // The local day of a Date.
    cle: (d) => cle(d.getFullYear(), d.getMonth() + 1, d.getDate()),
    // aaaammjj, to and from the core.
    numero: (c) => Number(c.replaceAll('-', '')),
    deNumero: (n) => cle(Math.floor(n / 10000), Math.floor(n / 100) % 100, n % 100),
    // Whether a text is a key of a day that exists.
    valide(c) {
      const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(c);
      if (!m) return false;
      const d = new Date(2000, 0, 1, 12);
      d.setFullYear(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
      return Jours.cle(d) === c;
    },
    ecrit: (c) => c.split('-').reverse().join('/'),
    // The day before, as a key.
    veille(c) {
      const [a, m, j] = c.split('-').map(Number);
      const d = new Date(2000, 0, 1, 12);
      d.setFullYear(a, m - 1, j - 1);
      return Jours.cle(d);
    },
  };
})();

export const Resultats = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const CLE = 'vorel.resultats';
  // {plateaux: {texte: {coups, optimum}}, jours: {'AAAA-MM-JJ': true}}
  let donnees = null;

  const vide = () => ({ plateaux: {}, jours: {} });
  const objet = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
  // A board's best as kept: whole numbers, the count no less than the
  // optimum.
  const meilleurValide = (m) => objet(m) && Number.isInteger(m.coups) && Number.isInteger(m.optimum)
    && m.optimum >= 0 && m.coups >= m.optimum;
  // The results as kept, each value that does not read left out alone;
  // how many were.
  function lit(d) {
    const r = vide();
    if (!objet(d)) return { r, oublies: d === null ? 0 : 1 };
    let oublies = 0;
    if (objet(d.plateaux)) {
      for (const t of Object.keys(d.plateaux)) {
        if (meilleurValide(d.plateaux[t])) r.plateaux[t] = { coups: d.plateaux[t].coups, optimum: d.plateaux[t].optimum };
        else oublies++;
      }
    } else if (d.plateaux !== undefined) oublies++;
    if (objet(d.jours)) {
      for (const j of Object.keys(d.jours)) {
        if (d.jours[j] === true && Jours.valide(j)) r.jours[j] = true;
        else oublies++;
      }
    } else if (d.jours !== undefined) oublies++;
    return { r, oublies };
  }
  const dit = (t) => { $('message-resultats').textContent = t; };
  // What was kept and did not read is said, and left out of what is kept
  // from now on.
  function charge() {
    if (donnees) return donnees;
    const garde = Stockage.lit('localStorage', CLE);
    const { r, oublies } = garde === Stockage.ABIME ? { r: vide(), oublies: 1 } : lit(garde);
    donnees = r;
    if (oublies) {
      dit(garde === Stockage.ABIME || !objet(garde)
        ? 'Vos résultats gardés étaient illisibles : ils sont oubliés.'
        : 'Une partie de vos résultats gardés était illisible : elle est oubliée, le reste est gardé.');
      Stockage.ecrit('localStorage', CLE, donnees);
    }
    return donnees;
  }
  const change = () => document.dispatchEvent(new CustomEvent('vorel-resultats'));
  // Another tab's results.
  window.addEventListener('storage', (e) => {
    if (e.key !== CLE && e.key !== null) return;
    donnees = null;
    change();
  });

  // A count of moves, in the core's words: « 1 coup », « 12 coups ». The
  // core only writes the text, the game left as it is: called from within
  // one of the game's calls too (the exit's card).
  const coups = (n) => coeur.UTF8ToString(coeur._vorel_texte_coups(n));

  // Asks before it clears, in the page rather than in a browser's dialog.
  const effacer = $('effacer');
  const confirmation = $('confirmation');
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
    // The start board of the game on the board now.
    suit(plateau) {
      if (plateau === depart) return;
      depart = plateau;
      montreRecord();
    },
    // A result on the start board depart: its best before, if any, and
    // whether this one is better. jour: the day's key when depart is the
    // day's board of a game begun that day.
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
      let jour = Jours.cle(aujourdhui);
      if (!d.jours[jour]) jour = Jours.veille(jour);
      for (; d.jours[jour]; jour = Jours.veille(jour)) r.serie++;
      return r;
    },
  };
})();
