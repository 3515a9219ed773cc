// SPDX-License-Identifier: MIT
#include "textes.h"

namespace vorel {

namespace {

std::string Coups(int n) { return std::to_string(n) + (n == 1 || n == -1 ? " coup" : " coups"); }

}  // namespace

std::string TexteCoupsJoues(int n) { return "Coups joués : " + std::to_string(n); }

std::string TexteDistance(int d) {
    if (d < 0) return "Aucune sortie";
    if (d == 0) return "Sortie atteinte";
    return "Sortie en " + Coups(d);
}

std::string TexteIndice(TCoup c, int d) {
    Direction sens{};
    if (c.empty() || !DirectionDeChiffre(c.c[1], sens)) return TexteDistance(d);
    const char* vers = "";
    switch (sens) {
        case Direction::Droite: vers = "vers la droite"; break;
        case Direction::Gauche: vers = "vers la gauche"; break;
        case Direction::Bas: vers = "vers le bas"; break;
        case Direction::Haut: vers = "vers le haut"; break;
    }
    return std::string("Indice : pièce ") + c.lettre() + " " + vers;
}

std::string TexteArrivee(int coups, int minimum) {
    std::string texte = "Sortie atteinte en " + Coups(coups);
    if (minimum >= 0) texte += " (au moins " + std::to_string(minimum) + " depuis le départ)";
    return texte;
}

}  // namespace vorel
