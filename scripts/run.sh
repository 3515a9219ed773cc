#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the game needs, builds the game and vorel-solveur, and starts
# the game; tests and benchmarks wait for scripts/test.sh.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/deps.sh" jeu
bash "$racine/scripts/build.sh" "$racine/build" -DVOREL_TESTS=OFF -DVOREL_BENCH=OFF -- --target vorel vorel-solveur
exec "$racine/build/ui/vorel" "$@"
