#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the page and the native vorel-solveur it is
# compared with, installs the site into DIR/site/ (default build-web/) and
# plays it in headless Chromium, on a computer's screen and on phones, online
# and offline; runs Lighthouse on it; tests the static server it is served by.
# The native build goes to DIR-natif/.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier=$(realpath -m "${1:-"$racine/build-web"}")
# The page's test build: its measuring hooks in, for web/tests/mesure*.js.
bash "$racine/scripts/build-web.sh" "$dossier" -DVOREL_MESURES=ON
cmake --install "$dossier" --prefix "$dossier/site" > /dev/null
bash "$racine/scripts/build.sh" "$dossier-natif" -DVOREL_UI=OFF -DVOREL_TESTS=OFF -DVOREL_BENCH=OFF
command -v npm > /dev/null || bash "$racine/scripts/deps.sh" npm
cd "$racine/web/tests"
npm ci --no-audit --no-fund --loglevel=error
# One file at a time: Lighthouse times the page on an otherwise idle browser.
VOREL_SITE="$dossier/site" VOREL_SOLVEUR="$dossier-natif/vorel-solveur" \
  node --test --test-concurrency=1 serveur.test.js vorel.test.js ecrans.test.js premier_ecran.test.js telephone.test.js barre.test.js panneau.test.js lien.test.js sortie.test.js niveaux.test.js sections.test.js resultats.test.js editeur.test.js jour.test.js compacte.test.js reprise.test.js hors_ligne.test.js demarrage.test.js phare.test.js
