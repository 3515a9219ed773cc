#!/usr/bin/env bash
# Configures and builds Vorel in DIR (default build/); extra arguments go to
# cmake's configure step.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier=${1:-"$racine/build"}
shift || true
options=()
[ "${CI:-}" = "true" ] && options+=(-DVOREL_WERROR=ON)
cmake -S "$racine" -B "$dossier" -G Ninja "${options[@]}" "$@" > /dev/null
cmake --build "$dossier" --parallel "$(nproc)"
