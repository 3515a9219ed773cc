// SPDX-License-Identifier: MIT
// Move generation: every position one slide of one piece leads to.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "board/glissement.h"
#include "board/jeu.h"
#include "board/pieces.h"
#include "journal.h"
#include "pas.h"

namespace vorel {

// Exchanges characters i and j (1-based) of a position text in place.
inline void Echange(int i, int j, TJeu& jeu) {
    const char c = jeu[i - 1];
    jeu[i - 1] = jeu[j - 1];
    jeu[j - 1] = c;
}

void TracePosition(SortieSolveur& trace, char lettre, int p, int col, int row);
void TraceDirection(SortieSolveur& trace, char lettre, Direction d);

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
    if ((kTablePas.Atteintes(largeur, hauteur, p) & vides) == 0) return;
    const TJeu& parent = jeu;
    const auto& pas = kTablePas.Depuis(largeur, hauteur, p);
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        const PasGlissement& s = pas[k];
        if ((s.masque & ~vides) != 0) continue;
        if (trace.actif()) TraceDirection(trace, lettre, kOrdreDirections[k]);
        TJeu travail = parent;
        for (int i = 0; i < s.n; ++i) Echange(s.quitte[i] + 1, s.entre[i] + 1, travail);
        // A receiver that also takes the slide is spared working it out again.
        if constexpr (std::is_invocable_v<Recepteur&, const TJeu&, const TJeu&, TCoup, const PasGlissement&>)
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

// The order in which the search moves the pieces: by shape, singles first,
// then verticals, the horizontal piece and the square, each shape in letter
// order (G H I J A C D F E B). Ties between shortest paths follow it.
inline constexpr std::array<char, kNombrePieces> kOrdreGeneration = [] {
    std::array<char, kNombrePieces> o{};
    std::size_t n = 0;
    for (Genre g : {Genre::Simple, Genre::Vertical, Genre::Horizontal, Genre::Carre})
        for (const Piece& p : kPieces)
            if (p.genre() == g) o[n++] = p.lettre;
    return o;
}();

}  // namespace vorel
