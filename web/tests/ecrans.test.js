// SPDX-License-Identifier: MIT
// The page on every screen: the window scaled as one picture from a small
// phone to a large screen, played by touch, the prompt's bands exact at any
// scale; the French page around it, in light and dark.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageDuFichier, surEcran, rendu, couleurs, chronometreSolveur, montreFenetre } = require('./navigateur.js');

const LARGEUR = 571;
const HAUTEUR = 361;
// BM_LectureDepuisLeDepart (bench/bench_fenetre.cpp): "Solveur" from home in a
// shown desktop window, median under Xvfb.
const LECTURE_BUREAU_S = 13.9;
const TELEPHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

let page;
const o = pageDuFichier((p) => {
  page = p;
});

// A fresh page in this screen, once the game waits for the player, showing
// its window.
async function ecran(viewport) {
  await surEcran(page, viewport);
  await montreFenetre(page);
}
// The window on the screen: its rectangle and its scale.
const fenetre = () => page.$eval('#vorel', (v) => {
  const r = v.getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height, echelle: r.width / v.offsetWidth };
});
// A piece's place in the window's own pixels, whatever its scale.
const position = (l) => page.$eval(`#pion-${l}`, (p) => {
  const v = document.getElementById('vorel').getBoundingClientRect();
  const s = v.width / document.getElementById('vorel').offsetWidth;
  const r = p.getBoundingClientRect();
  return [Math.round((r.left - v.left) / s), Math.round((r.top - v.top) / s)];
});
const nombreLignes = () => page.$eval('#memo1', (m) => (m.textContent === '' ? 0 : m.textContent.split('\n').length));
const attendsLignes = (n, timeout = 30000) => page.waitForFunction((k) => {
  const v = document.getElementById('memo1').textContent;
  return (v === '' ? 0 : v.split('\n').length) >= k;
}, { timeout }, n);
const visible = (id) => page.$eval(`#${id}`, (e) => e.checkVisibility());
const basDuJournal = () => page.$eval('#memo1', (m) => m.textContent.split('\n').at(-2));
// A tap in the middle of an element.
async function tape(selecteur) {
  const r = await page.$eval(selecteur, (e) => e.getBoundingClientRect().toJSON());
  await page.touchscreen.tap(r.left + r.width / 2, r.top + r.height / 2);
}
async function tapePion(l) {
  const avant = await nombreLignes();
  await tape(`#pion-${l}`);
  await attendsLignes(avant + 6);
}

test('at 320 × 568, then turned, nothing is off-screen and the window fits', async () => {
  await ecran({ ...TELEPHONE, width: 320, height: 568, deviceScaleFactor: 2 });
  for (const [w, h] of [[320, 568], [568, 320]]) {
    if (w !== 320) {
      await page.setViewport({ ...TELEPHONE, width: w, height: h, deviceScaleFactor: 2 });
      await rendu(page);
    }
    const f = await fenetre();
    // Re-scaled to the new width, as one picture: same proportions.
    assert.ok(f.echelle < 1, `${w} × ${h}: scale ${f.echelle}`);
    assert.ok(Math.abs(f.height - HAUTEUR * f.echelle) < 0.01, `${w} × ${h}: ${f.width} × ${f.height}`);
    const cadre = await page.$eval('#cadre', (c) => c.getBoundingClientRect().width - 2);
    assert.ok(Math.abs(f.width - cadre) < 0.01, `${w} × ${h}: the window (${f.width} px) fills its frame (${cadre} px)`);
    // Landscape: the whole window shows at once.
    if (w > h) assert.ok(f.height <= h, `${w} × ${h}: ${f.height} px tall`);
    const dehors = await page.evaluate(() => {
      const largeur = innerWidth;
      const ids = ['vorel', 'label1', 'label2', 'lbljeu', 'btn-raz', 'memo1', 'solveur', 'plateau', 'description',
        'regles'];
      const elements = [...ids.map((id) => document.getElementById(id)), ...document.querySelectorAll('.pion, h1, li')];
      return elements.map((e) => {
        const cache = e.hidden;
        e.hidden = false;  // the red labels too, as they show
        const r = e.getBoundingClientRect();
        e.hidden = cache;
        return [e.id || e.tagName, r.left, r.right];
      }).filter(([, l, r]) => l < 0 || r > largeur);
    });
    assert.deepEqual(dehors, [], `${w} × ${h}`);
    const [defilement, largeur] = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
    assert.ok(defilement <= largeur, `${w} × ${h}: scrollWidth ${defilement} > ${largeur}`);
  }
});

