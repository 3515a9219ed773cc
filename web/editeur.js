// SPDX-License-Identifier: MIT
// « Créer »: a board of one's own, laid piece by piece on an empty board. The
// board being made lives in the core's editor: a tap or a key here is an
// event for it, and its answer (the board, what is left, the verdict) is
// drawn as it comes, within the same task. A piece is taken from the pieces
// beside the board, then laid by the cell of its top-left corner, which
// empties the hand; a piece on the board is picked up by any of its cells,
// and is then in hand.
import { Page } from './page.js';
import { Lien } from './lien.js';
import { Plateaux } from './plateaux.js';

export const Editeur = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  let d = null;  // what the core handed over (definit)
  let etat = null;  // its last answer
  let enMain = 0;  // the code of the shape in hand, 0 for none
  let curseur = 0;  // the cell that holds the board's tab stop
  let repos = false;
  let suite = '';  // what the next answer follows (« Plateau vidé »), said first
  const cases = [];
  const palette = [];  // [{bouton, forme}]
  document.addEventListener('vorel-etat', (e) => { repos = e.detail.repos; });

  const forme = (code) => d.formes.find((f) => f.code === code);
  const formeDeTaille = (l, h) => d.formes.find((f) => f.largeur === l && f.hauteur === h);
  const rgb = (c) => `rgb(${c.join(',')})`;
  // Digits of a big number in groups of three, as French writes them.
  const milliers = (n) => String(n).replace(/\B(?=(\d{3})+$)/g, '\u202f');

  // The pieces on a board's text: the letter, its top-left cell, its size.
  function pieces(texte) {
    const r = [];
    for (let i = 0; i < texte.length; ++i) {
      const l = texte[i];
      if (l === '*' || texte.indexOf(l) !== i) continue;
      const fin = texte.lastIndexOf(l);
      r.push({ lettre: l, x: i % d.colonnes, y: Math.floor(i / d.colonnes),
        largeur: fin % d.colonnes - i % d.colonnes + 1,
        hauteur: Math.floor(fin / d.colonnes) - Math.floor(i / d.colonnes) + 1 });
    }
    return r;
  }
  const formeEn = (i) => {
    const p = pieces(etat.texte).find((q) => q.lettre === etat.texte[i]);
    return p ? formeDeTaille(p.largeur, p.hauteur) : null;
  };

  // Said through the polite live region, and kept in sight under the board.
  function dit(texte) {
    $('editeur-annonce').textContent = texte;
  }
  function message(texte) {
    $('editeur-message').textContent = texte;
  }
  const envoie = (nom, a, b) => Page.envoie(nom, a, b);

  function prend(code) {
    enMain = code;
    dessinePalette();
    if (code) dit(`En main : ${forme(code).nom}, à poser par la case de son coin en haut à gauche.`);
  }
  function touche(i) {
    message('');
    if (etat.texte[i] !== '*') {
      // In hand once picked up: the answer draws it so.
      enMain = formeEn(i).code;
      envoie('editeurPrend', i);
    } else if (enMain) {
      // The answer is in before envoie returns; a piece laid leaves the hand.
      envoie('editeurPose', enMain, i);
      if (!etat.refus) {
        enMain = 0;
        dessinePalette();
      }
    } else {
      dit('Choisissez d\'abord une pièce à poser.');
      message('Choisissez d\'abord une pièce à poser.');
    }
  }
  function bouge(i) {
    cases[curseur].tabIndex = -1;
    curseur = i;
    cases[i].tabIndex = 0;
    cases[i].focus();
  }
  // The arrows move from cell to cell; Enter and Space lay or pick up, as a
  // tap does (the cells are buttons); Escape puts down what is in hand.
  function clavier(e) {
    if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
    const i = cases.indexOf(e.target);
    if (i < 0) return;
    const v = d.fleches[e.key];
    if (!v) return;
    e.preventDefault();
    const [dx, dy] = v;
    const x = i % d.colonnes + dx;
    const y = Math.floor(i / d.colonnes) + dy;
    if (x >= 0 && x < d.colonnes && y >= 0 && y < d.lignes) bouge(y * d.colonnes + x);
  }
  function echap(e) {
    if (e.key !== 'Escape' || !enMain) return;
    e.preventDefault();
    prend(0);
    dit('Plus rien en main.');
  }

  function construit() {
    const racine = $('editeur');
    racine.innerHTML = `<p id="editeur-aide">Touchez une pièce, puis la case où poser son coin en haut à gauche ; touchez
une pièce posée pour la reprendre. Au clavier : les flèches vont de case en case, <kbd>Entrée</kbd> pose ou reprend,
<kbd>Échap</kbd> repose la pièce en main.</p>
<div class="editeur-corps">
<div id="editeur-plateau" role="group" aria-label="Plateau à créer"></div>
<div id="editeur-pieces" role="group" aria-label="Pièces à poser"></div>
</div>
<p id="editeur-verdict"></p>
<div id="editeur-annonce" class="invisible" aria-live="polite" aria-atomic="true"></div>
<div class="editeur-boutons">
<button id="editeur-jouer" type="button">Jouer ce plateau</button>
<button id="editeur-partager" type="button">Partager</button>
<button id="editeur-vider" type="button">Vider</button>
<button id="editeur-partir" type="button">Partir du plateau en cours</button>
</div>
<form id="editeur-hasard" novalidate>
<fieldset>
<legend>Au hasard</legend>
<label>Optimum de <input id="hasard-min" type="number" inputmode="numeric" min="1" step="1" value="40"></label>
<label>à <input id="hasard-max" type="number" inputmode="numeric" min="1" step="1" value="60"> coups</label>
<label>Graine <input id="hasard-graine" type="number" inputmode="numeric" min="0" step="1" placeholder="au hasard"></label>
<button id="editeur-hasard-tirer" type="submit">Au hasard</button>
</fieldset>
</form>
<p id="editeur-message" role="status"></p>
<h3 id="titre-plateaux" tabindex="-1">Mes plateaux</h3>
<ul id="plateaux" aria-labelledby="titre-plateaux"></ul>
<p id="message-plateaux" role="status"></p>`;
    const plateau = $('editeur-plateau');
    plateau.style.setProperty('--colonnes', d.colonnes);
    plateau.style.setProperty('--lignes', d.lignes);
    for (let i = 0; i < d.colonnes * d.lignes; ++i) {
      const c = document.createElement('button');
      c.type = 'button';
      c.className = 'editeur-case';
      c.style.gridColumn = String(i % d.colonnes + 1);
      c.style.gridRow = String(Math.floor(i / d.colonnes) + 1);
      c.tabIndex = i === 0 ? 0 : -1;
      c.addEventListener('click', () => {
        if (cases[curseur] !== c) bouge(i);
        touche(i);
      });
      cases.push(c);
    }
    plateau.append(...cases);
    plateau.addEventListener('keydown', clavier);
    racine.addEventListener('keydown', echap);
    const aPoser = $('editeur-pieces');
    for (const f of d.formes) {
      for (let k = 0; k < f.nombre; ++k) {
        const b = document.createElement('button');
        b.type = 'button';
        b.className = 'editeur-piece';
        b.dataset.code = String(f.code);
        b.setAttribute('aria-label', `À poser : ${f.nom}`);
        b.style.backgroundColor = rgb(f.couleur);
        b.style.setProperty('--largeur', f.largeur);
        b.style.setProperty('--hauteur', f.hauteur);
        b.addEventListener('click', () => {
          if (b.getAttribute('aria-disabled') === 'true') return;
          message('');
          if (enMain === f.code) {
            prend(0);
            dit('Plus rien en main.');
          } else {
            prend(f.code);
          }
        });
        palette.push({ bouton: b, forme: f });
        aPoser.append(b);
      }
    }
    const apres = (texte, nom, a, b) => {
      message('');
      suite = texte;
      envoie(nom, a, b);
    };
    $('editeur-vider').addEventListener('click', () => apres('Plateau vidé', 'editeurVide'));
    $('editeur-partir').addEventListener('click', () => apres('Plateau en cours repris', 'editeurPartie'));
    $('editeur-hasard').addEventListener('submit', (e) => {
      e.preventDefault();
      hasard();
    });
    $('editeur-jouer').addEventListener('click', joue);
    $('editeur-partager').addEventListener('click', partage);
  }

  // A whole number from a field, or null.
  function entier(id) {
    const t = $(id).value.trim();
    return /^\d+$/.test(t) ? Number(t) : null;
  }
  function hasard() {
    const min = entier('hasard-min');
    const max = entier('hasard-max');
    if (min === null || max === null || min < 1 || max < min || max >= d.pasIntervalle) {
      message(`Choisissez un optimum de 1 à ${d.distanceMax} coups, le minimum au plus égal au maximum.`);
      return;
    }
    const vide = $('hasard-graine').value.trim() === '';
    let graine = entier('hasard-graine');
    if (!vide && (graine === null || graine > d.graineMax)) {
      message(`La graine est un nombre entier de 0 à ${milliers(d.graineMax)}.`);
      return;
    }
    if (vide) graine = crypto.getRandomValues(new Uint32Array(1))[0];
    message('');
    envoie('editeurHasard', min * d.pasIntervalle + max, graine);
  }

  // The board whole, or why not.
  function complet() {
    if (etat.complet) return true;
    message(`Ce plateau n'est pas complet : ${etat.verdict[0].toLowerCase()}${etat.verdict.slice(1)}.`);
    return false;
  }
  function joue() {
    if (!complet()) return;
    if (!repos) {
      message('Le jeu est occupé : ce plateau sera jouable une fois le coup fini.');
      return;
    }
    Plateaux.ajoute(etat.texte, etat.distance);
    Lien.ouvre(etat.texte, Plateaux.MIEN);
  }
  function partage() {
    if (!complet()) return;
    const url = `${location.origin}${location.pathname}${location.search}#${etat.texte}`;
    Lien.offre({ title: document.title, url }, url, 'lien', message);
  }

  function dessinePalette() {
    for (const f of d.formes) {
      const boutons = palette.filter((p) => p.forme === f).map((p) => p.bouton);
      const poses = f.nombre - (etat ? etat.reste[f.code] : 0);
      boutons.forEach((b, k) => {
        b.setAttribute('aria-disabled', String(k < poses));
        b.setAttribute('aria-pressed', String(k === poses && enMain === f.code));
      });
    }
  }
  function dessinePlateau() {
    const plateau = $('editeur-plateau');
    plateau.dataset.texte = etat.texte;
    plateau.querySelectorAll('.editeur-pose').forEach((p) => p.remove());
    for (const p of pieces(etat.texte)) {
      const f = formeDeTaille(p.largeur, p.hauteur);
      const e = document.createElement('div');
      e.className = 'editeur-pose';
      e.setAttribute('aria-hidden', 'true');
      Object.assign(e.style, { gridColumn: `${p.x + 1} / span ${p.largeur}`, gridRow: `${p.y + 1} / span ${p.hauteur}`,
        backgroundColor: rgb(f.couleur) });
      plateau.append(e);
    }
    cases.forEach((c, i) => {
      const f = etat.texte[i] === '*' ? null : formeEn(i);
      c.setAttribute('aria-label', `Colonne ${i % d.colonnes + 1}, ligne ${Math.floor(i / d.colonnes) + 1} : `
        + (f ? f.nom : 'vide'));
    });
  }

  return {
    // The shapes, their counts, sizes and colours, and the bounds of a
    // random board, from the core once the game is ready; the editor is
    // built then, its board empty.
    definit(def) {
      d = def;
      construit();
      Plateaux.branche(d.colonnes * d.lignes);
      $('hasard-min').max = $('hasard-max').max = String(d.distanceMax);
      $('hasard-graine').max = String(d.graineMax);
    },
    // The board being made after an edit, and its verdict; an edit refused
    // leaves the board as it was and says why.
    etat(e) {
      etat = e;
      if (enMain && !e.reste[enMain]) enMain = 0;
      dessinePlateau();
      dessinePalette();
      const verdict = e.refus || e.verdict;
      $('editeur-verdict').textContent = verdict;
      $('editeur-jouer').setAttribute('aria-disabled', String(!e.complet));
      $('editeur-partager').setAttribute('aria-disabled', String(!e.complet));
      if (e.graine !== undefined) {
        suite = `Plateau au hasard, graine ${milliers(e.graine)}`;
        message(`${suite} : ${e.verdict[0].toLowerCase()}${e.verdict.slice(1)}.`);
      }
      const avant = e.annonce || suite;
      suite = '';
      dit(avant ? `${avant}. ${verdict}.` : `${verdict}.`);
    },
  };
})();
