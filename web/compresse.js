// SPDX-License-Identifier: MIT
// Writes the precompressed copies of the site's files, FICHIER.br (brotli at
// its highest quality) and FICHIER.gz (gzip at level 9), beside each file.
// The same input gives the same bytes: the gzip header holds no name and no
// time, and neither format depends on the clock.
// node compresse.js FICHIER...
'use strict';
const fs = require('node:fs');
const zlib = require('node:zlib');

const fichiers = process.argv.slice(2);
if (fichiers.length === 0) {
  console.error('usage : node compresse.js FICHIER...');
  process.exit(2);
}

// Written whole or not at all.
function ecrit(nom, contenu) {
  fs.writeFileSync(`${nom}.tmp`, contenu);
  fs.renameSync(`${nom}.tmp`, nom);
}

for (const f of fichiers) {
  const contenu = fs.readFileSync(f);
  ecrit(`${f}.br`, zlib.brotliCompressSync(contenu, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: contenu.length,
    },
  }));
  ecrit(`${f}.gz`, zlib.gzipSync(contenu, { level: zlib.constants.Z_BEST_COMPRESSION }));
}
