// SPDX-License-Identifier: MIT
#include "accord.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorel::test {

// Checks the piece list against the grid, partly through the text that Plateau makes from that
// grid.
std::string Plateau(const Partie& partie) { return GrilleVersJeu(partie.Grille()).str(); }

void VerifieAccord(const Partie& partie) {
    const std::string jeu = Plateau(partie);
    for (const TPionTaquin& p : partie.Pions()) {
        // The first occurrence is the top-left cell; an absent letter gives npos and fails.
        EXPECT_EQ(jeu.find(p.lettre()), static_cast<std::size_t>(IndexCase(p.x(), p.y()))) << p.lettre();
        EXPECT_EQ(p.Left(), TPionTaquin::kCellule * p.x()) << p.lettre();
        EXPECT_EQ(p.Top(), TPionTaquin::kCellule * p.y()) << p.lettre();
        // With the loop below, which finds the letter on its whole rectangle, this count leaves
        // none elsewhere.
        EXPECT_EQ(std::count(jeu.begin(), jeu.end(), p.lettre()), p.largeur() * p.hauteur()) << p.lettre();
        for (int j = 0; j < p.hauteur(); ++j)
            for (int i = 0; i < p.largeur(); ++i)
                EXPECT_EQ(partie.Grille()(p.x() + i, p.y() + j), p.lettre()) << p.lettre();
    }
    EXPECT_EQ(std::count(jeu.begin(), jeu.end(), kVide), 2);
}

}  // namespace vorel::test
