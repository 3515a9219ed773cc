// SPDX-License-Identifier: MIT
// The board in the page's address: its fragment holds the position text of
// the board on it, which the game checks as vorel-solveur checks a position.
// The fragment follows the board as it is played, replaced and never pushed,
// so that a reload or a tab brought back shows the same board and the back
// button replays nothing. The home board has no fragment: the plain address
// is the game as it starts. « Partager » offers the address, of the board's
// start once the square is out; the challenges open their boards. A day's
// board goes by its number, #jour-12, which opens that day's board as the
// day's game.
import { Page } from './page.js';
import { Reprise } from './reprise.js';

export const Lien = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  let envoie = null;  // sends an event to the game, by its name
  let repos = false;
  let colonnes = 0;  // the board's, as the game has it
  let cases = 0;
  // The day's part: a day's board asked for by its number, told to the
  // page by the event vorel-lien-jour; the start board of the game whose
  // square is out (null while it is not).
  const ouvreJour = (numero) => document.dispatchEvent(new CustomEvent('vorel-lien-jour', { detail: { numero } }));
  let departSorti = null;
  const numeroJour = (fragment) => {
    const m = /^jour-(-?\d{1,9})$/.exec(fragment);
    return m ? Number(m[1]) : null;
  };
  let couleursPieces = null;  // each letter's colour, with the challenges

  // The fragment as bytes for the game, decoded once (%XX is one byte,
  // anything else its UTF-8), so that an encoded character is checked as the
  // character it stands for and %25 does not become a second escape.
  function octets(fragment) {
    const utf8 = new TextEncoder();
    const o = [];
    for (let i = 0; i < fragment.length;) {
      const hex = fragment.slice(i + 1, i + 3);
      if (fragment[i] === '%' && /^[0-9A-Fa-f]{2}$/.test(hex)) {
        o.push(parseInt(hex, 16));
        i += 3;
      } else {
        const c = String.fromCodePoint(fragment.codePointAt(i));
        utf8.encode(c).forEach((b) => o.push(b));
        i += c.length;
      }
    }
    return Uint8Array.from(o);
  }
  const garde = (fragment) => Page.confie(octets(fragment));

  function dit(phrase) {
    $('message-lien').textContent = phrase;
  }

  // The longest fragment a board's characters, one a cell, can take: each
  // character at most 4 bytes of UTF-8, each byte written %XX. A longer one
  // is no board whatever it decodes to, and is refused before it is
  // decoded: a megabyte of it would hold the page for seconds.
  function refuseLong(fragment) {
    if (fragment.length <= cases * 4 * 3) return false;
    // Thousands set apart by hand: the locale's first use costs more.
    const n = String(fragment.length).replace(/\B(?=(\d{3})+$)/g, '\u202f');
    dit(`Plateau du lien refusé : le lien compte ${n} caractères, bien trop pour une position de ${cases} caractères.`);
    return true;
  }

  // The fragment the board asks for ('' at home), written as soon as the
  // game is at rest, so that a reload right after a move shows it; while
  // the game is busy (a playback), at most every INTERVALLE ms: browsers
  // refuse a burst of history changes (Safari past 100 in 30 s). Written at
  // once when the page is hidden, reloaded or left.
  const INTERVALLE = 350;
  let voulu = null;
  let position = '';  // the board's text
  let depart = true;
  let minuterie = 0;
  let derniere = -Infinity;
  function ecrit() {
    clearTimeout(minuterie);
    minuterie = 0;
    if (voulu === null) return;
    derniere = performance.now();
    const adresse = location.pathname + location.search + voulu;
    if (location.href === location.origin + adresse) return;
    try {
      history.replaceState(history.state, '', adresse);
    } catch {
      // Refused for now (too many changes): tried again a little later.
      minuterie = setTimeout(ecrit, INTERVALLE);
    }
  }
  function planifie() {
    voulu = depart ? '' : '#' + position;
    if (repos) {
      ecrit();
      return;
    }
    if (minuterie) return;
    const attente = derniere + INTERVALLE - performance.now();
    if (attente <= 0) ecrit();
    else minuterie = setTimeout(ecrit, attente);
  }
  // A board asked for by the player: the fragment is theirs until the game
  // answers.
  // origine: what the board is ({sorte, numero}, the core's names); a
  // link's by default.
  function ouvre(fragment, origine = { sorte: 'lien', numero: 0 }) {
    clearTimeout(minuterie);
    minuterie = 0;
    voulu = null;
    const n = numeroJour(fragment);
    if (n !== null) {
      dit('');
      ouvreJour(n);
      return;
    }
    if (refuseLong(fragment)) return;
    envoie('ouvre', fragment === '' ? -1 : garde(fragment), Page.codeSorte(origine.sorte), origine.numero);
  }

  // Offers contenu to the device's share, else copies texte to the
  // clipboard; dit says which, of the nom shared ('lien', 'résultat').
  async function offre(contenu, texte, nom, dit) {
    const Nom = nom[0].toUpperCase() + nom.slice(1);
    if (navigator.share) {
      try {
        await navigator.share(contenu);
        dit(`${Nom} transmis par le partage de l'appareil.`);
        return;
      } catch (e) {
        if (e.name === 'AbortError') {
          dit('Partage annulé.');
          return;
        }
        // Refused by the browser: the clipboard instead.
      }
    }
    try {
      await navigator.clipboard.writeText(texte);
      dit(`${Nom} copié dans le presse-papiers.`);
    } catch {
      dit(`Le ${nom} n'a pas pu être copié, le voici : ${texte}`);
    }
  }
  // The address of a start board: none for home.
  const adresseDe = (texte) => location.origin + location.pathname + location.search
    + (texte === Page.accueil() ? '' : '#' + texte);
  function partage() {
    ecrit();
    const url = departSorti !== null ? adresseDe(departSorti) : location.href;
    offre({ title: document.title, url }, url, 'lien', dit);
  }

  // A link to a board, opened in place without a history entry while the
  // game is at rest, as the challenges, the levels and the day's board are;
  // a new tab or window opens it as any link.
  const LIENS = 'a.lien-plateau';
  function lienPlateau(fragment, ouvrir, contenu) {
    const a = document.createElement('a');
    a.className = 'lien-plateau';
    a.href = '#' + fragment;
    a.setAttribute('aria-disabled', String(!repos));
    a.append(...contenu);
    a.addEventListener('click', (e) => {
      if (e.button !== 0 || e.ctrlKey || e.metaKey || e.shiftKey || e.altKey) return;
      e.preventDefault();
      if (repos) ouvrir();
    });
    return a;
  }
  // What it holds: nodes and texts, and what the board is ({sorte,
  // numero}, for Lien.ouvre) if it is more than a link's.
  function lienVers(texte, ...contenu) {
    const origine = contenu.find((c) => c && typeof c === 'object' && !(c instanceof Node));
    return lienPlateau(texte, () => ouvre(texte, origine), contenu.filter((c) => c !== origine));
  }

  // A small picture of a board: each piece one rectangle of its colour.
  function miniature(texte, couleurs) {
    const m = document.createElement('span');
    m.className = 'miniature';
    m.setAttribute('aria-hidden', 'true');
    const vues = new Set();
    for (let i = 0; i < texte.length; ++i) {
      const l = texte[i];
      if (l === '*' || vues.has(l)) continue;
      vues.add(l);
      const x = i % colonnes;
      const y = Math.floor(i / colonnes);
      const fin = texte.lastIndexOf(l);
      const p = document.createElement('span');
      Object.assign(p.style, {
        gridColumn: `${x + 1} / ${fin % colonnes + 2}`,
        gridRow: `${y + 1} / ${Math.floor(fin / colonnes) + 2}`,
        backgroundColor: `rgb(${couleurs[l].join(',')})`,
      });
      m.append(p);
    }
    return m;
  }

  return {
    // Called by the page once the game's event names and its board's
    // columns and rows are known.
    branche(envoi, c, lignes) {
      envoie = envoi;
      colonnes = c;
      cases = c * lignes;
      $('partager').addEventListener('click', partage);
      // The address changed by hand: that board, checked; no fragment is
      // the home board. A step back or forth between the page's places
      // (sections.js), whose address was the board's then, is no board
      // asked for: the address takes the board's back.
      window.addEventListener('hashchange', () => {
        if (history.state && history.state.section) {
          voulu = depart ? '' : '#' + position;
          ecrit();
          return;
        }
        ouvre(location.hash.slice(1));
      });
      const cache = () => {
        if (document.visibilityState === 'hidden') ecrit();
      };
      document.addEventListener('visibilitychange', cache);
      window.addEventListener('pagehide', ecrit);
    },
    // The fragment at start-up, as a text's number; -1 with none, or a
    // day's number, whose board opens once the day's part has it.
    depart() {
      const f = location.hash.slice(1);
      const n = numeroJour(f);
      if (n !== null) queueMicrotask(() => ouvreJour(n));
      return f === '' || n !== null || refuseLong(f) ? -1 : garde(f);
    },
    // The board as it now stands; home: no fragment.
    suit(texte, estDepart) {
      if (texte !== position) departSorti = null;
      position = texte;
      depart = estDepart;
      planifie();
    },
    // A link opened: what was said of an earlier one no longer holds, and
    // the view goes back to the board.
    ouvert() {
      dit('');
      Reprise.montrePlateau();
    },
    offre,
    lienVers,
    adresseDe,
    // The day's part: a link to a day's board by its number, opened by
    // ouvrir; what is said of a day that cannot be opened; the start board
    // of the game whose square just came out, which « Partager » then
    // offers.
    lienJour: (numero, ouvrir, ...contenu) => lienPlateau(`jour-${numero}`, ouvrir, contenu),
    ditJour: dit,
    sortie(depart) {
      departSorti = depart;
    },
    // A board opened from the page's other parts, as a challenge is.
    ouvre(texte, origine) {
      if (repos) ouvre(texte, origine);
    },
    // A link the game did not open: the checker's reason, or the game busy.
    refuse(raison, occupe) {
      if (occupe) {
        dit('Le jeu est occupé : le plateau du lien n\'a pas été ouvert.');
        planifie();
      } else {
        dit(`Plateau du lien refusé : ${raison}.`);
      }
    },
    // Whether the game is at rest: the links to boards follow, as the
    // toolbar.
    etat(auRepos) {
      repos = auRepos;
      // The board the game came to rest on, at once.
      if (repos && minuterie) ecrit();
      document.querySelectorAll(LIENS).forEach((a) => a.setAttribute('aria-disabled', String(!repos)));
    },
    // A small picture of a board, in the pieces' colours once known.
    miniature: (texte) => (couleursPieces ? miniature(texte, couleursPieces) : document.createElement('span')),
    // The challenges the game computed: the home board, then the farthest.
    defis(d) {
      couleursPieces = d.couleurs;
      document.dispatchEvent(new CustomEvent('vorel-couleurs'));
      const liste = $('defis');
      liste.replaceChildren(...d.defis.map((defi, i) => {
        const nom = i === 0 ? 'Départ' : `Défi ${i}`;
        const texte = document.createElement('span');
        texte.textContent = `${nom} : ${defi.distance[0].toLowerCase()}${defi.distance.slice(1)}`;
        const li = document.createElement('li');
        li.append(lienVers(defi.texte, miniature(defi.texte, d.couleurs), texte,
          i === 0 ? { sorte: 'accueil', numero: 0 } : { sorte: 'defi', numero: i }));
        return li;
      }));
    },
  };
})();
