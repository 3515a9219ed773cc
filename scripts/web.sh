#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the page into build-web/ and serves it on
# http://127.0.0.1:${VOREL_PORT:-8080}/ until stopped (Ctrl+C).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/build-web.sh" "$racine/build-web" -DVOREL_MESURES=OFF
# Served as installed: only the site's files, none of the build's.
cmake --install "$racine/build-web" --prefix "$racine/build-web/site" > /dev/null
exec node "$racine/web/serveur.js" "$racine/build-web/site"
