// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <set>

#include "board/verification.h"
#include "generateurs.h"
#include "journal_memoire.h"
#include "plateaux.h"
#include "solveur/recherche.h"
#include "solveur/solveur.h"

namespace vorel {
namespace {

using test::Image;

// Runs the search on a start position into a fresh log; its moves, in
// playing order, are kept in coups.
struct Solveur {
    JournalMemoire journal;
    std::vector<TCoup> coups;
    std::vector<std::string> Cherche(const std::string& depart, bool verbose = false) {
        coups = vorel::Cherche(TJeu(depart), journal, verbose);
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
    const auto insere = [&](const CleCanonique& c) { return e.Insere(e.Numero(c.grandes), c.paire); };
    std::set<std::uint32_t> arrangements;
    for (const std::string& t : tous) {
        const CleCanonique c = CleDePlateau(t);
        ASSERT_NE(c.grandes, 0u) << t;
        ASSERT_LT(c.paire, kPaires) << t;
        ASSERT_TRUE(insere(c)) << t;
        arrangements.insert(c.grandes);
    }
    EXPECT_EQ(e.size(), tous.size());
    EXPECT_EQ(arrangements.size(), 4392u);
    EXPECT_EQ(arrangements.size() * 15, tous.size());  // six cells left: 15 pairs of empty ones
    // Numbered in the order met: the next arrangement gets the next number.
    EXPECT_EQ(e.Numero(1u), 4392u);
    for (const std::string& t : tous) ASSERT_FALSE(insere(CleDePlateau(t))) << t;
}

TEST(Canonique, OrdreDeGeneration) {
    EXPECT_EQ(std::string(kOrdreGeneration.begin(), kOrdreGeneration.end()), "GHIJACDFEB");
}

// Ties between shortest paths follow the generation order, down to its last
// two pieces: from this board, moving B before E would find another path of
// the same 56 moves, starting with B2.
TEST(Recherche, OrdreDeGenerationDepartageLesChemins) {
    const std::string joues =
        "E3F2J2E3D2J3F4F4D1J2J2C2H3C2H2F4D4J1C2H2F3D4D4H1H2C4J3H2C1B1I2G2I2G2A3F3D3C4C4B1G1I4E4J3H3J3H3B2G1G1I1I1E4H4H3"
        "B3";
    Solveur s;
    s.Cherche("GACHIACJBBDFBBDF**EE");
    EXPECT_EQ(test::Texte(s.coups), joues);
}

TEST(Canonique, EnsembleQuiGrandit) {
    EnsembleCles e;
    // Numbers in the order met, kept as the table grows past 1,024 slots.
    for (std::uint32_t k = 1; k <= 20000; ++k) ASSERT_EQ(e.Numero(k * 0x10001u), k - 1) << k;
    for (std::uint32_t k = 1; k <= 20000; ++k) {
        ASSERT_EQ(e.Numero(k * 0x10001u), k - 1) << k;
        ASSERT_EQ(e.Grandes(k - 1), k * 0x10001u) << k;
    }
    EXPECT_EQ(e.Numero(20001 * 0x10001u), 20000u);  // the next one met
    for (std::uint32_t k = 0; k < 20000; k += 7)
        for (std::uint32_t p : {0u, 63u, 64u, 128u, kPaires - 1}) ASSERT_TRUE(e.Insere(k, p)) << k << ' ' << p;
    for (std::uint32_t k = 0; k < 20000; k += 7)
        for (std::uint32_t p : {0u, 63u, 64u, 128u, kPaires - 1}) ASSERT_FALSE(e.Insere(k, p)) << k << ' ' << p;
    EXPECT_TRUE(e.Insere(7, 1));  // a pair beside a taken one is free
    EXPECT_EQ(e.size(), 2858u * 5 + 1);
}

// No board of the piece set makes a search outgrow its first block (at most
// 24,152 records of 32,768): the growth is tried here, on a small one, with
// both ways in and records written but not kept.
TEST(Recherche, ListeQuiGrandit) {
    ListeNoeuds l(16);
    std::vector<std::int32_t> gardes;
    for (std::int32_t k = 0; k < 200; ++k) {
        TNoeud n = NoeudDe(kJeuInitial, k);
        if (k % 3 == 0) {
            l.Ajoute(n);
            gardes.push_back(k);
            continue;
        }
        l.Prevoit(k % 5 == 0 ? 40 : 1);
        l.Libre() = n;
        l.Garde(k % 2 == 0);
        if (k % 2 == 0) gardes.push_back(k);
    }
    ASSERT_EQ(l.size(), gardes.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].parent, gardes[i]);
        EXPECT_EQ(l[i].Jeu(), kJeuInitial);
    }
}

// In verbose mode every candidate is pictured, new or not, and only the new
// canonical forms are admitted: the way back to the parent, and boards met
// again with alike pieces exchanged, are shown but not counted.
TEST(Recherche, DoublonNonAdmisMaisMontreEnVerbose) {
    JournalMemoire j;
    const std::string depart = "EEGHACIJAC*DBBFDBBF*";
    Cherche(TJeu(depart), j, true);
    const std::vector<std::string> l = j.lignes();
    std::set<std::string> textes{depart};
    std::set<std::pair<std::uint32_t, std::uint32_t>> formes;
    auto forme = [](const std::string& t) {
        const CleCanonique c = CleDePlateau(t);
        return std::pair{c.grandes, c.paire};
    };
    formes.insert(forme(depart));
    std::size_t candidats = 0, memeTexte = 0, echanges = 0, trouves = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i].starts_with("Jeux trouvés:")) trouves = std::stoul(l[i].substr(l[i].find(':') + 1));
        if (!l[i].ends_with(" possible")) continue;
        ASSERT_LT(i + 6, l.size());
        const std::string t = l[i + 1] + l[i + 2] + l[i + 3] + l[i + 4] + l[i + 5];
        ASSERT_EQ(VerifiePosition(t), std::nullopt) << t;
        ++candidats;
        const bool texteNeuf = textes.insert(t).second, formeNeuve = formes.insert(forme(t)).second;
        memeTexte += !texteNeuf;
        echanges += texteNeuf && !formeNeuve;
    }
    EXPECT_EQ(trouves, formes.size());
    EXPECT_GT(memeTexte, 0u);
    EXPECT_GT(echanges, 0u);
    EXPECT_GT(candidats, trouves);
}

