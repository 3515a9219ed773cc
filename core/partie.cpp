// SPDX-License-Identifier: MIT
#include "partie.h"

#include <algorithm>
#include <string>

#include "board/verification.h"
#include "solveur/distances.h"
#include "solveur/niveaux.h"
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

constexpr bool EstPion(int indice) { return indice >= 0 && indice < kNombrePieces; }

}  // namespace

// ---- Events -------------------------------------------------------------

void Partie::ToucheClavier(Touche t) {
    if (etat_ == Etat::Fermeture) return;
    const std::optional<Direction> fleche = DirectionDeTouche(t);
    if (etat_ == Etat::Invite) {
        // An arrow answers as a click in that direction's band would;
        // Escape ends the prompt with no move; no other key answers.
        if (!fleche && t != Touche::Echap) return;
        FinInvite(fleche);
        Signale();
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
    if (etat_ != Etat::Repos || !EstPion(indice)) return;  // another move is under way
    Clic(pions_[static_cast<std::size_t>(indice)], Motif::Joueur);
    Signale();
}

void Partie::FormMouseDown(int x, int y) {
    if (etat_ == Etat::Fermeture) return;
    dernierClicX_ = x;
    dernierClicY_ = y;
    if (etat_ != Etat::Invite) return;
    // The prompt's answer: the band of the piece the click fell in, if any.
    FinInvite(pions_[static_cast<std::size_t>(pionInvite_)].ChoisitDestination(x, y));
    Signale();
}

void Partie::Ferme() {
    if (etat_ == Etat::Invite) CacheInvite();
    etat_ = Etat::Fermeture;
    enGlissement_ = false;
    attente_.clear();
    hote_.Echeance(std::nullopt);
}

void Partie::BtnRAZClick() {
    switch (etat_) {
        case Etat::Repos: Remise(); break;
        // The prompt ends at once with no move, then the reset.
        case Etat::Invite:
            remise_ = true;
            FinInvite(std::nullopt);
            break;
        // Kept until the search or the playback's current slide is over;
        // between two moves, until the next move's slide is, as a click made
        // during the pause waits for the next slide to be taken.
        case Etat::Recherche:
        case Etat::Lecture: remise_ = true; break;
        default: return;
    }
    Signale();
}

void Partie::SolveurClick() {
    if (etat_ != Etat::Repos) return;
    etat_ = Etat::Recherche;  // no piece click until the playback is over
    hote_.MontreEtiquette(Etiquette::Label2, true);
    hote_.MontreEtiquette(Etiquette::LblJeu, false);
    // The search runs at the next Avance, once "Patience..." is painted.
    Signale();
}

void Partie::Button2Click() {
    if (etat_ != Etat::Repos) return;
    CommenceLecture(false);
    Signale();
}

void Partie::ChercheClick() {
    // A search from the game's start, at rest only, so that it never runs
    // under a move.
    if (etat_ == Etat::Repos) solveur_.ChercheClick();
}

void Partie::Annule() {
    if (etat_ != Etat::Repos || faits_.empty()) return;
    TPionTaquin* p = PionDuCoup(faits_.back().coup);
    if (p == nullptr) return;
    p->CoupForce = faits_.back().coup.Retour();
    Clic(*p, Motif::Annulation);
    Signale();
}

void Partie::Refait() {
    if (etat_ != Etat::Repos || defaits_.empty()) return;
    TPionTaquin* p = PionDuCoup(defaits_.back().coup);
    if (p == nullptr) return;
    p->CoupForce = defaits_.back().coup;
    Clic(*p, Motif::Rejeu);
    Signale();
}

bool Partie::Tape(int indice) {
    if (!EstPion(indice)) return false;
    if (etat_ == Etat::Glissement) {
        if (attente_.size() >= kPoussesEnAttente) return false;
        attente_.push_back({indice, std::nullopt});
        return true;
    }
    if (etat_ != Etat::Repos) return false;
    Clic(pions_[static_cast<std::size_t>(indice)], Motif::Joueur, true);
    Signale();
    return true;
}

void Partie::Arrete() {
    if (etat_ == Etat::Recherche || (etat_ == Etat::Lecture && enGlissement_)) {
        arret_ = true;
        return;
    }
    if (etat_ != Etat::Lecture) return;
    FinLecture();
    Signale();
}

TPionTaquin* Partie::PionDuCoup(TCoup coup) {
    if (coup.empty()) return nullptr;
    return &pions_[RangDeLettre(coup.lettre())];
}

bool Partie::Pousse(int indice, Direction d) {
    if (!EstPion(indice) || static_cast<int>(d) < 1 || static_cast<int>(d) > 4) return false;
    // A tap's prompt: that piece pushed one of its free ways answers it.
    if (etat_ == Etat::Invite && inviteDoigt_) {
        if (indice != pionInvite_ || !pions_[static_cast<std::size_t>(indice)].Libre(grille_, d)) return false;
        FinInvite(d);
        Signale();
        return true;
    }
    if (etat_ == Etat::Glissement) {
        // The player's own slide: this push follows it.
        if (attente_.size() >= kPoussesEnAttente) return false;
        attente_.push_back({indice, d});
        return true;
    }
    if (etat_ != Etat::Repos) return false;
    TPionTaquin& p = pions_[static_cast<std::size_t>(indice)];
    if (!p.Libre(grille_, d)) return false;
    p.CoupForce = TCoup(p.lettre(), d);
    Clic(p, Motif::Joueur);
    Signale();
    return true;
}

// ---- Time ---------------------------------------------------------------

std::optional<int> Partie::Echeance() const {
    switch (etat_) {
        case Etat::Glissement: return kMsParPas;
        case Etat::Invite: return inviteDoigt_ ? std::nullopt : std::optional<int>(std::max(resteInvite_, 0));
        case Etat::Recherche: return 0;
        case Etat::Lecture: return enGlissement_ ? kMsParPas : std::max(restePause_, 0);
        default: return std::nullopt;
    }
}

void Partie::Avance(int ms) {
    int budget = std::max(ms, 0);
    int pas = 0;  // steps shown in this call
    // Each round hands the time left to the state it finds; a state that
    // needs no time (the search) goes on at once.
    for (;;) {
        if (enGlissement_) {
            Mouvement& g = glissement_;
            if (g.pas < kPasGlissement) {
                if (budget < kMsParPas || pas >= kPasParAvance) break;
                budget -= kMsParPas;
                ++pas;
                Pas();
                continue;
            }
            // The last step shown: the board changes one step's time later.
            if (budget < kMsParPas) break;
            budget -= kMsParPas;
            Arrive();
            continue;
        }
        if (etat_ == Etat::Invite) {
            if (inviteDoigt_) break;  // no time limit
            if (budget < resteInvite_) {
                resteInvite_ -= budget;
                break;
            }
            budget -= resteInvite_;
            FinInvite(std::nullopt);  // no answer in time
            continue;
        }
        if (etat_ == Etat::Recherche) {
            const TJeu jeu = GrilleVersJeu(grille_);
            solveur_.ChercheDepuis(jeu);  // the window does not repaint meanwhile
            hote_.MontreEtiquette(Etiquette::Label2, false);
            if (remise_ || arret_) {
                arret_ = false;
                hote_.MontreEtiquette(Etiquette::LblJeu, true);
                Fin();
            } else {
                CommenceLecture(true);
            }
            // The time went by before the search, painting "Patience...":
            // the first slide starts from now.
            budget = 0;
            continue;
        }
        if (etat_ == Etat::Lecture && restePause_ >= 0) {
            if (budget < restePause_) {
                restePause_ -= budget;
                break;
            }
            budget -= restePause_;
            restePause_ = -1;
            CoupSuivant();
            continue;
        }
        break;
    }
    Signale();
}

void Partie::Signale() { hote_.Echeance(Echeance()); }

// ---- The move's road ----------------------------------------------------

void Partie::Clic(TPionTaquin& p, Motif motif, bool doigt) {
    const Intention choix = p.Clic(grille_);
    p.CoupForce = TCoup();
    switch (choix.quoi) {
        case Intention::Rien:
            hote_.PionBloque(p.indice());
            AfficheGrille();
            FinCoup();
            break;
        case Intention::Demande:
            etat_ = Etat::Invite;
            pionInvite_ = p.indice();
            resteInvite_ = kDelaiInvite;
            dernierClicX_ = -1;
            inviteDoigt_ = doigt;
            if (doigt) {
                // The two ways free (two cells are empty: never more).
                std::array<Direction, 2> libres{};
                std::size_t n = 0;
                for (const Direction d : kOrdreDirections)
                    if (n < libres.size() && p.Libre(grille_, d)) libres[n++] = d;
                hote_.InviteDoigt(p.indice(), libres[0], libres[1]);
            } else {
                hote_.MontreEtiquette(Etiquette::Label1, true);
            }
            break;
        case Intention::Glisse: Lance(p, choix.d, motif); break;
    }
}

void Partie::CacheInvite() {
    if (inviteDoigt_) hote_.InviteDoigt(-1, Direction::Droite, Direction::Droite);
    else hote_.MontreEtiquette(Etiquette::Label1, false);
    inviteDoigt_ = false;
}

void Partie::FinInvite(std::optional<Direction> d) {
    CacheInvite();
    TPionTaquin& p = pions_[static_cast<std::size_t>(pionInvite_)];
    pionInvite_ = -1;
    etat_ = Etat::Repos;  // the prompt is only asked at rest
    if (d && !remise_) {
        Lance(p, *d, Motif::Joueur);
        return;
    }
    AfficheGrille();
    Fin();
}

void Partie::Lance(TPionTaquin& p, Direction d, Motif motif) {
    // Whatever chose it, a direction is carried out only if it is free now.
    if (!p.Libre(grille_, d)) {
        AfficheGrille();
        FinCoup();
        return;
    }
    // During the playback the game stays in its playback state.
    if (etat_ == Etat::Repos) etat_ = Etat::Glissement;
    glissement_ = Mouvement{p.indice(), d, motif, 0, 0};
    enGlissement_ = true;
    Pas();
}

void Partie::Pas() {
    Mouvement& g = glissement_;
    TPionTaquin& p = pions_[static_cast<std::size_t>(g.pion)];
    p.Decale(DeltaX(g.d), DeltaY(g.d));
    ++g.pas;
    hote_.PlacePion(p.indice(), p.Left(), p.Top());
}

void Partie::Arrive() {
    const Mouvement g = glissement_;
    enGlissement_ = false;
    TPionTaquin& p = pions_[static_cast<std::size_t>(g.pion)];
    // Only now does the board change.
    const bool avaitSortie = EstResolu(GrilleVersJeu(grille_));
    NouveauPlateau(Distance());
    p.Applique(grille_, g.d);
    arrivee_ = !avaitSortie && EstResolu(GrilleVersJeu(grille_));
    p.Arrive(DeltaX(g.d), DeltaY(g.d));
    hote_.PionArrive(p.indice());
    const TCoup coup(p.lettre(), g.d);
    switch (g.motif) {
        // Every move made on the board can be taken back; a new one forgets
        // what could be played again.
        case Motif::Joueur:
        case Motif::Lecture:
            faits_.push_back({coup, g.motif == Motif::Lecture});
            defaits_.clear();
            ApresCoup(g.motif == Motif::Lecture);
            AfficheGrille();
            break;
        // An undo or a redo carries the move from one list to the other.
        case Motif::Annulation:
        case Motif::Rejeu: {
            std::vector<CoupJoue>& de = g.motif == Motif::Annulation ? faits_ : defaits_;
            std::vector<CoupJoue>& vers = g.motif == Motif::Annulation ? defaits_ : faits_;
            AfficheGrille();
            vers.push_back(de.back());
            de.pop_back();
            ApresCoup(false);
            break;
        }
    }
    FinCoup();
}

void Partie::FinCoup() {
    if (etat_ == Etat::Lecture) {
        hote_.LectureAvance(static_cast<int>(prochain_), static_cast<int>(lecture_.size()));
        // "RAZ" or « Arrêter » during the slide ends the playback here,
        // without the pause.
        if (remise_ || arret_) FinLecture();
        else restePause_ = kPauseLecture;
        return;
    }
    Fin();
}

void Partie::ApresCoup(bool parLecture) {
    hote_.FiguresChangent();
    if (arrivee_) {
        arrivee_ = false;
        hote_.SortieAtteinte(CoupsJoues(), parLecture);
    }
}

void Partie::AfficheGrille() {
    const TJeu jeu = GrilleVersJeu(grille_);
    for (std::string_view l : ImageJeu(jeu)) hote_.AjouteLigne(l);
}

void Partie::Fin() {
    if (etat_ == Etat::Fermeture) return;
    etat_ = Etat::Repos;
    if (remise_) {
        remise_ = false;
        Remise();
    }
    // What came during the slide, in turn: a push if still free then, a tap
    // as a click.
    while (etat_ == Etat::Repos && !attente_.empty()) {
        const EnAttente e = attente_.front();
        attente_.pop_front();
        TPionTaquin& p = pions_[static_cast<std::size_t>(e.pion)];
        if (e.d && !p.Libre(grille_, *e.d)) continue;
        if (e.d) p.CoupForce = TCoup(p.lettre(), *e.d);
        Clic(p, Motif::Joueur, true);
    }
}

// ---- The playback -------------------------------------------------------

void Partie::CommenceLecture(bool duSolveur) {
    etat_ = Etat::Lecture;
    // A copy: the moves stay as found, whatever runs during the playback.
    lecture_ = solveur_.SolutionCoups;
    prochain_ = 0;
    lectureDuSolveur_ = duSolveur;
    restePause_ = -1;
    hote_.LectureAvance(0, static_cast<int>(lecture_.size()));
    CoupSuivant();
}

void Partie::CoupSuivant() {
    if (prochain_ >= lecture_.size()) {
        FinLecture();
        return;
    }
    const TCoup mv = lecture_[prochain_++];
    std::string ligne = "Etape;" + std::to_string(prochain_) + ", action:";
    ligne.append(mv.vue());
    hote_.AjouteLigne(ligne);
    TPionTaquin* p = PionDuCoup(mv);
    if (p == nullptr) {
        restePause_ = kPauseLecture;  // no such move: nothing played
        return;
    }
    p->CoupForce = mv;
    Clic(*p, Motif::Lecture);
}

void Partie::FinLecture() {
    restePause_ = -1;
    arret_ = false;
    lecture_.clear();
    hote_.LectureAvance(0, 0);
    if (lectureDuSolveur_) hote_.MontreEtiquette(Etiquette::LblJeu, true);
    Fin();
}

// ---- At rest ------------------------------------------------------------

void Partie::DonneIndice() {
    if (etat_ != Etat::Repos) return;
    const TCoup coup = Indice();
    const int distance = Distance();
    TPionTaquin* p = PionDuCoup(coup);
    if (p == nullptr) {
        // At the exit or without one: nothing to give, nothing counted.
        hote_.MontreIndice({-1, Direction::Droite, TexteIndice(coup, distance), EtapeIndice::Sens});
        return;
    }
    ++indices_;
    const EtapeIndice etape = etapeIndice_;
    IndiceCoup indice{-1, coup.direction(), {}, etape};
    switch (etape) {
        case EtapeIndice::Tendance:
            indice.texte = TexteTendance(distanceAvant_, distance);
            etapeIndice_ = EtapeIndice::Piece;
            break;
        case EtapeIndice::Piece:
            indice.texte = TextePieceIndiquee(coup);
            etapeIndice_ = EtapeIndice::Sens;
            break;
        case EtapeIndice::Sens:
            indice.texte = TexteIndice(coup, distance);
            etapeIndice_ = EtapeIndice::Joue;
            break;
        case EtapeIndice::Joue: indice.texte = TexteIndiceJoue(coup); break;
    }
    if (etape != EtapeIndice::Tendance) {
        // The cursor points at the piece, so that Enter plays it.
        indice.pion = p->indice();
        curseur_ = Case{p->x(), p->y()};
        hote_.PlaceCurseur(curseur_.x, curseur_.y);
    }
    hote_.MontreIndice(indice);
    if (etape == EtapeIndice::Joue) {
        p->CoupForce = coup;
        Clic(*p, Motif::Joueur);
        Signale();
    }
}

void Partie::NouveauPlateau(int distanceAvant) {
    etapeIndice_ = EtapeIndice::Tendance;
    distanceAvant_ = distanceAvant;
}

int Partie::Distance() const { return TableDistances::Instance().Distance(GrilleVersJeu(grille_)); }

TCoup Partie::Indice() const { return TableDistances::Instance().ProchainCoup(GrilleVersJeu(grille_)); }

bool Partie::AideDuSolveur() const {
    return std::any_of(faits_.begin(), faits_.end(), [](const CoupJoue& c) { return c.solveur; });
}

void Partie::OublieHistorique() {
    faits_.clear();
    defaits_.clear();
    indices_ = 0;
}

void Partie::Remise() {
    hote_.VideJournal();
    solveur_.JeuDepart = kJeuInitial;
    origine_ = Origine{};
    Pose(solveur_.JeuDepart);
    hote_.FiguresChangent();
}

bool Partie::Ouvre(const TJeu& jeu, Origine origine) {
    if (etat_ != Etat::Repos || VerifiePosition(jeu.vue())) return false;
    // The home board is home however it came; home is no other board, so
    // that the game's line always reads back.
    if (jeu == kJeuInitial && (origine.sorte == Sorte::Lien || origine.sorte == Sorte::Accueil))
        origine = {Sorte::Accueil, 0};
    else if (origine.sorte == Sorte::Accueil)
        origine = {Sorte::Lien, 0};
    hote_.VideJournal();
    for (std::string_view l : kOuvertureJournal) hote_.AjouteLigne(l);
    solveur_.JeuDepart = jeu;
    origine_ = origine;
    Pose(jeu);
    hote_.FiguresChangent();
    return true;
}

bool Partie::Recommence() {
    const TJeu depart = solveur_.JeuDepart;
    return Ouvre(depart, origine_);
}

void Partie::Pose(const TJeu& jeu) {
    OublieHistorique();
    NouveauPlateau(-2);
    attente_.clear();
    JeuVersGrille(jeu, grille_);
    for (TPionTaquin& p : pions_) {
        const std::size_t i = jeu.vue().find(p.lettre());
        if (i == std::string_view::npos) continue;
        const Case c = CaseDIndex(static_cast<int>(i));
        p.Place(c.x, c.y);
        hote_.PlacePion(p.indice(), p.Left(), p.Top());
        hote_.PionArrive(p.indice());
    }
}

// ---- The kept game ------------------------------------------------------

namespace {

// Plays coup on grille as a slide would, without one; false when the piece
// is not on the board or that way is not free.
bool JoueSurGrille(TGrille& grille, TCoup coup) {
    const Piece* piece = PieceDeLettre(coup.lettre());
    if (coup.empty() || piece == nullptr) return false;
    const Direction d = coup.direction();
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

namespace {

// The kept game's line: "vorel1|start|what|made|taken back|hints", moves as
// their codes side by side, the solver's with its piece's letter in lower
// case: "vorel1|ABBCABBCDEEFDGHFI**J|niveau 12|I1j3|G2|1".
constexpr std::string_view kVersion = "vorel1";

struct NomSorte {
    Sorte sorte;
    std::string_view nom;
    bool numerote;
};
constexpr NomSorte kNomsSortes[] = {
    {Sorte::Accueil, "accueil", false}, {Sorte::Niveau, "niveau", true}, {Sorte::Jour, "jour", true},
    {Sorte::Defi, "defi", true},         {Sorte::Lien, "lien", false},    {Sorte::Perso, "perso", false},
};

std::string TexteCoupsJoues(const std::vector<CoupJoue>& coups) {
    std::string t;
    for (const CoupJoue& c : coups) {
        t += c.solveur ? static_cast<char>(c.coup.lettre() - 'A' + 'a') : c.coup.lettre();
        t += ChiffreDirection(c.coup.direction());
    }
    return t;
}

// A whole number of at most 9 digits, and nothing else.
std::optional<int> Nombre(std::string_view t) {
    if (t.empty() || t.size() > 9) return std::nullopt;
    int n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<std::vector<CoupJoue>> LitCoups(std::string_view t) {
    if (t.size() % 2 != 0) return std::nullopt;
    std::vector<CoupJoue> coups;
    for (std::size_t i = 0; i < t.size(); i += 2) {
        const char l = t[i];
        const bool solveur = l >= 'a' && l <= 'j';
        const char texte[2] = {solveur ? static_cast<char>(l - 'a' + 'A') : l, t[i + 1]};
        const TCoup coup(std::string_view(texte, 2));
        if (coup.empty()) return std::nullopt;
        coups.push_back({coup, solveur});
    }
    return coups;
}

// A level that is one, a day that has a board, a challenge from 1 on.
bool Existe(const Origine& o) {
    switch (o.sorte) {
        case Sorte::Niveau: return o.numero >= 1 && o.numero <= NombreNiveaux();
        case Sorte::Jour: return NumeroDuJour(DateDAaaaMmJj(o.numero)) > 0;
        case Sorte::Defi: return o.numero >= 1;
        default: return true;
    }
}

std::optional<Origine> LitOrigine(std::string_view t) {
    for (const NomSorte& s : kNomsSortes) {
        if (!s.numerote) {
            if (t == s.nom) return Origine{s.sorte, 0};
            continue;
        }
        if (t.size() <= s.nom.size() + 1 || !t.starts_with(s.nom) || t[s.nom.size()] != ' ') continue;
        const std::optional<int> n = Nombre(t.substr(s.nom.size() + 1));
        if (n && Existe(Origine{s.sorte, *n})) return Origine{s.sorte, *n};
    }
    return std::nullopt;
}

}  // namespace

std::string_view NomDeSorte(Sorte s) {
    for (const NomSorte& n : kNomsSortes)
        if (n.sorte == s) return n.nom;
    return {};
}

bool OrigineExiste(const Origine& o) { return Existe(o); }

std::string Partie::Texte() const {
    std::string origine;
    for (const NomSorte& s : kNomsSortes)
        if (s.sorte == origine_.sorte)
            origine = std::string(s.nom) + (s.numerote ? " " + std::to_string(origine_.numero) : "");
    return std::string(kVersion) + '|' + solveur_.JeuDepart.str() + '|' + origine + '|' + TexteCoupsJoues(faits_) +
           '|' + TexteCoupsJoues(defaits_) + '|' + std::to_string(indices_);
}

std::optional<std::string> Partie::Reprend(std::string_view texte) {
    if (etat_ != Etat::Repos) return std::string("Partie gardée refusée : le jeu est occupé.");
    std::vector<std::string_view> champs;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = texte.find('|', debut);
        champs.push_back(texte.substr(debut, fin == std::string_view::npos ? fin : fin - debut));
        if (fin == std::string_view::npos) break;
        debut = fin + 1;
    }
    if (champs[0] != kVersion) return std::string("Partie gardée illisible : elle n'est pas de cette version du jeu.");
    if (champs.size() != 6) return std::string("Partie gardée illisible : elle est incomplète.");
    if (const std::optional<std::string> erreur = VerifiePosition(champs[1]))
        return std::string("Partie gardée illisible : son plateau de départ est refusé (" + *erreur + ").");
    const std::optional<Origine> origine = LitOrigine(champs[2]);
    const std::optional<std::vector<CoupJoue>> faits = LitCoups(champs[3]);
    const std::optional<std::vector<CoupJoue>> defaits = LitCoups(champs[4]);
    const std::optional<int> indices = Nombre(champs[5]);
    if (!origine || !faits || !defaits || !indices || (origine->sorte == Sorte::Accueil && TJeu(champs[1]) != kJeuInitial))
        return std::string("Partie gardée illisible : elle est abîmée.");
    if (!Reprend(Enregistrement{TJeu(champs[1]), *origine, *faits, *defaits, *indices}))
        return std::string("Partie gardée illisible : ses coups ne se jouent pas sur son plateau.");
    return std::nullopt;
}

Partie::Enregistrement Partie::Exporte() const { return {solveur_.JeuDepart, origine_, faits_, defaits_, indices_}; }

bool Partie::Reprend(const Enregistrement& e) {
    if (etat_ != Etat::Repos || VerifiePosition(e.depart.vue())) return false;
    TGrille grille;
    JeuVersGrille(e.depart, grille);
    for (const CoupJoue& c : e.faits)
        if (!JoueSurGrille(grille, c.coup)) return false;
    // What could be played again must play from there, last taken back
    // first.
    TGrille suite = grille;
    for (auto c = e.defaits.rbegin(); c != e.defaits.rend(); ++c)
        if (!JoueSurGrille(suite, c->coup)) return false;
    solveur_.JeuDepart = e.depart;
    origine_ = e.origine;
    Pose(GrilleVersJeu(grille));
    // The hint's first step compares with the board before the last move,
    // as it would have before the game was kept.
    if (!e.faits.empty()) {
        TGrille avant;
        JeuVersGrille(e.depart, avant);
        for (std::size_t i = 0; i + 1 < e.faits.size(); ++i) JoueSurGrille(avant, e.faits[i].coup);
        NouveauPlateau(TableDistances::Instance().Distance(GrilleVersJeu(avant)));
    }
    faits_ = e.faits;
    defaits_ = e.defaits;
    indices_ = std::max(e.indices, 0);
    hote_.FiguresChangent();
    return true;
}

}  // namespace vorel
