// SPDX-License-Identifier: MIT
// The page's entry: its parts, handed to the core as the object its calls
// name, and the game's module made from them.
import creeVorel from './vorel.js';
import { coeur } from './coeur.js';
import { Page, chargeWasm } from './page.js';
import { Lien } from './lien.js';
import { Vue } from './vue.js';
import { Reprise } from './reprise.js';
import { Niveaux } from './niveaux.js';
import { Jour } from './jour.js';
import { Sortie } from './sortie.js';
import './sections.js';
import './nom.js';
import { Editeur } from './editeur.js';
import { Mesure } from './mesure.js';  // @MESURES@

Object.assign(coeur.pont, { page: Page, lien: Lien, vue: Vue, reprise: Reprise, niveaux: Niveaux, jour: Jour,
  sortie: Sortie, editeur: Editeur });
coeur.pont.mesure = Mesure;  // @MESURES@
coeur.instantiateWasm = chargeWasm;
creeVorel(coeur);
