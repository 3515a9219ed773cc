#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Vorel needs, only those that are missing.
# Arguments name the lists in scripts/paquets/ (default: jeu tests).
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
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
