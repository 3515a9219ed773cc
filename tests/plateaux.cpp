// SPDX-License-Identifier: MIT
#include "plateaux.h"

#include <map>

#include "board/pieces.h"
#include "solveur/encodage.h"

namespace vorel::test {

namespace {

// Every board of the piece set once (65,880), pieces of the same shape taken
// as alike, f(text) lettered as PlateauDe does: by arrangement in the order
// of PourChaqueArrangement, then the singles' cells in increasing
// lexicographic order.
template <class F>
void PourChaquePlateau(F&& f) {
    PourChaqueArrangement([&](std::uint32_t cle) {
        // The complement also sets the bits above the board's last cell, so the mask keeps the
        // board's own cells alone.
        const std::uint32_t libres = ~Couvertes(cle) & ((1u << kCases) - 1);
        std::array<std::uint32_t, 6> c{};
        int n = 0;
        // Peels off the lowest set bit each round, so c holds the free cells in increasing order.
        // The big pieces cover 14 of the 20 cells, which leaves exactly the six that c has room
        // for, and 15 ways to choose four.
        for (std::uint32_t m = libres; m != 0; m &= m - 1) c[static_cast<std::size_t>(n++)] = m & (0u - m);
        // The four singles on cells i < j < k < l, the two others empty.
        for (std::size_t i = 0; i < 6; ++i)
            for (std::size_t j = i + 1; j < 6; ++j)
                for (std::size_t k = j + 1; k < 6; ++k)
                    for (std::size_t l = k + 1; l < 6; ++l) f(PlateauDe(cle, libres & ~(c[i] | c[j] | c[k] | c[l])));
    });
}

}  // namespace

std::vector<std::string> TousLesPlateaux() {
    std::vector<std::string> v;
    v.reserve(65880);
    PourChaquePlateau([&](const TJeu& t) { v.push_back(t.str()); });
    return v;
}

std::string Joue(const std::string& jeu, std::string_view coup) {
    const Piece* piece = PieceDeLettre(coup[0]);
    // The first occurrence in row order is the piece's top left cell, from which both loops below
    // span it. The letter must be on the board.
    const std::size_t p = jeu.find(coup[0]);
    const auto [x, y] = CaseDIndex(static_cast<int>(p));
    const int dx = coup[1] == '1' ? 1 : coup[1] == '3' ? -1 : 0;
    const int dy = coup[1] == '2' ? 1 : coup[1] == '4' ? -1 : 0;
    // The piece is lifted off a copy before it is set down again, or its own cells would block it:
    // E sliding right lands on one it already covers.
    std::string t = jeu;
    for (int j = 0; j < piece->hauteur; ++j)
        for (int i = 0; i < piece->largeur; ++i) t[IndexCase(x + i, y + j)] = kVide;
    for (int j = 0; j < piece->hauteur; ++j)
        for (int i = 0; i < piece->largeur; ++i) {
            const int nx = x + i + dx, ny = y + j + dy;
            // Bounds come first, since a column past the edge would index a cell of another row.
            if (nx < 1 || nx > kColonnes || ny < 1 || ny > kLignes || t[IndexCase(nx, ny)] != kVide) return "";
            t[IndexCase(nx, ny)] = coup[0];
        }
    return t;
}

std::vector<std::string> Suivants(const std::string& jeu) {
    std::vector<std::string> v;
    // Ordered by letter, then direction; Joue's empty text marks a blocked slide and is skipped.
    for (char l : std::string("ABCDEFGHIJ"))
        for (char d : std::string("1234"))
            if (std::string s = Joue(jeu, std::string{l, d}); !s.empty()) v.push_back(s);
    return v;
}

std::string EnOrdreDeLecture(const std::string& jeu) {
    std::string t = jeu;
    // Maps an old letter to its new one, so a tall piece's lower cell gets the name its upper cell
    // was given. If H comes before G, H becomes G and G becomes H.
    std::map<char, char> nom;
    const std::string hautes = "ACDF", simples = "GHIJ";
    std::size_t h = 0, s = 0;
    for (char& c : t) {
        if (hautes.find(c) != std::string::npos) {
            if (!nom.count(c)) nom[c] = hautes[h++];
            c = nom[c];
        } else if (simples.find(c) != std::string::npos) {
            if (!nom.count(c)) nom[c] = simples[s++];
            c = nom[c];
        }
    }
    return t;
}

std::string Texte(const std::vector<TCoup>& coups) { return TexteCoups(coups); }

std::vector<std::string> Image(std::string_view jeu) {
    std::vector<std::string> l;
    for (std::size_t y = 0; y < kLignes; ++y) l.emplace_back(jeu.substr(kColonnes * y, kColonnes));
    l.emplace_back();
    return l;
}

}  // namespace vorel::test
