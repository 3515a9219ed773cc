// SPDX-License-Identifier: MIT
// A board of one's own in the page's address: a link opens its board, the
// address follows the play without history entries and a reload shows the
// same board; bad links leave the board and say why, checked by the game's
// own rules; « Partager » by the device's share and by the clipboard; the
// challenges computed from the table, each opening its board; axe-core finds
// nothing wrong in the panel.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { execFileSync } = require('node:child_process');
const { pageDuFichier, rendu, sansViolation } = require('./navigateur.js');
const { ACCUEIL, SOLVEUR, journal, refuses, attendsFragment } = require('./jeu_garde.js');

// I and J on the bottom row's middle: I can only go left, and the square
// is 116 + 2 moves from the exit.
const LIEN = 'ABBCABBCDEEFDGHF*IJ*';

let o;
let page;
o = pageDuFichier((p) => {
  page = p;
});

const message = () => page.$eval('#message-lien', (m) => m.textContent);
const fragment = () => page.evaluate(() => location.hash);
// The board as the pieces stand, read from their boxes, as a position text.
const plateau = () => page.evaluate(() => {
  const cases = Array(20).fill('*');
  document.querySelectorAll('.pion').forEach((p) => {
    const x = Math.round(p.offsetLeft / 50);
    const y = Math.round(p.offsetTop / 50);
    for (let dy = 0; dy < Math.round(p.offsetHeight / 50); ++dy)
      for (let dx = 0; dx < Math.round(p.offsetWidth / 50); ++dx) cases[(y + dy) * 4 + x + dx] = p.dataset.lettre;
  });
  return cases.join('');
});
async function prete() {
  await page.waitForSelector('html[data-pret="1"]');
  await rendu(page);
}
// The site opened afresh at that address's fragment.
async function ouvreLien(f) {
  await page.goto('about:blank');
  await page.goto(o.url + f, { waitUntil: 'load' });
  await prete();
}
const attendsJournal = (pred, arg, timeout = 30000) => page.waitForFunction(pred, { timeout }, arg);
async function clicPion(l) {
  const avant = (await journal(page)).length;
  await page.click(`#pion-${l}`);
  await attendsJournal((n) => document.getElementById('memo1').textContent.length > n, avant);
}
const axe = (etat) => sansViolation(page, etat);
const coupsNatifs = (jeu) => execFileSync(SOLVEUR, ['--coups', jeu], { encoding: 'utf8' }).trim().split(/\s+/)
  .filter(Boolean);

test('a link opens its board; the address follows the play, replaced; a reload shows the same board', async () => {
  await ouvreLien('#' + LIEN);
  assert.equal(await plateau(), LIEN);
  assert.equal(await journal(page), 'Solution\n', 'the log as at start-up');
  assert.equal(await message(), '');
  assert.equal(await fragment(), '#' + LIEN);
  const entrees = await page.evaluate(() => history.length);
  // Undo stops at the board the game was opened on.
  assert.deepEqual(await refuses(page), ['annuler', 'refaire']);

  await clicPion('I');
  const apres = 'ABBCABBCDEEFDGHFI*J*';
  assert.equal(await plateau(), apres);
  await attendsFragment(page, '#' + apres);
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await attendsFragment(page, '#' + LIEN);
  assert.equal(await plateau(), LIEN);
  await page.waitForFunction(() => document.getElementById('annuler').getAttribute('aria-disabled') === 'true');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await clicPion('I');
  await attendsFragment(page, '#' + apres);
  assert.equal(await page.evaluate(() => history.length), entrees, 'no history entry for a move');

  // The reload keeps the game, its log and the move that can be taken back.
  const avant = await journal(page);
  await page.reload({ waitUntil: 'load' });
  await prete();
  assert.equal(await plateau(), apres);
  assert.equal(await fragment(), '#' + apres);
  assert.equal(await journal(page), avant);
  assert.deepEqual(await refuses(page), ['refaire']);

  // "RAZ" goes home, and home has no fragment: the plain address.
  await page.click('#btn-raz');
  await attendsFragment(page, '');
  assert.equal(await plateau(), ACCUEIL);
  assert.equal(await journal(page), '');
  assert.equal(await page.evaluate(() => location.href), o.url);
  assert.equal(await page.evaluate(() => history.length), entrees);
});

