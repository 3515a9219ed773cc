// SPDX-License-Identifier: MIT
// The levels and the board of the day, against the distance table, the
// search and plain computations over position texts written here: the
// board of the day is worked out again from its rule, over the boards that
// test::TousLesPlateaux lists, with a hash and a calendar of this file's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "board/verification.h"
#include "plateaux.h"
#include "solveur/distances.h"
#include "solveur/niveaux.h"
#include "solveur/solveur.h"

namespace vorel {
namespace {

// The tall pieces all A, the singles all G: one text for boards that differ
// only by exchanges of pieces of one shape.
std::string Semblable(std::string t) {
    for (char& c : t) {
        if (c == 'C' || c == 'D' || c == 'F') c = 'A';
        if (c == 'H' || c == 'I' || c == 'J') c = 'G';
    }
    return t;
}

using test::EnOrdreDeLecture;
using test::Suivants;

// Where the big pieces stand: the board with singles and empty cells blanked.
std::string Grandes(std::string t) {
    for (char& c : t)
        if (c == kVide || c == 'G' || c == 'H' || c == 'I' || c == 'J') c = '.';
    return Semblable(t);
}

TEST(Niveaux, ListeEtChapitres) {
    const std::vector<Niveau>& n = Niveaux();
    const TableDistances& table = TableDistances::Instance();
    ASSERT_GE(n.size(), 60u);
    EXPECT_EQ(&n, &Niveaux()) << "built once";
    // The first levels are short, the last one as far as any board goes.
    EXPECT_GE(n.front().optimum, 6);
    EXPECT_LE(n.front().optimum, 12);
    EXPECT_EQ(n.back().optimum, table.DistanceMax());
    EXPECT_EQ(n.back().optimum, 126);
    EXPECT_EQ(n.front().chapitre, 1);
    EXPECT_EQ(n.back().chapitre, NombreChapitres());
    for (std::size_t i = 0; i < n.size(); ++i) {
        SCOPED_TRACE("niveau " + std::to_string(i + 1) + " " + n[i].jeu.str());
        EXPECT_EQ(n[i].numero, static_cast<int>(i) + 1);
        if (i == 0) continue;
        // Rising optimum: within a chapter and from one chapter to the next.
        EXPECT_GT(n[i].optimum, n[i - 1].optimum);
        EXPECT_TRUE(n[i].chapitre == n[i - 1].chapitre || n[i].chapitre == n[i - 1].chapitre + 1);
    }
    for (int c = 1; c <= NombreChapitres(); ++c) {
        const std::string nom = NomChapitre(c);
        EXPECT_EQ(nom.rfind("Chapitre " + std::to_string(c) + " : ", 0), 0u) << nom;
        EXPECT_GT(nom.size(), 12u) << nom;
        EXPECT_TRUE(std::any_of(n.begin(), n.end(), [c](const Niveau& v) { return v.chapitre == c; }));
    }
    EXPECT_EQ(NomChapitre(0), "");
    EXPECT_EQ(NomChapitre(NombreChapitres() + 1), "");
}

TEST(Niveaux, ChaqueNiveau) {
    const TableDistances& table = TableDistances::Instance();
    std::set<std::string> semblables, grandes;
    for (const Niveau& v : Niveaux()) {
        const std::string jeu = v.jeu.str();
        SCOPED_TRACE("niveau " + std::to_string(v.numero) + " " + jeu);
        EXPECT_FALSE(VerifiePosition(jeu).has_value()) << "a board of the game";
        EXPECT_EQ(jeu, EnOrdreDeLecture(jeu)) << "lettered as the game letters its pieces";
        EXPECT_FALSE(EstResolu(v.jeu)) << "the square already at the exit";
        EXPECT_GT(v.optimum, 0);
        EXPECT_EQ(v.optimum, table.Distance(v.jeu));
        EXPECT_TRUE(semblables.insert(Semblable(jeu)).second) << "the same board as another level";
        EXPECT_TRUE(grandes.insert(Grandes(jeu)).second) << "the big pieces as in another level";
    }
    // No level one slide from another, pieces of one shape alike.
    for (const Niveau& v : Niveaux())
        for (const std::string& s : Suivants(v.jeu.str()))
            EXPECT_EQ(semblables.count(Semblable(s)), 0u) << v.jeu.str() << " -> " << s;
}

TEST(Niveaux, OptimumSelonLaRecherche) {
    const std::vector<Niveau>& n = Niveaux();
    JournalMuet muet;
    for (const std::size_t i : {std::size_t{0}, std::size_t{9}, std::size_t{22}, std::size_t{37}, n.size() - 2,
                                n.size() - 1}) {
        SCOPED_TRACE("niveau " + std::to_string(n[i].numero) + " " + n[i].jeu.str());
        EXPECT_EQ(static_cast<int>(Cherche(n[i].jeu, muet, false).size()), n[i].optimum);
    }
}

TEST(Niveaux, DepartASaPlace) {
    const std::vector<Niveau>& n = Niveaux();
    const auto depart = std::find_if(n.begin(), n.end(), [](const Niveau& v) { return v.jeu == kJeuInitial; });
    ASSERT_NE(depart, n.end());
    EXPECT_EQ(depart->optimum, 116);
    // Where its optimum puts it among the others.
    const auto avant = std::count_if(n.begin(), n.end(), [](const Niveau& v) { return v.optimum < 116; });
    EXPECT_EQ(depart->numero, avant + 1);
    EXPECT_EQ(std::count_if(n.begin(), n.end(), [](const Niveau& v) { return v.jeu == kJeuInitial; }), 1);
}

// The levels as vorel-solveur --niveaux writes them.
std::string NiveauxEnTexte() {
    std::string t;
    for (const Niveau& n : Niveaux())
        t += std::to_string(n.numero) + ' ' + std::to_string(n.chapitre) + ' ' + n.jeu.str() + ' ' +
             std::to_string(n.optimum) + '\n';
    return t;
}

// All 60 levels, written down: a change to any rule of their choice (the
// empty cells that touch, not across a row's end, among them) shows here,
// where the build a slice at a time is only compared with the build at once.
constexpr std::string_view kSoixanteNiveaux =
    "1 1 EEACGHACDIBBDFBBJF** 8\n"
    "2 1 EE**GACDHACDIFBBJFBB 10\n"
    "3 1 EEACGDACHDBBFIBBFJ** 12\n"
    "4 1 *AGC*AHCEEIJDFBBDFBB 14\n"
    "5 1 GAHI*AJC*EECBBDFBBDF 16\n"
    "6 1 **ACDFACDFBBGHBBEEIJ 18\n"
    "7 1 GAH*CAI*CEEJDFBBDFBB 20\n"
    "8 1 EE**ABBGABBHCIDFCJDF 22\n"
    "9 1 GEE*BBH*BBACDFACDFIJ 24\n"
    "10 1 GHI*ACJ*ACEEDFBBDFBB 26\n"
    "11 2 ACGHACIJDFEEDFBB**BB 28\n"
    "12 2 GHBBEEBBAC**ACDFIJDF 30\n"
    "13 2 EEBBAGBBAHCD*FCD*FIJ 32\n"
    "14 2 EEBBA*BBA*GCDHFCDIFJ 34\n"
    "15 2 AGCDAHCDBBIFBBJFEE** 36\n"
    "16 2 AC*GAC*HBBDFBBDFEEIJ 38\n"
    "17 2 *ACG*ACHBBDFBBDFEEIJ 40\n"
    "18 2 EEAG**ACBBHCBBDFIJDF 42\n"
    "19 2 GHIACD*ACD*FBBJFBBEE 44\n"
    "20 2 **GACHIACDBBFDBBFJEE 46\n"
    "21 3 ACEEACBB*DBB*DFGHIFJ 48\n"
    "22 3 GHBBACBBACEEDFI*DFJ* 50\n"
    "23 3 **ACGHACIBBDFBBDFJEE 52\n"
    "24 3 BB*ABB*AGHEECDFICDFJ 54\n"
    "25 3 BBA*BBA*GHEECDIFCDJF 56\n"
    "26 3 A*GCA*HCBBIJBBDFEEDF 58\n"
    "27 3 *AGH*AICBBJCBBDFEEDF 60\n"
    "28 3 BBGABBHAIJEE*CDF*CDF 62\n"
    "29 3 G*ACD*ACDHBBFIBBFEEJ 64\n"
    "30 3 GHBBACBBAC**IJDFEEDF 66\n"
    "31 4 BBGHBB*IAC*JACDFEEDF 68\n"
    "32 4 BBACBBACGHI*DFJ*DFEE 70\n"
    "33 4 G**ACBBACBBDFHIDFJEE 72\n"
    "34 4 BBGABBHAEECD*FCD*FIJ 74\n"
    "35 4 BBG*BBH*ACDFACDFIJEE 76\n"
    "36 4 ACBBACBBG*DFH*DFIJEE 78\n"
    "37 4 ACBBACBBDFGHDFIJ**EE 80\n"
    "38 4 GBBAHBBAEECDIFCDJF** 82\n"
    "39 4 BBAGBBACDHICDJ*FEE*F 84\n"
    "40 4 AGBBAHBBCID*CFD*JFEE 86\n"
    "41 5 BBGHBBACD*ACD*IFJEEF 88\n"
    "42 5 GA**CABBCDBBHDIFEEJF 90\n"
    "43 5 GABBHABB*CDF*CDFIEEJ 92\n"
    "44 5 AGBBAHBBCDF*CDF*IEEJ 94\n"
    "45 5 ABBGABBCD*FCD*FHIEEJ 96\n"
    "46 5 BBACBBACEEDF*GDF*HIJ 98\n"
    "47 5 GHBBIJBBACEEACDF**DF 100\n"
    "48 5 GABB*ABB*EECHDFCIDFJ 102\n"
    "49 5 *BBA*BBACEEDCFGDHFIJ 104\n"
    "50 5 ABBCABBCEE*GHD*FIDJF 106\n"
    "51 6 ABBCABBCGDEEHDFI**FJ 108\n"
    "52 6 GHIJBBEEBB**ACDFACDF 110\n"
    "53 6 ABBCABBCGHEE*DIF*DJF 112\n"
    "54 6 ACBBACBBDGHIDFEEJF** 114\n"
    "55 6 ABBCABBCDEEFDGHFI**J 116\n"
    "56 6 ABBGABBCEEDCFHDIFJ** 118\n"
    "57 6 GBBACBBACDEE*DHF*IJF 120\n"
    "58 6 GBBA*BBA*CEEDCHFDIJF 122\n"
    "59 6 ABB*ABB*EECGDHCFDIJF 124\n"
    "60 6 BBA*BBA*GCEEDCHFDIJF 126\n";

TEST(Niveaux, LesSoixante) { EXPECT_EQ(NiveauxEnTexte(), kSoixanteNiveaux); }

// Both lists as text, the levels and the board of the day for a few dates.
std::string EnTexte() {
    std::string t = NiveauxEnTexte();
    for (const auto& [a, m, j] : {std::tuple{2026, 12, 14}, std::tuple{2028, 2, 29}, std::tuple{2026, 1, 1}}) {
        const std::optional<Niveau> n = PlateauDuJour(a, m, j);
        t += n ? n->jeu.str() + ' ' + std::to_string(n->optimum) + '\n' : "-\n";
    }
    return t;
}

// What the child process of the test below writes on its error output,
// against the lists built at once in this process: worked out only when
// matched, so that the child, which runs the test's body again, does not
// build them first.
class CommeConstruitesDUnCoup : public ::testing::MatcherInterface<const std::string&> {
public:
    bool MatchAndExplain(const std::string& sortie, ::testing::MatchResultListener* l) const override {
        const std::string attendu = std::to_string(kPlateaux / 15 / 61) + '\n' + EnTexte();
        if (sortie != attendu) *l << "expected:\n" << attendu;
        return sortie == attendu;
    }
    void DescribeTo(std::ostream* os) const override { *os << "the slices' count and the lists built at once"; }
};

// Built a slice at a time, in a process of its own where nothing asked for
// them before, the lists are those built at once, and no slice goes further
// than it was allowed: 4,392 arrangements of the big pieces, 61 a slice, make
// 72 slices, and 62 would make 71.
TEST(NiveauxDeathTest, EnTranches) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::size_t tranches = 1;
            while (!PoursuitNiveaux(61)) ++tranches;
            std::cerr << tranches << '\n' << EnTexte() << std::flush;
            std::exit(PoursuitNiveaux(1) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), ::testing::MakeMatcher(new CommeConstruitesDUnCoup));
}

