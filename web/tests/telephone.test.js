// SPDX-License-Identifier: MIT
// The game on a phone, by touch: the board view filling the first screen,
// swipes and drags (and a mouse drag), a tap that stays a click, the shake of
// a blocked piece, the frames painted during a slide, the two views driving
// one game; axe-core and a screen reader's pieces in each view.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageDuFichier, surEcran, rendu, couleurs, sansViolation, LARGEUR_1_1 } = require('./navigateur.js');

const TOUCHER = { hasTouch: true, isMobile: true };
const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, ...TOUCHER };
const TELEPHONES = [
  // [screen, least cell in CSS pixels]
  [PORTRAIT, 72],
  // (The board's name line and the bar of sections take their room.)
  [{ width: 360, height: 640, deviceScaleFactor: 2, ...TOUCHER }, 68],
  [{ width: 844, height: 390, deviceScaleFactor: 2, ...TOUCHER }, 56],
];
const ACCUEIL = ['ABBC', 'ABBC', 'DEEF', 'DGHF', 'I**J'];

let page;
const o = pageDuFichier((p) => {
  page = p;
});

const ecran = (viewport) => surEcran(page, viewport);
const vue = () => page.$eval('#jeu', (j) => j.dataset.vue);
async function bascule(attendue) {
  await page.click('#bascule-vue');
  await page.waitForFunction((v) => document.getElementById('jeu').dataset.vue === v, {}, attendue);
  await rendu(page);
}

// The board as the game holds it, read from the window's pieces (their
// cells in its pixels) and from the board view's (their cells in the board).
const plateaux = () => page.evaluate(() => {
  const lire = (selecteur, cellule) => {
    const g = Array.from({ length: 5 }, () => Array(4).fill('*'));
    document.querySelectorAll(selecteur).forEach((e) => {
      const [x, y, w, h] = cellule(e);
      for (let j = 0; j < h; j++) for (let i = 0; i < w; i++) g[y + j][x + i] = e.dataset.lettre;
    });
    return g.map((l) => l.join(''));
  };
  const fenetre = lire('#plateau .pion', (e) => [e.offsetLeft / 50, e.offsetTop / 50, e.offsetWidth / 50,
    e.offsetHeight / 50].map(Math.round));
  const p = document.getElementById('vue-plateau');
  if (!p.checkVisibility()) return { fenetre, vue: null };
  const [cw, ch] = [p.clientWidth / 4, p.clientHeight / 5];
  // Without the 2-pixel margin around each piece.
  const vue = lire('#vue-plateau .tuile', (e) => [(e.offsetLeft - 2) / cw, (e.offsetTop - 2) / ch,
    (e.offsetWidth + 4) / cw, (e.offsetHeight + 4) / ch].map(Math.round));
  return { fenetre, vue };
});
const lignes = () => page.$eval('#memo1', (m) => (m.textContent === '' ? [] : m.textContent.split('\n')));
const attendsLignes = (n) => page.waitForFunction((k) => {
  const v = document.getElementById('memo1').textContent;
  return (v === '' ? 0 : v.split('\n').length) >= k;
}, { timeout: 20000 }, n);
const auRepos = () => page.waitForFunction(() => document.getElementById('indice').getAttribute('aria-disabled') === 'false');
const coups = () => page.$eval('#coups-joues', (e) => e.textContent);
// The middle of a piece in the board view, and the size of a cell there.
const tuile = (l) => page.$eval(`#tuile-${l}`, (e) => {
  const r = e.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2, c: document.getElementById('vue-plateau').clientWidth / 4 };
});
// The prompt, seen if it ever showed: watched from now on.
const guetteInvite = () => page.evaluate(() => {
  window.inviteVue = false;
  const l = document.getElementById('label1');
  new MutationObserver(() => {
    if (!l.hidden) window.inviteVue = true;
  }).observe(l, { attributes: true });
});

