// SPDX-License-Identifier: MIT
// The game's board as a 4 x 5 array of cell codes, and its conversions.
#pragma once

#include <array>
#include <string_view>

#include "jeu.h"

namespace vorel {

// Addressed by column then row, both 1-based: g(x, y).
class TGrille {
public:
    char& operator()(int x, int y) { return c_[x - 1][y - 1]; }
    char operator()(int x, int y) const { return c_[x - 1][y - 1]; }

private:
    std::array<std::array<char, kLignes>, kColonnes> c_{};
};

void VideGrille(TGrille& grille);
TJeu GrilleVersJeu(const TGrille& grille);
// Cells past the end of a short text are left as they were.
void JeuVersGrille(const TJeu& jeu, TGrille& grille);

// The board picture: one line of four cell codes per row, then an empty line.
// The views point into jeu, which must outlive them.
std::array<std::string_view, kLignes + 1> ImageJeu(const TJeu& jeu);

}  // namespace vorel
