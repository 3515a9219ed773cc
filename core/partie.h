// SPDX-License-Identifier: MIT
// The game: the board and its pieces, every transition of play ("RAZ",
// "Solveur", the playback, the destination prompt, the slide), driven by a
// front end through HoteJeu and the event handlers below.
#pragma once

#include <array>
#include <cstdint>

#include "board/grille.h"
#include "fenetre_solveur.h"
#include "hote.h"
#include "pion.h"

namespace vorel {

// What the game is doing. Clicks on pieces and buttons are taken only at
// rest, so that no two moves ever overlap; "RAZ" during the prompt, the
// search or the playback is kept and carried out once they are over.
enum class Etat : std::uint8_t {
    Repos,           // waiting for the player
    Glissement,      // a piece slides
    Invite,          // the destination prompt waits for a click
    Recherche,       // "Solveur": "Patience..." is up, the search runs
    Lecture,         // the solution is played back
    RemiseDemandee,  // "RAZ" came while busy: reset when it is over
    Fermeture,       // the window is closing: every loop gives up
};

class Partie {
public:
    static constexpr int kPasGlissement = 50;  // one-pixel steps of a slide
    static constexpr int kDelaiInvite = 3000;  // ms the prompt waits
    static constexpr int kPauseLecture = 100;  // ms between two played moves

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
    void Button2Click();  // the hidden "Joue Solution"
    void ChercheClick();  // the hidden solver window's "Cherche"
    void Ferme();

    // Puts the pieces of a whole board on their cells at once, without a
    // slide, as the reset does with the home layout.
    void Pose(const TJeu& jeu);

    Etat etat() const { return etat_; }
    const TGrille& Grille() const { return grille_; }
    const std::array<TPionTaquin, kNombrePieces>& Pions() const { return pions_; }
    // The last mouse-down on the window's free area, in its client pixels;
    // DernierClicX is -1 while the prompt waits for one.
    int DernierClicX() const { return dernierClicX_; }
    int DernierClicY() const { return dernierClicY_; }

private:
    void FormCreate();
    // The road of a click on a piece, or of a played move (CoupForce set):
    // the piece's choice, the prompt if it asks, the slide, the picture.
    void Clic(TPionTaquin& p);
    // The destination prompt; false when no usable answer came.
    bool ChoisitDestination(const TPionTaquin& p, Direction& d);
    void Glisse(TPionTaquin& p, Direction d);
    void JoueCoup(TPionTaquin& p, TCoup coup);
    void JoueSolution();
    // Appends the board picture of Grille to the board log.
    void AfficheGrille();
    void Remise();
    // Back to rest once busy, through the reset if "RAZ" asked for it.
    void Fin();

    HoteJeu& hote_;
    FenetreSolveur& solveur_;
    Etat etat_ = Etat::Repos;
    TGrille grille_;
    std::array<TPionTaquin, kNombrePieces> pions_;
    int dernierClicX_ = -1;
    int dernierClicY_ = -1;
};

}  // namespace vorel
