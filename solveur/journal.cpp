// SPDX-License-Identifier: MIT
#include "journal.h"

#include "board/grille.h"

namespace vorel {

void SortieSolveur::AfficheJeu(const TJeu& jeu) {
    // Written whatever verbose_ says; for a trace, callers test actif() first.
    for (std::string_view l : ImageJeu(jeu)) journal_.Ajoute(l);
}

}  // namespace vorel
