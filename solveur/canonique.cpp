#include "canonique.h"

#include <bit>

namespace vorel {

TJeu Canonique(const TJeu& jeu) {
    TJeu c = jeu;
    for (int i = 0; i < c.size(); ++i) {
        switch (c[i]) {
            case 'C': case 'D': case 'F': c[i] = 'A'; break;
            case 'H': case 'I': case 'J': c[i] = 'G'; break;
            default: break;
        }
    }
    return c;
}

EnsembleCles::EnsembleCles(std::size_t capacite) {
    const std::size_t n = std::bit_ceil(capacite < 16 ? std::size_t{16} : capacite);
    t_.assign(n, 0);
    masque_ = n - 1;
    decalage_ = 64 - std::countr_zero(n);
}

std::size_t EnsembleCles::Place(std::uint64_t cle) const {
    // Fibonacci hashing: the high bits of the product are well mixed.
    std::size_t i = static_cast<std::size_t>((cle * 0x9E3779B97F4A7C15ull) >> decalage_);
    while (t_[i] != 0 && t_[i] != cle) i = (i + 1) & masque_;
    return i;
}

bool EnsembleCles::Contient(std::uint64_t cle) const { return t_[Place(cle)] == cle; }

bool EnsembleCles::Insere(std::uint64_t cle) {
    std::size_t i = Place(cle);
    if (t_[i] == cle) return false;
    t_[i] = cle;
    if (++n_ * 2 > t_.size()) Agrandit();
    return true;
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
