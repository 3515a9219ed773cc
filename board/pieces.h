// SPDX-License-Identifier: MIT
// The ten pieces: shapes, home cells and colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorel {

// 1 single, 2 vertical, 3 horizontal, 4 square.
enum class Genre : std::uint8_t { Simple = 1, Vertical = 2, Horizontal = 3, Carre = 4 };

constexpr Genre GenreDeTaille(int largeur, int hauteur) {
    if (hauteur == 1 && largeur == 1) return Genre::Simple;
    if (hauteur == 2 && largeur == 1) return Genre::Vertical;
    if (hauteur == 1 && largeur == 2) return Genre::Horizontal;
    return Genre::Carre;
}

struct Couleur {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(const Couleur&, const Couleur&) = default;
};

constexpr Couleur CouleurDeGenre(Genre g) {
    switch (g) {
        case Genre::Simple: return {166, 202, 240};   // sky blue
        case Genre::Vertical: return {0, 255, 255};   // aqua
        case Genre::Horizontal: return {0, 128, 128}; // teal
        case Genre::Carre: break;
    }
    return {255, 0, 0};  // red
}

struct Piece {
    char lettre;
    int largeur, hauteur;  // in cells
    int x, y;              // home cell (top-left), 1-based
    constexpr Genre genre() const { return GenreDeTaille(largeur, hauteur); }
};

inline constexpr int kNombrePieces = 10;
inline constexpr std::array<Piece, kNombrePieces> kPieces{{
    {'A', 1, 2, 1, 1}, {'B', 2, 2, 2, 1}, {'C', 1, 2, 4, 1}, {'D', 1, 2, 1, 3},
    {'E', 2, 1, 2, 3}, {'F', 1, 2, 4, 3}, {'G', 1, 1, 2, 4}, {'H', 1, 1, 3, 4},
    {'I', 1, 1, 1, 5}, {'J', 1, 1, 4, 5},
}};

// The rank in kPieces of a piece's letter (A is 0).
constexpr std::size_t RangDeLettre(char lettre) { return static_cast<std::size_t>(lettre - 'A'); }

// The piece of a letter A..J, or nullptr.
constexpr const Piece* PieceDeLettre(char lettre) {
    if (lettre < 'A' || lettre > 'J') return nullptr;
    return &kPieces[RangDeLettre(lettre)];
}

// The pieces by shape, singles first, then verticals, the horizontal piece
// and the square, each shape in letter order (G H I J A C D F E B): the
// order of the move codes, in which the search moves the pieces, so that
// ties between shortest paths follow it.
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

}  // namespace vorel
