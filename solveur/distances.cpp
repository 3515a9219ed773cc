// SPDX-License-Identifier: MIT
#include "distances.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>

#include "board/pieces.h"
#include "chantier.h"
#include "encodage.h"
#include "pas.h"

namespace vorel {

namespace {

// The two ranks, among six cells, of each of the 15 pairs of empty ones, in
// the order of their rank (RangDePaire).
constexpr auto kPairesLocales = [] {
    std::array<std::array<std::uint8_t, 2>, 15> t{};
    for (std::uint8_t r2 = 1; r2 < 6; ++r2)
        for (std::uint8_t r1 = 0; r1 < r2; ++r1) t[RangDePaire(r1, r2)] = {r1, r2};
    return t;
}();

// The cell of rank r among the bits of m.
inline int CaseDeRang(std::uint32_t m, int r) {
    for (; r > 0; --r) m &= m - 1;
    return std::countr_zero(m);
}

constexpr int kBitsPlaces = 13;  // 8192 slots
std::uint32_t Hache(std::uint32_t cle) { return HacheCle(cle, kBitsPlaces); }

}  // namespace

// A whole board as the search holds it: each piece's top-left cell in
// generation order, the empty cells, and its arrangement.
struct TableDistances::Parcours {
    Places p;
    std::uint32_t vides, cle, numero;
    int distance;
    CodeCoup coup;  // the move that led here
};

TableDistances::TableDistances() : TableDistances(EnTranches{}) { Poursuit(kPlateaux); }

TableDistances::TableDistances(EnTranches) {
    PourChaqueArrangement([&](std::uint32_t cle) { cles_.push_back(cle); });
    std::sort(cles_.begin(), cles_.end());
    for (std::uint32_t n = 0; n < cles_.size(); ++n) {
        std::uint32_t i = Hache(cles_[n]);
        while (places_[i].grandes != 0) i = (i + 1) & (kPlaces - 1);
        places_[i] = {cles_[n], n};
    }

    // The slides of the big pieces of each arrangement, into cells that no
    // big piece covers: whether they are free depends on the empty cells only.
    libres_.reserve(cles_.size());
    debuts_.reserve(cles_.size() + 1);
    for (const std::uint32_t cle : cles_) {
        const std::uint32_t libres = ~Couvertes(cle) & ((1u << kCases) - 1);
        libres_.push_back(libres);
        debuts_.push_back(static_cast<std::uint32_t>(grands_.size()));
        auto glisse = [&](int largeur, int hauteur, std::uint32_t p) {
            const auto& pas = kTablePas.Depuis(largeur, hauteur, static_cast<int>(p) + 1);
            for (std::size_t d = 0; d < 4; ++d) {
                if (pas[d].n == 0 || (pas[d].masque & ~libres) != 0) continue;
                const auto q = static_cast<std::uint32_t>(CaseApres(static_cast<int>(p), kOrdreDirections[d]));
                const int cible = Numero(cle + ChangementCle(GenreDeTaille(largeur, hauteur), p, q));
                if (cible < 0) std::abort();  // every slide into free cells gives an arrangement
                grands_.push_back({pas[d].masque, pas[d].bascule, static_cast<std::uint32_t>(cible)});
            }
        };
        glisse(2, 2, CaseCarre(cle));
        glisse(2, 1, CaseHorizontale(cle));
        for (std::uint32_t v = Verticales(cle); v != 0; v &= v - 1) glisse(1, 2, static_cast<std::uint32_t>(std::countr_zero(v)));
    }
    debuts_.push_back(static_cast<std::uint32_t>(grands_.size()));
    if (cles_.size() * 15 != kPlateaux) std::abort();

    // Breadth-first from every board with the square at the exit; as every
    // slide can be undone, the distance from there is the distance to there.
    distances_.assign(kPlateaux, kAucune);
    file_.reserve(kPlateaux);
    for (std::uint32_t n = 0; n < cles_.size(); ++n)
        if (CarreSorti(CaseCarre(cles_[n])))
            for (std::uint32_t r = 0; r < 15; ++r) {
                distances_[15 * n + r] = 0;
                file_.push_back(15 * n + r);
            }
}

bool TableDistances::Poursuit(std::size_t plateaux) {
    for (std::size_t n = 0; n < plateaux && tete_ < file_.size(); ++n, ++tete_) {
        const std::uint8_t suivante = static_cast<std::uint8_t>(distances_[file_[tete_]] + 1);
        // One byte a board: no distance may reach the mark of no exit.
        if (suivante == kAucune) std::abort();
        Voisins(file_[tete_], [&](std::size_t v) {
            if (distances_[v] != kAucune) return;
            distances_[v] = suivante;
            file_.push_back(static_cast<std::uint32_t>(v));
        });
    }
    if (tete_ < file_.size()) return false;
    std::vector<std::uint32_t>().swap(file_);
    tete_ = 0;
    return true;
}

namespace {

// The instance's build while it goes a slice at a time, until Instance()
// takes it over.
Chantier<TableDistances>& LeChantier() {
    static Chantier<TableDistances> c;
    return c;
}
std::unique_ptr<TableDistances> Neuve() { return std::make_unique<TableDistances>(TableDistances::EnTranches{}); }

}  // namespace

const TableDistances& TableDistances::Instance() {
    static const std::unique_ptr<const TableDistances> table = [] {
        std::unique_ptr<TableDistances> t = LeChantier().Prend(Neuve);
        t->Poursuit(kPlateaux);
        return t;
    }();
    return *table;
}

bool TableDistances::PoursuitInstance(std::size_t plateaux) {
    return LeChantier().Poursuit(Neuve, [&](TableDistances& t) { return t.Poursuit(plateaux); });
}

int TableDistances::Numero(std::uint32_t grandes) const {
    if (grandes == 0) return -1;
    for (std::uint32_t i = Hache(grandes);; i = (i + 1) & (kPlaces - 1)) {
        if (places_[i].grandes == grandes) return static_cast<int>(places_[i].numero);
        if (places_[i].grandes == 0) return -1;
    }
}

std::size_t TableDistances::IndexDe(std::uint32_t numero, std::uint32_t vides) const {
    const std::uint32_t libres = libres_[numero];
    const std::uint32_t e1 = static_cast<std::uint32_t>(std::countr_zero(vides));
    const std::uint32_t e2 = static_cast<std::uint32_t>(std::countr_zero(vides & (vides - 1)));
    const auto r1 = static_cast<std::uint32_t>(std::popcount(libres & ((1u << e1) - 1)));
    const auto r2 = static_cast<std::uint32_t>(std::popcount(libres & ((1u << e2) - 1)));
    return 15 * std::size_t{numero} + RangDePaire(r1, r2);
}

std::uint32_t TableDistances::VidesA(std::size_t index) const {
    const std::uint32_t libres = libres_[index / 15];
    const auto& r = kPairesLocales[index % 15];
    return 1u << CaseDeRang(libres, r[0]) | 1u << CaseDeRang(libres, r[1]);
}

std::size_t TableDistances::Index(const TJeu& jeu) const {
    if (jeu.size() != kCases) return kPlateaux;
    const std::uint32_t vides = VidesDe(jeu);
    std::uint32_t cle = 0;
    if (std::popcount(vides) != 2) return kPlateaux;
    for (const Piece& piece : kPieces) {
        if (piece.genre() == Genre::Simple) continue;
        const std::size_t p = jeu.vue().find(piece.lettre);
        // A tall piece's top cell is never on the last row: it has 16 bits.
        if (p == std::string_view::npos || (piece.genre() == Genre::Vertical && p >= kCases - kColonnes))
            return kPlateaux;
        cle |= CleDePiece(piece.genre(), static_cast<std::uint32_t>(p));
    }
    const int numero = Numero(cle);
    if (numero < 0 || (vides & ~libres_[static_cast<std::size_t>(numero)]) != 0) return kPlateaux;
    return IndexDe(static_cast<std::uint32_t>(numero), vides);
}

int TableDistances::Distance(const TJeu& jeu) const {
    const std::size_t i = Index(jeu);
    return i == kPlateaux ? kSansSortie : DistanceA(i);
}

TJeu TableDistances::Plateau(std::size_t index) const { return PlateauDe(cles_[index / 15], VidesA(index)); }

// The search admits the successors of a board in generation order and takes
// boards off its queue in the order admitted, so the boards at one depth come
// off in the lexicographic order of their first-found paths (pieces in
// generation order, then directions), and each board's first-found path is
// the lexicographically least of its shortest paths. By induction on depth:
// a board v at depth k is first admitted from the first of its neighbours at
// depth k - 1 in queue order, u, by the first move from u that reaches it;
// any shortest path to v is a shortest path to some neighbour u' at depth
// k - 1, not less than u's own (induction), which is not less than u's as u'
// comes no earlier; and when u' is u, its last move is not less either. The
// answer is the first solved board off the queue at the least depth D: the
// least of all shortest paths to the exit. Walking the table, a move belongs
// to a shortest path to the exit exactly when it leads from distance d to
// d - 1, and every such move can be completed to one; so taking at each step
// the first such move in generation order builds that same least path.
bool TableDistances::Avance(Parcours& e) const {
    if (e.distance <= 0) return false;
    for (std::size_t k = 0; k < kNombrePieces; ++k) {
        const Piece& piece = *PieceDeLettre(kOrdreGeneration[k]);
        const auto& pas = kTablePas.Depuis(piece.largeur, piece.hauteur, e.p[k] + 1);
        for (std::size_t d = 0; d < 4; ++d) {
            if ((pas[d].masque & ~e.vides) != 0) continue;
            const int q = CaseApres(e.p[k], kOrdreDirections[d]);
            const std::uint32_t vides = e.vides ^ pas[d].bascule;
            const std::uint32_t cle =
                e.cle + ChangementCle(piece.genre(), static_cast<std::uint32_t>(e.p[k]), static_cast<std::uint32_t>(q));
            const int numero = cle == e.cle ? static_cast<int>(e.numero) : Numero(cle);
            const std::size_t i = IndexDe(static_cast<std::uint32_t>(numero), vides);
            if (DistanceA(i) != e.distance - 1) continue;
            e.p[k] = static_cast<std::uint8_t>(q);
            e.vides = vides;
            e.cle = cle;
            e.numero = static_cast<std::uint32_t>(numero);
            e.distance -= 1;
            e.coup = CodeDe(k, d);
            return true;
        }
    }
    std::abort();  // a board at distance d > 0 has a neighbour at d - 1
}

bool TableDistances::Depart(const TJeu& jeu, Parcours& e) const {
    const std::size_t i = Index(jeu);
    if (i == kPlateaux || DistanceA(i) <= 0) return false;
    // Index reads only the big pieces' first cells and the empty cells; the
    // walk trusts every piece's cell, so the text must be that board exactly
    // (no single missing, no piece cut or lying down), or no move is looked up.
    const Places p = PlacesDe(jeu);
    if (JeuDePlaces(p) != jeu) return false;
    e = {p, VidesDe(jeu), cles_[i / 15], static_cast<std::uint32_t>(i / 15), DistanceA(i), kSansCoup};
    return true;
}

std::vector<TCoup> TableDistances::Coups(const TJeu& jeu) const {
    std::vector<TCoup> coups;
    Parcours e;
    if (!Depart(jeu, e)) return coups;
    coups.reserve(static_cast<std::size_t>(e.distance));
    while (Avance(e)) coups.push_back(TCoup::DeCode(e.coup));
    return coups;
}

TCoup TableDistances::ProchainCoup(const TJeu& jeu) const {
    Parcours e;
    if (!Depart(jeu, e)) return TCoup{};
    Avance(e);
    return TCoup::DeCode(e.coup);
}

int TableDistances::DistanceMax() const {
    int d = kSansSortie;
    for (std::size_t i = 0; i < kPlateaux; ++i) d = std::max(d, DistanceA(i));
    return d;
}

std::vector<TJeu> TableDistances::PlusLointains() const {
    std::vector<TJeu> loin;
    const int d = DistanceMax();
    for (std::size_t i = 0; i < kPlateaux; ++i)
        if (d >= 0 && DistanceA(i) == d) loin.push_back(Plateau(i));
    std::sort(loin.begin(), loin.end(), [](const TJeu& x, const TJeu& y) { return x.vue() < y.vue(); });
    return loin;
}

namespace {

AnalyseEspace Calcule() {
    const TableDistances& t = TableDistances::Instance();
    AnalyseEspace a{};
    a.plateaux = kPlateaux;
    a.distanceMax = kSansSortie;
    for (std::size_t i = 0; i < kPlateaux; ++i) {
        const int d = t.DistanceA(i);
        if (d < 0) continue;
        ++a.avecSolution;
        if (static_cast<std::size_t>(d) >= a.parDistance.size()) a.parDistance.resize(static_cast<std::size_t>(d) + 1);
        ++a.parDistance[static_cast<std::size_t>(d)];
        a.distanceMax = std::max(a.distanceMax, d);
    }
    a.sansSolution = a.plateaux - a.avecSolution;
    a.distanceDepart = t.Distance(kJeuInitial);

    // Components by flood fill; a component reaches the exit when its boards
    // have a distance (all of them do then).
    std::vector<bool> vu(kPlateaux, false);
    std::vector<std::size_t> file;
    file.reserve(kPlateaux);
    for (std::size_t s = 0; s < kPlateaux; ++s) {
        if (vu[s]) continue;
        vu[s] = true;
        file.clear();
        file.push_back(s);
        for (std::size_t k = 0; k < file.size(); ++k)
            t.Voisins(file[k], [&](std::size_t v) {
                if (!vu[v]) vu[v] = true, file.push_back(v);
            });
        a.taillesComposantes.push_back(file.size());
        a.composantesAvecSortie += t.DistanceA(s) >= 0;
    }
    a.composantes = a.taillesComposantes.size();
    std::sort(a.taillesComposantes.begin(), a.taillesComposantes.end(), std::greater<>());

    a.plusLointains = t.PlusLointains();
    return a;
}

}  // namespace

const AnalyseEspace& Analyse() {
    static const AnalyseEspace a = Calcule();
    return a;
}

}  // namespace vorel
