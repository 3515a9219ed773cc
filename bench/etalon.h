// SPDX-License-Identifier: MIT
// The yardstick of the solver's speed: a plain breadth-first search over
// letterless boards, answering only the distance to the exit. The board is a
// few 20-bit masks (bit i for cell i, row by row from the top), the moves are
// shifts and masks, the positions seen a flat open-addressing set of 64-bit
// keys and the queue the tail of one array. It keeps no letters, no parents
// and no moves, and writes nothing: what the solver does on top of it is the
// price of its exact report.
#pragma once

#include <cstdint>
#include <vector>

#include "board/jeu.h"
#include "board/pieces.h"

namespace vorel::etalon {

inline constexpr std::uint32_t kTout = (1u << kCases) - 1;
inline constexpr std::uint32_t kColonne1 = 0x11111, kColonne4 = 0x88888, kColonne3 = kColonne4 >> 1;
// The square's top-left cell when it is at the exit.
inline constexpr unsigned kSortie = 13;

// Singles in bits 0-19, the top cells of the tall pieces in bits 20-39, the
// square's top-left cell in bits 40-44, the wide piece's in bits 45-49.
constexpr std::uint64_t Cle(std::uint32_t simples, std::uint32_t hauts, unsigned carre, unsigned large) {
    return simples | std::uint64_t{hauts} << 20 | std::uint64_t{carre} << 40 | std::uint64_t{large} << 45;
}

// Open addressing, linear probing, Fibonacci hashing, grown at half load;
// 0 is never a key, as there are always singles.
class Ensemble {
public:
    Ensemble() : t_(std::size_t{1} << 16, 0), masque_(t_.size() - 1), decalage_(48) {}
    bool Insere(std::uint64_t cle) {
        std::size_t i = Place(cle);
        if (t_[i] == cle) return false;
        t_[i] = cle;
        if (++n_ * 2 > t_.size()) Agrandit();
        return true;
    }

private:
    std::size_t Place(std::uint64_t cle) const {
        std::size_t i = static_cast<std::size_t>((cle * 0x9E3779B97F4A7C15ull) >> decalage_);
        while (t_[i] != 0 && t_[i] != cle) i = (i + 1) & masque_;
        return i;
    }
    void Agrandit() {
        std::vector<std::uint64_t> ancien(t_.size() * 2, 0);
        ancien.swap(t_);
        masque_ = t_.size() - 1;
        --decalage_;
        for (std::uint64_t cle : ancien)
            if (cle != 0) t_[Place(cle)] = cle;
    }
    std::vector<std::uint64_t> t_;
    std::size_t masque_;
    int decalage_;
    std::size_t n_ = 0;
};

// The number of one-cell slides from a board of the piece set (checked by
// the caller) to the exit, -1 when the square can never get there.
inline int Distance(const TJeu& depart) {
    std::uint32_t simples = 0, hauts = 0;
    unsigned carre = 0, large = 0;
    // Each piece by the first cell of its letter, its top-left one.
    for (const Piece& p : kPieces) {
        const auto i = static_cast<unsigned>(depart.vue().find(p.lettre));
        switch (p.genre()) {
            case Genre::Simple: simples |= 1u << i; break;
            case Genre::Vertical: hauts |= 1u << i; break;
            case Genre::Horizontal: large = i; break;
            case Genre::Carre: carre = i; break;
        }
    }

    std::vector<std::uint64_t> file;
    file.reserve(std::size_t{1} << 15);
    Ensemble vus;
    const std::uint64_t k0 = Cle(simples, hauts, carre, large);
    vus.Insere(k0);
    file.push_back(k0);
    auto pousse = [&](std::uint64_t k) {
        if (vus.Insere(k)) file.push_back(k);
    };
    std::size_t tete = 0, finNiveau = 1;
    int niveau = 0;
    while (tete < file.size()) {
        if (tete == finNiveau) {
            ++niveau;
            finNiveau = file.size();
        }
        const std::uint64_t k = file[tete++];
        const auto s = static_cast<std::uint32_t>(k) & kTout;
        const auto h = static_cast<std::uint32_t>(k >> 20) & kTout;
        const auto c = static_cast<unsigned>(k >> 40) & 31;
        const auto l = static_cast<unsigned>(k >> 45) & 31;
        if (c == kSortie) return niveau;
        const std::uint32_t v = kTout & ~(s | h | h << 4 | 0x33u << c | 0x3u << l);

        for (std::uint32_t m = s & v >> 1 & ~kColonne4; m; m &= m - 1) pousse(Cle(s ^ (m & -m) * 3, h, c, l));
        for (std::uint32_t m = s & v << 1 & ~kColonne1; m; m &= m - 1) pousse(Cle(s ^ (m & -m) * 3 >> 1, h, c, l));
        for (std::uint32_t m = s & v >> 4; m; m &= m - 1) pousse(Cle(s ^ (m & -m) * 17, h, c, l));
        for (std::uint32_t m = s & v << 4; m; m &= m - 1) pousse(Cle(s ^ (m & -m) * 17 >> 4, h, c, l));

        for (std::uint32_t m = h & v >> 1 & v >> 5 & ~kColonne4; m; m &= m - 1) pousse(Cle(s, h ^ (m & -m) * 3, c, l));
        for (std::uint32_t m = h & v << 1 & v >> 3 & ~kColonne1; m; m &= m - 1)
            pousse(Cle(s, h ^ (m & -m) * 3 >> 1, c, l));
        for (std::uint32_t m = h & v >> 8; m; m &= m - 1) pousse(Cle(s, h ^ (m & -m) * 17, c, l));
        for (std::uint32_t m = h & v << 4; m; m &= m - 1) pousse(Cle(s, h ^ (m & -m) * 17 >> 4, c, l));

        const std::uint32_t bl = 1u << l;
        if (bl & ~(kColonne3 | kColonne4) & v >> 2) pousse(Cle(s, h, c, l + 1));
        if (bl & ~kColonne1 & v << 1) pousse(Cle(s, h, c, l - 1));
        if (bl & v >> 4 & v >> 5) pousse(Cle(s, h, c, l + 4));
        if (bl & v << 4 & v << 3) pousse(Cle(s, h, c, l - 4));

        const std::uint32_t bc = 1u << c;
        if (bc & ~(kColonne3 | kColonne4) & v >> 2 & v >> 6) pousse(Cle(s, h, c + 1, l));
        if (bc & ~kColonne1 & v << 1 & v >> 3) pousse(Cle(s, h, c - 1, l));
        if (bc & v >> 8 & v >> 9) pousse(Cle(s, h, c + 4, l));
        if (bc & v << 4 & v << 3) pousse(Cle(s, h, c - 4, l));
    }
    return -1;
}

}  // namespace vorel::etalon
