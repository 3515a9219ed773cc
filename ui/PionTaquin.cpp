#include "PionTaquin.h"

#include "board/glissement.h"

namespace vorel {

TGrille Grille;
std::array<TPionTaquin*, kNombrePieces> Pions{};

namespace {
int g_occupe = 0;
}  // namespace

PionsOccupes::PionsOccupes() { ++g_occupe; }
PionsOccupes::~PionsOccupes() { --g_occupe; }
bool PionOccupe() { return g_occupe > 0; }

TPionTaquin::TPionTaquin(QWidget* owner, HotePion& hote, int x, int y, char lettre, int hauteur,
                         int largeur)
    : TShape(owner),
      hote_(hote),
      x_(x),
      y_(y),
      largeur_(largeur),
      hauteur_(hauteur),
      lettre_(lettre),
      genre_(GenreDeTaille(hauteur, largeur)) {
    setGeometry(kCellule * x, kCellule * y, kCellule * largeur, kCellule * hauteur);
    connect(this, &TShape::clicked, this, &TPionTaquin::SurClic);
    for (int j = 0; j < hauteur; ++j)
        for (int i = 0; i < largeur; ++i) Grille(x + i, y + j) = lettre;
    const Couleur c = CouleurDeGenre(genre_);
    setBrushColor(QColor(c.r, c.g, c.b));
}

void TPionTaquin::Place(int x, int y) {
    x_ = x;
    y_ = y;
    move(kCellule * x, kCellule * y);
}

void TPionTaquin::SurClic() {
    if (PionOccupe()) return;  // another move is under way
    Clic();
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
    PionsOccupes occupe;
    hote_.OublieDernierClic();
    hote_.MontreInvite(true);
    const qint64 debut = hote_.Tick();
    bool ouvert = true;
    while (ouvert && hote_.DernierClic().x() < 0) {
        const qint64 reste = kDelaiInvite - (hote_.Tick() - debut);
        if (reste <= 0) break;
        ouvert = hote_.TraiteMessages(static_cast<int>(reste));
    }
    hote_.MontreInvite(false);
    const QPoint clic = hote_.DernierClic();
    if (!ouvert || clic.x() < 0) return false;

    // Bands around the piece, all bounds strict; later tests override earlier
    // ones, so a band above or below wins over one beside.
    const int X = clic.x(), Y = clic.y();
    const int L = pos().x(), T = pos().y(), H = height();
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
    PionsOccupes occupe;
    const int dx = DeltaX(d), dy = DeltaY(d);
    for (int pas = 0; pas < kPasGlissement; ++pas) {
        move(pos() + QPoint(dx, dy));
        update();
        if (!hote_.TraiteMessages()) return;  // the window is closing
    }
    // Only now does the board change.
    const Glissement g = CalculeGlissement(x_, y_, largeur_, hauteur_, d);
    for (int k = 0; k < g.n; ++k) Grille(g.quittees[k].x, g.quittees[k].y) = kVide;
    for (int k = 0; k < g.n; ++k) Grille(g.entrees[k].x, g.entrees[k].y) = lettre_;
    x_ += dx;
    y_ += dy;
}

void TPionTaquin::AfficheGrille() {
    const TJeu jeu = GrilleVersJeu(Grille);
    for (std::string_view l : ImageJeu(jeu)) hote_.AjouteLigne(QString::fromLatin1(l.data(), static_cast<int>(l.size())));
}

}  // namespace vorel
