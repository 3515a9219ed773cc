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

// Runs the search on JeuDepart, writes its report to the solver log given by
// its owner and leaves the path in SolutionCoups.
void ChercheClick(JournalSolveur& journal);

}  // namespace vorel
