// SPDX-License-Identifier: MIT
#include "recherche.h"

#include <cassert>
#include <chrono>
#include <ctime>
#include <utility>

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

TRecherche::TRecherche(const TJeu& depart, SortieSolveur& sortie) : depart_(depart), sortie_(sortie) {
    trouves_.Insere(CleCanonique(depart_));
    noeuds_.reserve(1u << 15);
    noeuds_.push_back(NoeudDe(depart_, -1, TCoup{}));
    courant_ = noeuds_.front();
}

TNoeud NoeudDe(const TJeu& jeu, std::int32_t parent, TCoup coup) {
    TNoeud n{jeu, coup, parent, CleCanonique(jeu), 0, {}, 0};
    for (int i = jeu.size() - 1; i >= 0; --i) {
        if (jeu[i] == kVide) n.vides |= 1u << i;
        if (PieceDeLettre(jeu[i])) n.p[RangDeLettre(jeu[i])] = static_cast<std::uint8_t>(i + 1);
    }
    return n;
}

template <class Fabrique>
void TRecherche::Admet(const TJeu& jeu, std::uint64_t cle, Fabrique&& fabrique) {
    // Every candidate is pictured, new or not.
    if (sortie_.actif()) sortie_.AfficheJeu(jeu);
    // A move that undoes the one that led here meets a position seen
    // already: no need to look it up.
    if (cle == courant_.cleParent) return;
    if (trouves_.Insere(cle)) noeuds_.push_back(fabrique());
}

void TRecherche::AjouteJeu(const TJeu& jeu, const TJeu& parent, TCoup coup) {
    // The generators hand over successors of the position being examined
    // only; its record is the parent.
    assert(parent == courant_.Jeu);
    (void)parent;
    TNoeud n = NoeudDe(jeu, indiceCourant_, coup);
    n.cleParent = courant_.cle;
    Admet(n.Jeu, n.cle, [&] { return n; });
}

const TNoeud* TRecherche::TrouveNoeud(const TJeu& jeu) const {
    for (const TNoeud& n : noeuds_)
        if (n.Jeu == jeu) return &n;
    return nullptr;
}

// Kept out of line: it is reached from forty places of Examine, which must
// stay small.
[[gnu::noinline]] void TRecherche::AdmetGlissement(const TJeu& jeu, TCoup coup, const PasGlissement& s) {
    Admet(jeu, courant_.cle ^ s.basculeCle, [&] {
        TNoeud n{jeu, coup, indiceCourant_, courant_.cle ^ s.basculeCle, courant_.vides ^ s.bascule, courant_.p,
                 courant_.cle};
        // The top-left cell moves by one cell in the move's direction.
        Direction d{};
        DirectionDeChiffre(coup.c[1], d);
        const std::size_t i = RangDeLettre(coup.lettre());
        n.p[i] = static_cast<std::uint8_t>(n.p[i] + DeltaX(d) + kColonnes * DeltaY(d));
        return n;
    });
}

void TRecherche::Examine() {
    auto ajoute = [&](const TJeu& jeu, const TJeu&, TCoup coup, const PasGlissement& s) {
        AdmetGlissement(jeu, coup, s);
    };
    const TNoeud& c = courant_;
    // One generator call per piece, in the generation order, each with its
    // shape fixed at compile time.
    [&]<std::size_t... k>(std::index_sequence<k...>) {
        (CoupsDepuis<PieceDeLettre(kOrdreGeneration[k])->largeur, PieceDeLettre(kOrdreGeneration[k])->hauteur>(
             kOrdreGeneration[k], c.p[RangDeLettre(kOrdreGeneration[k])], c.Jeu, c.vides, ajoute, sortie_),
         ...);
    }(std::make_index_sequence<kNombrePieces>{});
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

    const std::int64_t tick = Tick();
    const auto heure = std::chrono::steady_clock::now();
    sortie_.Ajoute(depart_.vue());

    bool resolu = false;
    while (tete_ < noeuds_.size()) {
        indiceCourant_ = static_cast<std::int32_t>(tete_);
        courant_ = noeuds_[tete_++];
        if (EstResolu(courant_.Jeu)) {
            resolu = true;
            break;
        }
        Examine();
    }

    std::string compte = "Jeux trouvés:" + std::to_string(JeuxTrouves()) + " a examiner " +
                         std::to_string(JeuxAExaminer());
    sortie_.Ajoute(compte);
    if (!resolu) {
        // Only boards the game cannot reach: the square can never get out.
        sortie_.Ajoute("Aucune solution.");
        return {};
    }
    sortie_.AfficheJeu(courant_.Jeu);
    sortie_.Ajoute("Solution trouvée en " + std::to_string(Tick() - tick) + " ms.");
    sortie_.Ajoute("Durée de résolution:" + TexteDuree(std::chrono::steady_clock::now() - heure));
    return RemonteSolution(courant_.Jeu);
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