TEST(Recherche, DepartDejaResolu) {
    Solveur s;
    s.journal.Ajoute("avant");
    s.coups = {TCoup("XX")};
    const auto l = s.Cherche("CAFDCAFDEEIHGBB*JBB*");
    EXPECT_TRUE(s.coups.empty());
    EXPECT_EQ(l, std::vector<std::string>{"avant"});
}

TEST(Recherche, UnCoupDeLaSortie) {
    Solveur s;
    const auto l = s.Cherche("CAFDCAFDEEIHG*BBJ*BB");
    EXPECT_EQ(test::Texte(s.coups), "B3");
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

    ASSERT_EQ(s.coups.size(), 116u);
    EXPECT_EQ(s.coups.back().vue(), "B3");
    EXPECT_EQ(s.coups.front().vue(), "I1");
    // Steps 1..116 from the end back to the start, each with the board before it.
    std::size_t i = 18 + 6;
    std::string apres = final, texte;
    for (int n = 1; n <= 116; ++n, i += 7) {
        const std::string coup(s.coups[static_cast<std::size_t>(116 - n)].vue());
        texte += coup;
        ASSERT_EQ(l[i], "Etape:" + std::to_string(n) + " " + coup);
        const std::string avant = l[i + 1] + l[i + 2] + l[i + 3] + l[i + 4] + l[i + 5];
        ASSERT_EQ(test::Joue(avant, coup), apres) << "step " << n;
        apres = avant;
    }
    EXPECT_EQ(apres, home);
    EXPECT_EQ(l[i], "Etape:116");
    EXPECT_EQ(l[i + 1], texte);  // the moves, last first
    EXPECT_EQ(l.size(), i + 2);
}

TEST(Recherche, VerboseTraceTout) {
    Solveur s;
    s.Cherche(kJeuInitial.str(), true);
    EXPECT_EQ(s.journal.taille(), 787597u);
    EXPECT_EQ(s.journal.ligne(8), "G pos:14 x:2 y:4");
    EXPECT_EQ(s.journal.ligne(9), "G en bas possible");
    EXPECT_EQ(s.journal.ligne(10), "ABBC");
    EXPECT_EQ(s.coups.size(), 116u);
}

TEST(Recherche, TexteQuiNEstPasUnPlateau) {
    Solveur s;
    const auto l = s.Cherche("ABBCABBCDEEFDGHF***J");
    EXPECT_TRUE(s.coups.empty());
    ASSERT_EQ(l.size(), 2u);
    EXPECT_TRUE(l[1].starts_with("Position invalide : ")) << l[1];
}

