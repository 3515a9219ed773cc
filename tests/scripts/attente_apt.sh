#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/deps.sh waits for another package manager instead of failing: a
# process holds one of the locks (a real fcntl lock, as
# apt and dpkg take them), and apt-get is called only once it is free, with
# the lock timeout; past the wait, the script gives up with a message.
# Nothing is installed and the machine's own locks are left alone: apt's
# configuration (APT_CONFIG) puts the locks in a folder of this test, dpkg's
# (DPKG_ADMINDIR) has no package installed there, and apt-get and sudo are
# stand-ins that write down how they were called.
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
ici=$(mktemp -d /tmp/vorel-apt.XXXXXX)
detenteur=""
trap '[ -z "$detenteur" ] || kill "$detenteur" 2> /dev/null || true; rm -rf "$ici"' EXIT

mkdir -p "$ici/dpkg" "$ici/listes/partial" "$ici/archives/partial" "$ici/bin"
: > "$ici/dpkg/status"
for f in dpkg/lock-frontend dpkg/lock listes/lock archives/lock; do : > "$ici/$f"; done
cat > "$ici/bin/apt-get" << 'FIN'
#!/bin/sh
echo "apt-get $*" >> "$JOURNAL"
FIN
cat > "$ici/bin/sudo" << 'FIN'
#!/bin/sh
exec "$@"
FIN
chmod +x "$ici/bin/apt-get" "$ici/bin/sudo"
export PATH="$ici/bin:$PATH" DPKG_ADMINDIR="$ici/dpkg" APT_CONFIG="$ici/apt.conf" JOURNAL="$ici/journal"

echec() {
  echo "ÉCHEC : $*" >&2
  echo "--- sortie de deps.sh :" >&2
  cat "$ici/sortie" >&2
  echo "--- journal :" >&2
  cat "$JOURNAL" >&2 || true
  exit 1
}

# Holds the lock on FILE until the test lets it go, writing « pris » once it
# holds it and « libéré » to the journal just before it lets it go.
tiens() {
  python3 - "$1" << 'FIN' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR)
fcntl.lockf(fd, fcntl.LOCK_EX)
journal = os.environ["JOURNAL"]
open(journal + ".pris", "w").close()
fin = time.monotonic() + 120
while not os.path.exists(journal + ".lache") and time.monotonic() < fin:
    time.sleep(0.05)
with open(journal, "a") as j:
    j.write("libéré\n")
FIN
  detenteur=$!
  for _ in $(seq 300); do
    [ -e "$JOURNAL.pris" ] && return 0
    sleep 0.1
  done
  echo "ÉCHEC : le verrou de $1 n'a pas été pris" >&2
  exit 1
}

# One run of deps.sh with a wait of ATTENTE seconds at most, the lock FILE
# held (none when FILE is empty) until the script has said that it waits and
# a second more, in which it must not call apt-get (QUAND = annonce), or
# until it has ended (QUAND = fin); its exit status.
lance() {
  local attente=$1 fichier=$2 quand=$3 statut=0 deps
  printf 'Dir::State::status "%s";\nDir::State::lists "%s";\nDir::Cache::archives "%s";\nDPkg::Lock::Timeout "%s";\n' \
    "$ici/dpkg/status" "$ici/listes/" "$ici/archives/" "$attente" > "$APT_CONFIG"
  rm -f "$JOURNAL" "$JOURNAL.pris" "$JOURNAL.lache"
  : > "$JOURNAL"
  if [ -z "$fichier" ]; then
    bash "$racine/scripts/deps.sh" jeu > "$ici/sortie" 2>&1 || statut=$?
    return "$statut"
  fi
  tiens "$ici/$fichier"
  bash "$racine/scripts/deps.sh" jeu > "$ici/sortie" 2>&1 &
  deps=$!
  for _ in $(seq 600); do
    kill -0 "$deps" 2> /dev/null || break
    if [ "$quand" = annonce ] && grep -q "En attente" "$ici/sortie"; then
      sleep 1
      break
    fi
    sleep 0.1
  done
  : > "$JOURNAL.lache"
  wait "$detenteur" || true
  detenteur=""
  wait "$deps" || statut=$?
  return "$statut"
}

attendu_appels() {
  # apt-get update, then install, each with the lock timeout of what is
  # left of the wait, at most the whole of it.
  local n
  n=$(grep -c '^apt-get ' "$JOURNAL" || true)
  [ "$n" -eq 2 ] || echec "$1 : $n appels d'apt-get au lieu de 2"
  grep -Eq '^apt-get -o DPkg::Lock::Timeout=([1-9]|[1-5][0-9]|60) update -qq$' "$JOURNAL" ||
    echec "$1 : apt-get update sans le délai du verrou"
  grep -Eq '^apt-get -o DPkg::Lock::Timeout=([1-9]|[1-5][0-9]|60) install -y -qq --no-install-recommends g\+\+ cmake ' "$JOURNAL" ||
    echec "$1 : apt-get install sans le délai du verrou"
}

# Free locks: apt-get at once, not a word of waiting.
lance 60 "" - || echec "sans verrou : deps.sh a échoué"
attendu_appels "sans verrou"
! grep -q "En attente" "$ici/sortie" || echec "sans verrou : une attente annoncée"

# dpkg's lock, as held by another apt-get install, then apt-get update's,
# which apt-get itself never waits for: the script waits, says so, and
# calls apt-get only once the lock is free.
for verrou in dpkg/lock-frontend listes/lock; do
  lance 60 "$verrou" annonce || echec "$verrou : deps.sh a échoué"
  grep -q "^En attente d'un autre gestionnaire de paquets (processus [0-9]* : python3[^)]*)… au plus 60 s\.$" "$ici/sortie" ||
    echec "$verrou : l'attente n'est pas annoncée"
  [ "$(head -1 "$JOURNAL")" = "libéré" ] || echec "$verrou : apt-get appelé pendant que le verrou était pris"
  attendu_appels "$verrou"
done

# A lock held past the wait: the script gives up, saying why, without
# calling apt-get.
if lance 2 dpkg/lock-frontend fin; then echec "verrou tenu trop longtemps : deps.sh a réussi"; fi
grep -q "tient toujours son verrou après 2 s : abandon\.$" "$ici/sortie" || echec "abandon : pas de message"
! grep -q '^apt-get' "$JOURNAL" || echec "abandon : apt-get appelé"

echo "deps.sh attend les verrous d'apt et de dpkg"
