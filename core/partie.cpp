// SPDX-License-Identifier: MIT
#include "partie.h"

#include <string>

#include "solveur/solveur.h"

namespace vorel {

int DernierClicX = -1;
int DernierClicY = -1;

namespace {
constexpr int kPauseLecture = 100;  // ms between two played moves
}  // namespace

Partie::Partie(HoteJeu& hote, FenetreSolveur& solveur) : hote_(hote), solveur_(solveur) { FormCreate(); }

void Partie::FormCreate() {
    VideGrille(Grille);
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        const Piece& p = kPieces[i];
        Pions[i] = TPionTaquin(*this, static_cast<int>(i), p.x, p.y, p.lettre, p.hauteur, p.largeur);
    }
}

void Partie::ClicPion(int indice) {
    if (etat_ != Etat::Repos) return;  // another move is under way
    Pions[static_cast<std::size_t>(indice)].Clic();
}

void Partie::FormMouseDown(int x, int y) {
    DernierClicX = x;
    DernierClicY = y;
}

void Partie::Ferme() { etat_ = Etat::Fermeture; }

void Partie::BtnRAZClick() {
    if (etat_ == Etat::Lecture) {
        etat_ = Etat::RemiseDemandee;  // the playback stops after its current slide
        return;
    }
    if (etat_ == Etat::Repos) Remise();
}

void Partie::Remise() {
    hote_.VideJournal();
    JeuDepart = kJeuInitial;
    JeuVersGrille(JeuDepart, Grille);
    for (std::size_t i = 0; i < kPieces.size(); ++i) Pions[i].Place(kPieces[i].x, kPieces[i].y);
}

void Partie::SolveurClick() {
    if (etat_ != Etat::Repos) return;
    etat_ = Etat::Lecture;  // no piece click until the playback is over

    JeuDepart = GrilleVersJeu(Grille);
    hote_.MontreEtiquette(Etiquette::Label2, true);
    hote_.MontreEtiquette(Etiquette::LblJeu, false);
    hote_.ProcessMessages();
    const bool ouvert = etat_ != Etat::Fermeture;
    if (ouvert) solveur_.ChercheClick();  // the window does not repaint meanwhile
    hote_.MontreEtiquette(Etiquette::Label2, false);
    if (ouvert) Button2Click();
    hote_.MontreEtiquette(Etiquette::LblJeu, true);
    FinLecture();
}

void Partie::FinLecture() {
    if (etat_ == Etat::RemiseDemandee) {
        etat_ = Etat::Repos;
        Remise();
    } else if (etat_ == Etat::Lecture) {
        etat_ = Etat::Repos;
    }
}

void Partie::Button2Click() {
    const bool seule = etat_ == Etat::Repos;  // the hidden button, not "Solveur"
    if (seule) etat_ = Etat::Lecture;
    const std::size_t k = SolutionCoups.size() / 2;
    for (std::size_t m = k; m >= 1 && etat_ == Etat::Lecture; --m) {
        const std::size_t n = k - m + 1;
        const TCoup mv(std::string_view(SolutionCoups).substr(2 * m - 2, 2));
        std::string ligne = "Etape;" + std::to_string(n) + ", action:";
        ligne.append(mv.vue());
        hote_.AjouteLigne(ligne);
        for (TPionTaquin& p : Pions)
            if (p.lettre() == mv.lettre()) p.JoueCoup(mv);
        if (etat_ != Etat::Lecture) break;
        hote_.Sleep(kPauseLecture);
    }
    if (seule) FinLecture();
}

}  // namespace vorel
