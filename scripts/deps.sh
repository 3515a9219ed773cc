#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vorel need, only
# those that are missing.
set -euo pipefail

paquets=(g++ cmake ninja-build pkg-config libgtest-dev libbenchmark-dev qt6-base-dev libgl-dev
         desktop-file-utils appstream groff-base dpkg-dev)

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
