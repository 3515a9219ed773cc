// SPDX-License-Identifier: MIT
// Writes the service worker of a build: its template with the site's
// version, a digest of all the files it keeps, and each file's own digest.
// node version_site.js MODELE SORTIE FICHIER...   (files named as served)
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const [modele, sortie, ...fichiers] = process.argv.slice(2);
if (!modele || !sortie || fichiers.length === 0) {
  console.error('usage : node version_site.js MODELE SORTIE FICHIER...');
  process.exit(2);
}
const digests = {};
const version = crypto.createHash('sha256');
for (const f of fichiers) {
  const nom = path.basename(f);
  const d = crypto.createHash('sha256').update(fs.readFileSync(f)).digest('base64');
  digests[nom] = `sha256-${d}`;
  version.update(`${nom}\0${d}\0`);
}
const texte = fs.readFileSync(modele, 'utf8');
if (!texte.includes('// @SITE@\n')) throw new Error(`${modele}: no "// @SITE@" line`);
const site = `const VERSION = '${version.digest('hex').slice(0, 16)}';\n`
  + `const FICHIERS = ${JSON.stringify(digests, null, 2)};\n`;
// Written whole or not at all.
fs.writeFileSync(`${sortie}.tmp`, texte.replace('// @SITE@\n', site));
fs.renameSync(`${sortie}.tmp`, sortie);
