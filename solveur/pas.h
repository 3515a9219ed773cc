// SPDX-License-Identifier: MIT
// Every one-cell slide of every shape from every cell, worked out once from
// the board geometry, so that the search's hot loop only reads a table.
#pragma once

#include <array>
#include <cstdint>

#include "board/glissement.h"
#include "board/jeu.h"

namespace vorel {

// A slide of a piece, as 0-based cell indices: n cells entered (they must be
// empty), each exchanged with the cell of the same rank that the piece
// leaves. n == 0 where the board edge stops it.
struct PasGlissement {
    std::uint8_t n = 0;
    std::array<std::uint8_t, 2> entre{};
    std::array<std::uint8_t, 2> quitte{};
    // Bit i set for each cell i entered; all bits where the edge stops the
    // slide, so that no set of two empty cells ever covers it.
    std::uint32_t masque = ~0u;
    // Bits of the cells entered and left: the empty cells after the slide
    // are the empty cells before it, xor this.
    std::uint32_t bascule = 0;
};

class TablePas {
public:
    // The four slides of a piece of that size whose top-left cell is p
    // (1-based), in the order of kOrdreDirections.
    constexpr const std::array<PasGlissement, 4>& Depuis(int largeur, int hauteur, int p) const {
        return pas_[largeur - 1][hauteur - 1][p - 1];
    }

    static constexpr TablePas Calcule() {
        TablePas tp;
        for (int l = 1; l <= 2; ++l)
            for (int h = 1; h <= 2; ++h)
                for (int p = 1; p <= kCases; ++p)
                    for (int k = 0; k < 4; ++k) {
                        const Case c = CaseDIndex(p - 1);
                        const Glissement g = CalculeGlissement(c.x, c.y, l, h, kOrdreDirections[k]);
                        bool dedans = g.possible;
                        for (int i = 0; i < g.n; ++i)
                            dedans = dedans && g.quittees[i].y <= kLignes && g.quittees[i].x <= kColonnes &&
                                     g.entrees[i].y <= kLignes && g.entrees[i].x <= kColonnes;
                        if (!dedans) continue;
                        PasGlissement& pas = tp.pas_[l - 1][h - 1][p - 1][k];
                        pas.n = static_cast<std::uint8_t>(g.n);
                        pas.masque = 0;
                        for (int i = 0; i < g.n; ++i) {
                            pas.entre[i] = static_cast<std::uint8_t>(IndexCase(g.entrees[i].x, g.entrees[i].y));
                            pas.quitte[i] = static_cast<std::uint8_t>(IndexCase(g.quittees[i].x, g.quittees[i].y));
                            pas.masque |= 1u << pas.entre[i];
                            pas.bascule |= 1u << pas.entre[i] | 1u << pas.quitte[i];
                        }
                    }
        return tp;
    }

private:
    std::array<std::array<std::array<std::array<PasGlissement, 4>, kCases>, 2>, 2> pas_{};
};

inline constexpr TablePas kTablePas = TablePas::Calcule();

}  // namespace vorel
