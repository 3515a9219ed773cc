// SPDX-License-Identifier: MIT
// The page's static server run as `scripts/web.sh` runs it, a child process on
// the loopback, each test with a site folder of its own.
'use strict';
const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

const SERVEUR = path.join(__dirname, '..', 'serveur.js');
const GROS = 8 * 1024 * 1024; // far more than the loopback socket buffers hold

const dossiers = [];
const enfants = [];
after(() => {
  for (const e of enfants) if (e.exitCode === null && e.signalCode === null) e.kill('SIGKILL');
  for (const d of dossiers) fs.rmSync(d, { recursive: true, force: true });
});

// A temporary site folder holding the given files (name -> content).
function site(fichiers = {}) {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), 'vorel-site-'));
  dossiers.push(d);
  for (const [nom, contenu] of Object.entries(fichiers)) {
    fs.mkdirSync(path.dirname(path.join(d, nom)), { recursive: true });
    fs.writeFileSync(path.join(d, nom), contenu);
  }
  return d;
}

async function portLibre() {
  const s = net.createServer();
  await new Promise((ok) => s.listen(0, '127.0.0.1', ok));
  const { port } = s.address();
  await new Promise((ok) => s.close(ok));
  return port;
}

// Starts the server on a free port, under a descriptor limit if asked;
// resolves once it says where it listens.
async function demarre(dossier, limite) {
  const port = await portLibre();
  const commande = limite
    ? ['bash', ['-c', `ulimit -n ${limite} && exec "$@"`, 'bash', process.execPath, SERVEUR, dossier]]
    : [process.execPath, [SERVEUR, dossier]];
  const enfant = spawn(...commande, {
    env: { ...process.env, VOREL_PORT: String(port) },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  enfants.push(enfant);
  let sortie = '';
  await new Promise((ok, ko) => {
    const delai = setTimeout(() => ko(new Error(`server did not start: ${sortie}`)), 10000);
    const lit = (d) => {
      sortie += d;
      if (sortie.includes(`http://127.0.0.1:${port}/`)) {
        clearTimeout(delai);
        ok();
      }
    };
    enfant.stdout.on('data', lit);
    enfant.stderr.on('data', lit);
    enfant.on('exit', () => ko(new Error(`server exited: ${sortie}`)));
  });
  return { port, enfant };
}

// One request on a connection of its own; fails rather than waits forever.
function demande(port, chemin, { method = 'GET', delai = 5000 } = {}) {
  return new Promise((ok, ko) => {
    const req = http.request({ host: '127.0.0.1', port, path: chemin, method, agent: false }, (res) => {
      const morceaux = [];
      res.on('data', (m) => morceaux.push(m));
      res.on('end', () => ok({ statut: res.statusCode, entetes: res.headers, corps: Buffer.concat(morceaux) }));
      res.on('error', ko);
    });
    req.setTimeout(delai, () => req.destroy(new Error(`${method} ${chemin}: no answer within ${delai} ms`)));
    req.on('error', ko);
    req.end();
  });
}

// Asks for a file and resets the connection as soon as the headers arrive.
function abandonne(port, chemin) {
  return new Promise((ok, ko) => {
    const req = http.request({ host: '127.0.0.1', port, path: chemin, agent: false }, (res) => {
      res.socket.resetAndDestroy();
      ok(res.statusCode);
    });
    req.setTimeout(5000, () => req.destroy(new Error(`GET ${chemin}: no answer`)));
    req.on('error', ko);
    req.end();
  });
}

const descripteurs = (pid) => fs.readdirSync(`/proc/${pid}/fd`).length;
const attends = (ms) => new Promise((ok) => setTimeout(ok, ms));

test('downloads abandoned by the client give back their descriptors', async () => {
  const gros = Buffer.alloc(GROS, 'v');
  const { port, enfant } = await demarre(site({ 'gros.wasm': gros, 'index.html': 'accueil' }), 64);
  assert.equal((await demande(port, '/index.html')).statut, 200);
  const depart = descripteurs(enfant.pid);
  for (let i = 0; i < 200; i++) assert.equal(await abandonne(port, '/gros.wasm'), 200, `request ${i}`);
  // Closing follows the reset asynchronously: give it a bounded while, then
  // allow for a connection or two still closing.
  let n = descripteurs(enfant.pid);
  for (let i = 0; i < 50 && n > depart; i++) {
    await attends(100);
    n = descripteurs(enfant.pid);
  }
  assert.ok(n <= depart + 2, `${n} descriptors open, ${depart} at the start`);
  const r = await demande(port, '/gros.wasm');
  assert.equal(r.statut, 200);
  assert.ok(r.corps.equals(gros));
});

test('a FIFO is refused at once and blocks no other request', async () => {
  const dossier = site({ 'index.html': 'accueil' });
  execFileSync('mkfifo', [path.join(dossier, 'tube')]);
  const { port } = await demarre(dossier);
  // More at once than libuv has threads, then an ordinary request.
  const reponses = await Promise.allSettled([
    ...Array.from({ length: 6 }, () => demande(port, '/tube')),
    demande(port, '/index.html'),
  ]);
  const normale = reponses.pop();
  assert.equal(normale.status, 'fulfilled', String(normale.reason));
  assert.equal(normale.value.statut, 200);
  assert.equal(normale.value.corps.toString(), 'accueil');
  for (const r of reponses) {
    assert.equal(r.status, 'fulfilled', String(r.reason));
    assert.equal(r.value.statut, 404);
  }
  assert.equal((await demande(port, '/tube', { method: 'HEAD' })).statut, 404);
});

test('a bad port or site folder stops the server with one French line', async () => {
  const dossier = site({ 'index.html': 'accueil' });
  const fichier = path.join(dossier, 'index.html');
  const port = String(await portLibre());
  const cas = [
    // [VOREL_PORT, folder, status, what the line says]
    ['abc', dossier, 2, /port/],
    ['99999', dossier, 2, /port/],
    ['65536', dossier, 2, /port/],
    ['-1', dossier, 2, /port/],
    ['0', dossier, 2, /port/],
    ['0x4973', dossier, 2, /port/],
    ['1e3', dossier, 2, /port/],
    ['80.0', dossier, 2, /port/],
    ['', dossier, 2, /port/],
    [' 80', dossier, 2, /port/],
    ['8080 ', dossier, 2, /port/],
    ['080', dossier, 2, /port/],
    ['８０８０', dossier, 2, /port/],
    [port, path.join(dossier, 'absent'), 1, /dossier/],
    [port, fichier, 1, /dossier/],
  ];
  for (const [valeur, d, statut, motif] of cas) {
    const r = spawnSync(process.execPath, [SERVEUR, d], {
      env: { ...process.env, VOREL_PORT: valeur },
      encoding: 'utf8',
      timeout: 5000,
    });
    const quoi = `VOREL_PORT=${JSON.stringify(valeur)} ${d}`;
    assert.equal(r.status, statut, `${quoi}: status ${r.status}, signal ${r.signal}, stderr ${r.stderr}`);
    assert.equal(r.stdout, '', quoi);
    const lignes = r.stderr.split('\n');
    assert.equal(lignes.length, 2, `${quoi}: ${r.stderr}`);
    assert.equal(lignes[1], '', quoi);
    assert.match(lignes[0], /^vorel : /, quoi);
    assert.match(lignes[0], motif, quoi);
    assert.doesNotMatch(lignes[0], /Error|\bat /, quoi);
  }
});

test('other methods get 405 with Allow, dotfiles are not served', async () => {
  const dossier = site({
    'index.html': 'accueil',
    'sub/page.html': 'page',
    '.secret': 'secret',
    'sub/.git/config': 'config',
    '.cache/vorel.js': 'cache',
  });
  fs.symlinkSync('.secret', path.join(dossier, 'lien'));
  fs.symlinkSync('index.html', path.join(dossier, '.alias'));
  const { port } = await demarre(dossier);
  const cas = [
    // [method, path, status, body]
    ['GET', '/', 200, 'accueil'],
    ['GET', '/sub/page.html', 200, 'page'],
    ['POST', '/index.html', 405, null],
    ['PUT', '/index.html', 405, null],
    ['DELETE', '/index.html', 405, null],
    ['OPTIONS', '/', 405, null],
    ['GET', '/.secret', 404, null],
    ['HEAD', '/.secret', 404, null],
    ['GET', '/%2esecret', 404, null],
    ['GET', '/sub/.git/config', 404, null],
    ['GET', '/sub/%2Egit/config', 404, null],
    ['GET', '/.cache/vorel.js', 404, null],
    ['GET', '/sub/..%2f.secret', 404, null],
    ['GET', '/lien', 404, null],
    ['GET', '/.alias', 404, null],
  ];
  for (const [method, chemin, statut, corps] of cas) {
    const r = await demande(port, chemin, { method });
    assert.equal(r.statut, statut, `${method} ${chemin}`);
    if (corps !== null) assert.equal(r.corps.toString(), corps, `${method} ${chemin}`);
    if (statut === 405) assert.equal(r.entetes.allow, 'GET, HEAD', `${method} ${chemin}`);
    if (statut === 404 && method === 'GET') assert.equal(r.corps.toString(), 'Introuvable\n', chemin);
  }
});

test('each file of the site goes with its type', async () => {
  const fichiers = {
    'index.html': 'text/html; charset=utf-8',
    'vorel.js': 'text/javascript; charset=utf-8',
    'vorel.css': 'text/css; charset=utf-8',
    'vorel.wasm': 'application/wasm',
    'net.vorel.vorel.svg': 'image/svg+xml',
    'icone-192.png': 'image/png',
    'vorel.webmanifest': 'application/manifest+json',
  };
  const { port } = await demarre(site(Object.fromEntries(Object.keys(fichiers).map((n) => [n, n]))));
  for (const [nom, type] of Object.entries(fichiers)) {
    const r = await demande(port, `/${nom}`);
    assert.equal(r.statut, 200, nom);
    assert.equal(r.entetes['content-type'], type, nom);
  }
});
