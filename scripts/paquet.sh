#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Vorel's Debian source and binary packages from the last commit
# (HEAD) with dpkg-buildpackage, into build-paquet/, beside the release
# tarball vorel-VERSION.tar.xz made by git archive. Installs what the build
# needs and lacks. DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass through
# (nocheck: the tests are neither built nor run).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
sortie=$racine/build-paquet
bash "$racine/scripts/deps.sh" paquet

cd "$racine"
git rev-parse --verify -q HEAD > /dev/null || { echo "paquet.sh : aucun commit à empaqueter" >&2; exit 2; }
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "paquet.sh : des changements ne sont pas commités ; le paquet est fait de HEAD" >&2
fi
rm -rf "$sortie"
mkdir -p "$sortie"
git show HEAD:debian/changelog > "$sortie/changelog"
version=$(dpkg-parsechangelog -l "$sortie/changelog" -S Version)
rm "$sortie/changelog"

# One thread: xz's output then depends on nothing but its input.
git archive --format=tar --prefix="vorel-$version/" HEAD | xz -6 -T1 > "$sortie/vorel-$version.tar.xz"
# With the modes of the archive, whatever the umask.
tar -xpf "$sortie/vorel-$version.tar.xz" -C "$sortie"
arbre=$sortie/vorel-$version

profils=()
[ -n "${DEB_BUILD_PROFILES:-}" ] && profils=(-P "${DEB_BUILD_PROFILES// /,}")
if ! (cd "$arbre" && dpkg-checkbuilddeps "${profils[@]}" 2> /dev/null); then
  echo "Installation des dépendances de construction"
  . "$racine/scripts/apt.sh"
  export DEBIAN_FRONTEND=noninteractive
  apt_get update -qq
  apt_get build-dep -y -qq --no-install-recommends "${profils[@]}" "$arbre"
fi

# Unsigned; the packages land in build-paquet/, beside the tree.
(cd "$arbre" && dpkg-buildpackage --build=full -us -uc -J"$(nproc)")
rm -rf "$arbre"
ls -1 "$sortie"
