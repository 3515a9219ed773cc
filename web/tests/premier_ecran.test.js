// SPDX-License-Identifier: MIT
// The whole game in the first screen, from a small phone to a large screen,
// upright and turned: the window, never cut, as large as the room left and at
// most twice its size, with the page's toolbar under it and the panel's
// figures under that or beside the window; read from the layout's boxes.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageDuFichier, recharge, montreFenetre } = require('./navigateur.js');

const TELEPHONE = { deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const ECRANS = [
  [320, 568, TELEPHONE], [568, 320, TELEPHONE], [390, 844, TELEPHONE], [844, 390, TELEPHONE],
  [1366, 768, {}], [1920, 1080, {}], [3840, 2160, {}],
];

let page;
pageDuFichier((p) => {
  page = p;
});

// The boxes at scroll 0: the screen, the window and its scale, the title,
// each shown control of the toolbar, what the page could have scrolled.
const boites = () => page.evaluate(() => {
  const boite = (e) => {
    const r = e.getBoundingClientRect();
    return { id: e.id, left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const v = document.getElementById('vorel');
  return {
    ecran: [innerWidth, innerHeight],
    defilement: [scrollX, scrollY, document.documentElement.scrollWidth],
    fenetre: { ...boite(v), echelle: v.getBoundingClientRect().width / v.offsetWidth },
    taille: [v.offsetWidth, v.offsetHeight],
    proportions: ['--largeur-fenetre', '--hauteur-fenetre'].map((p) => Number(getComputedStyle(v).getPropertyValue(p))),
    titre: boite(document.querySelector('h1')),
    // The width the game's columns take, and the page's.
    colonnes: (() => {
      const s = getComputedStyle(document.getElementById('jeu'));
      const pistes = s.gridTemplateColumns.split(' ').map(parseFloat);
      return pistes.reduce((a, x) => a + x, 0) + (pistes.length - 1) * parseFloat(s.columnGap);
    })(),
    main: document.querySelector('main').clientWidth,
    bas: document.getElementById('barre').getBoundingClientRect().bottom,
    figures: boite(document.getElementById('figures')),
    barre: [...document.querySelectorAll('#barre button')].filter((b) => b.checkVisibility()).map(boite),
    // The bar of sections, where it stands at the screen's foot.
    sections: boite(document.getElementById('sections')),
  };
});

test('seven screens: the window whole at scroll 0, the toolbar under it, the figures in view, nothing wider than the '
  + 'screen', async (t) => {
  for (const [w, h, options] of ECRANS) {
    const nom = `${w} × ${h}`;
    await page.setViewport({ width: w, height: h, ...options });
    await recharge(page);
    await montreFenetre(page);
    const b = await boites();
    const f = b.fenetre;
    const dans = (r) => r.left >= 0 && r.top >= 0 && r.right <= w + 0.01 && r.bottom <= h + 0.01;
    assert.deepEqual(b.defilement, [0, 0, w], `${nom}: no scrolling sideways`);
    assert.ok(dans(f), `${nom}: the window in view, ${JSON.stringify(f)}`);
    assert.ok(dans(b.titre) && b.titre.bottom <= f.top, `${nom}: the title above the window`);
    assert.ok(f.echelle <= 2 + 1e-9, `${nom}: scale ${f.echelle}`);
    assert.ok(Math.abs(f.height / f.width - b.taille[1] / b.taille[0]) < 0.005, `${nom}: scaled as one picture`);

    // Small screens get the window's buttons again, in the toolbar.
    const petit = w <= 600 || h <= 600;
    assert.deepEqual(b.barre.map((e) => e.id),
      ['annuler', 'refaire', 'indice', ...petit ? ['raz-barre', 'solveur-barre'] : []], nom);
    for (const e of b.barre) {
      assert.ok(dans(e), `${nom}: ${e.id} in view, ${JSON.stringify(e)}`);
      assert.ok(e.top >= f.bottom, `${nom}: ${e.id} under the window`);
      assert.ok(e.width >= 44 && e.height >= 44, `${nom}: ${e.id} is ${e.width} × ${e.height}`);
    }
    // The figures, three lines, under the toolbar or beside the window.
    const g = b.figures;
    const bas = b.bas;
    assert.ok(dans(g) && g.height >= 3 * 24, `${nom}: the figures in view, ${JSON.stringify(g)}`);
    assert.ok(g.top >= bas || (g.left >= f.right && g.top < f.bottom), `${nom}: the figures under or beside the window`);
    // As large as the room lets it be: twice its size, or the screen's
    // height or the page's width used up.
    const fond = Math.max(bas, g.bottom);
    const s = b.sections;
    const pied = s.bottom >= h - 0.5 && s.width >= w - 0.5 ? s.top : h;
    const limite = Math.abs(f.echelle - 2) < 1e-9 ? 'twice its size' : pied - fond <= 12 ? 'the height'
      : b.main - b.colonnes <= 1 ? 'the width' : null;
    assert.ok(limite, `${nom}: scale ${f.echelle}, ${pied - fond} px free below, ${b.main - b.colonnes} px beside`);
    t.diagnostic(`${nom}: window ${f.width.toFixed(0)} × ${f.height.toFixed(0)} at (${f.left.toFixed(0)}, `
      + `${f.top.toFixed(0)}), scale ${f.echelle.toFixed(3)}, bounded by ${limite}`);
  }
});

test('the window\'s size comes from the game and keeps the frame\'s proportions', async () => {
  await page.setViewport({ width: 1000, height: 800 });
  await recharge(page);
  const b = await boites();
  assert.deepEqual(b.taille, [571, 361]);
  assert.deepEqual(b.proportions, b.taille);
});
