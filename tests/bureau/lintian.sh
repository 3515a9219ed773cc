#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package from a build folder and has Debian's lintian check
# it: no error and no warning. Then looks inside: stripped programs, and with
# the game, its PNG icons at the usual sizes, each of its own size.
# Usage: lintian.sh CPACK BUILD_DIR [jeu]
set -euo pipefail
cpack=$1 construction=$2 jeu=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$construction"
"$cpack" -G DEB -B "$tmp" > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; exit 1; }
paquets=("$tmp"/vorel_*.deb)
[ -f "${paquets[0]}" ] || { echo "ÉCHEC : cpack n'a pas fait de paquet" >&2; exit 1; }
echecs=0
echoue() { echo "ÉCHEC : $*" >&2; echecs=$((echecs + 1)); }
statut=0
lintian --fail-on error,warning --no-tag-display-limit "${paquets[0]}" > "$tmp/lintian.log" 2>&1 || statut=$?
cat "$tmp/lintian.log"
if [ "$statut" -ne 0 ] || grep -Eq '^[EW]: ' "$tmp/lintian.log"; then
  echoue "lintian (statut $statut)"
fi

dpkg-deb -x "${paquets[0]}" "$tmp/contenu"
programmes=(vorel-solveur)
[ "$jeu" = jeu ] && programmes+=(vorel)
for p in "${programmes[@]}"; do
  f="$tmp/contenu/usr/games/$p"
  if [ ! -f "$f" ]; then
    echoue "/usr/games/$p n'est pas dans le paquet"
  elif ! file -b "$f" | grep -Eq '^ELF .*, stripped$'; then
    echoue "/usr/games/$p n'est pas dépouillé : $(file -b "$f")"
  fi
done
if [ "$jeu" = jeu ]; then
  for t in 16 24 32 48 64 128 256; do
    f="$tmp/contenu/usr/share/icons/hicolor/${t}x${t}/apps/net.vorel.vorel.png"
    if [ ! -f "$f" ]; then
      echoue "pas d'icône ${t}x${t}"
    elif ! file -b "$f" | grep -Eq "^PNG image data, $t x $t, "; then
      echoue "icône ${t}x${t} : $(file -b "$f")"
    fi
  done
fi
[ "$echecs" -eq 0 ]