test('"Solveur" from a linked board plays its shortest solution to the exit', { timeout: 120000 }, async (t) => {
  // The square one row above the exit, J in its way.
  const jeu = 'AGHCAEECDBBFDBBFIJ**';
  await ouvreLien('#' + jeu);
  assert.equal(await plateau(), jeu);
  await page.click('#solveur');
  await page.waitForFunction(() => !document.getElementById('lbljeu').hidden
    && document.getElementById('memo1').textContent.includes('Etape;'), { timeout: 100000, polling: 200 });
  const etapes = (await journal(page)).split('\n').filter((l) => l.startsWith('Etape;'));
  const fin = await plateau();
  assert.equal(fin.slice(17, 19), 'BB', `at the exit: ${fin}`);
  await attendsFragment(page, '#' + fin);
  // The native solver is part of every run: none given fails, never skips.
  assert.ok(SOLVEUR, 'VOREL_SOLVEUR must name the native vorel-solveur (scripts/test-web.sh sets it)');
  assert.deepEqual(etapes.map((l) => l.slice(-2)), coupsNatifs(jeu));
});

// Each bad link, as the address bar gives it, and the checker's reason.
const SEULS = ' (seuls * et les lettres A à J sont admis)';
const MAUVAIS = [
  ['wrong length', '#ABBC', 'la position doit compter 20 caractères, elle en compte 4'],
  ['an unknown letter', '#ABBCABBCDEEFDGHFI**K', `caractère « K » interdit en position 20${SEULS}`],
  ['a lower-case letter', '#abbcABBCDEEFDGHFI**J', `caractère « a » interdit en position 1${SEULS}`],
  ['a piece of the wrong shape', '#ABBCABBCDGEFDEHFI**J', 'la pièce E doit couvrir 2 cases de large sur 1 de haut d\'un seul tenant'],
  ['a piece missing, three empty cells', '#ABBCABBCDEEFDGHF***J',
    'la position doit avoir 2 cases vides (*), elle en a 3 ; la pièce I manque'],
  ['%25 decoded once, not twice', '#%25BBCABBCDEEFDGHFI**J', `caractère « % » interdit en position 1${SEULS}`],
  ['a % that escapes nothing', '#ABBCABBCDEEFDGHFI*%J', `caractère « % » interdit en position 19${SEULS}`],
  ['an encoded NUL', '#ABBCABBCDEEFDGHFI*%00J', `caractère de code U+0000 interdit en position 19${SEULS}`],
  ['an encoded line end', '#ABBCABBCDEEFDGHFI*%0AJ', `caractère de code U+000A (saut de ligne) interdit en position 19${SEULS}`],
  ['an encoded accented letter', '#ABBCABBCDEEFDGHFI*%C3%A9J', `caractère « é » interdit en position 19${SEULS}`],
  ['a byte that is not UTF-8', '#ABBCABBCDEEFDGHFI*%E9J', `octet de code 233 (UTF-8 invalide) interdit en position 19${SEULS}`],
  ['an encoded byte order mark', '#%EF%BB%BFABBCABBCDEEFDGHFI**J', 'la position doit compter 20 caractères, elle en '
    + 'compte 21, dont 1 qui ne se voit pas : caractère de code U+FEFF (indicateur d\'ordre des octets) en position 1'],
  ['markup', '#<b>BABBCDEEFDGHFI**J', `caractère « < » interdit en position 1${SEULS}`],
];

