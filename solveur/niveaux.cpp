// SPDX-License-Identifier: MIT
// The levels and the board of the day.
//
// Both lists are drawn from every board of the piece set with a known exact
// distance to the exit, taken up to exchanges of pieces of one shape (each
// board once, by its canonical text: tall pieces A, singles G), and never a
// board with the square already at the exit (distance 0). A board is given
// with the game's letters: the tall pieces A C D F and the singles G H I J
// in reading order (row by row, left to right). The rules below depend on
// the distance table's values only, not on the order in which the boards
// are enumerated, so every build gives the same lists.
//
// Levels. 60 levels in 6 chapters of 10; level k (1..60) has the optimum
// 6 + 2k: 8, 10, ..., 126, the farthest distance. Optima two apart mean that
// no two levels are the same board or one move apart (a move changes the
// distance by at most one). Level 55 (optimum 116) is the home board
// "ABBCABBCDEEFDGHFI**J". Every other level, in increasing order, takes among
// the boards at its optimum:
//   1. only those whose big pieces (square, wide piece, tall pieces) stand
//      where they stand in no level chosen before nor in the home board, so
//      that levels are not the same picture with the singles shuffled;
//   2. those whose two empty cells touch (side by side or one above the
//      other), as in the home board, if there are any;
//   3. the least Melange64(Fnv64(canonical text)), which picks among the rest
//      with no bias to any corner of the board, so that levels vary; the
//      canonical text decides a tie.
//
// Board of the day. Dates are in the proleptic Gregorian calendar, years 1
// to 9999; the first board of the day, n° 1, is that of 2026-12-14 (a
// Monday), and there is none before. Each weekday w (0 for Monday to 6 for
// Sunday) draws from its band of optima, kBandesDeLaSemaine[w]: Monday 40 to
// 49, Tuesday 50 to 59, ... Saturday 90 to 99, Sunday 100 to 126. In band w
// each board gets the rank Melange64(Fnv64(canonical text) ^ Melange64(w +
// 1)); sorted by rank (then canonical text), they are the band's order. The
// date that is the weekday w of week k (weeks counted from Monday 0001-01-01,
// week 0) gets the board k modulo the band's size of that order. The bands
// hold 1,974 boards at the least, so that a board comes back at the earliest
// 1,974 weeks later, and the same date gives the same board everywhere.
//
// Fnv64 is FNV-1a over the 20 bytes of the text (offset 0xcbf29ce484222325,
// prime 0x100000001b3); Melange64 is SplitMix64's finaliser.
#include "niveaux.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "canonique.h"
#include "chantier.h"
#include "distances.h"

