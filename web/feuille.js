// SPDX-License-Identifier: MIT
// Writes the page's style sheet: its licence line, the custom properties the
// game's program prints (web/feuille.cpp), then the rest of the sheet.
// node feuille.js PROGRAMME.js SOURCE.css SORTIE.css
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');

const [programme, source, sortie] = process.argv.slice(2);
const proprietes = execFileSync(process.execPath, [programme], { encoding: 'utf8' });
if (!/^:root \{\n(  --[a-z-]+: \d+;\n)+\}\n$/.test(proprietes)) throw new Error(`${programme}: unexpected output`);
const feuille = fs.readFileSync(source, 'utf8');
const fin = feuille.indexOf('\n') + 1;
fs.writeFileSync(sortie, feuille.slice(0, fin) + proprietes + feuille.slice(fin));
