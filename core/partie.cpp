// SPDX-License-Identifier: MIT
#include "partie.h"

#include <string>

#include "board/verification.h"
#include "solveur/distances.h"
#include "textes.h"

namespace vorel {

Partie::Partie(HoteJeu& hote, FenetreSolveur& solveur) : hote_(hote), solveur_(solveur) { FormCreate(); }

void Partie::FormCreate() {
    VideGrille(grille_);
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        TPionTaquin& p = pions_[i] = TPionTaquin(static_cast<int>(i), kPieces[i]);
        for (int j = 0; j < p.hauteur(); ++j)
            for (int k = 0; k < p.largeur(); ++k) grille_(p.x() + k, p.y() + j) = p.lettre();
    }
}

namespace {

// The direction of an arrow key; none for the other keys.
std::optional<Direction> DirectionDeTouche(Touche t) {
    switch (t) {
        case Touche::Droite: return Direction::Droite;
        case Touche::Gauche: return Direction::Gauche;
        case Touche::Bas: return Direction::Bas;
        case Touche::Haut: return Direction::Haut;
        default: return std::nullopt;
    }
}

}  // namespace

void Partie::ToucheClavier(Touche t) {
    const std::optional<Direction> fleche = DirectionDeTouche(t);
    if (etat_ == Etat::Invite) {
        // An arrow answers as a click in that direction's band would;
        // Escape ends the prompt with no move.
        if (fleche) reponseClavier_ = fleche;
        else if (t == Touche::Echap) reponseClavier_ = std::optional<Direction>();
        return;
    }
    switch (t) {
        case Touche::Entree: {
            // A click on the piece under the cursor; nothing on an empty cell.
            const char c = grille_(curseur_.x, curseur_.y);
            if (PieceDeLettre(c)) ClicPion(static_cast<int>(RangDeLettre(c)));
            return;
        }
        case Touche::Annule: Annule(); return;
        case Touche::Refait: Refait(); return;
        case Touche::Indice: DonneIndice(); return;
        default: break;
    }
    if (!fleche) return;
    // The cursor moves cell by cell and stops at the edges; it only points,
    // so it may move while the game is busy.
    const Case c{curseur_.x + DeltaX(*fleche), curseur_.y + DeltaY(*fleche)};
    if (c.x < 1 || c.x > kColonnes || c.y < 1 || c.y > kLignes) return;
    curseur_ = c;
    hote_.PlaceCurseur(c.x, c.y);
}

void Partie::ClicPion(int indice) {
    if (etat_ != Etat::Repos) return;  // another move is under way
    if (indice < 0 || indice >= kNombrePieces) return;
    Clic(pions_[static_cast<std::size_t>(indice)]);
    Fin();
}

void Partie::FormMouseDown(int x, int y) {
    dernierClicX_ = x;
    dernierClicY_ = y;
}

void Partie::Ferme() { etat_ = Etat::Fermeture; }

bool Partie::Clic(TPionTaquin& p) {
    const Intention choix = p.Clic(grille_);
    Direction d = choix.d;
    bool bouge = choix.quoi == Intention::Glisse;
    if (choix.quoi == Intention::Demande) bouge = ChoisitDestination(p, d);
    if (choix.quoi == Intention::Rien) hote_.PionBloque(p.indice());
    // Whatever chose it, a direction is carried out only if it is free now.
    const bool fait = bouge && p.Libre(grille_, d) && Glisse(p, d);
    AfficheGrille();
    return fait;
}

bool Partie::ChoisitDestination(const TPionTaquin& p, Direction& d) {
    etat_ = Etat::Invite;
    dernierClicX_ = -1;
    reponseClavier_.reset();
    hote_.MontreEtiquette(Etiquette::Label1, true);
    const std::int64_t debut = hote_.GetTickCount();
    // A close or a "RAZ" ends the wait at once.
    while (dernierClicX_ < 0 && !reponseClavier_ && etat_ == Etat::Invite) {
        const std::int64_t reste = kDelaiInvite - (hote_.GetTickCount() - debut);
        if (reste <= 0) break;
        hote_.ProcessMessages(static_cast<int>(reste));
    }
    hote_.MontreEtiquette(Etiquette::Label1, false);
    if (etat_ != Etat::Invite) return false;
    etat_ = Etat::Repos;  // the prompt is only asked at rest
    if (reponseClavier_) {
        const std::optional<Direction> choix = *reponseClavier_;
        reponseClavier_.reset();
        if (choix) d = *choix;
        return choix.has_value();
    }
    if (dernierClicX_ < 0) return false;
    const std::optional<Direction> bande = p.ChoisitDestination(dernierClicX_, dernierClicY_);
    if (bande) d = *bande;
    return bande.has_value();
}

