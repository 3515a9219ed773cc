// SPDX-License-Identifier: MIT
// The solver's entry point.
#pragma once

#include <vector>

#include "board/jeu.h"
#include "journal.h"

namespace vorel {

// The one search, touching no shared state (any thread may run it): from
// depart, its report written to journal, every candidate traced when
// verbose, and journal told when it is over. Returns the moves of the path
// found, in playing order; empty when depart is solved, has no solution or
// is not a board of the piece set.
std::vector<TCoup> Cherche(const TJeu& depart, JournalSolveur& journal, bool verbose);

}  // namespace vorel
