#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the page's PNG icons, web/icone-192.png and web/icone-512.png, from
# the game's SVG icon. The Emscripten build has no Qt: they are drawn here by
# the native vorel-rendu-svg (built into build/ if missing) and committed.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
outil=${VOREL_RENDU_SVG:-"$racine/build/packaging/vorel-rendu-svg"}
if [ ! -x "$outil" ]; then
  bash "$racine/scripts/deps.sh" jeu
  bash "$racine/scripts/build.sh" "$racine/build" -- --target vorel-rendu-svg
fi
for taille in 192 512; do
  "$outil" "$racine/packaging/net.vorel.vorel.svg" "$taille" "$racine/web/icone-$taille.png"
done