// A finger pressed on (x, y), moved by (dx, dy) in n steps a few
// milliseconds apart, and let go.
async function geste(x, y, dx, dy, { n = 8 } = {}) {
  await page.touchscreen.touchStart(x, y);
  for (let k = 1; k <= n; k++) await page.touchscreen.touchMove(x + (dx * k) / n, y + (dy * k) / n);
  await page.touchscreen.touchEnd();
}
const SENS = { droite: [1, 0], gauche: [-1, 0], bas: [0, 1], haut: [0, -1] };

test('three phones: the board as large as the screen allows, the toolbar and the figures beside it, the window one tap '
  + 'away', { timeout: 120000 }, async (t) => {
  for (const [ecranTel, minimum] of TELEPHONES) {
    const nom = `${ecranTel.width} × ${ecranTel.height}`;
    await ecran(ecranTel);
    assert.equal(await vue(), 'plateau', nom);
    const b = await page.evaluate(() => {
      const boite = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      const p = document.getElementById('vue-plateau');
      const sous = (r) => r.top >= p.getBoundingClientRect().bottom - 1 && r.left < p.getBoundingClientRect().right;
      return { plateau: boite('vue-plateau'), barre: boite('barre'), figures: boite('figures'),
        // What stands under the board: the toolbar, the figures, the bar of
        // sections, each its height.
        dessous: ['barre', 'figures', 'sections'].map(boite).filter(sous).reduce((s, r) => s + r.height, 0),
        cases: [p.clientWidth / 4, p.clientHeight / 5].map((c) => Math.round(c)), defilement: [scrollX, scrollY, document.documentElement.scrollWidth],
        marge: parseFloat(getComputedStyle(document.body).paddingLeft),
        fenetre: document.getElementById('vorel').checkVisibility({ visibilityProperty: true, opacityProperty: true }),
        bascule: document.getElementById('bascule-vue').textContent };
    });
    const [w, h] = [ecranTel.width, ecranTel.height];
    const dans = (r) => r.left >= 0 && r.top >= 0 && r.right <= w + 0.01 && r.bottom <= h + 0.01;
    assert.ok(b.cases[0] >= minimum && b.cases[0] === b.cases[1], `${nom}: cells ${b.cases}`);
    // No larger: the board spans the page's width between its margins, or
    // reaches down to the margin above the screen's foot and what stands
    // under it.
    const reste = Math.min(w - 2 * b.marge - b.plateau.width, h - b.marge - b.dessous - b.plateau.bottom);
    assert.ok(Math.abs(reste) < 1, `${nom}: ${reste} px left beside or under the board`);
    assert.deepEqual(b.defilement, [0, 0, w], nom);
    for (const k of ['plateau', 'barre', 'figures']) assert.ok(dans(b[k]), `${nom}: ${k} in view, ${JSON.stringify(b[k])}`);
    assert.equal(b.fenetre, false, `${nom}: the window is not shown`);
    assert.equal(b.bascule, 'Fenêtre du jeu', nom);
    t.diagnostic(`${nom}: cells of ${b.cases[0].toFixed(1)} CSS px`);

    // The exit: the frame is open under columns 2 and 3 only.
    const p = b.plateau;
    const bord = (p.bottom - p.top - 5 * b.cases[1]) / 2;
    const y = p.bottom - bord / 2;
    const [c1, c2, c3, c4] = await couleurs(page, { x: p.left, y: y - 1, width: p.right - p.left, height: 2 },
      [0.5, 1.5, 2.5, 3.5].map((k) => [Math.round((bord + k * b.cases[0]) * ecranTel.deviceScaleFactor), 1]));
    assert.deepEqual(c2, c3, nom);
    assert.deepEqual(c1, c4, nom);
    assert.notDeepEqual(c1, c2, `${nom}: the frame under columns 1 and 4, the gap under 2 and 3`);

    // The pieces in the game's colours, where the window has them.
    const teintes = await page.evaluate(() => [...document.querySelectorAll('#plateau .pion')].map((e) =>
      [getComputedStyle(e).backgroundColor, getComputedStyle(document.getElementById(`tuile-${e.dataset.lettre}`)).backgroundColor]));
    for (const [a, v] of teintes) assert.equal(v, a, nom);
    assert.deepEqual((await plateaux()).vue, ACCUEIL, nom);
  }
});

