// SPDX-License-Identifier: MIT
// The French sentences about the game's progress that both front ends show
// or announce: the count, the distance, the hint and the arrival.
#pragma once

#include <string>

#include "board/jeu.h"

namespace vorel {

// "Coups joués : 3".
std::string TexteCoupsJoues(int n);
// "Sortie en 12 coups", "Sortie en 1 coup", "Sortie atteinte" (0), "Aucune
// sortie" (a negative distance: the exit cannot be reached).
std::string TexteDistance(int d);
// "Indice : pièce I vers la droite" ("vers la gauche", "vers le bas", "vers
// le haut"); with no move (at the exit or without exit), TexteDistance(d).
std::string TexteIndice(TCoup c, int d);
// "Sortie atteinte en 130 coups (au moins 116 depuis le départ)"; minimum is
// the start board's distance, left out when negative.
std::string TexteArrivee(int coups, int minimum);

}  // namespace vorel
