#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds Vorel in DIR (default build/). Further arguments go to
# cmake's configure step, those after "--" to its build step (e.g.
# "-- --target vorel").
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier=${1:-"$racine/build"}
shift || true
options=() construction=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then shift; construction=("$@"); break; fi
  options+=("$1")
  shift
done
[ "${CI:-}" = "true" ] && options+=(-DVOREL_WERROR=ON)
cmake -S "$racine" -B "$dossier" -G Ninja "${options[@]}" > /dev/null
cmake --build "$dossier" --parallel "$(nproc)" "${construction[@]}"
