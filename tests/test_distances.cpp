// SPDX-License-Identifier: MIT
// The distance table and the figures of the whole piece set, against plain
// searches over position texts written here (test::Joue moves, a map of
// texts): nothing of the table's own numbering or move tables is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "plateaux.h"
#include "solveur/distances.h"
#include "solveur/solveur.h"

namespace vorel {
namespace {

using test::Suivants;
using test::EnOrdreDeLecture;

// A plain breadth-first search from a board to the square at the exit: its
// depth, or -1 once every board it can reach is seen.
int DistanceParRecherche(const std::string& depart) {
    std::unordered_map<std::string, int> vus{{EnOrdreDeLecture(depart), 0}};
    std::vector<std::string> file{depart};
    for (std::size_t t = 0; t < file.size(); ++t) {
        const int d = vus.at(EnOrdreDeLecture(file[t]));
        if (EstResolu(file[t])) return d;
        for (const std::string& s : Suivants(file[t]))
            if (vus.emplace(EnOrdreDeLecture(s), d + 1).second) file.push_back(s);
    }
    return kSansSortie;
}

// Letters the alike pieces of a board at random, so that moves of every
// letter are tried.
std::string Melange(const std::string& jeu, std::mt19937& g) {
    std::string hautes = "ACDF", simples = "GHIJ";
    std::shuffle(hautes.begin(), hautes.end(), g);
    std::shuffle(simples.begin(), simples.end(), g);
    std::string t = jeu;
    for (char& c : t) {
        if (const auto k = std::string("ACDF").find(c); k != std::string::npos) c = hautes[k];
        else if (const auto k2 = std::string("GHIJ").find(c); k2 != std::string::npos) c = simples[k2];
    }
    return t;
}

// The whole piece set worked out once over texts: each board's neighbours,
// components by flood fill, and the distances by a search from the solved
// boards of each component (slides can be undone: the graph has no direction).
struct Espace {
    std::vector<std::string> plateaux = test::TousLesPlateaux();
    std::unordered_map<std::string, std::size_t> indice;
    std::vector<int> distance, composante;
    std::vector<std::size_t> tailles;

