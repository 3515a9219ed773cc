// SPDX-License-Identifier: MIT
// Moves inside the solver on position texts: the exchange of two cells, the
// piece's first cell and the trace lines of verbose mode. Their order and
// one-byte code are in encodage.h.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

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

// The 1-based index of the first occurrence of the letter, 0 when absent.
// As the text runs row by row, this is the piece's top-left cell.
inline int PremiereCase(char lettre, const TJeu& jeu) {
    const void* trouve = std::memchr(jeu.data(), lettre, static_cast<std::size_t>(jeu.size()));
    return trouve ? static_cast<int>(static_cast<const char*>(trouve) - jeu.data()) + 1 : 0;
}

}  // namespace vorel