test('a swipe slides a piece one cell, a two-way piece where the swipe says with no prompt, nothing against a taken '
  + 'cell', { timeout: 60000 }, async () => {
  await ecran(PORTRAIT);
  await guetteInvite();
  const CAS = [
    // [piece, way, bottom row after, moves counted]
    ['I', 'droite', '*I*J', 1],
    ['I', 'gauche', 'I**J', 2],  // both ways free: no prompt
    ['I', 'droite', '*I*J', 3],
    ['I', 'droite', '**IJ', 4],
    ['A', 'bas', '**IJ', 4],  // D under it: nothing at all
    ['J', 'droite', '**IJ', 4],  // the board's edge
  ];
  for (const [l, sens, bas, n] of CAS) {
    const avant = await lignes();
    const { x, y, c } = await tuile(l);
    await geste(x, y, SENS[sens][0] * c * 0.4, SENS[sens][1] * c * 0.4, { n: 4 });
    if (n > Number((await coups()).split(' : ')[1])) await attendsLignes(avant.length + 6);
    else await new Promise((r) => setTimeout(r, 300));
    await auRepos();
    const apres = await lignes();
    assert.equal(await coups(), `Coups joués : ${n}`, `${l} ${sens}`);
    assert.equal(apres.length - avant.length, apres.length > avant.length ? 6 : 0, `${l} ${sens}: one picture per move`);
    const { fenetre, vue: v } = await plateaux();
    assert.equal(fenetre[4], bas, `${l} ${sens}`);
    assert.deepEqual(v, fenetre, `${l} ${sens}: both views show the board`);
  }
  assert.equal(await page.evaluate(() => window.inviteVue), false, 'no prompt');
});

test('a drag of two cells, by finger and by mouse: two moves, two pictures, and the piece follows the finger',
  { timeout: 60000 }, async () => {
  for (const souris of [false, true]) {
    await ecran(PORTRAIT);
    const { x, y, c } = await tuile('I');
    // Held: the piece is drawn under the finger, no farther than the free way.
    await (souris ? page.mouse.move(x, y).then(() => page.mouse.down()) : page.touchscreen.touchStart(x, y));
    for (const k of [0.3, 0.9, 1.6, 2.6]) {
      await (souris ? page.mouse.move(x + k * c, y) : page.touchscreen.touchMove(x + k * c, y));
    }
    await rendu(page);
    const suit = await tuile('I');
    await (souris ? page.mouse.up() : page.touchscreen.touchEnd());
    assert.ok(Math.abs(suit.x - (x + 2 * c)) < 1, `${souris}: held at ${suit.x - x} px, 2 cells are ${2 * c}`);
    await attendsLignes(12);
    await auRepos();
    const l = await lignes();
    assert.deepEqual(l.slice(-12), [...ACCUEIL.slice(0, 4), '*I*J', '', ...ACCUEIL.slice(0, 4), '**IJ', ''], `${souris}`);
    assert.equal(await coups(), 'Coups joués : 2');
    const { fenetre, vue: v } = await plateaux();
    assert.equal(fenetre[4], '**IJ');
    assert.deepEqual(v, fenetre);
    assert.equal(await page.$eval('#tuile-I', (e) => e.style.transform), '', 'at rest on its cell');
  }
  // Let go short of half a cell, slowly, on a way that is free: back where it
  // was, no move.
  const { x, y, c } = await tuile('I');
  await page.touchscreen.touchStart(x, y);
  await page.touchscreen.touchMove(x - 0.2 * c, y);
  await new Promise((r) => setTimeout(r, 400));
  await page.touchscreen.touchMove(x - 0.3 * c, y);
  await page.touchscreen.touchEnd();
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await coups(), 'Coups joués : 2');
  assert.equal((await plateaux()).vue[4], '**IJ');
});