test('a bad link leaves the home board and says why in one sentence, the checker\'s', async () => {
  for (const [nom, f, raison] of MAUVAIS) {
    await ouvreLien(f);
    assert.equal(await message(), `Plateau du lien refusé : ${raison}.`, nom);
    assert.equal(await page.$eval('#message-lien', (m) => m.childElementCount), 0, `${nom}: text only`);
    assert.equal(await plateau(), ACCUEIL, nom);
    assert.equal(await journal(page), 'Solution\n', nom);
  }
  await axe('a link refused');
  // The sentence stays while the board is played, whose address the
  // fragment then becomes.
  await clicPion('I');
  await attendsFragment(page, '#ABBCABBCDEEFDGHF*I*J');
  assert.match(await message(), /^Plateau du lien refusé : /);

  // Escapes that spell a board are that board, and the address is then
  // written plainly; a link opened puts an end to the sentence.
  await page.evaluate(() => { location.hash = '%41BBCABBCDEEFDGHF%2AIJ%2a'; });
  await page.waitForFunction(() => document.getElementById('message-lien').textContent === '');
  assert.equal(await plateau(), LIEN);
  await attendsFragment(page, '#' + LIEN);
});

test('the address changed by hand opens its board, a bad one leaves the board, none goes home', { timeout: 60000 },
  async () => {
    await ouvreLien('');
    const change = (f) => page.evaluate((v) => { location.hash = v; }, f);
    await change(LIEN);
    await page.waitForFunction((v) => document.getElementById('pion-I').offsetLeft === v, {}, 50);
    assert.equal(await plateau(), LIEN);
    assert.equal(await journal(page), 'Solution\n');
    await change('ABBC');
    await page.waitForFunction(() => document.getElementById('message-lien').textContent !== '');
    assert.equal(await message(),
      'Plateau du lien refusé : la position doit compter 20 caractères, elle en compte 4.');
    assert.equal(await plateau(), LIEN);
    await change('');
    await page.waitForFunction(() => document.getElementById('pion-I').offsetLeft === 0);
    assert.equal(await plateau(), ACCUEIL);
    await page.waitForFunction((u) => location.href === u, { timeout: 10000 }, o.url);

    // While "Solveur" plays, a link waits for no one: refused, and the
    // address goes back to the board. (A board the playback never shows:
    // LIEN is its second, and may be in the address already.)
    const AILLEURS = 'EEACGHACDIBBDFBBJF**';
    await page.click('#solveur');
    await attendsJournal(() => document.getElementById('memo1').textContent.includes('Etape;3,'), undefined, 60000);
    await change(AILLEURS);
    await page.waitForFunction(() => document.getElementById('message-lien').textContent !== '');
    assert.equal(await message(), 'Le jeu est occupé : le plateau du lien n\'a pas été ouvert.');
    await page.waitForFunction((v) => location.hash.length === 21 && location.hash !== v, {}, '#' + AILLEURS);
    await page.click('#btn-raz');
    await page.waitForFunction(() => document.getElementById('memo1').textContent === '', { timeout: 10000 });
    await attendsFragment(page, '');
    assert.equal(await plateau(), ACCUEIL);
  });

test('a link opened during the destination prompt is refused as busy, and the address comes back to the board',
  { timeout: 60000 }, async () => {
    await ouvreLien('');
    await clicPion('I');
    const montre = 'ABBCABBCDEEFDGHF*I*J';
    await attendsFragment(page, '#' + montre);
    // I can now go either way: the prompt waits for a click.
    await page.click('#pion-I');
    await page.waitForSelector('#label1', { visible: true });
    await page.evaluate((v) => { location.hash = v; }, LIEN);
    await page.waitForFunction(() => document.getElementById('message-lien').textContent !== '');
    assert.equal(await message(), 'Le jeu est occupé : le plateau du lien n\'a pas été ouvert.');
    // No move follows the prompt left to lapse: the address comes back by
    // itself.
    await attendsFragment(page, '#' + montre);
    await page.waitForSelector('#label1', { hidden: true, timeout: 10000 });
    assert.equal(await plateau(), montre);
    assert.equal(await fragment(), '#' + montre);
  });

test('a reload at once after a move shows that move, even one that follows another closely', { timeout: 180000 },
  async () => {
    // I then J: two writes of the address within a few frames.
    const perdus = [];
    const ESSAIS = 10;
    for (let k = 0; k < ESSAIS; k++) {
      await ouvreLien('');
      await clicPion('I');
      await clicPion('J');
      await page.reload({ waitUntil: 'load' });
      await prete();
      const p = await plateau();
      if (p !== 'ABBCABBCDEEFDGHF*IJ*') perdus.push(`trial ${k}: ${p}`);
    }
    assert.deepEqual(perdus, [], `${perdus.length} of ${ESSAIS} reloads lost the last move`);
  });

