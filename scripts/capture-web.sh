#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/vorel-web.png, the README's screenshot of the page, in headless
# Chromium. Installs and builds what is missing first.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/build-web.sh" "$racine/build-web"
cd "$racine/web/tests"
command -v npm > /dev/null || bash "$racine/scripts/deps.sh" npm
npm ci --no-audit --no-fund --loglevel=error
VOREL_SITE="$racine/build-web" node capture.js "$racine/docs/vorel-web.png"
