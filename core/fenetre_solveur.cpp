// SPDX-License-Identifier: MIT
#include "fenetre_solveur.h"

#include "solveur/solveur.h"

namespace vorel {

void FenetreSolveur::ChercheClick() { ChercheDepuis(JeuDepart); }

void FenetreSolveur::ChercheDepuis(const TJeu& jeu) { SolutionCoups = Cherche(jeu, *this, Verbose); }

void FenetreSolveur::CheckBox1Click(bool coche) { Verbose = coche; }

void FenetreSolveur::Ajoute(std::string_view ligne) {
    // Counting lines, not testing attente_ for emptiness, keeps an empty first line: "" then "a"
    // gives "\na".
    if (enAttente_++ > 0) attente_.push_back('\n');
    attente_.append(ligne);
}

void FenetreSolveur::Termine() {
    if (enAttente_ == 0) return;
    AjouteBloc(attente_);
    attente_.clear();
    // clear() usually keeps the capacity; this asks to give back the memory of a long verbose log.
    attente_.shrink_to_fit();
    enAttente_ = 0;
}

}  // namespace vorel
