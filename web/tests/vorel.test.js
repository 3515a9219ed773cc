// SPDX-License-Identifier: MIT
// The page played in headless Chromium as a player would: the home board,
// slides, the destination prompt, "RAZ", the solver and its playback; with
// the keyboard alone; as a screen reader sees it.
'use strict';
const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { pageDuFichier, recharge, couleurs, rendu } = require('./navigateur.js');

const SOLVEUR = process.env.VOREL_SOLVEUR || '';
const ACCUEIL = ['ABBC', 'ABBC', 'DEEF', 'DGHF', 'I**J'];
const HOME = { A: [50, 50], B: [100, 50], C: [200, 50], D: [50, 150], E: [100, 150],
  F: [200, 150], G: [100, 200], H: [150, 200], I: [50, 250], J: [200, 250] };
const image = (lignes) => [...lignes, ''];

// Every test starts from a fresh page, and none may leave an error behind.
let page;
const o = pageDuFichier((p) => {
  page = p;
});
beforeEach(() => recharge(page));

// The board log as its lines; an empty box has none.
const lignes = () => page.$eval('#memo1', (m) => (m.textContent === '' ? [] : m.textContent.split('\n')));
// An element's rectangle in the window's client pixels, [left, top, width,
// height], whatever element it is placed in.
const rectangle = (selecteur) => page.$eval(selecteur, (e) => {
  const v = document.getElementById('vorel').getBoundingClientRect();
  const r = e.getBoundingClientRect();
  return [r.left - v.left, r.top - v.top, r.width, r.height];
});
const position = async (l) => (await rectangle(`#pion-${l}`)).slice(0, 2);
const visible = (id) => page.$eval(`#${id}`, (e) => e.checkVisibility());
// Resolves once the board log holds n lines.
const attendsLignes = (n, timeout = 30000) =>
  page.waitForFunction((k) => {
    const v = document.getElementById('memo1').textContent;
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
  assert.ok(['vorel', 'plateau'].includes(cible), `(${x}, ${y}) is not on the free area`);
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

  assert.deepEqual(await rectangle('#plateau'), [50, 50, 200, 250]);
  for (const [l, [x, y]] of Object.entries(HOME)) {
    const p = [...await rectangle(`#pion-${l}`), ...await page.$eval(`#pion-${l}`, (e) => {
      const s = getComputedStyle(e);
      return [s.backgroundColor, s.borderTopWidth, s.borderLeftStyle, s.borderBottomColor];
    })];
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
  assert.equal(await page.$eval('#memo1', (m) => m.textContent), 'Solution\n');
  assert.equal(await page.$eval('#memo1', (m) => getComputedStyle(m).overflowY), 'scroll');

  // The solver window exists, hidden, as created.
  assert.equal(await visible('frm-solveur'), false);
  assert.equal(await page.$eval('#memo-solveur', (m) => m.value), 'Memo1');
  assert.equal(await page.$eval('#cherche', (b) => b.textContent), 'Cherche');
  assert.equal(await page.$eval('#verbose', (l) => l.textContent), 'Verbose');
  assert.equal(await page.$eval('#checkbox1', (c) => c.checked), true);
  // At its places, measured shown, then put back.
  const solveur = await page.evaluate(() => {
    const f = document.getElementById('frm-solveur');
    f.hidden = false;
    const r = ['memo-solveur', 'cherche', 'verbose'].map((id) => {
      const e = document.getElementById(id);
      return [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight];
    });
    r.unshift([f.offsetWidth, f.offsetHeight]);
    f.hidden = true;
    return r;
  });
  assert.deepEqual(solveur, [[604, 659], [16, 8, 321, 641], [392, 24, 75, 25], [376, 80, 97, 17]]);
  // The toolbar's copies of the window's buttons say what the window says.
  for (const [copie, bouton] of [['raz-barre', 'btn-raz'], ['solveur-barre', 'solveur']])
    assert.equal(await page.$eval(`#${copie}`, (b) => b.textContent), await page.$eval(`#${bouton}`, (b) => b.textContent));

  // The icon comes from the site itself.
  const icone = await page.evaluate(async () => {
    const r = await fetch(document.querySelector('link[rel=icon]').href);
    return [r.status, r.headers.get('content-type')];
  });
  assert.deepEqual(icone, [200, 'image/svg+xml']);
});

test('a click slides the piece 50 one-pixel steps, painted a frame\'s worth at a time, then logs the board', async () => {
  // At home, pieces with no free direction stay, and the board is logged all the same.
  for (const l of 'ABCDEF') {
    await clicPion(l);
    assert.deepEqual(await position(l), HOME[l], l);
  }
  assert.equal((await lignes()).length, 2 + 6 * 6);
  assert.deepEqual((await lignes()).slice(-6), image(ACCUEIL));

  await page.evaluate(() => {
    const i = document.getElementById('pion-I');
    const v = document.getElementById('vorel');
    window.pas = [];
    window.images = 0;
    new MutationObserver(() => window.pas.push(i.getBoundingClientRect().left - v.getBoundingClientRect().left))
      .observe(i, { attributes: true });
    const compte = () => { window.images++; requestAnimationFrame(compte); };
    requestAnimationFrame(compte);
  });
  await clicPion('I');
  const { pas, images } = await page.evaluate(() => ({ pas: window.pas, images: window.images }));
  // The first step at once, then the others as the frames come, at most 13
  // a frame: four frames at least after the first step.
  assert.equal(pas[0], 51, JSON.stringify(pas));
  assert.equal(pas.at(-1), 100, JSON.stringify(pas));
  assert.ok(pas.every((x, k) => k === 0 || (x > pas[k - 1] && x - pas[k - 1] <= 13)), JSON.stringify(pas));
  assert.ok(pas.length >= 5, JSON.stringify(pas));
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
  await page.waitForFunction(() => document.getElementById('memo1').textContent === '');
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

  // The native solver is part of every run: none given fails, never skips.
  assert.ok(SOLVEUR, 'VOREL_SOLVEUR must name the native vorel-solveur (scripts/test-web.sh sets it)');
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
  await page.waitForFunction(() => document.getElementById('memo1').textContent.includes('Etape;3,'), { timeout: 60000 });
  await page.click('#btn-raz');
  await page.waitForFunction(() => document.getElementById('memo1').textContent === ''
    && !document.getElementById('lbljeu').hidden, { timeout: 60000 });
  for (const [l, p] of Object.entries(HOME)) assert.deepEqual(await position(l), p, l);
  // No move comes after the reset, and pieces answer clicks again.
  await clicPion('I');
  assert.deepEqual(await lignes(), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', '*I*J']));

  // The native solver is part of every run: none given fails, never skips.
  assert.ok(SOLVEUR, 'VOREL_SOLVEUR must name the native vorel-solveur (scripts/test-web.sh sets it)');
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
    assert.equal(await page.$eval('#memo1', (m) => m.textContent), 'Solution\n');
  });

test('the hidden "Cherche" searches only at rest: pressed during a slide or the prompt, it does nothing',
  { timeout: 120000 }, async () => {
    const rapport = () => page.$eval('#memo-solveur', (m) => m.value);
    // Pressed at the first step of I's slide: the core takes it before the second.
    await page.evaluate(() => {
      const i = document.getElementById('pion-I');
      const o = new MutationObserver(() => {
        o.disconnect();
        window.pasAuClic = i.style.left;
        document.getElementById('cherche').click();
      });
      o.observe(i, { attributes: true });
    });
    await clicPion('I');
    assert.equal(await page.evaluate(() => window.pasAuClic), '1px', 'pressed during the slide');
    assert.deepEqual(await position('I'), [100, 250]);
    assert.equal(await rapport(), 'Memo1', 'during a slide');

    // Pressed while the prompt waits, which a click then answers.
    const avant = (await lignes()).length;
    await page.click('#pion-I');
    await page.waitForSelector('#label1', { visible: true });
    await page.$eval('#cherche', (b) => b.click());
    await clicFenetre(75, 275);
    await attendsLignes(avant + 6);
    assert.deepEqual(await position('I'), [50, 250]);
    assert.equal(await rapport(), 'Memo1', 'during the prompt');

    // At rest it searches, and moves nothing.
    await page.$eval('#cherche', (b) => b.click());
    await page.waitForFunction(() => document.getElementById('memo-solveur').value.length > 5, { timeout: 100000 });
    assert.deepEqual(await position('I'), [50, 250]);
    assert.deepEqual((await lignes()).slice(-6), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', 'I**J']));
  });

test('the board log grows at its end alone: what it holds is neither rewritten nor laid out again; '
  + 'it stays an editable text box that shows its end', { timeout: 60000 }, async () => {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const mises = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'LayoutCount')
    .value;
  try {
    // A long log, through the page's own calls as the game makes them: a
    // board written at the end of each task.
    await page.evaluate(async () => {
      for (let i = 0; i < 30000; i++) {
        Vorel.page.ajouteLigne(i % 6 === 5 ? '' : 'ABBC');
        if (i % 6 === 5) Vorel.page.ecrit();
      }
      Vorel.page.ecrit();
      const memo = document.getElementById('memo1');
      window.premier = memo.firstChild.firstChild;
      window.premierTexte = window.premier.data;
      window.changes = [];
      new MutationObserver((rs) => rs.forEach((r) => window.changes.push(r))).observe(memo,
        { subtree: true, childList: true, characterData: true });
    });
    assert.equal((await lignes()).length, 2 + 30000);

    // Twenty batches of lines written in one go: no layout forced by any.
    const avant = await mises();
    await page.evaluate(() => {
      for (let k = 0; k < 20; k++) {
        Vorel.page.ajouteLigne('ABBC');
        Vorel.page.ecrit();
      }
    });
    const layouts = (await mises()) - avant;
    assert.ok(layouts <= 2, `${layouts} layouts for 20 batches`);

    // A move logs its board: only the last block of lines changes, and it
    // is a small one; the first is the very same text as before.
    await clicPion('I');
    const suivi = await page.evaluate(() => {
      const memo = document.getElementById('memo1');
      const cibles = window.changes.map((r) => (r.type === 'characterData' ? r.target.data.split('\n').length : 0));
      return {
        premier: memo.firstChild.firstChild === window.premier && window.premier.data === window.premierTexte,
        cibles: window.changes.map((r) => [r.type, [memo, memo.lastChild, memo.lastChild.firstChild].includes(r.target)]),
        plus: Math.max(...cibles),
        blocs: memo.children.length,
      };
    });
    assert.equal(suivi.premier, true);
    assert.ok(suivi.cibles.length > 0 && suivi.cibles.every(([, fin]) => fin), JSON.stringify(suivi.cibles));
    assert.ok(suivi.plus <= 201, `a block of ${suivi.plus} lines rewritten`);
    assert.ok(suivi.blocs >= 100, `${suivi.blocs} blocks`);
    assert.deepEqual((await lignes()).slice(-7), ['ABBC', ...image(['ABBC', 'ABBC', 'DEEF', 'DGHF', '*I*J'])]);
    // Its end in view, once painted.
    await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
    const [haut, vue, tout] = await page.$eval('#memo1', (m) => [m.scrollTop, m.clientHeight, m.scrollHeight]);
    assert.ok(tout > 100 * vue && haut + vue >= tout - 1, `${haut} + ${vue} of ${tout}`);

    // Typed into as a text box, then written after.
    await page.$eval('#memo1', (m) => {
      m.focus();
      getSelection().collapse(m.lastChild.lastChild, m.lastChild.lastChild.length);
    });
    await page.keyboard.type('note');
    await clicPion('J');
    const fin = await lignes();
    assert.match(fin.at(-8), /note$/);
    assert.deepEqual(fin.slice(-6), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', '*IJ*']));
  } finally {
    await cdp.detach();
  }
});

test('the board log\'s text, as a screen reader reads it and as a copy takes it, is its lines across its blocks',
  async () => {
    // Over two block boundaries, through the page's own calls.
    const attendues = ['Solution', ''];
    await page.evaluate(async () => {
      for (let i = 0; i < 600; i++) {
        Vorel.page.ajouteLigne(i % 6 === 5 ? '' : `L${i}`);
        if (i % 6 === 5) Vorel.page.ecrit();
      }
      Vorel.page.ecrit();
    });
    for (let i = 0; i < 600; i++) attendues.push(i % 6 === 5 ? '' : `L${i}`);
    const lu = await page.$eval('#memo1', (m) => {
      const s = getSelection();
      s.selectAllChildren(m);
      const copie = s.toString();
      s.removeAllRanges();
      // Shown as one text would be: as many lines, as high.
      const blocs = [...m.childNodes];
      const hauteurs = [m.scrollHeight];
      m.replaceChildren(m.textContent);
      hauteurs.push(m.scrollHeight);
      m.replaceChildren(...blocs);
      return { texte: m.textContent, lu: m.innerText, copie, blocs: m.childElementCount, hauteurs };
    });
    assert.ok(lu.blocs >= 3, `${lu.blocs} blocks`);
    assert.deepEqual(lu.texte.split('\n'), attendues);
    assert.deepEqual(lu.lu.split('\n'), attendues, 'innerText');
    // A copy leaves out the last line end, which draws no line.
    assert.deepEqual(lu.copie.split('\n'), attendues.slice(0, -1), 'a copy');
    assert.equal(lu.hauteurs[0], lu.hauteurs[1], 'shown as one text');
  });

test('the board log: a click gives it the caret alone, as on the desktop; the keyboard, a visible focus', async () => {
  const focus = () => page.$eval('#memo1', (m) => [document.activeElement === m, getComputedStyle(m).outlineStyle]);
  const r = await page.$eval('#memo1', (m) => m.getBoundingClientRect().toJSON());
  await page.mouse.click(r.left + r.width / 2, r.top + r.height / 2);
  assert.deepEqual(await focus(), [true, 'none'], 'clicked');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'solveur');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.deepEqual(await focus(), [true, 'auto'], 'by the keyboard');
  // Clicked again: the caret alone again.
  await page.mouse.click(r.left + r.width / 2, r.top + 10);
  assert.deepEqual(await focus(), [true, 'none'], 'clicked again');
});

test('a right click opens no menu anywhere in the window, but for the log\'s own', async () => {
  await page.evaluate(() => {
    window.menus = [];
    // After the page's own handlers: whether the browser would still show its menu.
    window.addEventListener('contextmenu', (e) => window.menus.push([e.target.closest('[id]').id, e.defaultPrevented]));
  });
  const milieu = async (id) => {
    const r = await page.$eval(`#${id}`, (e) => e.getBoundingClientRect().toJSON());
    return [r.left + r.width / 2, r.top + r.height / 2];
  };
  const v = await page.$eval('#vorel', (e) => e.getBoundingClientRect().toJSON());
  const cibles = [
    ['pion-B', await milieu('pion-B')], ['pion-I', await milieu('pion-I')], ['lbljeu', await milieu('lbljeu')],
    ['btn-raz', await milieu('btn-raz')], ['solveur', await milieu('solveur')],
    ['plateau', [v.left + 125, v.top + 275]], ['vorel', [v.left + 300, v.top + 100]],
    ['memo1', await milieu('memo1')],
  ];
  for (const [, [x, y]] of cibles) await page.mouse.click(x, y, { button: 'right' });
  assert.deepEqual(await page.evaluate(() => window.menus), cibles.map(([id]) => [id, id !== 'memo1']));
  // Nothing was played by those clicks.
  assert.deepEqual(await lignes(), ['Solution', '']);
  for (const [l, p] of Object.entries(HOME)) assert.deepEqual(await position(l), p, l);
});

test('a slide yields to the browser without a timer: no setTimeout(0) behind its steps', async () => {
  await page.evaluate(() => {
    window.minuteries = 0;
    const minuterie = window.setTimeout;
    window.setTimeout = (f, ms, ...args) => {
      if (!(ms > 0)) window.minuteries++;
      return minuterie(f, ms, ...args);
    };
    const i = document.getElementById('pion-I');
    window.pas = 0;
    new MutationObserver(() => window.pas++).observe(i, { attributes: true });
  });
  await clicPion('I');
  // The first step, then four frames' worth at least.
  const [pas, minuteries] = await page.evaluate(() => [window.pas, window.minuteries]);
  assert.ok(pas >= 5, `${pas} updates`);
  assert.equal(minuteries, 0);
});

test('a page that paints no frame still plays: hidden, or left without frames while it waits for one', async () => {
  for (const cachee of [true, false]) {
    await recharge(page);
    await page.evaluate((c) => {
      window.requestAnimationFrame = () => 0;
      if (c) Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    }, cachee);
    // Waited for by a timer: the waits by frame would wait for ever too.
    for (const l of 'IJ') {
      const avant = (await lignes()).length;
      await page.click(`#pion-${l}`);
      await page.waitForFunction((k) => document.getElementById('memo1').textContent.split('\n').length >= k,
        { polling: 50, timeout: 20000 }, avant + 6);
    }
    assert.deepEqual([await position('I'), await position('J')], [[100, 250], [150, 250]], `hidden: ${cachee}`);
    assert.deepEqual((await lignes()).slice(-6), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', '*IJ*']), `hidden: ${cachee}`);
  }
});

test('the site loads nothing from outside', () => {
  const html = fs.readFileSync(require('node:path').join(require('./navigateur.js').SITE, 'index.html'), 'utf8');
  assert.doesNotMatch(html, /(src|href)="(https?:)?\/\//);
  // Nor anything a strict Content-Security-Policy would refuse: no inline
  // script, no handler in an attribute.
  assert.doesNotMatch(html, /<script(?![^>]*\ssrc=)[^>]*>/);
  assert.doesNotMatch(html, /\son[a-z]+=/i);
});

// The keyboard and screen readers.
const AXE = require.resolve('axe-core/axe.min.js');
const actif = () => page.evaluate(() => document.activeElement.id);
// The cell under the cursor, once it is there.
const curseurSur = (x, y) => page.waitForFunction((cx, cy) => {
  const v = document.getElementById('vorel').getBoundingClientRect();
  const r = document.getElementById('curseur').getBoundingClientRect();
  return r.left - v.left === 50 * cx && r.top - v.top === 50 * cy;
}, { timeout: 5000 }, x, y);
async function touches(...noms) {
  for (const n of noms) await page.keyboard.press(n);
}
// Ctrl with a key, and Shift if asked.
async function controle(cle, shift = false) {
  await page.keyboard.down('Control');
  if (shift) await page.keyboard.down('Shift');
  await page.keyboard.press(cle);
  if (shift) await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
}
// The colours painted at these points of the window, [r, g, b] each.
async function pixels(points) {
  await rendu(page);
  const v = await page.$eval('#vorel', (e) => e.getBoundingClientRect().toJSON());
  return couleurs(page, { x: v.left, y: v.top, width: v.width, height: v.height }, points);
}
// The node of the accessibility tree with this role and name.
function noeud(arbre, role, nom) {
  if (arbre.role === role && arbre.name === nom) return arbre;
  for (const e of arbre.children || []) {
    const n = noeud(e, role, nom);
    if (n) return n;
  }
  return null;
}
// The ten pieces as a screen reader sees them, in the board group.
async function piecesLues() {
  const plateau = noeud(await page.accessibility.snapshot(), 'group', 'Plateau');
  assert.ok(plateau, 'no group "Plateau"');
  return plateau.children.map((n) => [n.role, n.name, n.description]);
}
const DESCRIPTIONS = {
  A: 'verticale, colonne 1, lignes 1 et 2', B: 'carré, colonnes 2 et 3, lignes 1 et 2',
  C: 'verticale, colonne 4, lignes 1 et 2', D: 'verticale, colonne 1, lignes 3 et 4',
  E: 'horizontale, colonnes 2 et 3, ligne 3', F: 'verticale, colonne 4, lignes 3 et 4',
  G: 'petite, colonne 2, ligne 4', H: 'petite, colonne 3, ligne 4', I: 'petite, colonne 1, ligne 5',
  J: 'petite, colonne 4, ligne 5',
};
const lus = (d) => Object.entries(d).map(([l, t]) => ['button', `Pièce ${l}`, t]);

test('the keyboard: the board is the window\'s last tab stop and alone shows the cell cursor, which stops at the edges',
  async () => {
    await page.evaluate(() => {
      window.touches = [];  // seen after every handler: [key, the page kept from scrolling]
      window.addEventListener('keydown', (e) => window.touches.push([e.key, e.defaultPrevented]));
    });
    const vus = [];
    for (let k = 0; k < 4; k++) {
      await page.keyboard.press('Tab');
      vus.push([await actif(), await visible('curseur')]);
    }
    assert.deepEqual(vus, [['btn-raz', false], ['memo1', false], ['solveur', false], ['plateau', true]]);
    assert.deepEqual(await rectangle('#curseur'), [50, 50, 50, 50]);
    const style = await page.$eval('#curseur', (c) => {
      const s = getComputedStyle(c);
      return [s.borderTopWidth, s.borderTopStyle, s.borderTopColor, s.boxShadow, s.pointerEvents];
    });
    assert.deepEqual(style, ['2px', 'solid', 'rgb(0, 0, 0)', 'rgb(255, 255, 255) 0px 0px 0px 2px inset', 'none']);
    // Painted above the pieces: black then white from the cell's edge, on A's colour.
    const noir = [0, 0, 0];
    const blanc = [255, 255, 255];
    assert.deepEqual(await pixels([[50, 50], [51, 98], [99, 60], [52, 52], [97, 96], [54, 54], [75, 90]]),
      [noir, noir, noir, blanc, blanc, [0, 255, 255], [0, 255, 255]]);

    // Each run ends on a cell that a cursor going past an edge never reaches.
    const courses = [
      [['ArrowLeft', 'ArrowUp', 'ArrowRight'], [2, 1]],
      [['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown'], [4, 2]],
      [['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowLeft'], [3, 5]],
      [['ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowUp'], [1, 4]],
    ];
    for (const [noms, [x, y]] of courses) {
      await touches(...noms);
      await curseurSur(x, y);
      // On an empty cell too.
      if (x === 3 && y === 5) {
        assert.deepEqual(await pixels([[150, 250], [199, 299], [153, 253], [175, 275]]),
          [noir, noir, blanc, [240, 240, 240]]);
      }
    }
    const prises = await page.evaluate(() => window.touches.filter(([k]) => k.startsWith('Arrow')));
    assert.ok(prises.length === 16 && prises.every(([, p]) => p), JSON.stringify(prises));

    // Mouse clicks on a piece, a free cell and the free area keep the focus on the board.
    const avant = (await lignes()).length;
    await page.click('#pion-A');
    await attendsLignes(avant + 6);
    await clicFenetre(125, 275);
    await clicFenetre(300, 100);
    assert.deepEqual([await actif(), await visible('curseur')], ['plateau', true]);

    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.deepEqual([await actif(), await visible('curseur')], ['solveur', false]);
    // Past the board, the pieces are no stops: the next is the board's
    // name line's « Recommencer », then the page's toolbar, under the window.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.deepEqual([await actif(), await visible('curseur')], ['recommencer', false]);
    await page.keyboard.press('Tab');
    assert.deepEqual([await actif(), await visible('curseur')], ['annuler', false]);
  });

test('the keyboard plays: Enter and Space, the prompt answered by an arrow or a click or ended by Escape, '
  + 'Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z', async () => {
  await touches('Tab', 'Tab', 'Tab', 'Tab');
  await page.evaluate(() => {
    const l = document.getElementById('label1');
    window.invite = [];
    new MutationObserver(() => window.invite.push(performance.now())).observe(l, { attributes: true });
  });
  // Keys on the board; if the piece asks, its answer: a key or a click on the window.
  const coups = [
    { nom: 'Enter on I at home', touches: ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter'],
      I: [100, 250], bas: '*I*J' },
    { nom: 'Escape ends the prompt with no move', touches: ['ArrowRight', 'Space'], reponse: 'Escape',
      I: [100, 250], bas: '*I*J' },
    { nom: 'the prompt answered by the left arrow', touches: ['Enter'], reponse: 'ArrowLeft',
      I: [50, 250], bas: 'I**J' },
    { nom: 'Enter on I again', touches: ['ArrowLeft', 'Enter'], I: [100, 250], bas: '*I*J' },
    { nom: 'the prompt answered by a click', touches: ['ArrowRight', 'Enter'], clic: [175, 275],
      I: [150, 250], bas: '**IJ' },
  ];
  for (const c of coups) {
    const avant = (await lignes()).length;
    const invites = (await page.evaluate(() => window.invite.length));
    await touches(...c.touches);
    if (c.reponse || c.clic) {
      await page.waitForSelector('#label1', { visible: true });
      if (c.reponse) await page.keyboard.press(c.reponse);
      else await clicFenetre(...c.clic);
    }
    await attendsLignes(avant + 6);
    assert.deepEqual(await position('I'), c.I, c.nom);
    assert.deepEqual((await lignes()).slice(-6), image(['ABBC', 'ABBC', 'DEEF', 'DGHF', c.bas]), c.nom);
    assert.deepEqual([await visible('label1'), await actif(), await visible('curseur')], [false, 'plateau', true],
      c.nom);
    const t = await page.evaluate(() => window.invite);
    if (c.reponse || c.clic) {
      // The answer ends the prompt at once, well before its 3 s.
      const [montre, cache] = t.slice(invites);
      assert.ok(cache - montre < 2000, `${c.nom}: the prompt lasted ${cache - montre} ms`);
    }
  }

  // Moves taken back and played again by the same slide, from the board or
  // anywhere in the page, the board log included: its text gets only the
  // boards, and the focus stays.
  const historique = [
    ['z', false, null, [100, 250], '*I*J'],
    ['y', false, 'btn-raz', [150, 250], '**IJ'],
    ['z', false, 'solveur', [100, 250], '*I*J'],
    ['z', true, null, [150, 250], '**IJ'],
    ['z', false, 'memo1', [100, 250], '*I*J'],
    ['y', false, 'memo1', [150, 250], '**IJ'],
    ['z', false, 'memo1', [100, 250], '*I*J'],
    ['z', true, 'memo1', [150, 250], '**IJ'],
    ['z', false, null, [100, 250], '*I*J'],
    ['z', false, null, [50, 250], 'I**J'],
  ];
  for (const [cle, shift, focus, I, bas] of historique) {
    const nom = `Ctrl+${shift ? 'Shift+' : ''}${cle.toUpperCase()} from ${focus || 'the board'}`;
    if (focus) await page.focus(`#${focus}`);
    const tenu = await actif();
    const avant = await lignes();
    await controle(cle === 'z' ? 'KeyZ' : 'KeyY', shift);
    await attendsLignes(avant.length + 6);
    assert.deepEqual(await position('I'), I, nom);
    assert.deepEqual(await lignes(), [...avant, ...image(['ABBC', 'ABBC', 'DEEF', 'DGHF', bas])], nom);
    assert.equal(await actif(), tenu, nom);
  }
});

test('a game won with the keyboard alone: "Solveur" by Enter, then Ctrl+Z takes the last move back',
  { timeout: 300000 }, async () => {
    await touches('Tab', 'Tab', 'Tab');
    assert.equal(await actif(), 'solveur');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('memo1').textContent.split('\n').filter(
      (l) => l.startsWith('Etape;')).length === 116 && !document.getElementById('lbljeu').hidden,
    { timeout: 280000, polling: 500 });
    const journal = await lignes();
    const k0 = journal.findIndex((l) => l.startsWith('Etape;'));
    assert.equal(journal.length, k0 + 116 * 7);
    assert.deepEqual(await position('B'), [100, 200]);

    // The last move, e.g. "B2", slides back the other way.
    const [lettre, chiffre] = journal.filter((l) => l.startsWith('Etape;')).at(-1).slice(-2);
    const [dx, dy] = { 1: [1, 0], 2: [0, 1], 3: [-1, 0], 4: [0, -1] }[chiffre];
    const [x, y] = await position(lettre);
    await controle('KeyZ');
    await attendsLignes(journal.length + 6);
    assert.deepEqual(await position(lettre), [x - 50 * dx, y - 50 * dy]);
    assert.notDeepEqual(await position('B'), [100, 200]);
    assert.deepEqual((await lignes()).slice(0, -6), journal);
  });

test('screen readers: the board group of ten described push buttons, the log, the announced labels', {
  timeout: 120000 }, async () => {
  const arbre = await page.accessibility.snapshot();
  assert.ok(noeud(arbre, 'textbox', 'Journal'));
  assert.equal(noeud(arbre, 'button', 'Cherche'), null, 'the solver window is hidden');
  assert.deepEqual(await piecesLues(), lus(DESCRIPTIONS));

  // Pressed as a screen reader presses it: I slides, its cells change.
  await page.evaluate(() => {
    const a = document.getElementById('annonce');
    window.annonces = [];
    new MutationObserver(() => window.annonces.push(a.textContent)).observe(a, { childList: true, subtree: true,
      characterData: true });
  });
  const I = await page.$('aria/Pièce I[role="button"]');
  let avant = (await lignes()).length;
  await I.evaluate((e) => e.click());
  await attendsLignes(avant + 6);
  assert.deepEqual(await position('I'), [100, 250]);
  assert.deepEqual(await piecesLues(), lus({ ...DESCRIPTIONS, I: 'petite, colonne 2, ligne 5' }));

  // Enter on the piece that holds the focus clicks it; the prompt is said at once.
  await I.focus();
  avant = (await lignes()).length;
  await page.keyboard.press('Enter');
  await page.waitForSelector('#label1', { visible: true });
  const region = await page.$eval('#annonce', (a) => [a.textContent, a.getAttribute('aria-live'), a.checkVisibility(),
    a.getBoundingClientRect().width]);
  assert.deepEqual(region, ['Cliquez sur la destination', 'assertive', true, 1]);
  await page.keyboard.press('ArrowRight');
  await attendsLignes(avant + 6);
  assert.deepEqual(await position('I'), [150, 250]);
  assert.deepEqual(await piecesLues(), lus({ ...DESCRIPTIONS, I: 'petite, colonne 3, ligne 5' }));

  // "Patience..." too; "RAZ" stops the playback and every piece is described at home again.
  await page.click('#solveur');
  await page.waitForFunction(() => document.getElementById('memo1').textContent.includes('Etape;2,'), { timeout: 60000 });
  await page.click('#btn-raz');
  await page.waitForFunction(() => document.getElementById('memo1').textContent === ''
    && !document.getElementById('lbljeu').hidden, { timeout: 60000 });
  assert.deepEqual(await page.evaluate(() => window.annonces),
    ['Cliquez sur la destination', '', 'Patience...', '']);
  assert.deepEqual(await piecesLues(), lus(DESCRIPTIONS));
});

// The prompt's red on the window's grey, #f00 on #f0f0f0, is 3.5:1; text of
// 21 px asks for 4.5:1. The game has always shown it so: known here by name.
const CONTRASTE_ROUGE = ['color-contrast', '#label1'];
test('axe-core finds nothing wrong at rest, during the prompt and during the playback', { timeout: 120000 },
  async () => {
    // Through the debugger: the site's policy lets no script tag in.
    await page.evaluate(fs.readFileSync(AXE, 'utf8'));
    const fautes = async () => (await page.evaluate(() => axe.run({ resultTypes: ['violations'] }))).violations
      .flatMap((v) => v.nodes.map((n) => [v.id, n.target.join(' ')]));
    assert.deepEqual(await fautes(), [], 'at rest');

    await clicPion('I');
    await page.click('#pion-I');
    await page.waitForSelector('#label1', { visible: true });
    const invite = await fautes();
    assert.equal(await visible('label1'), true, 'the prompt lasted the whole check');
    assert.deepEqual(invite, [CONTRASTE_ROUGE], 'during the prompt');
    await page.waitForSelector('#label1', { hidden: true });

    await page.click('#solveur');
    await page.waitForFunction(() => document.getElementById('memo1').textContent.includes('Etape;2,'), { timeout: 60000 });
    assert.deepEqual(await fautes(), [], 'during the playback');
    assert.equal(await visible('lbljeu'), false, 'the playback lasted the whole check');
    await page.click('#btn-raz');
    await page.waitForFunction(() => document.getElementById('memo1').textContent === ''
      && !document.getElementById('lbljeu').hidden, { timeout: 60000 });
  });
