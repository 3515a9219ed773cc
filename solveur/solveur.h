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

// Where the solver log goes; without one, lines are dropped.
void LieJournal(JournalSolveur* journal);
JournalSolveur* Journal();

// Sets the initial values: Verbose off, JeuDepart home, no moves.
void InitialiseSolveur();

// Runs the search on JeuDepart, writes its report to the solver log and
// leaves the path in SolutionCoups.
void ChercheClick();

}  // namespace vorel
