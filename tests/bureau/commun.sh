# SPDX-License-Identifier: MIT
# Shared by the desktop tests, sourced: a scratch folder and the processes to
# stop on exit, a failure message naming the case, and the wait for the game
# to end with status 0. Sets tmp and pids; uses jeu and cas.
tmp=$(mktemp -d)
pids=()
# Under AddressSanitizer, what the system's libraries keep until exit is
# not a leak of the game's (tests/lsan.supp).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp:print_suppressions=0"
fin() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap fin EXIT
echoue() { echo "ÉCHEC${cas:+ ($cas)} : $*" >&2; exit 1; }

# The game ends by itself with status 0. Generous bound: the point is that it
# ends, not how fast on a busy machine.
attend_fin() {
  for _ in $(seq 100); do
    kill -0 "$jeu" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$jeu" 2>/dev/null && echoue "le jeu tourne encore : $1"
  set +e
  wait "$jeu"
  statut=$?
  set -e
  [ "$statut" -eq 0 ] || { cat "$tmp/erreurs" >&2; echoue "statut $statut"; }
}