// The board of the day, from its rule, written again here.
std::uint64_t Finaliseur(std::uint64_t x) {  // SplitMix64's
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t Fnv1a(const std::string& t) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const unsigned char c : t) h = (h ^ c) * 1099511628211ULL;
    return h;
}

struct Candidat {
    std::string jeu, semblable;
    std::uint64_t cle;
    int distance;
};

const std::vector<Candidat>& Candidats() {
    static const std::vector<Candidat> c = [] {
        std::vector<Candidat> v;
        const TableDistances& table = TableDistances::Instance();
        for (const std::string& p : test::TousLesPlateaux())
            if (const int d = table.Distance(p); d >= 40) v.push_back({p, Semblable(p), Fnv1a(Semblable(p)), d});
        return v;
    }();
    return c;
}

// The order of a weekday's band (0 for Monday).
std::vector<const Candidat*> OrdreDeBande(int w) {
    std::vector<std::pair<std::uint64_t, const Candidat*>> rangs;
    const std::uint64_t graine = Finaliseur(static_cast<std::uint64_t>(w + 1));
    for (const Candidat& c : Candidats())
        if (c.distance >= kBandesDeLaSemaine[static_cast<std::size_t>(w)].min &&
            c.distance <= kBandesDeLaSemaine[static_cast<std::size_t>(w)].max)
            rangs.emplace_back(Finaliseur(c.cle ^ graine), &c);
    std::sort(rangs.begin(), rangs.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second->semblable) < std::tie(b.first, b.second->semblable);
    });
    std::vector<const Candidat*> o;
    for (const auto& r : rangs) o.push_back(r.second);
    return o;
}

