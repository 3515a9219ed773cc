// SPDX-License-Identifier: MIT
// The piece: where it stands, on the board and on the window, and its answers
// to the game that owns it: which ways are free, where a click sends it, which
// band of the destination prompt a click falls in, what its slide changes.
// It changes nothing by itself; the game moves it.
#pragma once

#include <optional>
#include <string>

#include "board/glissement.h"
#include "board/grille.h"
#include "board/pieces.h"

namespace vorel {

// What a click on a piece asks the game for.
struct Intention {
    enum Quoi : std::uint8_t {
        Rien,     // no way is free: no move
        Glisse,   // slide one cell in d
        Demande,  // several ways are free: ask the player
    };
    Quoi quoi = Rien;
    Direction d = Direction::Droite;

    friend constexpr bool operator==(const Intention&, const Intention&) = default;
};

class TPionTaquin {
public:
    static constexpr int kCellule = 50;  // pixels per cell

    TPionTaquin() = default;
    // Stands on its home cell.
    TPionTaquin(int indice, const Piece& piece);

    int indice() const { return indice_; }  // rank in kPieces
    int x() const { return x_; }
    int y() const { return y_; }
    char lettre() const { return lettre_; }
    Genre genre() const { return genre_; }
    int largeur() const { return largeur_; }  // in cells
    int hauteur() const { return hauteur_; }
    // Its rectangle in the window's client pixels.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return kCellule * largeur_; }
    int Height() const { return kCellule * hauteur_; }

    // The move to play instead of asking; empty but while a move is played
    // for the player (the playback, a move taken back or played again).
    TCoup CoupForce;

    // What a click asks for on this board, by the rule of its kind.
    Intention Clic(const TGrille& grille) const;
    // The band around the piece that a click at (X, Y) falls in, if any.
    std::optional<Direction> ChoisitDestination(int X, int Y) const;

    bool Libre(const TGrille& grille, Direction d) const;
    // Writes its slide one cell towards d on grille: the cells it leaves
    // empty, those it enters with its letter. The piece itself stays where it
    // is (Arrive moves it).
    void Applique(TGrille& grille, Direction d) const;
    // How many cells in a row it could slide towards d on grille, one move
    // after the other.
    int Portee(TGrille grille, Direction d) const;
    // The cells it leaves and enters sliding one cell in d.
    Glissement Trajet(Direction d) const { return CalculeGlissement(x_, y_, largeur_, hauteur_, d); }

    // Set by the game only.
    void Place(int x, int y);          // on a cell at once
    void Decale(int dx, int dy);       // one pixel step of a slide
    void Arrive(int dx, int dy);       // the slide is over: its cell changes

private:
    Intention Bouge(const TGrille& grille, bool peutDemander) const;

    int indice_ = 0;
    int x_ = 0, y_ = 0;
    int largeur_ = 1, hauteur_ = 1;
    int left_ = 0, top_ = 0;
    char lettre_ = 0;
    Genre genre_ = Genre::Simple;
};

}  // namespace vorel