test('a fragment far longer than any board is refused before it is decoded, at load and by hand', { timeout: 300000 },
  async (t) => {
    const long = 'A'.repeat(1 << 20);
    const raison = /^Plateau du lien refusé : le lien compte 1.048.576 caractères, bien trop pour une position de 20 caractères\.$/;
    // The page's own time on the fragment: Lien.depart at load, the
    // address's handlers by hand (from a listener that runs before them to
    // one that runs after); and its tasks of 50 ms or more.
    const { identifier } = await page.evaluateOnNewDocument(() => {
      window.longues = [];
      new PerformanceObserver((l) => l.getEntries().forEach((e) => window.longues.push([e.startTime, e.duration])))
        .observe({ type: 'longtask' });
      // The test build's hook (mesure.js) is set before the game starts.
      let vorel;
      Object.defineProperty(window, 'Vorel', {
        configurable: true,
        get: () => vorel,
        set: (v) => {
          const depart = v.lien.depart;
          v.lien.depart = () => {
            const t0 = performance.now();
            try {
              return depart();
            } finally {
              window.tempsDepart = performance.now() - t0;
            }
          };
          vorel = v;
        },
      });
      addEventListener('hashchange', () => { window.debutChange = performance.now(); }, { capture: true });
    });
    const plusLongue = (depuis) => page.evaluate((t0) => Math.max(0, ...window.longues.filter(([d]) => d >= t0)
      .map(([, d]) => d)), depuis);
    try {
      // Chromium itself takes long over a megabyte of address.
      await page.goto('about:blank');
      await page.goto(o.url + '#' + long, { waitUntil: 'load', timeout: 240000 });
      await prete();
      const auChargement = [await page.evaluate(() => window.tempsDepart), await plusLongue(0)];
      assert.match(await message(), raison, 'at load');
      assert.equal(await plateau(), ACCUEIL);
      assert.equal(await journal(page), 'Solution\n');

      await clicPion('I');
      const debut = await page.evaluate(() => performance.now());
      const aLaMain = await page.evaluate(async (f) => {
        const t0 = performance.now();
        const fin = new Promise((ok) => addEventListener('hashchange', () => ok(performance.now()), { once: true }));
        location.hash = f;
        const affecte = performance.now() - t0;
        return [affecte, (await fin) - window.debutChange];
      }, long);
      await page.waitForFunction(() => document.getElementById('message-lien').textContent !== '', { timeout: 120000 });
      // Long tasks are reported once over.
      await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 50))));
      aLaMain.push(await plusLongue(debut));
      assert.match(await message(), raison, 'by hand');
      assert.equal(await plateau(), 'ABBCABBCDEEFDGHF*I*J');
      const ms = (v) => `${v.toFixed(1)} ms`;
      t.diagnostic(`1 MB at load: ${ms(auChargement[0])} in Lien.depart, longest task ${ms(auChargement[1])}; `
        + `by hand: ${ms(aLaMain[0])} to set location.hash, ${ms(aLaMain[1])} in the page's hashchange handlers, `
        + `longest task ${ms(aLaMain[2])}`);
      // Generous bounds: the figures are reported above.
      assert.ok(auChargement[0] < 1000 && aLaMain[1] < 1000, JSON.stringify([auChargement, aLaMain]));
    } finally {
      await page.removeScriptToEvaluateOnNewDocument(identifier);
    }
  });

