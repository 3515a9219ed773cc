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

// Every connection holds a descriptor: one that says nothing, or stops
// reading, is closed soon rather than after Node's minutes.
const DELAIS = {
  entetes: 5000, // from the connection (or the previous answer) to the request's headers
  requete: 10000, // to the whole request
  entreDeux: 5000, // idle between two requests on a kept connection
  inactif: 8000, // nothing read nor written (Node waits twice that on a stalled write)
  controle: 1000, // how often the first two are checked
};

const TEXTES = {
  400: 'Requête invalide\n',
  404: 'Introuvable\n',
  405: 'Méthode non permise\n',
  408: 'Délai dépassé\n',
  431: 'En-têtes trop longs\n',
  500: 'Erreur interne\n',
  503: 'Service indisponible\n',
};

// Failures to open that mean the file is absent or not to be served; any
// other is the server's own trouble.
const ABSENTS = new Set(['ENOENT', 'ENOTDIR', 'EACCES', 'EPERM', 'ELOOP', 'ENAMETOOLONG', 'ENXIO', 'ENODEV', 'EISDIR']);
const EPUISES = new Set(['EMFILE', 'ENFILE']);

// True when a segment of the path starts with a dot.
const cache = (chemin) => chemin.split('/').some((s) => s.startsWith('.'));

// One line, whatever the value holds.
const montre = (texte) => String(texte).replace(/[\x00-\x1f\x7f]/g, '?');
const signale = (message) => process.stderr.write(`vorel : ${montre(message)}\n`);

