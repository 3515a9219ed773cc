// Move generation: every position one slide of one piece leads to.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "board/glissement.h"
#include "board/jeu.h"
#include "canonique.h"
#include "journal.h"

namespace vorel {

// Exchanges characters i and j (1-based) of a position text in place.
inline void Echange(int i, int j, TJeu& jeu) {
    const char c = jeu[i - 1];
    jeu[i - 1] = jeu[j - 1];
    jeu[j - 1] = c;
}

namespace detail {

// A slide of a piece with its top-left cell at index p, as 0-based cell
// indices: n cells entered (must be empty), each exchanged with the cell of
// the same rank that the piece leaves. n == 0 where the edge stops it.
struct Pas {
    std::uint8_t n = 0;
    std::array<std::uint8_t, 2> entre{};
    std::array<std::uint8_t, 2> quitte{};
    // Bit i set for each cell i entered; all bits where the edge stops the
    // slide, so that no set of two empty cells ever covers it.
    std::uint32_t masque = ~0u;
    // Bits of the cells entered and left: the empty cells after the slide
    // are the empty cells before it, xor this.
    std::uint32_t bascule = 0;
    // Likewise for the canonical key of a board of this piece set.
    std::uint64_t basculeCle = 0;
};

// Every slide of every shape from every cell, worked out once from the
// board geometry: the hot loop then only reads a table.
struct TablePas {
    // [largeur - 1][hauteur - 1][p - 1][rank of the direction in kOrdreDirections]
    std::array<std::array<std::array<std::array<Pas, 4>, kCases>, 2>, 2> t{};
    // Every cell that one of the four slides could enter.
    std::array<std::array<std::array<std::uint32_t, kCases>, 2>, 2> atteintes{};
};

inline constexpr TablePas kPas = [] {
    TablePas tp;
    for (int l = 1; l <= 2; ++l)
        for (int h = 1; h <= 2; ++h)
            for (int p = 1; p <= kCases; ++p)
                for (int k = 0; k < 4; ++k) {
                    const int col = (p - 1) % kColonnes + 1;
                    const int row = (p - 1) / kColonnes + 1;
                    const Glissement g = CalculeGlissement(col, row, l, h, kOrdreDirections[k]);
                    bool dedans = g.possible;
                    for (int i = 0; i < g.n; ++i)
                        dedans = dedans && g.quittees[i].y <= kLignes && g.quittees[i].x <= kColonnes &&
                                 g.entrees[i].y <= kLignes && g.entrees[i].x <= kColonnes;
                    Pas& pas = tp.t[l - 1][h - 1][p - 1][k];
                    if (!dedans) continue;
                    pas.n = static_cast<std::uint8_t>(g.n);
                    pas.masque = 0;
                    for (int i = 0; i < g.n; ++i) {
                        pas.entre[i] = static_cast<std::uint8_t>(IndexCase(g.entrees[i].x, g.entrees[i].y));
                        pas.quitte[i] = static_cast<std::uint8_t>(IndexCase(g.quittees[i].x, g.quittees[i].y));
                        pas.masque |= 1u << pas.entre[i];
                        pas.bascule |= 1u << pas.entre[i] | 1u << pas.quitte[i];
                        pas.basculeCle ^= CleApresEchange(0, ClasseDeForme(l, h), kClasseVide, pas.quitte[i], pas.entre[i]);
                    }
                    tp.atteintes[l - 1][h - 1][p - 1] |= pas.masque;
                }
    return tp;
}();

void TracePosition(SortieSolveur& trace, char lettre, int p, int col, int row);
void TraceDirection(SortieSolveur& trace, char lettre, Direction d);

// The empty cells of a whole board, bit i for cell i (0-based).
inline std::uint32_t MasqueVides(const TJeu& jeu) {
    std::uint32_t m = 0;
    for (int i = 0; i < kCases; ++i) m |= static_cast<std::uint32_t>(jeu[i] == kVide) << i;
    return m;
}

// The frame shared by the four shapes, from the piece's top-left cell p
// (1-based) and the board's empty cells. ajoute(position, parent, coup)
// receives every successor, in the order right, left, down, up; each is
// made from the unchanged input. A direction is free when every cell it
// enters is empty.
template <int largeur, int hauteur, class Recepteur>
void CoupsDepuis(char lettre, int p, const TJeu& jeu, std::uint32_t vides, Recepteur&& ajoute,
                 SortieSolveur& trace) {
    if (trace.actif()) {
        int col = p % kColonnes;
        int row = p / kColonnes + 1;
        if (col == 0) {
            col = kColonnes;
            row -= 1;
        }
        TracePosition(trace, lettre, p, col, row);
    }
    // Most pieces touch no empty cell: they are done at once.
    if ((kPas.atteintes[largeur - 1][hauteur - 1][p - 1] & vides) == 0) return;
    const TJeu& parent = jeu;
    const auto& pas = kPas.t[largeur - 1][hauteur - 1][p - 1];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        const Pas& s = pas[k];
        if ((s.masque & ~vides) != 0) continue;
        if (trace.actif()) TraceDirection(trace, lettre, kOrdreDirections[k]);
        TJeu travail = parent;
        for (int i = 0; i < s.n; ++i) Echange(s.quitte[i] + 1, s.entre[i] + 1, travail);
        // A receiver that also takes the slide is spared working it out again.
        if constexpr (std::is_invocable_v<Recepteur&, const TJeu&, const TJeu&, TCoup, const Pas&>)
            ajoute(travail, parent, TCoup(lettre, kOrdreDirections[k]), s);
        else
            ajoute(travail, parent, TCoup(lettre, kOrdreDirections[k]));
    }
}

// The 1-based index of the first occurrence of the letter, 0 when absent.
// As the text runs row by row, this is the piece's top-left cell.
inline int PremiereCase(char lettre, const TJeu& jeu) {
    const void* trouve = std::memchr(jeu.data(), lettre, static_cast<std::size_t>(jeu.size()));
    return trouve ? static_cast<int>(static_cast<const char*>(trouve) - jeu.data()) + 1 : 0;
}

template <int largeur, int hauteur, class Recepteur>
void Coups(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    if (jeu.size() != kCases) return;  // not a whole board
    const int p = PremiereCase(lettre, jeu);
    if (p == 0) return;  // not on the board: nothing can move
    CoupsDepuis<largeur, hauteur>(lettre, p, jeu, MasqueVides(jeu), ajoute, trace);
}

}  // namespace detail

// The square (B).
template <class Recepteur>
void CoupsCarre(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    detail::Coups<2, 2>(lettre, jeu, ajoute, trace);
}
// The horizontal piece (E).
template <class Recepteur>
void CoupsHorizontal(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    detail::Coups<2, 1>(lettre, jeu, ajoute, trace);
}
// A vertical piece (A, C, D, F).
template <class Recepteur>
void CoupsVertical(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    detail::Coups<1, 2>(lettre, jeu, ajoute, trace);
}
// A single (G, H, I, J).
template <class Recepteur>
void CoupsSimple(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    detail::Coups<1, 1>(lettre, jeu, ajoute, trace);
}

}  // namespace vorel
