// SPDX-License-Identifier: MIT
// The exit as an event: when the player's own moves bring the square out, a
// short flash on the board, then a card in the panel with the moves made,
// the board's optimum, whether that was optimal, and « Rejouer » /
// « Partager le résultat »; read out. An exit the solver had a hand in says
// so and counts for nothing. The card takes no focus and play goes on: the
// next move, « Fermer » or Échap puts it away.
import { Page } from './page.js';
import { Lien } from './lien.js';
import { Niveaux } from './niveaux.js';
import { Resultats } from './resultats.js';

export const Sortie = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const carte = $('carte');
  const cadre = $('cadre');
  const FLASH = 700;  // ms of the board's flash before the card
  let depart = '';
  let ligne = '';      // the result's shared line
  let compte = '';     // the panel's count when the card came
  let minuterie = 0;

  const coups = Resultats.coups;
  const calme = () => matchMedia('(prefers-reduced-motion: reduce)').matches;

  function ferme() {
    clearTimeout(minuterie);
    minuterie = 0;
    cadre.classList.remove('sortie');
    if (carte.hidden) return;
    const avaitFocus = carte.contains(document.activeElement);
    carte.hidden = true;
    $('carte-statut').textContent = '';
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
  // The address of the start board, not of the board at the exit.
  const adresse = () => location.origin + location.pathname + location.search + (depart === Page.accueil() ? '' : '#' + depart);
  $('carte-partager').addEventListener('click', () => {
    const url = adresse();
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

  return {
    // The core's word at the exit: the count, the start board's optimum,
    // whether the solver had a hand in it, the start board.
    atteinte(n, optimum, aide, plateau, indices, sorte, numero) {
      document.dispatchEvent(new CustomEvent('vorel-sortie', { detail: { coups: n, optimum, indices, aide, depart: plateau, sorte, numero } }));
      ferme();
      depart = plateau;
      compte = $('coups-joues').textContent;
      $('annonce-carte').textContent = '';
      if (aide) {
        montre('Sortie atteinte par le solveur', `${coups(n)} joués, dont ceux du solveur.`,
          'Aucun résultat n\'est compté quand le solveur a joué.', false);
        return;
      }
      const contexte = Niveaux.contexte(plateau);
      const note = Resultats.note(plateau, n, optimum, contexte && contexte.jour);
      const avant = note.avant;
      const optimal = n === optimum;
      ligne = `Vorel${contexte ? ', ' + contexte.partage : ''} : ${coups(n)} (optimum ${optimum})`;
      const ecart = n - optimum;
      const detail = [optimal ? 'Solution optimale !' : `${coups(ecart)} de plus que l'optimum.`];
      if (avant && note.record) detail.push(`Nouveau record, contre ${coups(avant.coups)}.`);
      else if (avant) detail.push(`Votre record : ${coups(avant.coups)}.`);
      const titre = contexte ? contexte.titre : 'Sortie atteinte';
      const texte = `${coups(n)} joués, optimum ${optimum}.`;
      if (calme()) {
        montre(titre, texte, detail.join(' '), true);
        return;
      }
      cadre.classList.add('sortie');
      minuterie = setTimeout(() => {
        minuterie = 0;
        cadre.classList.remove('sortie');
        montre(titre, texte, detail.join(' '), true);
      }, FLASH);
    },
  };
})();
