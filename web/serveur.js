// SPDX-License-Identifier: MIT
// A small static server for the built site: loopback only, GET and HEAD,
// regular files under its folder only, none whose name starts with a dot.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { pipeline } = require('node:stream');

// Non-blocking so that opening a FIFO never waits for a writer; no link
// followed past the check below.
const OUVERTURE = fs.constants.O_RDONLY | fs.constants.O_NONBLOCK | fs.constants.O_NOFOLLOW;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// True when a segment of the path starts with a dot.
const cache = (chemin) => chemin.split('/').some((s) => s.startsWith('.'));

function creeServeur(dossier) {
  const racine = fs.realpathSync(dossier);
  return http.createServer((req, res) => {
    const repond = (code, texte, entetes = {}) => {
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8', ...entetes });
      res.end(req.method === 'HEAD' ? undefined : texte);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      return repond(405, 'Méthode non permise\n', { Allow: 'GET, HEAD' });
    }
    let chemin;
    try {
      chemin = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      return repond(400, 'Requête invalide\n');
    }
    if (chemin.includes('\0')) return repond(400, 'Requête invalide\n');
    if (chemin.endsWith('/')) chemin += 'index.html';
    // Dotfiles (.git, .env, ...) stay private; ".." is refused with them.
    if (cache(chemin)) return repond(404, 'Introuvable\n');
    let fichier;
    try {
      // Resolved through links too, then held inside the folder.
      fichier = fs.realpathSync(path.join(racine, path.normalize(chemin)));
    } catch {
      return repond(404, 'Introuvable\n');
    }
    // Held inside the folder, and a link may not lead to a dotfile either.
    const relatif = path.relative(racine, fichier);
    if (relatif === '' || path.isAbsolute(relatif) || relatif.startsWith('..') || cache(relatif)) {
      return repond(404, 'Introuvable\n');
    }
    // Opened before the answer starts, so that a file that cannot be read
    // gets an error status rather than a broken 200; what is opened is then
    // checked, not what the name was a moment before.
    fs.open(fichier, OUVERTURE, (err, fd) => {
      if (err) return repond(404, 'Introuvable\n');
      fs.fstat(fd, (err, st) => {
        if (err || !st.isFile()) {
          fs.close(fd, () => {});
          return repond(404, 'Introuvable\n');
        }
        res.writeHead(200, {
          'Content-Type': TYPES[path.extname(fichier)] || 'application/octet-stream',
          'Content-Length': st.size,
          'Cache-Control': 'no-cache',
          'X-Content-Type-Options': 'nosniff',
        });
        if (req.method === 'HEAD' || res.destroyed) {
          fs.close(fd, () => {});
          return res.end();
        }
        // pipeline destroys the file stream, closing its descriptor, when
        // the client goes away mid-download.
        pipeline(fs.createReadStream('', { fd }), res, () => {});
      });
    });
  });
}

// The port as written: decimal digits only, no sign, space or leading zero,
// 1 to 65535; null otherwise.
function lisPort(texte) {
  if (!/^[1-9][0-9]{0,4}$/.test(texte)) return null;
  const port = Number(texte);
  return port <= 65535 ? port : null;
}

module.exports = { creeServeur };

if (require.main === module) {
  // One line, whatever the value holds.
  const montre = (texte) => texte.replace(/[\x00-\x1f\x7f]/g, '?');
  const arret = (statut, message) => {
    process.stderr.write(`vorel : ${montre(message)}\n`);
    process.exit(statut);
  };
  const dossier = process.argv[2] || '.';
  const texte = process.env.VOREL_PORT ?? '8080';
  const port = lisPort(texte);
  if (port === null) arret(2, `port invalide « ${texte} » (VOREL_PORT) : un nombre de 1 à 65535 est attendu`);
  let serveur;
  try {
    if (!fs.statSync(dossier).isDirectory()) arret(1, `le site n'est pas un dossier : ${dossier}`);
    serveur = creeServeur(dossier);
  } catch (e) {
    if (e.code === 'ENOENT') arret(1, `dossier du site introuvable : ${dossier}`);
    arret(1, `dossier du site illisible : ${dossier} (${e.code || e.message})`);
  }
  serveur.on('error', (e) => arret(1, `le serveur ne peut pas démarrer : ${e.message}`));
  serveur.listen(port, '127.0.0.1', () => {
    console.log(`Vorel : http://127.0.0.1:${serveur.address().port}/ (Ctrl+C pour arrêter)`);
  });
  const arrete = () => {
    serveur.close(() => process.exit(0));
    serveur.closeAllConnections();
  };
  process.on('SIGINT', arrete);
  process.on('SIGTERM', arrete);
}
