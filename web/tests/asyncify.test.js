// SPDX-License-Identifier: MIT
// The build's check of the functions kept out of ASYNCIFY: on small modules
// made here, a list that holds passes, and each way for it not to hold
// fails; on the page's own build, its list holds and a stale name fails.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { verifie } = require('../verifie_asyncify.js');

const VERIFIE = path.join(__dirname, '..', 'verifie_asyncify.js');
const LISTE = path.join(__dirname, '..', 'hors_asyncify.json');
// The page's build, its wasm and the symbol map written beside it: the
// folder the site is installed from.
const SITE = process.env.VOREL_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');
const CONSTRUCTION = path.resolve(process.env.VOREL_CONSTRUCTION || path.join(SITE, '..'));

// A module of functions () -> (), one global (ASYNCIFY's state) that the
// exported asyncify_stop_unwind sets to 0; each function's body is given as
// bytes (without its final end). Function 0 is an import.
function module(corps) {
  const u = (n) => {
    const o = [];
    do {
      let b = n & 0x7f;
      n >>>= 7;
      if (n) b |= 0x80;
      o.push(b);
    } while (n);
    return o;
  };
  const chaine = (s) => [...u(Buffer.byteLength(s)), ...Buffer.from(s)];
  const vec = (elements) => [...u(elements.length), ...elements.flat()];
  const section = (id, contenu) => [id, ...u(contenu.length), ...contenu];
  const types = vec([[0x60, 0, 0]]);
  const imports = vec([[...chaine('env'), ...chaine('attend'), 0, 0]]);
  const fonctions = vec([[0], ...corps.map(() => [0])]);
  const globales = vec([[0x7f, 1, 0x41, 0, 0x0b]]);
  const exports = vec([[...chaine('asyncify_stop_unwind'), 0, 1]]);
  const code = vec([[0x41, 0, 0x24, 0, 0x0b], ...corps.map((c) => [...c, 0x0b])]
    .map((c) => [...u(c.length + 1), 0, ...c]));
  return Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, ...section(1, types), ...section(2, imports),
    ...section(3, fonctions), ...section(6, globales), ...section(7, exports), ...section(10, code)]);
}
const symboles = (noms) => ['attend', 'asyncify_stop_unwind', ...noms].map((n, k) => `${k}:${n}`).join('\n') + '\n';
const appel = (k) => [0x10, k];
const instrumentee = [0x23, 0, 0x1a];  // reads the state, as every instrumented function does

const NOMS = ['vorel::Cherche(int)', 'vorel::Etend(int)', 'std::sort(int*)', 'vorel::Partie::Glisse()'];
test('the check of the list kept out of ASYNCIFY, on small modules', () => {
  // Glisse waits, and is instrumented; the search calls Etend and sort.
  const sain = [[...appel(3), ...appel(4)], [0x01, ...appel(4)], [0x01], [...appel(0), ...instrumentee]];
  const CAS = [
    ['a list that holds', sain, ['vorel::Cherche*', 'vorel::Etend*', 'std::*'], []],
    ['a name matched by no function', sain, ['vorel::Cherche*', 'vorel::Recherche*', 'std::*'],
      ['« vorel::Recherche* » ne désigne plus aucune fonction du module']],
    ['a listed function instrumented', [sain[0], [...instrumentee, ...appel(4)], sain[2], sain[3]],
      ['vorel::Cherche*', 'vorel::Etend*', 'std::*'],
      ['transformée par ASYNCIFY : vorel::Etend(int)']],
    ['a function the search calls, left off the list and instrumented', [sain[0], [...instrumentee], sain[2], sain[3]],
      ['vorel::Cherche*', 'std::*'], ['transformée par ASYNCIFY : vorel::Cherche(int) → vorel::Etend(int)']],
  ];
  for (const [nom, corps, liste, fautes] of CAS) {
    assert.deepEqual(verifie(module(corps), symboles(NOMS), liste).sort(), fautes.sort(), nom);
  }
});

test('the page\'s build: its list holds; a stale name fails the check, said on the terminal', (t) => {
  const wasm = path.join(CONSTRUCTION, 'vorel.wasm');
  const carte = path.join(CONSTRUCTION, 'vorel.js.symbols');
  if (!fs.existsSync(carte)) {
    t.skip(`no ${carte}: set VOREL_CONSTRUCTION to the page's build`);
    return;
  }
  execFileSync(process.execPath, [VERIFIE, wasm, carte, LISTE], { stdio: 'pipe' });
  const faux = path.join(fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'vorel-asyncify-')), 'liste.json');
  try {
    fs.writeFileSync(faux, JSON.stringify([...JSON.parse(fs.readFileSync(LISTE, 'utf8')), 'vorel::Disparue*']));
    let r;
    try {
      execFileSync(process.execPath, [VERIFIE, wasm, carte, faux], { stdio: 'pipe', encoding: 'utf8' });
    } catch (e) {
      r = e;
    }
    assert.ok(r, 'the check passed a stale name');
    assert.equal(r.status, 1);
    assert.match(r.stderr, /« vorel::Disparue\* » ne désigne plus aucune fonction du module/);
  } finally {
    fs.rmSync(path.dirname(faux), { recursive: true, force: true });
  }
});
