// SPDX-License-Identifier: MIT
#include "coups.h"

#include <array>
#include <string_view>

namespace vorel {

namespace {

// Haut leaves the switch by break, so the last return serves it and every path gives a text.
std::string_view TexteDirection(Direction d) {
    switch (d) {
        case Direction::Droite: return " à droite possible";
        case Direction::Gauche: return " à gauche possible";
        case Direction::Bas: return " en bas possible";
        case Direction::Haut: break;
    }
    return " en haut possible";
}

// A number in decimal at the end of a line being built.
constexpr void AjouteNombre(char* ligne, std::size_t& n, int nombre) {
    char chiffres[12];
    std::size_t k = 0;
    // Negating as unsigned also works for the least int, whose opposite does not fit in an int.
    unsigned v = nombre < 0 ? 0u - static_cast<unsigned>(nombre) : static_cast<unsigned>(nombre);
    // Digits come out last first, 120 as 0, 2, 1, and are then copied backwards. Testing at the
    // end lets zero write its one digit.
    do {
        chiffres[k++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (nombre < 0) ligne[n++] = '-';
    while (k > 0) ligne[n++] = chiffres[--k];
}

// n moves past each character and no final zero is written, so a line is read by pointer and
// length.
constexpr void AjouteTexte(char* ligne, std::size_t& n, std::string_view t) {
    for (char c : t) ligne[n++] = c;
}

// "X pos:P x:C y:R" for every letter and cell, made once: the verbose search
// writes one for every piece of every position it examines.
struct LigneTrace {
    std::array<char, 32> c{};
    std::size_t n = 0;
    constexpr LigneTrace() = default;
    constexpr LigneTrace(char lettre, int p, int col, int row) {
        c[n++] = lettre;
        AjouteTexte(c.data(), n, " pos:");
        AjouteNombre(c.data(), n, p);
        AjouteTexte(c.data(), n, " x:");
        AjouteNombre(c.data(), n, col);
        AjouteTexte(c.data(), n, " y:");
        AjouteNombre(c.data(), n, row);
    }
    constexpr std::string_view vue() const { return {c.data(), n}; }
};

// Filled at compile time: one row per piece in the order of kPieces, one column per p - 1.
constexpr auto kLignesPosition = [] {
    std::array<std::array<LigneTrace, kCases>, kNombrePieces> t{};
    for (std::size_t k = 0; k < kNombrePieces; ++k)
        for (int p = 1; p <= kCases; ++p) {
            const Case c = CaseDIndex(p - 1);
            t[k][static_cast<std::size_t>(p - 1)] = LigneTrace(kPieces[k].lettre, p, c.x, c.y);
        }
    return t;
}();

}  // namespace

void TracePosition(SortieSolveur& trace, char lettre, int p, int col, int row) {
    const Piece* piece = PieceDeLettre(lettre);
    // A ready line serves only when col and row agree with p, and the range test comes first as it
    // guards the index. Other values get a line built on the spot, just as given.
    if (piece != nullptr && p >= 1 && p <= kCases && CaseDIndex(p - 1) == Case{col, row}) {
        trace.Trace(kLignesPosition[RangDeLettre(lettre)][static_cast<std::size_t>(p - 1)].vue());
        return;
    }
    const LigneTrace l(lettre, p, col, row);
    trace.Trace(l.vue());
}

void TraceDirection(SortieSolveur& trace, char lettre, Direction d) {
    // The longest line takes 20 bytes, with à as two bytes in UTF-8.
    char l[32];
    std::size_t n = 0;
    l[n++] = lettre;
    AjouteTexte(l, n, TexteDirection(d));
    trace.Trace(std::string_view(l, n));
}

}  // namespace vorel
