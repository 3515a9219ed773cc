// SPDX-License-Identifier: MIT
// The page played in headless Chromium as a player would: the home board,
// slides, the destination prompt, "RAZ", the solver and its playback.
'use strict';
const { test, before, after, beforeEach, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { ouvre } = require('./navigateur.js');

const SOLVEUR = process.env.VOREL_SOLVEUR || '';
const ACCUEIL = ['ABBC', 'ABBC', 'DEEF', 'DGHF', 'I**J'];
const HOME = { A: [50, 50], B: [100, 50], C: [200, 50], D: [50, 150], E: [100, 150],
  F: [200, 150], G: [100, 200], H: [150, 200], I: [50, 250], J: [200, 250] };
const image = (lignes) => [...lignes, ''];

let o;
let page;
before(async () => {
  o = await ouvre();
  page = o.page;
});
after(async () => {
  if (o) await o.ferme();
});
// Every test starts from a fresh page, and none may leave an error behind.
beforeEach(async () => {
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('html[data-pret="1"]');
});
afterEach(() => {
  assert.deepEqual(o.erreurs, []);
  assert.deepEqual(o.externes, []);
});

// The board log as its lines; an empty box has none.
const lignes = () => page.$eval('#memo1', (m) => (m.value === '' ? [] : m.value.split('\n')));
const position = (l) => page.$eval(`#pion-${l}`, (p) => [p.offsetLeft, p.offsetTop]);
const visible = (id) => page.$eval(`#${id}`, (e) => e.checkVisibility());
// Resolves once the board log holds n lines.
const attendsLignes = (n, timeout = 30000) =>
  page.waitForFunction((k) => {
    const v = document.getElementById('memo1').value;
    return (v === '' ? 0 : v.split('\n').length) >= k;
  }, { timeout }, n);

async function clicPion(l) {
  const avant = (await lignes()).length;
  await page.click(`#pion-${l}`);
  await attendsLignes(avant + 6);
}

// A mouse-down on the window's free area, in its client pixels.
async function clicFenetre(x, y, button = 'left') {
  const cible = await page.evaluate((cx, cy) => {
    const r = document.getElementById('vorel').getBoundingClientRect();
    return document.elementFromPoint(r.left + cx, r.top + cy).id;
  }, x, y);
  assert.equal(cible, 'vorel', `(${x}, ${y}) is not on the free area`);
  const r = await page.$eval('#vorel', (v) => v.getBoundingClientRect().toJSON());
  await page.mouse.click(r.left + x + 0.5, r.top + y + 0.5, { button });
}

function rapportNatif(jeu) {
  return execFileSync(SOLVEUR, [jeu], { encoding: 'utf8' }).trimEnd().split('\n');
}
function coupsNatifs(jeu) {
  return execFileSync(SOLVEUR, ['--coups', jeu], { encoding: 'utf8' }).trim().split(/\s+/).filter(Boolean);
}
// The report without its two timing lines.
const sansDurees = (r) => r.filter((l) => !/^Solution trouvée en |^Durée de résolution:/.test(l));

test('the home board: window, controls, pieces and the hidden solver window', async () => {
  assert.equal(await page.$eval('html', (h) => h.lang), 'fr');
  assert.equal(await page.title(), 'Vorel');
  const boite = await page.$eval('#vorel', (v) => [v.offsetWidth, v.offsetHeight]);
  assert.deepEqual(boite, [571, 361]);

  for (const [l, [x, y]] of Object.entries(HOME)) {
    const p = await page.$eval(`#pion-${l}`, (e) => {
      const s = getComputedStyle(e);
      return [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight, s.backgroundColor,
        s.borderTopWidth, s.borderLeftStyle, s.borderBottomColor];
    });
    const taille = { B: [100, 100], E: [100, 50], G: [50, 50], H: [50, 50], I: [50, 50], J: [50, 50] }[l] || [50, 100];
    const couleur = l === 'B' ? 'rgb(255, 0, 0)' : l === 'E' ? 'rgb(0, 128, 128)'
      : 'GHIJ'.includes(l) ? 'rgb(166, 202, 240)' : 'rgb(0, 255, 255)';
    assert.deepEqual(p, [x, y, ...taille, couleur, '1px', 'solid', 'rgb(0, 0, 0)'], `piece ${l}`);
  }

  const controles = [
    ['label1', 48, 8, null, null, 'Cliquez sur la destination', false, 'rgb(255, 0, 0)', '21px'],
    ['label2', 328, 280, null, null, 'Patience...', false, 'rgb(255, 0, 0)', '21px'],
    ['lbljeu', 43, 335, null, null, 'Cliquez sur les plaques pour jouer', true, 'rgb(0, 0, 0)', '16px'],
    ['btn-raz', 331, 16, 75, 25, 'RAZ', true],
    ['memo1', 440, 0, 129, 356, null, true, null, '16px'],
    ['button2', 336, 112, 79, 25, 'Joue Solution', false],
    ['solveur', 331, 320, 75, 25, 'Solveur', true],
  ];
  for (const [id, x, y, w, h, texte, vu, couleur, police] of controles) {
    await page.$eval(`#${id}`, (e) => { e.hidden = false; });  // measured shown, then put back
    const c = await page.$eval(`#${id}`, (e) => {
      const s = getComputedStyle(e);
      return { x: e.offsetLeft, y: e.offsetTop, w: e.offsetWidth, h: e.offsetHeight,
        texte: e.textContent, couleur: s.color, police: s.fontSize };
    });
    await page.$eval(`#${id}`, (e, v) => { e.hidden = !v; }, vu);
    assert.deepEqual([c.x, c.y], [x, y], id);
    if (w !== null) assert.deepEqual([c.w, c.h], [w, h], id);
    if (texte !== null) assert.equal(c.texte, texte, id);
    if (couleur) assert.equal(c.couleur, couleur, id);
    if (police) assert.equal(c.police, police, id);
    assert.equal(await visible(id), vu, id);
  }
  assert.equal(await page.$eval('#memo1', (m) => m.value), 'Solution\n');
  assert.equal(await page.$eval('#memo1', (m) => getComputedStyle(m).overflowY), 'scroll');

  // The solver window exists, hidden, as created.
  assert.equal(await visible('frm-solveur'), false);
  assert.equal(await page.$eval('#memo-solveur', (m) => m.value), 'Memo1');
  assert.equal(await page.$eval('#cherche', (b) => b.textContent), 'Cherche');
  assert.equal(await page.$eval('#verbose', (l) => l.textContent), 'Verbose');
  assert.equal(await page.$eval('#checkbox1', (c) => c.checked), true);

  // The icon comes from the site itself.
  const icone = await page.evaluate(async () => {
    const r = await fetch(document.querySelector('link[rel=icon]').href);
    return [r.status, r.headers.get('content-type')];
  });
  assert.deepEqual(icone, [200, 'image/svg+xml']);
});

test('a click slides the piece in 50 painted steps, then logs the board', async () => {
  // At home, pieces with no free direction stay, and the board is logged all the same.
  for (const l of 'ABCDEF') {
    await clicPion(l);
    assert.deepEqual(await position(l), HOME[l], l);
  }
  assert.equal((await lignes()).length, 2 + 6 * 6);
  assert.deepEqual((await lignes()).slice(-6), image(ACCUEIL));

  await page.evaluate(() => {
    const i = document.getElementById('pion-I');
    window.pas = [];
    window.images = 0;
    new MutationObserver(() => window.pas.push(i.offsetLeft)).observe(i, { attributes: true });
    const compte = () => { window.images++; requestAnimationFrame(compte); };
    requestAnimationFrame(compte);
  });
  await clicPion('I');
  const { pas, images } = await page.evaluate(() => ({ pas: window.pas, images: window.images }));
  // The page saw every one-pixel step: the core let it run after each.
  assert.deepEqual(pas, Array.from({ length: 50 }, (_, k) => 51 + k));
  assert.ok(images >= 2, `the browser painted ${images} frames during the slide`);
  assert.deepEqual(await position('I'), [100, 250]);
  const l = await lignes();
  assert.equal(l.length, 2 + 7 * 6);
  assert.deepEqual(l.slice(-6), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', '*I*J']));
});

// I stands at (2, 5) with both (1, 5) and (3, 5) free: a click on it asks.
const invites = [
  { nom: 'in the cell on the left', x: 75, y: 275, fin: [50, 250], bas: 'I**J' },
  { nom: 'in the cell on the right', x: 175, y: 275, fin: [150, 250], bas: '**IJ' },
  { nom: 'with the right button on the left', x: 75, y: 275, bouton: 'right', fin: [50, 250], bas: 'I**J' },
  { nom: 'above, in the piece\'s own columns', x: 125, y: 40, fin: [100, 250], bas: '*I*J' },
  { nom: 'on the right band\'s strict bound', x: 150, y: 275, fin: [100, 250], bas: '*I*J' },
  { nom: 'below the board, towards a wall', x: 125, y: 320, fin: [100, 250], bas: '*I*J' },
];
for (const c of invites) {
  test(`the destination prompt: a click ${c.nom}`, async () => {
    await clicPion('I');
    const avant = (await lignes()).length;
    await page.click('#pion-I');
    await page.waitForSelector('#label1', { visible: true });
    await clicFenetre(c.x, c.y, c.bouton);
    await attendsLignes(avant + 6);
    assert.equal(await visible('label1'), false);
    assert.deepEqual(await position('I'), c.fin);
    assert.deepEqual((await lignes()).slice(-6), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', c.bas]));
  });
}

test('the destination prompt gives up after 3 s without a click', async () => {
  await clicPion('I');
  await page.evaluate(() => {
    const l = document.getElementById('label1');
    window.invite = [];
    new MutationObserver(() => window.invite.push([l.hidden, performance.now()])).observe(l, { attributes: true });
  });
  const avant = (await lignes()).length;
  await page.click('#pion-I');
  await attendsLignes(avant + 6, 15000);
  const invite = await page.evaluate(() => window.invite);
  assert.deepEqual(invite.map(([cache]) => cache), [false, true]);
  assert.ok(invite[1][1] - invite[0][1] >= 2990, `the prompt lasted ${invite[1][1] - invite[0][1]} ms`);
  assert.deepEqual(await position('I'), [100, 250]);
  assert.deepEqual((await lignes()).slice(-6), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', '*I*J']));
});

test('"RAZ" empties the log and puts every piece home', async () => {
  await clicPion('I');
  await clicPion('J');  // its one way is now left
  assert.deepEqual(await position('J'), [150, 250]);
  await page.click('#btn-raz');
  await page.waitForFunction(() => document.getElementById('memo1').value === '');
  for (const [l, p] of Object.entries(HOME)) assert.deepEqual(await position(l), p, l);
  // The board is home too: I has one way again, and the log starts afresh.
  await clicPion('I');
  assert.deepEqual(await lignes(), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', '*I*J']));
});

test('"Solveur" from home plays the 116 moves of vorel-solveur to the exit', { timeout: 300000 }, async (t) => {
  await page.evaluate(() => {
    const l2 = document.getElementById('label2');
    const lj = document.getElementById('lbljeu');
    window.etiquettes = [];
    // Each record is one change: the label is shown when it was hidden.
    const note = (rs) => rs.forEach((r) => window.etiquettes.push([r.target.id, r.oldValue !== null]));
    const regarde = { attributes: true, attributeFilter: ['hidden'], attributeOldValue: true };
    const o = new MutationObserver(note);
    o.observe(l2, regarde);
    o.observe(lj, regarde);
    window.images = 0;
    window.patience = 0;  // frames drawn with "Patience..." up
    const compte = () => {
      window.images++;
      if (!l2.hidden) window.patience++;
      requestAnimationFrame(compte);
    };
    requestAnimationFrame(compte);
  });
  await page.click('#solveur');
  await page.waitForFunction(() => window.etiquettes.length >= 4 && !document.getElementById('lbljeu').hidden,
    { timeout: 280000, polling: 500 });
  const { etiquettes, images, patience } = await page.evaluate(
    () => ({ etiquettes: window.etiquettes, images: window.images, patience: window.patience }));
  // "Patience..." up and the hint down during the search, then the reverse.
  assert.deepEqual(etiquettes, [['label2', true], ['lbljeu', false], ['label2', false], ['lbljeu', true]]);
  assert.ok(patience >= 1, '"Patience..." was drawn before the search');

  const journal = await lignes();
  const etapes = journal.filter((l) => l.startsWith('Etape;'));
  assert.equal(etapes.length, 116);
  assert.equal(etapes[0], 'Etape;1, action:I1');
  etapes.forEach((l, k) => assert.match(l, new RegExp(`^Etape;${k + 1}, action:[A-J][1-4]$`)));
  // Each announced move is followed by its board picture.
  const k0 = journal.indexOf(etapes[0]);
  assert.equal(journal.length, k0 + 116 * 7);
  const fin = journal.slice(-6);
  assert.deepEqual(fin.slice(3, 5).map((r) => r.slice(1, 3)), ['BB', 'BB']);
  assert.deepEqual(await position('B'), [100, 200]);
  assert.ok(images > 116, `the browser painted ${images} frames during the playback`);

  if (!SOLVEUR) {
    t.skip('VOREL_SOLVEUR is not set: no native solver to compare with');
    return;
  }
  const actions = etapes.map((l) => l.slice(-2));
  assert.deepEqual(actions, coupsNatifs(ACCUEIL.join('')));
  const rapport = await page.$eval('#memo-solveur', (m) => m.value.split('\n'));
  assert.equal(rapport[0], 'Memo1');
  assert.deepEqual(sansDurees(rapport.slice(1)), sansDurees(rapportNatif(ACCUEIL.join(''))));

  // On the solved board the search returns at once: nothing is played.
  await page.click('#solveur');
  await page.waitForFunction(() => window.etiquettes.length >= 8 && !document.getElementById('lbljeu').hidden);
  assert.deepEqual(await lignes(), journal);
});

test('"RAZ" during the playback stops it and resets the board', { timeout: 120000 }, async (t) => {
  await clicPion('I');
  await page.click('#solveur');
  await page.waitForFunction(() => document.getElementById('memo1').value.includes('Etape;3,'), { timeout: 60000 });
  await page.click('#btn-raz');
  await page.waitForFunction(() => document.getElementById('memo1').value === ''
    && !document.getElementById('lbljeu').hidden, { timeout: 60000 });
  for (const [l, p] of Object.entries(HOME)) assert.deepEqual(await position(l), p, l);
  // No move comes after the reset, and pieces answer clicks again.
  await clicPion('I');
  assert.deepEqual(await lignes(), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', '*I*J']));

  if (!SOLVEUR) {
    t.skip('VOREL_SOLVEUR is not set: no native solver to compare with');
    return;
  }
  const jeu = 'ABBCABBCDEEFDGHF*I*J';
  const rapport = await page.$eval('#memo-solveur', (m) => m.value.split('\n').slice(1));
  assert.deepEqual(sansDurees(rapport), sansDurees(rapportNatif(jeu)));
  const coups = rapport.at(-1).match(/../g).reverse();
  assert.deepEqual(coups, coupsNatifs(jeu));
});

test('the hidden solver window: "Verbose" follows its box from the first click, "Cherche" moves nothing',
  { timeout: 120000 }, async () => {
    const cherche = async () => {
      const avant = await page.$eval('#memo-solveur', (m) => m.value.length);
      await page.$eval('#cherche', (b) => b.click());
      await page.waitForFunction((n) => document.getElementById('memo-solveur').value.length > n,
        { timeout: 100000 }, avant);
      return page.$eval('#memo-solveur', (m, n) => m.value.slice(n + 1).split('\n'), avant);
    };
    // Ticked at creation, but the search is quiet.
    const muet = await cherche();
    assert.ok(muet.length < 2000, `${muet.length} lines`);
    await page.$eval('#checkbox1', (c) => c.click());
    assert.equal(await page.$eval('#checkbox1', (c) => c.checked), false);
    assert.equal((await cherche()).length, muet.length);
    await page.$eval('#checkbox1', (c) => c.click());
    const bavard = await cherche();
    assert.ok(bavard.length > 100 * muet.length, `${bavard.length} lines`);
    assert.deepEqual(bavard.at(-1), muet.at(-1));
    for (const [l, p] of Object.entries(HOME)) assert.deepEqual(await position(l), p, l);
    assert.equal(await page.$eval('#memo1', (m) => m.value), 'Solution\n');
  });

test('the site loads nothing from outside', () => {
  const html = fs.readFileSync(require('node:path').join(require('./navigateur.js').SITE, 'index.html'), 'utf8');
  assert.doesNotMatch(html, /(src|href)="(https?:)?\/\//);
});