test('1280 × 1024 and 2560 × 1440: the window scaled up, drawn sharp', async () => {
  for (const [w, h] of [[1280, 1024], [2560, 1440]]) {
    await ecran({ width: w, height: h });
    const f = await fenetre();
    assert.ok(f.width > LARGEUR && f.echelle > 1, `${w} × ${h}: ${f.width} px wide`);
    assert.ok(f.height <= h, `${w} × ${h}: the whole window shows`);
    const [defilement, largeur] = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
    assert.ok(defilement <= largeur, `${w} × ${h}: scrollWidth ${defilement}`);
    // Across B's left edge: cyan A, its black border, B's black border, red.
    // Drawn as vectors, the borders stay a run of pure black between pure
    // colours, with at most an antialiased pixel on each side; a scaled
    // bitmap would smear them over several.
    const y = f.top + (50 + 50) * f.echelle;
    const x0 = f.left + 90 * f.echelle;
    const x1 = f.left + 110 * f.echelle;
    const ligne = (await couleurs(page, { x: x0, y, width: x1 - x0, height: 1 })).map((c) => c.join(','));
    const purs = new Set(['0,255,255', '0,0,0', '255,0,0']);
    // The two borders, 2 × scale pixels wide, with one antialiased pixel at
    // most where cyan meets black, where they meet, and where black meets red.
    const melanges = ligne.filter((p) => !purs.has(p));
    assert.ok(melanges.length <= 3, `${w} × ${h}: ${JSON.stringify(ligne)}`);
    const debut = ligne.findIndex((p) => p !== '0,255,255');
    const bord = ligne.indexOf('255,0,0') - debut;
    assert.ok(bord >= Math.floor(2 * f.echelle) && bord <= Math.ceil(2 * f.echelle) + 1,
      `${w} × ${h}: borders ${bord} pixels wide at scale ${f.echelle}`);
  }
});

test('a whole game by touch at 390 × 844: pieces, the prompt answered by a tap, "Solveur" to the exit',
  { timeout: 300000 }, async (t) => {
    await ecran(TELEPHONE);
    const f = await fenetre();
    assert.ok(f.echelle < 1 && f.width <= 390, `${f.width} px wide`);
    // Taps are taken at once: no double-tap zoom to wait for.
    assert.deepEqual(await page.evaluate(() => [getComputedStyle(document.documentElement).touchAction,
      document.querySelector('meta[name=viewport]').content]), ['manipulation', 'width=device-width, initial-scale=1']);

    await tapePion('I');
    assert.deepEqual(await position('I'), [100, 250]);
    assert.equal(await basDuJournal(), '*I*J');
    // Both sides free: the prompt, answered by a tap in the cell on the left.
    const avant = await nombreLignes();
    await tape('#pion-I');
    await page.waitForSelector('#label1', { visible: true });
    await page.touchscreen.tap(f.left + 75 * f.echelle, f.top + 275 * f.echelle);
    await attendsLignes(avant + 6);
    assert.equal(await page.$eval('#label1', (l) => l.hidden), true);
    assert.deepEqual(await position('I'), [50, 250]);
    assert.equal(await basDuJournal(), 'I**J');
    await tapePion('A');  // no way out: the board is logged all the same
    assert.deepEqual(await position('A'), [50, 50]);
    await tapePion('I');
    assert.deepEqual(await position('I'), [100, 250]);
    assert.equal(await visible('curseur'), false, 'touch shows no keyboard cursor');
    // "RAZ" by touch, then "Solveur" from home.
    await tape('#btn-raz');
    await page.waitForFunction(() => document.getElementById('memo1').textContent === '');
    assert.deepEqual(await position('I'), [50, 250]);

    const s = await chronometreSolveur(page, () => tape('#solveur'), 280000);
    const etapes = await page.$eval('#memo1', (m) => m.textContent.split('\n').filter((l) => l.startsWith('Etape;')).length);
    assert.equal(etapes, 116);
    assert.deepEqual(await position('B'), [100, 200]);
    t.diagnostic(`"Solveur" from home, search and 116 moves: ${s.toFixed(1)} s in the page, `
      + `${LECTURE_BUREAU_S} s on the desktop (${(s / LECTURE_BUREAU_S).toFixed(2)} ×)`);
  });

