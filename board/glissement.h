// SPDX-License-Identifier: MIT
// Geometry of a one-cell slide, shared by the solver and the on-screen pieces.
#pragma once

#include "jeu.h"

namespace vorel {

// The cells a piece of size largeur x hauteur at (x, y) enters and leaves
// when it slides one cell in direction d. Pairs are matched: the piece moves
// by exchanging quittees[i] (becomes empty) with entrees[i] (takes the
// letter). possible is false when the board edge stops the slide.
struct Glissement {
    bool possible = false;
    int n = 0;
    std::array<Case, 2> entrees{};
    std::array<Case, 2> quittees{};
};

constexpr Glissement CalculeGlissement(int x, int y, int largeur, int hauteur, Direction d) {
    Glissement g;
    switch (d) {
        case Direction::Droite:
            g.possible = x + largeur <= kColonnes;
            g.n = hauteur;
            for (int k = 0; k < hauteur; ++k) {
                g.entrees[k] = {x + largeur, y + k};
                g.quittees[k] = {x, y + k};
            }
            break;
        case Direction::Gauche:
            g.possible = x > 1;
            g.n = hauteur;
            for (int k = 0; k < hauteur; ++k) {
                g.entrees[k] = {x - 1, y + k};
                g.quittees[k] = {x + largeur - 1, y + k};
            }
            break;
        case Direction::Bas:
            g.possible = y + hauteur <= kLignes;
            g.n = largeur;
            for (int k = 0; k < largeur; ++k) {
                g.entrees[k] = {x + k, y + hauteur};
                g.quittees[k] = {x + k, y};
            }
            break;
        case Direction::Haut:
            g.possible = y > 1;
            g.n = largeur;
            for (int k = 0; k < largeur; ++k) {
                g.entrees[k] = {x + k, y - 1};
                g.quittees[k] = {x + k, y + hauteur - 1};
            }
            break;
    }
    return g;
}

}  // namespace vorel
