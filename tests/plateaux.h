// SPDX-License-Identifier: MIT
// Boards for the tests: every board of the piece set, and moves replayed.
#pragma once

#include <string>
#include <vector>

#include "board/jeu.h"

namespace vorel::test {

// Every distinct board of the piece set, pieces of the same shape taken as
// alike: A, C, D, F and G, H, I, J are lettered in the order of their cells.
std::vector<std::string> TousLesPlateaux();

// The board after one slide given as a move code, or "" when the slide is
// not free.
std::string Joue(const std::string& jeu, std::string_view coup);

}  // namespace vorel::test
