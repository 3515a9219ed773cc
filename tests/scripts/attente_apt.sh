#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/deps.sh waits for another package manager instead of failing: a
# process holds one of the locks (a real fcntl lock, as
# apt and dpkg take them), and apt-get is called only once it is free, with
# the lock timeout; past the wait, the script gives up with a message. A
# lock taken just before apt-get's own makes it fail and the script waits
# again; a process that only waits for a lock is not the one named.
# Nothing is installed and the machine's own locks are left alone: apt's
# configuration (APT_CONFIG) puts the locks in a folder of this test, dpkg's
# (DPKG_ADMINDIR) has no package installed there, and apt-get and sudo are
# stand-ins that write down how they were called.
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
ici=$(mktemp -d /tmp/vorel-apt.XXXXXX)
detenteur="" attente=""
# The holders let go, the one started by apt-get's stand-in too.
trap 'kill $detenteur $attente 2> /dev/null || true; [ ! -s "$JOURNAL.pris" ] || kill "$(cat "$JOURNAL.pris")" 2> /dev/null || true; rm -rf "$ici"' EXIT

mkdir -p "$ici/dpkg" "$ici/listes/partial" "$ici/archives/partial" "$ici/bin"
: > "$ici/dpkg/status"
for f in dpkg/lock-frontend dpkg/lock listes/lock archives/lock; do : > "$ici/$f"; done
# Holds the lock on FILE, once it can, until the test lets it go (the file
# JOURNAL.lache exists): writes its process id to PRIS once it holds it and
# « libéré » to the journal just before it lets go.
cat > "$ici/tient" << 'FIN'
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR)
fcntl.lockf(fd, fcntl.LOCK_EX)
journal = os.environ["JOURNAL"]
with open(sys.argv[2] + ".tmp", "w") as p:
    p.write(str(os.getpid()))
os.rename(sys.argv[2] + ".tmp", sys.argv[2])
fin = time.monotonic() + 120
while not os.path.exists(journal + ".lache") and time.monotonic() < fin:
    time.sleep(0.05)
with open(journal, "a") as j:
    j.write("libéré\n")
FIN
# When the file PRISE names a lock, the first call takes it, as another
# package manager would between the script's look and apt-get's own, and
# fails as apt-get does on a lock it cannot take.
cat > "$ici/bin/apt-get" << 'FIN'
#!/bin/sh
echo "apt-get $*" >> "$JOURNAL"
[ -e "$PRISE" ] || exit 0
verrou=$(cat "$PRISE")
rm -f "$PRISE"
python3 "$TIENT" "$verrou" "$JOURNAL.pris" &
for _ in $(seq 300); do
  [ -e "$JOURNAL.pris" ] && exit 100
  sleep 0.1
done
exit 1
FIN
# A waiter of its own name: python3 called « attend ».
ln -s "$(python3 -c 'import sys; print(sys.executable)')" "$ici/bin/attend"
cat > "$ici/bin/sudo" << 'FIN'
#!/bin/sh
exec "$@"
FIN
chmod +x "$ici/bin/apt-get" "$ici/bin/sudo"
export PATH="$ici/bin:$PATH" DPKG_ADMINDIR="$ici/dpkg" APT_CONFIG="$ici/apt.conf" JOURNAL="$ici/journal" \
  PRISE="$ici/prise" TIENT="$ici/tient"

echec() {
  echo "ÉCHEC : $*" >&2
  echo "--- sortie de deps.sh :" >&2
  cat "$ici/sortie" >&2
  echo "--- journal :" >&2
  cat "$JOURNAL" >&2 || true
  exit 1
}

# Holds the lock on FILE until the test lets it go (see tient).
tiens() {
  python3 "$ici/tient" "$1" "$JOURNAL.pris" &
  detenteur=$!
  for _ in $(seq 300); do
    [ -e "$JOURNAL.pris" ] && return 0
    sleep 0.1
  done
  echo "ÉCHEC : le verrou de $1 n'a pas été pris" >&2
  exit 1
}

# A process, « attend », that waits for the lock on FILE behind its holder;
# back once the kernel lists it as waiting.
fais_attendre() {
  attend "$ici/tient" "$1" "$ici/attente.pris" &
  attente=$!
  for _ in $(seq 300); do
    awk -v p="$attente" '$2 == "->" && $6 == p { t = 1 } END { exit !t }' /proc/locks && return 0
    sleep 0.1
  done
  echo "ÉCHEC : « attend » n'attend pas le verrou de $1" >&2
  exit 1
}

