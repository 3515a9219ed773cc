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
const zlib = require('node:zlib');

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

// Starts the server on a free port, under a descriptor limit if asked, with
// modules loaded before it if asked (node's --require); resolves once it says
// where it listens. journal() is what it wrote to standard error since.
async function demarre(dossier, { limite, avant = [] } = {}) {
  const port = await portLibre();
  const node = [process.execPath, ...avant.flatMap((m) => ['--require', m]), SERVEUR, dossier];
  const commande = limite
    ? ['bash', ['-c', `ulimit -n ${limite} && exec "$@"`, 'bash', ...node]]
    : [node[0], node.slice(1)];
  const enfant = spawn(...commande, {
    env: { ...process.env, VOREL_PORT: String(port) },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  enfants.push(enfant);
  let sortie = '';
  let erreurs = '';
  enfant.stderr.on('data', (d) => { erreurs += d; });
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
  erreurs = '';
  return { port, enfant, journal: () => erreurs };
}

// One request on a connection of its own; fails rather than waits forever.
function demande(port, chemin, { method = 'GET', delai = 5000, headers = {} } = {}) {
  return new Promise((ok, ko) => {
    const req = http.request({ host: '127.0.0.1', port, path: chemin, method, headers, agent: false }, (res) => {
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
  const { port, enfant } = await demarre(site({ 'gros.wasm': gros, 'index.html': 'accueil' }), { limite: 64 });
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

// A connection that sends texte (if any) and keeps what comes back; ferme
// resolves to it once the connection is closed.
function brut(port, texte) {
  const socket = net.connect(port, '127.0.0.1');
  const recus = [];
  socket.on('data', (d) => recus.push(d));
  socket.on('error', () => {});
  const ferme = new Promise((ok) => socket.on('close', () => ok(Buffer.concat(recus))));
  const ouvert = new Promise((ok) => socket.on('connect', ok));
  if (texte) socket.write(texte);
  return { socket, ferme, ouvert };
}

// Waits, a bounded while, until the server holds no more descriptors than n.
async function revientA(pid, n, secondes) {
  let m = descripteurs(pid);
  for (let i = 0; i < secondes * 4 && m > n; i++) {
    await attends(250);
    m = descripteurs(pid);
  }
  return m;
}

// What test() gives once truthy, polled a bounded while; false if never.
async function attendsQue(test, secondes) {
  for (let i = 0; i < secondes * 20; i++) {
    const v = test();
    if (v) return v;
    await attends(50);
  }
  return test() || false;
}

// A module for --require in which fs.open runs corps first, with nom, reste
// and the real open at hand.
function avantOuverture(corps) {
  const f = path.join(site(), 'avant.js');
  fs.writeFileSync(f, `'use strict';
const fs = require('node:fs');
const path = require('node:path');
const open = fs.open;
fs.open = function (nom, ...reste) {
${corps}
  return open.call(this, nom, ...reste);
};
`);
  return f;
}

// Opening "panne-CODE" fails with CODE.
const pannes = () => avantOuverture(`
  const m = /^panne-(E[A-Z]+)$/.exec(path.basename(String(nom)));
  if (m) return process.nextTick(reste[reste.length - 1], Object.assign(new Error(m[1]), { code: m[1] }));`);

test('connections that say nothing, stop half-way or stop reading are closed, descriptors given back',
  { timeout: 60000 }, async () => {
    const { port, enfant } = await demarre(site({ 'index.html': 'accueil', 'gros.wasm': Buffer.alloc(GROS, 'v') }));
    const depart = descripteurs(enfant.pid);
    const cas = [
      // [what the client sends, status line it gets back (null: none)]
      ['', /^HTTP\/1\.1 408 /],
      ['GET / HTTP/1.1\r\n', /^HTTP\/1\.1 408 /],
      ['GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lent: 1', /^HTTP\/1\.1 408 /],
      ['GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n', /^HTTP\/1\.1 200 /],
      ['GET /gros.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n', /^HTTP\/1\.1 200 /],
      ['GARBAGE\r\n\r\n', /^HTTP\/1\.1 400 /],
    ];
    const connexions = cas.map(([texte]) => brut(port, texte));
    await Promise.all(connexions.map((c) => c.ouvert));
    // The download is not read: its socket and its file stay with the server
    // until the server gives up on it.
    connexions[4].socket.pause();
    // All but the one answered 400 at once, and the download's file.
    assert.ok(await attendsQue(() => descripteurs(enfant.pid) >= depart + cas.length, 5), 'every connection reached the server');
    const n = await revientA(enfant.pid, depart, 30);
    assert.ok(n <= depart, `${n} descriptors still open after 30 s, ${depart} at the start`);
    connexions[4].socket.resume();
    const recus = await Promise.race([
      Promise.all(connexions.map((c) => c.ferme)),
      attends(5000).then(() => { throw new Error('a connection the server let go is still open'); }),
    ]);
    for (const [i, [texte, statut]] of cas.entries()) {
      assert.match(recus[i].toString('latin1'), statut, JSON.stringify(texte));
    }
    assert.ok(recus[4].length < GROS, 'the download not read was cut');
    assert.equal((await demande(port, '/index.html')).statut, 200);
  });

test('80 silent connections keep no visitor waiting, with 64 descriptors', { timeout: 60000 }, async () => {
  const { port, enfant } = await demarre(site({ 'index.html': 'accueil' }), { limite: 64 });
  const muettes = Array.from({ length: 80 }, () => brut(port));
  try {
    await Promise.all(muettes.map((c) => c.ouvert));
    await attends(200);
    for (let i = 0; i < 3; i++) {
      const r = await demande(port, '/index.html', { delai: 3000 });
      assert.equal(r.statut, 200, `visitor ${i}`);
      assert.equal(r.corps.toString(), 'accueil', `visitor ${i}`);
    }
    assert.equal(enfant.exitCode, null);
  } finally {
    for (const c of muettes) c.socket.destroy();
  }
});

test('a file that cannot be opened: 404 only when absent or refused, 503 or 500 otherwise with one line',
  { timeout: 30000 }, async () => {
    const codes = ['ENOENT', 'ENOTDIR', 'EACCES', 'EPERM', 'ELOOP', 'ENAMETOOLONG', 'EMFILE', 'ENFILE', 'EIO', 'ENOMEM', 'EBUSY'];
    const dossier = site(Object.fromEntries(codes.map((c) => [`panne-${c}`, c])));
    const { port, journal } = await demarre(dossier, { avant: [pannes()] });
    const attendu = {
      // [status, body, what the line on standard error says (null: none)]
      ENOENT: [404, 'Introuvable\n', null],
      ENOTDIR: [404, 'Introuvable\n', null],
      EACCES: [404, 'Introuvable\n', null],
      EPERM: [404, 'Introuvable\n', null],
      ELOOP: [404, 'Introuvable\n', null],
      ENAMETOOLONG: [404, 'Introuvable\n', null],
      EMFILE: [503, 'Service indisponible\n', /^vorel : plus de descripteur libre \(EMFILE\) : \/panne-EMFILE non servi$/],
      ENFILE: [503, 'Service indisponible\n', /^vorel : plus de descripteur libre \(ENFILE\) : \/panne-ENFILE non servi$/],
      EIO: [500, 'Erreur interne\n', /^vorel : \/panne-EIO illisible \(EIO\)$/],
      ENOMEM: [500, 'Erreur interne\n', /^vorel : \/panne-ENOMEM illisible \(ENOMEM\)$/],
      EBUSY: [500, 'Erreur interne\n', /^vorel : \/panne-EBUSY illisible \(EBUSY\)$/],
    };
    for (const code of codes) {
      const [statut, corps] = attendu[code];
      const r = await demande(port, `/panne-${code}`);
      assert.equal(r.statut, statut, code);
      assert.equal(r.corps.toString(), corps, code);
      if (statut === 503) assert.equal(r.entetes['retry-after'], '1', code);
    }
    // Truly absent, or under a file: no line either.
    for (const chemin of ['/absent', '/panne-EIO/dessous']) assert.equal((await demande(port, chemin)).statut, 404, chemin);
    // A last failure's line, written after all the others, tells they are in.
    assert.equal((await demande(port, '/panne-EIO')).statut, 500);
    const lignes = await attendsQue(() => journal().endsWith('(EIO)\n') && journal().split('\n').slice(0, -1), 5);
    assert.ok(lignes, `no line for the last failure: ${journal()}`);
    const motifs = [...codes.map((c) => attendu[c][2]).filter((m) => m), /^vorel : \/panne-EIO illisible \(EIO\)$/];
    assert.equal(lignes.length, motifs.length, lignes.join('\n'));
    for (const [i, m] of motifs.entries()) assert.match(lignes[i], m);
  });

test('a copy the client has is answered 304, by ETag first, then by date', async () => {
  const dossier = site({ 'vorel.js': 'un', 'index.html': 'accueil' });
  const { port } = await demarre(dossier);
  const premier = await demande(port, '/vorel.js');
  const { etag, 'last-modified': date } = premier.entetes;
  assert.match(etag, /^"[^"]+"$/);
  assert.ok(!Number.isNaN(Date.parse(date)), date);
  const plusTot = new Date(Date.parse(date) - 1000).toUTCString();
  const cas = [
    // [request headers, method, status]
    [{ 'If-None-Match': etag }, 'GET', 304],
    [{ 'If-None-Match': etag }, 'HEAD', 304],
    [{ 'If-None-Match': `W/${etag}` }, 'GET', 304],
    [{ 'If-None-Match': `"autre", ${etag}` }, 'GET', 304],
    [{ 'If-None-Match': '*' }, 'GET', 304],
    [{ 'If-None-Match': '"autre"' }, 'GET', 200],
    [{ 'If-None-Match': '"autre"', 'If-Modified-Since': date }, 'GET', 200],
    [{ 'If-Modified-Since': date }, 'GET', 304],
    [{ 'If-Modified-Since': plusTot }, 'GET', 200],
    [{ 'If-Modified-Since': 'hier' }, 'GET', 200],
    [{}, 'GET', 200],
  ];
  for (const [headers, method, statut] of cas) {
    const r = await demande(port, '/vorel.js', { method, headers });
    const quoi = `${method} ${JSON.stringify(headers)}`;
    assert.equal(r.statut, statut, quoi);
    assert.equal(r.entetes.etag, etag, quoi);
    assert.equal(r.corps.toString(), statut === 200 && method === 'GET' ? 'un' : '', quoi);
  }
  // Another content is another tag: the old one gets the whole file.
  fs.writeFileSync(path.join(dossier, 'vorel.js'), 'deux, plus long');
  const r = await demande(port, '/vorel.js', { headers: { 'If-None-Match': etag } });
  assert.equal(r.statut, 200);
  assert.equal(r.corps.toString(), 'deux, plus long');
  assert.notEqual(r.entetes.etag, etag);
});

// The one policy every answer carries, the page's included: the site's own
// files, its WebAssembly compiled, no inline script, no framing.
const POLITIQUE = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
  + "img-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; "
  + "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

test('every answer says nosniff, no referrer, its caching and the one policy, errors included', { timeout: 30000 }, async () => {
  // A page with an inline script gets no way round the policy.
  const page = '<!DOCTYPE html><script>alert(1)</script><script src="vorel.js"></script>';
  const dossier = site({ 'index.html': page, 'vorel.js': 'js', 'panne-EMFILE': '', 'panne-EIO': '' });
  const { port } = await demarre(dossier, { avant: [pannes()] });
  const etag = (await demande(port, '/vorel.js')).entetes.etag;
  const etagPage = (await demande(port, '/')).entetes.etag;
  const cas = [
    // [method, path, request headers, status, Cache-Control]
    ['GET', '/', {}, 200, 'no-cache'],
    ['HEAD', '/index.html', {}, 200, 'no-cache'],
    ['GET', '/', { 'If-None-Match': etagPage }, 304, 'no-cache'],
    ['HEAD', '/vorel.js', {}, 200, 'no-cache'],
    ['GET', '/vorel.js', { 'If-None-Match': etag }, 304, 'no-cache'],
    ['GET', '/%E0%A4%A', {}, 400, 'no-store'],
    ['GET', '/absent', {}, 404, 'no-store'],
    ['GET', '/.cache', {}, 404, 'no-store'],
    ['POST', '/', {}, 405, 'no-store'],
    ['GET', '/panne-EIO', {}, 500, 'no-store'],
    ['GET', '/panne-EMFILE', {}, 503, 'no-store'],
    ['GET', '/', { Expect: 'bogus' }, 417, 'no-store'],
  ];
  const reponses = [];
  for (const [method, chemin, headers, statut, cache] of cas) {
    const r = await demande(port, chemin, { method, headers });
    assert.equal(r.statut, statut, `${method} ${chemin}`);
    reponses.push([`${method} ${chemin} ${statut}`, r.entetes, cache]);
  }
  // What Node itself would answer: a request it cannot read, one without
  // its Host, an expectation it does not know.
  const bruts = [
    // [what the client sends, status line]
    ['GARBAGE\r\n\r\n', /^HTTP\/1\.1 400 /],
    ['GET / HTTP/1.1\r\n\r\n', /^HTTP\/1\.1 400 /],
    ['GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: bogus\r\nConnection: close\r\n\r\n', /^HTTP\/1\.1 417 /],
    ['CONNECT 127.0.0.1:22 HTTP/1.1\r\nHost: 127.0.0.1:22\r\n\r\n', /^HTTP\/1\.1 405 /],
  ];
  for (const [texte, statut] of bruts) {
    const brute = (await brut(port, texte).ferme).toString('latin1');
    const [ligne, ...entetes] = brute.split('\r\n\r\n')[0].split('\r\n');
    assert.match(ligne, statut, JSON.stringify(texte));
    reponses.push([texte, Object.fromEntries(entetes.map((e) => e.split(/: (.*)/s, 2)).map(([n, v]) => [n.toLowerCase(), v])), 'no-store']);
  }
  for (const [quoi, e, cache] of reponses) {
    assert.equal(e['x-content-type-options'], 'nosniff', quoi);
    assert.equal(e['referrer-policy'], 'no-referrer', quoi);
    assert.equal(e['cache-control'], cache, quoi);
    assert.equal(e['content-security-policy'], POLITIQUE, quoi);
  }
});

test('the README gives hosts the policy this server sends', () => {
  const lisez = fs.readFileSync(path.join(__dirname, '..', '..', 'README.md'), 'utf8');
  const m = /```\n\s*Content-Security-Policy: ([^`]*?)\n\s*```/.exec(lisez);
  assert.ok(m, 'no Content-Security-Policy block in the README');
  assert.equal(m[1].replace(/\s+/g, ' '), POLITIQUE);
});

test('requests for folders and FIFOs give back their descriptors', { timeout: 60000 }, async () => {
  const dossier = site({ 'index.html': 'accueil', 'sous/a.txt': 'a', 'vide/.garde': '' });
  execFileSync('mkfifo', [path.join(dossier, 'tube')]);
  execFileSync('mkfifo', [path.join(dossier, 'sous', 'tube')]);
  const { port, enfant } = await demarre(dossier, { limite: 64 });
  assert.equal((await demande(port, '/index.html')).statut, 200);
  const depart = descripteurs(enfant.pid);
  const chemins = ['/sous', '/vide', '/vide/', '/tube', '/sous/tube', '/sous/tube/'];
  for (let i = 0; i < 40; i++) {
    for (const chemin of chemins) {
      assert.equal((await demande(port, chemin, { method: i % 2 ? 'HEAD' : 'GET' })).statut, 404, `${chemin} #${i}`);
    }
  }
  const n = await revientA(enfant.pid, depart, 5);
  assert.ok(n <= depart, `${n} descriptors open after 240 requests, ${depart} at the start`);
  assert.equal((await demande(port, '/index.html')).statut, 200);
});

// A close within ms, or an error.
const fermeeSous = (connexion, ms, quoi) => Promise.race([
  connexion.ferme,
  attends(ms).then(() => { throw new Error(`${quoi}: the connection is still open after ${ms} ms`); }),
]);

test('100-continue is promised only to what is served', async () => {
  const { port } = await demarre(site({ 'index.html': 'accueil' }));
  const cas = [
    // [what the client sends, what it gets back]
    ['GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nConnection: close\r\n\r\n',
      /^HTTP\/1\.1 100 Continue\r\n\r\nHTTP\/1\.1 200 [^]*\r\n\r\naccueil$/],
    // The body never comes: the refusal closes the connection.
    ['POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n',
      /^HTTP\/1\.1 405 (?![^]*100 Continue)[^]*\r\nConnection: close\r\n/],
  ];
  for (const [texte, attendu] of cas) {
    const recu = (await fermeeSous(brut(port, texte), 3000, texte)).toString('latin1');
    assert.match(recu, attendu, texte);
  }
});

const REQUETE_WASM = 'GET /vorel.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n';

test('pipelined requests hold one file at a time and give it back however the connection ends, with 64 descriptors',
  { timeout: 90000 }, async () => {
    const wasm = Buffer.alloc(GROS, 'w');
    const { port, enfant } = await demarre(site({ 'vorel.wasm': wasm, 'index.html': 'accueil' }), { limite: 64 });
    assert.equal((await demande(port, '/index.html')).statut, 200);
    const depart = descripteurs(enfant.pid);
    // Clients that send 100 requests at once and read nothing: two left to
    // the server's timeouts, then one every half second that closes after
    // half a second, while honest visitors come five at a time.
    const oubliees = [brut(port, REQUETE_WASM.repeat(100)), brut(port, REQUETE_WASM.repeat(100))];
    for (const c of oubliees) c.socket.pause();
    const visites = [];
    for (let i = 0; i < 8; i++) {
      const c = brut(port, REQUETE_WASM.repeat(100));
      c.socket.pause();
      await attends(250);
      visites.push(...Array.from({ length: 5 }, () => demande(port, '/index.html', { delai: 5000 })));
      await attends(250);
      c.socket.destroy();
    }
    for (const [i, r] of (await Promise.allSettled(visites)).entries()) {
      assert.equal(r.status, 'fulfilled', `visitor ${i}: ${r.reason}`);
      assert.equal(r.value.statut, 200, `visitor ${i}`);
    }
    // The server cuts the forgotten ones, whose answers have stopped
    // leaving, and gives back every descriptor.
    const n = await revientA(enfant.pid, depart, 30);
    assert.ok(n <= depart, `${n} descriptors open after 30 s, ${depart} at the start`);
    for (const c of oubliees) c.socket.resume();
    await Promise.all(oubliees.map((c) => fermeeSous(c, 5000, 'a forgotten client')));
    const reponses = await Promise.all(Array.from({ length: 10 }, () => demande(port, '/vorel.wasm', { delai: 10000 })));
    for (const r of reponses) {
      assert.equal(r.statut, 200);
      assert.ok(r.corps.equals(wasm));
    }
  });

test('a connection queues 16 requests behind the one being answered; the next is told 503 and the connection closed',
  async () => {
    const { port } = await demarre(site({ 'index.html': 'accueil' }));
    const requete = 'GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n';
    const recu = (await fermeeSous(brut(port, requete.repeat(40)), 5000, '40 pipelined requests')).toString('latin1');
    const statuts = [...recu.matchAll(/HTTP\/1\.1 (\d+) /g)].map((m) => m[1]);
    assert.deepEqual(statuts, [...Array(17).fill('200'), '503'], recu);
    const dernier = recu.slice(recu.lastIndexOf('HTTP/1.1 '));
    for (const motif of [/\r\nConnection: close\r\n/, /\r\nRetry-After: 1\r\n/, /\r\nX-Content-Type-Options: nosniff\r\n/,
      /\r\nContent-Security-Policy: default-src 'none'; /, /\r\n\r\nService indisponible\n$/]) {
      assert.match(dernier, motif);
    }
  });

// The answers in what a connection received, in order: status, headers
// (names in lower case), body as its Content-Length says.
function reponsesDans(recu) {
  const reponses = [];
  let i = 0;
  while (i < recu.length) {
    const fin = recu.indexOf('\r\n\r\n', i);
    assert.ok(fin >= 0, `an answer cut in its headers: ${recu.subarray(i).toString('latin1')}`);
    const [ligne, ...lignes] = recu.subarray(i, fin).toString('latin1').split('\r\n');
    const entetes = Object.fromEntries(lignes.map((l) => l.split(/: (.*)/s, 2)).map(([n, v]) => [n.toLowerCase(), v]));
    const longueur = Number(entetes['content-length'] ?? 0);
    const statut = Number(/^HTTP\/1\.1 (\d{3}) /.exec(ligne)?.[1]);
    reponses.push({ statut, entetes, corps: recu.subarray(fin + 4, fin + 4 + longueur).toString() });
    i = fin + 4 + longueur;
  }
  return reponses;
}

// A line on standard error for each file the server opens.
const espion = () => avantOuverture(`
  fs.writeSync(2, 'ouvre ' + path.basename(String(nom)) + '\\n');`);

test('pipelined requests behind an answer that closes the connection are neither answered nor served', async () => {
  const pages = { a: 'page a', b: 'page b', c: 'page c', temoin: 'témoin' };
  const dossier = site(Object.fromEntries(Object.entries(pages).map(([n, t]) => [`${n}.html`, t])));
  const { port, journal } = await demarre(dossier, { avant: [espion()] });
  const R = (nom, plus = '') => `GET /${nom}.html HTTP/1.1\r\nHost: 127.0.0.1\r\n${plus}\r\n`;
  const cas = [
    // [what the client sends, the answers it gets (status, body), the pages never opened]
    [R('a') + R('b', 'Connection: close\r\n') + R('c'), [[200, pages.a], [200, pages.b]], ['c']],
    [R('a') + R('b') + R('c', 'Connection: close\r\n') + R('a') + R('b'), [[200, pages.a], [200, pages.b], [200, pages.c]], []],
    ['GET /a.html HTTP/1.0\r\n\r\n' + R('c'), [[200, pages.a]], ['c']],
    ['GET /a.html HTTP/1.1\r\n\r\n' + R('b') + R('c'), [[400, 'Requête invalide\n']], ['a', 'b', 'c']],
    [R('a') + 'GET /b.html HTTP/1.1\r\n\r\n' + R('c'), [[200, pages.a], [400, 'Requête invalide\n']], ['b', 'c']],
    [R('a') + 'GARBAGE\r\n\r\n' + R('c'), [[200, pages.a], [400, 'Requête invalide\n']], ['c']],
    [R('a') + 'CONNECT 127.0.0.1:22 HTTP/1.1\r\nHost: 127.0.0.1:22\r\n\r\n' + R('c'),
      [[200, pages.a], [405, 'Méthode non permise\n']], ['c']],
    ['CONNECT 127.0.0.1:22 HTTP/1.1\r\nHost: 127.0.0.1:22\r\n\r\n' + R('c'), [[405, 'Méthode non permise\n']], ['c']],
    // An answer that does not close the connection lets the next one through.
    [R('a') + R('b', 'Expect: bogus\r\n') + R('c', 'Connection: close\r\n'),
      [[200, pages.a], [417, 'Attente non prise en charge\n'], [200, pages.c]], ['b']],
  ];
  for (const [texte, attendues, jamais] of cas) {
    const quoi = JSON.stringify(texte);
    const depuis = journal().length;
    const recues = reponsesDans(await fermeeSous(brut(port, texte), 5000, quoi));
    assert.deepEqual(recues.map((r) => [r.statut, r.corps]), attendues, quoi);
    for (const r of recues) {
      assert.equal(r.entetes['x-content-type-options'], 'nosniff', quoi);
      assert.equal(r.entetes['content-security-policy'], POLITIQUE, quoi);
      if (r.statut === 405) assert.equal(r.entetes.allow, 'GET, HEAD', quoi);
    }
    if (attendues.length < 3) assert.equal(recues.at(-1).entetes.connection, 'close', quoi);
    // Whatever the server does for this connection comes before a request
    // made once it has closed.
    assert.equal((await demande(port, '/temoin.html')).statut, 200);
    const ouverts = await attendsQue(() => journal().endsWith('ouvre temoin.html\n')
      && journal().slice(depuis).split('\n').filter((l) => l.startsWith('ouvre ')).map((l) => l.slice(6)), 5);
    assert.ok(ouverts, journal());
    for (const nom of jamais) assert.ok(!ouverts.includes(`${nom}.html`), `${quoi}: ${nom}.html opened`);
  }
});

// What a 503 for want of room says: retry soon, the usual headers, the
// connection closed after it.
function indisponible(r, quoi) {
  assert.equal(r.statut, 503, quoi);
  assert.equal(r.entetes['retry-after'], '1', quoi);
  assert.equal(r.entetes.connection, 'close', quoi);
  assert.equal(r.entetes['cache-control'], 'no-store', quoi);
  assert.equal(r.entetes['x-content-type-options'], 'nosniff', quoi);
  assert.equal(r.entetes['referrer-policy'], 'no-referrer', quoi);
  assert.equal(r.entetes['content-security-policy'], POLITIQUE, quoi);
  assert.equal(r.corps.toString(), 'Service indisponible\n', quoi);
}

test('with 128 descriptors, 60 stalled downloads and a flood of silent connections leave visitors a 503, never a reset, '
  + 'until the server cuts the downloads', { timeout: 120000 }, async () => {
  const gros = Buffer.alloc(GROS, 'v');
  const { port, enfant, journal } = await demarre(site({ 'gros.wasm': gros, 'index.html': 'accueil' }), { limite: 128 });
  assert.equal((await demande(port, '/index.html')).statut, 200);
  const depart = descripteurs(enfant.pid);
  // Each asks for the big file and reads nothing past the first bytes.
  const lents = [];
  const statuts = [];
  for (let i = 0; i < 60; i++) {
    const c = brut(port, 'GET /gros.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n');
    c.socket.once('data', () => c.socket.pause());
    lents.push(c);
    const recu = await Promise.race([
      new Promise((ok) => c.socket.once('data', (d) => ok(d.toString('latin1')))),
      c.ferme.then((b) => b.toString('latin1')),
      attends(5000).then(() => ''),
    ]);
    const statut = /^HTTP\/1\.1 (\d{3}) /.exec(recu)?.[1] ?? `nothing (${JSON.stringify(recu)})`;
    statuts.push(statut);
    assert.ok(['200', '503'].includes(statut), `stalled download ${i}: ${statut}`);
    if (statut === '503') indisponible(reponsesDans(await fermeeSous(c, 5000, `download ${i}`))[0], `download ${i}`);
  }
  assert.ok(statuts.includes('200') && statuts.includes('503'), statuts.join(' '));
  const muettes = Array.from({ length: 80 }, () => brut(port));
  try {
    await Promise.all(muettes.map((c) => c.ouvert));
    for (let i = 0; i < 5; i++) {
      const r = await demande(port, '/index.html', { delai: 5000 });
      if (r.statut !== 200) indisponible(r, `visitor ${i}`);
    }
  } finally {
    for (const c of muettes) c.socket.destroy();
  }
  // The stalled answers are cut, their descriptors given back, and the
  // next visitor is served.
  const n = await revientA(enfant.pid, depart, 60);
  assert.ok(n <= depart, `${n} descriptors open, ${depart} at the start`);
  for (const c of lents) c.socket.resume();
  const recus = await Promise.all(lents.map((c, i) => fermeeSous(c, 5000, `download ${i}`)));
  for (const [i, b] of recus.entries()) assert.ok(b.length < GROS, `download ${i} was sent whole`);
  const r = await demande(port, '/gros.wasm', { delai: 20000 });
  assert.equal(r.statut, 200);
  assert.ok(r.corps.equals(gros));
  assert.equal(journal(), '');
});

test('a download under way is not cut to make room for a flood of new visitors, with 64 descriptors',
  { timeout: 60000 }, async () => {
    const gros = Buffer.alloc(4 * GROS);
    for (let i = 0; i < gros.length; i += 4) gros.writeUInt32LE(i, i);
    const { port } = await demarre(site({ 'gros.wasm': gros, 'index.html': 'accueil' }), { limite: 64 });
    // A client that reads a little now and then, the longest connected.
    const telechargement = brut(port, 'GET /gros.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n');
    const recu = () => telechargement.socket.bytesRead;
    let lent = true;
    telechargement.socket.on('data', () => {
      if (!lent) return;
      telechargement.socket.pause();
      setTimeout(() => telechargement.socket.resume(), 50);
    });
    await attendsQue(() => recu() > 0, 5);
    const muettes = Array.from({ length: 80 }, () => brut(port));
    try {
      await Promise.all(muettes.map((c) => c.ouvert));
      await attends(1000);
      assert.equal((await demande(port, '/index.html', { delai: 3000 })).statut, 200);
      assert.ok(recu() < gros.length, 'the download was still under way during the flood');
    } finally {
      lent = false;
      telechargement.socket.resume();
      for (const c of muettes) c.socket.destroy();
    }
    const reponse = await fermeeSous(telechargement, 20000, 'the download');
    const fin = reponse.indexOf('\r\n\r\n');
    assert.match(reponse.subarray(0, fin).toString('latin1'), /^HTTP\/1\.1 200 /);
    assert.ok(reponse.subarray(fin + 4).equals(gros), `${reponse.length - fin - 4} bytes of ${gros.length} received`);
  });

const COMPRESSE = path.join(__dirname, '..', 'compresse.js');
const comprime = (dossier, ...noms) => execFileSync(process.execPath, [COMPRESSE, ...noms.map((n) => path.join(dossier, n))]);
// A body as sent, decoded as its Content-Encoding says.
const DECODEURS = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identite: (b) => b };
const decode = (r) => DECODEURS[r.entetes['content-encoding'] ?? 'identite'](r.corps);

test('the precompressed copy the request accepts best is sent, with its own length and tag', { timeout: 30000 }, async () => {
  const texte = Buffer.from(Array.from({ length: 2000 }, (_, i) => `function f${i}() { return ${i * 7}; }\n`).join(''));
  const dossier = site({ 'vorel.js': texte });
  comprime(dossier, 'vorel.js');
  const copies = {
    br: fs.readFileSync(path.join(dossier, 'vorel.js.br')),
    gzip: fs.readFileSync(path.join(dossier, 'vorel.js.gz')),
    identite: texte,
  };
  const { port } = await demarre(dossier);
  const cas = [
    // [Accept-Encoding (undefined: none), the copy sent]
    [undefined, 'identite'],
    ['', 'identite'],
    ['gzip', 'gzip'],
    ['br', 'br'],
    ['gzip, br', 'br'],
    ['gzip, deflate, br, zstd', 'br'],
    ['br;q=0.5, gzip', 'gzip'],
    ['br;q=0.5, gzip;q=0.8', 'gzip'],
    ['br;q=0.8, gzip;q=0.8', 'br'],
    ['BR;Q=1, GZIP', 'br'],
    ['br ; q=1.000 ,gzip', 'br'],
    ['br;q=0, gzip;q=0', 'identite'],
    ['br;q=0, gzip', 'gzip'],
    ['br;q=0.000, x-gzip', 'gzip'],
    ['*', 'br'],
    ['*;q=0', 'identite'],
    ['br;q=0, *', 'gzip'],
    ['gzip;q=0.5, *;q=0.1', 'gzip'],
    ['identity', 'identite'],
    ['identity;q=0.5, gzip', 'gzip'],
    ['identity, gzip;q=0.5', 'identite'],
    // Weighed as much as the file as it is, a copy is still sent.
    ['br;q=0.5, identity;q=0.5', 'br'],
    ['gzip;q=0.5, identity;q=0.5', 'gzip'],
    ['identity;q=0.5, *;q=0.5', 'br'],
    ['br;q=0.4, gzip;q=0.5, identity;q=0.5', 'gzip'],
    ['identity;q=0, *;q=0', 'identite'],
    ['deflate, compress', 'identite'],
    // A weight out of its grammar leaves its coding out.
    ['br;q=2, gzip;q=0.1', 'gzip'],
    ['br;q=0.0001, gzip;q=0.1', 'gzip'],
    ['br;q=, gzip;q=0.1', 'gzip'],
    ['br;q=-1', 'identite'],
  ];
  const etags = {};
  for (const [accepte, copie] of cas) {
    const headers = accepte === undefined ? {} : { 'Accept-Encoding': accepte };
    for (const method of ['GET', 'HEAD']) {
      const r = await demande(port, '/vorel.js', { method, headers });
      const quoi = `${method} ${JSON.stringify(accepte)}`;
      assert.equal(r.statut, 200, quoi);
      assert.equal(r.entetes['content-encoding'], copie === 'identite' ? undefined : copie, quoi);
      assert.equal(r.entetes.vary, 'Accept-Encoding', quoi);
      assert.equal(r.entetes['content-type'], 'text/javascript; charset=utf-8', quoi);
      assert.equal(Number(r.entetes['content-length']), copies[copie].length, quoi);
      if (method === 'GET') {
        assert.ok(r.corps.equals(copies[copie]), quoi);
        assert.ok(decode(r).equals(texte), quoi);
      } else {
        assert.equal(r.corps.length, 0, quoi);
      }
      assert.match(r.entetes.etag, /^"[^"]+"$/, quoi);
      etags[copie] ??= r.entetes.etag;
      assert.equal(r.entetes.etag, etags[copie], `${quoi}: one tag per copy`);
    }
  }
  assert.equal(new Set(Object.values(etags)).size, 3, JSON.stringify(etags));
  // A tag is the copy's own: it makes a 304 only where that copy is the one sent.
  const accepte = { br: 'br, gzip', gzip: 'gzip', identite: 'identity' };
  for (const [copie, ae] of Object.entries(accepte)) {
    for (const [autre, etag] of Object.entries(etags)) {
      for (const method of ['GET', 'HEAD']) {
        const r = await demande(port, '/vorel.js', { method, headers: { 'Accept-Encoding': ae, 'If-None-Match': etag } });
        const quoi = `${method} ${copie} with the tag of ${autre}`;
        assert.equal(r.statut, autre === copie ? 304 : 200, quoi);
        assert.equal(r.entetes.vary, 'Accept-Encoding', quoi);
        assert.equal(r.entetes.etag, etags[copie], quoi);
        if (r.statut === 304) assert.equal(r.corps.length, 0, quoi);
      }
    }
  }
});

test('a copy is sent only beside a file worth compressing, that it is no older than and smaller than', async () => {
  const texte = 'texte '.repeat(1000);
  const png = Buffer.alloc(4000, 1);
  const dossier = site({
    'index.html': texte,
    'icone.png': png,
    'ancien.css': texte,
    'egal.css': texte,
    'court.svg': '<svg/>',
    'lien.js': texte,
    'ailleurs.js': 'un autre contenu, plus court',
    'dossier.js': texte,
  });
  comprime(dossier, 'index.html', 'icone.png', 'ancien.css', 'egal.css', 'court.svg', 'ailleurs.js');
  // The file rewritten after its copies: they hold an older content.
  const passe = new Date(Date.now() - 3600 * 1000);
  for (const c of ['.br', '.gz']) fs.utimesSync(path.join(dossier, `ancien.css${c}`), passe, passe);
  // Copies made within the same tick as their file, as a copy keeping its
  // file's time would be: they are as new.
  const egaux = ['egal.css', 'egal.css.br', 'egal.css.gz'].map((n) => path.join(dossier, n));
  for (const n of egaux) fs.utimesSync(n, passe, passe);
  assert.equal(new Set(egaux.map((n) => fs.statSync(n, { bigint: true }).mtimeNs)).size, 1);
  // Copies that are links, or folders, are none.
  for (const c of ['.br', '.gz']) {
    fs.symlinkSync(`ailleurs.js${c}`, path.join(dossier, `lien.js${c}`));
    fs.mkdirSync(path.join(dossier, `dossier.js${c}`));
  }
  const { port } = await demarre(dossier);
  const cas = [
    // [path, the body, the coding sent, Vary]
    ['/', texte, 'br', true],
    ['/icone.png', png, undefined, false],
    ['/ancien.css', texte, undefined, true],
    ['/egal.css', texte, 'br', true],
    ['/court.svg', '<svg/>', undefined, true],
    ['/lien.js', texte, undefined, true],
    ['/dossier.js', texte, undefined, true],
  ];
  for (const [chemin, corps, codage, vary] of cas) {
    const r = await demande(port, chemin, { headers: { 'Accept-Encoding': 'gzip, deflate, br, zstd' } });
    assert.equal(r.statut, 200, chemin);
    assert.equal(r.entetes['content-encoding'], codage, chemin);
    assert.equal(r.entetes.vary, vary ? 'Accept-Encoding' : undefined, chemin);
    assert.ok(decode(r).equals(Buffer.from(corps)), chemin);
  }
});

test('the compressed copies are the same bytes each time they are made', () => {
  const contenu = Buffer.from('const a = 1;\n'.repeat(500));
  const copies = [];
  for (let i = 0; i < 2; i++) {
    const dossier = site({ 'vorel.js': contenu });
    fs.utimesSync(path.join(dossier, 'vorel.js'), new Date(1e12 + i * 1e9), new Date(1e12 + i * 1e9));
    comprime(dossier, 'vorel.js');
    copies.push(['.br', '.gz'].map((c) => fs.readFileSync(path.join(dossier, `vorel.js${c}`))));
  }
  assert.ok(copies[0][0].equals(copies[1][0]), 'brotli');
  assert.ok(copies[0][1].equals(copies[1][1]), 'gzip');
  assert.ok(zlib.brotliDecompressSync(copies[0][0]).equals(contenu));
  assert.ok(zlib.gunzipSync(copies[0][1]).equals(contenu));
});

const SITE = path.resolve(process.env.VOREL_SITE || path.join(__dirname, '..', '..', 'build-web', 'site'));

test('the installed site holds a brotli and a gzip copy of each file worth compressing, and the server sends them',
  { skip: !fs.existsSync(SITE) && `no site in ${SITE}` }, async (t) => {
    const fichiers = fs.readdirSync(SITE).filter((n) => !/\.(br|gz)$/.test(n));
    const compressibles = fichiers.filter((n) => /\.(html|js|css|wasm|svg|webmanifest)$/.test(n));
    assert.ok(compressibles.includes('vorel.wasm') && compressibles.includes('index.html'), fichiers.join(' '));
    for (const nom of fichiers.filter((n) => !compressibles.includes(n))) {
      for (const c of ['.br', '.gz']) assert.ok(!fs.existsSync(path.join(SITE, nom + c)), nom + c);
    }
    const { port } = await demarre(SITE);
    let avant = 0;
    let apres = 0;
    for (const nom of fichiers) {
      const contenu = fs.readFileSync(path.join(SITE, nom));
      if (compressibles.includes(nom)) {
        assert.ok(zlib.brotliDecompressSync(fs.readFileSync(path.join(SITE, `${nom}.br`))).equals(contenu), `${nom}.br`);
        assert.ok(zlib.gunzipSync(fs.readFileSync(path.join(SITE, `${nom}.gz`))).equals(contenu), `${nom}.gz`);
      }
      const r = await demande(port, `/${nom}`, { headers: { 'Accept-Encoding': 'gzip, deflate, br, zstd' } });
      assert.equal(r.statut, 200, nom);
      // A copy no smaller than the file (a file of a line) is not sent.
      const br = compressibles.includes(nom) && fs.statSync(path.join(SITE, `${nom}.br`)).size < contenu.length;
      assert.equal(r.entetes['content-encoding'], br ? 'br' : undefined, nom);
      assert.ok(decode(r).equals(contenu), nom);
      avant += contenu.length;
      apres += r.corps.length;
    }
    t.diagnostic(`the site's files: ${avant} bytes as they are, ${apres} as sent to a browser`);
  });