// I at (2, 5), both sides free: the prompt's bands, counted in the window's
// own pixels, L = 100; the vertical bands lead to G or to the wall. Past
// X < L + 100 stands J, past X < L stands I: a click there is theirs.
const BANDES = [
  // [x, y, where I goes]
  [151, 275, [150, 250]], [150, 275, [100, 250]],  // right: L + 50 < X
  [199, 275, [150, 250]],  // right: X < L + 100
  [99, 275, [50, 250]],  // left: X < L
  [51, 275, [50, 250]], [50, 275, [100, 250]],  // left: L - 50 < X
];
async function invite() {
  await page.$eval('#btn-raz', (b) => b.click());
  await page.waitForFunction(() => document.getElementById('memo1').textContent === '');
  await page.$eval('#pion-I', (p) => p.click());
  await attendsLignes(6);
  await page.$eval('#pion-I', (p) => p.click());
  await page.waitForSelector('#label1', { visible: true });
}
async function reponse(attendu, nom) {
  await attendsLignes(12, 10000);
  assert.equal(await page.$eval('#label1', (l) => l.hidden), true, nom);
  assert.deepEqual(await position('I'), attendu, nom);
}

test('the prompt\'s bands stay exact when the window is scaled up, to the pixel', async () => {
  // Twice its size, the largest it is shown.
  await ecran({ width: 1280, height: 1024 });
  const f = await fenetre();
  assert.equal(f.echelle, 2);
  for (const [x, y, attendu] of BANDES) {
    await invite();
    // The middle of the window's pixel, as the screen shows it.
    await page.mouse.click(f.left + (x + 0.5) * f.echelle, f.top + (y + 0.5) * f.echelle);
    await reponse(attendu, `(${x}, ${y})`);
  }
});

test('the prompt\'s bands by touch on a phone: a tap just inside a band, and just outside', async () => {
  await ecran(TELEPHONE);
  const f = await fenetre();
  // A tap lands on a whole CSS pixel: the window's pixel it stands for.
  const pixel = (css, origine) => Math.floor((css - origine) / f.echelle);
  const y = Math.round(f.top + 275 * f.echelle);
  // For each bound of the right and left bands, the first tap inside and,
  // on the free area, the last one outside.
  const cas = [];
  for (const [borne, dedans, dehorsLibre] of [[150, +1, true], [200, -1, false], [100, -1, false], [50, +1, true]]) {
    const pres = Math.round(f.left + borne * f.echelle);
    for (let c = pres - 2; c <= pres + 2; c++) {
      const x = pixel(c, f.left);
      const voisin = pixel(c + dedans, f.left);
      const vers = borne >= 150 ? [150, 250] : [50, 250];
      if ((dedans > 0 ? x <= borne : x >= borne) && (dedans > 0 ? voisin > borne : voisin < borne)) {
        if (dehorsLibre) cas.push([c, x, [100, 250]]);
        cas.push([c + dedans, voisin, vers]);
      }
    }
  }
  assert.equal(cas.length, 6);
  for (const [c, x, attendu] of cas) {
    await invite();
    await page.touchscreen.tap(c, y);
    await reponse(attendu, `tap at ${c} px, window pixel ${x}`);
  }
});