// A gesture of the board view on piece l: a flick of 0.4 cell towards sens
// (one move of the finger: the browser hands a finger's moves over once a
// frame), a drag of so many cells, or, with no way, a tap; the piece's
// middle read just before, wherever its slide has brought it.
async function gesteSur([l, sens, cases = 0.4]) {
  const { x, y, c } = await tuile(l);
  if (!sens) return page.touchscreen.tap(x, y);
  return geste(x, y, SENS[sens][0] * c * cases, SENS[sens][1] * c * cases, { n: cases > 1 ? 8 : 1 });
}
const attends = (ms) => new Promise((r) => setTimeout(r, ms));
// The board and the count after gestures made the one right after the
// other (pause ms apart), from home (« RAZ »), once the game is at rest
// again. Held (lent), the page paints no frame while they are made: the
// game's time then moves on its fallback timer only, a quarter of a slide
// at a time, so that the gestures after the first come while its slide
// still runs (occupes: how many did).
async function suiteDeGestes(liste, pause, lent = false) {
  await page.click('#raz-barre');
  await page.waitForFunction(() => document.getElementById('coups-joues').textContent === 'Coups joués : 0');
  await auRepos();
  if (lent) {
    await page.evaluate(() => {
      window.vraieImage = window.requestAnimationFrame;
      window.requestAnimationFrame = () => 0;
    });
  }
  let occupes = 0;
  for (const [k, g] of liste.entries()) {
    if (k > 0 && pause) await attends(pause);
    if (k > 0 && await page.$eval('#indice', (b) => b.getAttribute('aria-disabled') === 'true')) occupes++;
    await gesteSur(g);
  }
  if (lent) await page.evaluate(() => { window.requestAnimationFrame = window.vraieImage; });
  await auRepos();
  return { plateau: (await plateaux()).vue, coups: await coups(), images: (await lignes()).length / 6, occupes };
}
const deuxGestes = (premier, second, pause) => suiteDeGestes([premier, second], pause);

test('a gesture made while a piece still slides or settles is played after it: two swipes, a swipe on the piece '
  + 'sliding, a drag then a swipe, a tap; at once or 10, 30, 60 ms after', { timeout: 120000 },
async () => {
  await ecran(PORTRAIT);
  const CAS = [
    // [what, first gesture, second gesture, the board after]
    ['two pieces', ['I', 'droite'], ['H', 'bas'], ['ABBC', 'ABBC', 'DEEF', 'DG*F', '*IHJ']],
    ['the piece sliding', ['I', 'droite'], ['I', 'droite'], ['ABBC', 'ABBC', 'DEEF', 'DGHF', '**IJ']],
    ['a drag, then a swipe', ['I', 'droite', 1.2], ['H', 'bas'], ['ABBC', 'ABBC', 'DEEF', 'DG*F', '*IHJ']],
    ['a swipe, then a tap', ['I', 'droite'], ['H'], ['ABBC', 'ABBC', 'DEEF', 'DG*F', '*IHJ']],
  ];
  for (const [nom, premier, second, apres] of CAS) {
    for (const pause of [0, 10, 30, 60]) {
      const r = await deuxGestes(premier, second, pause);
      const cas = `${nom}, ${pause} ms apart`;
      assert.equal(r.coups, 'Coups joués : 2', cas);
      assert.equal(r.images, 2, `${cas}: one picture per move`);
      assert.deepEqual(r.plateau, apres, cas);
      assert.deepEqual((await plateaux()).fenetre, apres, `${cas}: the window's board too`);
    }
  }
});

test('a swipe against a taken cell or the edge moves nothing and leaves the next gesture, made at once, to play',
  { timeout: 60000 }, async () => {
    await ecran(PORTRAIT);
    for (const bloque of [['A', 'bas'], ['J', 'droite'], ['H', 'haut']]) {
      const r = await deuxGestes(bloque, ['I', 'droite'], 0);
      assert.equal(r.coups, 'Coups joués : 1', bloque.join(' '));
      assert.equal(r.images, 1, bloque.join(' '));
      assert.deepEqual(r.plateau, ['ABBC', 'ABBC', 'DEEF', 'DGHF', '*I*J'], bloque.join(' '));
    }
  });