Date DateDe(const std::chrono::year_month_day& d) {
    return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
            static_cast<int>(static_cast<unsigned>(d.day()))};
}

// Every day from n° 1 to the end of 2030, with its number.
std::vector<std::pair<Date, int>> JoursJusquEn2030() {
    using namespace std::chrono;
    std::vector<std::pair<Date, int>> v;
    int n = 1;
    for (sys_days d = sys_days(2026y / December / 14); d <= sys_days(2030y / December / 31); d += days{1})
        v.emplace_back(DateDe(year_month_day(d)), n++);
    return v;
}

TEST(PlateauDuJour, SelonLaRegle) {
    using namespace std::chrono;
    const sys_days lundi1 = sys_days(year{1} / January / 1);  // a Monday: week 0
    ASSERT_EQ(weekday(lundi1), Monday);
    const std::vector<year_month_day> dates{
        2026y / December / 14, 2026y / December / 20, 2026y / December / 31, 2027y / January / 1,
        2027y / January / 4,   2028y / February / 29, 2030y / June / 9,      year{9999} / December / 31};
    for (const year_month_day& d : dates) {
        const Date date = DateDe(d);
        SCOPED_TRACE(std::to_string(date.annee) + "-" + std::to_string(date.mois) + "-" + std::to_string(date.jour));
        const int w = static_cast<int>(weekday(sys_days(d)).iso_encoding()) - 1;
        const std::vector<const Candidat*> ordre = OrdreDeBande(w);
        const auto semaine = static_cast<std::size_t>((sys_days(d) - lundi1).count() / 7);
        const Candidat& attendu = *ordre[semaine % ordre.size()];
        const std::optional<Niveau> p = PlateauDuJour(date);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(Semblable(p->jeu.str()), attendu.semblable);
        EXPECT_EQ(p->jeu.str(), EnOrdreDeLecture(attendu.jeu));
        EXPECT_EQ(p->optimum, attendu.distance);
        EXPECT_EQ(p->numero, (sys_days(d) - sys_days(2026y / December / 14)).count() + 1);
        EXPECT_EQ(p->chapitre, 0);
        EXPECT_EQ(JourDeLaSemaine(date), w);
    }
    // Written down once, as the command line and the page must give it too.
    EXPECT_EQ(PlateauDuJour(2026, 12, 14)->jeu.str(), "**EEACBBACBBGDHFIDJF");
    EXPECT_EQ(PlateauDuJour(2026, 12, 14)->optimum, 42);
}

