// SPDX-License-Identifier: MIT
// vorel-solveur --niveaux and --du-jour, run as a user would: their lines
// against the library's lists, refused dates and misuse with status 2, and
// the day's date at a clock of the test's.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/verification.h"
#include "cli/arguments.h"
#include "lance.h"
#include "solveur/distances.h"
#include "solveur/niveaux.h"

namespace vorel {
namespace {

namespace fs = std::filesystem;
using test::Dossier;
using test::Lance;
using test::LanceAvec;
using test::Lancement;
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
    for (const Cas& c : {Cas{"2026-12-14", 2026, 12, 14}, Cas{"2028-02-29", 2028, 2, 29},
                         Cas{"2027-01-01", 2027, 1, 1}, Cas{"9999-12-31", 9999, 12, 31}}) {
        SCOPED_TRACE(c.date);
        const Resultat r = Lance({"--du-jour", c.date});
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.erreur, "");
        const std::optional<Niveau> p = PlateauDuJour(c.a, c.m, c.j);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(r.sortie, c.date + " " + p->jeu.str() + " " + std::to_string(p->optimum) + " " +
                                std::to_string(NumeroDuJour({c.a, c.m, c.j})) + "\n");
    }
    // Written down once, as the library's tests and the page have it.
    EXPECT_EQ(Lance({"--du-jour", "2026-12-14"}).sortie, "2026-12-14 **EEACBBACBBGDHFIDJF 42 1\n");
    EXPECT_EQ(Lance({"--du-jour", "2027-01-04"}).sortie, "2027-01-04 EEGACBBACBBH*IDFJ*DF 45 22\n");
    // None before n° 1.
    for (const std::string date : {"2026-12-13", "0001-01-01"}) {
        const Resultat r = Lance({"--du-jour", date});
        EXPECT_EQ(r.statut, 2) << date;
        EXPECT_EQ(r.sortie, "") << date;
        EXPECT_EQ(r.erreur, "vorel-solveur: aucun plateau du jour avant le n° 1, le 2026-12-14\n") << date;
    }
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

// The C library's time() replaced, through LD_PRELOAD, by one that gives
// the instant in HORLOGE_DU_TEST: a clock set anywhere, for the program only.
class Horloge {
public:
    Horloge() {
        std::ofstream(d_.p / "horloge.c") << "#include <stdlib.h>\n#include <time.h>\n"
                                             "time_t time(time_t* t) {\n"
                                             "    const char* h = getenv(\"HORLOGE_DU_TEST\");\n"
                                             "    const time_t v = h ? (time_t)strtoll(h, 0, 10) : 0;\n"
                                             "    if (t) *t = v;\n"
                                             "    return v;\n"
                                             "}\n";
        std::vector<std::string> args{"cc", "-shared", "-fPIC", "-o", so_.string(), (d_.p / "horloge.c").string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        int w = 0;
        pret_ = ::posix_spawnp(&pid, "cc", nullptr, nullptr, argv.data(), environ) == 0 &&
                ::waitpid(pid, &w, 0) == pid && WIFEXITED(w) && WEXITSTATUS(w) == 0;
    }
    bool Prete() const { return pret_; }
    // vorel-solveur ARGS at that instant, in UTC.
    Resultat Lance(long long instant, const std::vector<std::string>& args) const {
        Lancement l{args, "", {}, {}, {}};
        // Under AddressSanitizer, its runtime need not come first.
        l.prelude = "HORLOGE_DU_TEST=" + std::to_string(instant) + " TZ=UTC0 LD_PRELOAD='" + so_.string() +
                    "' ASAN_OPTIONS=verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}\n"
                    "export HORLOGE_DU_TEST TZ LD_PRELOAD ASAN_OPTIONS";
        return LanceAvec(l);
    }

private:
    Dossier d_;
    fs::path so_ = d_.p / "horloge.so";
    bool pret_ = false;
};

// Without a date, the clock's: outside the calendar the game knows, that is
// what the refusal says, not a malformed date. The first clock is there to
// show that the program reads this one.
TEST(CliNiveaux, DuJourSelonLHorloge) {
    const Horloge horloge;
    ASSERT_TRUE(horloge.Prete()) << "cc -shared a échoué";
    const Resultat r = horloge.Lance(1797249600, {"--du-jour"});  // 2026-12-14 12:00 UTC
    EXPECT_EQ(r.statut, 0) << r.erreur;
    EXPECT_EQ(r.sortie, "2026-12-14 **EEACBBACBBGDHFIDJF 42 1\n");
    EXPECT_EQ(r.erreur, "");
    struct Cas {
        long long instant;
        std::string an;
    };
    for (const Cas& c : {Cas{253403208000, "10000"}, Cas{-62136460800, "0"}}) {  // 10000-01-11, 0000-12-22
        SCOPED_TRACE(c.an);
        const Resultat h = horloge.Lance(c.instant, {"--du-jour"});
        EXPECT_EQ(h.statut, 2);
        EXPECT_EQ(h.sortie, "");
        EXPECT_EQ(h.erreur, "vorel-solveur: la date du jour, en l'an " + c.an +
                                ", sort du calendrier du jeu (de l'an 0001 à 9999) ; donnez-en une : --du-jour "
                                "AAAA-MM-JJ\n");
        // A date given does not need the clock.
        EXPECT_EQ(horloge.Lance(c.instant, {"--du-jour", "2026-12-14"}).sortie, r.sortie);
    }
}

// The same reading for both programs, the clock's date given as it is.
TEST(CliNiveaux, LitJour) {
    const std::string kRefus = "date refusée : attendu AAAA-MM-JJ, un jour du calendrier, de l'an 0001 à 9999";
    const std::optional<Date> jour = Date{2026, 12, 14};
    auto lu = cli::LitJour(std::nullopt, jour);
    ASSERT_TRUE(lu.date.has_value());
    EXPECT_EQ(std::tie(lu.date->annee, lu.date->mois, lu.date->jour), std::tuple(2026, 12, 14));
    lu = cli::LitJour("9999-12-31", std::nullopt);
    ASSERT_TRUE(lu.date.has_value());
    EXPECT_EQ(std::tie(lu.date->annee, lu.date->mois, lu.date->jour), std::tuple(9999, 12, 31));
    EXPECT_FALSE(cli::LitJour("2026-02-30", jour).date.has_value()) << "the date given, not today's";
    EXPECT_EQ(cli::LitJour("2026-02-30", jour).refus, kRefus);
    EXPECT_EQ(cli::LitJour(std::nullopt, std::nullopt).refus,
              "la date du jour est inconnue ; donnez-la : --du-jour AAAA-MM-JJ");
    EXPECT_FALSE(cli::LitJour(std::nullopt, Date{10000, 1, 1}).date.has_value());
    // A clock before n° 1 has no board of the day either.
    EXPECT_EQ(cli::LitJour(std::nullopt, Date{2026, 12, 13}).refus, "aucun plateau du jour avant le n° 1, le 2026-12-14");
    EXPECT_FALSE(cli::LitJour("2026-01-01", std::nullopt).date.has_value());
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
          {"--du-jour", "2026-12-14", "ABBCABBCDEEFDGHFI**J"},
          // -j is for searches: these make none.
          {"--niveaux", "-j", "2"}, {"-j2", "--du-jour"}, {"--du-jour", "2026-12-14", "-j", "1"}}) {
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

namespace vorel {
namespace {

// A random board of a range of optima: the library's for the seed, in range,
// its optimum the table's, the same for the same seed; without a seed, one
// drawn and said, which gives the same board again.
TEST(CliHasard, UnPlateauDansLIntervalle) {
    const TableDistances& table = TableDistances::Instance();
    struct Cas {
        std::string intervalle;
        int min, max;
    };
    for (const Cas& c : {Cas{"40-60", 40, 60}, Cas{"1-1", 1, 1}, Cas{"126", 126, 126}, Cas{"100-126", 100, 126}}) {
        std::set<std::string> vus;
        for (const int graine : {0, 1, 7, 4242, 4294967}) {
            SCOPED_TRACE(c.intervalle + " " + std::to_string(graine));
            const Resultat r = Lance({"--hasard", c.intervalle, "--graine", std::to_string(graine)});
            EXPECT_EQ(r.statut, 0);
            EXPECT_EQ(r.erreur, "");
            const std::optional<Niveau> n = PlateauAuHasard(c.min, c.max, static_cast<std::uint64_t>(graine));
            ASSERT_TRUE(n.has_value());
            EXPECT_EQ(r.sortie, n->jeu.str() + " " + std::to_string(n->optimum) + " " + std::to_string(graine) + "\n");
            EXPECT_GE(n->optimum, c.min);
            EXPECT_LE(n->optimum, c.max);
            EXPECT_EQ(table.Distance(n->jeu), n->optimum);
            EXPECT_FALSE(VerifiePosition(n->jeu.vue()).has_value());
            vus.insert(n->jeu.str());
        }
        if (c.min != c.max) {
            EXPECT_GT(vus.size(), 1u) << c.intervalle;
        }
    }
    // Written down once, as the page must give it too.
    EXPECT_EQ(Lance({"--hasard", "40-60", "--graine", "7"}).sortie, "GBBACBBACHEEDF**DFIJ 57 7\n");
    const Resultat sans = Lance({"--hasard", "50-55"});
    EXPECT_EQ(sans.statut, 0);
    const std::string graine = sans.sortie.substr(sans.sortie.rfind(' ') + 1, sans.sortie.size() - sans.sortie.rfind(' ') - 2);
    EXPECT_EQ(Lance({"--hasard", "50-55", "--graine", graine}).sortie, sans.sortie);
}

TEST(CliHasard, Refus) {
    // No board that far: one line, status 2.
    for (const std::string intervalle : {"127-200", "0-0", "0"}) {
        const Resultat r = Lance({"--hasard", intervalle, "--graine", "1"});
        EXPECT_EQ(r.statut, 2) << intervalle;
        EXPECT_EQ(r.sortie, "") << intervalle;
        EXPECT_TRUE(std::regex_match(r.erreur, std::regex("vorel-solveur: aucun plateau du jeu n'a une solution la "
                                                           "plus courte de [0-9]+ à [0-9]+ coups \\(de 1 à 126\\)\n")))
            << r.erreur;
    }
    // Misuse: the usage follows.
    const std::vector<std::vector<std::string>> mauvais{
        {"--hasard", "abc"},          {"--hasard", "40-"},          {"--hasard", "60-40"},
        {"--hasard", "-5"},           {"--hasard", "4o-60"},        {"--hasard", "40-60", "--graine", "x"},
        {"--hasard", "40-60", "--graine", "4294967296"},            {"--hasard", "40-60", "--graine", "-1"},
        {"--graine", "3"},            {"--hasard"},                 {"--hasard", "40-60", "ABBCABBCDEEFDGHFI**J"},
        {"--hasard", "40-60", "--niveaux"}, {"--hasard", "40-60", "-j", "2"}, {"--hasard", "99999999999"},
    };
    for (const auto& args : mauvais) {
        std::string nom;
        for (const std::string& a : args) nom += a + " ";
        SCOPED_TRACE(nom);
        const Resultat r = Lance(args);
        EXPECT_EQ(r.statut, 2);
        EXPECT_EQ(r.sortie, "");
        EXPECT_NE(r.erreur.find("Usage : vorel-solveur"), std::string::npos) << r.erreur;
    }
}

}  // namespace
}  // namespace vorel
