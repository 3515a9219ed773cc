// SPDX-License-Identifier: MIT
// The French texts of both front ends: the windows' captions, labels and
// buttons, the board log's opening lines, what a screen reader is told of
// the pieces, and the sentences about the game's progress (the count, the
// distance, the hint and the arrival).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "board/jeu.h"
#include "core/fenetre.h"
#include "core/pion.h"

namespace vorel {

// The game window's caption.
inline constexpr std::string_view kTitreFenetre = "Vorel";
// The text of a control of the game window: the labels' captions, the
// buttons' texts; none for the board log (kOuvertureJournal).
std::string_view TexteControle(Controle c);
// What a screen reader says of the destination prompt: its user answers
// with the keys.
inline constexpr std::string_view kInviteAccessible =
    "Cliquez sur la destination, ou choisissez-la avec les flèches ; Échap : aucun coup";
// The prompt of a tap in the board view, which waits for a finger.
inline constexpr std::string_view kInviteDoigt = "Touchez la destination";
// The names a screen reader gives the board log and the board.
inline constexpr std::string_view kNomJournal = "Journal";
inline constexpr std::string_view kNomPlateau = "Plateau";
// The board log's lines at start-up and on a board opened: "Solution" and
// an empty line.
inline constexpr std::array<std::string_view, 2> kOuvertureJournal = {"Solution", ""};

// The solver window's caption, and its controls' texts: the log's one line
// at start-up, the button and the check box.
inline constexpr std::string_view kTitreFenetreSolveur = "FrmSolveur";
std::string_view TexteControleSolveur(ControleSolveur c);

// "Pièce A": a piece's name for a screen reader.
std::string NomPion(char lettre);
// What a screen reader says of a piece: its kind and its cells, as
// « verticale, colonne 1, lignes 1 et 2 ».
std::string Description(const TPionTaquin& p);

// "12 coups", "1 coup": a count of moves, wherever a text gives one.
std::string TexteNombreCoups(int n);
// "Coups joués : 3".
std::string TexteCoupsJoues(int n);
// "Sortie en 12 coups", "Sortie en 1 coup", "Sortie atteinte" (0), "Aucune
// sortie" (a negative distance: the exit cannot be reached).
std::string TexteDistance(int d);
// "Indice : pièce I vers la droite" ("vers la gauche", "vers le bas", "vers
// le haut"); with no move (at the exit or without exit), TexteDistance(d).
std::string TexteIndice(TCoup c, int d);
// The hint's other steps: how the board's last change moved the exit
// (avant: the distance before it, -2 for no change yet; d: now), the piece
// alone, and the move as the hint plays it.
std::string TexteTendance(int avant, int d);
std::string TextePieceIndiquee(TCoup c);
std::string TexteIndiceJoue(TCoup c);

// The desktop game's line on standard error when no display can be had.
inline constexpr std::string_view kSansAffichage = "vorel : aucun affichage graphique n'est disponible.";

}  // namespace vorel
