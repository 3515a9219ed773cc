#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything (game, tests, benchmarks), and
# runs every test.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/deps.sh" jeu tests paquet
bash "$racine/scripts/build.sh" "$racine/build" -DVOREL_TESTS=ON -DVOREL_BENCH=ON
cd "$racine/build"
ctest --output-on-failure --parallel "$(nproc)"

# The page, in a real headless browser.
bash "$racine/scripts/test-web.sh"
