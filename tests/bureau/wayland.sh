#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game on Wayland: a headless weston (started and stopped here) shows its
# window as a top-level with the menu entry's app id; SIGTERM, as a session
# sends at logout, ends it cleanly (status 0, nothing on its error output).
# Usage: wayland.sh VOREL
set -euo pipefail
vorel=$1
source "$(dirname "$0")/commun.sh"

export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
# --debug lets weston-debug read the scene graph.
weston --backend=headless-backend.so --socket=vorel-essai --idle-time=0 --debug \
  --log="$tmp/weston.log" 2>> "$tmp/weston.log" &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/vorel-essai" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/vorel-essai" ] || { cat "$tmp/weston.log" >&2; echoue "weston n'a pas démarré"; }
export WAYLAND_DISPLAY=vorel-essai

QT_QPA_PLATFORM=wayland "$vorel" > "$tmp/sortie" 2> "$tmp/erreurs" &
jeu=$!
pids+=("$jeu")

motif="role xdg_toplevel, PID $jeu, .*top-level window 'Vorel' of net\.vorel\.vorel,"
vue=
for _ in $(seq 100); do
  timeout 5 weston-debug scene-graph > "$tmp/scene" 2>/dev/null || true
  # The view's lines up to the next view or layer.
  vue=$(awk -v m="$motif" '$0 ~ m { dedans = 1; print; next } /View|Layer/ { dedans = 0 } dedans' "$tmp/scene")
  [ -n "$vue" ] && grep -q "outputs: 0" <<< "$vue" && break
  kill -0 "$jeu" 2>/dev/null || break
  sleep 0.1
done
[ -n "$vue" ] || { cat "$tmp/scene" "$tmp/erreurs" >&2; echoue "pas de fenêtre Vorel dans la scène de weston"; }
grep -q "outputs: 0" <<< "$vue" || { echo "$vue" >&2; echoue "la fenêtre n'est sur aucun écran"; }

kill -TERM "$jeu"
attend_fin "après SIGTERM"
if [ -s "$tmp/erreurs" ]; then
  cat "$tmp/erreurs" >&2
  echoue "messages sur la sortie d'erreur"
fi