    Espace() {
        for (std::size_t i = 0; i < plateaux.size(); ++i) indice[plateaux[i]] = i;
        std::vector<std::vector<std::size_t>> voisins(plateaux.size());
        for (std::size_t i = 0; i < plateaux.size(); ++i)
            for (const std::string& s : Suivants(plateaux[i])) voisins[i].push_back(indice.at(EnOrdreDeLecture(s)));
        distance.assign(plateaux.size(), kSansSortie);
        composante.assign(plateaux.size(), -1);
        for (std::size_t s = 0; s < plateaux.size(); ++s) {
            if (composante[s] >= 0) continue;
            const int c = static_cast<int>(tailles.size());
            std::vector<std::size_t> membres{s};
            composante[s] = c;
            for (std::size_t k = 0; k < membres.size(); ++k)
                for (std::size_t v : voisins[membres[k]])
                    if (composante[v] < 0) composante[v] = c, membres.push_back(v);
            tailles.push_back(membres.size());
            std::vector<std::size_t> file;
            for (std::size_t m : membres)
                if (EstResolu(plateaux[m])) distance[m] = 0, file.push_back(m);
            for (std::size_t k = 0; k < file.size(); ++k)
                for (std::size_t v : voisins[file[k]])
                    if (distance[v] < 0) distance[v] = distance[file[k]] + 1, file.push_back(v);
        }
    }
};

const Espace& LEspace() {
    static const Espace e;
    return e;
}

// The moves of the search, first move first.
std::vector<TCoup> CoupsDeLaRecherche(const std::string& jeu) {
    JournalMuet muet;
    return Cherche(TJeu(jeu), muet, false);
}

using test::Texte;

TEST(Distances, DepartEtBordsDeLEspace) {
    const TableDistances& t = TableDistances::Instance();
    EXPECT_EQ(&t, &TableDistances::Instance());
    EXPECT_EQ(t.Distance(kJeuInitial), 116);
    EXPECT_EQ(t.Distance("CAFDCAFDEEIHGBB*JBB*"), 0);   // solved
    EXPECT_EQ(t.Distance("CAFDCAFDEEIHG*BBJ*BB"), 1);   // one slide left of it
    EXPECT_TRUE(t.Coups("CAFDCAFDEEIHGBB*JBB*").empty());
    EXPECT_TRUE(t.ProchainCoup("CAFDCAFDEEIHGBB*JBB*").empty());
    EXPECT_EQ(t.ProchainCoup("CAFDCAFDEEIHG*BBJ*BB"), TCoup("B3"));
    // Texts that are no board: no distance, no move, nothing read past them.
    for (const char* faux : {"", "ABBC", "ABBCABBCDEEFDGHFI***", "ABBCABBCDEEFDGHFIJJ*", "ZBBCABBCDEEFDGHFI**J",
                             "****ABBCABBCDEEFDGHF", "ABBCABBCDEEFDGHFIJ*E"})
        EXPECT_EQ(t.Distance(faux), kSansSortie) << faux;
    // The big pieces' first cells and the empty cells of a board, the rest
    // not: a single missing, a tall piece cut in two, a tall piece lying
    // down. No path is looked up for them.
    for (const char* faux : {"ABBCABBCDEEFDGGFI**J", "ABBCABBHDEEFDGHFI**J", "ABBCABBCGEEFDDHFI**J"}) {
        EXPECT_TRUE(t.Coups(faux).empty()) << faux;
        EXPECT_TRUE(t.ProchainCoup(faux).empty()) << faux;
    }
}

// Built a slice at a time, the table is the same board for board, and no
// slice goes further than it was allowed: one per thousand boards that
// reach the exit.
TEST(Distances, EnTranches) {
    const TableDistances entiere;
    TableDistances t{TableDistances::EnTranches{}};
    std::size_t tranches = 1;
    while (!t.Poursuit(1000)) ++tranches;
    EXPECT_EQ(tranches, (kPlateaux - 11926 + 999) / 1000);
    EXPECT_TRUE(t.Poursuit(1000));
    // One board a slice: as many slices as boards that reach the exit.
    TableDistances une{TableDistances::EnTranches{}};
    std::size_t fois = 1;
    while (!une.Poursuit(1)) ++fois;
    EXPECT_EQ(fois, kPlateaux - 11926);
    for (std::size_t i = 0; i < kPlateaux; ++i) ASSERT_EQ(t.DistanceA(i), entiere.DistanceA(i)) << i;
}

// The instance built a slice at a time, in a process of its own where
// nothing asked for it before: Instance() finishes a build begun and answers
// it, after which there is nothing left to build.
TEST(DistancesDeathTest, InstanceEnTranches) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool bon = true;
            for (int k = 0; k < 10; ++k) bon = bon && !TableDistances::PoursuitInstance(1000);
            const TableDistances& t = TableDistances::Instance();
            bon = bon && TableDistances::PoursuitInstance(1) && &t == &TableDistances::Instance();
            const TableDistances entiere;
            for (std::size_t i = 0; i < kPlateaux; ++i) bon = bon && t.DistanceA(i) == entiere.DistanceA(i);
            std::exit(bon ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Every board against the plain computation over texts, by its dense index
// and by its text with alike pieces lettered at random.
TEST(Distances, ToutLEspace) {
    const Espace& e = LEspace();
    const TableDistances& t = TableDistances::Instance();
    ASSERT_EQ(e.plateaux.size(), kPlateaux);
    std::vector<bool> pris(kPlateaux, false);
    std::mt19937 g(21);
    for (std::size_t i = 0; i < e.plateaux.size(); ++i) {
        const std::size_t k = t.Index(Melange(e.plateaux[i], g));
        ASSERT_LT(k, kPlateaux) << e.plateaux[i];
        ASSERT_FALSE(pris[k]) << e.plateaux[i];  // one index a board
        pris[k] = true;
        ASSERT_EQ(t.Plateau(k).str(), e.plateaux[i]);
        ASSERT_EQ(t.DistanceA(k), e.distance[i]) << e.plateaux[i];
    }
}

// Forward searches from boards drawn at random, and from every board of a
// small component with an exit and of one without.
TEST(Distances, RecherchesEnAvant) {
    const Espace& e = LEspace();
    const TableDistances& t = TableDistances::Instance();
    std::mt19937 g(2021);
    std::vector<std::string> essais;
    for (int n = 0; n < 40; ++n) essais.push_back(Melange(e.plateaux[g() % e.plateaux.size()], g));
    for (bool sortie : {true, false}) {
        // The smallest component of each kind, of more than one board.
        int choisie = -1;
        for (std::size_t i = 0; i < e.plateaux.size(); ++i) {
            const int c = e.composante[i];
            if ((e.distance[i] >= 0) != sortie || e.tailles[static_cast<std::size_t>(c)] < 2) continue;
            if (choisie < 0 || e.tailles[static_cast<std::size_t>(c)] < e.tailles[static_cast<std::size_t>(choisie)])
                choisie = c;
        }
        ASSERT_GE(choisie, 0);
        for (std::size_t i = 0; i < e.plateaux.size(); ++i)
            if (e.composante[i] == choisie) essais.push_back(Melange(e.plateaux[i], g));
    }
    std::size_t sans = 0;
    for (const std::string& j : essais) {
        const int d = DistanceParRecherche(j);
        sans += d < 0;
        EXPECT_EQ(t.Distance(j), d) << j;
    }
    EXPECT_GT(sans, 1u);
}

// The path of the table is the search's, move for move, and reaches the exit
// in as many moves as the distance says.
TEST(Distances, CoupsCommeLaRecherche) {
    const Espace& e = LEspace();
    const TableDistances& t = TableDistances::Instance();
    std::mt19937 g(7);
    std::vector<std::string> essais{test::kDepart, test::kIMilieu, "ABBCABBCDEEFDGHF*I*J", "CAFDCAFDEEIHG*BBJ*BB"};
    for (int n = 0; n < 300; ++n) essais.push_back(Melange(e.plateaux[g() % e.plateaux.size()], g));
    for (const std::string& j : essais) {
        const std::vector<TCoup> coups = t.Coups(j);
        ASSERT_EQ(Texte(coups), Texte(CoupsDeLaRecherche(j))) << j;
        const int d = t.Distance(j);
        ASSERT_EQ(coups.size(), static_cast<std::size_t>(std::max(d, 0))) << j;
        EXPECT_EQ(t.ProchainCoup(j), coups.empty() ? TCoup{} : coups.front()) << j;
        std::string fin = j;
        for (const TCoup& c : coups) {
            fin = test::Joue(fin, c.vue());
            ASSERT_FALSE(fin.empty()) << j;
        }
        EXPECT_EQ(EstResolu(fin), d >= 0) << j;
    }
}

// The figures of the whole piece set against the plain computation.
TEST(Distances, Analyse) {
    const Espace& e = LEspace();
    const AnalyseEspace& a = Analyse();
    EXPECT_EQ(&a, &Analyse());

    const auto avec = static_cast<std::size_t>(std::count_if(e.distance.begin(), e.distance.end(), [](int d) { return d >= 0; }));
    EXPECT_EQ(a.plateaux, e.plateaux.size());
    EXPECT_EQ(a.avecSolution, avec);
    EXPECT_EQ(a.sansSolution, e.plateaux.size() - avec);
    std::vector<std::size_t> tailles = e.tailles;
    std::sort(tailles.begin(), tailles.end(), std::greater<>());
    EXPECT_EQ(a.composantes, tailles.size());
    EXPECT_EQ(a.taillesComposantes, tailles);
    std::vector<bool> sortie(e.tailles.size(), false);
    for (std::size_t i = 0; i < e.plateaux.size(); ++i)
        if (e.distance[i] == 0) sortie[static_cast<std::size_t>(e.composante[i])] = true;
    EXPECT_EQ(a.composantesAvecSortie, static_cast<std::size_t>(std::count(sortie.begin(), sortie.end(), true)));

    EXPECT_EQ(a.distanceDepart, e.distance[e.indice.at(EnOrdreDeLecture(test::kDepart))]);
    const int max = *std::max_element(e.distance.begin(), e.distance.end());
    EXPECT_EQ(a.distanceMax, max);
    std::vector<std::size_t> parDistance(static_cast<std::size_t>(max) + 1, 0);
    std::vector<std::string> lointains;
    for (std::size_t i = 0; i < e.plateaux.size(); ++i) {
        if (e.distance[i] < 0) continue;
        ++parDistance[static_cast<std::size_t>(e.distance[i])];
        if (e.distance[i] == max) lointains.push_back(e.plateaux[i]);
    }
    EXPECT_EQ(a.parDistance, parDistance);
    std::sort(lointains.begin(), lointains.end());
    std::vector<std::string> donnes;
    for (const TJeu& j : a.plusLointains) donnes.push_back(j.str());
    EXPECT_EQ(donnes, lointains);
}

}  // namespace
}  // namespace vorel
