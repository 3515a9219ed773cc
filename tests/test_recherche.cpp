// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>

#include "board/verification.h"
#include "plateaux.h"
#include "solveur/coups.h"
#include "solveur/recherche.h"
#include "solveur/solveur.h"

namespace vorel {
namespace {

std::vector<std::string> Image(const std::string& t) {
    return {t.substr(0, 4), t.substr(4, 4), t.substr(8, 4), t.substr(12, 4), t.substr(16, 4), ""};
}

// Runs ChercheClick on a start position into a fresh log.
struct Solveur {
    JournalMemoire journal;
    std::vector<std::string> Cherche(const std::string& depart, bool verbose = false) {
        InitialiseSolveur();
        Verbose = verbose;
        JeuDepart = TJeu(depart);
        ChercheClick(journal);
        return journal.lignes();
    }
};

TEST(Journal, TraceEtImage) {
    for (bool verbose : {false, true}) {
        JournalMemoire j;
        SortieSolveur s(j, verbose);
        s.Trace("G pos:14 x:2 y:4");
        s.AfficheJeu(kJeuInitial);
        std::vector<std::string> attendu = Image(kJeuInitial.str());
        if (verbose) attendu.insert(attendu.begin(), "G pos:14 x:2 y:4");
        EXPECT_EQ(j.lignes(), attendu);
    }
}

TEST(Canonique, PiecesDeMemeFormeConfondues) {
    EXPECT_EQ(Canonique(kJeuInitial).vue(), "ABBAABBAAEEAAGGAG**G");
    EXPECT_EQ(Canonique("ABBCDEFGHIJ*").vue(), "ABBAAEAGGGG*");
    // C and D exchanged, H and J exchanged: one position.
    const TJeu a = "ABBCABBCDEEFDGHFI**J", b = "ABBDABBDCEEFCGJFI**H";
    EXPECT_EQ(CleDePlateau(a), CleDePlateau(b));
    EXPECT_NE(CleDePlateau(a), CleDePlateau("ABBCABBCDEEFDGHF*I*J"));  // empty cells elsewhere
    EXPECT_NE(CleDePlateau(a), CleDePlateau("ABBCABBCDEEFDGHFIJ**"));
    EXPECT_NE(CleDePlateau(a), CleDePlateau("ABBCABBCDEEF*GH*IDFJ"));  // tall pieces elsewhere
    EXPECT_EQ(CleDePlateau(a).paire, 18u * 17 / 2 + 17);  // cells 17 and 18
}

// One key for each canonical text: over every board, no two keys alike, and
// as many arrangements of the big pieces as there are.
TEST(Canonique, UneCleParPlateau) {
    const auto tous = test::TousLesPlateaux();
    EnsembleCles e;
    std::size_t paires = 0;
    for (const std::string& t : tous) {
        const CleCanonique c = CleDePlateau(t);
        ASSERT_NE(c.grandes, 0u) << t;
        ASSERT_LT(c.paire, kPaires) << t;
        ASSERT_TRUE(e.Insere(c)) << t;
        paires += c.paire;
    }
    EXPECT_EQ(e.size(), tous.size());
    EXPECT_EQ(e.Arrangements(), 4392u);
    EXPECT_EQ(e.Arrangements() * 15, tous.size());  // six cells left: 15 pairs of empty ones
    for (const std::string& t : tous) ASSERT_FALSE(e.Insere(CleDePlateau(t))) << t;
}

TEST(Canonique, OrdreDeGeneration) {
    EXPECT_EQ(std::string(kOrdreGeneration.begin(), kOrdreGeneration.end()), "GHIJACDFEB");
}

TEST(Canonique, EnsembleQuiGrandit) {
    EnsembleCles e;
    // Numbers in the order met, kept as the table grows past 1,024 slots.
    for (std::uint32_t k = 1; k <= 20000; ++k) ASSERT_EQ(e.Numero(k * 0x10001u), k - 1) << k;
    for (std::uint32_t k = 1; k <= 20000; ++k) {
        ASSERT_EQ(e.Numero(k * 0x10001u), k - 1) << k;
        ASSERT_EQ(e.Grandes(k - 1), k * 0x10001u) << k;
    }
    EXPECT_EQ(e.Arrangements(), 20000u);
    for (std::uint32_t k = 0; k < 20000; k += 7)
        for (std::uint32_t p : {0u, 63u, 64u, 128u, kPaires - 1}) ASSERT_TRUE(e.Insere(k, p)) << k << ' ' << p;
    for (std::uint32_t k = 0; k < 20000; k += 7)
        for (std::uint32_t p : {0u, 63u, 64u, 128u, kPaires - 1}) ASSERT_FALSE(e.Insere(k, p)) << k << ' ' << p;
    EXPECT_TRUE(e.Insere(7, 1));  // a pair beside a taken one is free
    EXPECT_EQ(e.size(), 2858u * 5 + 1);
}

TEST(Recherche, DoublonNonAdmisMaisMontreEnVerbose) {
    JournalMemoire j;
    SortieSolveur s(j, true);
    TRecherche r(kJeuInitial, s);
    r.AjouteJeu("ABBCABBCDEEFDGHF*I*J", kJeuInitial, TCoup("I1"));
    r.AjouteJeu("ABBDABBDCEEFCGJF*H*I", kJeuInitial, TCoup("H1"));  // same, C/D and H/I/J exchanged
    EXPECT_EQ(r.Noeuds().size(), 2u);  // the start, then the first successor
    EXPECT_EQ(r.JeuxTrouves(), 2u);
    EXPECT_EQ(j.taille(), 12u);  // both candidates pictured
    EXPECT_EQ(j.ligne(10), "*H*I");
    EXPECT_EQ(r.Noeuds()[1].Coup(), TCoup("I1"));
    EXPECT_EQ(r.Noeuds()[1].Jeu(), TJeu("ABBCABBCDEEFDGHF*I*J"));
    EXPECT_EQ(r.Noeuds()[1].parent, 0);
    EXPECT_EQ(r.Noeuds()[0].parent, -1);
}

TEST(Recherche, DepartDejaResolu) {
    Solveur s;
    s.journal.Ajoute("avant");
    SolutionCoups = "XX";
    JeuDepart = "CAFDCAFDEEIHGBB*JBB*";
    ChercheClick(s.journal);
    EXPECT_EQ(SolutionCoups, "");
    EXPECT_EQ(s.journal.lignes(), std::vector<std::string>{"avant"});
}

TEST(Recherche, UnCoupDeLaSortie) {
    Solveur s;
    const auto l = s.Cherche("CAFDCAFDEEIHG*BBJ*BB");
    EXPECT_EQ(SolutionCoups, "B3");
    std::vector<std::string> attendu{"Solution:"};
    for (auto& x : Image("CAFDCAFDEEIHGBB*JBB*")) attendu.push_back(x);
    attendu.push_back("Etape:1 B3");
    for (auto& x : Image("CAFDCAFDEEIHG*BBJ*BB")) attendu.push_back(x);
    attendu.push_back("Etape:1");
    attendu.push_back("B3");
    EXPECT_EQ(std::vector<std::string>(l.end() - 16, l.end()), attendu);
}

TEST(Recherche, RapportDepuisLeDepart) {
    Solveur s;
    const auto l = s.Cherche(kJeuInitial.str());
    const std::string home = kJeuInitial.str();

    std::vector<std::string> debut{home};
    for (auto& x : Image(home)) debut.push_back(x);
    debut.push_back(home);
    ASSERT_GT(l.size(), debut.size() + 1);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 8), debut);
    EXPECT_EQ(l[8], "Jeux trouvés:24109 a examiner 72");
    const std::string final = l[9] + l[10] + l[11] + l[12] + l[13];
    EXPECT_TRUE(EstResolu(final));
    EXPECT_EQ(l[14], "");
    EXPECT_TRUE(l[15].starts_with("Solution trouvée en ") && l[15].ends_with(" ms.")) << l[15];
    EXPECT_TRUE(l[16].starts_with("Durée de résolution:")) << l[16];
    EXPECT_EQ(l[17], "Solution:");

