// SPDX-License-Identifier: MIT
// The game: the board and its pieces, every transition of play ("RAZ",
// "Solveur", the playback, the destination prompt, the slide), driven by a
// front end through HoteJeu and the event handlers below.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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

// The keys the game takes, whatever keyboard and toolkit send them.
enum class Touche : std::uint8_t {
    Droite,  // the arrows: move the cell cursor, or answer the prompt
    Gauche,
    Bas,
    Haut,
    Entree,  // Enter or Space: a click on the piece under the cursor
    Echap,   // ends the prompt with no move
    Annule,  // Ctrl+Z: takes the last move back
    Refait,  // Ctrl+Shift+Z or Ctrl+Y: plays it again
    Indice,  // H: the hint, at rest only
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
    // A key, when the board has the keyboard (Annule and Refait: anywhere
    // in the window).
    void ToucheClavier(Touche t);
    // Takes the last move back, or plays again the last one taken back, by
    // the same slide as any move; at rest only.
    void Annule();
    void Refait();

    // Puts the pieces of a whole board on their cells at once, without a
    // slide, as the reset does with the home layout.
    void Pose(const TJeu& jeu);
    // Opens the game on another board: pieces placed at once, the board log
    // as at start-up ("Solution" and an empty line), history empty (undo
    // stops here). "RAZ" still goes home. Only at rest, and only a board
    // that VerifiePosition accepts; anything else is ignored.
    void Ouvre(const TJeu& jeu);

    Etat etat() const { return etat_; }
    const TGrille& Grille() const { return grille_; }
    const std::array<TPionTaquin, kNombrePieces>& Pions() const { return pions_; }
    // The keyboard's cell cursor; the top-left cell at start.
    Case Curseur() const { return curseur_; }
    bool PeutAnnuler() const { return !faits_.empty(); }
    bool PeutRefaire() const { return !defaits_.empty(); }
    // Moves on the board since the start or the last "RAZ" (the playback's
    // count; an undo takes one off, a redo adds it back).
    int CoupsJoues() const { return static_cast<int>(faits_.size()); }
    // The board the game started from (home, or the one it was opened on).
    const TJeu& Depart() const { return solveur_.JeuDepart; }
    // From the distance table, without a search: the moves from the board on
    // it to the exit (kSansSortie when the square cannot get out), and the
    // next move of the shortest solution the search would give; empty at the
    // exit or without one.
    int Distance() const;
    TCoup Indice() const;

    // A game as it stands, to keep it or take it back: the board it started
    // from, the moves made (first first) and the moves taken back (the last
    // taken back last), as the history holds them.
    struct Enregistrement {
        TJeu depart;
        std::vector<TCoup> faits, defaits;
    };
    Enregistrement Exporte() const;
    // Takes a kept game back: its start board (which "RAZ" does not go
    // back to, as for Ouvre), the board its moves lead to, placed at once
    // without a slide, and its history. The board log is the front end's to
    // keep and is left as it is. Only at rest, and only a game whose start
    // board VerifiePosition accepts and whose moves, then those taken back
    // in the order a redo plays them, are all free where they come; false,
    // with nothing changed, otherwise.
    bool Reprend(const Enregistrement& e);
    // A move of the player's in a direction the player gave (a swipe, a
    // drag): piece i slides one cell towards d by the road of a click that
    // slides (slide, picture, history, figures, exit), without the prompt.
    // At rest only; nothing at all when that cell is not free.
    bool Pousse(int indice, Direction d);

private:
    void FormCreate();
    // The road of a click on a piece, or of a played move (CoupForce set):
    // the piece's choice, the prompt if it asks, the slide, the picture.
    // True when the piece slid.
    bool Clic(TPionTaquin& p);
    // The destination prompt; false when no usable answer came.
    bool ChoisitDestination(const TPionTaquin& p, Direction& d);
    // Slides p one cell; true once the board has changed.
    bool Glisse(TPionTaquin& p, Direction d);
    // Plays the move without asking; true when it was free and is done.
    bool JoueCoup(TPionTaquin& p, TCoup coup);
    // Replays a move of the history, kept apart from it.
    bool Rejoue(TCoup coup);
    void OublieHistorique();
    // Tells the host what a finished move changed: the figures, and the
    // arrival at the exit if this move made it.
    void ApresCoup();
    // H at rest: the cursor onto the piece to move next, and the host told.
    void DonneIndice();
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
    // The last mouse-down on the window's free area, in its client pixels;
    // x is -1 while the prompt waits for one.
    int dernierClicX_ = -1;
    int dernierClicY_ = -1;
    // The prompt's answer from the keyboard: a direction, or none for Escape.
    std::optional<std::optional<Direction>> reponseClavier_;
    Case curseur_{1, 1};
    // The moves made on the board, last at the back, and the moves taken
    // back, last taken back at the back.
    std::vector<TCoup> faits_, defaits_;
    bool rejeu_ = false;  // a move of the history is being replayed
    // The last slide brought the square to the exit from elsewhere.
    bool arrivee_ = false;
};

}  // namespace vorel
