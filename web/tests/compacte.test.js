// SPDX-License-Identifier: MIT
// The site's scripts as a first visit downloads them, without comments,
// indentation or blank lines (web/compacte.js): token for token the code as
// written, by another tokenizer's reading, with no comment left but the
// licence's line.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const esprima = require('esprima');

const WEB = path.join(__dirname, '..');
// The build's own tools are not sent to the browser.
const OUTILS = new Set(['serveur.js', 'version_site.js', 'compresse.js', 'compacte.js', 'feuille.js']);

// What a line-by-line compactor gets wrong: a slash that opens a regular
// expression or divides, comment signs within texts, templates within
// templates, comments between tokens.
const PIEGES = [
  'const r = /[\'"`]\\/\\/ [/]/g; // a comment',
  'const q = (a) / 2 / b; /* one */ const s = a++ / 2;',
  'const t = `a ${ { b: `c ${d} // d` }.b } // no comment` + \'/* e */\';',
  'function f(z) {\n  return /x\\/y[/*]/.test(z) ? "it\'s // no" : typeof /a/;\n}',
  'let g = a/**/+b; let h = [1] / 2 / c[0];',
];

test('tricky lines compacted parse as the same program', () => {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'vorel-compacte-'));
  try {
    PIEGES.forEach((piege, k) => {
      const [source, sortie] = [path.join(dossier, `${k}.js`), path.join(dossier, `${k}-c.js`)];
      fs.writeFileSync(source, `// SPDX-License-Identifier: MIT\n${piege}\n`);
      execFileSync(process.execPath, [path.join(WEB, 'compacte.js'), source, sortie]);
      // A parse, not a tokenizer's guess: a slash after a bracket divides.
      const arbre = (f) => JSON.stringify(esprima.parseScript(fs.readFileSync(f, 'utf8')));
      assert.equal(arbre(sortie), arbre(source), piege);
    });
  } finally {
    fs.rmSync(dossier, { recursive: true, force: true });
  }
});

test('every script of the site compacted reads as the same tokens, its licence line kept and no other comment',
  () => {
    const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'vorel-compacte-'));
    try {
      const scripts = fs.readdirSync(WEB).filter((f) => f.endsWith('.js') && !OUTILS.has(f));
      assert.ok(scripts.includes('page.js') && scripts.includes('demarrage.js'), scripts.join(' '));
      for (const f of scripts) {
        const source = fs.readFileSync(path.join(WEB, f), 'utf8');
        const sortie = path.join(dossier, f);
        execFileSync(process.execPath, [path.join(WEB, 'compacte.js'), path.join(WEB, f), sortie]);
        const compact = fs.readFileSync(sortie, 'utf8');
        const jetons = (t) => esprima.tokenize(t).map((j) => `${j.type} ${j.value}`);
        assert.deepEqual(jetons(compact), jetons(source), f);
        const commentaires = esprima.tokenize(compact, { comment: true }).filter((j) => /Comment/.test(j.type));
        assert.deepEqual(commentaires.map((j) => j.value), [' SPDX-License-Identifier: MIT'], f);
        assert.ok(!/^\s*$/m.test(compact.slice(0, -1)) && !/^[ \t]/m.test(compact), `${f}: no blank line, no indentation`);
        assert.ok(compact.length < source.length, f);
      }
    } finally {
      fs.rmSync(dossier, { recursive: true, force: true });
    }
  });
