// SPDX-License-Identifier: MIT
// Writes a script or a style sheet of the site without its comments, its
// indentation and its blank lines: what a first visit downloads is the code
// alone. Lines stay lines (no statement is joined to the next), strings,
// template texts and regular expressions are copied as they are, and the
// licence's first line is kept.
// node compacte.js SOURCE DESTINATION
'use strict';
const fs = require('node:fs');

// The words after which a slash opens a regular expression, not a division.
const AVANT_EXPRESSION = new Set(['return', 'typeof', 'case', 'do', 'else', 'in', 'of', 'new', 'delete', 'void',
  'throw', 'instanceof', 'yield', 'await']);

function compacte(texte, script) {
  let sortie = '';
  let i = 0;
  // For a script: the template texts open, each with the depth of braces
  // its current ${…} is at (-1 while in the text itself).
  const gabarits = [];
  let accolades = 0;
  const fin = (s) => sortie.endsWith(s);
  const finDeLigne = () => {
    sortie = sortie.replace(/[ \t]+$/, '');
    if (sortie !== '' && !fin('\n')) sortie += '\n';
    while (texte[i] === ' ' || texte[i] === '\t') ++i;
  };
  // The last word or sign written, to tell a regular expression from a
  // division.
  const avantExpression = () => {
    const m = /(\S+)\s*$/.exec(sortie.slice(-64));
    if (!m) return true;
    const t = m[1];
    const mot = /[A-Za-z_$][\w$]*$/.exec(t);
    if (mot) return AVANT_EXPRESSION.has(mot[0]);
    return !/[)\]\w$'"`]$/.test(t);
  };
  // Copies a quoted text from i, its quote included.
  const copieChaine = (q) => {
    let j = i + 1;
    while (j < texte.length && texte[j] !== q) {
      if (texte[j] === '\\') ++j;
      else if (texte[j] === '\n' && q !== '`') break;
      ++j;
    }
    sortie += texte.slice(i, j + 1);
    i = j + 1;
  };
  const licence = /^(\/\/|\/\*) SPDX-License-Identifier: [^\n]*\n/.exec(texte);
  if (licence) {
    sortie = licence[0];
    i = licence[0].length;
  }
  while (i < texte.length) {
    const c = texte[i];
    const g = gabarits[gabarits.length - 1];
    if (script && g !== undefined && g.profondeur < 0) {
      // Within a template's text: as it is, up to its end or a ${.
      if (c === '\\') {
        sortie += texte.slice(i, i + 2);
        i += 2;
      } else if (c === '`') {
        sortie += c;
        ++i;
        gabarits.pop();
      } else if (c === '$' && texte[i + 1] === '{') {
        sortie += '${';
        i += 2;
        g.profondeur = accolades;
        ++accolades;
      } else {
        sortie += c;
        ++i;
      }
      continue;
    }
    if (c === '\n') {
      ++i;
      finDeLigne();
    } else if (c === '/' && texte[i + 1] === '*') {
      const j = texte.indexOf('*/', i + 2);
      i = j < 0 ? texte.length : j + 2;
      if (!/\s$/.test(sortie) && !/^\s/.test(texte[i] || '')) sortie += ' ';
    } else if (script && c === '/' && texte[i + 1] === '/') {
      const j = texte.indexOf('\n', i);
      i = j < 0 ? texte.length : j;
    } else if (c === '"' || c === "'") {
      copieChaine(c);
    } else if (script && c === '`') {
      gabarits.push({ profondeur: -1 });
      sortie += c;
      ++i;
    } else if (script && c === '/' && avantExpression()) {
      // A regular expression: up to its closing slash, outside a class.
      let j = i + 1;
      let classe = false;
      while (j < texte.length && texte[j] !== '\n' && (classe || texte[j] !== '/')) {
        if (texte[j] === '\\') ++j;
        else if (texte[j] === '[') classe = true;
        else if (texte[j] === ']') classe = false;
        ++j;
      }
      sortie += texte.slice(i, j + 1);
      i = j + 1;
    } else {
      if (script && c === '{') ++accolades;
      if (script && c === '}') {
        --accolades;
        if (g !== undefined && g.profondeur === accolades) {
          // The end of a template's ${…}: back to its text.
          g.profondeur = -1;
        }
      }
      sortie += c;
      ++i;
    }
  }
  return sortie.replace(/[ \t]+$/, '').replace(/\n*$/, '\n');
}

const [source, destination] = process.argv.slice(2);
if (!source || !destination) {
  console.error('usage : node compacte.js SOURCE DESTINATION');
  process.exit(2);
}
const texte = fs.readFileSync(source, 'utf8');
const resultat = compacte(texte, /\.m?js$/.test(source));
fs.writeFileSync(`${destination}.tmp`, resultat);
fs.renameSync(`${destination}.tmp`, destination);