// G slid down, H at (3, 4) can go left or down: the prompt's bands around
// it, L = 150, T = 200, with the outcome of a click on each side of their
// edges on the free area. Right of the board no band beside applies: the
// band below alone decides; the band on the left is the empty cell.
const BORDS = [
  // [x, y, where H goes]
  [290, 250, [150, 200]], [290, 251, [150, 250]],  // below: T + H < Y
  [290, 299, [150, 250]], [290, 300, [150, 200]],  // below: Y < T + H + 50
  [100, 225, [150, 200]], [101, 225, [100, 200]],  // left: L - 50 < X
  [149, 225, [100, 200]],  // left: X < L
];
test('a click during the prompt is read on the device pixel painted there, at fractional offsets and other scales',
  { timeout: 300000 }, async (t) => {
    const ecrans = [
      // [screen, what shifts the window right by a fraction of a pixel; it
      // goes down by 0.39 px more, as text above it would take it (the page
      // lays it out on whole pixels otherwise)]
      [{ width: 597, height: 900 }, 0],
      [{ width: 597, height: 900 }, 0.31],
      [{ width: 597, height: 900, deviceScaleFactor: 2 }, 0.2],
      [{ width: 597, height: 900, deviceScaleFactor: 3 }, 0.05],
      [{ width: 700, height: 900 }, 0],
      [{ width: 1500, height: 900, deviceScaleFactor: 1.5 }, 0.3],
      // Scaled down, but each window pixel still a device pixel or more.
      [{ width: 567, height: 900, deviceScaleFactor: 2 }, 0],
      [{ width: 567, height: 900, deviceScaleFactor: 2 }, 0.3],
      [{ width: 500, height: 900, deviceScaleFactor: 3 }, 0.1],
    ];
    let fractions = 0;
    const sautes = [];
    for (const [ecranVu, decalage] of ecrans) {
      await ecran(ecranVu);
      await page.$eval('#jeu', (j, d) => Object.assign(j.style, { position: 'relative', left: `${d}px`,
        top: `${d + 0.39}px` }),
        decalage);
      await rendu(page);
      const f = await fenetre();
      const nom = `${ecranVu.width} × ${ecranVu.height} × ${ecranVu.deviceScaleFactor || 1}, corner (${f.left}, ${f.top})`;
      const d = ecranVu.deviceScaleFactor || 1;
      assert.ok(f.echelle * d >= 1, nom);
      fractions += (f.top % 1 !== 0) + (f.left % 1 !== 0);
      // The first device pixel whose middle shows the window's pixel (x, y),
      // as painted from the whole CSS pixel nearest the window's corner.
      const pixelDe = (x, y) => [Math.ceil(Math.round(f.left) * d + x * f.echelle * d - 0.5),
        Math.ceil(Math.round(f.top) * d + y * f.echelle * d - 0.5)];
      // That is where the browser paints: A's top-left corner, its border
      // black, the grey window above and to its left.
      const points = [[75, 49], [75, 50], [49, 100], [50, 100]].map(([x, y]) => pixelDe(x, y));
      const clip = { x: 0, y: 0, width: Math.ceil(f.left + f.width), height: Math.ceil(f.top + f.height) };
      const lum = (await couleurs(page, clip, points)).map(([r, g, b]) => (r + g + b) / 3);
      assert.ok(lum[0] > 128 && lum[1] < 128 && lum[2] > 128 && lum[3] < 128, `${nom}: painted ${lum}`);
      for (const [x, y, attendu] of BORDS) {
        await page.$eval('#btn-raz', (b) => b.click());
        await page.waitForFunction(() => document.getElementById('memo1').textContent === '');
        await page.$eval('#pion-G', (p) => p.click());
        await attendsLignes(6);
        await page.$eval('#pion-H', (p) => p.click());
        await page.waitForSelector('#label1', { visible: true });
        // The mouse on that device pixel. Chromium finds what is under it
        // at a whole CSS pixel, a piece's edges included: beside D (x = 100)
        // or H (x = 149) some points of the device pixel may be the piece's,
        // whatever the page does. The mouse goes to one that is not, if any;
        // with none, the prompt is answered far from every band.
        let souris = null;
        await page.evaluate(() => {
          window.survol = '';
          document.addEventListener('mousemove', (e) => { window.survol = e.target.className; });
        });
        for (const dedans of [0.5, 0, 0.25, 0.75]) {
          const p = pixelDe(x, y).map((c) => (c + dedans) / d);
          await page.mouse.move(0, 0);
          await page.mouse.move(...p);
          if (await page.evaluate(() => window.survol) !== 'pion') {
            souris = p;
            break;
          }
        }
        if (!souris) {
          assert.ok(x === 100 || x === 149, `${nom}: (${x}, ${y}) found on a piece`);
          sautes.push(`${nom}: (${x}, ${y})`);
          await page.mouse.click(...pixelDe(300, 100).map((c) => (c + 0.5) / d));
          await attendsLignes(12, 10000);
          continue;
        }
        await page.mouse.click(...souris);
        await attendsLignes(12, 10000);
        assert.equal(await page.$eval('#label1', (l) => l.hidden), true, `${nom}: (${x}, ${y})`);
        assert.deepEqual(await position('H'), attendu, `${nom}: (${x}, ${y})`);
      }
    }
    assert.ok(fractions >= 5, `${fractions} fractional corners`);
    if (sautes.length > 0) t.diagnostic(`found on the piece by the browser, not clicked: ${sautes.join('; ')}`);
    await page.$eval('#jeu', (j) => Object.assign(j.style, { position: '', left: '', top: '' }));
  });

