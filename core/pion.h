// SPDX-License-Identifier: MIT
// The piece: its cell, its choice of direction, the destination prompt and
// the slide. The game's board Grille and the ten pieces Pions live here.
#pragma once

#include <array>

#include "board/grille.h"
#include "board/pieces.h"

namespace vorel {

class Partie;

class TPionTaquin {
public:
    static constexpr int kCellule = 50;  // pixels per cell
    static constexpr int kPasGlissement = 50;
    static constexpr int kDelaiInvite = 3000;  // ms

    TPionTaquin() = default;
    // Stands on its home cell and writes its letter into Grille.
    TPionTaquin(Partie& partie, int indice, int x, int y, char lettre, int hauteur, int largeur);

    int x() const { return x_; }
    int y() const { return y_; }
    char lettre() const { return lettre_; }
    Genre genre() const { return genre_; }
    // Its rectangle in the window's client pixels.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return kCellule * largeur_; }
    int Height() const { return kCellule * hauteur_; }

    // The move to play instead of asking; empty but during playback.
    TCoup CoupForce;

    // Puts the piece on a cell at once, without a slide (the reset).
    void Place(int x, int y);

    // The click handler: moves the piece if it can, then logs the board.
    void Clic();
    // Clic with the direction given by the move, as the playback does.
    void JoueCoup(TCoup coup);
    void BougeSimple();
    void BougeVertical();
    void BougeHorizontal();
    void BougeCarre();
    // Asks the player to click the destination; false when no usable click
    // came within the delay.
    bool ChoisitDestination(Direction& d);
    // Appends the board picture of Grille to the board log.
    void AfficheGrille();

    bool Libre(Direction d) const;

private:
    void Bouge(bool peutDemander);
    void Glisse(Direction d);

    Partie* partie_ = nullptr;
    int indice_ = 0;
    int x_ = 0, y_ = 0;
    int largeur_ = 1, hauteur_ = 1;
    int left_ = 0, top_ = 0;
    char lettre_ = 0;
    Genre genre_ = Genre::Simple;
};

// The game's board; the pieces write their letters into it.
extern TGrille Grille;
// The ten pieces, A to J.
extern std::array<TPionTaquin, kNombrePieces> Pions;

}  // namespace vorel
