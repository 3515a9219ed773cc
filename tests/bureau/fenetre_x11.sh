#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's window on a virtual X server (Xvfb, started and stopped here).
# Usage: fenetre_x11.sh VOREL DESKTOP_ENTRY CASE [VOREL_SOLVEUR]
#   identite: WM_CLASS matches the entry's StartupWMClass, _NET_WM_ICON is
#             the game's icon;
#   repos, glissement, invite, lecture: another client destroys the window
#             (xdotool windowclose) while the game is idle, sliding a piece,
#             waiting in the destination prompt or playing the solution back;
#             the game must end with status 0;
#   indice:   the key H twice (XTEST) puts the cell cursor's frame on the piece
#             to move next, read from the screen's pixels;
#   position: the game opened on a board given on its command line, read
#             from the screen's pixels;
#   niveau, du_jour: the same with --niveau 7 and --du-jour, against the
#             board that vorel-solveur --niveaux and --du-jour give;
#   refusee:  a bad board on the command line: status 2, one line on
#             standard error, no window.
set -euo pipefail
vorel=$1 entree=$2 cas=$3 solveur=${4:-}
source "$(dirname "$0")/commun.sh"
arguments=()
[ "$cas" = position ] && arguments=(CAFDCAFDEEIHG*BBJ*BB) plateau=CAFDCAFDEEIHG*BBJ*BB
# A level's line: number, chapter, board, optimum.
[ "$cas" = niveau ] && arguments=(--niveau 7) plateau=$("$solveur" --niveaux | awk '$1 == 7 { print $3 }')
# The day's line: date, board, optimum; the day may turn between the two
# programs only at midnight.
[ "$cas" = du_jour ] && arguments=(--du-jour) plateau=$("$solveur" --du-jour | awk '{ print $2 }')
[ "$cas" = refusee ] && arguments=(ABBCABBCDEEFDGHFI**K)

# Starts Xvfb and the game on it; sets DISPLAY, xvfb, jeu and fenetre.
demarre() {
  rm -f "$tmp/affichage"
  mkdir -p "$tmp/ecran"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir "$tmp/ecran" -nolisten tcp 3> "$tmp/affichage" 2> "$tmp/xvfb.log" &
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 100); do [ -s "$tmp/affichage" ] && break; sleep 0.1; done
  [ -s "$tmp/affichage" ] || { cat "$tmp/xvfb.log" >&2; echoue "Xvfb n'a pas démarré"; }
  export DISPLAY=":$(cat "$tmp/affichage")"
  "$vorel" "${arguments[@]}" > "$tmp/sortie" 2> "$tmp/erreurs" &
  jeu=$!
  pids+=("$jeu")
  fenetre=
  for _ in $(seq 100); do
    fenetre=$(xdotool search --onlyvisible --name '^Vorel$' 2>/dev/null | head -1 || true)
    [ -n "$fenetre" ] && return 0
    kill -0 "$jeu" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