// The whole log, quiet and verbose, as recorded once from the search and held
// fixed since, for boards spread over the space (solvable, hopeless, one move from the
// exit, already solved): FNV-1a of its lines, each followed by a line feed,
// but for the two timing lines, and their number.
TEST(Recherche, CommeEnregistre) {
    const struct {
        const char* depart;
        std::uint64_t empreinte;
        std::size_t lignes;
        std::uint64_t empreinteVerbose;
        std::size_t lignesVerbose;
    } cas[] = {
        {"BBEEBBACDFACDFGHIJ**", 0xb292f7551a27ebc6ull, 269, 0x6164d6c189bdfd59ull, 80500},
        {"BBA*BBAGEECHDFCIDFJ*", 0x1088a16b5dcf9c95ull, 696, 0x53a9dd9136628ac7ull, 606881},
        {"BBGHBB**IEEACDFACDFJ", 0x444627cf27641fb8ull, 10, 0x27da9fd2eb8a6bb6ull, 5544},
        {"BBAGBBAHICDFJCDFEE**", 0x16f06cdde95fe138ull, 612, 0x9a23b815b68f9c78ull, 762515},
        {"BB*GBBAHCDAICDJF*EEF", 0xd28d86155d3fdcc9ull, 528, 0xb0d427dcc2120fceull, 681339},
        {"ABBGABBHEE*CDF*CDFIJ", 0xe90e16561a5ececfull, 542, 0x4ef96fe70f556a14ull, 56878},
        {"ABBCABBCDGEEDFHIJF**", 0x9a7de07eefdbeda1ull, 808, 0xedccdefdf8732b15ull, 784179},
        {"ABB*ABBCGHDCIJDFEE*F", 0x78f73fce0807178full, 647, 0x0f2150b4bdaa529cull, 760587},
        {"GBBHABBCAD*CFD*IFEEJ", 0x9854141563cb74a2ull, 717, 0x7b712ccf2b3d148bull, 750886},
        {"EEBBAGBBACDFHCDFIJ**", 0x2f6dd851c55f083eull, 290, 0xf3fd3c07bc11ba52ull, 85178},
        {"*GBBHIBBEEACDFACDFJ*", 0x25b514d3524ada74ull, 10, 0x77849fc0fe7c99adull, 7782},
        {"GABBHABB*CEEDC*FDIJF", 0xfaadcf82a8b9e5f8ull, 521, 0xa54d5ba6749f5b64ull, 305954},
        {"GABBHABBCDIJCDF*EEF*", 0x1e8a413ba44eae19ull, 619, 0x45e60de250834d6dull, 756416},
        {"ACBBACBB*GDHIFDJ*FEE", 0x1e02394ab42d5650ull, 598, 0xe6bef5b05ffab5ccull, 749212},
        {"EEGABBCABBCH*DF*IDFJ", 0x4a520e095a280166ull, 10, 0x695926d1739dae4eull, 726},
        {"GHIJBBEEBB*ACDFACDF*", 0x9c0032e85c6f5df1ull, 801, 0x02c4025c397632dcull, 505546},
        {"EE*GABBCABBCHDFIJDF*", 0x59ddcd1777691619ull, 381, 0xba759c7e0b785dbbull, 94061},
        {"AGEEABBHCBBDC*FD*IFJ", 0x5dc0f94b6f5469c6ull, 10, 0x6e8a843d9fa5ade3ull, 698},
        {"EEGHIABBCABBCDFJ*DF*", 0x1877fe0259d9dd18ull, 10, 0xfed4bea250514362ull, 168},
        {"*AEEGABBHIBBCJDFC*DF", 0x3f901e3f625af997ull, 206, 0x5d0b678f7743a825ull, 55733},
        {"GAH*CABBCDBBFD*IFJEE", 0x2817e09c03beb4ecull, 10, 0xf5d64586295ca654ull, 106},
        {"ACGHACIJBB*DBBFDEEF*", 0xea746ced6cefcbb2ull, 353, 0x51ed8dcc397e8eb4ull, 226821},
        {"AC*DACGDBBFHBBFIJ*EE", 0x3f5e4d423b31df37ull, 584, 0x50a5e6ca8d6100b5ull, 453180},
        {"GACH*ACDFBBDFBB*EEIJ", 0x18ac28334dc697b6ull, 10, 0xf9a1c3bbf2da31ebull, 998},
        {"AGCHAICDFBBDFBBJ**EE", 0x762143ce33840231ull, 395, 0xee8127476b2995f2ull, 180061},
        {"*ACDGACDEEBBHFBBIFJ*", 0xbc5a91458ebd74e6ull, 10, 0x203b7ebebc284f9cull, 106},
        {"AGH*AC*IJCBBDFBBDFEE", 0x57792a04cc67cc11ull, 10, 0x99722c1abb1df9e2ull, 1280},
        {"EEGHACIJAC*DBBFDBBF*", 0x2ce31bb49e694ad6ull, 59, 0x6fed1fe97ff7c71cull, 1427},
        {"A*EEACGHICJDBBFDBBF*", 0x27fc824cdffa5d22ull, 59, 0x664e794da2f30986ull, 2117},
        {"AGCDAHCDEE**BBFIBBFJ", 0x6bc0940ea9b3f52dull, 66, 0xd4616846a4b365dcull, 2460},
        {"GHIACJ*ACEE*BBDFBBDF", 0xe7190d77db5d7505ull, 87, 0x7089d1b9eeeedc57ull, 6013},
        {"*GACHIACJ*DFBBDFBBEE", 0xbce6b18b3c4c8f7bull, 325, 0xfb8e912cffad065aull, 90490},
        {"AEEGACDH*CD*IBBFJBBF", 0xcbf29ce484222325ull, 0, 0xcbf29ce484222325ull, 0},
        {"GAEEHAICDJ*CDBBF*BBF", 0xcbf29ce484222325ull, 0, 0xcbf29ce484222325ull, 0},
        {"*AGHIAJCEE*CDBBFDBBF", 0xcbf29ce484222325ull, 0, 0xcbf29ce484222325ull, 0},
        {"AGH*AC*IJCEEDBBFDBBF", 0xcbf29ce484222325ull, 0, 0xcbf29ce484222325ull, 0},
        {"AEECAGHCDFIJDFBB**BB", 0xfb677d0125fc5ac0ull, 73, 0xead21ee8c12038beull, 2432},
        {"*AEEGACDFHCDFIBBJ*BB", 0x4178dc478363477cull, 52, 0x9be6ac2e16873596ull, 884},
        {"GHAC**ACEEIJDFBBDFBB", 0x80869b582eb9626bull, 129, 0x29794474b1b28eafull, 7059},
        {"GAHCIAJCDFEEDFBB**BB", 0xbe4cd2fae45eb31dull, 73, 0x86df4b3b11e24d4aull, 2443},
        {"*GHAICDAFCDJF*BBEEBB", 0x10554b8293d26033ull, 388, 0x93f8009edacd0161ull, 145321},
        {"ABBCABBCDEEFDGHFI**J", 0xde9373c56c0cd4d1ull, 836, 0x736a8865b96c8a1dull, 787595},
        {"CAFDCAFDEEIHG*BBJ*BB", 0x3a4b8b09e57dfec9ull, 31, 0xbb0c73491d4e1bfdull, 138},
        {"CAFDCAFDEEIHGBB*JBB*", 0xcbf29ce484222325ull, 0, 0xcbf29ce484222325ull, 0},
    };
    auto empreinte = [](const JournalMemoire& j, std::size_t& lignes) {
        std::uint64_t h = 0xcbf29ce484222325ull;
        lignes = 0;
        for (std::size_t i = 0; i < j.taille(); ++i) {
            const std::string_view l = j.ligne(i);
            if (l.starts_with("Solution trouvée en ") || l.starts_with("Durée de résolution:")) continue;
            ++lignes;
            for (char c : l) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
            h = (h ^ '\n') * 0x100000001b3ull;
        }
        return h;
    };
    for (const auto& c : cas)
        for (bool verbose : {false, true}) {
            Solveur s;
            s.Cherche(c.depart, verbose);
            std::size_t lignes = 0;
            const std::uint64_t h = empreinte(s.journal, lignes);
            EXPECT_EQ(lignes, verbose ? c.lignesVerbose : c.lignes) << c.depart << (verbose ? " verbose" : "");
            EXPECT_EQ(h, verbose ? c.empreinteVerbose : c.empreinte) << c.depart << (verbose ? " verbose" : "");
        }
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
            EXPECT_TRUE(s.coups.empty());
            continue;
        }
        ASSERT_EQ(s.coups.size(), static_cast<std::size_t>(distance[i])) << tous[i];
        std::string t = tous[i];
        for (const TCoup& c : s.coups) t = test::Joue(t, c.vue());
        EXPECT_TRUE(EstResolu(t)) << tous[i];
    }
}

}  // namespace
}  // namespace vorel
