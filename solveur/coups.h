// SPDX-License-Identifier: MIT
// Moves inside the solver: the order it tries them in, their one-byte code
// and the trace lines of verbose mode.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "board/jeu.h"
#include "board/pieces.h"
#include "journal.h"

namespace vorel {

// Exchanges characters i and j (1-based) of a position text in place.
inline void Echange(int i, int j, TJeu& jeu) {
    const char c = jeu[i - 1];
    jeu[i - 1] = jeu[j - 1];
    jeu[j - 1] = c;
}

void TracePosition(SortieSolveur& trace, char lettre, int p, int col, int row);
void TraceDirection(SortieSolveur& trace, char lettre, Direction d);

// The 1-based index of the first occurrence of the letter, 0 when absent.
// As the text runs row by row, this is the piece's top-left cell.
inline int PremiereCase(char lettre, const TJeu& jeu) {
    const void* trouve = std::memchr(jeu.data(), lettre, static_cast<std::size_t>(jeu.size()));
    return trouve ? static_cast<int>(static_cast<const char*>(trouve) - jeu.data()) + 1 : 0;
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

// The rank of a letter in kOrdreGeneration, -1 for any other code.
constexpr int RangDeGeneration(char lettre) {
    for (std::size_t k = 0; k < kOrdreGeneration.size(); ++k)
        if (kOrdreGeneration[k] == lettre) return static_cast<int>(k);
    return -1;
}

// A move inside the solver and the distance table, one byte: 4 x the rank
// of the piece in kOrdreGeneration + the rank of the direction in
// kOrdreDirections. Codes in increasing order are the moves in generation
// order, and code ^ 1 is the way back (recherche.cpp checks both). TCoup,
// letter and digit, is for the edges: texts, the game, the command line.
using CodeCoup = std::uint8_t;
inline constexpr std::size_t kCodesCoups = 4 * kNombrePieces;
// No move: above every code, and so is its partner (kSansCoup ^ 1).
inline constexpr CodeCoup kSansCoup = 63;

constexpr CodeCoup CodeDe(std::size_t rangPiece, std::size_t rangDirection) {
    return static_cast<CodeCoup>(4 * rangPiece + rangDirection);
}
constexpr std::size_t RangPiece(CodeCoup code) { return code / 4u; }
constexpr std::size_t RangDirection(CodeCoup code) { return code % 4u; }

// The two conversions between the edges' TCoup and the code. kSansCoup and
// the empty TCoup stand for each other, and for anything that names no move.
constexpr TCoup CoupDeCode(CodeCoup code) {
    if (code >= kCodesCoups) return TCoup{};
    return TCoup(kOrdreGeneration[RangPiece(code)], kOrdreDirections[RangDirection(code)]);
}
constexpr CodeCoup CodeDeCoup(TCoup coup) {
    const int k = RangDeGeneration(coup.lettre());
    Direction d{};
    if (k < 0 || coup.vue().size() != 2 || !DirectionDeChiffre(coup.c[1], d)) return kSansCoup;
    for (std::size_t r = 0; r < kOrdreDirections.size(); ++r)
        if (kOrdreDirections[r] == d) return CodeDe(static_cast<std::size_t>(k), r);
    return kSansCoup;
}

}  // namespace vorel
