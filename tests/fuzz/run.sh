#!/usr/bin/env bash
# Builds the fuzz target with clang (libFuzzer, ASan, UBSan) and runs it for
# SECONDS (default 60). Finds go to tests/fuzz/crash-*.
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
secondes=${1:-60}
sortie="$racine/build-fuzz"
mkdir -p "$sortie" "$racine/tests/fuzz/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$racine" "$racine/tests/fuzz/fuzz_solveur.cpp" \
  "$racine"/board/*.cpp "$racine"/solveur/*.cpp -o "$sortie/fuzz_solveur"
# Seeds: the home layout, quiet and verbose, and a board with no solution.
printf '\0ABBCABBCDEEFDGHFI**J' > "$racine/tests/fuzz/corpus/depart"
printf '\1ABBCABBCDEEFDGHFI**J' > "$racine/tests/fuzz/corpus/depart-verbose"
printf '\0BBEEBBACDGACDHFIJ*F*' > "$racine/tests/fuzz/corpus/sans-solution"
cd "$racine/tests/fuzz"
"$sortie/fuzz_solveur" -max_total_time="$secondes" -max_len=64 -artifact_prefix="$racine/tests/fuzz/" corpus