test('a swipe made during a slide towards a taken cell is sent all the same: the game plays it if the slide frees its '
  + 'way and drops it otherwise, and the gestures after it still play', { timeout: 60000 }, async (t) => {
  await ecran(PORTRAIT);
  const CAS = [
    // [what, gestures, moves, the board after]
    ['A blocked before and after', [['I', 'droite'], ['A', 'bas'], ['H', 'bas']], 2,
      ['ABBC', 'ABBC', 'DEEF', 'DG*F', '*IHJ']],
    ['D freed by I\'s slide', [['I', 'droite'], ['D', 'bas']], 2, ['ABBC', 'ABBC', '*EEF', 'DGHF', 'DI*J']],
    ['A blocked, then D freed', [['I', 'droite'], ['A', 'bas'], ['D', 'bas']], 2,
      ['ABBC', 'ABBC', '*EEF', 'DGHF', 'DI*J']],
  ];
  for (const [nom, liste, n, apres] of CAS) {
    for (const pause of [0, 15]) {
      const r = await suiteDeGestes(liste, pause, true);
      const cas = `${nom}, ${pause} ms apart`;
      t.diagnostic(`${cas}: ${r.occupes} of ${liste.length - 1} made during the slide`);
      assert.equal(r.coups, `Coups joués : ${n}`, cas);
      assert.equal(r.images, n, `${cas}: one picture per move`);
      assert.deepEqual(r.plateau, apres, cas);
      assert.deepEqual((await plateaux()).fenetre, apres, `${cas}: the window's board too`);
    }
  }
});

test('a drag let go settles on the nearest cell: 0.6 and 1.4 cells are one move, 1.6 cells two', { timeout: 60000 },
  async () => {
    await ecran(PORTRAIT);
    for (const [cases, n, bas] of [[0.6, 1, '*I*J'], [1.4, 1, '*I*J'], [1.6, 2, '**IJ']]) {
      const r = await suiteDeGestes([['I', 'droite', cases]], 0);
      assert.equal(r.coups, `Coups joués : ${n}`, `${cases} cells`);
      assert.equal(r.images, n, `${cases} cells: one picture per move`);
      assert.equal(r.plateau[4], bas, `${cases} cells`);
      assert.equal(await page.$eval('#tuile-I', (e) => e.style.transform), '', `${cases} cells: at rest on its cell`);
    }
  });

test('a second drag while the first one\'s move plays, on another piece or the same one: both counted, none lost',
  { timeout: 60000 }, async (t) => {
    await ecran(PORTRAIT);
    const CAS = [
      ['another piece', [['I', 'droite', 1], ['H', 'bas', 1]], ['ABBC', 'ABBC', 'DEEF', 'DG*F', '*IHJ']],
      ['the same piece', [['I', 'droite', 1], ['I', 'droite', 1]], ['ABBC', 'ABBC', 'DEEF', 'DGHF', '**IJ']],
    ];
    for (const [nom, liste, apres] of CAS) {
      for (const pause of [0, 15]) {
        const r = await suiteDeGestes(liste, pause, true);
        const cas = `${nom}, ${pause} ms apart`;
        t.diagnostic(`${cas}: ${r.occupes} of ${liste.length - 1} made during the slide`);
        assert.equal(r.coups, 'Coups joués : 2', cas);
        assert.equal(r.images, 2, `${cas}: one picture per move`);
        assert.deepEqual(r.plateau, apres, cas);
        assert.equal(await page.$eval('#tuile-I', (e) => e.style.transform), '', `${cas}: I at rest on its cell`);
      }
    }
  });

test('a push or a tap naming no piece (one past the last, or before the first) or no direction is refused and '
  + 'changes nothing; the game plays on', { timeout: 60000 }, async () => {
  await ecran(PORTRAIT);
  const avant = { plateau: await plateaux(), coups: await coups(), journal: await lignes() };
  const refus = await page.evaluate(() => {
    const i = Number(document.getElementById('tuile-I').dataset.rang);
    const n = document.querySelectorAll('#vue-plateau .tuile').length;
    const CAS = [
      ...[1, 2, 3, 4].map((d) => ['pousse', n, d]), ['pousse', -1, 1], ['tape', n], ['tape', -1],
      // I's way right is free: only the direction's code is wrong (257 is 1 in a byte).
      ['pousse', i, 0], ['pousse', i, 5], ['pousse', i, 257], ['pousse', i, -255],
    ];
    return CAS.filter(([nom, a, b]) => Vorel.page.envoie(nom, a, b)).map((c) => c.join(' '));
  });
  assert.deepEqual(refus, [], 'taken');
  await auRepos();
  assert.deepEqual({ plateau: await plateaux(), coups: await coups(), journal: await lignes() }, avant);
  await gesteSur(['I', 'droite']);
  await attendsLignes(avant.journal.length + 6);
  await auRepos();
  assert.equal((await plateaux()).vue[4], '*I*J');
});

