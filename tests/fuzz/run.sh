#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz target with clang (libFuzzer, ASan, UBSan) and runs it for
# SECONDES (default 60) on the seeds of graines.txt. Everything it writes,
# the binary, the growing corpus and any crash-* find, goes to DOSSIER
# (default build-fuzz/ at the top of the checkout), never into the sources.
# Usage: run.sh [SECONDES [DOSSIER]]
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
secondes=${1:-60}
dossier=$(mkdir -p "${2:-$racine/build-fuzz}" && cd "${2:-$racine/build-fuzz}" && pwd)
corpus="$dossier/corpus"
mkdir -p "$corpus"

cmake -S "$racine/tests/fuzz" -B "$dossier/construction" -G Ninja \
  -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" -DCMAKE_BUILD_TYPE= > /dev/null
cmake --build "$dossier/construction" --parallel "$(nproc)"
cp "$dossier/construction/fuzz_solveur" "$dossier/fuzz_solveur"

while IFS=$'\t' read -r nom format; do
  case "$nom" in ''|'#'*) continue ;; esac
  # shellcheck disable=SC2059 # the seed is the format
  printf "$format" > "$corpus/$nom"
done < "$racine/tests/fuzz/graines.txt"

cd "$dossier"
"$dossier/fuzz_solveur" -max_total_time="$secondes" -max_len=64 -artifact_prefix="$dossier/" "$corpus"
