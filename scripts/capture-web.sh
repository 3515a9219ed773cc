#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/vorel-web.png and docs/vorel-mobile.png, the README's
# screenshots of the page on a computer and on a phone, in headless Chromium.
# Installs and builds what is missing first.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/build-web.sh" "$racine/build-web" -DVOREL_MESURES=OFF
cmake --install "$racine/build-web" --prefix "$racine/build-web/site" > /dev/null
cd "$racine/web/tests"
command -v npm > /dev/null || bash "$racine/scripts/deps.sh" npm
npm ci --no-audit --no-fund --loglevel=error
VOREL_SITE="$racine/build-web/site" node capture.js "$racine/docs/vorel-web.png"
VOREL_SITE="$racine/build-web/site" node capture.js "$racine/docs/vorel-mobile.png" mobile