    ASSERT_EQ(SolutionCoups.size(), 232u);
    EXPECT_EQ(SolutionCoups.substr(0, 2), "B3");
    EXPECT_EQ(SolutionCoups.substr(230), "I1");
    // Steps 1..116 from the end back to the start, each with the board before it.
    std::size_t i = 18 + 6;
    std::string apres = final;
    for (int n = 1; n <= 116; ++n, i += 7) {
        const std::string coup = SolutionCoups.substr(static_cast<std::size_t>(2 * (n - 1)), 2);
        ASSERT_EQ(l[i], "Etape:" + std::to_string(n) + " " + coup);
        const std::string avant = l[i + 1] + l[i + 2] + l[i + 3] + l[i + 4] + l[i + 5];
        ASSERT_EQ(test::Joue(avant, coup), apres) << "step " << n;
        apres = avant;
    }
    EXPECT_EQ(apres, home);
    EXPECT_EQ(l[i], "Etape:116");
    EXPECT_EQ(l[i + 1], SolutionCoups);
    EXPECT_EQ(l.size(), i + 2);
}

TEST(Recherche, VerboseTraceTout) {
    Solveur s;
    s.Cherche(kJeuInitial.str(), true);
    EXPECT_EQ(s.journal.taille(), 787597u);
    EXPECT_EQ(s.journal.ligne(8), "G pos:14 x:2 y:4");
    EXPECT_EQ(s.journal.ligne(9), "G en bas possible");
    EXPECT_EQ(s.journal.ligne(10), "ABBC");
    EXPECT_EQ(SolutionCoups.size(), 232u);
}

