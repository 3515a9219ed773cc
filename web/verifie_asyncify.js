// SPDX-License-Identifier: MIT
// Checks, after the link, that the functions kept out of ASYNCIFY are kept
// out: each name of the list still names a function of the module, none of
// those functions nor any function they call is instrumented. Otherwise the
// search would silently run about twice as slow.
// node verifie_asyncify.js vorel.wasm vorel.js.symbols hors_asyncify.json
// Exits 1 with one line per fault, 2 on a file it cannot read.
'use strict';
const fs = require('node:fs');

// The module's functions: their bodies' calls and whether they read the
// global that ASYNCIFY's state is kept in. Only what the check needs is
// decoded; an instruction it does not know stops it.
function lisModule(octets) {
  let i = 0;
  const u8 = () => {
    if (i >= octets.length) throw new Error('fin du module inattendue');
    return octets[i++];
  };
  const leb = () => {
    let v = 0;
    let decalage = 0;
    for (;;) {
      const b = u8();
      if (decalage < 32) v += (b & 0x7f) * 2 ** decalage;
      decalage += 7;
      if (!(b & 0x80)) return v;
    }
  };
  const nom = () => {
    const n = leb();
    const s = Buffer.from(octets.subarray(i, i + n)).toString('utf8');
    i += n;
    return s;
  };
  const saute = (n) => {
    i += n;
  };
  const memarg = () => {
    leb();
    leb();
  };
  const typeBloc = () => {
    const b = octets[i];
    if (b === 0x40 || (b >= 0x6f && b <= 0x7f)) saute(1);
    else leb();
  };

  if (octets.length < 8 || octets.readUInt32LE(0) !== 0x6d736100) throw new Error('pas un module WebAssembly');
  i = 8;
  let fonctionsImportees = 0;
  let globalesImportees = 0;
  const exports = new Map();
  const corps = [];  // [start, end) of each defined function's body
  while (i < octets.length) {
    const id = u8();
    const taille = leb();
    const fin = i + taille;
    if (id === 2) {  // imports
      for (let n = leb(); n > 0; --n) {
        nom();
        nom();
        const genre = u8();
        if (genre === 0) {
          leb();
          fonctionsImportees++;
        } else if (genre === 1) {  // table: reftype, limits
          saute(1);
          if (u8() & 1) leb();
          leb();
        } else if (genre === 2) {  // memory: limits
          if (u8() & 1) leb();
          leb();
        } else if (genre === 3) {  // global: valtype, mutability
          saute(2);
          globalesImportees++;
        } else {
          leb();  // tag
        }
      }
    } else if (id === 7) {  // exports
      for (let n = leb(); n > 0; --n) {
        const e = nom();
        const genre = u8();
        exports.set(e, [genre, leb()]);
      }
    } else if (id === 10) {  // code
      for (let n = leb(); n > 0; --n) {
        const t = leb();
        corps.push([i, i + t]);
        saute(t);
      }
    }
    i = fin;
  }

  // One body: the functions it calls directly, the globals it reads and
  // those it writes.
  function decode([debut, fin]) {
    i = debut;
    for (let n = leb(); n > 0; --n) {
      leb();
      saute(1);
    }
    const appels = new Set();
    const lues = new Set();
    const ecrites = new Set();
    while (i < fin) {
      const op = u8();
      if (op === 0x10 || op === 0x12) appels.add(leb());
      else if (op === 0x23) lues.add(leb());
      else if (op === 0x24) ecrites.add(leb());
      else if (op >= 0x02 && op <= 0x04 || op === 0x06) typeBloc();
      else if ([0x07, 0x08, 0x09, 0x0c, 0x0d, 0x18, 0x20, 0x21, 0x22, 0x25, 0x26, 0xd2].includes(op)) leb();
      else if (op === 0x0e) {
        for (let n = leb(); n >= 0; --n) leb();
      } else if (op === 0x11 || op === 0x13) {
        leb();
        leb();
      } else if (op === 0x1c) {
        saute(leb());
      } else if (op >= 0x28 && op <= 0x3e) memarg();
      else if (op === 0x3f || op === 0x40 || op === 0xd0) saute(1);
      else if (op === 0x41 || op === 0x42) leb();
      else if (op === 0x43) saute(4);
      else if (op === 0x44) saute(8);
      else if (op === 0xfc) {
        const s = leb();
        if (s === 8 || s === 12 || s === 14) {
          leb();
          if (s === 8) saute(1);
          else leb();
        } else if (s === 9 || s === 13 || (s >= 15 && s <= 17)) leb();
        else if (s === 10) saute(2);
        else if (s === 11) saute(1);
        else if (s > 7) throw new Error(`instruction 0xfc ${s} inconnue`);
      } else if (op === 0xfd) {
        const s = leb();
        if (s <= 11 || s === 92 || s === 93) memarg();
        else if (s === 12 || s === 13) saute(16);
        else if (s >= 21 && s <= 34) saute(1);
        else if (s >= 84 && s <= 91) {
          memarg();
          saute(1);
        }
      } else if (op === 0xfe) {
        if (leb() === 3) saute(1);
        else memarg();
      } else if (!(op <= 0x01 || op === 0x05 || op === 0x0b || op === 0x0f || op === 0x19 || op === 0x1a
        || op === 0x1b || op === 0xd1 || (op >= 0x45 && op <= 0xc4))) {
        throw new Error(`instruction 0x${op.toString(16)} inconnue à l'octet ${i - 1}`);
      }
    }
    return { appels, lues, ecrites };
  }

  return { fonctionsImportees, globalesImportees, exports, nombre: corps.length, decode: (k) => decode(corps[k]) };
}

