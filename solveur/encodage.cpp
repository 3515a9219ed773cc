// SPDX-License-Identifier: MIT
#include "encodage.h"

namespace vorel {

namespace {

// Each piece's cells, as offsets from its top-left cell, in generation order.
struct Forme {
    char lettre;
    int n;
    std::array<int, 4> cases;
};
constexpr std::array<Forme, kNombrePieces> kFormes = [] {
    std::array<Forme, kNombrePieces> f{};
    for (std::size_t k = 0; k < kNombrePieces; ++k) {
        const Piece& p = *PieceDeLettre(kOrdreGeneration[k]);
        f[k].lettre = p.lettre;
        // With the top-left cell at (1, 1), index 0, each cell's index is its offset: the square
        // gets 0, 1, 4, 5.
        for (int y = 0; y < p.hauteur; ++y)
            for (int x = 0; x < p.largeur; ++x) f[k].cases[f[k].n++] = IndexCase(1 + x, 1 + y);
    }
    return f;
}();

}  // namespace

Places PlacesDe(const TJeu& jeu) {
    Places p;
    p.fill(kAbsente);
    // Runs backwards so that the last write for a letter is its lowest cell.
    for (int i = jeu.size() - 1; i >= 0; --i) {
        const int k = RangDeGeneration(jeu[i]);
        if (k >= 0) p[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(i);
    }
    return p;
}

TJeu JeuDePlaces(const Places& places) {
    TJeu t("********************");
    for (std::size_t k = 0; k < kNombrePieces; ++k) {
        if (places[k] == kAbsente) continue;
        for (int i = 0; i < kFormes[k].n; ++i) {
            const int c = places[k] + kFormes[k].cases[i];
            if (c < kCases) t[c] = kFormes[k].lettre;
        }
    }
    return t;
}

TJeu PlateauDe(std::uint32_t cle, std::uint32_t vides) {
    // Alike pieces take their shape's places in the order of their cells.
    Places places;
    places.fill(kAbsente);
    const auto pose = [&](Genre g, std::uint32_t cellules) {
        // A shape's ranks are consecutive in kOrdreGeneration, so finding the first is enough;
        // cellules must not hold more cells than the shape has pieces, or k runs into the next
        // shape.
        std::size_t k = 0;
        while (PieceDeLettre(kOrdreGeneration[k])->genre() != g) ++k;
        // Takes the lowest set bit, then clears it: 0b10010 places cell 1, then cell 4.
        for (; cellules != 0; cellules &= cellules - 1) places[k++] = static_cast<std::uint8_t>(std::countr_zero(cellules));
    };
    // The last mask drops bits 20 to 31, which the complements set though they name no cell.
    pose(Genre::Simple, ~Couvertes(cle) & ~vides & ((1u << kCases) - 1));
    pose(Genre::Vertical, Verticales(cle));
    pose(Genre::Horizontal, 1u << CaseHorizontale(cle));
    pose(Genre::Carre, 1u << CaseCarre(cle));
    return JeuDePlaces(places);
}

}  // namespace vorel
