// SPDX-License-Identifier: MIT
#include "canonique.h"

#include <bit>

namespace vorel {

CleCanonique CleDePlateau(const TJeu& jeu) {
    CleCanonique c{0, 0};
    // Each piece by the first cell of its letter, its top-left one.
    for (const Piece& p : kPieces)
        c.grandes |= CleDePiece(p.genre(), static_cast<std::uint32_t>(jeu.vue().find(p.lettre)));
    c.paire = PaireDeVides(VidesDe(jeu));
    return c;
}

EnsembleCles::EnsembleCles(std::size_t arrangements)
    : places_(std::bit_ceil(2 * (arrangements < 8 ? 8 : arrangements)), Place{0, 0}),
      masque_(places_.size() - 1),
      bitsPlaces_(std::countr_zero(places_.size())) {
    // The numbers of a search's boards never exceed kArrangements: their rows
    // are never moved.
    grandes_.reserve(kArrangements);
    bits_.reserve(kArrangements * kMots);
}

std::uint32_t EnsembleCles::Nouveau(std::size_t place, std::uint32_t grandes) {
    const auto numero = static_cast<std::uint32_t>(grandes_.size());
    places_[place] = {grandes, numero};
    grandes_.push_back(grandes);
    for (std::size_t m = 0; m < kMots; ++m) bits_.push_back(0);
    if (grandes_.size() * 2 > places_.size()) Agrandit();
    return numero;
}

void EnsembleCles::Agrandit() {
    places_.assign(places_.size() * 2, Place{0, 0});
    masque_ = places_.size() - 1;
    ++bitsPlaces_;
    for (std::uint32_t n = 0; n < grandes_.size(); ++n) {
        std::size_t i = HacheCle(grandes_[n], bitsPlaces_);
        while (places_[i].grandes != 0) i = (i + 1) & masque_;
        places_[i] = {grandes_[n], n};
    }
}

}  // namespace vorel
