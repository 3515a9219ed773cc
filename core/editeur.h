// SPDX-License-Identifier: MIT
// A board of one's own: the game's ten pieces laid one by one on an empty
// board (pieces of one shape alike), picked up again, and after every edit
// a verdict: the exact distance to the exit once the board is whole, from
// the distance table, or what is still missing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/jeu.h"
#include "board/pieces.h"

namespace vorel {

class Editeur {
public:
    // How many pieces of that shape the game has: one square, one wide
    // piece, four tall ones, four small ones.
    static int Nombre(Genre g);
    // How many are still to lay.
    int Reste(Genre g) const;
    // « carré », « pièce horizontale », « pièce verticale », « petite
    // pièce »: one piece of that shape.
    static std::string Nom(Genre g);
    // What a screen reader hears of a piece laid (pose) or picked up with
    // its top-left cell on c: « Carré posé : colonnes 2 et 3, lignes 1 et
    // 2 », « Petite pièce reprise : colonne 1, ligne 5 ».
    static std::string Annonce(Genre g, Case c, bool pose);

    // Lays a piece of that shape with its top-left cell on c; the reason,
    // in French, when it cannot be: none of that shape left, or a cell past
    // the board's edge or already covered.
    std::optional<std::string> Pose(Genre g, Case c);
    // Picks up the piece that covers c: its shape, none on an empty cell.
    std::optional<Genre> Prend(Case c);
    void Vide();
    // Lays a whole board of the piece set at once; false, with nothing
    // changed, for a text that VerifiePosition refuses.
    bool Depuis(const TJeu& jeu);

    // The shape that covers c, if any.
    std::optional<Genre> A(Case c) const;
    bool Complet() const;
    // The board as text, '*' on every cell not covered, the pieces lettered
    // as the game letters them: B the square, E the wide piece, A C D F the
    // tall ones and G H I J the small ones in reading order.
    TJeu Texte() const;
    // « Sortie en 12 coups », « Déjà à la sortie », « Aucune sortie depuis
    // ce plateau » once whole; « Il manque … » before.
    std::string Verdict() const;

private:
    struct Posee {
        Genre g;
        Case c;  // top-left cell
    };
    static bool Couvre(const Posee& p, Case c);
    std::vector<Posee> posees_;
};

}  // namespace vorel
