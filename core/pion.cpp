// SPDX-License-Identifier: MIT
#include "pion.h"

namespace vorel {

TPionTaquin::TPionTaquin(int indice, const Piece& piece)
    : indice_(indice),
      largeur_(piece.largeur),
      hauteur_(piece.hauteur),
      lettre_(piece.lettre),
      genre_(piece.genre()) {
    Place(piece.x, piece.y);
}

void TPionTaquin::Place(int x, int y) {
    x_ = x;
    y_ = y;
    left_ = kCellule * x;
    top_ = kCellule * y;
}

void TPionTaquin::Decale(int dx, int dy) {
    left_ += dx;
    top_ += dy;
}

void TPionTaquin::Arrive(int dx, int dy) {
    x_ += dx;
    y_ += dy;
}

namespace {

// The one rule that sets the shapes apart: singles and verticals may ask
// where to go; the horizontal piece and the square take the first free
// direction.
constexpr bool PeutDemander(Genre g) { return g == Genre::Simple || g == Genre::Vertical; }

}  // namespace

Intention TPionTaquin::Clic(const TGrille& grille) const { return Bouge(grille, PeutDemander(genre_)); }

bool TPionTaquin::Libre(const TGrille& grille, Direction d) const {
    const Glissement g = Trajet(d);
    if (!g.possible) return false;
    for (int k = 0; k < g.n; ++k)
        if (grille(g.entrees[k].x, g.entrees[k].y) != kVide) return false;
    return true;
}

void TPionTaquin::Applique(TGrille& grille, Direction d) const {
    const Glissement g = Trajet(d);
    for (int k = 0; k < g.n; ++k) grille(g.quittees[k].x, g.quittees[k].y) = kVide;
    for (int k = 0; k < g.n; ++k) grille(g.entrees[k].x, g.entrees[k].y) = lettre_;
}

int TPionTaquin::Portee(TGrille grille, Direction d) const {
    TPionTaquin p = *this;
    int n = 0;
    for (; p.Libre(grille, d); ++n) {
        p.Applique(grille, d);
        p.Arrive(DeltaX(d), DeltaY(d));
    }
    return n;
}

Intention TPionTaquin::Bouge(const TGrille& grille, bool peutDemander) const {
    Direction d{};
    // A forced move is taken without counting or asking; the game carries
    // it out only if it is free then.
    if (!CoupForce.empty()) {
        return {Intention::Glisse, CoupForce.direction()};
    }
    int libres = 0;
    for (Direction e : kOrdreDirections)
        if (Libre(grille, e) && libres++ == 0) d = e;
    if (libres == 0) return {};
    if (libres > 1 && peutDemander) return {Intention::Demande, d};
    return {Intention::Glisse, d};
}

std::optional<Direction> TPionTaquin::ChoisitDestination(int X, int Y) const {
    // All bounds strict; later tests override earlier ones, so a band above
    // or below wins over one beside.
    const int L = left_, T = top_, H = Height();
    std::optional<Direction> d;
    if (L + kCellule < X && X < L + 2 * kCellule) d = Direction::Droite;
    if (L - kCellule < X && X < L) d = Direction::Gauche;
    if (T + H < Y && Y < T + H + kCellule) d = Direction::Bas;
    if (T - kCellule < Y && Y < T) d = Direction::Haut;
    return d;
}

}  // namespace vorel
