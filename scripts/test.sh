#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything (game, tests, benchmarks), and
# runs every test; then makes the Debian packages and checks them.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/deps.sh" jeu tests paquet
bash "$racine/scripts/build.sh" "$racine/build" -DVOREL_TESTS=ON -DVOREL_BENCH=ON
cd "$racine/build"
ctest --output-on-failure --parallel "$(nproc)"
cd "$racine"

# The Debian packages of the last commit, without their tests (just run),
# as lintian and a look inside see them.
DEB_BUILD_OPTIONS=nocheck bash scripts/paquet.sh
bash tests/bureau/lintian.sh build-paquet/vorel_*.changes

# The page, in a real headless browser.
bash "$racine/scripts/test-web.sh"
