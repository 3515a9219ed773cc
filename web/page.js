// SPDX-License-Identifier: MIT
// The page's side of the game: it draws what the core asks for, hands it the
// player's events as they come and its time when it asks for it.
import { coeur } from './coeur.js';
import { Lien } from './lien.js';
import { Vue } from './vue.js';

export const Page = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const vorel = $('vorel');
  const memo = $('memo1');
  // A browser that does not know plain-text editing keeps the log editable
  // all the same, and what is pasted into it stays plain text.
  if (memo.contentEditable !== 'plaintext-only') {
    memo.contentEditable = 'true';
    memo.addEventListener('paste', (e) => {
      e.preventDefault();
      document.execCommand('insertText', false, e.clipboardData.getData('text/plain'));
    });
  }
  // A click in the log gives it the caret alone, as the desktop's text box
  // shows it; the browser would ring it too, editable text being
  // :focus-visible however it got the focus. The keyboard's focus keeps
  // the ring.
  memo.addEventListener('pointerdown', () => { memo.dataset.souris = ''; });
  memo.addEventListener('blur', () => { delete memo.dataset.souris; });
  const memoSolveur = $('memo-solveur');
  const plateau = $('plateau');
  const curseur = $('curseur');
  const annonce = $('annonce');
  const coupsJoues = $('coups-joues');
  const distance = $('distance');
  const ligneIndice = $('ligne-indice');
  const pions = [];
  const descriptions = [];
  // The core's event and key codes by name, the labels in its order and the
  // rectangles of the window, its controls and its board: handed over by the
  // core at start-up (definit).
  let E = null;
  let T = null;
  let etiquettes = [];
  let accueil = '';  // the home board's text
  let sortes = [];  // the kinds of boards by their codes, as the core names them
  let origine = [0, 0];  // the board's corner in the window's client pixels

  // The board's keys, by the names the core gives them; the arrows come
  // with the directions (definit).
  const touchesPlateau = { Enter: 'entree', ' ': 'entree', Escape: 'echap' };
  // A call into the game. What the page does when the game calls it may send
  // an event back (the lists are asked for when the state first comes): it
  // goes once the call under way is over, so that no call of the game's is
  // ever nested in another. The answer: the game's, 0 for one sent later.
  let dansLeJeu = false;
  function appelle(f, a, b, c, d) {
    if (dansLeJeu) {
      queueMicrotask(() => appelle(f, a, b, c, d));
      return 0;
    }
    dansLeJeu = true;
    try {
      return f(a, b, c, d);
    } finally {
      dansLeJeu = false;
    }
  }
  // An event for the game, by its name, from any part of the page, handled
  // at once; for a push, whether the game took it.
  const envoie = (nom, a, b, c) => appelle(coeur._vorel_evenement, E[nom], a | 0, b | 0, c | 0) !== 0;
  // Texts handed to the game by number, as bytes, until it copies them
  // (a link's board, a kept game).
  const textes = new Map();
  let numeroTexte = 0;
  function confie(octets) {
    textes.set(numeroTexte, octets);
    return numeroTexte++;
  }
  // A key on the board, in either view; i: the piece that holds the focus,
  // as a screen reader may give it, pressed as a click presses it (-1: none).
  function touchePlateau(e, i) {
    if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
    const nom = touchesPlateau[e.key];
    if (!nom) return;
    e.preventDefault();  // no scrolling
    if (i >= 0 && nom === 'entree') envoie('clicPion', i);
    else envoie('touche', T[nom]);
  }
  // Text being typed keeps its own undo (none in the window but its log).
  const saisie = (el) => el instanceof HTMLTextAreaElement || el.isContentEditable
    || (el instanceof HTMLInputElement && /^(text|search|url|tel|email|password|number)$/.test(el.type));
  // Ctrl+Z takes a move back, Ctrl+Shift+Z and Ctrl+Y play it again; the
  // letters as printed on the keys, or where they are on a non-Latin layout.
  function raccourci(e) {
    if (!e.ctrlKey || e.altKey || e.metaKey) return null;
    const lettre = /^[a-z]$/i.test(e.key) ? e.key.toLowerCase() : { KeyZ: 'z', KeyY: 'y' }[e.code];
    if (lettre === 'z') return e.shiftKey ? 'refait' : 'annule';
    if (lettre === 'y' && !e.shiftKey) return 'refait';
    return null;
  }
  // H asks for the hint, on the letter as printed or where it is.
  const toucheIndice = (e) => !e.ctrlKey && !e.altKey && !e.metaKey
    && (/^[a-z]$/i.test(e.key) ? e.key.toLowerCase() === 'h' : e.code === 'KeyH');

  // Lines for the board log wait here until the task that adds them is over:
  // one write per task (an event, a frame of a slide) instead of one per
  // line. The log is an editable box of blocks of lines: a batch is added to
  // the last block's text, and a full block is followed by a new one, so that
  // the text already there is neither rewritten nor laid out again, however
  // long the log.
  const kLignesBloc = 200;
  let journalVide = false;  // no line at all, which an empty text cannot tell
  let enAttente = '';
  let lignesEnAttente = 0;
  let lignesBloc = 0;  // in the last block, since the page made it
  let bloc = memo.lastElementChild;
  let ecriture = false;  // a write is due at the end of this task
  function prevoitEcriture() {
    if (ecriture) return;
    ecriture = true;
    queueMicrotask(ecrit);
  }
  // The box follows its end once laid out, without a layout of its own.
  const suitLaFin = new ResizeObserver(() => {
    memo.scrollTop = memo.scrollHeight;
  });
  suitLaFin.observe(bloc);
  function ecrit() {
    ecriture = false;
    if (enAttente === '') return;
    // A block of the page's, still in the box (the player may have edited
    // or emptied it), with room left.
    if (bloc.parentNode !== memo || lignesBloc >= kLignesBloc) {
      suitLaFin.unobserve(bloc);
      bloc = document.createElement('div');
      memo.append(bloc);
      suitLaFin.observe(bloc);
      lignesBloc = 0;
    }
    const texte = bloc.lastChild;
    if (texte instanceof Text) texte.appendData(enAttente);
    else bloc.append(enAttente);
    lignesBloc += lignesEnAttente;
    enAttente = '';
    lignesEnAttente = 0;
  }

  // A task of its own, after those the browser already has (input, paint),
  // without the minimum delay that setTimeout(0) gets once nested.
  const canal = new MessageChannel();
  const suites = [];
  canal.port1.onmessage = () => suites.shift()();
  function tache(f) {
    suites.push(f);
    canal.port2.postMessage(null);
  }

  // The game's time. The core says when it next needs some (echeance): on
  // the screen's next frame for a slide's steps, so that each frame shows
  // them; once the next frame is painted for 0, so that what changed is
  // seen first ("Patience..." before the search); after a timer for a longer
  // wait (the prompt, the playback's pauses). It then gets the ms gone by
  // since its time last moved. A call's own work is no time of the game's:
  // the search does not hurry the slide after it.
  const kImageMs = 16;  // a wait this short is the next frame's
  const kSecoursMs = 250;  // a page hidden meanwhile paints no frame
  let voulu = -1;  // the wait the core asked for, ms; -1 at rest
  let reveil = null;  // cancels the wake-up planned for it
  let depuis = 0;  // when the game's time last moved
  let enAvance = false;
  function planifie(ms) {
    let fait = false;
    let minuterie = 0;
    let image = 0;
    const annule = () => {
      fait = true;
      clearTimeout(minuterie);
      cancelAnimationFrame(image);
    };
    const lance = () => {
      if (fait) return;
      annule();
      avance();
    };
    if (ms > kImageMs) {
      minuterie = setTimeout(lance, ms);
    } else if (document.hidden) {
      // No frame to wait for: as soon as the time has come, task after task.
      const guette = () => {
        if (fait) return;
        if (performance.now() - depuis >= ms) lance();
        else tache(guette);
      };
      tache(guette);
    } else {
      image = requestAnimationFrame(ms === 0 ? () => tache(lance) : lance);
      minuterie = setTimeout(lance, ms + kSecoursMs);
    }
    return annule;
  }
  function echeance(ms) {
    // An event that leaves the wait as it was: it goes on.
    if (!enAvance && ms === voulu) return;
    if (reveil) reveil();
    reveil = null;
    // An event that makes the game busy, or changes what it waits for: its
    // time starts now.
    if (!enAvance) depuis = performance.now();
    voulu = ms;
    if (ms >= 0) reveil = planifie(ms);
  }
  function avance() {
    reveil = null;
    const debut = performance.now();
    const ms = Math.floor(debut - depuis);
    depuis += ms;
    enAvance = true;
    try {
      appelle(coeur._vorel_avance, ms);
    } finally {
      enAvance = false;
    }
    depuis += performance.now() - debut;
    // A call that told no new wait leaves the old one.
    if (!reveil && voulu >= 0) reveil = planifie(voulu);
  }

  // Says a sentence through the live region; dit(texte, false) takes it
  // back if it is still there.
  function dit(texte, garde = true) {
    if (garde) annonce.textContent = texte;
    else if (annonce.textContent === texte) annonce.textContent = '';
  }
  // The piece the hint shows, if any.
  let pionIndique = null;
  function oublieIndice() {
    if (pionIndique) delete pionIndique.dataset.indice;
    pionIndique = null;
    dit(ligneIndice.textContent, false);
    ligneIndice.textContent = '';
  }

  // A point of the screen in the window's own pixels, whatever its scale on
  // the screen: the prompt's bands are counted in them. The browser paints
  // the window from the whole pixel nearest its corner, not from a fraction
  // of one. A mouse reports only the pixel it is on, of that size in CSS
  // pixels (a device pixel, or a whole CSS pixel in a mouse event), taken
  // at its middle; a finger (no size), the point itself.
  function enPixels(x, y, pixel = 0) {
    const r = vorel.getBoundingClientRect();
    const echelle = r.width / vorel.offsetWidth;
    const point = (c, origine) => Math.floor(((pixel ? (Math.floor(c / pixel + 1e-3) + 0.5) * pixel : c)
      - Math.round(origine)) / echelle);
    return [point(x, r.left), point(y, r.top)];
  }
  const libre = (e) => e === vorel || e === plateau;
  // Places an element of the board at (left, top) of the window's pixels.
  function place(style, left, top) {
    style.left = left - origine[0] + 'px';
    style.top = top - origine[1] + 'px';
  }
  // Whether the window's pixel (x, y) is on its free area: no piece, label,
  // button or text box there, as the layout places them.
  function surLibre(x, y) {
    const dans = (e, dx, dy) => x >= dx + e.offsetLeft && x < dx + e.offsetLeft + e.offsetWidth
      && y >= dy + e.offsetTop && y < dy + e.offsetTop + e.offsetHeight;
    return x >= 0 && y >= 0 && x < vorel.offsetWidth && y < vorel.offsetHeight
      && !pions.some((p) => dans(p, plateau.offsetLeft, plateau.offsetTop))
      && ![...vorel.querySelectorAll('.etiquette, button, #memo1')].some((e) => dans(e, 0, 0));
  }

  function ecoute() {
    // Where a mouse or a pen was pressed, to the device pixel: its pointer
    // event tells, the mouse event after it rounds to the CSS pixel.
    let appui = null;
    vorel.addEventListener('pointerdown', (e) => {
      appui = e.pointerType === 'touch' ? null : [e.clientX, e.clientY];
    });
    vorel.addEventListener('mousedown', (e) => {
      // A click on the window's free area, its labels or the board leaves
      // the focus where it is, as on the desktop: the board keeps the
      // keyboard while the mouse answers the prompt.
      if (!e.target.closest('button, input, #memo1')) e.preventDefault();
      const p = appui ? enPixels(...appui, 1 / (window.devicePixelRatio || 1)) : enPixels(e.clientX, e.clientY, 1);
      appui = null;
      if (libre(e.target)) envoie('souris', ...p);  // controls keep their own clicks
    });
    // A finger on the free area is taken where it touched, as a mouse
    // would be: the browser would move a tap near a piece onto the piece,
    // and the cell the prompt asks for would be missed. Such a tap is the
    // window's mouse-down, and the mouse events and click the browser would
    // make of it are dropped; a finger that scrolls the page is no tap. On a
    // piece or a control, a tap is the browser's click.
    let doigt = null;
    vorel.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'touch' || !e.isPrimary) return;
      const p = enPixels(e.clientX, e.clientY);
      doigt = surLibre(...p) ? p : null;
    });
    vorel.addEventListener('pointercancel', () => { doigt = null; });
    vorel.addEventListener('touchend', (e) => {
      if (!doigt) return;
      e.preventDefault();
      envoie('souris', ...doigt);
      doigt = null;
    });
    // A right click is no menu in the window, as on the desktop: on the free
    // area it is a click like any other. The log keeps the text box's own.
    vorel.addEventListener('contextmenu', (e) => {
      if (!memo.contains(e.target)) e.preventDefault();
    });
    plateau.addEventListener('keydown', (e) => touchePlateau(e, pions.indexOf(e.target)));
    document.addEventListener('keydown', (e) => {
      if (e.isComposing) return;
      // H anywhere but in text being typed, the log's included.
      if (!saisie(e.target) && toucheIndice(e)) {
        e.preventDefault();
        envoie('touche', T.indice);
        return;
      }
      // The board log is the game's, not text being typed: the game's undo
      // and redo act there too.
      if (saisie(e.target) && e.target !== memo) return;
      const nom = raccourci(e);
      if (!nom) return;
      e.preventDefault();
      envoie('touche', T[nom]);
    });
    $('btn-raz').addEventListener('click', () => envoie('raz'));
    $('solveur').addEventListener('click', () => envoie('solveur'));
    $('button2').addEventListener('click', () => envoie('joue'));
    $('cherche').addEventListener('click', () => envoie('cherche'));
    $('checkbox1').addEventListener('click', (e) => envoie('verbose', e.target.checked ? 1 : 0));
    // The page's own toolbar: the keys and, on small screens, the window's
    // buttons within a finger's reach. What the game cannot take now it
    // refuses, as it refuses the keys; the toolbar only says so (etat).
    const barre = { annuler: () => envoie('touche', T.annule), refaire: () => envoie('touche', T.refait),
      indice: () => envoie('touche', T.indice), 'raz-barre': () => envoie('raz'),
      'solveur-barre': () => envoie('solveur') };
    // (No destructuring in for-of: Emscripten's minifier mangles it.)
    Object.keys(barre).forEach((id) => $(id).addEventListener('click', barre[id]));
  }

  // Places an element of the window at its rectangle; a label's width is the
  // least it takes.
  function placeControle(e, [left, top, w, h]) {
    Object.assign(e.style, { left: left + 'px', top: top + 'px', height: h + 'px' });
    e.style[e.classList.contains('etiquette') ? 'minWidth' : 'width'] = w + 'px';
  }

  return {
    definit(d) {
      E = d.evenements;
      accueil = d.accueil;
      sortes = d.sortes;
      T = d.touches;
      etiquettes = d.etiquettes.map($);
      // The windows' texts, as the core words them; the window is shown
      // (data-place) only once they are in.
      Object.keys(d.textes).forEach((id) => { $(id).textContent = d.textes[id]; });
      bloc.textContent = d.journal.join('\n');
      Object.keys(d.noms).forEach((id) => $(id).setAttribute('aria-label', d.noms[id]));
      const s = d.solveur;
      Object.assign($('frm-solveur').style, { width: s.fenetre[2] + 'px', height: s.fenetre[3] + 'px' });
      Object.keys(s.controles).forEach((id) => placeControle($(id), s.controles[id]));
      memoSolveur.value = s.textes['memo-solveur'];
      memoSolveur.setAttribute('aria-label', s.textes['memo-solveur']);
      $('cherche').textContent = s.textes.cherche;
      $('verbose').append(s.textes.verbose);
      Object.assign(vorel.style, { width: d.fenetre[2] + 'px', height: d.fenetre[3] + 'px' });
      Object.keys(d.controles).forEach((id) => placeControle($(id), d.controles[id]));
      placeControle(plateau, d.rectanglePlateau);
      origine = d.rectanglePlateau.slice(0, 2);
      Object.keys(d.directions).forEach((nom) => { touchesPlateau[d.directions[nom].cle] = nom; });
      vorel.dataset.place = '1';
      ecoute();
      Lien.branche(envoie, d.colonnes, d.lignes);
      Vue.branche({ rectangle: d.rectanglePlateau, colonnes: d.colonnes, lignes: d.lignes,
        directions: d.directions, envoie, clavier: touchePlateau, echap: T.echap,
        toucheDestination: d.toucheDestination });
    },
    // Whether the game is at rest or a piece slides, and what can be taken
    // back or played again: the toolbar follows, as the keys do.
    etat(repos, glisse, annuler, refaire) {
      const permis = { annuler: repos && annuler, refaire: repos && refaire, indice: repos,
        'solveur-barre': repos };
      Object.keys(permis).forEach((id) => $(id).setAttribute('aria-disabled', String(!permis[id])));
      Lien.etat(repos);
      document.dispatchEvent(new CustomEvent('vorel-etat', { detail: { repos } }));
      Vue.etat(repos, glisse);
    },
    // A push button for screen readers, described by its kind and cells
    // (decritPion), and no tab stop: the board is one.
    creePion(i, lettre, nom, left, top, w, h, r, g, b) {
      const p = document.createElement('div');
      p.className = 'pion';
      p.id = 'pion-' + lettre;
      p.dataset.lettre = lettre;
      p.setAttribute('role', 'button');
      p.setAttribute('aria-label', nom);
      p.tabIndex = -1;
      const d = document.createElement('div');
      d.id = 'description-' + lettre;
      d.hidden = true;
      p.setAttribute('aria-describedby', d.id);
      place(p.style, left, top);
      p.style.width = w + 'px';
      p.style.height = h + 'px';
      p.style.backgroundColor = `rgb(${r},${g},${b})`;
      p.addEventListener('click', (e) => {
        if (e.button === 0) envoie('clicPion', i);
      });
      plateau.append(p, d);
      pions[i] = p;
      descriptions[i] = d;
      Vue.creePion(i, lettre, nom, d.id, left, top, w, h, p.style.backgroundColor);
    },
    placePion(i, left, top) {
      place(pions[i].style, left, top);
      Vue.placePion(i, left, top);
    },
    decritPion(i, texte) {
      descriptions[i].textContent = texte;
    },
    placeCurseur(left, top, w, h) {
      place(curseur.style, left, top);
      Object.assign(curseur.style, { width: w + 'px', height: h + 'px' });
      Vue.placeCurseur(left, top);
    },
    montreEtiquette(e, visible, dite) {
      const l = etiquettes[e];
      l.hidden = !visible;
      // Said as it comes up; emptied as it goes, so that it is said again
      // the next time.
      dit(l.textContent, visible && dite);
      Vue.etiquette(l);
    },
    // The panel's figures after a move, an undo, a redo or a reset: the
    // hint was about the board before it.
    figures(coups, sortie) {
      coupsJoues.textContent = coups;
      distance.textContent = sortie;
      oublieIndice();
    },
    // The hint: piece i framed, with an arrow towards sens, and its sentence
    // in the panel, said; with no piece (i < 0), the sentence alone.
    indice(i, sens, texte) {
      oublieIndice();
      if (i >= 0) {
        pionIndique = pions[i];
        pionIndique.dataset.indice = sens;
      }
      ligneIndice.textContent = texte;
      dit(texte);
    },
    // The solver's playback: moves played of total as it goes, (0, 0) once
    // over; shown in the board view.
    lecture(joues, total) {
      Vue.lecture(joues, total);
    },
    ajouteLigne(ligne) {
      enAttente += (journalVide && enAttente === '' ? '' : '\n') + ligne;
      journalVide = false;
      lignesEnAttente++;
      prevoitEcriture();
    },
    videJournal() {
      enAttente = '';
      lignesEnAttente = 0;
      memo.replaceChildren(bloc);
      bloc.replaceChildren();
      lignesBloc = 0;
      journalVide = true;
    },
    // The log's whole text, lines waiting included, to keep it; and a kept
    // text put back in its place.
    journal() {
      return memo.textContent + enAttente;
    },
    remetJournal(texte) {
      this.videJournal();
      enAttente = texte;
      lignesEnAttente = texte === '' ? 0 : texte.split('\n').length;
      journalVide = texte === '';
      prevoitEcriture();
    },
    // The lines waiting written now, as at the end of the task.
    ecrit,
    envoie,
    confie,
    // The home board's text, as the core has it.
    accueil: () => accueil,
    // A kind of board's code from its name ('niveau', 'jour'...); -1 for
    // none.
    codeSorte: (nom) => sortes.indexOf(nom),
    // The board being played changed (opened, taken back, « RAZ »,
    // « Recommencer »): its kind, its number (a level's, a challenge's, a
    // day as aaaammjj), its optimum (-1: no exit), its start, and for a
    // day's board the day's number.
    nom(sorte, numero, optimum, depart, jour) {
      document.dispatchEvent(new CustomEvent('vorel-nom',
        { detail: { sorte: sortes[sorte], numero, optimum, depart, jour } }));
    },
    longueurTexte(n) {
      return textes.has(n) ? textes.get(n).length : 0;
    },
    copieTexte(n, dst) {
      if (textes.has(n)) coeur.HEAPU8.set(textes.get(n), dst);
      textes.delete(n);
    },
    ajouteBlocSolveur(lignes) {
      memoSolveur.value += '\n' + lignes;
      memoSolveur.scrollTop = memoSolveur.scrollHeight;
    },
    echeance,
    // main is over: the start-up's slices follow, a task each.
    demarre() {
      const tranche = () => {
        if (appelle(coeur._vorel_tranche)) tache(tranche);
      };
      tache(tranche);
    },
    pret() {
      document.documentElement.dataset.pret = '1';
      gardeHorsLigne();
    },
  };
})();

