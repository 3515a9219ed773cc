// Breadth-first search from a start position to the square at the exit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/jeu.h"
#include "board/pieces.h"
#include "canonique.h"
#include "journal.h"

namespace vorel {

namespace detail {
struct Pas;
}

// One admitted position. The parent is held as the index of its record: the
// parent's text is that record's Jeu. Coup is not set for the start.
struct TNoeud {
    TJeu Jeu;
    TCoup Coup;
    std::int32_t parent = -1;
    // Derived from Jeu and carried along from parent to child, so that
    // examining a position scans none of its cells.
    std::uint64_t cle = 0;                        // CleCanonique(Jeu)
    std::uint32_t vides = 0;                      // bit i: cell i is empty
    std::array<std::uint8_t, kNombrePieces> p{};  // top-left cell of A..J, 1-based
    std::uint64_t cleParent = 0;                  // the parent's cle; 0 for the start
};

// A record for a position with its derived fields worked out from the text.
TNoeud NoeudDe(const TJeu& jeu, std::int32_t parent, TCoup coup);

// The state of one search. The queue of positions to examine is the tail of
// Noeuds from the cursor on: both grow together and in the same order.
class TRecherche {
public:
    TRecherche(const TJeu& depart, SortieSolveur& sortie);

    // Runs the whole search and writes its report; returns the moves of the
    // path found, last move first (empty when the start is solved or there
    // is no solution). The start must be a board of this piece set; any other
    // text is reported as such and not searched.
    std::string Execute();

    // Admission of a successor; the receiver handed to the move generators.
    void AjouteJeu(const TJeu& jeu, const TJeu& parent, TCoup coup);
    // The first record whose position is exactly jeu, or nullptr.
    const TNoeud* TrouveNoeud(const TJeu& jeu) const;
    // Rebuilds and reports the path ending at final; returns its moves, last
    // move first.
    std::string RemonteSolution(const TJeu& final);

    const std::vector<TNoeud>& Noeuds() const { return noeuds_; }
    std::size_t JeuxTrouves() const { return trouves_.size(); }
    std::size_t JeuxAExaminer() const { return noeuds_.size() - tete_; }

private:
    void Examine(const TNoeud& courant);
    // Pictures the candidate in verbose mode; true when its canonical form
    // is new, which adds it to the set.
    bool EstNouveau(const TJeu& jeu, std::uint64_t cle);
    void AdmetSuccesseur(const TNoeud& courant, const TJeu& jeu, TCoup coup, const detail::Pas& s);

    TJeu depart_;
    SortieSolveur& sortie_;
    EnsembleCles trouves_;
    std::vector<TNoeud> noeuds_;
    std::size_t tete_ = 0;     // front of the queue
    std::int32_t courant_ = 0; // record being examined
};

}  // namespace vorel