// One policy for every answer: the site's own files only, its WebAssembly
// compiled, no inline script, no framing.
const POLITIQUE = [
  "default-src 'none'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self'",
  "connect-src 'self'",
  "manifest-src 'self'",
  "worker-src 'self'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

// What every answer carries, errors included.
const COMMUNS = {
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Content-Security-Policy': POLITIQUE,
};

// True when the client's copy is the one on disk (If-None-Match first, as
// HTTP asks; If-Modified-Since only without it).
function inchange(req, etag, modifie) {
  const liste = req.headers['if-none-match'];
  if (liste !== undefined) {
    return liste.trim() === '*' || liste.split(',').some((e) => e.trim().replace(/^W\//, '') === etag);
  }
  const depuis = Date.parse(req.headers['if-modified-since'] ?? '');
  return !Number.isNaN(depuis) && Math.floor(modifie / 1000) * 1000 <= depuis;
}

// The descriptors this process may open, Infinity where it cannot tell.
function limiteDescripteurs() {
  try {
    const m = /^Max open files\s+(\d+)/m.exec(fs.readFileSync('/proc/self/limits', 'utf8'));
    return m ? Number(m[1]) : Infinity;
  } catch {
    return Infinity;
  }
}
function descripteursOuverts() {
  try {
    return fs.readdirSync('/proc/self/fd').length;
  } catch {
    return 0;
  }
}

function creeServeur(dossier) {
  const racine = fs.realpathSync(dossier);
  const serveur = http.createServer({
    headersTimeout: DELAIS.entetes,
    requestTimeout: DELAIS.requete,
    keepAliveTimeout: DELAIS.entreDeux,
    connectionsCheckingInterval: DELAIS.controle,
  }, (req, res) => {
    const repond = (code, entetes = {}) => {
      res.writeHead(code, {
        'Content-Type': 'text/plain; charset=utf-8',
        'Cache-Control': 'no-store',
        ...COMMUNS,
        ...entetes,
      });
      res.end(req.method === 'HEAD' ? undefined : TEXTES[code]);
    };
    // One line for what is not the client's doing.
    const echec = (e, chemin) => {
      if (ABSENTS.has(e.code)) return repond(404);
      if (EPUISES.has(e.code)) {
        signale(`plus de descripteur libre (${e.code}) : ${chemin} non servi`);
        return repond(503, { 'Retry-After': '1' });
      }
      signale(`${chemin} illisible (${e.code || e.message})`);
      return repond(500);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return repond(405, { Allow: 'GET, HEAD' });
    let chemin;
    try {
      chemin = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      return repond(400);
    }
    if (chemin.includes('\0')) return repond(400);
    if (chemin.endsWith('/')) chemin += 'index.html';
    // Dotfiles (.git, .env, ...) stay private; ".." is refused with them.
    if (cache(chemin)) return repond(404);
    let fichier;
    try {
      // Resolved through links too, then held inside the folder.
      fichier = fs.realpathSync(path.join(racine, path.normalize(chemin)));
    } catch (e) {
      return echec(e, chemin);
    }
    // Held inside the folder, and a link may not lead to a dotfile either.
    const relatif = path.relative(racine, fichier);
    if (relatif === '' || path.isAbsolute(relatif) || relatif.startsWith('..') || cache(relatif)) {
      return repond(404);
    }
    // Opened before the answer starts, so that a file that cannot be read
    // gets an error status rather than a broken 200; what is opened is then
    // checked, not what the name was a moment before.
    fs.open(fichier, OUVERTURE, (err, fd) => {
      if (err) return echec(err, chemin);
      const ferme = () => fs.close(fd, () => {});
      fs.fstat(fd, { bigint: true }, (err, st) => {
        if (err) {
          ferme();
          return echec(err, chemin);
        }
        if (!st.isFile()) {
          ferme();
          return repond(404);
        }
        const taille = Number(st.size);
        const modifie = Number(st.mtimeMs);
        // Changes with the file's content (size, time to the nanosecond)
        // and with the file itself.
        const etag = `"${st.ino.toString(36)}-${st.size.toString(36)}-${st.mtimeNs.toString(36)}"`;
        const entetes = {
          'Cache-Control': 'no-cache',
          ETag: etag,
          'Last-Modified': new Date(modifie).toUTCString(),
          ...COMMUNS,
        };
        if (inchange(req, etag, modifie)) {
          ferme();
          res.writeHead(304, entetes);
          return res.end();
        }
        res.writeHead(200, {
          'Content-Type': TYPES[path.extname(fichier)] || 'application/octet-stream',
          'Content-Length': taille,
          ...entetes,
        });
        if (req.method === 'HEAD' || res.destroyed) {
          ferme();
          return res.end();
        }
        // pipeline destroys the file stream, closing its descriptor, when
        // the client goes away mid-download.
        pipeline(fs.createReadStream('', { fd }), res, () => {});
      });
    });
  });
  serveur.timeout = DELAIS.inactif;

  // Node's own answers to a request it cannot parse or that came too
  // slowly, with the headers of every other answer.
  serveur.on('clientError', (e, socket) => {
    if (!socket.writable || e.code === 'ECONNRESET') return socket.destroy();
    const code = e.code === 'ERR_HTTP_REQUEST_TIMEOUT' ? 408
      : e.code === 'HPE_HEADER_OVERFLOW' ? 431 : 400;
    const corps = Buffer.from(TEXTES[code]);
    const entetes = {
      'Content-Type': 'text/plain; charset=utf-8',
      'Content-Length': corps.length,
      'Cache-Control': 'no-store',
      ...COMMUNS,
      Connection: 'close',
    };
    socket.end(Buffer.concat([
      Buffer.from(`HTTP/1.1 ${code} ${http.STATUS_CODES[code]}\r\n`
        + Object.entries(entetes).map(([k, v]) => `${k}: ${v}\r\n`).join('') + '\r\n'),
      corps,
    ]));
  });

  // Connections are kept within the descriptors this process has, two each
  // (the socket and a file). Past that, a new visitor takes the place of the
  // connection that has waited longest without a request under way: a flood
  // of silent connections never shuts the door on a real request.
  const connexions = new Map(); // socket -> a request under way; oldest first
  let place = Infinity;
  serveur.on('listening', () => {
    place = Math.max(1, Math.floor((limiteDescripteurs() - descripteursOuverts() - 8) / 2));
  });
  serveur.on('connection', (socket) => {
    connexions.set(socket, false);
    socket.on('close', () => connexions.delete(socket));
    if (connexions.size <= place) return;
    let sortante = socket;
    for (const [c, occupee] of connexions) {
      if (!occupee && c !== socket) {
        sortante = c;
        break;
      }
    }
    connexions.delete(sortante);
    sortante.destroy();
  });
  serveur.prependListener('request', (req, res) => {
    const socket = req.socket;
    if (!connexions.has(socket)) return;
    connexions.set(socket, true);
    res.on('close', () => {
      // Idle again, and now the latest to have been.
      if (connexions.delete(socket) && !socket.destroyed) connexions.set(socket, false);
    });
  });
  return serveur;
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
  const arret = (statut, message) => {
    signale(message);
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
