// SPDX-License-Identifier: MIT
// Checks shared by the tests of the game core and of its windows.
#pragma once

#include <string>

#include "core/partie.h"

namespace vorel::test {

// The game's board as a position text.
std::string Plateau(const Partie& partie);

// Every piece's cell and pixel rectangle agree with Grille, which holds each
// letter on exactly its piece's cells and two empty cells.
void VerifieAccord(const Partie& partie);

}  // namespace vorel::test