namespace vorel {

namespace {

constexpr int kNiveaux = 60;
constexpr int kParChapitre = 10;
constexpr int kChapitres = kNiveaux / kParChapitre;
constexpr int kPremierOptimum = 8;
constexpr int kPasOptimum = 2;
constexpr int kDistanceDuJour = kBandesDeLaSemaine.front().min;

constexpr std::array<const char*, kChapitres> kNomsChapitres{
    "premiers pas", "échauffement", "réflexion", "persévérance", "maîtrise", "sommets"};

std::uint64_t Melange64(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

std::uint64_t Fnv64(const TJeu& t) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (int i = 0; i < t.size(); ++i) {
        h ^= static_cast<unsigned char>(t[i]);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// The board with its tall pieces lettered A and its singles G: one text for
// all the boards that differ by exchanges of pieces of one shape.
TJeu TexteCanonique(TJeu t) {
    for (int i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == 'C' || c == 'D' || c == 'F') t[i] = 'A';
        else if (c == 'H' || c == 'I' || c == 'J') t[i] = 'G';
    }
    return t;
}

// The two empty cells side by side or one above the other.
bool VidesVoisines(const TJeu& t) {
    const auto i = static_cast<int>(t.vue().find(kVide));
    const auto j = static_cast<int>(t.vue().find(kVide, static_cast<std::size_t>(i) + 1));
    return (j == i + 1 && i % kColonnes != kColonnes - 1) || j == i + kColonnes;
}

// A candidate of the board of the day.
struct Candidat {
    TJeu jeu;
    std::uint64_t cle;  // Fnv64 of its canonical text
    int distance;
};

struct Listes {
    std::vector<Niveau> niveaux;
    std::vector<Candidat> candidats;
};

// Both lists from one pass over the distance table, taken a slice of
// arrangements (15 boards each) at a time (the page wants them at start-up
// and must keep answering), then the levels chosen. Every board with an exit
// that is not at it goes by; only those the lists may take are written out.
class Construction {
public:
    Construction() : parNiveau_(kNiveaux) { listes_.candidats.reserve(kPlateaux / 2); }

    // Goes at most `arrangements` arrangements further; true once the lists
    // are complete.
    bool Poursuit(std::size_t arrangements) {
        const TableDistances& table = TableDistances::Instance();
        const std::size_t fin = suivant_ + std::min(arrangements, (kPlateaux - suivant_) / 15) * 15;
        for (; suivant_ < fin; ++suivant_) {
            const int d = table.DistanceA(suivant_);
            if (d <= 0) continue;
            const int k = (d - kPremierOptimum) / kPasOptimum;
            const bool niveau = d >= kPremierOptimum && (d - kPremierOptimum) % kPasOptimum == 0 && k < kNiveaux;
            if (d < kDistanceDuJour && !niveau) continue;
            const TJeu jeu = table.Plateau(suivant_);
            if (d >= kDistanceDuJour) listes_.candidats.push_back({jeu, Fnv64(TexteCanonique(jeu)), d});
            if (niveau) parNiveau_[static_cast<std::size_t>(k)].push_back({jeu, Arrangement(suivant_)});
        }
        if (suivant_ < kPlateaux) return false;
        if (listes_.niveaux.empty()) Choisit(table.Distance(kJeuInitial), Arrangement(table.Index(kJeuInitial)));
        return true;
    }

    Listes Prend() && {
        Poursuit(kPlateaux);
        return std::move(listes_);
    }

private:
    // The big pieces' arrangement of a board, by its index in the table.
    static std::uint32_t Arrangement(std::size_t index) { return static_cast<std::uint32_t>(index / 15); }

    void Choisit(int optimumDepart, std::uint32_t arrangementDepart) {
        std::vector<std::uint32_t> prises{arrangementDepart};
        std::vector<Niveau>& niveaux = listes_.niveaux;
        niveaux.reserve(kNiveaux);
        for (int k = 1; k <= kNiveaux; ++k) {
            const int optimum = kPremierOptimum + kPasOptimum * (k - 1);
            const int chapitre = (k - 1) / kParChapitre + 1;
            if (optimum == optimumDepart) {
                niveaux.push_back({k, chapitre, kJeuInitial, optimum});
                continue;
            }
            // The rule's order, criteria 2 and 3 (see the top of the file),
            // the hash computed only when the empty cells tie.
            const Choix* choisi = nullptr;
            bool videsVoisines = false;
            std::uint64_t melange = 0;
            TJeu canonique;
            for (const Choix& c : parNiveau_[static_cast<std::size_t>(k - 1)]) {
                if (std::find(prises.begin(), prises.end(), c.grandes) != prises.end()) continue;
                const bool v = VidesVoisines(c.jeu);
                if (choisi != nullptr && v != videsVoisines && !v) continue;
                const TJeu t = TexteCanonique(c.jeu);
                const std::uint64_t m = Melange64(Fnv64(t));
                const bool apres = m > melange || (m == melange && t.vue() >= canonique.vue());
                if (choisi != nullptr && v == videsVoisines && apres) continue;
                choisi = &c;
                videsVoisines = v;
                canonique = t;
                melange = m;
            }
            // The table has boards at every distance from 1 to 126.
            if (choisi == nullptr) std::abort();
            prises.push_back(choisi->grandes);
            niveaux.push_back({k, chapitre, choisi->jeu, optimum});
        }
        std::vector<std::vector<Choix>>().swap(parNiveau_);
    }

    struct Choix {
        TJeu jeu;
        std::uint32_t grandes;  // its arrangement
    };
    std::size_t suivant_ = 0;  // the next board, by its index in the table
    std::vector<std::vector<Choix>> parNiveau_;  // the boards at each level's optimum
    Listes listes_;
};

// The lists' build while it goes a slice at a time, until LesListes() takes
// it over.
Chantier<Construction>& LeChantier() {
    static Chantier<Construction> c;
    return c;
}
std::unique_ptr<Construction> Neuve() { return std::make_unique<Construction>(); }

// Built once, on the first call of either list; thread-safe.
const Listes& LesListes() {
    static const Listes listes = std::move(*LeChantier().Prend(Neuve)).Prend();
    return listes;
}

}  // namespace

bool PoursuitNiveaux(std::size_t arrangements) {
    return LeChantier().Poursuit(Neuve, [&](Construction& c) { return c.Poursuit(arrangements); });
}

const std::vector<Niveau>& Niveaux() {
    return LesListes().niveaux;
}

int NombreNiveaux() { return kNiveaux; }

int NombreChapitres() { return kChapitres; }

std::string NomChapitre(int chapitre) {
    if (chapitre < 1 || chapitre > kChapitres) return {};
    return "Chapitre " + std::to_string(chapitre) + " : " + kNomsChapitres[static_cast<std::size_t>(chapitre - 1)];
}

namespace {

// The date as a day count, if it is one of years 1 to 9999.
std::optional<std::chrono::sys_days> Jours(const Date& d) {
    using namespace std::chrono;
    if (d.annee < 1 || d.annee > 9999 || d.mois < 1 || d.mois > 12 || d.jour < 1 || d.jour > 31) return std::nullopt;
    const year_month_day ymd{year{d.annee}, month{static_cast<unsigned>(d.mois)}, day{static_cast<unsigned>(d.jour)}};
    if (!ymd.ok()) return std::nullopt;
    return sys_days(ymd);
}

// The boards of each weekday's band, in the band's order.
const std::array<std::vector<const Candidat*>, 7>& Bandes() {
    static const std::array<std::vector<const Candidat*>, 7> bandes = [] {
        std::array<std::vector<std::pair<std::uint64_t, const Candidat*>>, 7> rangs;
        for (const Candidat& c : LesListes().candidats)
            for (std::size_t w = 0; w < kBandesDeLaSemaine.size(); ++w)
                if (c.distance >= kBandesDeLaSemaine[w].min && c.distance <= kBandesDeLaSemaine[w].max)
                    rangs[w].emplace_back(Melange64(c.cle ^ Melange64(w + 1)), &c);
        std::array<std::vector<const Candidat*>, 7> b;
        for (std::size_t w = 0; w < rangs.size(); ++w) {
            // The canonical text decides a tie of ranks; equal keys are that rare.
            std::sort(rangs[w].begin(), rangs[w].end(), [](const auto& x, const auto& y) {
                if (x.first != y.first) return x.first < y.first;
                return TexteCanonique(x.second->jeu).vue() < TexteCanonique(y.second->jeu).vue();
            });
            for (const auto& r : rangs[w]) b[w].push_back(r.second);
        }
        return b;
    }();
    return bandes;
}

}  // namespace

bool EstDate(const Date& d) { return Jours(d).has_value(); }

std::string TexteDate(const Date& d) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%04d-%02d-%02d", d.annee, d.mois, d.jour);
    return texte;
}

int NumeroDuJour(const Date& d) {
    const auto jours = Jours(d);
    if (!jours) return 0;
    const auto n = (*jours - *Jours(kPremierJour)).count() + 1;
    return n >= 1 ? static_cast<int>(n) : 0;
}

std::optional<Date> DateDuNumero(int n) {
    using namespace std::chrono;
    // Past the calendar's last day the year would wrap round.
    if (n < 1 || n > NumeroDuJour({9999, 12, 31})) return std::nullopt;
    const year_month_day ymd(*Jours(kPremierJour) + days{n - 1});
    const Date d{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day()))};
    if (!Jours(d)) return std::nullopt;
    return d;
}

