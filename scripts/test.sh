#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/deps.sh"
bash "$racine/scripts/build.sh" "$racine/build"
cd "$racine/build"
ctest --output-on-failure --parallel "$(nproc)"