// The game's WebAssembly, compiled while it downloads; if it cannot be had or
// run, one sentence says so in place of the board. The game starts in a task
// of its own once the module is instantiated: two shorter tasks hold the
// page less than a long one.
export function chargeWasm(imports, recoit) {
  const charge = async () => {
    const r = await fetch('vorel.wasm', { credentials: 'same-origin' });
    if (!r.ok) throw new Error(`vorel.wasm: HTTP ${r.status}`);
    try {
      return await WebAssembly.instantiateStreaming(r.clone(), imports);
    } catch {
      // A server that does not say application/wasm.
      return WebAssembly.instantiate(await r.arrayBuffer(), imports);
    }
  };
  charge().then((r) => {
    // Held here, not before: the module sets its runtime's methods on itself
    // once this call is over.
    coeur.addRunDependency('page');
    recoit(r.instance);
    setTimeout(() => coeur.removeRunDependency('page'), 0);
  }, () => {
    document.getElementById('vorel').hidden = true;
    document.getElementById('barre').hidden = true;
    document.getElementById('panne-chargement').hidden = false;
  });
  return {};
}

// After one visit the site's files are kept by the service worker: the page
// then loads and plays without the network. Its download waits until the
// game is ready and the browser idle: the page's start needs the network and
// the processor more.
function gardeHorsLigne() {
  if (!('serviceWorker' in navigator)) return;
  const inscrit = () => navigator.serviceWorker.register('hors_ligne.js').catch(() => {});
  const auRepos = () => (window.requestIdleCallback ? requestIdleCallback(inscrit, { timeout: 3000 })
    : setTimeout(inscrit, 500));
  if (document.readyState === 'complete') auRepos();
  else window.addEventListener('load', auRepos, { once: true });
}