# The colours (RRGGBB) of points given in the window's client pixels.
pixels() {
  local x0 y0 points=()
  x0=$(xwininfo -id "$fenetre" | sed -n 's/^ *Absolute upper-left X: *//p')
  y0=$(xwininfo -id "$fenetre" | sed -n 's/^ *Absolute upper-left Y: *//p')
  while [ $# -gt 0 ]; do points+=("$((x0 + $1)),$((y0 + $2))"); shift 2; done
  /usr/bin/python3 "$(dirname "$0")/pixels.py" "$tmp/ecran/Xvfb_screen0" "${points[@]}"
}

# Waits until the points (client x, y pairs, then the expected colours in
# the same order, after "--") show their colours.
attend_pixels() {
  local coords=() attendus
  while [ "$1" != -- ]; do coords+=("$1"); shift; done
  shift
  attendus="$*"
  for _ in $(seq 50); do
    [ "$(pixels "${coords[@]}")" = "$attendus" ] && return 0
    sleep 0.1
  done
  echoue "pixels $(pixels "${coords[@]}") au lieu de $attendus"
}
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
if [ "$cas" = refusee ]; then
  # Refused before any display is sought: no window, one line.
  rm -f "$tmp/affichage"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$tmp/affichage" 2> "$tmp/xvfb.log" &
  pids+=("$!")
  for _ in $(seq 100); do [ -s "$tmp/affichage" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$tmp/affichage")"
  set +e
  timeout 20 "$vorel" "${arguments[@]}" > "$tmp/sortie" 2> "$tmp/erreurs"
  statut=$?
  set -e
  [ "$statut" -eq 2 ] || echoue "statut $statut au lieu de 2"
  [ "$(wc -l < "$tmp/erreurs")" -eq 1 ] && grep -q '^vorel : position refusée : ' "$tmp/erreurs" ||
    { cat "$tmp/erreurs" >&2; echoue "sortie d'erreur"; }
  [ ! -s "$tmp/sortie" ] || echoue "sortie inattendue"
  ! xdotool search --name '^Vorel$' > /dev/null 2>&1 || echoue "une fenêtre s'est ouverte"
  exit 0
fi
# Another X server starting on this machine can take the socket of ours
# away; only then, start over on a fresh one.
for essai in 1 2 3; do
  demarre && break
  if kill -0 "$jeu" 2>/dev/null || xprop -root > /dev/null 2>&1 || [ "$essai" -eq 3 ]; then
    cat "$tmp/erreurs" >&2
    echoue "la fenêtre n'est pas apparue sur $DISPLAY"
  fi
  echo "le serveur X $DISPLAY n'est plus joignable ; nouvel essai" >&2
  kill "$jeu" "$xvfb" 2>/dev/null || true
  wait "$jeu" "$xvfb" 2>/dev/null || true
done

# Pixel (x, y) of the SIZE x SIZE image in _NET_WM_ICON, as 0xAARRGGBB.
pixel_icone() {
  xprop -id "$fenetre" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | cut -d= -f2 | tr -d ' ' | tr ',' '\n' |
    awk -v t="$1" -v x="$2" -v y="$3" '
      { v[n++] = $1 }
      END {
        for (i = 0; i + 1 < n; i += 2 + v[i] * v[i + 1])
          if (v[i] == t && v[i + 1] == t) { printf "0x%08x\n", v[i + 2 + y * t + x]; exit }
        print "absente"
      }'
}


case $cas in
  identite)
    classe=$(xprop -id "$fenetre" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    attendue=$(sed -n 's/^StartupWMClass=//p' "$entree")
    [ -n "$attendue" ] && [ "$classe" = "$attendue" ] ||
      echoue "WM_CLASS « $classe », StartupWMClass « $attendue »"
    # The 128 px image, read at the icon's own colours: the red square, the
    # frame, the board, and the transparent corner.
    for verif in "64 96 0xffff0000" "17 64 0xff5a4632" "28 110 0xffa6caf0" "1 1 0x00000000"; do
      read -r x y attendu <<< "$verif"
      obtenu=$(pixel_icone 128 "$x" "$y")
      [ "$obtenu" = "$attendu" ] || echoue "icône : pixel ($x, $y) $obtenu au lieu de $attendu"
    done
    for taille in 16 32 48 64 256; do
      [ "$(pixel_icone "$taille" 0 0)" != absente ] || echoue "icône : pas d'image de $taille px"
    done
    ;;
  repos)
    sleep 0.5
    xdotool windowclose "$fenetre"
    attend_fin "sans fenêtre"
    ;;
  glissement)
    # Piece I slides right; the window goes during the slide.
    xdotool mousemove --window "$fenetre" 75 275 click 1 windowclose "$fenetre"
    attend_fin "sans fenêtre"
    ;;
  invite)
    # After I has slid right, it can go back left or further right: the
    # destination prompt waits for a click, and the window goes meanwhile.
    xdotool mousemove --window "$fenetre" 75 275 click 1
    sleep 1
    xdotool mousemove --window "$fenetre" 125 275 click 1 sleep 0.3 windowclose "$fenetre"
    attend_fin "sans fenêtre"
    ;;
  lecture)
    # "Solveur": 116 moves played back, each a slide and a pause.
    xdotool mousemove --window "$fenetre" 368 332 click 1 sleep 2 windowclose "$fenetre"
    attend_fin "sans fenêtre"
    ;;
  indice)
    # Before: the left edge of I's cell, (1, 5), is I's sky blue inside its
    # outline. After H twice (the distance, then the piece): the frame's
    # black, then its white, over I.
    xdotool windowfocus --sync "$fenetre"
    attend_pixels 51 275 53 275 51 75 -- a6caf0 a6caf0 00ffff
    xdotool key h h
    attend_pixels 51 275 53 275 51 75 -- 000000 ffffff 00ffff
    ;;
  position | niveau | du_jour)
    # Each cell's middle shows its piece's colour, or the window's own
    # background on the two free cells.
    [ ${#plateau} -eq 20 ] || echoue "plateau attendu inconnu : « $plateau »"
    fond=$(pixels 20 20)
    coords=() attendus=()
    for i in $(seq 0 19); do
      coords+=($((50 * (i % 4 + 1) + 25)) $((50 * (i / 4 + 1) + 25)))
      case ${plateau:$i:1} in
        B) attendus+=(ff0000) ;;
        E) attendus+=(008080) ;;
        [ACDF]) attendus+=(00ffff) ;;
        [GHIJ]) attendus+=(a6caf0) ;;
        \*) attendus+=("$fond") ;;
      esac
    done
    attend_pixels "${coords[@]}" -- "${attendus[@]}"
    # The day's number on standard output, as vorel-solveur gives it.
    if [ "$cas" = du_jour ]; then
      attendu="Plateau du jour n° $("$solveur" --du-jour | awk '{ print $4 " (" $1 ")" }')"
      [ "$(cat "$tmp/sortie")" = "$attendu" ] || echoue "sortie « $(cat "$tmp/sortie") » au lieu de « $attendu »"
    fi
    ;;
  *) echoue "cas inconnu" ;;
esac
