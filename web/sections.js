// SPDX-License-Identifier: MIT
// The page's places: the board, the levels, the day's board, the player's
// results and the editor, one shown at a time, each one tap away in the bar
// of sections. Each place the player goes to is a step of the browser's
// history, so that its back button goes back to the place before; the
// address's fragment stays the board's (lien.js). A board opened from a
// place shows the board.
export const Sections = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const nav = $('sections');
  const boutons = [...nav.querySelectorAll('button[data-section]')];
  const noms = boutons.map((b) => b.dataset.section);
  let actuelle = 'plateau';

  // The board's own place for the keyboard: the board of the view shown.
  const plateau = () => ($('jeu').dataset.vue === 'plateau' ? $('vue-plateau') : $('plateau'));

  // Shows place nom, the others hidden; whether it changed.
  function affiche(nom) {
    if (!noms.includes(nom) || nom === actuelle) return false;
    const avant = actuelle === 'plateau' ? null : $('section-' + actuelle);
    const avaitFocus = avant && avant.contains(document.activeElement);
    actuelle = nom;
    boutons.forEach((b) => {
      if (b.dataset.section === nom) b.setAttribute('aria-current', 'page');
      else b.removeAttribute('aria-current');
    });
    document.querySelectorAll('section.section').forEach((s) => { s.hidden = s.id !== 'section-' + nom; });
    $('jeu').dataset.section = nom;
    // The keyboard follows a place left under it.
    if (avaitFocus) {
      if (nom === 'plateau') plateau().focus({ preventScroll: true });
      else nav.querySelector('[aria-current]').focus({ preventScroll: true });
    }
    return true;
  }
  // A place asked for by the player: a step of the history.
  function montre(nom) {
    const avant = actuelle;
    if (!affiche(nom)) return;
    // The step left is marked as that place's, a board typed into the
    // address included: coming back to it shows the place and opens no
    // board again.
    history.replaceState({ ...(history.state || {}), section: avant }, '', location.href);
    history.pushState({ section: nom }, '', location.href);
    if (nom !== 'plateau') window.scrollTo(0, 0);
  }

  // The page's first step is the board's; a step back or forth shows its
  // place again. (A fragment typed in makes a step of no place: the board.)
  history.replaceState({ ...(history.state || {}), section: 'plateau' }, '', location.href);
  window.addEventListener('popstate', (e) => {
    affiche((e.state && e.state.section) || 'plateau');
  });
  boutons.forEach((b) => b.addEventListener('click', () => montre(b.dataset.section)));
  // A board opened, whatever from: the board is shown.
  document.addEventListener('vorel-nom', () => montre('plateau'));

  return {
    montre,
    actuelle: () => actuelle,
  };
})();