# One run of deps.sh with a wait of ATTENTE seconds at most, the lock FILE
# held (none when FILE is empty; with ATTENDU = attente, a second process
# waits for it) until the script has said that it waits and a second more,
# in which it must not call apt-get (QUAND = annonce), or until it has ended
# (QUAND = fin); its exit status. The holder's process id is left in tenu.
lance() {
  local attente_max=$1 fichier=$2 quand=$3 attendu=${4:-} statut=0 deps
  printf 'Dir::State::status "%s";\nDir::State::lists "%s";\nDir::Cache::archives "%s";\nDPkg::Lock::Timeout "%s";\n' \
    "$ici/dpkg/status" "$ici/listes/" "$ici/archives/" "$attente_max" > "$APT_CONFIG"
  rm -f "$JOURNAL" "$JOURNAL.pris" "$JOURNAL.lache" "$ici/attente.pris"
  : > "$JOURNAL"
  tenu=""
  if [ -n "$fichier" ]; then
    tiens "$ici/$fichier"
    tenu=$detenteur
    [ "$attendu" != attente ] || fais_attendre "$ici/$fichier"
  fi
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
  # The waiter goes first: let go, the lock would pass to it.
  if [ -n "$attente" ]; then
    kill "$attente" 2> /dev/null || true
    wait "$attente" 2> /dev/null || true
    attente=""
  fi
  : > "$JOURNAL.lache"
  if [ -n "$detenteur" ]; then
    wait "$detenteur" || true
    detenteur=""
  fi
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

# dpkg's lock, as held by another apt-get install, then apt-get update's
# and the downloads', which apt-get itself never waits for: the script
# waits, says so, and calls apt-get only once the lock is free.
for verrou in dpkg/lock-frontend listes/lock archives/lock; do
  lance 60 "$verrou" annonce || echec "$verrou : deps.sh a échoué"
  grep -q "^En attente d'un autre gestionnaire de paquets (processus [0-9]* : python3[^)]*)… au plus 60 s\.$" "$ici/sortie" ||
    echec "$verrou : l'attente n'est pas annoncée"
  [ "$(head -1 "$JOURNAL")" = "libéré" ] || echec "$verrou : apt-get appelé pendant que le verrou était pris"
  attendu_appels "$verrou"
done

# A process waiting for dpkg's lock behind the one that holds it: the one
# named is the holder.
lance 60 dpkg/lock annonce attente || echec "verrou attendu : deps.sh a échoué"
grep -q "^En attente d'un autre gestionnaire de paquets (processus $tenu : python3[^)]*)… au plus 60 s\.$" "$ici/sortie" ||
  echec "verrou attendu : le processus nommé n'est pas celui qui tient le verrou ($tenu)"
[ "$(head -1 "$JOURNAL")" = "libéré" ] || echec "verrou attendu : apt-get appelé pendant que le verrou était pris"
attendu_appels "verrou attendu"

# apt-get update's lock taken between the script's look and apt-get's own:
# apt-get fails, and the script waits for the lock, says so, and tries
# again once it is free.
echo "$ici/listes/lock" > "$PRISE"
lance 60 "" annonce || echec "verrou pris entre-temps : deps.sh a échoué"
grep -q "^En attente d'un autre gestionnaire de paquets (processus [0-9]* : python3[^)]*)… au plus 60 s\.$" "$ici/sortie" ||
  echec "verrou pris entre-temps : l'attente n'est pas annoncée"
[ "$(sed -n 2p "$JOURNAL")" = "libéré" ] || echec "verrou pris entre-temps : apt-get rappelé pendant que le verrou était pris"
sed -i 1d "$JOURNAL"
attendu_appels "verrou pris entre-temps"

# A lock held past the wait: the script gives up, saying why, without
# calling apt-get.
if lance 2 dpkg/lock-frontend fin; then echec "verrou tenu trop longtemps : deps.sh a réussi"; fi
grep -q "tient toujours son verrou après 2 s : abandon\.$" "$ici/sortie" || echec "abandon : pas de message"
! grep -q '^apt-get' "$JOURNAL" || echec "abandon : apt-get appelé"

echo "deps.sh attend les verrous d'apt et de dpkg"