test('the page around the game, in French: title, description, how to play, licence; light and dark', async () => {
  await ecran(TELEPHONE);
  const texte = await page.evaluate(() => ({
    h1: document.querySelector('h1').textContent,
    description: document.querySelector('meta[name=description]').content,
    chapeau: document.getElementById('description').textContent,
    regles: document.getElementById('regles').textContent.replace(/\s+/g, ' '),
    pied: document.querySelector('footer').textContent.trim(),
    // The challenges are links to boards of this page; none leads elsewhere.
    liens: [...document.querySelectorAll('a')].filter((a) => !a.getAttribute('href').startsWith('#')).length,
    ordre: [...document.querySelectorAll('h1, main, #vorel, #regles, footer')].map((e) => e.tagName + (e.id ? `#${e.id}` : '')),
  }));
  assert.equal(texte.h1, 'Vorel');
  assert.equal(texte.chapeau, texte.description);
  assert.ok(texte.description.length >= 50 && texte.description.length <= 200, texte.description);
  for (const mot of ['Comment jouer', 'destination', 'trois secondes', 'Solveur', 'RAZ', 'Tab', 'Entrée', 'Espace',
    'Échap', 'Ctrl+Z', 'Ctrl+Maj+Z', 'Ctrl+Y']) {
    assert.ok(texte.regles.includes(mot), `"${mot}" in the rules`);
  }
  assert.equal(texte.pied, 'Vorel est un logiciel libre, sous licence MIT.');
  assert.equal(texte.liens, 0);
  assert.deepEqual(texte.ordre, ['H1', 'MAIN', 'SECTION#vorel', 'SECTION#regles', 'FOOTER']);

  // The window is painted the same in either scheme; the page around follows
  // the reader's.
  const schema = async (valeur) => {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: valeur }]);
    const f = await fenetre();
    // Whole pixels inside the window: none of its frame.
    const clip = { x: Math.ceil(f.left), y: Math.ceil(f.top), width: Math.floor(f.width) - 1, height: Math.floor(f.height) - 1 };
    const png = await page.screenshot({ encoding: 'base64', clip });
    const page_ = await page.evaluate(() => [getComputedStyle(document.body).backgroundColor,
      getComputedStyle(document.body).color]);
    return { png, page_ };
  };
  const clair = await schema('light');
  const sombre = await schema('dark');
  await page.emulateMediaFeatures([]);
  assert.deepEqual(clair.page_, ['rgb(255, 255, 255)', 'rgb(27, 27, 27)']);
  assert.deepEqual(sombre.page_, ['rgb(22, 22, 22)', 'rgb(232, 232, 232)']);
  assert.ok(clair.png === sombre.png, 'the window looks the same in the dark scheme');
});
