// SPDX-License-Identifier: MIT
#include "pion.h"

#include "board/glissement.h"
#include "partie.h"

namespace vorel {

TGrille Grille;
std::array<TPionTaquin, kNombrePieces> Pions{};

TPionTaquin::TPionTaquin(Partie& partie, int indice, int x, int y, char lettre, int hauteur, int largeur)
    : partie_(&partie),
      indice_(indice),
      x_(x),
      y_(y),
      largeur_(largeur),
      hauteur_(hauteur),
      left_(kCellule * x),
      top_(kCellule * y),
      lettre_(lettre),
      genre_(GenreDeTaille(hauteur, largeur)) {
    for (int j = 0; j < hauteur; ++j)
        for (int i = 0; i < largeur; ++i) Grille(x + i, y + j) = lettre;
}

void TPionTaquin::Place(int x, int y) {
    x_ = x;
    y_ = y;
    left_ = kCellule * x;
    top_ = kCellule * y;
    partie_->hote_.PlacePion(indice_, left_, top_);
}

void TPionTaquin::Clic() {
    switch (genre_) {
        case Genre::Simple: BougeSimple(); break;
        case Genre::Vertical: BougeVertical(); break;
        case Genre::Horizontal: BougeHorizontal(); break;
        case Genre::Carre: BougeCarre(); break;
    }
    AfficheGrille();
}

void TPionTaquin::JoueCoup(TCoup coup) {
    CoupForce = coup;
    Clic();
    CoupForce = TCoup();
}

// Singles and verticals may ask where to go; the horizontal piece and the
// square take the first free direction.
void TPionTaquin::BougeSimple() { Bouge(true); }
void TPionTaquin::BougeVertical() { Bouge(true); }
void TPionTaquin::BougeHorizontal() { Bouge(false); }
void TPionTaquin::BougeCarre() { Bouge(false); }

bool TPionTaquin::Libre(Direction d) const {
    const Glissement g = CalculeGlissement(x_, y_, largeur_, hauteur_, d);
    if (!g.possible) return false;
    for (int k = 0; k < g.n; ++k)
        if (Grille(g.entrees[k].x, g.entrees[k].y) != kVide) return false;
    return true;
}

void TPionTaquin::Bouge(bool peutDemander) {
    Direction d{};
    if (!CoupForce.empty()) {
        if (!DirectionDeChiffre(CoupForce.c[1], d)) return;
    } else {
        int libres = 0;
        for (Direction e : kOrdreDirections)
            if (Libre(e) && libres++ == 0) d = e;
        if (libres == 0) return;
        if (libres > 1 && peutDemander && !ChoisitDestination(d)) return;
    }
    if (Libre(d)) Glisse(d);
}

bool TPionTaquin::ChoisitDestination(Direction& d) {
    Partie& partie = *partie_;
    HoteJeu& hote = partie.hote_;
    const Etat avant = partie.etat_;
    partie.etat_ = Etat::Invite;
    DernierClicX = -1;
    hote.MontreEtiquette(Etiquette::Label1, true);
    const std::int64_t debut = hote.GetTickCount();
    while (DernierClicX < 0 && partie.etat_ != Etat::Fermeture) {
        const std::int64_t reste = kDelaiInvite - (hote.GetTickCount() - debut);
        if (reste <= 0) break;
        hote.ProcessMessages(static_cast<int>(reste));
    }
    hote.MontreEtiquette(Etiquette::Label1, false);
    if (partie.etat_ == Etat::Fermeture) return false;
    partie.etat_ = avant;
    if (DernierClicX < 0) return false;

    // Bands around the piece, all bounds strict; later tests override earlier
    // ones, so a band above or below wins over one beside.
    const int X = DernierClicX, Y = DernierClicY;
    const int L = left_, T = top_, H = Height();
    bool choisi = false;
    auto si = [&](bool vrai, Direction e) {
        if (vrai) d = e, choisi = true;
    };
    si(L + kCellule < X && X < L + 2 * kCellule, Direction::Droite);
    si(L - kCellule < X && X < L, Direction::Gauche);
    si(T + H < Y && Y < T + H + kCellule, Direction::Bas);
    si(T - kCellule < Y && Y < T, Direction::Haut);
    return choisi;
}

void TPionTaquin::Glisse(Direction d) {
    Partie& partie = *partie_;
    HoteJeu& hote = partie.hote_;
    // During the playback the game stays in its playback state.
    const Etat avant = partie.etat_;
    if (avant == Etat::Repos) partie.etat_ = Etat::Glissement;
    const int dx = DeltaX(d), dy = DeltaY(d);
    for (int pas = 0; pas < kPasGlissement; ++pas) {
        left_ += dx;
        top_ += dy;
        hote.PlacePion(indice_, left_, top_);
        hote.ProcessMessages();
        if (partie.etat_ == Etat::Fermeture) return;
    }
    // Only now does the board change.
    const Glissement g = CalculeGlissement(x_, y_, largeur_, hauteur_, d);
    for (int k = 0; k < g.n; ++k) Grille(g.quittees[k].x, g.quittees[k].y) = kVide;
    for (int k = 0; k < g.n; ++k) Grille(g.entrees[k].x, g.entrees[k].y) = lettre_;
    x_ += dx;
    y_ += dy;
    if (partie.etat_ == Etat::Glissement) partie.etat_ = avant;
}

void TPionTaquin::AfficheGrille() {
    const TJeu jeu = GrilleVersJeu(Grille);
    for (std::string_view l : ImageJeu(jeu)) partie_->hote_.AjouteLigne(l);
}

}  // namespace vorel
