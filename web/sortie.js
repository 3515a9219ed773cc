// SPDX-License-Identifier: MIT
// The exit as an event, said once: when the player's own moves bring the
// square out, it slides out through the exit, then a card in the panel with
// the moves made, the board's optimum, the hints taken, whether that was
// optimal (no hint), and « Rejouer » / « Partager le résultat »; read out.
// An exit the solver had a hand in says so and counts for nothing. The card
// takes no focus and play goes on: the next move, « Fermer » or Échap puts
// it away. The page hears of every exit by the event vorel-sortie.
import { Page } from './page.js';
import { Lien } from './lien.js';
import { Jour } from './jour.js';
import { Niveaux } from './niveaux.js';
import { Resultats } from './resultats.js';

export const Sortie = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const carte = $('carte');
  const cadre = $('cadre');
  const FLASH = 700;  // ms of the square's way out before the card
  let depart = '';
  let ligne = '';      // the result's shared line
  let fragment = null;  // the address it links to: the day's number, else the start board
  let compte = '';     // the panel's count when the card came
  let minuterie = 0;

  const coups = Resultats.coups;
  const calme = () => matchMedia('(prefers-reduced-motion: reduce)').matches;

  // The square, in the window and in the board view.
  const carres = () => document.querySelectorAll('.pion[data-carre], .tuile[data-carre]');
  function ferme() {
    clearTimeout(minuterie);
    minuterie = 0;
    cadre.classList.remove('sortie');
    carres().forEach((c) => { delete c.dataset.carre; });
    if (carte.hidden) return;
    const avaitFocus = carte.contains(document.activeElement);
    carte.hidden = true;
    $('carte-statut').textContent = '';
    $('annonce-carte').textContent = '';
    if (avaitFocus) $('plateau').focus({ preventScroll: true });
  }
  // A move, an undo, a board opened: the card was about the board before.
  new MutationObserver(() => {
    if ($('coups-joues').textContent !== compte) ferme();
  }).observe($('coups-joues'), { childList: true, characterData: true, subtree: true });
  $('carte-fermer').addEventListener('click', ferme);
  carte.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') ferme();
  });
  $('carte-rejouer').addEventListener('click', () => Page.envoie('recommence'));
  $('carte-suivant').addEventListener('click', () => {
    const n = Niveaux.suivant(depart);
    if (n) Lien.ouvre(n.texte, { sorte: 'niveau', numero: n.numero });
  });
  // The address of the start board, not of the board at the exit; of a
  // day's board, its number.
  $('carte-partager').addEventListener('click', () => {
    const url = fragment ? location.origin + location.pathname + location.search + fragment : Lien.adresseDe(depart);
    Lien.offre({ title: 'Vorel', text: ligne, url }, `${ligne} ${url}`, 'résultat', (t) => {
      $('carte-statut').textContent = t;
    });
  });

  function montre(titre, texte, detail, resultat) {
    $('carte-titre').textContent = titre;
    $('carte-coups').textContent = texte;
    $('carte-detail').textContent = detail;
    $('carte-partager').hidden = !resultat;
    $('carte-suivant').hidden = !resultat || !Niveaux.suivant(depart);
    $('carte-statut').textContent = '';
    carte.hidden = false;
    const r = carte.getBoundingClientRect();
    if (r.top < 0 || r.bottom > innerHeight) carte.scrollIntoView({ block: 'nearest' });
    $('annonce-carte').textContent = `${titre}. ${texte} ${detail}`;
  }

  // The square's letter: the largest piece, by the window's sizes, which
  // hold even while the window is not shown.
  function carre() {
    const aire = (e) => parseFloat(e.style.width) * parseFloat(e.style.height);
    const p = [...document.querySelectorAll('#plateau .pion')].sort((a, b) => aire(b) - aire(a))[0];
    return p ? p.dataset.lettre : null;
  }

  return {
    // The core's word at the exit: the count, the start board's optimum,
    // whether the solver had a hand in it, the start board, the hints
    // taken, the board's kind and number as the core has them.
    atteinte(n, optimum, aide, plateau, indices, sorte, numero) {
      ferme();
      depart = plateau;
      compte = $('coups-joues').textContent;
      $('annonce-carte').textContent = '';
      Lien.sortie(plateau);
      document.dispatchEvent(new CustomEvent('vorel-sortie',
        { detail: { coups: n, optimum, indices, aide, depart: plateau, sorte, numero } }));
      if (aide) {
        montre('Sortie atteinte par le solveur', `${coups(n)} joués, dont ceux du solveur.`,
          'Aucun résultat n\'est compté quand le solveur a joué.', false);
        return;
      }
      const contexte = Jour.contexte(plateau) || Niveaux.contexte(plateau);
      const note = Resultats.note(plateau, n, optimum, indices, contexte && contexte.jour);
      const avant = note.avant;
      const optimal = n === optimum && !indices;
      const pris = indices ? `, ${Resultats.indices(indices)}` : '';
      ligne = `Vorel${contexte ? contexte.partage : ''} : ${coups(n)} (optimum ${optimum})${pris}`;
      fragment = contexte && contexte.fragment;
      const ecart = n - optimum;
      const detail = [optimal ? 'Solution optimale !' : ecart ? `${coups(ecart)} de plus que l'optimum.` : ''];
      if (indices) detail.push(`Résolu avec ${Resultats.indices(indices)} : solution non comptée comme optimale.`);
      const record = (m) => `${coups(m.coups)}${m.indices ? ` avec ${Resultats.indices(m.indices)}` : ''}`;
      if (avant && note.record) detail.push(`Nouveau record, contre ${record(avant)}.`);
      else if (avant) detail.push(`Votre record : ${record(avant)}.`);
      const titre = contexte ? contexte.titre : 'Sortie atteinte';
      const texte = `${coups(n)} joués, optimum ${optimum}${pris}.`;
      const dit = detail.filter(Boolean).join(' ');
      if (calme()) {
        montre(titre, texte, dit, true);
        return;
      }
      // The square slides out through the exit, in either view.
      const lettre = carre();
      if (lettre) {
        document.querySelectorAll(`#pion-${lettre}, #tuile-${lettre}`).forEach((c) => { c.dataset.carre = 'sort'; });
      }
      cadre.classList.add('sortie');
      minuterie = setTimeout(() => {
        minuterie = 0;
        cadre.classList.remove('sortie');
        montre(titre, texte, dit, true);
      }, FLASH);
    },
  };
})();