// The symbol map: "index:name" per line, indices in the functions' index
// space (imports first), each byte of a name outside an identifier's
// written \XX, as the names the list is matched against.
function lisSymboles(texte) {
  const noms = new Map();
  for (const ligne of texte.split('\n')) {
    const m = /^(\d+):(.*)$/.exec(ligne);
    if (!m) continue;
    const octets = [];
    for (let k = 0; k < m[2].length;) {
      const h = /^\\([0-9a-fA-F]{2})/.exec(m[2].slice(k, k + 3));
      if (h) {
        octets.push(parseInt(h[1], 16));
        k += 3;
      } else {
        octets.push(...Buffer.from(m[2][k]));
        k += 1;
      }
    }
    noms.set(Number(m[1]), Buffer.from(octets).toString('utf8'));
  }
  return noms;
}

// Binaryen's wildcards: '*' stands for any run of characters.
const motif = (m) => new RegExp(`^${m.split('*').map((p) => p.replace(/[\\^$.+?()[\]{}|]/g, '\\$&')).join('.*')}$`);

// The faults found, one sentence each; none: the list holds.
function verifie(octets, symboles, liste) {
  const module = lisModule(octets);
  const noms = lisSymboles(symboles);
  const indiceDe = new Map([...noms].map(([k, n]) => [n, k]));
  // ASYNCIFY's state: the one global that asyncify_stop_unwind writes (it
  // sets it back to normal); every instrumented function reads it.
  const exporte = module.exports.get('asyncify_stop_unwind');
  const arret = indiceDe.has('asyncify_stop_unwind') ? indiceDe.get('asyncify_stop_unwind')
    : exporte && exporte[0] === 0 ? exporte[1] : undefined;
  if (arret === undefined || arret < module.fonctionsImportees) {
    return ['le module n\'a pas de fonction asyncify_stop_unwind : est-il lié avec -sASYNCIFY ?'];
  }
  const ecrites = [...module.decode(arret - module.fonctionsImportees).ecrites];
  if (ecrites.length !== 1) return [`asyncify_stop_unwind écrit ${ecrites.length} globales, et non une`];
  const [etat] = ecrites;

  const fonctions = new Map();  // index -> { appels, instrumentee }
  const fonction = (k) => {
    if (!fonctions.has(k)) {
      const { appels, lues } = module.decode(k - module.fonctionsImportees);
      fonctions.set(k, { appels, instrumentee: lues.has(etat) });
    }
    return fonctions.get(k);
  };
  const definie = (k) => k >= module.fonctionsImportees && k < module.fonctionsImportees + module.nombre;
  const nomDe = (k) => noms.get(k) || `fonction ${k}`;

  const fautes = [];
  const racines = [];
  for (const m of liste) {
    const re = motif(m);
    const vues = [...noms].filter(([k, n]) => definie(k) && re.test(n)).map(([k]) => k);
    if (vues.length === 0) fautes.push(`« ${m} » ne désigne plus aucune fonction du module`);
    racines.push(...vues);
  }
  // Each of them and all they call, directly, uninstrumented; the way from
  // the listed function said.
  const chemin = new Map(racines.map((k) => [k, null]));
  const file = [...new Set(racines)];
  while (file.length > 0) {
    const k = file.shift();
    const f = fonction(k);
    if (f.instrumentee) {
      const voie = [];
      for (let v = k; v !== null; v = chemin.get(v)) voie.unshift(nomDe(v));
      fautes.push(`transformée par ASYNCIFY : ${voie.join(' → ')}`);
    }
    for (const a of f.appels) {
      if (!definie(a) || chemin.has(a)) continue;
      chemin.set(a, k);
      file.push(a);
    }
  }
  return fautes;
}

module.exports = { verifie };

if (require.main === module) {
  const [wasm, symboles, liste] = process.argv.slice(2);
  if (!liste) {
    console.error('usage : node verifie_asyncify.js vorel.wasm vorel.js.symbols hors_asyncify.json');
    process.exit(2);
  }
  let fautes;
  try {
    fautes = verifie(fs.readFileSync(wasm), fs.readFileSync(symboles, 'utf8'), JSON.parse(fs.readFileSync(liste, 'utf8')));
  } catch (e) {
    console.error(`verifie_asyncify : ${e.message}`);
    process.exit(2);
  }
  if (fautes.length > 0) {
    console.error(`${liste} ne tient plus :\n${fautes.map((f) => `  ${f}`).join('\n')}`);
    process.exit(1);
  }
}
