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
  inactif: 8000, // nothing read nor written
  envoi: 8000, // an answer none of whose bytes leaves (Node would wait up to twice its delay)
  controle: 1000, // how often the first two, and the answers under way, are checked
};

// Read by sixteen KiB, so that a slow reader's progress shows soon.
const MORCEAU = 16 * 1024;

const TEXTES = {
  400: 'Requête invalide\n',
  404: 'Introuvable\n',
  405: 'Méthode non permise\n',
  408: 'Délai dépassé\n',
  417: 'Attente non prise en charge\n',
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

// Requests a connection may have waiting behind the answer being sent
// (browsers send one at a time); one more is answered 503 and the
// connection closed after it.
const ATTENTE_MAX = 16;

// Types worth compressing, and the precompressed copies the site may hold
// beside a file, in the server's order of preference (brotli is smaller).
const COMPRESSIBLES = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest']);
const CODAGES = [['br', '.br'], ['gzip', '.gz']];
const QVALEUR = /^(?:0(?:\.[0-9]{0,3})?|1(?:\.0{0,3})?)$/;

// The codings an Accept-Encoding header accepts, best first: each one's
// weight is its own q, else that of "*", ties going to the server's order;
// one the client weighs below "identity" is not sent. No header, or an empty
// one, asks for the file as it is, which is also the last resort.
function codagesAcceptes(entete) {
  if (entete === undefined) return [];
  const poids = new Map();
  for (const element of entete.split(',')) {
    const [nom, ...parametres] = element.split(';').map((s) => s.trim().toLowerCase());
    let q = 1;
    let valide = nom !== '';
    for (const p of parametres) {
      if (!p.startsWith('q=')) continue;
      valide &&= QVALEUR.test(p.slice(2));
      q = Number(p.slice(2));
    }
    const cle = nom === 'x-gzip' ? 'gzip' : nom;
    if (valide && !poids.has(cle)) poids.set(cle, q);
  }
  const de = (nom) => poids.get(nom) ?? poids.get('*') ?? 0;
  const identite = poids.get('identity') ?? 0;
  return CODAGES.filter(([nom]) => de(nom) > 0 && de(nom) >= identite)
    .sort(([a], [b]) => de(b) - de(a));
}

function creeServeur(dossier) {
  const racine = fs.realpathSync(dossier);
  const serveur = http.createServer({
    headersTimeout: DELAIS.entetes,
    requestTimeout: DELAIS.requete,
    keepAliveTimeout: DELAIS.entreDeux,
    connectionsCheckingInterval: DELAIS.controle,
    // Answered below, with the headers of every other answer.
    requireHostHeader: false,
  });
  serveur.timeout = DELAIS.inactif;

  // Every connection served holds its socket and, while an answer is sent,
  // a file (two for a moment when a compressed copy is looked for). Past
  // them, a few more only hold their socket, the time to be told 503.
  const connexions = new Map(); // socket -> its state; idle longest first
  const refusees = new Map(); // socket -> its state; oldest first
  let place = Infinity;
  let reserve = Infinity;
  serveur.on('listening', () => {
    const libres = limiteDescripteurs() - descripteursOuverts() - 8;
    reserve = Math.max(2, Math.floor(libres / 8));
    place = Math.max(1, Math.floor((libres - reserve) / 3));
  });
  const de = (socket) => connexions.get(socket) ?? refusees.get(socket);
  const occupee = (c) => c.enCours || c.attente.length > 0;
  // The first socket of liste with no answer under way nor waiting, if any.
  const libre = (liste) => {
    for (const [socket, c] of liste) if (!occupee(c)) return socket;
    return null;
  };

  // An answer whose bytes stop leaving is cut, so that readers that stall
  // do not keep the server full.
  const garde = setInterval(() => {
    const maintenant = Date.now();
    for (const [socket, c] of [...connexions, ...refusees]) {
      if (!c.enCours) continue;
      if (socket.bytesWritten !== c.ecrits || socket.writableLength === 0) {
        c.ecrits = socket.bytesWritten;
        c.depuis = maintenant;
      } else if (maintenant - c.depuis >= DELAIS.envoi) {
        socket.destroy();
      }
    }
  }, DELAIS.controle).unref();
  serveur.on('close', () => clearInterval(garde));

  // Opens a file for connection c; its descriptor is closed when the
  // connection ends, if not before. Nothing is called back once it has ended.
  const ouvre = (c, nom, suite) => fs.open(nom, OUVERTURE, (err, fd) => {
    if (c.fermee) {
      if (!err) fs.close(fd, () => {});
      return;
    }
    if (!err) c.fds.add(fd);
    suite(err, fd);
  });
  const ferme = (c, fd) => {
    if (c.fds.delete(fd)) fs.close(fd, () => {});
  };
  const etat = (c, fd, suite) => fs.fstat(fd, { bigint: true }, (err, st) => {
    if (!c.fermee) suite(err, st);
  });

  // One request's answer, once it is the one being sent.
  // impose: a status given before the request is looked at.
  const sert = (c, req, res, impose) => {
    const repond = (code, entetes = {}) => {
      const corps = Buffer.from(TEXTES[code]);
      res.writeHead(code, {
        'Content-Type': 'text/plain; charset=utf-8',
        'Content-Length': corps.length,
        'Cache-Control': 'no-store',
        ...COMMUNS,
        ...entetes,
      });
      res.end(req.method === 'HEAD' ? undefined : corps);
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
    if (impose === 503) return repond(503, { 'Retry-After': '1', Connection: 'close' });
    if (impose) return repond(impose);
    if (req.httpVersion === '1.1' && req.headers.host === undefined) return repond(400, { Connection: 'close' });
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
    const extension = path.extname(fichier);
    const compressible = COMPRESSIBLES.has(extension);

    // Sends what fd holds: the file, or its copy in codage.
    const envoie = (fd, st, codage) => {
      const modifie = Number(st.mtimeMs);
      // Changes with the content sent (size, time to the nanosecond), with
      // the file itself and with its coding.
      const etag = `"${st.ino.toString(36)}-${st.size.toString(36)}-${st.mtimeNs.toString(36)}${codage ? `-${codage}` : ''}"`;
      const entetes = {
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': new Date(modifie).toUTCString(),
        ...(compressible ? { Vary: 'Accept-Encoding' } : {}),
        ...COMMUNS,
      };
      if (inchange(req, etag, modifie)) {
        ferme(c, fd);
        res.writeHead(304, entetes);
        return res.end();
      }
      res.writeHead(200, {
        'Content-Type': TYPES[extension] || 'application/octet-stream',
        'Content-Length': Number(st.size),
        ...(codage ? { 'Content-Encoding': codage } : {}),
        ...entetes,
      });
      if (req.method === 'HEAD' || res.destroyed) {
        ferme(c, fd);
        return res.end();
      }
      // The stream now owns the descriptor; pipeline destroys it, closing
      // the descriptor, when the client goes away mid-download.
      c.fds.delete(fd);
      c.flux = fs.createReadStream('', { fd, highWaterMark: MORCEAU });
      pipeline(c.flux, res, () => {});
    };

    // Opened before the answer starts, so that a file that cannot be read
    // gets an error status rather than a broken 200; what is opened is then
    // checked, not what the name was a moment before.
    ouvre(c, fichier, (err, fd) => {
      if (err) return echec(err, chemin);
      etat(c, fd, (err, st) => {
        if (err) {
          ferme(c, fd);
          return echec(err, chemin);
        }
        if (!st.isFile()) {
          ferme(c, fd);
          return repond(404);
        }
        // The first copy the client accepts that is a regular file, no
        // older than the file (else it may hold an earlier content) and
        // smaller; the file itself otherwise.
        const codages = compressible ? codagesAcceptes(req.headers['accept-encoding']) : [];
        const essaie = (i) => {
          if (i === codages.length) return envoie(fd, st, null);
          const [codage, suffixe] = codages[i];
          ouvre(c, fichier + suffixe, (err, fdc) => {
            if (err) return essaie(i + 1);
            etat(c, fdc, (err, stc) => {
              if (err || !stc.isFile() || stc.mtimeNs < st.mtimeNs || stc.size >= st.size) {
                ferme(c, fdc);
                return essaie(i + 1);
              }
              ferme(c, fd);
              envoie(fdc, stc, codage);
            });
          });
        };
        essaie(0);
      });
    });
  };

  // The next answer of connection c, when the one before has gone.
  const suivante = (socket, c) => {
    if (c.enCours || c.fermee) return;
    const tache = c.attente.shift();
    if (!tache) {
      // Idle again, and now the latest to have been.
      if (connexions.delete(socket)) connexions.set(socket, c);
      return;
    }
    // Node gives the socket to an answer only when its turn comes, and never
    // after an answer that closes the connection; one written on the socket
    // itself is not written after such an answer either.
    if (tache.res ? !tache.res.socket : !socket.writable) {
      c.attente.length = 0;
      return;
    }
    c.enCours = true;
    c.ecrits = socket.bytesWritten;
    c.depuis = Date.now();
    // Written on the socket itself, which closes after it.
    if (!tache.res) return tache.sers();
    tache.res.once('close', () => {
      c.enCours = false;
      c.flux = null;
      suivante(socket, c);
    });
    tache.sers();
  };

  // The state of the connection a request came on, null once nothing more
  // is answered on it. A connection told to wait for room is served if room
  // has been made since; otherwise this request is its last.
  const admet = (socket) => {
    const c = de(socket);
    // A connection let go, or past its last answer.
    if (!c || c.fermee || c.derniere) return null;
    if (c.refusee && connexions.size < place) {
      refusees.delete(socket);
      c.refusee = false;
      connexions.set(socket, c);
    }
    return c;
  };

  // Every request, with its expectation if it had one, waits its turn.
  const accueille = (req, res, impose = null) => {
    const socket = req.socket;
    const c = admet(socket);
    if (!c) return;
    if (c.refusee) {
      c.derniere = true;
      c.attente.push({ res, sers: () => sert(c, req, res, 503) });
    } else if (c.attente.length < ATTENTE_MAX) {
      c.attente.push({ res, sers: () => sert(c, req, res, impose) });
    } else {
      // One request too many: it is told so in its turn, and nothing more is
      // read from this connection.
      c.derniere = true;
      socket.pause();
      c.attente.push({ res, sers: () => sert(c, req, res, 503) });
    }
    suivante(socket, c);
  };
  serveur.on('request', accueille);
  // "100-continue" is promised only to a request that will be served; any
  // other is answered at once (and Node closes the connection after it).
  serveur.on('checkContinue', (req, res) => {
    const c = admet(req.socket);
    if (c && !c.refusee && (req.method === 'GET' || req.method === 'HEAD')) res.writeContinue();
    accueille(req, res);
  });
  serveur.on('checkExpectation', (req, res) => accueille(req, res, 417));

  // An answer where Node gives no response object, with the headers of
  // every other answer; the connection closes once it is sent.
  const ecritBrut = (socket, code, plus = {}) => {
    const corps = Buffer.from(TEXTES[code]);
    const entetes = {
      'Content-Type': 'text/plain; charset=utf-8',
      'Content-Length': corps.length,
      'Cache-Control': 'no-store',
      ...COMMUNS,
      ...plus,
      Connection: 'close',
    };
    socket.end(Buffer.concat([
      Buffer.from(`HTTP/1.1 ${code} ${http.STATUS_CODES[code]}\r\n`
        + Object.entries(entetes).map(([k, v]) => `${k}: ${v}\r\n`).join('') + '\r\n'),
      corps,
    ]), () => socket.destroy());
  };
  // Told in its turn, after the answers the connection still waits for.
  const enDernier = (socket, c, code, plus) => {
    c.derniere = true;
    c.attente.push({ res: null, sers: () => ecritBrut(socket, code, plus) });
    suivante(socket, c);
  };

  // Node's own answers to a request it cannot parse or that came too slowly.
  serveur.on('clientError', (e, socket) => {
    if (!socket.writable || e.code === 'ECONNRESET') return socket.destroy();
    const c = de(socket);
    // Past its last answer: what follows is not read, what came before is
    // still sent.
    if (c?.derniere) {
      if (!occupee(c)) socket.destroy();
      return;
    }
    const code = e.code === 'ERR_HTTP_REQUEST_TIMEOUT' ? 408
      : e.code === 'HPE_HEADER_OVERFLOW' ? 431 : 400;
    if (c) return enDernier(socket, c, code);
    ecritBrut(socket, code);
  });

  // CONNECT, which Node hands over with the bare socket: refused like every
  // method but GET and HEAD.
  serveur.on('connect', (req, socket) => {
    // Node no longer watches this socket's errors.
    socket.on('error', () => socket.destroy());
    const c = de(socket);
    if (!c || c.fermee || c.derniere) return socket.destroy();
    enDernier(socket, c, 405, { Allow: 'GET, HEAD' });
  });

  // Connections are kept within the descriptors this process has. Past
  // that, a new visitor takes the place of the connection that has waited
  // longest without a request under way: a flood of silent connections
  // never shuts the door on a real request, nor cuts a download. When every
  // place has an answer under way, the visitor is told 503.
  serveur.on('connection', (socket) => {
    const c = {
      attente: [], enCours: false, derniere: false, fermee: false, refusee: false, fds: new Set(), flux: null,
      ecrits: 0, depuis: 0,
    };
    // Whatever the connection holds goes with it, however far its answers got.
    socket.on('close', () => {
      connexions.delete(socket);
      refusees.delete(socket);
      c.fermee = true;
      c.attente.length = 0;
      for (const fd of c.fds) fs.close(fd, () => {});
      c.fds.clear();
      c.flux?.destroy();
    });
    if (connexions.size >= place) {
      const s = libre(connexions);
      if (s) {
        connexions.delete(s);
        s.destroy();
      }
    }
    if (connexions.size < place) return void connexions.set(socket, c);
    // Every place is taken by an answer under way: this visitor is told
    // 503, not reset, taking if need be the place of the oldest one told
    // so that has not asked yet; with none, it is let go.
    c.refusee = true;
    if (refusees.size >= reserve) {
      const s = libre(refusees);
      if (!s) return socket.destroy();
      refusees.delete(s);
      s.destroy();
    }
    refusees.set(socket, c);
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
