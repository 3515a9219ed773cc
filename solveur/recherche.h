// SPDX-License-Identifier: MIT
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
#include "pas.h"

namespace vorel {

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

// The state of one search, from its start record on. The queue of positions
// to examine is the tail of Noeuds from the cursor on: both grow together and
// in the same order.
class TRecherche {
public:
    // Admits the start: its canonical form, its record and its queue entry.
    TRecherche(const TJeu& depart, SortieSolveur& sortie);

    // Runs the whole search and writes its report; returns the moves of the
    // path found, last move first (empty when the start is solved or there
    // is no solution). The start must be a board of this piece set; any other
    // text is reported as such and not searched.
    std::string Execute();

    // Admission of a successor of the position being examined; the
    // receiver handed to the move generators.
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
    void Examine();
    // The one way in: pictures the candidate in verbose mode, then appends
    // the record that fabrique() makes when the canonical form cle is new.
    template <class Fabrique>
    void Admet(const TJeu& jeu, std::uint64_t cle, Fabrique&& fabrique);
    // The successor's record follows from the current one and the slide's
    // precomputed changes.
    void AdmetGlissement(const TJeu& jeu, TCoup coup, const PasGlissement& s);

    TJeu depart_;
    SortieSolveur& sortie_;
    EnsembleCles trouves_;
    std::vector<TNoeud> noeuds_;
    std::size_t tete_ = 0;  // front of the queue
    // The record being examined, copied: admissions may move the records.
    TNoeud courant_;
    std::int32_t indiceCourant_ = 0;
};

}  // namespace vorel