test('« Partager »: the device\'s share where there is one, the clipboard otherwise, saying which', async () => {
  await ouvreLien('#' + LIEN);
  await clicPion('I');
  const adresse = o.url + '#ABBCABBCDEEFDGHFI*J*';
  await o.navigateur.defaultBrowserContext().overridePermissions(o.url,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const CAS = [
    ['the device\'s share', () => {
      navigator.share = (d) => {
        window.partage = d.url;
        return Promise.resolve();
      };
    }, 'Lien transmis par le partage de l\'appareil.', () => window.partage],
    ['the device\'s share, cancelled', () => {
      navigator.share = () => Promise.reject(new DOMException('annulé', 'AbortError'));
    }, 'Partage annulé.', () => null],
    ['the device\'s share refused: the clipboard', () => {
      navigator.share = () => Promise.reject(new DOMException('refusé', 'NotAllowedError'));
    }, 'Lien copié dans le presse-papiers.', () => navigator.clipboard.readText()],
    ['no share: the clipboard', () => {
      delete navigator.share;
      navigator.share = undefined;
    }, 'Lien copié dans le presse-papiers.', () => navigator.clipboard.readText()],
    ['no share, the clipboard refused', () => {
      navigator.share = undefined;
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('refusé', 'NotAllowedError'));
    }, `Le lien n'a pas pu être copié, le voici : ${adresse}`, () => null],
  ];
  for (const [nom, prepare, phrase, lu] of CAS) {
    await page.evaluate(async () => {
      window.partage = null;
      await navigator.clipboard.writeText('rien');
    });
    await page.evaluate(prepare);
    await page.click('#partager');
    await page.waitForFunction(() => document.getElementById('message-lien').textContent !== '');
    assert.equal(await message(), phrase, nom);
    const l = await page.evaluate(lu);
    if (l !== null) assert.equal(l, adresse, nom);
    await page.evaluate(() => { document.getElementById('message-lien').textContent = ''; });
  }
});

test('the challenges: home and the farthest boards with their distances, each opening its board', { timeout: 60000 },
  async (t) => {
    await ouvreLien('');
    await page.waitForFunction(() => document.querySelectorAll('#defis a').length > 1, { timeout: 20000 });
    const defis = await page.$$eval('#defis a', (as) => as.map((a) => [a.getAttribute('href'), a.textContent]));
    assert.deepEqual(defis[0], ['#' + ACCUEIL, 'Départ : sortie en 116 coups']);
    const lointains = defis.slice(1);
    const d = Number(/^Défi 1 : sortie en (\d+) coups$/.exec(lointains[0][1])[1]);
    assert.ok(d > 116, `${d}`);
    lointains.forEach(([href, texte], i) => {
      assert.match(href, /^#[A-J*]{20}$/);
      assert.equal(texte, `Défi ${i + 1} : sortie en ${d} coups`);
    });
    assert.equal(new Set(lointains.map(([h]) => h)).size, lointains.length, 'each board once');
    await axe('the challenges');

    const entrees = await page.evaluate(() => history.length);
    const [href] = lointains[lointains.length - 1];
    await page.click(`#defis a[href="${href}"]`);
    await attendsFragment(page, href);
    assert.equal(await plateau(), href.slice(1));
    assert.equal(await journal(page), 'Solution\n');
    await page.click(`#defis a[href="#${ACCUEIL}"]`);
    await attendsFragment(page, '');
    assert.equal(await plateau(), ACCUEIL);
    assert.equal(await page.evaluate(() => history.length), entrees, 'no history entry');

    // Busy, they say so and do nothing.
    await page.click('#solveur');
    await attendsJournal(() => document.getElementById('memo1').textContent.includes('Etape;2,'), undefined, 60000);
    assert.deepEqual(await page.$$eval('#defis a', (as) => [...new Set(as.map((a) => a.getAttribute('aria-disabled')))]),
      ['true']);
    await page.click(`#defis a[href="${href}"]`);
    await page.click('#btn-raz');
    await page.waitForFunction(() => document.getElementById('memo1').textContent === '', { timeout: 10000 });
    await page.waitForFunction(() => document.querySelector('#defis a').getAttribute('aria-disabled') === 'false');
    assert.equal(await plateau(), ACCUEIL);

    // The native solver is part of every run: none given fails, never skips.
    assert.ok(SOLVEUR, 'VOREL_SOLVEUR must name the native vorel-solveur (scripts/test-web.sh sets it)');
    // The search agrees with the table on every distance given.
    for (const [h] of defis) assert.equal(coupsNatifs(h.slice(1)).length, h === '#' + ACCUEIL ? 116 : d, h);
  });
