// SPDX-License-Identifier: MIT
#include "textes.h"

namespace vorel {

// Turns plain values (a count, a control, a piece, a move) into the French sentences the front
// ends show or speak. Nothing is stored: a call returns a new string or a view of a literal, which
// stays valid. Distance and trend sentences share one wording of the count, singular for 1 and -1
// only, so 0 gives "0 coups".
std::string TexteNombreCoups(int n) { return std::to_string(n) + (n == 1 || n == -1 ? " coup" : " coups"); }

std::string_view TexteControle(Controle c) {
    switch (c) {
        case Controle::Label1: return "Cliquez sur la destination";
        case Controle::Label2: return "Patience...";
        case Controle::LblJeu: return "Cliquez sur les plaques pour jouer";
        case Controle::BtnRAZ: return "RAZ";
        // Leaves the switch for the empty text below.
        case Controle::Memo1: break;
        case Controle::Button2: return "Joue Solution";
        case Controle::Solveur: return "Solveur";
    }
    return "";
}

std::string_view TexteControleSolveur(ControleSolveur c) {
    switch (c) {
        case ControleSolveur::Memo1: return "Memo1";
        case ControleSolveur::Cherche: return "Cherche";
        case ControleSolveur::CheckBox1: break;
    }
    return "Verbose";
}

// The string is built first: adding a char to a bare literal would move the pointer instead of
// appending.
std::string NomPion(char lettre) { return std::string("Pièce ") + lettre; }

namespace {

// "1", "1 et 2": the numbers of the rows or columns a piece covers.
std::string Suite(int debut, int n) {
    std::string s = std::to_string(debut);
    // Names two numbers at most, however large n is; pieces span one or two cells a side.
    if (n > 1) s += " et " + std::to_string(debut + 1);
    return s;
}

}  // namespace

std::string Description(const TPionTaquin& p) {
    const char* genre = "petite";
    switch (p.genre()) {
        case Genre::Simple: break;
        case Genre::Vertical: genre = "verticale"; break;
        case Genre::Horizontal: genre = "horizontale"; break;
        case Genre::Carre: genre = "carré"; break;
    }
    // Each axis takes its plural from its own size: a tall piece at column 1, row 2 gives
    // "verticale, colonne 1, lignes 2 et 3".
    return std::string(genre) + (p.largeur() > 1 ? ", colonnes " : ", colonne ") + Suite(p.x(), p.largeur()) +
           (p.hauteur() > 1 ? ", lignes " : ", ligne ") + Suite(p.y(), p.hauteur());
}

std::string TexteCoupsJoues(int n) { return "Coups joués : " + std::to_string(n); }

std::string TexteDistance(int d) {
    if (d < 0) return "Aucune sortie";
    if (d == 0) return "Sortie atteinte";
    return "Sortie en " + TexteNombreCoups(d);
}

namespace {

const char* VersTexte(Direction d) {
    switch (d) {
        case Direction::Droite: return "vers la droite";
        case Direction::Gauche: return "vers la gauche";
        case Direction::Bas: return "vers le bas";
        case Direction::Haut: return "vers le haut";
    }
    return "";
}

}  // namespace

std::string TexteIndice(TCoup c, int d) {
    // Must come first, as the direction is read only from a real move.
    if (c.empty()) return TexteDistance(d);
    return TextePieceIndiquee(c) + " " + VersTexte(c.direction());
}

std::string TexteTendance(int avant, int d) {
    // Given only on a board with an exit to come (d > 0).
    std::string debut;
    // Tested before the comparisons, where -2 would pass for a smaller distance and read as moving
    // away. From 5 to 4, the next branch answers "rapproche".
    if (avant < -1) debut = "Aucun coup encore";
    else if (d < avant) debut = "Le dernier coup rapproche de la sortie";
    else if (d == avant) debut = "Le dernier coup n'en rapproche pas";
    else debut = "Le dernier coup éloigne de la sortie";
    return debut + " : sortie en " + TexteNombreCoups(d);
}

std::string TextePieceIndiquee(TCoup c) { return std::string("Indice : pièce ") + c.lettre(); }

// Expects a real move: unlike TexteIndice, it has no wording for an empty one.
std::string TexteIndiceJoue(TCoup c) {
    return std::string("Indice joué : pièce ") + c.lettre() + " " + VersTexte(c.direction());
}

}  // namespace vorel
