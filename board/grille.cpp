// SPDX-License-Identifier: MIT
#include "grille.h"

namespace vorel {

// A new TGrille holds zero bytes, not kVide, so it has no empty cells until this has run.
void VideGrille(TGrille& grille) {
    for (int x = 1; x <= kColonnes; ++x)
        for (int y = 1; y <= kLignes; ++y) grille(x, y) = kVide;
}

TJeu GrilleVersJeu(const TGrille& grille) {
    std::array<char, kCases> t{};
    // IndexCase turns column-first storage into row-first text: cell (2, 4) lands at index 13.
    for (int y = 1; y <= kLignes; ++y)
        for (int x = 1; x <= kColonnes; ++x) t[IndexCase(x, y)] = grille(x, y);
    // The length is explicit because t has no terminating zero.
    return TJeu(std::string_view(t.data(), t.size()));
}

void JeuVersGrille(const TJeu& jeu, TGrille& grille) {
    for (int y = 1; y <= kLignes; ++y)
        for (int x = 1; x <= kColonnes; ++x)
            if (IndexCase(x, y) < jeu.size()) grille(x, y) = jeu[IndexCase(x, y)];
}

std::array<std::string_view, kLignes + 1> ImageJeu(const TJeu& jeu) {
    std::array<std::string_view, kLignes + 1> lignes{};
    const std::string_view t = jeu.vue();
    for (int y = 0; y < kLignes; ++y) {
        const std::size_t debut = static_cast<std::size_t>(y * kColonnes);
        // substr throws when it starts past the end; with 6 characters, y = 1 yields two and y =
        // 2, starting at 8, an empty view.
        lignes[y] = debut < t.size() ? t.substr(debut, kColonnes) : std::string_view{};
    }
    return lignes;
}

}  // namespace vorel
