#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package from a build folder and has Debian's lintian check
# it: no error and no warning.
# Usage: lintian.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 construction=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$construction"
"$cpack" -G DEB -B "$tmp" > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; exit 1; }
paquets=("$tmp"/vorel_*.deb)
[ -f "${paquets[0]}" ] || { echo "ÉCHEC : cpack n'a pas fait de paquet" >&2; exit 1; }
statut=0
lintian --fail-on error,warning --no-tag-display-limit "${paquets[0]}" > "$tmp/lintian.log" 2>&1 || statut=$?
cat "$tmp/lintian.log"
if [ "$statut" -ne 0 ] || grep -Eq '^[EW]: ' "$tmp/lintian.log"; then
  echo "ÉCHEC : lintian (statut $statut)" >&2
  exit 1
fi
