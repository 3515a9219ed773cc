// SPDX-License-Identifier: MIT
#include "solveur.h"

#include "recherche.h"

namespace vorel {

// Runs one whole search before returning; the inner block destroys the search and its records
// before the journal is told of the end.
std::vector<TCoup> Cherche(const TJeu& depart, JournalSolveur& journal, bool verbose) {
    SortieSolveur sortie(journal, verbose);
    std::vector<TCoup> coups;
    {
        TRecherche recherche(depart, sortie);
        coups = recherche.Execute();
    }
    journal.Termine();
    return coups;
}

}  // namespace vorel
