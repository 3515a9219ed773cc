// SPDX-License-Identifier: MIT
// Breadth-first search from a start position to the square at the exit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/jeu.h"
#include "board/pieces.h"
#include "canonique.h"
#include "coups.h"
#include "encodage.h"
#include "journal.h"
#include "pas.h"

namespace vorel {

// One admitted position, 24 bytes: the search reads and writes no text. The
// position is held by the top-left cell of each piece, which keeps the
// letters (the path needs them) and is all that move generation reads; the
// text is made from it only for what a reader sees. No default values, so
// that a block of records is not written twice: NoeudDe makes one.
struct TNoeud {
    std::uint32_t vides;    // bit i: cell i (0-based) is empty
    std::int32_t parent;    // index of the parent's record; -1 for the start
    std::uint16_t grandes;  // the number of its big pieces' arrangement in the search's EnsembleCles
    // Top-left cell (0-based) of each piece, in the order of kOrdreGeneration.
    Places p;
    CodeCoup coup;  // the move that led here; kSansCoup for the start

    // The position text; every cell no piece covers is empty.
    TJeu Jeu() const { return JeuDePlaces(p); }
};
static_assert(sizeof(TNoeud) == 24);

// The record of a position text reached by no move yet, but for grandes,
// which only the search's set gives; pieces missing from the text are
// kAbsente.
TNoeud NoeudDe(const TJeu& jeu, std::int32_t parent);

// The records of one search in creation order, in one block grown by
// doubling. The search writes a candidate's record in the free slot past the
// end before it knows whether the position is new, and keeps it by moving
// the end: no branch on the answer.
class ListeNoeuds {
public:
    explicit ListeNoeuds(std::size_t capacite)
        : t_(new TNoeud[capacite < 16 ? 16 : capacite]), capacite_(capacite < 16 ? 16 : capacite) {}

    std::size_t size() const { return n_; }
    const TNoeud& operator[](std::size_t i) const { return t_[i]; }

    // Makes room for at least place records past the end.
    void Prevoit(std::size_t place) {
        if (capacite_ - n_ < place) Agrandit(place);
    }
    // The free slot past the end; Prevoit(1) first.
    TNoeud& Libre() { return t_[n_]; }
    // Keeps the record written in the free slot when garde is true.
    void Garde(bool garde) { n_ += garde; }
    void Ajoute(const TNoeud& n) {
        Prevoit(1);
        t_[n_++] = n;
    }

private:
    void Agrandit(std::size_t place);

    std::unique_ptr<TNoeud[]> t_;
    std::size_t capacite_;
    std::size_t n_ = 0;
};

// The state of one search, from its start record on, for Cherche
// (solveur.h), the one way in. The queue of positions to examine is the tail
// of the records from the cursor on: both grow together and in the same
// order.
class TRecherche {
public:
    // Admits the start: its canonical form, its record and its queue entry.
    TRecherche(const TJeu& depart, SortieSolveur& sortie);

    // Runs the whole search and writes its report; returns the moves of the
    // path found, in playing order (empty when the start is solved or there
    // is no solution). The start must be a board of this piece set; any other
    // text is reported as such and not searched.
    std::vector<TCoup> Execute();

private:
    std::size_t JeuxTrouves() const { return trouves_.size(); }
    std::size_t JeuxAExaminer() const { return noeuds_.size() - tete_; }

    // Takes positions off the queue until a solved one, whose index it
    // returns, or until the queue is empty (-1). The trace is compiled in
    // only when Verbeux: the quiet search tests nothing for it.
    template <bool Verbeux>
    std::int32_t Parcourt();
    // Admits the successor of the record c, at index, by the move
    // coup; grandes is c's arrangement of the big pieces, which the move
    // changes when Grande.
    template <bool Grande>
    void Admet(const TNoeud& c, std::int32_t index, CodeCoup coup, std::uint32_t grandes);
    // The path from the record at index final back to the start, reported
    // from the last move back; returned in playing order.
    std::vector<TCoup> Remonte(std::size_t final);

    TJeu depart_;
    SortieSolveur& sortie_;
    EnsembleCles trouves_;
    ListeNoeuds noeuds_;
    std::size_t tete_ = 0;  // front of the queue
};

}  // namespace vorel
