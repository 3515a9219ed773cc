#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a display, or with a platform that cannot be loaded, the game says
# so in one French line and exits with status 1 (no abort, no core dump).
# Usage: sans_affichage.sh VOREL
set -uo pipefail
vorel=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"

echecs=0
# name | environment given to the game (on top of an empty one)
cas=(
  "aucun affichage|"
  "plateforme inconnue|QT_QPA_PLATFORM=inexistante"
  "serveur X absent|QT_QPA_PLATFORM=xcb DISPLAY=:4095"
  "compositeur Wayland absent|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=absent"
)
for c in "${cas[@]}"; do
  nom=${c%%|*}
  read -r -a env_cas <<< "${c#*|}"
  env -i PATH="$PATH" HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" "${env_cas[@]}" \
    timeout 20 "$vorel" > "$tmp/sortie" 2> "$tmp/erreurs"
  statut=$?
  lignes=$(wc -l < "$tmp/erreurs")
  if [ "$statut" -ne 1 ] || [ "$lignes" -ne 1 ] || [ -s "$tmp/sortie" ] ||
     ! grep -q "^vorel : aucun affichage graphique n'est disponible\.$" "$tmp/erreurs"; then
    echo "ÉCHEC ($nom) : statut $statut, sortie d'erreur :" >&2
    cat "$tmp/erreurs" >&2
    echecs=$((echecs + 1))
  fi
done
[ "$echecs" -eq 0 ]
