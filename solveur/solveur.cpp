// SPDX-License-Identifier: MIT
#include "solveur.h"

#include "recherche.h"

namespace vorel {

TJeu JeuDepart = kJeuInitial;
bool Verbose = false;
std::string SolutionCoups;

void InitialiseSolveur() {
    Verbose = false;
    JeuDepart = kJeuInitial;
    SolutionCoups.clear();
}

void ChercheClick(JournalSolveur& journal) {
    SolutionCoups.clear();
    SortieSolveur sortie(journal, Verbose);
    {
        TRecherche recherche(JeuDepart, sortie);
        SolutionCoups = recherche.Execute();
    }
    journal.Termine();
}

}  // namespace vorel
