// SPDX-License-Identifier: MIT
#include "canonique.h"

namespace vorel {

TJeu Canonique(const TJeu& jeu) {
    TJeu c = jeu;
    for (int i = 0; i < c.size(); ++i) c[i] = Representant(c[i]);
    return c;
}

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

EnsembleCles::EnsembleCles() : cles_(1024, 0), numeros_(1024, 0), masque_(1023), decalage_(32 - 10) {
    grandes_.reserve(512);
    bits_.reserve(512 * kMots);
}

std::uint32_t EnsembleCles::Nouveau(std::size_t place, std::uint32_t grandes) {
    const auto numero = static_cast<std::uint32_t>(grandes_.size());
    cles_[place] = grandes;
    numeros_[place] = numero;
    grandes_.push_back(grandes);
    bits_.resize(bits_.size() + kMots, 0);
    if (grandes_.size() * 2 > cles_.size()) Agrandit();
    return numero;
}

void EnsembleCles::Agrandit() {
    const std::size_t taille = cles_.size() * 2;
    cles_.assign(taille, 0);
    numeros_.assign(taille, 0);
    masque_ = taille - 1;
    --decalage_;
    for (std::uint32_t n = 0; n < grandes_.size(); ++n) {
        std::size_t i = static_cast<std::uint32_t>(grandes_[n] * 0x9E3779B9u) >> decalage_;
        while (cles_[i] != 0) i = (i + 1) & masque_;
        cles_[i] = grandes_[n];
        numeros_[i] = n;
    }
}

}  // namespace vorel