bool Partie::Glisse(TPionTaquin& p, Direction d) {
    // During the playback the game stays in its playback state.
    const Etat avant = etat_;
    if (avant == Etat::Repos) etat_ = Etat::Glissement;
    const int dx = DeltaX(d), dy = DeltaY(d);
    for (int pas = 0; pas < kPasGlissement; ++pas) {
        p.Decale(dx, dy);
        hote_.PlacePion(p.indice(), p.Left(), p.Top());
        hote_.ProcessMessages();
        if (etat_ == Etat::Fermeture) return false;
    }
    // Only now does the board change.
    const bool avaitSortie = EstResolu(GrilleVersJeu(grille_));
    p.Applique(grille_, d);
    arrivee_ = !avaitSortie && EstResolu(GrilleVersJeu(grille_));
    p.Arrive(dx, dy);
    hote_.PionArrive(p.indice());
    // Every move made on the board can be taken back; a new one forgets
    // what could be played again.
    if (!rejeu_) {
        faits_.emplace_back(p.lettre(), d);
        defaits_.clear();
        ApresCoup();
    }
    if (etat_ == Etat::Glissement) etat_ = avant;
    return true;
}

void Partie::ApresCoup() {
    hote_.FiguresChangent();
    if (arrivee_) {
        arrivee_ = false;
        // A playback's move, even one whose reset "RAZ" already asked for.
        hote_.SortieAtteinte(CoupsJoues(), etat_ == Etat::Lecture || etat_ == Etat::RemiseDemandee);
    }
}

bool Partie::JoueCoup(TPionTaquin& p, TCoup coup) {
    p.CoupForce = coup;
    const bool fait = Clic(p);
    p.CoupForce = TCoup();
    return fait;
}

bool Partie::Rejoue(TCoup coup) {
    if (PieceDeLettre(coup.lettre()) == nullptr) return false;
    rejeu_ = true;
    const bool fait = JoueCoup(pions_[RangDeLettre(coup.lettre())], coup);
    rejeu_ = false;
    return fait;
}

void Partie::Annule() {
    if (etat_ != Etat::Repos || faits_.empty()) return;
    const TCoup coup = faits_.back();
    Direction d{};
    DirectionDeChiffre(coup.c[1], d);
    if (Rejoue(TCoup(coup.lettre(), Oppose(d)))) {
        faits_.pop_back();
        defaits_.push_back(coup);
        ApresCoup();
    }
    Fin();
}

void Partie::Refait() {
    if (etat_ != Etat::Repos || defaits_.empty()) return;
    const TCoup coup = defaits_.back();
    if (Rejoue(coup)) {
        defaits_.pop_back();
        faits_.push_back(coup);
        ApresCoup();
    }
    Fin();
}

void Partie::OublieHistorique() {
    faits_.clear();
    defaits_.clear();
}

void Partie::AfficheGrille() {
    const TJeu jeu = GrilleVersJeu(grille_);
    for (std::string_view l : ImageJeu(jeu)) hote_.AjouteLigne(l);
}

void Partie::BtnRAZClick() {
    switch (etat_) {
        case Etat::Repos: Remise(); break;
        // Kept until the prompt, the search or the playback's current slide
        // is over.
        case Etat::Invite:
        case Etat::Recherche:
        case Etat::Lecture: etat_ = Etat::RemiseDemandee; break;
        default: break;
    }
}

void Partie::Remise() {
    hote_.VideJournal();
    solveur_.JeuDepart = kJeuInitial;
    Pose(solveur_.JeuDepart);
}

void Partie::Ouvre(const TJeu& jeu) {
    if (etat_ != Etat::Repos || VerifiePosition(jeu.vue())) return;
    hote_.VideJournal();
    for (std::string_view l : kOuvertureJournal) hote_.AjouteLigne(l);
    solveur_.JeuDepart = jeu;
    Pose(jeu);
}

void Partie::Pose(const TJeu& jeu) {
    OublieHistorique();
    JeuVersGrille(jeu, grille_);
    for (TPionTaquin& p : pions_) {
        const std::size_t i = jeu.vue().find(p.lettre());
        if (i == std::string_view::npos) continue;
        const Case c = CaseDIndex(static_cast<int>(i));
        p.Place(c.x, c.y);
        hote_.PlacePion(p.indice(), p.Left(), p.Top());
        hote_.PionArrive(p.indice());
    }
    hote_.FiguresChangent();
}

void Partie::Fin() {
    if (etat_ == Etat::RemiseDemandee) {
        etat_ = Etat::Repos;
        Remise();
    } else if (etat_ != Etat::Fermeture) {
        etat_ = Etat::Repos;
    }
}