test('a tap stays a click: the finger\'s prompt, answered by a tap on a cell; a blocked piece shakes and logs its '
  + 'unchanged picture, still without motion when asked for less', { timeout: 60000 }, async () => {
  await ecran(PORTRAIT);
  const tape = async (l) => {
    const { x, y } = await tuile(l);
    await page.touchscreen.tap(x, y);
  };
  await tape('I');
  await attendsLignes(6);
  await auRepos();
  await tape('I');  // both ways free: the finger's prompt, not the window's
  await page.waitForSelector('.tuile.invitee');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('vue-ligne-texte').textContent,
    document.getElementById('label1').hidden]), ['Touchez la destination', true]);
  await sansViolation(page, 'the board view during the prompt');
  const p = await page.$eval('#vue-plateau', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + e.clientLeft, y: r.top + e.clientTop, c: e.clientWidth / 4 };
  });
  await page.touchscreen.tap(p.x + 2.5 * p.c, p.y + 4.5 * p.c);  // cell (3, 5)
  await attendsLignes(12);
  await auRepos();
  assert.equal((await lignes()).at(-2), '**IJ');
  assert.equal(await page.$eval('#vue-ligne-texte', (e) => e.textContent), '');

  for (const moins of [false, true]) {
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: moins ? 'reduce' : 'no-preference' }]);
    await page.evaluate(() => {
      window.secousses = 0;
      new MutationObserver(() => {
        const t = document.getElementById('tuile-A');
        if (t.classList.contains('secoue') && t.getAnimations().length > 0) window.secousses++;
      }).observe(document.getElementById('tuile-A'), { attributes: true, attributeFilter: ['class'] });
    });
    const avant = await lignes();
    await tape('A');
    await attendsLignes(avant.length + 6);
    const apres = await lignes();
    assert.deepEqual(apres.slice(avant.length), apres.slice(avant.length - 6, avant.length), 'the unchanged picture');
    assert.equal(await coups(), 'Coups joués : 2');
    assert.equal((await plateaux()).vue[0], 'ABBC');
    assert.equal(await page.evaluate(() => window.secousses), moins ? 0 : 1, `reduced motion: ${moins}`);
  }
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'no-preference' }]);
});

// Frames painted while one slide runs: the piece's place read at each frame
// until it has stood still for a while; the frames in which it had moved.
const imagesDuGlissement = (selecteur) => page.evaluate((s) => new Promise((fin) => {
  const e = document.querySelector(s);
  const place = () => {
    const r = e.getBoundingClientRect();
    return `${r.left},${r.top}`;
  };
  const depart = place();
  let dernier = depart;
  let images = 0;
  let immobile = 0;
  const fin2 = setTimeout(() => fin(-images), 3000);
  const boucle = () => {
    const p = place();
    if (p !== dernier) {
      images++;
      immobile = 0;
    } else if (p !== depart && ++immobile > 10) {
      clearTimeout(fin2);
      fin(images);
      return;
    }
    dernier = p;
    requestAnimationFrame(boucle);
  };
  requestAnimationFrame(boucle);
  e.click();
}), selecteur);

