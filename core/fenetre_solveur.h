// SPDX-License-Identifier: MIT
// The solver window's behaviour: "Cherche", "Verbose", and its log.
#pragma once

#include <string>
#include <string_view>

#include "solveur/journal.h"

namespace vorel {

// The window's log gathers a search's lines and hands them to its text box
// in one block when the search ends: a verbose search writes about 800,000.
class FenetreSolveur : public JournalSolveur {
public:
    // Runs the search on JeuDepart into this window's log.
    void ChercheClick();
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