int JourDeLaSemaine(const Date& d) {
    const auto jours = Jours(d);
    if (!jours) return -1;
    return static_cast<int>(std::chrono::weekday(*jours).iso_encoding()) - 1;
}

std::size_t TailleDeBande(int jourDeLaSemaine) {
    if (jourDeLaSemaine < 0 || jourDeLaSemaine >= static_cast<int>(kBandesDeLaSemaine.size())) return 0;
    return Bandes()[static_cast<std::size_t>(jourDeLaSemaine)].size();
}

std::optional<Niveau> PlateauAuHasard(int min, int max, std::uint64_t graine) {
    const TableDistances& table = TableDistances::Instance();
    if (min < 1 || max < min || min > table.DistanceMax() || graine > kGraineMax) return std::nullopt;
    // The boards in range by their index in the table, an order that every
    // build shares; the seed, mixed, picks one.
    std::size_t n = 0;
    for (std::size_t i = 0; i < kPlateaux; ++i)
        if (const int d = table.DistanceA(i); d >= min && d <= max) ++n;
    if (n == 0) return std::nullopt;
    std::size_t k = static_cast<std::size_t>(Melange64(graine ^ 0x6861736172642121ULL) % n);
    for (std::size_t i = 0; i < kPlateaux; ++i) {
        const int d = table.DistanceA(i);
        if (d < min || d > max) continue;
        if (k-- == 0) return Niveau{0, 0, table.Plateau(i), d};
    }
    return std::nullopt;
}

std::optional<Date> Aujourdhui() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    if (maintenant == static_cast<std::time_t>(-1) || localtime_r(&maintenant, &local) == nullptr) return std::nullopt;
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<Niveau> PlateauDuJour(const Date& d) {
    const int numero = NumeroDuJour(d);
    if (numero == 0) return std::nullopt;
    // Weeks from Monday 0001-01-01, the first day of the calendar.
    const Date origine{1, 1, 1};
    const auto semaine = static_cast<std::size_t>((*Jours(d) - *Jours(origine)).count() / 7);
    const std::vector<const Candidat*>& bande = Bandes()[static_cast<std::size_t>(JourDeLaSemaine(d))];
    const Candidat& c = *bande[semaine % bande.size()];
    return Niveau{numero, 0, c.jeu, c.distance};
}

}  // namespace vorel
