// SPDX-License-Identifier: MIT
// The solver window's model: the solver's lasting state (the game's start,
// the verbose flag, the last solution), "Cherche", "Verbose", and its log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/jeu.h"
#include "solveur/journal.h"

namespace vorel {

// The window's log gathers a search's lines and hands them to its text box
// in one block when the search ends: a verbose search writes about 800,000.
class FenetreSolveur : public JournalSolveur {
public:
    // The board the game started from: the home layout, or the board it was
    // opened on; "Cherche" searches from it. The game sets it (reset, Ouvre).
    TJeu JeuDepart = kJeuInitial;
    // When true, a search traces every generated move and candidate
    // position. Off at start, whatever the box shows: only its click sets it.
    bool Verbose = false;
    // The moves of the path found by the last search, in playing order.
    std::vector<TCoup> SolutionCoups;

    // Runs the search on JeuDepart into this window's log.
    void ChercheClick();
    // Runs the search on a board the game hands over; its path is left in
    // SolutionCoups. JeuDepart is left as it is.
    void ChercheDepuis(const TJeu& jeu);
    // Verbose follows the box, ticked or not after the click.
    void CheckBox1Click(bool coche);

    void Ajoute(std::string_view ligne) final;
    void Termine() final;

protected:
    // Appends lines, given joined by '\n', to the window's text box.
    virtual void AjouteBloc(std::string_view lignes) = 0;

private:
    std::string attente_;  // lines not yet shown, joined by '\n'
    std::size_t enAttente_ = 0;
};

}  // namespace vorel
