// SPDX-License-Identifier: MIT
// Moves inside the solver on position texts: the exchange of two cells, the
// piece's first cell and the trace lines of verbose mode. Their order and
// one-byte code are in encodage.h.
#pragma once


#include "board/jeu.h"
#include "board/pieces.h"
#include "encodage.h"
#include "journal.h"

namespace vorel {

// Exchanges characters i and j (1-based) of a position text in place.
inline void Echange(int i, int j, TJeu& jeu) {
    const char c = jeu[i - 1];
    jeu[i - 1] = jeu[j - 1];
    jeu[j - 1] = c;
}

void TracePosition(SortieSolveur& trace, char lettre, int p, int col, int row);
void TraceDirection(SortieSolveur& trace, char lettre, Direction d);

}  // namespace vorel