test('a slide is seen moving: at least four painted frames for one cell, in both views', { timeout: 60000 }, async (t) => {
  for (const [ecranTel, selecteur] of [[PORTRAIT, '#tuile-I'], [{ width: LARGEUR_1_1, height: 900 }, '#pion-I']]) {
    await ecran(ecranTel);
    const chezLui = await page.$eval(selecteur, (e) => `${e.getBoundingClientRect().left},${e.getBoundingClientRect().top}`);
    const images = [];
    for (let k = 0; k < 4; k++) {
      images.push(await imagesDuGlissement(selecteur));
      await auRepos();
      await page.click('#annuler');  // I home again, by a slide
      await page.waitForFunction(() => document.getElementById('annuler').getAttribute('aria-disabled') === 'true');
      // That slide over before the next one is watched.
      await page.waitForFunction((s, p) => {
        const r = document.querySelector(s).getBoundingClientRect();
        return `${r.left},${r.top}` === p;
      }, {}, selecteur, chezLui);
      await auRepos();
    }
    t.diagnostic(`${selecteur}: ${images.join(', ')} frames per slide`);
    assert.ok(images.every((n) => n >= 4), `${selecteur}: ${images}`);
  }
});

test('the two views drive one game: switching keeps the board, the count, the history and the log; a screen reader '
  + 'meets the same ten pieces in each; axe-core clean', { timeout: 90000 }, async () => {
  await ecran(PORTRAIT);
  await sansViolation(page, 'the board view at rest');
  const pieces = async () => {
    const arbre = await page.accessibility.snapshot({ interestingOnly: true });
    const trouve = [];
    const parcours = (n) => {
      if (n.role === 'button' && /^Pièce /.test(n.name)) trouve.push(`${n.name}: ${n.description}`);
      (n.children || []).forEach(parcours);
    };
    parcours(arbre);
    return trouve.sort();
  };
  const dansLaVue = await pieces();
  assert.equal(dansLaVue.length, 10);
  assert.match(dansLaVue[0], /^Pièce A: \S/);

  for (const [l, sens] of [['I', 'droite'], ['H', 'bas']]) {
    const { x, y, c } = await tuile(l);
    const n = (await lignes()).length;
    await geste(x, y, SENS[sens][0] * c * 0.4, SENS[sens][1] * c * 0.4, { n: 3 });
    await attendsLignes(n + 6);
    await auRepos();
  }
  const avant = { plateau: await plateaux(), coups: await coups(), journal: await lignes(), pieces: await pieces() };

  await bascule('fenetre');
  assert.equal(await page.$eval('#vorel', (v) => v.checkVisibility({ visibilityProperty: true, opacityProperty: true })), true);
  assert.equal(await page.$eval('#vue-plateau', (v) => v.checkVisibility()), false);
  assert.deepEqual((await plateaux()).fenetre, avant.plateau.vue);
  assert.equal(await coups(), avant.coups);
  assert.deepEqual(await lignes(), avant.journal);
  assert.deepEqual(await pieces(), avant.pieces, 'the same pieces, the same descriptions');
  await sansViolation(page, 'the window after switching');

  // The history goes on in the window, and back in the board view.
  await page.click('#annuler');
  await attendsLignes(avant.journal.length + 6);
  await auRepos();
  const fenetre = await pieces();
  await bascule('plateau');
  const apres = await plateaux();
  assert.deepEqual(apres.vue, apres.fenetre);
  assert.equal(apres.vue[3], 'DGHF');
  assert.equal(await coups(), 'Coups joués : 1');
  assert.deepEqual(await pieces(), fenetre, 'the same pieces, the same descriptions');
  await sansViolation(page, 'the board view after switching back');
});

test('where the window fits at its own size, it is the view, and the page is as it was: no control for another view',
  async () => {
    await ecran({ width: LARGEUR_1_1, height: 900 });
    assert.equal(await vue(), 'fenetre');
    assert.deepEqual(await page.$eval('#vorel', (v) => [v.getBoundingClientRect().width, v.offsetWidth]), [571, 571]);
    assert.equal(await page.$('#bascule-vue'), null);
    // A phone's player who chose the window, then a screen where the board
    // view is no longer needed, and back.
    await ecran(PORTRAIT);
    await bascule('fenetre');
    await page.setViewport({ ...PORTRAIT, width: 1280, height: 1024 });  // no reload
    await rendu(page);
    assert.equal(await vue(), 'fenetre');
    assert.equal(await page.$eval('#bascule-vue', (b) => b.checkVisibility()), false);
    await page.setViewport(PORTRAIT);
    await rendu(page);
    assert.equal(await vue(), 'fenetre', 'the choice is kept');
  });