TEST(Recherche, TexteQuiNEstPasUnPlateau) {
    Solveur s;
    const auto l = s.Cherche("ABBCABBCDEEFDGHF***J");
    EXPECT_EQ(SolutionCoups, "");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_TRUE(l[1].starts_with("Position invalide : ")) << l[1];
}

// Every board: the number from which the square can never get out, and for
// a sample the search's answer against the true distance to the exit.
TEST(Recherche, TousLesPlateaux) {
    const auto tous = test::TousLesPlateaux();
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < tous.size(); ++i) index[Canonique(tous[i]).str()] = i;

    std::vector<int> distance(tous.size(), -1);
    std::queue<std::size_t> file;
    for (std::size_t i = 0; i < tous.size(); ++i)
        if (EstResolu(tous[i])) distance[i] = 0, file.push(i);
    JournalMemoire muet;
    SortieSolveur sortie(muet, false);
    while (!file.empty()) {
        const std::size_t i = file.front();
        file.pop();
        auto ajoute = [&](const TJeu& j, const TJeu&, TCoup) {
            const std::size_t k = index.at(Canonique(j).str());
            if (distance[k] < 0) distance[k] = distance[i] + 1, file.push(k);
        };
        for (const Piece& p : kPieces) CoupsDePiece(p, tous[i], ajoute, sortie);
    }
    EXPECT_EQ(std::count(distance.begin(), distance.end(), -1), 11926);

    std::size_t sans = 0, avec = 0;
    for (std::size_t i = 0; i < tous.size(); ++i) {
        if (distance[i] < 0 ? (sans++ % 61 != 0) : (avec++ % 499 != 0)) continue;
        Solveur s;
        const auto l = s.Cherche(tous[i]);
        if (distance[i] < 0) {
            ASSERT_EQ(l.back(), "Aucune solution.") << tous[i];
            EXPECT_TRUE(l[l.size() - 2].ends_with(" a examiner 0"));
            EXPECT_EQ(SolutionCoups, "");
            continue;
        }
        ASSERT_EQ(SolutionCoups.size(), static_cast<std::size_t>(2 * distance[i])) << tous[i];
        std::string t = tous[i];
        for (std::size_t k = SolutionCoups.size(); k >= 2; k -= 2) t = test::Joue(t, SolutionCoups.substr(k - 2, 2));
        EXPECT_TRUE(EstResolu(t)) << tous[i];
    }
}

}  // namespace
}  // namespace vorel
