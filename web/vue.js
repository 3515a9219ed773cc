// SPDX-License-Identifier: MIT
// The game as its board, the view of screens where the window would be shown
// smaller than its own size: the same ten pieces, drawn as large as the
// screen allows, played by tap, swipe and drag, and driving the same game.
export const Vue = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const vuePlateau = $('vue-plateau');
  const ligne = $('vue-ligne-texte');
  const arreter = $('arreter');
  const curseur = $('vue-curseur');
  const tuiles = [];
  const places = [];   // each piece's corner, as the core last put it, in the window's pixels
  let rectangle = null;  // the window's board: left, top, width, height
  let colonnes = 0;
  let lignes = 0;
  let envoie = () => {};  // sends an event to the game, by its name
  let clavier = () => {};  // a key on the board, and the piece it is on (-1: none)
  let directions = {};  // each direction's code and cell vector, by its name
  let libertes = [];    // cells free in a row, by piece and direction code
  let repos = false;
  let glisse = false;   // a piece slides: a click, a push, an undo or a redo
  let echap = 0;        // the key code that cancels the prompt
  let toucheDestination = '';
  const tailles = [];   // each piece's size, in the window's pixels
  // The finger's prompt: the piece, and its destination cells each way it
  // can go ({sens, cases: ['x,y']}); null when none waits.
  let invite = null;
  let etiquette = '';   // the window's prompt or "Patience...", as shown there
  let lecture = '';     // the playback's progress, while it plays

  const nombreDirections = () => Object.keys(directions).length;
  const liberte = (i, sens) => libertes[i * nombreDirections() + directions[sens].code - 1] || 0;
  // A cell on the screen, in CSS pixels; in the window's.
  const tailleCase = () => vuePlateau.clientWidth / colonnes;
  const celluleFenetre = () => rectangle[2] / colonnes;

  // ---- Drawing. A piece's place, on every step of a slide; its size is
  // set once.
  function pose(i) {
    const s = tuiles[i].style;
    const [l, t] = places[i];
    s.left = ((l - rectangle[0]) / rectangle[2]) * 100 + '%';
    s.top = ((t - rectangle[1]) / rectangle[3]) * 100 + '%';
  }
  // Piece i drawn `cases` cells away from where the core has it, towards
  // sens; c: a cell's size, if known.
  function decale(i, cases, sens, c = tailleCase()) {
    const [dx, dy] = directions[sens].vecteur;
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
  // is a swipe, one cell. A press that does not move is a tap, the click of
  // the window, prompt included; a click with no press (a screen reader's)
  // is one too. Gestures are
  // taken at rest and while a piece slides: the game plays a push or a tap
  // that comes during a slide once that slide is over.
  let geste = null;  // { i, id, x0, y0, t0, glisse, sens, cases }
  // The drags let go, by piece, until the piece has settled:
  // { sens, n, lache, depart, c, garde }.
  const suites = new Map();
  // The click the browser makes of a press taken as a gesture is no click
  // of its own: the piece pressed, until the next press.
  let clicRepris = null;
  const kSwipeMs = 300;

  function finSuite(i) {
    const s = suites.get(i);
    if (!s) return;
    clearTimeout(s.garde);
    suites.delete(i);
    retour(i);
  }
  // The cell of the board under a press, or null off it.
  function caseSous(e) {
    const r = vuePlateau.getBoundingClientRect();
    const x = e.clientX - r.left - vuePlateau.clientLeft;
    const y = e.clientY - r.top - vuePlateau.clientTop;
    const cx = Math.floor((x / vuePlateau.clientWidth) * colonnes);
    const cy = Math.floor((y / vuePlateau.clientHeight) * lignes);
    return cx < 0 || cx >= colonnes || cy < 0 || cy >= lignes ? null : [cx, cy];
  }
  // The prompt's answer: a press on one of the destinations pushes the
  // piece there; anywhere else, the prompt is given up.
  function repond(e) {
    const c = caseSous(e);
    const choix = c && invite.choix.find((d) => d.cases.includes(c.join(',')));
    const t = e.target.closest('.tuile');
    clicRepris = t ? Number(t.dataset.rang) : null;
    doigtSurVide = !t && e.pointerType === 'touch';
    if (choix) envoie('pousse', invite.i, directions[choix.sens].code);
    else envoie('touche', echap);
  }
  function appui(e) {
    if (!e.isPrimary || e.button !== 0) return;
    clicRepris = null;
    if (invite) {
      repond(e);
      return;
    }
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
    clicRepris = g.i;
    // A tap is taken here, not from its click: the browser makes no click
    // of a tap that stops the fling a flick just began.
    if (!g.glisse) {
      envoie('tape', g.i);
      return;
    }
    // A flick is one cell whatever the board now says: the game knows
    // whether that way is free when the push's turn comes (a way the slide
    // under way frees), and refuses it, or drops it then, if it is not.
    let n = Math.round(g.cases);
    if (n === 0 && e.timeStamp - g.t0 < kSwipeMs) n = 1;
    // Where the piece starts from, read before the first push moves it; the
    // cell's size read once, not again, with a layout, on every step.
    const s = { sens: g.sens, n, lache: g.cases, depart: places[g.i].slice(), c: tailleCase(), garde: 0 };
    suites.set(g.i, s);
    // One push per cell; the first the game does not take ends the run.
    let pris = 0;
    while (pris < n && envoie('pousse', g.i, directions[g.sens].code)) pris++;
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
    const c = caseSous(e);
    if (!c) return;
    const [cx, cy] = c;
    envoie('souris', rectangle[0] + ((cx + 0.5) * rectangle[2]) / colonnes,
      rectangle[1] + ((cy + 0.5) * rectangle[3]) / lignes);
  }
  vuePlateau.addEventListener('pointerdown', appui);
  vuePlateau.addEventListener('pointermove', mouvement);
  vuePlateau.addEventListener('pointerup', lache);
  vuePlateau.addEventListener('pointercancel', abandon);
  let doigtSurVide = false;
  vuePlateau.addEventListener('touchend', (e) => {
    if (!doigtSurVide) return;
    doigtSurVide = false;
    e.preventDefault();
  });
  vuePlateau.addEventListener('contextmenu', (e) => e.preventDefault());
  vuePlateau.addEventListener('keydown', (e) => {
    const t = e.target.closest('.tuile');
    clavier(e, t ? Number(t.dataset.rang) : -1);
  });

  // The hint shows on the same piece in both views: framed, with its arrow
  // once its way is told.
  new MutationObserver(() => {
    tuiles.forEach((t) => {
      const sens = $('pion-' + t.dataset.lettre).dataset.indice;
      if (sens !== undefined) t.dataset.indice = sens;
      else delete t.dataset.indice;
    });
  }).observe($('plateau'), { subtree: true, attributeFilter: ['data-indice'] });

  // The board's line: the playback's progress, else the finger's prompt,
  // else the window's prompt or "Patience..."; « Arrêter » while the
  // solver plays.
  function ecritLigne() {
    const t = lecture || (invite ? toucheDestination : etiquette);
    if (ligne.textContent !== t) ligne.textContent = t;
    arreter.hidden = !lecture;
    // In the board's name line, which it covers while it has something to
    // say.
    if (t) $('nom').dataset.ligne = '';
    else delete $('nom').dataset.ligne;
  }
  arreter.addEventListener('click', () => envoie('arrete'));

  // The cells piece i would cover one cell towards sens, that it does not
  // cover now, as 'x,y'.
  function casesVers(i, sens) {
    const c = celluleFenetre();
    const [x0, y0] = [Math.round((places[i][0] - rectangle[0]) / c), Math.round((places[i][1] - rectangle[1]) / c)];
    const [w, h] = tailles[i].map((v) => Math.round(v / c));
    const [dx, dy] = directions[sens].vecteur;
    const cases = [];
    for (let y = y0 + dy; y < y0 + dy + h; ++y) {
      for (let x = x0 + dx; x < x0 + dx + w; ++x) {
        if (x < x0 || x >= x0 + w || y < y0 || y >= y0 + h) cases.push(`${x},${y}`);
      }
    }
    return cases;
  }

  return {
    // The window's board rectangle, its columns and rows, the directions,
    // how to send an event by its name, and the board's keys as the
    // window's board takes them.
    branche(d) {
      // (No destructuring: Emscripten's minifier mangles it.)
      echap = d.echap;
      toucheDestination = d.toucheDestination;
      rectangle = d.rectangle;
      colonnes = d.colonnes;
      lignes = d.lignes;
      directions = d.directions;
      envoie = d.envoie;
      clavier = d.clavier;
    },
    libertes(n) {
      libertes = n;
    },
    // Whether the game is at rest, or a piece slides: gestures are taken
    // then only.
    etat(r, g) {
      repos = r;
      glisse = g;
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
      t.style.width = `calc(${(w / rectangle[2]) * 100}% - 4px)`;
      t.style.height = `calc(${(h / rectangle[3]) * 100}% - 4px)`;
      t.addEventListener('click', (e) => {
        const r = clicRepris;
        clicRepris = null;
        if (r === i || e.button !== 0) return;
        envoie('tape', i);
      });
      t.addEventListener('animationend', () => t.classList.remove('secoue'));
      tuiles[i] = t;
      tailles[i] = [w, h];
      places[i] = [left, top];
      pose(i);
      vuePlateau.append(t);
    },
    placePion(i, left, top) {
      places[i] = [left, top];
      pose(i);
      const s = suites.get(i);
      if (!s) return;
      // After a drag, the piece goes on from where it was let go and comes
      // to rest on its cell with the core's last step.
      const fait = (Math.abs(left - s.depart[0]) + Math.abs(top - s.depart[1])) / celluleFenetre();
      if (fait >= s.n) {
        clearTimeout(s.garde);
        suites.delete(i);
        decale(i, 0, s.sens, s.c);
        return;
      }
      decale(i, s.lache + ((s.n - s.lache) * fait) / s.n - fait, s.sens, s.c);
    },
    placeCurseur(left, top) {
      curseur.style.left = ((left - rectangle[0]) / rectangle[2]) * 100 + '%';
      curseur.style.top = ((top - rectangle[1]) / rectangle[3]) * 100 + '%';
    },
    // The prompt and "Patience..." show on the board's line too.
    etiquette(l) {
      if (l.id === 'lbljeu') return;
      const montree = ['label1', 'label2'].map($).find((e) => !e.hidden);
      etiquette = montree ? montree.textContent : '';
      ecritLigne();
    },
    // The finger's prompt for piece i, which can go sensA or sensB: the
    // piece and its destinations marked until it ends (i = -1).
    invite(i, sensA, sensB) {
      vuePlateau.querySelectorAll('.destination').forEach((d) => d.remove());
      tuiles.forEach((t) => t.classList.remove('invitee'));
      invite = null;
      if (i >= 0) {
        invite = { i, choix: [sensA, sensB].map((sens) => ({ sens, cases: casesVers(i, sens) })) };
        tuiles[i].classList.add('invitee');
        for (const d of invite.choix) {
          for (const c of d.cases) {
            const [x, y] = c.split(',').map(Number);
            const m = document.createElement('div');
            m.className = 'destination';
            m.dataset.sens = d.sens;
            m.style.left = (x / colonnes) * 100 + '%';
            m.style.top = (y / lignes) * 100 + '%';
            vuePlateau.append(m);
          }
        }
      }
      ecritLigne();
    },
    // The solver's playback: its progress on the board's line, and
    // « Arrêter »; (0, 0) once it is over.
    lecture(joues, total) {
      lecture = total > 0 ? `Le solveur joue : ${joues} / ${total}` : '';
      ecritLigne();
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
