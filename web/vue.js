// SPDX-License-Identifier: MIT
// The game as its board, the view of screens where the window would be shown
// smaller than its own size: the same ten pieces, drawn as large as the
// screen allows, played by tap, swipe and drag, and driving the same game.
var Vue = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const plateau = $('vue-plateau');
  const ligne = $('vue-ligne');
  const curseur = $('vue-curseur');
  const tuiles = [];
  const places = [];   // each piece's corner, as the core last put it, in the window's pixels
  let cadre = [50, 50, 200, 250];  // the window's board: left, top, width, height
  let pousse = () => {};
  let clavier = () => {};  // a key on the board, and the piece it is on (-1: none)
  let codes = {};       // each direction's code, by its name
  let libertes = [];    // cells free in a row, by piece and direction code
  let repos = false;
  let glisse = false;   // a piece slides: a click, a push, an undo or a redo

  const VECTEURS = { droite: [1, 0], gauche: [-1, 0], bas: [0, 1], haut: [0, -1] };
  const liberte = (i, sens) => libertes[i * 4 + codes[sens] - 1] || 0;
  // A cell on the screen, in CSS pixels.
  const tailleCase = () => plateau.clientWidth / 4;

  // ---- Drawing. A piece's place, on every step of a slide; its size is
  // set once.
  function pose(i) {
    const s = tuiles[i].style;
    const [l, t] = places[i];
    s.left = ((l - cadre[0]) / cadre[2]) * 100 + '%';
    s.top = ((t - cadre[1]) / cadre[3]) * 100 + '%';
  }
  // Piece i drawn `cases` cells away from where the core has it, towards
  // sens; c: a cell's size, if known.
  function decale(i, cases, sens, c = tailleCase()) {
    const [dx, dy] = VECTEURS[sens];
    const px = cases * c;
    tuiles[i].style.transform = cases ? `translate(${dx * px}px, ${dy * px}px)` : '';
  }
  // Back where the core has it, smoothly.
  function retour(i) {
    const t = tuiles[i];
    if (!t.style.transform) return;
    t.classList.add('retour');
    t.style.transform = '';
    setTimeout(() => t.classList.remove('retour'), 150);
  }

  // ---- Gestures. A press that moves is a drag along the way it first
  // went: the piece follows as far as that way is free and, let go, settles
  // on the nearest cell, one move per cell; a quick flick under half a cell
  // is a swipe, one cell. A press that does not move is a tap: the click
  // that follows is the click of the window, prompt included. Gestures are
  // taken at rest and while a piece slides: the game plays a push that
  // comes during a slide once that slide is over, and the view holds a tap
  // until then, the game taking clicks at rest only.
  let geste = null;  // { i, id, x0, y0, t0, glisse, sens, cases }
  // The drags let go, by piece, until the piece has settled:
  // { sens, n, lache, depart, c, garde }.
  const suites = new Map();
  let clicRepris = null;  // the click that ends a drag is no click: the dragged piece
  const kSwipeMs = 300;
  const tapes = [];  // pieces tapped during a slide, first first

  function finSuite(i) {
    const s = suites.get(i);
    if (!s) return;
    clearTimeout(s.garde);
    suites.delete(i);
    retour(i);
  }
  // The taps held for rest, one at a time: each may start a slide of its own.
  function joueTapes() {
    while (repos && tapes.length > 0) pousse('clicPion', tapes.shift());
  }
  function appui(e) {
    if (!e.isPrimary || e.button !== 0) return;
    const t = e.target.closest('.tuile');
    if (!t) {
      destination(e);
      // The click the browser would make of a finger's tap comes after the
      // answer's slide may have brought a piece under it: it is dropped.
      doigtSurVide = e.pointerType === 'touch';
      return;
    }
    if (!repos && !glisse) return;  // the prompt, the search, the playback
    const i = Number(t.dataset.rang);
    // Taken again while it settles: the finger has it now.
    if (suites.has(i)) finSuite(i);
    geste = { i, id: e.pointerId, x0: e.clientX, y0: e.clientY, t0: e.timeStamp,
      glisse: false, sens: null, cases: 0 };
    t.setPointerCapture(e.pointerId);
  }
  function mouvement(e) {
    const g = geste;
    if (!g || e.pointerId !== g.id) return;
    const dx = e.clientX - g.x0;
    const dy = e.clientY - g.y0;
    const c = tailleCase();
    if (!g.glisse) {
      if (Math.hypot(dx, dy) < Math.max(8, c * 0.12)) return;
      g.glisse = true;
      g.axe = Math.abs(dx) >= Math.abs(dy) ? 'x' : 'y';
    }
    const v = g.axe === 'x' ? dx : dy;
    g.sens = g.axe === 'x' ? (v >= 0 ? 'droite' : 'gauche') : (v >= 0 ? 'bas' : 'haut');
    g.cases = Math.min(Math.abs(v) / c, liberte(g.i, g.sens));
    decale(g.i, g.cases, g.sens);
  }
  function lache(e) {
    const g = geste;
    if (!g || e.pointerId !== g.id) return;
    geste = null;
    if (!g.glisse) return;
    clicRepris = g.i;
    setTimeout(() => { clicRepris = null; }, 0);
    // A flick is one cell whatever the board now says: the game knows
    // whether that way is free when the push's turn comes.
    let n = Math.round(g.cases);
    if (n === 0 && e.timeStamp - g.t0 < kSwipeMs) n = 1;
    // Where the piece starts from, read before the first push moves it; the
    // cell's size read once, not again, with a layout, on every step.
    const s = { sens: g.sens, n, lache: g.cases, depart: places[g.i].slice(), c: tailleCase(), garde: 0 };
    suites.set(g.i, s);
    // One push per cell; the first the game does not take ends the run.
    let pris = 0;
    while (pris < n && pousse('pousse', g.i, codes[g.sens])) pris++;
    if (pris === 0) {
      finSuite(g.i);
      return;
    }
    s.n = pris;
    s.lache = Math.min(g.cases, pris);
    s.garde = setTimeout(() => {
      if (suites.get(g.i) === s) finSuite(g.i);
    }, 500 + 250 * pris);
  }
  function abandon(e) {
    if (!geste || e.pointerId !== geste.id) return;
    const i = geste.i;
    geste = null;
    retour(i);
  }
  // A press on the board where no piece is: the prompt's answer, as a click
  // in the middle of that cell of the window.
  function destination(e) {
    const r = plateau.getBoundingClientRect();
    const x = e.clientX - r.left - plateau.clientLeft;
    const y = e.clientY - r.top - plateau.clientTop;
    const cx = Math.floor((x / plateau.clientWidth) * 4);
    const cy = Math.floor((y / plateau.clientHeight) * 5);
    if (cx < 0 || cx > 3 || cy < 0 || cy > 4) return;
    pousse('souris', cadre[0] + ((cx + 0.5) * cadre[2]) / 4, cadre[1] + ((cy + 0.5) * cadre[3]) / 5);
  }
  plateau.addEventListener('pointerdown', appui);
  plateau.addEventListener('pointermove', mouvement);
  plateau.addEventListener('pointerup', lache);
  plateau.addEventListener('pointercancel', abandon);
  let doigtSurVide = false;
  plateau.addEventListener('touchend', (e) => {
    if (!doigtSurVide) return;
    doigtSurVide = false;
    e.preventDefault();
  });
  plateau.addEventListener('contextmenu', (e) => e.preventDefault());
  plateau.addEventListener('keydown', (e) => {
    const t = e.target.closest('.tuile');
    clavier(e, t ? Number(t.dataset.rang) : -1);
  });

  // The hint shows on the same piece in both views.
  new MutationObserver(() => {
    tuiles.forEach((t) => {
      const sens = $('pion-' + t.dataset.lettre).dataset.indice;
      if (sens) t.dataset.indice = sens;
      else delete t.dataset.indice;
    });
  }).observe($('plateau'), { subtree: true, attributeFilter: ['data-indice'] });

  return {
    // The window's board rectangle, how to send an event by its name, and
    // the board's keys as the window's board takes them.
    branche(rectangle, evenement, touchePlateau) {
      cadre = rectangle;
      pousse = evenement;
      clavier = touchePlateau;
    },
    directions(d) {
      codes = d;
    },
    libertes(n) {
      libertes = n;
    },
    // Whether the game is at rest, or a piece slides: the taps held go
    // once it rests, after the call that says so; the prompt, the search
    // or the playback drop them, as they drop a click.
    etat(r, g) {
      repos = r;
      glisse = g;
      if (!repos && !glisse) tapes.length = 0;
      if (repos && tapes.length > 0) queueMicrotask(joueTapes);
    },
    // The same piece as the window's: the same name, the same description.
    creePion(i, lettre, nom, description, left, top, w, h, couleur) {
      const t = document.createElement('div');
      t.className = 'tuile';
      t.dataset.rang = String(i);
      t.dataset.lettre = lettre;
      t.id = 'tuile-' + lettre;
      t.setAttribute('role', 'button');
      t.setAttribute('aria-label', nom);
      t.setAttribute('aria-describedby', description);
      t.tabIndex = -1;
      t.style.backgroundColor = couleur;
      t.style.width = `calc(${(w / cadre[2]) * 100}% - 4px)`;
      t.style.height = `calc(${(h / cadre[3]) * 100}% - 4px)`;
      t.addEventListener('click', (e) => {
        const r = clicRepris;
        clicRepris = null;
        if (r === i || e.button !== 0) return;
        if (glisse) tapes.push(i);
        else pousse('clicPion', i);
      });
      t.addEventListener('animationend', () => t.classList.remove('secoue'));
      tuiles[i] = t;
      places[i] = [left, top];
      pose(i);
      plateau.append(t);
    },
    placePion(i, left, top) {
      places[i] = [left, top];
      pose(i);
      const s = suites.get(i);
      if (!s) return;
      // After a drag, the piece goes on from where it was let go and comes
      // to rest on its cell with the core's last step.
      const fait = (Math.abs(left - s.depart[0]) + Math.abs(top - s.depart[1])) / (cadre[2] / 4);
      if (fait >= s.n) {
        clearTimeout(s.garde);
        suites.delete(i);
        decale(i, 0, s.sens, s.c);
        return;
      }
      decale(i, s.lache + ((s.n - s.lache) * fait) / s.n - fait, s.sens, s.c);
    },
    placeCurseur(left, top) {
      curseur.style.left = ((left - cadre[0]) / cadre[2]) * 100 + '%';
      curseur.style.top = ((top - cadre[1]) / cadre[3]) * 100 + '%';
    },
    // The prompt and "Patience..." show on the board's line too.
    etiquette(l) {
      if (l.id === 'lbljeu') return;
      const montree = ['label1', 'label2'].map($).find((e) => !e.hidden);
      ligne.textContent = montree ? montree.textContent : '';
    },
    // A click that found no way free: the piece shakes, on the board only.
    bloque(i) {
      const t = tuiles[i];
      if (!t) return;
      t.classList.remove('secoue');
      void t.offsetWidth;  // starts the animation again
      t.classList.add('secoue');
    },
  };
})();
