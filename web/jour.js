// SPDX-License-Identifier: MIT
// « Plateau du jour »: the board of the player's local day with its number,
// the archive of every day since n° 1 with its optimum and the player's
// mark, a day opened by its number from the address (#jour-12); in « Mes
// résultats », the days' figures and the time left until the next board.
// The core computes any day's board from its date alone, so the archive
// plays offline too. A day's board opened from here is that day's game: it
// stays so past midnight and a reload, and counts as played late when that
// day is gone.
import { Page } from './page.js';
import { Lien } from './lien.js';
import { Jours, Resultats } from './resultats.js';

export const Jour = (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  // The day's boards the core gave, by number: {numero, date: 'AAAA-MM-JJ',
  // texte, optimum}.
  const plateaux = new Map();
  let jour = null;       // today's, or {date, texte: ''} for a date with none
  let numeroVoulu = 0;   // a day asked for by its number in the address
  // A day's board being opened, then the game under way on it:
  // {texte, date, numero, optimum, tard}.
  let voulu = null;
  let commence = null;
  let demande = false;
  let repos = false;

  const coups = Resultats.coups;
  const depuisCore = (d) => ({ numero: d.numero, date: Jours.deNumero(d.date), texte: d.texte, optimum: d.optimum });
  const aujourdhui = (texte) => jour && jour.texte && jour.texte === texte && jour.date === Jours.cle(new Date());

  // The day's board of the local date, asked again when the date changed:
  // when the page is shown again, and at midnight for a tab left open.
  let demandee = '';
  let minuit = 0;
  // The ms from now to the next local midnight.
  function jusquaMinuit() {
    const d = new Date();
    const demain = new Date(d.getTime());
    demain.setHours(24, 0, 0, 0);
    return demain - d;
  }
  function demandeJour() {
    clearTimeout(minuit);
    // Just past midnight; at most an hour ahead, for a clock set anew or a
    // computer woken from sleep.
    minuit = setTimeout(demandeJour, Math.min(jusquaMinuit() + 50, 3600000));
    const c = Jours.cle(new Date());
    if (c === demandee) return;
    demandee = c;
    Page.envoie('jour', Jours.numero(c));
  }
  // Asked for once, when the game first tells its state.
  document.addEventListener('vorel-etat', (e) => {
    repos = e.detail.repos;
    if (!demande) {
      demande = true;
      demandeJour();
      dessineFigures();
    }
    if (repos && numeroVoulu) ouvreVoulu();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && demande) demandeJour();
  });
  document.addEventListener('vorel-resultats', () => {
    dessine();
    dessineFigures();
  });

  // A day's board opened as that day's game.
  function ouvre(j) {
    if (!repos) return;
    voulu = { texte: j.texte, date: j.date, numero: j.numero, optimum: j.optimum, tard: j.date !== jour.date };
    Lien.ouvre(j.texte, { sorte: 'jour', numero: Jours.numero(j.date) });
  }
  // The day the address named, once its board and today's are known: a day
  // to come is no board yet.
  function ouvreVoulu() {
    if (!repos || !jour || !jour.numero || (!plateaux.has(numeroVoulu) && numeroVoulu <= jour.numero)) return;
    const n = numeroVoulu;
    numeroVoulu = 0;
    if (n > jour.numero) Lien.ditJour(`Le plateau du jour n° ${n} n'est pas encore là : aujourd'hui est le n° ${jour.numero}.`);
    else ouvre(plateaux.get(n));
  }
  document.addEventListener('vorel-lien-jour', (e) => {
    const n = e.detail.numero;
    if (n < 1) {
      Lien.ditJour(`Il n'y a pas de plateau du jour n° ${n} : le premier est le n° 1.`);
      return;
    }
    numeroVoulu = n;
    if (!plateaux.has(n)) Page.envoie('jours', n, n);
    ouvreVoulu();
  });

  const lien = (j, nom) => Lien.lienJour(j.numero, () => ouvre(j), nom, Resultats.marque(Resultats.jour(j.date)));
  const nom = (j) => `n° ${j.numero} du ${Jours.ecrit(j.date)} : optimum ${coups(j.optimum)}`;

  // Today's board, and the days before it, newest first, made when the
  // list is opened.
  const archive = document.createElement('details');
  archive.id = 'archive-jours';
  const resume = document.createElement('summary');
  const liste = document.createElement('ol');
  liste.reversed = true;
  archive.append(resume, liste);
  archive.addEventListener('toggle', () => remplit());
  function remplit() {
    liste.replaceChildren();
    if (!archive.open || !jour || !jour.numero) return;
    const items = [];
    for (let n = jour.numero - 1; n >= 1; --n) {
      const j = plateaux.get(n);
      if (!j) continue;
      const li = document.createElement('li');
      li.append(lien(j, nom(j)));
      items.push(li);
    }
    liste.append(...items);
  }
  function dessine() {
    if (jour && jour.texte) {
      $('jour').replaceChildren(lien(jour, nom(jour)));
    } else {
      $('jour').textContent = jour ? 'Pas de plateau du jour.' : '';
    }
    const passes = jour && jour.numero ? jour.numero - 1 : 0;
    resume.textContent = `Jours passés (${passes})`;
    if (!archive.isConnected && passes > 0) $('archive').append(archive);
    archive.hidden = passes === 0;
    remplit();
  }

  // The days' figures, and the histogram of the moves over the optimum as
  // bars with their counts, a list that a screen reader reads as one.
  const jours = (n) => `${n} jour${n > 1 ? 's' : ''}`;
  function dessineFigures() {
    const f = Resultats.jours();
    const pourcent = f.joues ? Math.round((100 * f.resolus) / f.joues) : 0;
    const lignes = [
      `Jours joués : ${f.joues}`,
      `Jours résolus : ${f.resolus} sur ${f.joues} (${pourcent}\u202f%)`,
      `Série en cours : ${jours(f.serie)}`,
      `Meilleure série : ${jours(f.meilleureSerie)}`,
      `Jours optimaux : ${f.optimaux}`,
      `Jours joués en retard : ${f.tard}`,
      `Jours résolus avec des indices : ${f.avecIndices}`,
    ];
    $('figures-jours').replaceChildren(...lignes.map((t) => {
      const li = document.createElement('li');
      li.textContent = t;
      return li;
    }));
    const plus = Math.max(1, ...f.histogramme.map((c) => c.nombre));
    $('histogramme').replaceChildren(...f.histogramme.map((c) => {
      const li = document.createElement('li');
      const classe = document.createElement('span');
      classe.className = 'classe';
      classe.textContent = c.max === c.min ? `${c.min}` : c.max === Infinity ? `${c.min} et plus` : `${c.min} à ${c.max}`;
      const barre = document.createElement('span');
      barre.className = 'barre';
      barre.setAttribute('aria-hidden', 'true');
      barre.style.setProperty('--part', String(c.nombre / plus));
      const nombre = document.createElement('span');
      nombre.className = 'nombre';
      const sep = document.createElement('span');
      sep.className = 'invisible';
      sep.textContent = ' : ';
      nombre.textContent = String(c.nombre);
      li.append(classe, sep, barre, nombre);
      return li;
    }));
    compteARebours();
  }
  // The time left until the next board, at local midnight, told to the
  // minute and written again as each minute starts.
  let rebours = 0;
  function compteARebours() {
    clearTimeout(rebours);
    const reste = jusquaMinuit();
    const minutes = Math.ceil(reste / 60000);
    $('prochain').textContent = minutes <= 1 ? 'Prochain plateau dans moins d\'une minute.'
      : `Prochain plateau dans ${Math.floor(minutes / 60)} h ${String(minutes % 60).padStart(2, '0')} min.`;
    rebours = setTimeout(compteARebours, Math.max(1000, (reste % 60000) + 20));
  }

  return {
    // The board of a date (aaaammjj) with its number, from the core; texte
    // empty for none. The days before it are asked for once, in runs.
    jour(date, texte, optimum, numero) {
      jour = depuisCore({ numero, date, texte, optimum });
      if (texte) plateaux.set(numero, jour);
      if (numero > 1 && !plateaux.has(numero - 1)) Page.envoie('jours', 1, numero - 1);
      dessine();
      dessineFigures();
      if (numeroVoulu) ouvreVoulu();
    },
    // A run of days' boards, from the core: {jours: [{numero, date, texte,
    // optimum}]}; the rest of the archive asked for after the run.
    jours(d) {
      d.jours.forEach((j) => plateaux.set(j.numero, depuisCore(j)));
      const dernier = d.jours.length ? d.jours[d.jours.length - 1].numero : 0;
      if (jour && dernier && dernier < jour.numero - 1 && !plateaux.has(dernier + 1)) {
        Page.envoie('jours', dernier + 1, jour.numero - 1);
      }
      dessine();
      if (numeroVoulu) ouvreVoulu();
    },
    // The game on the board changed: neuve, a game with no history yet on
    // the start board depart, which is a day's game when a day's board was
    // being opened or depart is today's board; the same day's board begun
    // again stays that day's game. Its first move counts the day as played.
    partie(depart, neuve) {
      if (neuve) {
        commence = voulu && voulu.texte === depart ? voulu
          : commence && commence.texte === depart ? commence
          : aujourdhui(depart) ? { texte: depart, date: jour.date, numero: jour.numero, optimum: jour.optimum, tard: false }
            : null;
        voulu = null;
      } else if (commence && commence.texte !== depart) {
        commence = null;
      } else if (commence) {
        Resultats.commence(commence, commence.optimum);
      }
    },
    // The day of a game on the start board depart, if it is a day's game,
    // kept with the game as 'AAAA-MM-JJ n' (its number), ' tard' after it
    // when played late; and given back when the game is taken back.
    jourDeLaPartie(depart) {
      return commence && commence.texte === depart
        ? `${commence.date} ${commence.numero}${commence.tard ? ' tard' : ''}` : undefined;
    },
    repriseDuJour(depart, garde) {
      const [date, numero, tard] = (garde || '').split(' ');
      commence = date && Jours.valide(date) ? { texte: depart, date, numero: Number(numero) || 0,
        optimum: null, tard: tard === 'tard' } : null;
    },
    // What a start board is to the page when it is a day's: the day its
    // game began for, or today's; null otherwise. For the exit's card and
    // its shared line, which names the day by its number and links to it.
    contexte(depart) {
      const c = commence && commence.texte === depart ? commence
        : aujourdhui(depart) ? { date: jour.date, numero: jour.numero, tard: false } : null;
      if (!c) return null;
      return {
        titre: c.numero ? `Plateau du jour n° ${c.numero} résolu` : 'Plateau du jour résolu',
        partage: c.numero ? ` n° ${c.numero}` : `, plateau du ${Jours.ecrit(c.date)}`,
        jour: { date: c.date, tard: c.tard },
        fragment: c.numero ? `#jour-${c.numero}` : null,
      };
    },
  };
})();
