#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Vorel needs, only those that are missing,
# once any other package manager has finished (see apt.sh). Arguments name
# the lists in scripts/paquets/ (default: jeu tests).
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- jeu tests

paquets=()
for liste in "$@"; do
  [ -f "$ici/paquets/$liste.txt" ] || { echo "deps.sh : liste inconnue : $liste" >&2; exit 2; }
  while read -r p; do
    [ -n "$p" ] && paquets+=("$p")
  done < <(sed 's/#.*//' "$ici/paquets/$liste.txt")
done

manquants=()
for p in "${paquets[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    manquants+=("$p")
  fi
done
[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installation de : ${manquants[*]}"
. "$ici/apt.sh"
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${manquants[@]}"
