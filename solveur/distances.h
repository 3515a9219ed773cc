// SPDX-License-Identifier: MIT
// The distance to the exit of every board of the piece set, known at once.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/jeu.h"

namespace vorel {

inline constexpr std::size_t kPlateaux = 65880;  // canonical boards of the piece set
inline constexpr int kSansSortie = -1;

// One byte for each canonical board: an arrangement of the six big pieces
// (numbered 0..4391 by increasing arrangement key, encodage.h) and the places of
// the two empty cells among the six cells it leaves (15 pairs).
class TableDistances {
public:
    // The one table of the process, built on first call; thread-safe.
    static const TableDistances& Instance();
    // A table of its own, built now: for measuring the build.
    TableDistances();
    // A table built a slice at a time, for a thread that must keep
    // answering: empty when made, each Poursuit goes at most `plateaux`
    // boards further in the search and says whether the table is complete.
    // Until then it knows only the boards reached so far.
    struct EnTranches {};
    explicit TableDistances(EnTranches);
    bool Poursuit(std::size_t plateaux);
    // The one table of the process built that way: what Instance() will
    // answer, once this has said true, without building anything.
    static bool PoursuitInstance(std::size_t plateaux);
    // Moves to the exit of a board of the piece set (as VerifiePosition
    // accepts it), 0 when solved, kSansSortie when the exit cannot be reached.
    // A text that is not such a board gets kSansSortie or the distance of a
    // board with the same big pieces and empty cells; never anything worse.
    int Distance(const TJeu& jeu) const;
    // The shortest solution the breadth-first search would give, first move
    // first; empty when solved or without exit.
    std::vector<TCoup> Coups(const TJeu& jeu) const;
    // Its first move; an empty TCoup when solved or without exit.
    TCoup ProchainCoup(const TJeu& jeu) const;

    // The dense index of a board, or kPlateaux when the text is not one.
    std::size_t Index(const TJeu& jeu) const;
    // The distance at a dense index, kSansSortie when there is no exit.
    int DistanceA(std::size_t index) const {
        return distances_[index] == kAucune ? kSansSortie : distances_[index];
    }
    // The canonical board at a dense index, lettered as Analyse gives it.
    TJeu Plateau(std::size_t index) const;
    // The greatest distance of any board, and the boards at it as
    // Analyse gives them (sorted texts): a scan of the table, no search.
    int DistanceMax() const;
    std::vector<TJeu> PlusLointains() const;
    // Calls voisin(index) for each board one slide away.
    template <class F>
    void Voisins(std::size_t index, F&& voisin) const;

    TableDistances(const TableDistances&) = delete;
    TableDistances& operator=(const TableDistances&) = delete;

private:
    static constexpr std::uint8_t kAucune = 0xFF;
    static constexpr std::size_t kPlaces = 8192;  // hash slots, a power of two above 2 * 4392

    // The number of an arrangement key, or -1.
    int Numero(std::uint32_t grandes) const;
    std::size_t IndexDe(std::uint32_t numero, std::uint32_t vides) const;
    std::uint32_t VidesA(std::size_t index) const;
    // One step along the least shortest path (see distances.cpp); false at the exit.
    struct Parcours;
    // The walk's start from a board at distance d > 0; false for any other text.
    bool Depart(const TJeu& jeu, Parcours& e) const;
    bool Avance(Parcours& e) const;

    // A slide of a big piece: free when every cell of masque is empty; the
    // empty cells are then xored with bascule and the arrangement is cible.
    struct Grand {
        std::uint32_t masque, bascule, cible;
    };

    std::vector<std::uint32_t> cles_;    // arrangement key of each number
    std::vector<std::uint32_t> libres_;  // the six cells it leaves, as bits
    std::vector<std::uint32_t> debuts_;  // its slides: grands_[debuts_[n] .. debuts_[n + 1])
    std::vector<Grand> grands_;
    std::vector<std::uint8_t> distances_;
    std::vector<std::uint32_t> file_;  // the search's queue while it runs
    std::size_t tete_ = 0;             // its next board
    struct Place {
        std::uint32_t grandes;  // 0: free slot (never a key: there are tall pieces)
        std::uint32_t numero;
    };
    std::array<Place, kPlaces> places_{};
};

// Figures of the whole piece set, computed once per process from the table.
struct AnalyseEspace {
    std::size_t plateaux, avecSolution, sansSolution;
    std::size_t composantes, composantesAvecSortie;  // components joined by moves
    std::vector<std::size_t> taillesComposantes;     // every component's size, largest first
    int distanceDepart;                              // of the home board
    std::vector<std::size_t> parDistance;            // [d]: boards at distance d
    int distanceMax;
    // The boards at distanceMax, as position texts of 20 characters with the
    // letters the game gives its pieces: the tall pieces A C D F and the
    // singles G H I J in reading order (row by row, left to right), B the
    // square, E the wide piece; sorted.
    std::vector<TJeu> plusLointains;
};
const AnalyseEspace& Analyse();

// ---------------------------------------------------------------------------

template <class F>
void TableDistances::Voisins(std::size_t index, F&& voisin) const {
    const auto numero = static_cast<std::uint32_t>(index / 15);
    const std::uint32_t vides = VidesA(index);
    const std::uint32_t libres = libres_[numero];
    // A single next to an empty cell slides into it.
    for (std::uint32_t m = vides; m != 0; m &= m - 1) {
        const int e = std::countr_zero(m);
        const int x = e % kColonnes;
        std::uint32_t pres = 0;
        if (x > 0) pres |= 1u << (e - 1);
        if (x < kColonnes - 1) pres |= 1u << (e + 1);
        if (e >= kColonnes) pres |= 1u << (e - kColonnes);
        if (e + kColonnes < kCases) pres |= 1u << (e + kColonnes);
        for (std::uint32_t s = pres & libres & ~vides; s != 0; s &= s - 1)
            voisin(IndexDe(numero, vides ^ (1u << e) ^ (s & (0u - s))));
    }
    for (std::uint32_t g = debuts_[numero]; g < debuts_[numero + 1]; ++g)
        if ((grands_[g].masque & ~vides) == 0) voisin(IndexDe(grands_[g].cible, vides ^ grands_[g].bascule));
}

}  // namespace vorel
