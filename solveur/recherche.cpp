#include "recherche.h"

#include <chrono>
#include <ctime>

#include "board/verification.h"
#include "coups.h"

namespace vorel {

namespace {

std::int64_t Tick() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// An elapsed time rendered as a time of day in the locale's long time format.
std::string TexteDuree(std::chrono::steady_clock::duration d) {
    long secondes = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(d).count());
    secondes %= 24 * 3600;
    std::tm t{};
    t.tm_hour = static_cast<int>(secondes / 3600);
    t.tm_min = static_cast<int>(secondes / 60 % 60);
    t.tm_sec = static_cast<int>(secondes % 60);
    t.tm_mday = 1;
    t.tm_year = 100;
    char tampon[64];
    const std::size_t n = std::strftime(tampon, sizeof tampon, "%X", &t);
    return std::string(tampon, n);
}

}  // namespace

TRecherche::TRecherche(const TJeu& depart, SortieSolveur& sortie)
    : depart_(depart), sortie_(sortie) {}

TNoeud NoeudDe(const TJeu& jeu, std::int32_t parent, TCoup coup) {
    TNoeud n{jeu, coup, parent, CleCanonique(jeu), 0, {}, 0};
    for (int i = jeu.size() - 1; i >= 0; --i) {
        if (jeu[i] == kVide) n.vides |= 1u << i;
        if (const Piece* piece = PieceDeLettre(jeu[i]))
            n.p[static_cast<std::size_t>(piece - kPieces.data())] = static_cast<std::uint8_t>(i + 1);
    }
    return n;
}

void TRecherche::AjouteJeu(const TJeu& jeu, const TJeu& parent, TCoup coup) {
    std::int32_t p = courant_;
    if (p >= static_cast<std::int32_t>(noeuds_.size()) || noeuds_[static_cast<std::size_t>(p)].Jeu != parent) {
        const TNoeud* n = TrouveNoeud(parent);
        p = n ? static_cast<std::int32_t>(n - noeuds_.data()) : -1;
    }
    TNoeud n = NoeudDe(jeu, p, coup);
    if (p >= 0) n.cleParent = noeuds_[static_cast<std::size_t>(p)].cle;
    if (EstNouveau(n.Jeu, n.cle)) noeuds_.push_back(n);
}

bool TRecherche::EstNouveau(const TJeu& jeu, std::uint64_t cle) {
    // Every candidate is pictured, new or not.
    if (sortie_.actif()) sortie_.AfficheJeu(jeu);
    return trouves_.Insere(cle);
}

const TNoeud* TRecherche::TrouveNoeud(const TJeu& jeu) const {
    for (const TNoeud& n : noeuds_)
        if (n.Jeu == jeu) return &n;
    return nullptr;
}

// The successor's record follows from the current one and the slide's
// precomputed changes (key, empty cells, top-left cell). Kept out of line: it
// is reached from forty places of Examine, which must stay small.
[[gnu::noinline]] void TRecherche::AdmetSuccesseur(const TNoeud& courant, const TJeu& jeu, TCoup coup,
                                                   const detail::Pas& s) {
    const std::uint64_t cle = courant.cle ^ s.basculeCle;
    if (cle == courant.cleParent) {
        // The move undoes the one that led here: seen already, no need to
        // look it up.
        if (sortie_.actif()) sortie_.AfficheJeu(jeu);
        return;
    }
    if (!EstNouveau(jeu, cle)) return;
    TNoeud& n = noeuds_.emplace_back(TNoeud{jeu, coup, courant_, cle, courant.vides ^ s.bascule, courant.p, courant.cle});
    // The top-left cell moves by one cell in the move's direction.
    Direction d{};
    DirectionDeChiffre(coup.c[1], d);
    const std::size_t i = static_cast<std::size_t>(coup.lettre() - 'A');
    n.p[i] = static_cast<std::uint8_t>(n.p[i] + DeltaX(d) + kColonnes * DeltaY(d));
}

