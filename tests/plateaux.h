// SPDX-License-Identifier: MIT
// Boards for the tests: the boards used again and again, every board of the
// piece set, moves replayed and the board picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/jeu.h"

namespace vorel::test {

inline const std::string kDepart{kJeuInitial.vue()};
inline const std::string kIMilieu = "ABBCABBCDEEFDGHF*I*J";  // I at (2, 5), both neighbours empty

// Every distinct board of the piece set, pieces of the same shape taken as
// alike: A, C, D, F and G, H, I, J are lettered in the order of their cells
// (by arrangement of the big pieces, as the solver walks them).
std::vector<std::string> TousLesPlateaux();

// The board after one slide given as a move code, or "" when the slide is
// not free.
std::string Joue(const std::string& jeu, std::string_view coup);

// Every board one slide away, as texts.
std::vector<std::string> Suivants(const std::string& jeu);

// Alike pieces lettered in reading order, as the game letters them: the tall
// ones A C D F, then the singles G H I J.
std::string EnOrdreDeLecture(const std::string& jeu);

// Moves side by side, in their order: "I1H2".
std::string Texte(const std::vector<TCoup>& coups);

// The board picture of a whole board: its five rows, then an empty line.
std::vector<std::string> Image(std::string_view jeu);

}  // namespace vorel::test
