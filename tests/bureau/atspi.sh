#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game on a virtual X server, read and played through the real
# accessibility bus (at-spi2-core) by tests/bureau/atspi.py, all inside a
# D-Bus session of its own.
# Usage: atspi.sh VOREL
set -euo pipefail
if [ -z "${VOREL_DANS_SESSION:-}" ]; then
  export VOREL_DANS_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi
vorel=$1 cas=atspi
source "$(dirname "$0")/commun.sh"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$tmp/affichage" 2> "$tmp/xvfb.log" &
pids+=("$!")
for _ in $(seq 100); do [ -s "$tmp/affichage" ] && break; sleep 0.1; done
[ -s "$tmp/affichage" ] || { cat "$tmp/xvfb.log" >&2; echoue "Xvfb n'a pas démarré"; }
export DISPLAY=":$(cat "$tmp/affichage")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The bus a screen reader would turn on.
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$tmp/bus.log" 2>&1 &
pids+=("$!")
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true > /dev/null

"$vorel" > "$tmp/sortie" 2> "$tmp/erreurs" &
jeu=$!
pids+=("$jeu")
/usr/bin/python3 "$(dirname "$0")/atspi.py" || { cat "$tmp/erreurs" >&2; exit 1; }
kill -0 "$jeu" 2>/dev/null || { cat "$tmp/erreurs" >&2; echoue "le jeu s'est arrêté"; }
