// SPDX-License-Identifier: MIT
// Positions that differ only by exchanging pieces of the same shape are one.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "board/jeu.h"
#include "board/pieces.h"
#include "encodage.h"

namespace vorel {

// The canonical form of a board of the piece set, in two parts: the
// arrangement key of the big pieces, and the rank of the pair of empty cells
// (PaireDeVides), below kPaires (both in encodage.h). The singles fill the
// rest, so two boards have one form exactly when their canonical texts are
// equal.
struct CleCanonique {
    std::uint32_t grandes;
    std::uint32_t paire;
    friend constexpr bool operator==(const CleCanonique&, const CleCanonique&) = default;
};

// The arrangements of the big pieces on the board: each leaves six cells,
// for four singles and two empty cells.
inline constexpr std::size_t kArrangements = 4392;

// The key of a text that is a board of the piece set (as VerifiePosition
// says); meaningless for any other text.
CleCanonique CleDePlateau(const TJeu& jeu);

// The canonical forms seen by one search. Each arrangement of the big pieces
// met gets a number, in the order met (there are 4,392 in all), and a row of
// bits, one for each pair of empty cells: the set is small, and written only
// as far as the search goes.
class EnsembleCles {
public:
    // Room for that many arrangements before the table grows.
    explicit EnsembleCles(std::size_t arrangements = 2048);

    // The number of an arrangement of the big pieces, given a new one when
    // it was not met yet.
    std::uint32_t Numero(std::uint32_t grandes) {
        std::size_t i = HacheCle(grandes, bitsPlaces_);
        for (;; i = (i + 1) & masque_) {
            const Place& p = places_[i];
            if (p.grandes == grandes) return p.numero;
            if (p.grandes == 0) return Nouveau(i, grandes);
        }
    }
    // The arrangement of a number.
    std::uint32_t Grandes(std::uint32_t numero) const { return grandes_[numero]; }

    // Adds the form of the arrangement numbered numero with the pair of
    // empty cells of rank paire; false when it was there already. No branch
    // on the answer, which no predictor can guess.
    bool Insere(std::uint32_t numero, std::uint32_t paire) {
        std::uint64_t& mot = bits_[kMots * numero + paire / 64];
        const std::uint64_t bit = std::uint64_t{1} << (paire % 64);
        const bool nouvelle = (mot & bit) == 0;
        mot |= bit;
        n_ += nouvelle;
        return nouvelle;
    }

    std::size_t size() const { return n_; }

private:
    static constexpr std::size_t kMots = (kPaires + 63) / 64;

    std::uint32_t Nouveau(std::size_t place, std::uint32_t grandes);
    void Agrandit();

    // Open addressing: an arrangement (0 for a free slot) and its number.
    struct Place {
        std::uint32_t grandes, numero;
    };
    std::vector<Place> places_;
    std::vector<std::uint32_t> grandes_;  // the arrangement of each number
    std::vector<std::uint64_t> bits_;     // kMots words for each number
    std::size_t masque_;
    int bitsPlaces_;  // places_.size() is 2^bitsPlaces_
    std::size_t n_ = 0;
};

}  // namespace vorel
