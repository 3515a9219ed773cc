// SPDX-License-Identifier: MIT
// vorel-solveur --niveaux and --du-jour, run as a user would: their lines
// against the library's lists, refused dates and misuse with status 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "lance.h"
#include "solveur/niveaux.h"

namespace vorel {
namespace {

namespace fs = std::filesystem;
using test::Lance;
using test::Lis;
using test::Resultat;

std::string Ligne(const Niveau& n) {
    return std::to_string(n.numero) + " " + std::to_string(n.chapitre) + " " + n.jeu.str() + " " +
           std::to_string(n.optimum) + "\n";
}

TEST(CliNiveaux, Niveaux) {
    const Resultat r = Lance({"--niveaux"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreur, "");
    std::string attendu;
    for (const Niveau& n : Niveaux()) attendu += Ligne(n);
    EXPECT_EQ(r.sortie, attendu);
    // The format the help gives: number, chapter, board, optimum.
    std::istringstream lignes(r.sortie);
    int n = 0;
    for (std::string l; std::getline(lignes, l); ++n)
        EXPECT_TRUE(std::regex_match(l, std::regex("[1-9][0-9]* [1-9][0-9]* [A-J*]{20} [1-9][0-9]*"))) << l;
    EXPECT_GE(n, 60);
    EXPECT_NE(r.sortie.find("\n55 6 ABBCABBCDEEFDGHFI**J 116\n"), std::string::npos);
}

// The README shows the first ten levels: they must be the program's.
TEST(CliNiveaux, DixPremiersDuReadme) {
    const std::string readme = Lis(fs::path(VOREL_RACINE) / "README.md");
    const std::string titre = "Les dix premiers niveaux (`vorel-solveur --niveaux`) :\n\n```\n";
    const std::size_t debut = readme.find(titre);
    ASSERT_NE(debut, std::string::npos);
    const std::size_t a = debut + titre.size();
    const std::string bloc = readme.substr(a, readme.find("```", a) - a);
    std::string attendu;
    for (std::size_t i = 0; i < 10; ++i) attendu += Ligne(Niveaux()[i]);
    EXPECT_EQ(bloc, attendu);
}

TEST(CliNiveaux, DuJourAUneDate) {
    struct Cas {
        std::string date;
        int a, m, j;
    };
    for (const Cas& c : {Cas{"2026-12-14", 2026, 12, 14}, Cas{"2024-02-29", 2024, 2, 29},
                         Cas{"2027-01-01", 2027, 1, 1}, Cas{"0001-01-01", 1, 1, 1}}) {
        SCOPED_TRACE(c.date);
        const Resultat r = Lance({"--du-jour", c.date});
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.erreur, "");
        const std::optional<Niveau> p = PlateauDuJour(c.a, c.m, c.j);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(r.sortie, c.date + " " + p->jeu.str() + " " + std::to_string(p->optimum) + "\n");
    }
    // Written down once, as the library's tests and the page have it.
    EXPECT_EQ(Lance({"--du-jour", "2026-12-14"}).sortie, "2026-12-14 GEEHIBBACBBACDFJ*DF* 49\n");
}

// Today's local date in the time zone TZ now names.
std::string DateLocale() {
    const std::time_t t = std::time(nullptr);
    std::tm l{};
    if (localtime_r(&t, &l) == nullptr) return "?";
    char texte[48];
    std::snprintf(texte, sizeof texte, "%04d-%02d-%02d", l.tm_year + 1900, l.tm_mon + 1, l.tm_mday);
    return texte;
}

TEST(CliNiveaux, DuJourAujourdhui) {
    // Zones 25 hours apart: at any hour, one of them is not on UTC's date,
    // so the local date is told from UTC's.
    const char* avant = std::getenv("TZ");
    const std::string garde = avant ? avant : "";
    for (const char* zone : {"UTC0", "<+14>-14", "<-11>11"}) {
        SCOPED_TRACE(zone);
        ::setenv("TZ", zone, 1);
        ::tzset();
        // The date read around the run: a run across midnight gives either.
        const std::string d1 = DateLocale();
        const Resultat r = Lance({"--du-jour"});
        const std::string d2 = DateLocale();
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.erreur, "");
        ASSERT_GE(r.sortie.size(), 10u);
        const std::string date = r.sortie.substr(0, 10);
        EXPECT_TRUE(date == d1 || date == d2) << r.sortie;
        EXPECT_EQ(r.sortie, Lance({"--du-jour", date}).sortie);
    }
    if (avant) ::setenv("TZ", garde.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST(CliNiveaux, DatesRefusees) {
    for (const std::string date : {"2026-02-30", "2026-13-01", "garbage", "2025-02-29", "0000-01-01", "2026-12-1",
                                   "2026-12-014", "2026/12/14", "20261214", "2026-1a-01", "", "\x1b[31m2026-12-14"}) {
        SCOPED_TRACE(date);
        const Resultat r = Lance({"--du-jour", date});
        EXPECT_EQ(r.statut, 2);
        EXPECT_EQ(r.sortie, "");
        EXPECT_TRUE(std::regex_match(r.erreur, std::regex("vorel-solveur: date refusée : [^\n]*\n"))) << r.erreur;
        EXPECT_EQ(r.erreur.find('\x1b'), std::string::npos) << "the date given is not written back";
    }
}

TEST(CliNiveaux, MauvaiseUtilisation) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--niveaux", "ABBCABBCDEEFDGHFI**J"}, {"--niveaux", "--du-jour"},
          {"--du-jour", "2026-12-14", "--coups"}, {"--analyse", "--niveaux"}, {"--niveaux", "--verbose"},
          {"--du-jour", "2026-12-14", "ABBCABBCDEEFDGHFI**J"}}) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const Resultat r = Lance(args);
        EXPECT_EQ(r.statut, 2);
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreur.rfind("vorel-solveur: ", 0), 0u) << r.erreur;
    }
}

TEST(CliNiveaux, Aide) {
    const Resultat r = Lance({"--help"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_NE(r.sortie.find("\n  --niveaux "), std::string::npos);
    EXPECT_NE(r.sortie.find("\n  --du-jour [AAAA-MM-JJ]"), std::string::npos);
    EXPECT_NE(r.sortie.find("vorel-solveur --niveaux | --du-jour [AAAA-MM-JJ]"), std::string::npos);
}

}  // namespace
}  // namespace vorel
