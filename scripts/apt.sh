# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that install. apt_get ARGS... runs apt-get ARGS...
# (through sudo unless root) once no other package manager holds the locks
# of apt and dpkg, waiting for them at most DPkg::Lock::Timeout seconds of
# apt's configuration, 600 unless set, and saying so on the terminal.

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

# Where the locks are and how long to wait, as apt's configuration says
# (APT_CONFIG included).
eval "$(apt-config shell apt_etat Dir::State::status/f apt_listes Dir::State::lists/d \
  apt_archives Dir::Cache::archives/d apt_attente DPkg::Lock::Timeout)"
apt_verrous=("$(dirname "${apt_etat:-/var/lib/dpkg/status}")/lock-frontend"
  "$(dirname "${apt_etat:-/var/lib/dpkg/status}")/lock"
  "${apt_listes:-/var/lib/apt/lists/}lock" "${apt_archives:-/var/cache/apt/archives/}lock")
[[ "${apt_attente:-}" =~ ^[0-9]+$ ]] || apt_attente=600

# The process that holds one of the locks, if one does: /proc/locks names
# each lock's file by device and inode, and only the inode is compared,
# since stat may give another device on an overlay file system. Waiters
# ("->") hold nothing.
apt_detenteur() {
  local f ino
  for f in "${apt_verrous[@]}"; do
    ino=$(stat -c %i "$f" 2> /dev/null) || continue
    awk -v ino="$ino" '$2 != "->" { n = split($6, c, ":"); if (n == 3 && c[3] == ino) { print $5; t = 1; exit } }
      END { exit !t }' /proc/locks 2> /dev/null && return 0
  done
  return 1
}

apt_get() {
  local fin=$((SECONDS + apt_attente)) dit="" pid statut
  while :; do
    while pid=$(apt_detenteur); do
      if [ "$SECONDS" -ge "$fin" ]; then
        echo "Un autre gestionnaire de paquets (processus $pid) tient toujours son verrou après $apt_attente s : abandon." >&2
        return 1
      fi
      if [ -z "$dit" ]; then
        echo "En attente d'un autre gestionnaire de paquets (processus $pid : $(cat "/proc/$pid/comm" 2> /dev/null || echo "?"))…" \
          "au plus $apt_attente s."
        dit=1
      fi
      sleep 1
    done
    # apt-get waits for dpkg's locks itself, for the rest of the time; not
    # for those of apt-get update and of the downloads: taken between the
    # look above and apt-get's own, they make it fail, and it is tried again.
    statut=0
    "${sudo[@]}" apt-get -o "DPkg::Lock::Timeout=$((fin > SECONDS ? fin - SECONDS : 1))" "$@" || statut=$?
    if [ "$statut" -ne 0 ] && [ "$SECONDS" -lt "$fin" ] && apt_detenteur > /dev/null; then continue; fi
    return "$statut"
  done
}
