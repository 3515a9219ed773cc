// SPDX-License-Identifier: MIT
// The solver's lasting state and its entry point.
#pragma once

#include <string>

#include "board/jeu.h"
#include "journal.h"

namespace vorel {

// Start position of the next search; the home layout at program start.
extern TJeu JeuDepart;
// When true, the search traces every generated move and candidate position.
extern bool Verbose;
// The moves of the path found by the last search, last move first.
extern std::string SolutionCoups;

// Sets the initial values: Verbose off, JeuDepart home, no moves.
void InitialiseSolveur();

// The one search, touching no shared state (any thread may run it): from
// depart, its report written to journal, every candidate traced when
// verbose, and journal told when it is over. Returns the moves of the path
// found, last move first; empty when depart is solved, has no solution or is
// not a board of the piece set.
std::string Cherche(const TJeu& depart, JournalSolveur& journal, bool verbose);

// The game's "Cherche": the search on JeuDepart with Verbose, its path left
// in SolutionCoups.
void ChercheClick(JournalSolveur& journal);

}  // namespace vorel