// The day's number, one more each day, across a year's end and a leap day,
// and the date of a number back.
TEST(PlateauDuJour, Numeros) {
    const std::pair<Date, int> cas[] = {
        {{2026, 12, 14}, 1},  {{2026, 12, 31}, 18}, {{2027, 1, 1}, 19},   {{2027, 1, 4}, 22},
        {{2028, 2, 28}, 442}, {{2028, 2, 29}, 443}, {{2028, 3, 1}, 444},  {{2027, 12, 31}, 383},
        {{2028, 1, 1}, 384},  {{2026, 12, 13}, 0},  {{2027, 2, 29}, 0},   {{1, 1, 1}, 0},
    };
    for (const auto& [d, n] : cas) {
        EXPECT_EQ(NumeroDuJour(d), n) << d.annee << "-" << d.mois << "-" << d.jour;
        if (n > 0) {
            EXPECT_EQ(DateDuNumero(n), d) << n;
        }
    }
    for (const auto& [d, n] : JoursJusquEn2030()) {
        ASSERT_EQ(NumeroDuJour(d), n);
        ASSERT_EQ(DateDuNumero(n), d);
    }
    EXPECT_FALSE(DateDuNumero(0).has_value());
    EXPECT_FALSE(DateDuNumero(-5).has_value());
    const int dernier = NumeroDuJour({9999, 12, 31});
    EXPECT_GT(dernier, 0);
    EXPECT_TRUE(DateDuNumero(dernier).has_value());
    EXPECT_FALSE(DateDuNumero(dernier + 1).has_value());
}

