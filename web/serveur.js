// SPDX-License-Identifier: MIT
// A small static server for the built site: loopback only, GET and HEAD,
// files under its folder only.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

function creeServeur(dossier) {
  const racine = fs.realpathSync(dossier);
  return http.createServer((req, res) => {
    const repond = (code, texte) => {
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(req.method === 'HEAD' ? undefined : texte);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return repond(405, 'Méthode non permise\n');
    let chemin;
    try {
      chemin = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      return repond(400, 'Requête invalide\n');
    }
    if (chemin.includes('\0')) return repond(400, 'Requête invalide\n');
    if (chemin.endsWith('/')) chemin += 'index.html';
    let fichier;
    try {
      // Resolved through links too, then held inside the folder.
      fichier = fs.realpathSync(path.join(racine, path.normalize(chemin)));
    } catch {
      return repond(404, 'Introuvable\n');
    }
    if (fichier !== racine && !fichier.startsWith(racine + path.sep)) return repond(404, 'Introuvable\n');
    // Opened before the answer starts, so that a file that cannot be read
    // gets an error status rather than a broken 200.
    fs.open(fichier, 'r', (err, fd) => {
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
        if (req.method === 'HEAD') {
          fs.close(fd, () => {});
          return res.end();
        }
        fs.createReadStream('', { fd }).on('error', () => res.destroy()).pipe(res);
      });
    });
  });
}

module.exports = { creeServeur };

if (require.main === module) {
  const dossier = process.argv[2] || '.';
  const port = Number(process.env.VOREL_PORT || 8080);
  const serveur = creeServeur(dossier);
  serveur.on('error', (e) => {
    console.error(`vorel : le serveur ne peut pas démarrer : ${e.message}`);
    process.exit(1);
  });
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
