// SPDX-License-Identifier: MIT
#include "canonique.h"

#include <bit>

namespace vorel {

CleCanonique CleDePlateau(const TJeu& jeu) {
    CleCanonique c{0, 0};
    std::uint32_t vides = 0;
    for (int i = 0; i < jeu.size(); ++i) vides |= static_cast<std::uint32_t>(jeu[i] == kVide) << i;
    // Each piece by the first cell of its letter, its top-left one.
    for (const Piece& p : kPieces) {
        const auto i = static_cast<std::uint32_t>(jeu.vue().find(p.lettre));
        switch (p.genre()) {
            case Genre::Vertical: c.grandes |= 1u << i; break;
            case Genre::Carre: c.grandes |= i << 16; break;
            case Genre::Horizontal: c.grandes |= i << 21; break;
            case Genre::Simple: break;
        }
    }
    c.paire = PaireDeVides(vides);
    return c;
}

EnsembleCles::EnsembleCles(std::size_t arrangements)
    : places_(std::bit_ceil(2 * (arrangements < 8 ? 8 : arrangements)), Place{0, 0}),
      masque_(places_.size() - 1),
      decalage_(32 - std::countr_zero(places_.size())) {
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
    --decalage_;
    for (std::uint32_t n = 0; n < grandes_.size(); ++n) {
        std::size_t i = static_cast<std::uint32_t>(grandes_[n] * 0x9E3779B9u) >> decalage_;
        while (places_[i].grandes != 0) i = (i + 1) & masque_;
        places_[i] = {grandes_[n], n};
    }
}

}  // namespace vorel