// Every day to the end of 2030: its optimum in its weekday's band, so that
// each week rises from Monday to Sunday, and no board twice within 365 days.
TEST(PlateauDuJour, LaSemaineMonteSansRepetition) {
    const TableDistances& table = TableDistances::Instance();
    std::map<std::string, int> dernierJour;
    int precedent = 0;
    for (const auto& [d, n] : JoursJusquEn2030()) {
        SCOPED_TRACE("n° " + std::to_string(n));
        const std::optional<Niveau> p = PlateauDuJour(d);
        ASSERT_TRUE(p.has_value());
        const int w = JourDeLaSemaine(d);
        ASSERT_GE(w, 0);
        EXPECT_GE(p->optimum, kBandesDeLaSemaine[static_cast<std::size_t>(w)].min);
        EXPECT_LE(p->optimum, kBandesDeLaSemaine[static_cast<std::size_t>(w)].max);
        EXPECT_EQ(p->optimum, table.Distance(p->jeu));
        if (w > 0) {
            EXPECT_GT(p->optimum, precedent);
        }
        precedent = p->optimum;
        const std::string s = Semblable(p->jeu.str());
        if (const auto vu = dernierJour.find(s); vu != dernierJour.end()) {
            EXPECT_GE(n - vu->second, 365);
        }
        dernierJour[s] = n;
    }
    // Each band holds enough boards for more than a year of its weekday.
    for (int w = 0; w < 7; ++w) {
        EXPECT_EQ(TailleDeBande(w), OrdreDeBande(w).size()) << w;
        EXPECT_GE(TailleDeBande(w), 53u) << w;
    }
    EXPECT_EQ(TailleDeBande(7), 0u);
    EXPECT_EQ(PlateauDuJour(2026, 3, 5), std::nullopt);  // before n° 1
}

TEST(PlateauDuJour, DatesRefusees) {
    const std::vector<std::tuple<int, int, int>> dates{
        {2027, 2, 30}, {2027, 13, 1}, {2027, 0, 1},  {2027, 1, 0},    {2027, 4, 31}, {2027, 2, 29},
        {2100, 2, 29}, {0, 1, 1},     {10000, 1, 1}, {-2027, 12, 14}, {2027, 12, 32}, {2027, -1, 5},
        {2026, 12, 13}, {1, 1, 1}};
    for (const auto& [a, m, j] : dates) {
        SCOPED_TRACE(std::to_string(a) + "-" + std::to_string(m) + "-" + std::to_string(j));
        EXPECT_FALSE(PlateauDuJour(a, m, j).has_value());
        EXPECT_EQ(NumeroDuJour({a, m, j}), 0);
    }
    EXPECT_EQ(JourDeLaSemaine({2027, 2, 29}), -1);
    EXPECT_TRUE(PlateauDuJour(2028, 2, 29).has_value());
    EXPECT_TRUE(PlateauDuJour(9999, 12, 31).has_value());
    // Numbers past the calendar's last day are none, not a wrapped year.
    const int dernier = NumeroDuJour({9999, 12, 31});
    ASSERT_TRUE(DateDuNumero(dernier).has_value());
    EXPECT_EQ(TexteDate(*DateDuNumero(dernier)), "9999-12-31");
    EXPECT_FALSE(DateDuNumero(dernier + 1).has_value());
    EXPECT_FALSE(DateDuNumero(24000000).has_value());
}

}  // namespace
}  // namespace vorel