void TRecherche::Examine(const TNoeud& courant) {
    auto ajoute = [&](const TJeu& jeu, const TJeu&, TCoup coup, const detail::Pas& s) {
        AdmetSuccesseur(courant, jeu, coup, s);
    };
    // Generators in the order G, H, I, J (singles), A, C, D, F (verticals),
    // E (horizontal), B (square).
    const auto simple = [&](char l) __attribute__((always_inline)) {
        detail::CoupsDepuis<1, 1>(l, courant.p[static_cast<std::size_t>(l - 'A')], courant.Jeu, courant.vides, ajoute, sortie_);
    };
    const auto vertical = [&](char l) __attribute__((always_inline)) {
        detail::CoupsDepuis<1, 2>(l, courant.p[static_cast<std::size_t>(l - 'A')], courant.Jeu, courant.vides, ajoute, sortie_);
    };
    simple('G'), simple('H'), simple('I'), simple('J');
    vertical('A'), vertical('C'), vertical('D'), vertical('F');
    detail::CoupsDepuis<2, 1>('E', courant.p[4], courant.Jeu, courant.vides, ajoute, sortie_);
    detail::CoupsDepuis<2, 2>('B', courant.p[1], courant.Jeu, courant.vides, ajoute, sortie_);
}

std::string TRecherche::Execute() {
    if (EstResolu(depart_)) return {};
    if (auto erreur = VerifiePosition(depart_.vue())) {
        // The moves are worked out for this piece set only.
        sortie_.Ajoute(depart_.vue());
        sortie_.Ajoute("Position invalide : " + *erreur);
        return {};
    }

    sortie_.Ajoute(depart_.vue());
    sortie_.AfficheJeu(depart_);

    trouves_.Insere(CleCanonique(depart_));
    noeuds_.reserve(1u << 15);
    noeuds_.push_back(NoeudDe(depart_, -1, TCoup{}));
    tete_ = 0;

    const std::int64_t tick = Tick();
    const auto heure = std::chrono::steady_clock::now();
    sortie_.Ajoute(depart_.vue());

    bool resolu = false;
    TNoeud courant;
    while (tete_ < noeuds_.size()) {
        courant_ = static_cast<std::int32_t>(tete_);
        courant = noeuds_[tete_++];  // a copy: admissions may move the records
        if (EstResolu(courant.Jeu)) {
            resolu = true;
            break;
        }
        Examine(courant);
    }

    std::string compte = "Jeux trouvés:" + std::to_string(JeuxTrouves()) + " a examiner " +
                         std::to_string(JeuxAExaminer());
    sortie_.Ajoute(compte);
    if (!resolu) {
        // Only boards the game cannot reach: the square can never get out.
        sortie_.Ajoute("Aucune solution.");
        return {};
    }
    sortie_.AfficheJeu(courant.Jeu);
    sortie_.Ajoute("Solution trouvée en " + std::to_string(Tick() - tick) + " ms.");
    sortie_.Ajoute("Durée de résolution:" + TexteDuree(std::chrono::steady_clock::now() - heure));
    return RemonteSolution(courant.Jeu);
}

std::string TRecherche::RemonteSolution(const TJeu& final) {
    sortie_.Ajoute("Solution:");
    sortie_.AfficheJeu(final);
    std::string coups;
    const TNoeud* r = TrouveNoeud(final);
    int n = 0;
    // The start record is the only one without a parent, and its position is
    // the start's: reaching it is reaching JeuDepart.
    while (r != nullptr && r->parent >= 0) {
        ++n;
        coups.append(r->Coup.vue());
        std::string l = "Etape:" + std::to_string(n) + " ";
        l.append(r->Coup.vue());
        sortie_.Ajoute(l);
        r = &noeuds_[static_cast<std::size_t>(r->parent)];
        sortie_.AfficheJeu(r->Jeu);
    }
    sortie_.Ajoute("Etape:" + std::to_string(n));
    sortie_.Ajoute(coups);
    return coups;
}

}  // namespace vorel
