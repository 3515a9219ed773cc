#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --help and --version answer without any display, with status 0; a board
# on the command line, a level's number (--niveau N), --du-jour and its date
# and every option are checked before a display is sought (a bad one, or an
# option neither the game nor Qt takes: status 2, one line); Qt's options
# are left to Qt, so without a display the game still says there is none
# (status 1). The day's date is also read at a clock of the test's.
# Usage: options.sh VOREL VERSION
set -uo pipefail
vorel=$1 version=$2
source "$(dirname "$0")/commun.sh"
mkdir -m 700 "$tmp/run"

aide='^Usage : vorel \[--help \| --version\]$'
sans_affichage="^vorel : aucun affichage graphique n'est disponible\.$"
refusee='^vorel : position refusée : .+$'
niveau_inconnu='^vorel : niveau inconnu : --niveau attend un numéro de 1 à 60\.$'
un_seul='^vorel : un seul plateau à la fois'
inconnue='^vorel : option inconnue : --?[a-z]+ \(vorel --help donne celles du jeu\)\.$'
date_refusee="^vorel : date refusée : attendu AAAA-MM-JJ, un jour du calendrier, de l'an 0001 à 9999$"
# « . » for the « ; » that separates the fields below.
hors_calendrier="^vorel : la date du jour, en l'an 10000, sort du calendrier du jeu \(de l'an 0001 à 9999\) . donnez-en une : --du-jour AAAA-MM-JJ$"
echecs=0

# The C library's time() replaced, through LD_PRELOAD, by one that gives the
# instant in HORLOGE_DU_TEST.
cat > "$tmp/horloge.c" << 'FIN'
#include <stdlib.h>
#include <time.h>
time_t time(time_t* t) {
    const char* h = getenv("HORLOGE_DU_TEST");
    const time_t v = h ? (time_t)strtoll(h, 0, 10) : 0;
    if (t) *t = v;
    return v;
}
FIN
cc -shared -fPIC -o "$tmp/horloge.so" "$tmp/horloge.c" || { echo "ÉCHEC (horloge) : cc -shared a échoué" >&2; exit 1; }
# 10000-01-11 12:00 UTC: past the calendar the game knows.
apres_9999=253403208000

# name ; arguments ; expected status ; pattern of the first line on standard
# output (empty: no output) ; pattern of the one line on standard error
# (empty: nothing) ; the clock's instant (empty: the machine's)
cas=(
  "aide;--help;0;$aide;"
  "aide courte;-h;0;$aide;"
  "version;--version;0;^vorel ${version//./\\.}\$;"
  "première option;--version --help;0;^vorel ${version//./\\.}\$;"
  "option parmi d'autres;partie --help;0;$aide;"
  "option inconnue;--inconnue;2;;$inconnue"
  "option de vorel-solveur;--niveaux;2;;$inconnue"
  "option inconnue courte;-x;2;;$inconnue"
  "option inconnue après une position;ABBCABBCDEEFDGHFI**J --bogus;2;;$inconnue"
  "option inconnue, caractères de contrôle tus;--"$'\e'"[31m;2;;^vorel : option inconnue \(vorel --help donne celles du jeu\)\.$"
  "options de Qt;-reverse -style=fusion --widgetcount -style fusion;1;;$sans_affichage"
  "position;CAFDCAFDEEIHG*BBJ*BB;1;;$sans_affichage"
  "position après une option de Qt;-platform xcb CAFDCAFDEEIHG*BBJ*BB;1;;$sans_affichage"
  "position refusée;partie.txt;2;;$refusee"
  "pièce mal formée;ABBCABBCDEE*DGHFI*FJ;2;;$refusee"
  "après --;-- --help;2;;$refusee"
  "deux positions;CAFDCAFDEEIHG*BBJ*BB ABBCABBCDEEFDGHFI**J;2;;$un_seul"
  "niveau;--niveau 7;1;;$sans_affichage"
  "premier niveau;--niveau 1;1;;$sans_affichage"
  "dernier niveau, numéro collé;--niveau=60;1;;$sans_affichage"
  "niveau 0;--niveau 0;2;;$niveau_inconnu"
  "niveau après le dernier;--niveau 61;2;;$niveau_inconnu"
  "niveau négatif;--niveau -3;2;;$niveau_inconnu"
  "niveau qui n'est pas un nombre;--niveau sept;2;;$niveau_inconnu"
  "niveau sans numéro;--niveau;2;;$niveau_inconnu"
  "niveau et position;--niveau 3 ABBCABBCDEEFDGHFI**J;2;;$un_seul"
  "deux niveaux;--niveau 3 --niveau 4;2;;$un_seul"
  "plateau du jour;--du-jour;1;;$sans_affichage"
  "plateau du jour et niveau;--du-jour --niveau 2;2;;$un_seul"
  "plateau d'une date;--du-jour 2026-12-14;1;;$sans_affichage"
  "plateau d'une date et niveau;--du-jour 2026-12-14 --niveau 2;2;;$un_seul"
  "date qui n'existe pas;--du-jour 2026-02-30;2;;$date_refusee"
  "date mal écrite;--du-jour 14/12/2026;2;;$date_refusee"
  "date du jour après l'an 9999;--du-jour;2;;$hors_calendrier;$apres_9999"
  "date donnée, horloge après l'an 9999;--du-jour 2026-12-14;1;;$sans_affichage;$apres_9999"
  "--niveau après --;-- --niveau;2;;$refusee"
)
for c in "${cas[@]}"; do
  IFS=';' read -r nom arguments attendu sortie erreur horloge <<< "$c"
  read -r -a args <<< "$arguments"
  # Under AddressSanitizer, its runtime need not come first.
  preload=()
  [ -z "$horloge" ] || preload=(HORLOGE_DU_TEST="$horloge" LD_PRELOAD="$tmp/horloge.so"
    ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}")
  env -i PATH="$PATH" HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" LSAN_OPTIONS="$LSAN_OPTIONS" "${preload[@]}" \
    timeout 20 "$vorel" "${args[@]}" > "$tmp/sortie" 2> "$tmp/erreurs"
  statut=$?
  raison=
  if [ "$statut" -ne "$attendu" ]; then
    raison="statut $statut au lieu de $attendu"
  elif [ -z "$sortie" ] && [ -s "$tmp/sortie" ]; then
    raison="sortie inattendue"
  elif [ -n "$sortie" ] && ! head -1 "$tmp/sortie" | grep -Eq "$sortie"; then
    raison="sortie sans « $sortie »"
  elif [ -z "$erreur" ] && [ -s "$tmp/erreurs" ]; then
    raison="sortie d'erreur inattendue"
  elif [ -n "$erreur" ] && { [ "$(wc -l < "$tmp/erreurs")" -ne 1 ] || ! grep -Eq "$erreur" "$tmp/erreurs"; }; then
    raison="sortie d'erreur sans « $erreur »"
  fi
  if [ -n "$raison" ]; then
    echo "ÉCHEC ($nom) : $raison ; sortie :" >&2
    cat "$tmp/sortie" "$tmp/erreurs" >&2
    echecs=$((echecs + 1))
  fi
