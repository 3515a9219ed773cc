#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots from the built game under a virtual X
# server: docs/vorel.png (the board at start) and docs/vorel-solveur.png (in
# the middle of a playback). Installs what is missing and builds the game
# first.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)

bash "$racine/scripts/deps.sh" jeu captures
bash "$racine/scripts/build.sh" "$racine/build" -DVOREL_TESTS=OFF -DVOREL_BENCH=OFF -- --target vorel

export VOREL="$racine/build/ui/vorel" DOCS="$racine/docs"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  "$VOREL" 2>/dev/null &
  jeu=$!
  trap "kill $jeu 2>/dev/null || true" EXIT
  for _ in $(seq 50); do
    fenetre=$(xdotool search --name "^Vorel$" 2>/dev/null | head -1 || true)
    [ -n "$fenetre" ] && break
    sleep 0.2
  done
  [ -n "$fenetre" ] || { echo "la fenêtre Vorel n'"'"'est pas apparue" >&2; exit 1; }
  sleep 1
  import -window "$fenetre" "$DOCS/vorel.png"
  # "Solveur", then a few seconds of the playback.
  xdotool mousemove --window "$fenetre" 368 332 click 1
  sleep 4
  import -window "$fenetre" "$DOCS/vorel-solveur.png"
'
echo "Captures écrites dans $racine/docs/"
