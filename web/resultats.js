// SPDX-License-Identifier: MIT
// The player's results, in this browser only: for every start board solved
// by the player's own moves, the best (fewest moves, a solve with no hint
// before any with hints) with the board's optimum and the hints it took; for
// every day whose board was played, whether it was solved, in how many moves
// and hints, and whether it was played late. A result is the count the panel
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
    veille: (c) => Jours.decale(c, -1),
    // The day n days after (before, for n below 0), as a key.
    decale(c, n) {
      const [a, m, j] = c.split('-').map(Number);
      const d = new Date(2000, 0, 1, 12);
      d.setFullYear(a, m - 1, j + n);
      return Jours.cle(d);
    },
  };
})();

export const Resultats = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const CLE = 'vorel.resultats';
  // {plateaux: {texte: {coups, optimum, indices?}},
  //  jours: {'AAAA-MM-JJ': {resolu, coups, optimum, indices, tard}}}
  // A board's best keeps indices only when it took some. A day's coups and
  // optimum are null while it is not solved, and for the days kept by an
  // older page, which kept only that the day was solved (true).
  let donnees = null;

  const vide = () => ({ plateaux: {}, jours: {} });
  const objet = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
  const naturel = (n) => Number.isInteger(n) && n >= 0;
  // A count and its optimum as kept: whole numbers, the count no less than
  // the optimum.
  const compteValide = (m) => naturel(m.coups) && naturel(m.optimum) && m.coups >= m.optimum;
  const meilleurValide = (m) => objet(m) && compteValide(m) && (m.indices === undefined || naturel(m.indices));
  function meilleurLu(m) {
    const r = { coups: m.coups, optimum: m.optimum };
    if (m.indices) r.indices = m.indices;
    return r;
  }
  // A day as kept, read; null when it does not read.
  function jourLu(v) {
    if (v === true) return { resolu: true, coups: null, optimum: null, indices: 0, tard: false };
    if (!objet(v) || typeof v.resolu !== 'boolean' || typeof v.tard !== 'boolean' || !naturel(v.indices)) return null;
    const compte = v.coups === null && (v.optimum === null || naturel(v.optimum));
    if (!(v.resolu ? compteValide(v) || compte : compte)) return null;
    return { resolu: v.resolu, coups: v.coups, optimum: v.optimum, indices: v.indices, tard: v.tard };
  }
  // The results as kept, each value that does not read left out alone;
  // how many were.
  function lit(d) {
    const r = vide();
    if (!objet(d)) return { r, oublies: d === null ? 0 : 1 };
    let oublies = 0;
    if (objet(d.plateaux)) {
      for (const t of Object.keys(d.plateaux)) {
        if (meilleurValide(d.plateaux[t])) r.plateaux[t] = meilleurLu(d.plateaux[t]);
        else oublies++;
      }
    } else if (d.plateaux !== undefined) oublies++;
    if (objet(d.jours)) {
      for (const j of Object.keys(d.jours)) {
        const v = Jours.valide(j) ? jourLu(d.jours[j]) : null;
        if (v) r.jours[j] = v;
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
  const indices = (n) => `${n} indice${n > 1 ? 's' : ''}`;
  // Optimal: as few moves as the optimum, and no hint taken.
  const optimal = (m) => m.coups === m.optimum && !m.indices;
  // Whether a result a beats b: a solve without hints beats any with, then
  // the fewer moves, then the fewer hints.
  const mieux = (a, b) => (!a.indices !== !b.indices ? !a.indices
    : a.coups !== b.coups ? a.coups < b.coups : (a.indices || 0) < (b.indices || 0));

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
    $('record').textContent = !m ? '' : `Votre record sur ce plateau : ${coups(m.coups)}`
      + (m.indices ? `, avec ${indices(m.indices)}` : '')
      + (optimal(m) ? ', optimal.' : ` (optimum ${m.optimum}).`);
  }
  document.addEventListener('vorel-resultats', montreRecord);

  // The figures of the days kept, as of the day aujourdhui: days played,
  // solved, the days in a row solved each on its own day up to today or
  // yesterday (a day played late neither makes nor breaks one), the
  // longest such run, the days solved optimally, late or with hints, and
  // how many solves went each number of moves over the optimum, by class.
  const CLASSES = [[0, 0], [1, 5], [6, 10], [11, 20], [21, Infinity]];
  function figuresDesJours(jours, aujourdhui) {
    const cles = Object.keys(jours).sort();
    const resolus = cles.filter((c) => jours[c].resolu);
    const aTemps = new Set(resolus.filter((c) => !jours[c].tard));
    let serie = 0;
    let jour = aTemps.has(aujourdhui) ? aujourdhui : Jours.veille(aujourdhui);
    for (; aTemps.has(jour); jour = Jours.veille(jour)) serie++;
    let meilleureSerie = 0;
    for (const c of aTemps) {
      if (aTemps.has(Jours.veille(c))) continue;
      let n = 0;
      for (let j = c; aTemps.has(j); j = Jours.decale(j, 1)) n++;
      meilleureSerie = Math.max(meilleureSerie, n);
    }
    const comptes = resolus.filter((c) => jours[c].coups !== null).map((c) => jours[c]);
    return {
      joues: cles.length,
      resolus: resolus.length,
      serie,
      meilleureSerie,
      optimaux: comptes.filter(optimal).length,
      tard: cles.filter((c) => jours[c].tard).length,
      avecIndices: resolus.filter((c) => jours[c].indices > 0).length,
      histogramme: CLASSES.map(([min, max]) => ({ min, max,
        nombre: comptes.filter((m) => m.coups - m.optimum >= min && m.coups - m.optimum <= max).length })),
    };
  }

  // The mark of a result as the lists show it: ✓ with the moves, ★ when
  // optimal, the hints and a day played late; read out in words. m: a
  // board's best or a day's result; none, no mark.
  function marque(m) {
    const s = document.createElement('span');
    s.className = 'marque';
    if (!m) return s;
    const vu = document.createElement('span');
    vu.setAttribute('aria-hidden', 'true');
    const dit = document.createElement('span');
    dit.className = 'invisible';
    if (m.resolu === false) {
      vu.textContent = 'commencé';
      dit.textContent = ', commencé';
    } else {
      const o = m.coups !== null && optimal(m);
      const en = [m.indices ? indices(m.indices) : '', m.tard ? 'en retard' : ''].filter(Boolean);
      vu.textContent = `✓${m.coups !== null ? ` ${m.coups}` : ''}${o ? ' ★' : ''}${en.length ? ` (${en.join(', ')})` : ''}`;
      dit.textContent = `, résolu${m.coups !== null ? ` en ${coups(m.coups)}` : ''}${o ? ', optimal' : ''}`
        + (m.indices ? `, avec ${indices(m.indices)}` : '') + (m.tard ? ', en retard' : '');
    }
    s.append(vu, dit);
    return s;
  }

  return {
    coups,
    indices,
    optimal,
    marque,
    // The start board of the game on the board now.
    suit(plateau) {
      if (plateau === depart) return;
      depart = plateau;
      montreRecord();
    },
    // A result on the start board depart, with the hints it took: its best
    // before, if any, and whether this one is better. jour: {date, tard}
    // when depart is the board of the day of that date.
    note(depart, n, optimum, pris, jour) {
      const d = charge();
      const avant = d.plateaux[depart] || null;
      const resultat = meilleurLu({ coups: n, optimum, indices: pris });
      const record = !avant || mieux(resultat, avant);
      if (record) d.plateaux[depart] = resultat;
      if (jour) {
        const a = d.jours[jour.date];
        const nouveau = { resolu: true, coups: n, optimum, indices: pris, tard: jour.tard };
        // Solved on its day, a day stays so; a better solve of it, as
        // timely, replaces the one kept.
        const garde = a && a.resolu && ((!a.tard && jour.tard)
          || (a.tard === jour.tard && a.coups !== null && !mieux(nouveau, a)));
        if (!garde) d.jours[jour.date] = nouveau;
      }
      Stockage.ecrit('localStorage', CLE, d);
      change();
      return { avant, record };
    },
    // A day's board played, not solved yet: counted as played.
    commence(jour, optimum) {
      const d = charge();
      if (d.jours[jour.date]) return;
      d.jours[jour.date] = { resolu: false, coups: null, optimum, indices: 0, tard: jour.tard };
      Stockage.ecrit('localStorage', CLE, d);
      change();
    },
    // The best on a board: {coups, optimum, indices?}, or null.
    meilleur(depart) {
      return charge().plateaux[depart] || null;
    },
    // What is kept of a day ('AAAA-MM-JJ'), or null.
    jour(cle) {
      return charge().jours[cle] || null;
    },
    // The figures over the boards given (the levels): solved, optimal; the
    // boards solved in all.
    statistiques(textes) {
      const d = charge();
      const r = { resolus: 0, optimaux: 0, plateaux: Object.keys(d.plateaux).length };
      for (const t of textes) {
        const m = d.plateaux[t];
        if (!m) continue;
        r.resolus++;
        if (optimal(m)) r.optimaux++;
      }
      return r;
    },
    // The days' figures, as of the local day of a Date.
    jours: (aujourdhui = new Date()) => figuresDesJours(charge().jours, Jours.cle(aujourdhui)),
  };
})();