done

# The whole help, as vorel-solveur's: every option it takes is in it.
"$vorel" --help > "$tmp/sortie" 2>&1
for option in --help --version --niveau --du-jour; do
  grep -Eq "^  $option " "$tmp/sortie" || { echo "ÉCHEC (aide) : $option n'y est pas" >&2; echecs=$((echecs + 1)); }
done

# The pieces move by clicks, not by dragging: the help and the manual page
# say what a click does.
page=$(dirname "$0")/../../packaging/vorel.6
if grep -q "glisser les pièces à la souris" "$tmp/sortie" "$page"; then
  echo "ÉCHEC (aide) : les pièces ne se traînent pas à la souris" >&2
  echecs=$((echecs + 1))
fi
tr '\n' ' ' < "$tmp/sortie" | grep -q "Un clic fait glisser la pièce d'une case vers la place *libre" ||
  { echo "ÉCHEC (aide) : ce que fait un clic n'y est pas" >&2; echecs=$((echecs + 1)); }
grep -q "^un clic sur une pièce la fait glisser d'une case vers la place libre" "$page" ||
  { echo "ÉCHEC (page de manuel) : ce que fait un clic n'y est pas" >&2; echecs=$((echecs + 1)); }

# The launcher's action « Plateau du jour » runs an option the game takes:
# without a display, it gets as far as seeking one.
entree=$(dirname "$0")/../../packaging/net.vorel.vorel.desktop
action=$(sed -n '/^\[Desktop Action du-jour\]$/,/^\[/p' "$entree")
if ! grep -q '^Actions=du-jour;$' "$entree" || ! grep -q '^Name\[fr\]=Plateau du jour$' <<< "$action"; then
  echo "ÉCHEC (lanceur) : pas d'action « Plateau du jour »" >&2
  echecs=$((echecs + 1))
fi
commande=$(sed -n 's/^Exec=vorel //p' <<< "$action")
read -r -a args <<< "$commande"
env -i PATH="$PATH" HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" LSAN_OPTIONS="$LSAN_OPTIONS" \
  timeout 20 "$vorel" "${args[@]}" > "$tmp/sortie" 2> "$tmp/erreurs"
statut=$?
if [ "$commande" != --du-jour ] || [ "$statut" -ne 1 ] || ! grep -Eq "$sans_affichage" "$tmp/erreurs"; then
  echo "ÉCHEC (lanceur) : « vorel $commande », statut $statut :" >&2
  cat "$tmp/erreurs" >&2
  echecs=$((echecs + 1))
fi

# An answer that cannot be written is not a success.
if [ -w /dev/full ]; then
  env -i PATH="$PATH" "$vorel" --version > /dev/full 2> "$tmp/erreurs"
  statut=$?
  if [ "$statut" -ne 3 ] || ! grep -q "^vorel : écriture impossible sur la sortie standard : " "$tmp/erreurs"; then
    echo "ÉCHEC (sortie pleine) : statut $statut, sortie d'erreur :" >&2
    cat "$tmp/erreurs" >&2
    echecs=$((echecs + 1))
  fi
fi
[ "$echecs" -eq 0 ]
