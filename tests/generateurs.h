// SPDX-License-Identifier: MIT
// The plain move generators over position texts, one frame for the four
// shapes on the program's table of slides: the yardstick of that table for
// the tests, the fuzz target and the benchmarks. The program itself never
// builds a successor text this way.
#pragma once

#include <cstdint>
#include <cstring>

#include "board/jeu.h"
#include "board/pieces.h"
#include "solveur/coups.h"
#include "solveur/journal.h"
#include "solveur/pas.h"

namespace vorel {

// The 1-based index of the first occurrence of the letter, 0 when absent.
// As the text runs row by row, this is the piece's top-left cell.
inline int PremiereCase(char lettre, const TJeu& jeu) {
    const void* trouve = std::memchr(jeu.data(), lettre, static_cast<std::size_t>(jeu.size()));
    return trouve ? static_cast<int>(static_cast<const char*>(trouve) - jeu.data()) + 1 : 0;
}


// Pieces of the same shape are alike: boards that differ only by exchanging
// them are one board. Each letter stands for the first piece of its shape
// (C, D, F for A; H, I, J for G); any other cell code stands for itself.
constexpr char Representant(char lettre) {
    const Piece* p = PieceDeLettre(lettre);
    if (p == nullptr) return lettre;
    for (const Piece& q : kPieces)
        if (q.genre() == p->genre()) return q.lettre;
    return lettre;
}

// Every piece letter becomes its shape's representative (C, D and F become
// A; H, I and J become G); everything else stays.
inline TJeu Canonique(const TJeu& jeu) {
    TJeu c = jeu;
    for (int i = 0; i < c.size(); ++i) c[i] = Representant(c[i]);
    return c;
}

// The empty cells of a whole board, bit i for cell i (0-based).
inline std::uint32_t MasqueVides(const TJeu& jeu) {
    std::uint32_t m = 0;
    for (int i = 0; i < kCases; ++i) m |= static_cast<std::uint32_t>(jeu[i] == kVide) << i;
    return m;
}

// For each top-left cell of a piece of that size, every cell that one of
// its four slides could enter.
template <int largeur, int hauteur>
inline constexpr std::array<std::uint32_t, kCases> kAtteintes = [] {
    std::array<std::uint32_t, kCases> a{};
    for (int p = 1; p <= kCases; ++p)
        for (const PasGlissement& s : kTablePas.Depuis(largeur, hauteur, p))
            if (s.masque != ~0u) a[static_cast<std::size_t>(p - 1)] |= s.masque;
    return a;
}();

// The frame shared by the four shapes, from the piece's top-left cell p
// (1-based) and the board's empty cells. ajoute(position, parent, coup)
// receives every successor, in the order right, left, down, up; each is
// made from the unchanged input. A direction is free when every cell it
// enters is empty.
template <int largeur, int hauteur, class Recepteur>
void CoupsDepuis(char lettre, int p, const TJeu& jeu, std::uint32_t vides, Recepteur&& ajoute,
                 SortieSolveur& trace) {
    if (trace.actif()) {
        const Case c = CaseDIndex(p - 1);
        TracePosition(trace, lettre, p, c.x, c.y);
    }
    // Most pieces touch no empty cell: they are done at once.
    if ((kAtteintes<largeur, hauteur>[static_cast<std::size_t>(p - 1)] & vides) == 0) return;
    const auto& pas = kTablePas.Depuis(largeur, hauteur, p);
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        const PasGlissement& s = pas[k];
        if ((s.masque & ~vides) != 0) continue;
        if (trace.actif()) TraceDirection(trace, lettre, kOrdreDirections[k]);
        TJeu travail = jeu;
        for (int i = 0; i < s.n; ++i) Echange(s.quitte[i] + 1, s.entre[i] + 1, travail);
        ajoute(travail, jeu, TCoup(lettre, kOrdreDirections[k]));
    }
}

template <int largeur, int hauteur, class Recepteur>
void Coups(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    if (jeu.size() != kCases) return;  // not a whole board
    const int p = PremiereCase(lettre, jeu);
    if (p == 0) return;  // not on the board: nothing can move
    CoupsDepuis<largeur, hauteur>(lettre, p, jeu, MasqueVides(jeu), ajoute, trace);
}

// The square (B).
template <class Recepteur>
void CoupsCarre(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    Coups<2, 2>(lettre, jeu, ajoute, trace);
}
// The horizontal piece (E).
template <class Recepteur>
void CoupsHorizontal(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    Coups<2, 1>(lettre, jeu, ajoute, trace);
}
// A vertical piece (A, C, D, F).
template <class Recepteur>
void CoupsVertical(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    Coups<1, 2>(lettre, jeu, ajoute, trace);
}
// A single (G, H, I, J).
template <class Recepteur>
void CoupsSimple(char lettre, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    Coups<1, 1>(lettre, jeu, ajoute, trace);
}

// Calls the generator of the piece's shape.
template <class Recepteur>
void CoupsDePiece(const Piece& piece, const TJeu& jeu, Recepteur&& ajoute, SortieSolveur& trace) {
    switch (piece.genre()) {
        case Genre::Simple: CoupsSimple(piece.lettre, jeu, ajoute, trace); break;
        case Genre::Vertical: CoupsVertical(piece.lettre, jeu, ajoute, trace); break;
        case Genre::Horizontal: CoupsHorizontal(piece.lettre, jeu, ajoute, trace); break;
        case Genre::Carre: CoupsCarre(piece.lettre, jeu, ajoute, trace); break;
    }
}

}  // namespace vorel