void Partie::SolveurClick() {
    if (etat_ != Etat::Repos) return;
    etat_ = Etat::Recherche;  // no piece click until the playback is over

    const TJeu jeu = GrilleVersJeu(grille_);
    hote_.MontreEtiquette(Etiquette::Label2, true);
    hote_.MontreEtiquette(Etiquette::LblJeu, false);
    hote_.ProcessMessages();
    const bool ouvert = etat_ != Etat::Fermeture;
    if (ouvert) solveur_.ChercheDepuis(jeu);  // the window does not repaint meanwhile
    hote_.MontreEtiquette(Etiquette::Label2, false);
    if (etat_ == Etat::Recherche) {
        etat_ = Etat::Lecture;
        JoueSolution();
    }
    hote_.MontreEtiquette(Etiquette::LblJeu, true);
    Fin();
}

void Partie::Button2Click() {
    if (etat_ != Etat::Repos) return;
    etat_ = Etat::Lecture;
    JoueSolution();
    Fin();
}

void Partie::JoueSolution() {
    // A copy: the moves stay as found, whatever runs during the playback.
    const std::vector<TCoup> coups = solveur_.SolutionCoups;
    for (std::size_t i = 0; i < coups.size() && etat_ == Etat::Lecture; ++i) {
        const std::size_t n = i + 1;
        const TCoup mv = coups[i];
        std::string ligne = "Etape;" + std::to_string(n) + ", action:";
        ligne.append(mv.vue());
        hote_.AjouteLigne(ligne);
        for (TPionTaquin& p : pions_)
            if (p.lettre() == mv.lettre()) JoueCoup(p, mv);
        if (etat_ != Etat::Lecture) break;
        hote_.Sleep(kPauseLecture);
    }
}

void Partie::DonneIndice() {
    if (etat_ != Etat::Repos) return;
    const TCoup coup = Indice();
    IndiceCoup indice{-1, Direction::Droite, TexteIndice(coup, Distance())};
    if (coup.empty() || !DirectionDeChiffre(coup.c[1], indice.d) || !PieceDeLettre(coup.lettre())) {
        indice.d = Direction::Droite;
        hote_.MontreIndice(indice);
        return;
    }
    // The cursor points at the piece, so that Enter plays it.
    const TPionTaquin& p = pions_[RangDeLettre(coup.lettre())];
    curseur_ = Case{p.x(), p.y()};
    hote_.PlaceCurseur(curseur_.x, curseur_.y);
    indice.pion = p.indice();
    hote_.MontreIndice(indice);
}

int Partie::Distance() const { return TableDistances::Instance().Distance(GrilleVersJeu(grille_)); }

TCoup Partie::Indice() const { return TableDistances::Instance().ProchainCoup(GrilleVersJeu(grille_)); }

bool Partie::Pousse(int indice, Direction d) {
    if (etat_ != Etat::Repos || indice < 0 || indice >= kNombrePieces) return false;
    TPionTaquin& p = pions_[static_cast<std::size_t>(indice)];
    if (!p.Libre(grille_, d)) return false;
    const bool fait = JoueCoup(p, TCoup(p.lettre(), d));
    Fin();
    return fait;
}

void Partie::ChercheClick() {
    // A search from the game's start, at rest only, so that it never runs
    // under a move.
    if (etat_ == Etat::Repos) solveur_.ChercheClick();
}

namespace {

// Plays coup on grille as a slide would, without one; false when the piece
// is not on the board or that way is not free.
bool JoueSurGrille(TGrille& grille, TCoup coup) {
    const Piece* piece = PieceDeLettre(coup.lettre());
    Direction d{};
    if (piece == nullptr || !DirectionDeChiffre(coup.c[1], d)) return false;
    const TJeu jeu = GrilleVersJeu(grille);
    const std::size_t i = jeu.vue().find(coup.lettre());
    if (i == std::string_view::npos) return false;
    TPionTaquin p(static_cast<int>(RangDeLettre(coup.lettre())), *piece);
    const Case c = CaseDIndex(static_cast<int>(i));
    p.Place(c.x, c.y);
    if (!p.Libre(grille, d)) return false;
    p.Applique(grille, d);
    return true;
}

}  // namespace

Partie::Enregistrement Partie::Exporte() const { return {solveur_.JeuDepart, faits_, defaits_}; }

bool Partie::Reprend(const Enregistrement& e) {
    if (etat_ != Etat::Repos || VerifiePosition(e.depart.vue())) return false;
    TGrille grille;
    JeuVersGrille(e.depart, grille);
    for (const TCoup& c : e.faits)
        if (!JoueSurGrille(grille, c)) return false;
    // What could be played again must play from there, last taken back
    // first.
    TGrille suite = grille;
    for (auto c = e.defaits.rbegin(); c != e.defaits.rend(); ++c)
        if (!JoueSurGrille(suite, *c)) return false;
    solveur_.JeuDepart = e.depart;
    Pose(GrilleVersJeu(grille));
    faits_ = e.faits;
    defaits_ = e.defaits;
    hote_.FiguresChangent();
    return true;
}

}  // namespace vorel
