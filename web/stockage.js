// SPDX-License-Identifier: MIT
// The browser's storage, for the game kept and the results: a refusal said
// once, a full store's writes kept and tried again, never an exception.
export const Stockage = (function () {
  'use strict';
  const message = (t) => { document.getElementById('message-stockage').textContent = t; };
  // Said once, the first time the browser refuses: what is kept is the game
  // and the results alike.
  let refuse = false;
  // A full store is no refusal: what it could not take waits here, by store
  // and key, and is written again before every later write, and when the
  // page is hidden or another tab changed the store, until it goes in.
  let plein = false;
  const enAttente = new Map();  // 'nom cle' -> {nom, cle, texte}
  const estPlein = (e) => e instanceof DOMException
    && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED');
  function echec(e) {
    if (estPlein(e)) {
      if (!plein) {
        message('La place de ce navigateur pour garder les données de cette page est pleine : la partie en cours '
          + 'et vos résultats seront gardés dès qu\'une place se libère.');
      }
      plein = true;
      return;
    }
    if (refuse) return;
    refuse = true;
    message('Ce navigateur ne laisse rien garder à cette page : la partie en cours et vos résultats '
      + 'seront perdus en la quittant.');
  }
  // The store by name ('sessionStorage' or 'localStorage'); merely naming it
  // throws where the browser refuses it.
  function zone(nom) {
    return window[nom];
  }
  function pose(nom, cle, texte) {
    const k = `${nom} ${cle}`;
    try {
      zone(nom).setItem(cle, texte);
      enAttente.delete(k);
      return true;
    } catch (e) {
      if (estPlein(e)) enAttente.set(k, { nom, cle, texte });
      else enAttente.delete(k);
      echec(e);
      return false;
    }
  }
  function reessaie() {
    if (enAttente.size === 0) return;
    for (const a of [...enAttente.values()]) {
      if (!pose(a.nom, a.cle, a.texte)) return;
    }
    if (plein && !refuse) message('De la place s\'est libérée : la partie en cours et vos résultats sont gardés.');
    plein = false;
  }
  window.addEventListener('storage', reessaie);
  document.addEventListener('visibilitychange', reessaie);
  return {
    // What lit answers for a kept text that does not read.
    ABIME: Object.freeze({ abime: true }),
    // The value kept under cle; null when there is none or the store is
    // refused, ABIME when it does not read.
    lit(nom, cle) {
      let texte;
      try {
        texte = zone(nom).getItem(cle);
      } catch (e) {
        echec(e);
        return null;
      }
      try {
        return texte === null ? null : JSON.parse(texte);
      } catch {
        return this.ABIME;
      }
    },
    ecrit(nom, cle, valeur) {
      reessaie();
      return pose(nom, cle, JSON.stringify(valeur));
    },
    efface(nom, cle) {
      enAttente.delete(`${nom} ${cle}`);
      try {
        zone(nom).removeItem(cle);
      } catch (e) {
        echec(e);
      }
      reessaie();
    },
  };
})();
