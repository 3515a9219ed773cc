// SPDX-License-Identifier: MIT
// The game: the board of pieces, "RAZ", "Solveur" and the playback, driven by
// a front end through HoteJeu and the event handlers below.
#pragma once

#include <cstdint>

#include "fenetre_solveur.h"
#include "hote.h"
#include "pion.h"

namespace vorel {

// The last mouse-down on the game window's free area, in its client pixels;
// DernierClicX is -1 while the prompt waits for one.
extern int DernierClicX;
extern int DernierClicY;

// What the game is doing. Clicks on pieces and buttons are taken only at
// rest, so that no two moves ever overlap; "RAZ" during the playback stops it
// after its current slide, then resets.
enum class Etat : std::uint8_t {
    Repos,           // waiting for the player
    Glissement,      // a piece slides
    Invite,          // the destination prompt waits for a click
    Lecture,         // the solution is played back
    RemiseDemandee,  // "RAZ" came during the playback
    Fermeture,       // the window is closing: every loop gives up
};

class Partie {
public:
    // FormCreate: empties Grille and stands the ten pieces on their home
    // cells. The search reports to the solver window's log.
    Partie(HoteJeu& hote, FenetreSolveur& solveur);
    Partie(const Partie&) = delete;
    Partie& operator=(const Partie&) = delete;

    // Events from the front end.
    void ClicPion(int indice);  // a left click on piece indice
    void FormMouseDown(int x, int y);
    void BtnRAZClick();
    void SolveurClick();
    void Button2Click();
    void Ferme();

    Etat etat() const { return etat_; }

private:
    friend class TPionTaquin;

    void FormCreate();
    void Remise();
    // After a playback: back to rest, through the reset if "RAZ" asked for it.
    void FinLecture();

    HoteJeu& hote_;
    FenetreSolveur& solveur_;
    Etat etat_ = Etat::Repos;
};

}  // namespace vorel
