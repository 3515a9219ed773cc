// SPDX-License-Identifier: MIT
#include "coups.h"

#include <charconv>
#include <string>

namespace vorel {

namespace {

std::string_view TexteDirection(Direction d) {
    switch (d) {
        case Direction::Droite: return " à droite possible";
        case Direction::Gauche: return " à gauche possible";
        case Direction::Bas: return " en bas possible";
        case Direction::Haut: break;
    }
    return " en haut possible";
}

void AjouteNombre(std::string& s, int n) {
    char tampon[12];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, n);
    s.append(tampon, r.ptr);
}

}  // namespace

void TracePosition(SortieSolveur& trace, char lettre, int p, int col, int row) {
    std::string l(1, lettre);
    l += " pos:";
    AjouteNombre(l, p);
    l += " x:";
    AjouteNombre(l, col);
    l += " y:";
    AjouteNombre(l, row);
    trace.Trace(l);
}

void TraceDirection(SortieSolveur& trace, char lettre, Direction d) {
    std::string l(1, lettre);
    l += TexteDirection(d);
    trace.Trace(l);
}

}  // namespace vorel
