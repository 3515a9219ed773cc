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

std::string Cherche(const TJeu& depart, JournalSolveur& journal, bool verbose) {
    SortieSolveur sortie(journal, verbose);
    std::string coups;
    {
        TRecherche recherche(depart, sortie);
        coups = recherche.Execute();
    }
    journal.Termine();
    return coups;
}

void ChercheClick(JournalSolveur& journal) {
    SolutionCoups.clear();
    SolutionCoups = Cherche(JeuDepart, journal, Verbose);
}

}  // namespace vorel
