// SPDX-License-Identifier: MIT
#include "canonique.h"

#include <bit>

namespace vorel {

TJeu Canonique(const TJeu& jeu) {
    TJeu c = jeu;
    for (int i = 0; i < c.size(); ++i) c[i] = Representant(c[i]);
    return c;
}

EnsembleCles::EnsembleCles(std::size_t capacite) {
    const std::size_t n = std::bit_ceil(capacite < 16 ? std::size_t{16} : capacite);
    t_.assign(n, 0);
    masque_ = n - 1;
    decalage_ = 64 - std::countr_zero(n);
}

void EnsembleCles::Agrandit() {
    std::vector<std::uint64_t> ancien;
    ancien.swap(t_);
    t_.assign(ancien.size() * 2, 0);
    masque_ = t_.size() - 1;
    --decalage_;
    for (std::uint64_t cle : ancien)
        if (cle != 0) t_[Place(cle)] = cle;
}

}  // namespace vorel
