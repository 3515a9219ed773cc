#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds the game's page into DIR (default
# build-web/) with Emscripten; extra arguments go to cmake's configure step.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier=${1:-"$racine/build-web"}
shift || true
bash "$racine/scripts/deps.sh" web
# Debian's emscripten finds its acorn among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
options=()
[ "${CI:-}" = "true" ] && options+=(-DVOREL_WERROR=ON)
emcmake cmake -S "$racine/web" -B "$dossier" -G Ninja "${options[@]}" "$@" > /dev/null
cmake --build "$dossier" --parallel "$(nproc)"
