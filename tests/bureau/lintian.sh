#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian's lintian on the packages scripts/paquet.sh made (source and
# binaries, through their .changes), at every level with the experimental
# tags: no tag left but those overridden, each override under a comment that
# says why. Then inside the binary package: the files it has always had (and
# its lintian overrides), no more, no fewer; stripped programs; PNG icons
# each of its own size.
# Usage: lintian.sh CHANGES
set -euo pipefail
changes=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echecs=0
echoue() { echo "ÉCHEC : $*" >&2; echecs=$((echecs + 1)); }

statut=0
lintian -EvIL +pedantic --fail-on error,warning --tag-display-limit 0 "$changes" > "$tmp/lintian.log" 2>&1 || statut=$?
cat "$tmp/lintian.log"
[ "$statut" -eq 0 ] || echoue "lintian (statut $statut)"
if grep -Eq '^[EWIPX]: ' "$tmp/lintian.log"; then
  echoue "lintian : étiquettes ni corrigées ni expliquées :"
  grep -E '^[EWIPX]: ' "$tmp/lintian.log" >&2
fi

deb=$(dirname "$changes")/$(awk '/^Files:/ { f = 1; next } /^[^ ]/ { f = 0 } f && $5 ~ /^vorel_.*\.deb$/ { print $5 }' "$changes")
[ -f "$deb" ] || { echoue "pas de paquet vorel_*.deb dans $changes"; exit 1; }
dpkg-deb -x "$deb" "$tmp/contenu"
(cd "$tmp/contenu" && find . -mindepth 1 | sed 's|^\.||' | LC_ALL=C sort) > "$tmp/liste"
LC_ALL=C sort > "$tmp/attendue" <<'LISTE'
/usr
/usr/games
/usr/games/vorel
/usr/games/vorel-solveur
/usr/share
/usr/share/applications
/usr/share/applications/net.vorel.vorel.desktop
/usr/share/doc
/usr/share/doc/vorel
/usr/share/doc/vorel/changelog.gz
/usr/share/doc/vorel/copyright
/usr/share/icons
/usr/share/icons/hicolor
/usr/share/icons/hicolor/128x128
/usr/share/icons/hicolor/128x128/apps
/usr/share/icons/hicolor/128x128/apps/net.vorel.vorel.png
/usr/share/icons/hicolor/16x16
/usr/share/icons/hicolor/16x16/apps
/usr/share/icons/hicolor/16x16/apps/net.vorel.vorel.png
/usr/share/icons/hicolor/24x24
/usr/share/icons/hicolor/24x24/apps
/usr/share/icons/hicolor/24x24/apps/net.vorel.vorel.png
/usr/share/icons/hicolor/256x256
/usr/share/icons/hicolor/256x256/apps
/usr/share/icons/hicolor/256x256/apps/net.vorel.vorel.png
/usr/share/icons/hicolor/32x32
/usr/share/icons/hicolor/32x32/apps
/usr/share/icons/hicolor/32x32/apps/net.vorel.vorel.png
/usr/share/icons/hicolor/48x48
/usr/share/icons/hicolor/48x48/apps
/usr/share/icons/hicolor/48x48/apps/net.vorel.vorel.png
/usr/share/icons/hicolor/64x64
/usr/share/icons/hicolor/64x64/apps
/usr/share/icons/hicolor/64x64/apps/net.vorel.vorel.png
/usr/share/icons/hicolor/scalable
/usr/share/icons/hicolor/scalable/apps
/usr/share/icons/hicolor/scalable/apps/net.vorel.vorel.svg
/usr/share/lintian
/usr/share/lintian/overrides
/usr/share/lintian/overrides/vorel
/usr/share/man
/usr/share/man/man6
/usr/share/man/man6/vorel-solveur.6.gz
/usr/share/man/man6/vorel.6.gz
/usr/share/metainfo
/usr/share/metainfo/net.vorel.vorel.metainfo.xml
LISTE
if ! diff -u "$tmp/attendue" "$tmp/liste" > "$tmp/ecart"; then
  echoue "le paquet n'a pas les fichiers attendus (- manque, + en trop) :"
  tail -n +3 "$tmp/ecart" | grep '^[-+]' >&2
fi

# An override opens with the comment that explains it (a group of them may
# share one): those the packages carry, binary and source.
dossier=$(dirname "$changes")
tarball=$(awk '/^Files:/ { f = 1; next } /^[^ ]/ { f = 0 } f && $5 ~ /^vorel_[^_]*\.tar\.xz$/ { print $5 }' "$changes")
mkdir "$tmp/source"
[ -n "$tarball" ] && tar -xJf "$dossier/$tarball" -C "$tmp/source" --wildcards '*/debian/source/lintian-overrides' 2> /dev/null || true
for f in "$tmp"/contenu/usr/share/lintian/overrides/* "$tmp"/source/*/debian/source/lintian-overrides; do
  [ -f "$f" ] || continue
  awk -v f="${f#"$tmp"/}" '
    /^#/ { commente = 1; next }
    /^[[:space:]]*$/ { commente = 0; next }
    !commente { printf "%s:%d : exception sans commentaire : %s\n", f, NR, $0; mauvais = 1 }
    END { exit mauvais }' "$f" >&2 || echoue "exceptions de lintian sans commentaire"
done

for p in vorel vorel-solveur; do
  f="$tmp/contenu/usr/games/$p"
  if [ -f "$f" ] && ! file -b "$f" | grep -Eq '^ELF .*, stripped$'; then
    echoue "/usr/games/$p n'est pas dépouillé : $(file -b "$f")"
  fi
done
for t in 16 24 32 48 64 128 256; do
  f="$tmp/contenu/usr/share/icons/hicolor/${t}x${t}/apps/net.vorel.vorel.png"
  if [ -f "$f" ] && ! file -b "$f" | grep -Eq "^PNG image data, $t x $t, "; then
    echoue "icône ${t}x${t} : $(file -b "$f")"
  fi
done
[ "$echecs" -eq 0 ]
