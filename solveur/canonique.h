// SPDX-License-Identifier: MIT
// Positions that differ only by exchanging pieces of the same shape are one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/jeu.h"
#include "board/pieces.h"

namespace vorel {

// Every piece letter becomes its shape's representative (C, D and F become
// A; H, I and J become G); everything else stays.
TJeu Canonique(const TJeu& jeu);

// The 3-bit class of a cell code, alike exactly for cell codes that
// Canonique makes equal; never 0, so that no key is 0.
inline constexpr std::array<std::uint8_t, 256> kClasseCase = [] {
    std::array<std::uint8_t, 256> t{};
    t.fill(7);
    t[static_cast<unsigned char>(kVide)] = 1;
    for (const Piece& p : kPieces) t[static_cast<unsigned char>(p.lettre)] = static_cast<std::uint8_t>(1 + static_cast<int>(p.genre()));
    return t;
}();

// Canonique packed into a number, 3 bits a cell: equal for two boards of this
// piece set exactly when their canonical texts are equal.
inline std::uint64_t CleCanonique(const TJeu& jeu) {
    std::uint64_t cle = 0;  // every class is non-zero, so lengths stay apart
    for (int i = 0; i < jeu.size(); ++i) cle = (cle << 3) | kClasseCase[static_cast<unsigned char>(jeu[i])];
    return cle;
}

// Where cell i (0-based) of a whole board sits in its key.
constexpr int DecalageCle(int i) { return 3 * (kCases - 1 - i); }

// The key after exchanging cells i and j (0-based) of a whole board whose
// key is cle, when they hold cell codes of classes ci and cj.
constexpr std::uint64_t CleApresEchange(std::uint64_t cle, std::uint64_t ci, std::uint64_t cj, int i, int j) {
    return cle ^ ((ci ^ cj) << DecalageCle(i)) ^ ((ci ^ cj) << DecalageCle(j));
}

// The class of the cells of a piece of that size, and of an empty cell.
constexpr std::uint64_t ClasseDeForme(int largeur, int hauteur) {
    return 1 + static_cast<std::uint64_t>(GenreDeTaille(hauteur, largeur));
}
inline constexpr std::uint64_t kClasseVide = kClasseCase[static_cast<unsigned char>(kVide)];

// The set of canonical keys seen by one search: open addressing, linear
// probing, grown at half load.
class EnsembleCles {
public:
    explicit EnsembleCles(std::size_t capacite = 1u << 16);
    // Adds the key; false when it was there already.
    bool Insere(std::uint64_t cle) {
        const std::size_t i = Place(cle);
        // No branch on the answer, which no predictor can guess.
        const bool nouvelle = t_[i] != cle;
        t_[i] = cle;
        n_ += nouvelle;
        if (n_ * 2 > t_.size()) Agrandit();
        return nouvelle;
    }
    std::size_t size() const { return n_; }

private:
    std::size_t Place(std::uint64_t cle) const {
        // Fibonacci hashing: the high bits of the product are well mixed.
        std::size_t i = static_cast<std::size_t>((cle * 0x9E3779B97F4A7C15ull) >> decalage_);
        while (t_[i] != 0 && t_[i] != cle) i = (i + 1) & masque_;
        return i;
    }
    void Agrandit();

    std::vector<std::uint64_t> t_;
    std::size_t masque_;
    int decalage_;
    std::size_t n_ = 0;
};

}  // namespace vorel
