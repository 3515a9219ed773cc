#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/deps.sh"
bash "$racine/scripts/build.sh" "$racine/build"
exec "$racine/build/ui/vorel" "$@"
