// SPDX-License-Identifier: MIT
// vorel-solveur run as a user would: arguments, standard input, exit status,
// and its behaviour when reads and writes fail or a program drives it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <system_error>
#include <thread>

#include "board/pieces.h"
#include "lance.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace vorel::test;

// A wait that only bounds a hang; nothing here is timed.
constexpr int kDelaiMs = 60'000;

// Writing to a child that has ended must fail here, not kill the tests.
const bool kSigpipeIgnore = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();

// vorel-solveur with pipes on standard input and error, driven as a program
// would; standard output on a pipe as well unless given. Every wait on it
// is bounded: a program that gives no news for delaiMs is taken for stuck,
// killed, and the test fails, in a minute rather than at CTest's timeout.
struct Pilote {
    int entree = -1, sortie = -1, erreur = -1;
    pid_t pid = -1;
    int delaiMs = kDelaiMs;
    Dossier d;

    explicit Pilote(std::vector<std::string> args, Flux stdout_ = {}) {
        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        Lancement l{std::move(args), "", Flux::De(in[0]),
                    stdout_.genre == Flux::Defaut ? Flux::De(out[1]) : stdout_, Flux::De(err[1])};
        pid = Demarre(l, d.p);
        ::close(in[0]), ::close(out[1]), ::close(err[1]);
        entree = in[1], sortie = out[0], erreur = err[0];
        // Only this end: the program's stay as they are.
        for (int fd : {entree, sortie, erreur}) ::fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    ~Pilote() {
        for (int fd : {entree, sortie, erreur})
            if (fd >= 0) ::close(fd);
        if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // Every wait goes through here: true once fd is ready for evenement;
    // false, the program killed and the test failed, after delaiMs without.
    bool Pret(int fd, short evenement) {
        pollfd p{fd, evenement, 0};
        int r;
        while ((r = ::poll(&p, 1, delaiMs)) < 0 && errno == EINTR) {
        }
        if (r > 0) return true;
        ADD_FAILURE() << "vorel-solveur bloqué : rien en " << delaiMs << " ms, arrêté";
        if (pid > 0) ::kill(pid, SIGKILL);
        return false;
    }
    bool Ecrit(std::string_view s) {
        while (!s.empty()) {
            const ssize_t r = ::write(entree, s.data(), s.size());
            if (r > 0) {
                s.remove_prefix(static_cast<std::size_t>(r));
                continue;
            }
            if (r < 0 && errno == EINTR) continue;
            if (r == 0 || errno != EAGAIN || !Pret(entree, POLLOUT)) return false;
        }
        return true;
    }
    void FermeEntree() {
        ::close(entree);
        entree = -1;
    }
    // What fd gives next, up to n bytes; empty at its end or once the wait
    // has run out.
    std::string Lit(int fd, std::size_t n = 1 << 16) {
        std::string b(n, '\0');
        for (;;) {
            const ssize_t r = ::read(fd, b.data(), n);
            if (r >= 0) {
                b.resize(static_cast<std::size_t>(r));
                return b;
            }
            if (errno != EINTR && (errno != EAGAIN || !Pret(fd, POLLIN))) return {};
        }
    }
    // One line from fd, or what came before its end.
    std::string Ligne(int fd) {
        std::string l;
        while (l.empty() || l.back() != '\n') {
            const std::string c = Lit(fd, 1);
            if (c.empty()) break;
            l += c;
        }
        return l;
    }
    std::string Tout(int fd) {
        std::string s;
        for (std::string b; !(b = Lit(fd)).empty();) s += b;
        return s;
    }
    // The exit status, once the program has ended; 128 + SIGKILL when it
    // had to be stopped.
    int Attend(rusage* ru = nullptr) {
        if (pid <= 0) return -1;
        int w = 0;
        pid_t r = 0;
        for (int attente = 0; (r = ::wait4(pid, &w, WNOHANG, ru)) == 0; attente += 10) {
            if (attente >= delaiMs) {
                ADD_FAILURE() << "vorel-solveur ne s'arrête pas en " << delaiMs << " ms : arrêté";
                ::kill(pid, SIGKILL);
                r = ::wait4(pid, &w, 0, ru);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid = -1;
        return r > 0 ? Statut(w) : -1;
    }
};

std::vector<std::string> Lignes(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

std::string Repete(const std::string& ligne, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += ligne + "\n";
    return s;
}

const std::string kHome = "ABBCABBCDEEFDGHFI**J";
const std::string kResolu = "CAFDCAFDEEIHGBB*JBB*";
const std::string kUnCoup = "CAFDCAFDEEIHG*BBJ*BB";
const std::string kSansSolution = "BBEEBBACDGACDHFIJ*F*";
const std::string kPlein = "vorel-solveur: écriture impossible sur la sortie standard : plus de place sur le périphérique\n";

// The arguments with -j first, as a user would put it.
std::vector<std::string> Avec(const std::vector<std::string>& j, std::vector<std::string> args) {
    args.insert(args.begin(), j.begin(), j.end());
    return args;
}

// Standard output and error on one file, in the order a terminal would show
// them.
Resultat LanceMele(const std::vector<std::string>& args, const std::string& entree = "") {
    const Dossier d;
    const int fd = ::open((d.p / "tout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return {-1, "", "ouverture impossible"};
    auto r = LanceAvec(Lancement{args, entree, {}, Flux::De(fd), Flux::De(fd)});
    ::close(fd);
    r.sortie = Lis(d.p / "tout");
    return r;
}

// A report without its two timing lines, the only ones that change from run
// to run.
std::string SansDurees(const std::string& rapport) {
    std::string s;
    s.reserve(rapport.size());
    for (std::size_t debut = 0; debut < rapport.size();) {
        const std::size_t nl = rapport.find('\n', debut);
        const std::size_t fin = nl == std::string::npos ? rapport.size() : nl + 1;
        const std::string_view l(rapport.data() + debut, fin - debut);
        if (!l.starts_with("Solution trouvée en ") && !l.starts_with("Durée de résolution:")) s.append(l);
        debut = fin;
    }
    return s;
}

// For texts of megabytes, which gtest would print whole.
::testing::AssertionResult MemeTexte(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    const auto d = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const auto i = static_cast<std::size_t>(d.first - a.begin());
    return ::testing::AssertionFailure() << "textes de " << a.size() << " et " << b.size()
                                         << " octets, différents à partir de l'octet " << i << " : « "
                                         << a.substr(i, 80) << " » contre « " << b.substr(i, 80) << " »";
}

// A board with every piece at a free place drawn by g, big pieces first so
// that they find room: most have a solution, some have none, a few are
// solved. The same boards at every run.
std::string PlateauAuHasard(std::mt19937& g) {
    for (;;) {
        std::string t(20, '*');
        bool place = true;
        for (const char lettre : std::string_view("BEACDFGHIJ")) {
            const vorel::Piece& p = *vorel::PieceDeLettre(lettre);
            std::vector<int> libres;
            for (int y = 0; y + p.hauteur <= 5; ++y)
                for (int x = 0; x + p.largeur <= 4; ++x) {
                    bool libre = true;
                    for (int dy = 0; dy < p.hauteur; ++dy)
                        for (int dx = 0; dx < p.largeur; ++dx) libre = libre && t[(y + dy) * 4 + x + dx] == '*';
                    if (libre) libres.push_back(y * 4 + x);
                }
            if (libres.empty()) {
                place = false;
                break;
            }
            const int i = libres[g() % libres.size()];
            for (int dy = 0; dy < p.hauteur; ++dy)
                for (int dx = 0; dx < p.largeur; ++dx) t[i + dy * 4 + dx] = lettre;
        }
        if (place) return t;
    }
}

std::vector<std::string> PlateauxAuHasard(int n, unsigned graine) {
    std::mt19937 g(graine);
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(PlateauAuHasard(g));
    return v;
}

TEST(Cli, SansArgumentResoutLeDepart) {
    const auto r = Lance({});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreur, "");
    const auto l = Lignes(r.sortie);
    ASSERT_GT(l.size(), 10u);
    EXPECT_EQ(l[0], kHome);
    EXPECT_EQ(l[8], "Jeux trouvés:24109 a examiner 72");
    EXPECT_EQ(l[l.size() - 2], "Etape:116");
    EXPECT_EQ(l.back().size(), 232u);
}

TEST(Cli, Coups) {
    // A trailing CR is dropped from an argument as from a line of input.
    const auto r = Lance({"--coups", kHome, kResolu, kUnCoup + "\r"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreur, "");
    const auto l = Lignes(r.sortie);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].size(), 116u * 3 - 1);
    EXPECT_TRUE(l[0].starts_with("I1 ")) << l[0];
    EXPECT_TRUE(l[0].ends_with(" B3")) << l[0];
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "B3");
}

TEST(Cli, SansSolution) {
    auto r = Lance({"--coups", kSansSolution, kResolu});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "aucune solution\n\n");
    r = Lance({kSansSolution});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(r.sortie.ends_with("Aucune solution.\n"));
}

// --distance answers like --coups, one line a position, with the number of
// moves: the same statuses, the same handling of bad lines, at any -j.
TEST(Cli, Distance) {
    const std::string entree = kUnCoup + "\r\n\n" + kResolu + "\nABBC\n" + kSansSolution + "\n" +
                               std::string(5000, 'A') + "\n" + kHome + "\n";
    for (const char* j : {"-j1", "-j2"}) {
        auto r = Lance({j, "--distance", kHome, kResolu, kUnCoup});
        EXPECT_EQ(r.statut, 0) << j;
        EXPECT_EQ(r.sortie, "116\n0\n1\n") << j;
        EXPECT_EQ(r.erreur, "") << j;
        r = Lance({j, "--distance", "-", kSansSolution + "\r"}, entree);
        EXPECT_EQ(r.statut, 2) << j;
        EXPECT_EQ(r.sortie, "1\n0\nposition invalide\naucune solution\nposition invalide\n116\naucune solution\n") << j;
        EXPECT_EQ(r.erreur,
                  "vorel-solveur: entrée standard, ligne 4 : la position doit compter 20 caractères, elle en compte 4\n"
                  "vorel-solveur: entrée standard, ligne 6 : ligne de plus de 4096 octets, ignorée (une position "
                  "compte 20 caractères)\n")
            << j;
        r = Lance({j, "--distance", kSansSolution, kUnCoup});
        EXPECT_EQ(r.statut, 1) << j;
        EXPECT_EQ(r.sortie, "aucune solution\n1\n") << j;
    }
    // The number is the length of --coups's answer, on boards of every kind.
    const auto plateaux = PlateauxAuHasard(300, 99);
    const auto coups = Lance(Avec({"--coups"}, plateaux));
    const auto distances = Lance(Avec({"--distance"}, plateaux));
    EXPECT_EQ(coups.statut, distances.statut);
    const auto c = Lignes(coups.sortie), d = Lignes(distances.sortie);
    ASSERT_EQ(c.size(), plateaux.size());
    ASSERT_EQ(d.size(), plateaux.size());
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i] == "aucune solution") EXPECT_EQ(d[i], c[i]) << plateaux[i];
        else EXPECT_EQ(d[i], std::to_string(c[i].empty() ? 0 : (c[i].size() + 1) / 3)) << plateaux[i];
    }
}

TEST(Cli, EntreeStandard) {
    const auto r = Lance({"--coups", "-"}, kUnCoup + "\r\n\n   \n" + kResolu + "\nABBC\n" + kSansSolution);
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "B3\n\nposition invalide\naucune solution\n");  // one answer a position
    EXPECT_EQ(r.erreur, "vorel-solveur: entrée standard, ligne 5 : la position doit compter 20 caractères, elle en compte 4\n");
}

TEST(Cli, PositionsInvalides) {
    const std::pair<std::string, std::string> cas[] = {
        {"ABBCABBCDEEFDGHFI**", "la position doit compter 20 caractères, elle en compte 19"},
        // Characters, not bytes: é is two bytes.
        {"ABBCABBCDEEFDGHFI*é", "la position doit compter 20 caractères, elle en compte 19"},
        {"ABBCABBCDEEFDGHFI*éJ", "caractère « é » interdit en position 19 (seuls * et les lettres A à J sont admis)"},
        {"ABBCABBCDEEFDGHFI*xJ", "caractère « x » interdit en position 19 (seuls * et les lettres A à J sont admis)"},
        // Never echoed raw: a byte outside UTF-8, a control, a direction override.
        {"ABBCABBCDEEFDGHFI*\xffJ", "octet de code 255 (UTF-8 invalide) interdit en position 19 (seuls * et les lettres A à J sont admis)"},
        {"ABBCABBCDEEFDGHFI*\x1bJ", "caractère de code U+001B interdit en position 19 (seuls * et les lettres A à J sont admis)"},
        {"ABBCABBCDEEFDGHFI*\u202eJ", "caractère de code U+202E interdit en position 19 (seuls * et les lettres A à J sont admis)"},
        {"ABBCABBCDEEFDGHF***J", "la position doit avoir 2 cases vides (*), elle en a 3 ; la pièce I manque"},
        // One letter written for another: both are named.
        {"ABBCABBCDEEFDGHFI**I", "la pièce J manque ; la pièce I doit couvrir une case d'un seul tenant"},
        {"ABBCABBCDEEFDGIFI**J", "la pièce H manque ; la pièce I doit couvrir une case d'un seul tenant"},
        {"ABBCABBCDEEFDIIFI**I", "les pièces G, H et J manquent ; la pièce I doit couvrir une case d'un seul tenant"},
        {"ABBGABBEECDHFCDIF*J*", "la pièce E doit couvrir 2 cases de large sur 1 de haut d'un seul tenant"},
    };
    for (const auto& [pos, message] : cas) {
        const auto r = Lance({pos});
        EXPECT_EQ(r.statut, 2) << pos;
        EXPECT_EQ(r.sortie, "") << pos;
        EXPECT_EQ(r.erreur, "vorel-solveur: argument 1 : " + message + "\n") << pos;
    }
    // The other positions are still answered, each in its turn.
    const auto r = Lance({"--coups", "ABBC", kResolu, kUnCoup});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "position invalide\n\nB3\n");
    EXPECT_NE(r.erreur.find("argument 1"), std::string::npos);
}

// c in UTF-8.
std::string Utf8(char32_t c) {
    const auto o = [](char32_t v) { return static_cast<char>(v); };
    if (c < 0x80) return {o(c)};
    if (c < 0x800) return {o(0xC0 | (c >> 6)), o(0x80 | (c & 0x3F))};
    if (c < 0x10000) return {o(0xE0 | (c >> 12)), o(0x80 | ((c >> 6) & 0x3F)), o(0x80 | (c & 0x3F))};
    return {o(0xF0 | (c >> 18)), o(0x80 | ((c >> 12) & 0x3F)), o(0x80 | ((c >> 6) & 0x3F)), o(0x80 | (c & 0x3F))};
}

// A character that would not show, or would change how the terminal shows
// the rest, is named by its code; its visible neighbours are quoted as they
// are. Each character sits at place 19 of a line read on standard input.
TEST(Cli, InvisiblesMontresParLeurCode) {
    const std::pair<char32_t, std::string> cas[] = {
        {0x061C, "caractère de code U+061C"},   // Arabic letter mark
        {0xE0041, "caractère de code U+E0041"}, // tag latin capital letter A
        {0xFE0F, "caractère de code U+FE0F"},   // variation selector 16
        {0x3164, "caractère de code U+3164"},   // Hangul filler
        {0x115F, "caractère de code U+115F"},   // Hangul choseong filler
        {0x180E, "caractère de code U+180E"},   // Mongolian vowel separator
        {0x1D173, "caractère de code U+1D173"}, // musical symbol begin beam
        {0x200B, "caractère de code U+200B (espace sans chasse)"},
        {0x202E, "caractère de code U+202E"},   // right-to-left override
        {0x0000, "caractère de code U+0000"},
        {0x0009, "caractère de code U+0009 (tabulation)"},
        {0x000D, "caractère de code U+000D (retour chariot)"},
        {0x007F, "caractère de code U+007F"},
        {0x0085, "caractère de code U+0085"},   // next line
        {0x00A0, "caractère de code U+00A0 (espace insécable)"},
        {0x00AD, "caractère de code U+00AD"},   // soft hyphen
        {0x034F, "caractère de code U+034F"},   // combining grapheme joiner
        {0x1680, "caractère de code U+1680"},   // Ogham space mark
        {0x2028, "caractère de code U+2028"},   // line separator
        {0x2064, "caractère de code U+2064"},   // invisible plus
        {0x3000, "caractère de code U+3000"},   // ideographic space
        {0xFEFF, "caractère de code U+FEFF (indicateur d'ordre des octets)"},
        {0xFFA0, "caractère de code U+FFA0"},   // halfwidth Hangul filler
        {0xE0001, "caractère de code U+E0001"}, // language tag
        {0xE01EF, "caractère de code U+E01EF"}, // variation selector 256
        {0x10FFFF, "caractère de code U+10FFFF"},
        // Just outside the ranges: shown as they are.
        {0x061B, "caractère « ؛ »"},
        {0x2800, "caractère « ⠀ »"},       // braille blank is drawn
        {0x3163, "caractère « ㅣ »"},
        {0x1D172, "caractère « 𝅲 »"},
        {0x1D17B, "caractère « 𝅻 »"},
        {0xFE10, "caractère « ︐ »"},
        {0x20, "caractère «   » (espace)"},
    };
    std::string lot, attendu;
    int ligne = 0;
    for (const auto& [code, montre] : cas) {
        lot += "ABBCABBCDEEFDGHFI*" + Utf8(code) + "J\n";
        attendu += "vorel-solveur: entrée standard, ligne " + std::to_string(++ligne) + " : " + montre +
                   " interdit en position 19 (seuls * et les lettres A à J sont admis)\n";
    }
    const auto r = Lance({"--coups", "-"}, lot);
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, Repete("position invalide", ligne));
    const auto l = Lignes(r.erreur);
    const auto a = Lignes(attendu);
    ASSERT_EQ(l.size(), a.size()) << r.erreur;
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(l[i], a[i]);
}

// One CR before the line end is a Windows line end and goes; another one is
// part of the position, and the length message names it.
TEST(Cli, RetourChariotEnTrop) {
    const std::string message = "la position doit compter 20 caractères, elle en compte 21, dont 1 qui ne se voit "
                                "pas : caractère de code U+000D (retour chariot) en position 21\n";
    auto r = Lance({"--coups", "-"}, kUnCoup + "\r\r\n" + kUnCoup + "\r\n");
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "position invalide\nB3\n");
    EXPECT_EQ(r.erreur, "vorel-solveur: entrée standard, ligne 1 : " + message);
    r = Lance({"--coups", kUnCoup + "\r\r"});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.erreur, "vorel-solveur: argument 1 : " + message);
}

// Every Dossier is a folder of its own: one that ends, a run's inside a
// test's, takes nothing of the other's with it.
TEST(Cli, DossiersDistincts) {
    const Dossier a;
    std::ofstream(a.p / "garde") << "a";
    {
        const Dossier b;
        EXPECT_NE(a.p, b.p);
        EXPECT_TRUE(fs::is_directory(b.p));
    }
    EXPECT_EQ(Lance({"--version"}).statut, 0);
    EXPECT_EQ(Lis(a.p / "garde"), "a");
}

// The version the package is built with, from the project's CMakeLists.txt.
// Read from VERSION itself, where the version is written once.
std::string VersionDuProjet() {
    const std::string texte = Lis(fs::path(VOREL_RACINE) / "VERSION");
    std::smatch m;
    return std::regex_search(texte, m, std::regex(R"(^([0-9][0-9.]*)$)", std::regex::multiline)) ? m[1].str() : "?";
}

TEST(Cli, OptionsEtAide) {
    const std::string kFils = "-j attend un nombre de fils d'exécution, de 1 à 1024";
    auto r = Lance({"--help"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_TRUE(r.sortie.starts_with("Usage : vorel-solveur [-j N] [--verbose | --coups | --distance] [POSITION ...]\n"
                                     "        vorel-solveur --analyse\n"))
        << r.sortie;
    for (const char* code : {"\n  3  ", "\n  4  ", "\n  5  la mémoire a manqué", "--version", "\n  -j N  ",
                             "\nUn message que la sortie d'erreur refuse"})
        EXPECT_NE(r.sortie.find(code), std::string::npos) << code;

    r = Lance({"--version"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, "vorel-solveur " + VersionDuProjet() + "\n");
    EXPECT_EQ(r.erreur, "");

    const std::pair<std::vector<std::string>, std::string> mauvaises[] = {
        {{"--vite"}, "option inconnue : --vite"},
        // --coups prints moves only: a trace asked for with it is refused, not dropped.
        {{"--verbose", "--coups", kUnCoup}, "--verbose et --coups s'excluent"},
        {{"--coups", "--verbose", "-"}, "--verbose et --coups s'excluent"},
        {{"--distance", "--verbose", kUnCoup}, "--verbose et --distance s'excluent"},
        {{"--coups", "--distance", "-"}, "--coups et --distance s'excluent"},
        {{"--distance", "--coups", "-"}, "--coups et --distance s'excluent"},
        {{"--analyse", kUnCoup}, "--analyse ne prend ni position ni autre option que -j"},
        {{"--analyse", "--coups"}, "--analyse ne prend ni position ni autre option que -j"},
        {{"--distance", "--analyse"}, "--analyse ne prend ni position ni autre option que -j"},
        {{"--analyse", "--verbose"}, "--analyse ne prend ni position ni autre option que -j"},
        {{"--analyse", "-"}, "--analyse ne prend ni position ni autre option que -j"},
        // A number of threads from 1 to 1024, in decimal digits only.
        {{"-j", "0", "--coups", "-"}, kFils},
        {{"-j0", "--coups", "-"}, kFils},
        {{"-j", "1025", "--coups", "-"}, kFils},
        {{"-j", "4294967297", "--coups", "-"}, kFils},
        {{"-j", "99999999999999999999", "--coups", "-"}, kFils},
        {{"-j", "-2", "--coups", "-"}, kFils},
        {{"-j", "+2", "--coups", "-"}, kFils},
        {{"-j", " 2", "--coups", "-"}, kFils},
        {{"-j", "2x", "--coups", "-"}, kFils},
        {{"-jx", "--coups", "-"}, kFils},
        {{"-j", "", "--coups", "-"}, kFils},
        {{"--coups", "-", "-j"}, kFils},
        {{"--coups", "-", "-j", "--"}, kFils},
        {{"--jobs=2", "--coups", "-"}, "option inconnue : --jobs=2"},
        // Not written back: it would reach the terminal.
        {{"--\x1b[2J"}, "option inconnue"},
    };
    for (const auto& [args, message] : mauvaises) {
        r = Lance(args, kUnCoup + "\n");
        EXPECT_EQ(r.statut, 2) << message;
        EXPECT_EQ(r.sortie, "") << message;
        EXPECT_TRUE(r.erreur.starts_with("vorel-solveur: " + message + "\nUsage : ")) << r.erreur;
    }

    // Both spellings, the bounds, and -j as a position once the options end.
    for (const std::vector<std::string>& j : std::vector<std::vector<std::string>>{
             {"-j", "1"}, {"-j1"}, {"-j", "1024"}, {"-j1024"}, {"-j", "007"}, {"-j", "3", "-j", "2"}}) {
        r = Lance(Avec(j, {"--coups", kUnCoup}));
        EXPECT_EQ(r.statut, 0) << j.back();
        EXPECT_EQ(r.sortie, "B3\n") << j.back();
        EXPECT_EQ(r.erreur, "") << j.back();
    }
    r = Lance({"--coups", "--", "-j"});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "position invalide\n");
    EXPECT_EQ(r.erreur, "vorel-solveur: argument 1 : la position doit compter 20 caractères, elle en compte 2\n");
}

TEST(Cli, Verbose) {
    const auto r = Lance({"--verbose"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(std::count(r.sortie.begin(), r.sortie.end(), '\n'), 787597);
}

// A write on standard output that fails stops the program at once with
// status 3 and says why, if standard error lets it.
TEST(Cli, EcrituresRatees) {
    struct Cas {
        std::vector<std::string> args;
        Flux sortie, erreur;
        std::string message;  // on standard error, when it can be read
    };
    const std::string ferme = "vorel-solveur: écriture impossible sur la sortie standard : "
                              "descripteur fermé ou non ouvert en écriture\n";
    const Cas cas[] = {
        {{}, Flux::Vers("/dev/full"), {}, kPlein},
        {{"--verbose"}, Flux::Vers("/dev/full"), {}, kPlein},
        {{"--coups", "-"}, Flux::Vers("/dev/full"), {}, kPlein},
        {{"--help"}, Flux::Vers("/dev/full"), {}, kPlein},
        {{"--version"}, Flux::Vers("/dev/full"), {}, kPlein},
        {{"--coups", kUnCoup}, Flux::Fermee(), {}, ferme},
        {{"--coups", "ABBC", kUnCoup}, Flux::Vers("/dev/full"), Flux::Vers("/dev/full"), ""},
        {{"-j2", kHome, "-"}, Flux::Vers("/dev/full"), Flux::Vers("/dev/full"), ""},
    };
    for (const Cas& c : cas) {
        const auto r = LanceAvec(Lancement{c.args, kHome + "\n", {}, c.sortie, c.erreur});
        const std::string nom = c.args.empty() ? "(rien)" : c.args.front();
        EXPECT_EQ(r.statut, 3) << nom;
        if (c.erreur.genre == Flux::Defaut) {
            EXPECT_EQ(r.erreur, c.message) << nom;
        }
    }
}

TEST(Cli, TubeFerme) {
    // A batch whose line 41 is invalid: its message would show that the
    // program went on after the first failed answer.
    const std::string lot = Repete(kUnCoup, 40) + "ABBC\n";
    for (const char* j : {"-j1", "-j2"})
        for (const bool ignore : {true, false}) {
            int tube[2];
            ASSERT_EQ(::pipe2(tube, O_CLOEXEC), 0);
            ::close(tube[0]);
            const auto r = LanceAvec(Lancement{{j, "--coups", "-"}, lot, {}, Flux::De(tube[1]), {}, ignore});
            ::close(tube[1]);
            if (ignore) {
                EXPECT_EQ(r.statut, 3) << j;
                EXPECT_EQ(r.erreur, "vorel-solveur: écriture impossible sur la sortie standard : "
                                    "le tube est fermé de l'autre côté\n")
                    << j;
            } else {
                // As under `| head -1`: the default SIGPIPE ends it without a word.
                EXPECT_EQ(r.statut, 128 + SIGPIPE) << j;
                EXPECT_EQ(r.erreur, "") << j;
            }
        }
}

// A failed read is an error with status 4, after the answers given so far,
// in every mode: reports at -j 2 go through the batch of several threads,
// whose reader hands the failure over to the writer.
TEST(Cli, LecturesRatees) {
    const Dossier dossier;
    const std::pair<Flux, std::string> cas[] = {
        {Flux::Vers(dossier.p.string()), "c'est un dossier"},
        {Flux::Fermee(), "descripteur fermé ou non ouvert en lecture"},
    };
    const std::string rapport = SansDurees(Lance({"-j1", kUnCoup}).sortie);
    ASSERT_TRUE(rapport.ends_with("\nEtape:1\nB3\n")) << rapport;
    const std::pair<std::vector<std::string>, std::string> modes[] = {
        {{}, rapport},
        {{"--coups"}, "B3\n"},
        {{"--distance"}, "1\n"},
    };
    for (const char* j : {"-j1", "-j2"})
        for (const auto& [mode, reponse] : modes)
            for (const auto& [entree, cause] : cas) {
                SCOPED_TRACE(std::string(j) + " " + (mode.empty() ? "rapport" : mode[0]) + " : " + cause);
                auto args = Avec({j}, mode);
                args.insert(args.end(), {kUnCoup, "-", kResolu});
                const auto r = LanceAvec(Lancement{args, "", entree, {}, {}});
                EXPECT_EQ(r.statut, 4);
                EXPECT_EQ(SansDurees(r.sortie), reponse);
                EXPECT_EQ(r.erreur, "vorel-solveur: lecture impossible sur l'entrée standard : " + cause + "\n");
            }
}

// A program that never answers costs the test a failure after delaiMs,
// never a hang: it is killed, whichever wait it held up.
TEST(Cli, PiloteBorne) {
    const std::pair<const char*, std::function<void(Pilote&)>> attentes[] = {
        {"Tout", [](Pilote& p) { EXPECT_EQ(p.Tout(p.sortie), ""); }},
        {"Ligne", [](Pilote& p) { EXPECT_EQ(p.Ligne(p.erreur), ""); }},
        {"Attend", [](Pilote& p) { EXPECT_EQ(p.Attend(), 128 + SIGKILL); }},
    };
    for (const auto& [nom, attente] : attentes) {
        SCOPED_TRACE(nom);
        Pilote p({"--coups", "-"});
        ASSERT_GT(p.pid, 0);
        p.delaiMs = 300;
        EXPECT_NONFATAL_FAILURE(attente(p), "vorel-solveur");
        p.delaiMs = kDelaiMs;
        if (p.pid > 0) {
            EXPECT_EQ(p.Attend(), 128 + SIGKILL);
        }
    }
}

void LigneTropLongue(const char* j) {
    SCOPED_TRACE(j);
    Pilote p({j, "--coups", "-"});
    ASSERT_GT(p.pid, 0);
    // Refused while the line is still coming, before its end is known.
    ASSERT_TRUE(p.Ecrit(std::string(5000, 'A')));
    EXPECT_EQ(p.Ligne(p.erreur), "vorel-solveur: entrée standard, ligne 1 : ligne de plus de 4096 octets, "
                                       "ignorée (une position compte 20 caractères)\n");
    // The rest of it, 100 MB, is never held: the process stays small.
    const std::string bloc(1 << 20, 'A');
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(p.Ecrit(bloc));
    ASSERT_TRUE(p.Ecrit("\n" + kUnCoup + "\n"));
    p.FermeEntree();
    EXPECT_EQ(p.Tout(p.sortie), "position invalide\nB3\n");
    EXPECT_EQ(p.Tout(p.erreur), "");
    rusage ru{};
    EXPECT_EQ(p.Attend(&ru), 2);
    EXPECT_LT(ru.ru_maxrss, 64 * 1024) << "Kio";
}

TEST(Cli, LigneTropLongue) {
    for (const char* j : {"-j1", "-j2"}) LigneTropLongue(j);
}

// Each line of input is answered as soon as it is read, whatever the number
// of threads, and an answer given has left the program: an interrupt
// afterwards loses none.
TEST(Cli, ReponsesAuFil) {
    const std::string lignes[] = {kUnCoup, kResolu, "ABBC", kSansSolution};
    const std::string reponses[] = {"B3\n", "\n", "position invalide\n", "aucune solution\n"};
    const Dossier dossier;
    const fs::path fichier = dossier.p / "reponses";
    for (const std::vector<std::string>& j : std::vector<std::vector<std::string>>{{}, {"-j1"}, {"-j", "4"}})
        for (const bool vers_fichier : {false, true}) {
            SCOPED_TRACE(j.empty() ? "-j par défaut" : j.back());
            Pilote p(Avec(j, {"--coups", "-"}), vers_fichier ? Flux::Vers(fichier.string()) : Flux{});
            ASSERT_GT(p.pid, 0);
            std::string attendu;
            for (std::size_t i = 0; i < std::size(lignes); ++i) {
                ASSERT_TRUE(p.Ecrit(lignes[i] + "\n"));
                attendu += reponses[i];
                if (!vers_fichier) {
                    ASSERT_EQ(p.Ligne(p.sortie), reponses[i]) << lignes[i];
                    continue;
                }
                const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDelaiMs);
                while (Lis(fichier).size() < attendu.size() && std::chrono::steady_clock::now() < limite)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ASSERT_EQ(Lis(fichier), attendu) << lignes[i];
            }
            const int signal = vers_fichier ? SIGINT : SIGTERM;
            ::kill(p.pid, signal);
            EXPECT_EQ(p.Attend(), 128 + signal);
            if (vers_fichier) {
                EXPECT_EQ(Lis(fichier), attendu);
            } else {
                EXPECT_EQ(p.Tout(p.sortie), "");
            }
        }
}

// A batch of every kind of line: boards drawn at random (most with a
// solution, some without, a few solved), refused lines, a line too long,
// blank lines and Windows line ends.
std::string LotMelange(int n) {
    const auto plateaux = PlateauxAuHasard(n, 2026);
    std::string s;
    for (int i = 0; i < n; ++i) {
        switch (i % 40) {
            case 7: s += "ABBC\n"; break;
            case 13: s += kResolu + "\r\n"; break;
            case 19: s += kSansSolution + "\n"; break;
            case 23: s += std::string(5000, 'A') + "\n"; break;
            case 29: s += "\n \t\n"; break;
            case 31: s += "ABBCABBCDEEFDGHFI*xJ\n"; break;
            default: s += plateaux[static_cast<std::size_t>(i)] + "\n"; break;
        }
    }
    return s;
}

// Solved on several threads, a batch reads as on one: the same answers, the
// same messages at the same places among them, the same exit status.
TEST(Cli, FilsCommeEnSerie) {
    const std::string lot = LotMelange(400);
    const auto seul = LanceMele({"-j", "1", "--coups", "-"}, lot);
    EXPECT_EQ(seul.statut, 2);
    // Every kind of answer is there, one per line but the blank ones, with a
    // message for each refused line.
    std::map<std::string, int> genres;
    const std::regex coups("[A-J][1-4]( [A-J][1-4])*");
    for (const std::string& x : Lignes(seul.sortie)) {
        if (x.starts_with("vorel-solveur: ")) ++genres["message"];
        else if (x.empty() || x == "aucune solution" || x == "position invalide") ++genres[x];
        else if (std::regex_match(x, coups)) ++genres["coups"];
        else ++genres["autre"];
    }
    EXPECT_EQ(genres["message"], 30);
    EXPECT_EQ(genres["position invalide"], 30);
    EXPECT_GE(genres[""], 10);
    EXPECT_GE(genres["aucune solution"], 10);
    EXPECT_GE(genres["coups"], 200);
    EXPECT_EQ(genres["autre"], 0);
    EXPECT_EQ(genres[""] + genres["aucune solution"] + genres["position invalide"] + genres["coups"], 390);
    for (const std::vector<std::string>& j :
         std::vector<std::vector<std::string>>{{"-j", "2"}, {"-j4"}, {"-j", "64"}}) {
        const auto r = LanceMele(Avec(j, {"--coups", "-"}), lot);
        EXPECT_EQ(r.statut, seul.statut) << j.back();
        EXPECT_EQ(r.sortie, seul.sortie) << j.back();
    }
}

// Reports likewise, positions given as arguments, with the trace too.
TEST(Cli, RapportsCommeEnSerie) {
    auto positions = PlateauxAuHasard(40, 7);
    positions.insert(positions.begin() + 5, "ABBC");
    positions.insert(positions.begin() + 11, kResolu);
    positions.insert(positions.begin() + 17, kSansSolution + "\r");
    const auto seul = LanceMele(Avec({"-j1"}, positions));
    EXPECT_EQ(seul.statut, 2);
    EXPECT_NE(seul.sortie.find("Aucune solution."), std::string::npos);
    EXPECT_NE(seul.sortie.find("\nvorel-solveur: argument 6 : "), std::string::npos);
    for (const char* j : {"-j2", "-j4"}) {
        const auto r = LanceMele(Avec({j}, positions));
        EXPECT_EQ(r.statut, seul.statut) << j;
        EXPECT_TRUE(MemeTexte(SansDurees(r.sortie), SansDurees(seul.sortie))) << j;
    }
    const std::vector<std::string> traces = {kUnCoup, "x", kHome, kSansSolution, kUnCoup};
    const auto trace = LanceMele(Avec({"-j1", "--verbose"}, traces));
    EXPECT_EQ(trace.statut, 2);
    const auto r = LanceMele(Avec({"-j4", "--verbose"}, traces));
    EXPECT_EQ(r.statut, trace.statut);
    EXPECT_TRUE(MemeTexte(SansDurees(r.sortie), SansDurees(trace.sortie)));
}

// A report leaves as soon as its position and every one before it are
// solved, even when the worker that solved it still has a long run of
// searches: four home boards, an easy position, then 59 home boards in one
// write, so that one worker takes the first 32 as a run and the other the
// next 16. The easy answer then leaves right after the four before it; it
// waited for a run to end before, some 16 searches, the first block written
// holding 13 answers. Searches first: the writer looks at the head as the
// input comes in, and takes whatever is solved by the time it runs, late on
// a busy machine. Thirteen answers leave the writer and this reader eight
// searches to be late; nothing else is timed.
TEST(Cli, RapportDesQuePret) {
    Pilote p({"-j2", "-"});
    ASSERT_GT(p.pid, 0);
    const std::string lot = Repete(kHome, 4) + kUnCoup + "\n" + Repete(kHome, 59);
    ASSERT_TRUE(p.Ecrit(lot));
    // Each report with a solution ends with its moves after « Etape:N ».
    const auto rapports = [](const std::string& s) {
        std::size_t n = 0;
        for (std::size_t i = 0; (i = s.find("\nSolution:\n", i)) != std::string::npos; ++i) ++n;
        return n;
    };
    std::string sortie;
    while (sortie.find("\nEtape:1\nB3\n") == std::string::npos) {
        const std::string b = p.Lit(p.sortie, 1 << 20);
        ASSERT_FALSE(b.empty()) << sortie;
        sortie += b;
    }
    EXPECT_TRUE(sortie.starts_with(kHome + "\n")) << sortie.substr(0, 200);
    EXPECT_LT(rapports(sortie), 13u);
    p.FermeEntree();
    sortie += p.Tout(p.sortie);
    EXPECT_EQ(p.Attend(), 0);
    EXPECT_EQ(rapports(sortie), 64u);
    EXPECT_TRUE(MemeTexte(SansDurees(sortie), SansDurees(Lance({"-j1", "-"}, lot).sortie)));
}

// The peak resident size of a running process, in KiB. Not its rusage once
// it has ended: a child's exec starts from the peak of this process, which
// gtest may have raised far higher (a diff of two long texts).
long PicMemoire(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string l; std::getline(f, l);)
        if (l.starts_with("VmHWM:")) return std::stol(l.substr(6));
    return -1;
}

// Long reports wait for their turn in bounded memory when the reader of the
// output lags: here 12 traces of 7.5 MB each, solved ahead while nothing is
// read.
TEST(Cli, RapportsRetenus) {
    const std::vector<std::string> positions(12, kHome);
    const auto seul = Lance(Avec({"-j1", "--verbose"}, positions));
    ASSERT_GT(seul.sortie.size(), 80u << 20);
    Pilote p(Avec({"-j4", "--verbose"}, positions));
    ASSERT_GT(p.pid, 0);
    p.FermeEntree();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Read all but the last megabyte: the program is still there, with
    // that much left to write.
    std::string sortie;
    while (sortie.size() + (1u << 20) < seul.sortie.size()) {
        const std::string b = p.Lit(p.sortie);
        ASSERT_FALSE(b.empty());
        sortie += b;
    }
    const long pic = PicMemoire(p.pid);
    sortie += p.Tout(p.sortie);
    EXPECT_EQ(p.Attend(), 0);
    EXPECT_GT(pic, 0);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps what is freed for a while: the bound is not
    // the program's then.
    EXPECT_LT(pic, 64 * 1024) << "Kio";
#endif
    EXPECT_TRUE(MemeTexte(SansDurees(sortie), SansDurees(seul.sortie)));
}

// Where a message cannot go: standard error full, or a pipe closed on the
// other side with SIGPIPE as it comes by default.
struct ErreurRatee {
    const char* nom;
    Flux flux;
    int tube = -1;
    explicit ErreurRatee(bool plein) : nom(plein ? "2>/dev/full" : "2>tube fermé") {
        if (plein) {
            flux = Flux::Vers("/dev/full");
            return;
        }
        int t[2];
        if (::pipe2(t, O_CLOEXEC) != 0) return;
        ::close(t[0]);
        tube = t[1];
        flux = Flux::De(tube);
    }
    ErreurRatee(const ErreurRatee&) = delete;
    ErreurRatee& operator=(const ErreurRatee&) = delete;
    ~ErreurRatee() {
        if (tube >= 0) ::close(tube);
    }
};

// A message that cannot be written is lost alone, at any number of threads
// and in every mode: the answers are all there, in their order, and the
// exit status is the one the run would have.
TEST(Cli, MessagesPerdus) {
    // Batches with a refused position amid n before and n after: long where
    // answers are cheap, short for reports, each a search.
    const auto Lot = [](int n) {
        auto v = PlateauxAuHasard(n, 11);
        v.push_back("ABBC");
        const auto apres = PlateauxAuHasard(n, 12);
        v.insert(v.end(), apres.begin(), apres.end());
        return v;
    };
    const auto Texte = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& p : v) s += p + "\n";
        return s;
    };
    const auto positions = Lot(8);
    const auto lot = Texte(Lot(30)), rapports = Texte(positions);
    const Dossier dossier;
    struct Cas {
        std::vector<std::string> args;
        std::string entree;
        bool rapport;  // timings differ from run to run
        bool dossier = false;  // standard input a folder, which cannot be read
    };
    const Cas cas[] = {
        {{"--coups", "xx", kHome}, "", false},
        {{"--coups", "-"}, lot, false},
        {{"--distance", "-", "ABBC"}, lot, false},
        {positions, "", true},
        {{"-"}, rapports, true},
        {{"--verbose", kUnCoup, "x", kUnCoup}, "", true},
        // Bad use, and a read that fails after an answer.
        {{"--vite"}, "", false},
        {{kUnCoup, "-", kResolu}, "", true, true},
        {{"--coups", kUnCoup, "-", kResolu}, "", false, true},
    };
    for (const char* j : {"-j1", "-j2", "-j4"})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(j) + " " + c.args.front());
            const auto args = Avec({j}, c.args);
            const Flux entree = c.dossier ? Flux::Vers(dossier.p.string()) : Flux{};
            const auto attendu = LanceAvec(Lancement{args, c.entree, entree, {}, {}});
            ASSERT_FALSE(attendu.erreur.empty());
            for (const bool plein : {true, false}) {
                const ErreurRatee erreur(plein);
                SCOPED_TRACE(erreur.nom);
                const auto r = LanceAvec(Lancement{args, c.entree, entree, {}, erreur.flux});
                EXPECT_EQ(r.statut, attendu.statut);
                if (c.rapport) {
                    EXPECT_TRUE(MemeTexte(SansDurees(r.sortie), SansDurees(attendu.sortie)));
                } else {
                    EXPECT_EQ(r.sortie, attendu.sortie);
                }
            }
        }
    // What the runs above are compared with.
    auto r = Lance({"--coups", "xx", kHome});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(Lignes(r.sortie).size(), 2u);
    EXPECT_TRUE(r.sortie.starts_with("position invalide\nI1 ")) << r.sortie;
    r = LanceAvec(Lancement{{"-j2", kUnCoup, "-", kResolu}, "", Flux::Vers(dossier.p.string()), {}, {}});
    EXPECT_EQ(r.statut, 4);
    EXPECT_TRUE(r.sortie.ends_with("\nEtape:1\nB3\n"));
}

}  // namespace

namespace {

// Memory that runs out stops the program with one line and a status of its
// own, after every answer already given: whatever the limit, never an abort.
// Limits from too small to start to enough for everything; with small
// thread stacks, -j 2 has its threads under every limit but the smallest.
TEST(Cli, MemoireEpuisee) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
#endif
    const std::string manque = "vorel-solveur: mémoire insuffisante : arrêt\n";
    int arrets = 0, apres_reponse = 0;
    for (const char* j : {"-j1", "-j2"}) {
        const std::vector<std::string> args = {j, "--coups", "ABBC", kUnCoup, kHome, kSansSolution};
        const auto libre = Lance(args);
        ASSERT_EQ(libre.statut, 2);
        for (int limite = 2000; limite <= 40000; limite += 500) {
            SCOPED_TRACE(std::string(j) + " sous ulimit -v " + std::to_string(limite));
            Lancement l{args, "", {}, {}, {}};
            l.prelude = "ulimit -s 256 && ulimit -v " + std::to_string(limite);
            const auto r = LanceAvec(l);
            if (r.statut == 127) {
                // Too small for the loader: the program never ran.
                EXPECT_NE(r.erreur.find("error while loading shared libraries"), std::string::npos) << r.erreur;
                continue;
            }
            if (r.statut != 5) {
                EXPECT_EQ(r.statut, libre.statut);
                EXPECT_EQ(r.sortie, libre.sortie);
                EXPECT_EQ(r.erreur, libre.erreur);
                continue;
            }
            ++arrets;
            // The answers before, whole lines, then the line, said last.
            EXPECT_TRUE(libre.sortie.starts_with(r.sortie)) << r.sortie;
            EXPECT_TRUE(r.sortie.empty() || r.sortie.ends_with("\n")) << r.sortie;
            ASSERT_TRUE(r.erreur.ends_with(manque)) << r.erreur;
            EXPECT_TRUE(libre.erreur.starts_with(r.erreur.substr(0, r.erreur.size() - manque.size()))) << r.erreur;
            apres_reponse += r.sortie.starts_with("position invalide\n");
        }
    }
    EXPECT_GT(arrets, 0);
    EXPECT_GT(apres_reponse, 0);
}

// The input is read only a little ahead of the output: with nobody reading
// the answers, a million lines are never all taken in, and the program stays
// small. The lines go in until none has been taken for three seconds, a wait
// that only tells a stalled program; none would be, with no bound.
TEST(Cli, LectureBorneeSortieBloquee) {
    const std::string ligne = kUnCoup + "\n";
    constexpr std::size_t kLignes = 1'000'000;
    std::string bloc;
    for (int i = 0; i < 3000; ++i) bloc += ligne;
    for (const char* j : {"-j1", "-j2", "-j64"}) {
        SCOPED_TRACE(j);
        Pilote p({j, "--coups", "-"});
        ASSERT_GT(p.pid, 0);
        std::size_t ecrits = 0;
        const std::size_t total = kLignes * ligne.size();
        while (ecrits < total) {
            const std::size_t debut = ecrits % bloc.size();
            const std::size_t n = std::min(bloc.size() - debut, total - ecrits);
            const ssize_t r = ::write(p.entree, bloc.data() + debut, n);
            if (r > 0) {
                ecrits += static_cast<std::size_t>(r);
                continue;
            }
            ASSERT_TRUE(r < 0 && (errno == EAGAIN || errno == EINTR)) << std::strerror(errno);
            pollfd pf{p.entree, POLLOUT, 0};
            if (::poll(&pf, 1, 3000) == 0) break;
        }
        const long pic = PicMemoire(p.pid);
        EXPECT_LT(ecrits, total / 10) << "octets pris sur " << total;
        EXPECT_GT(pic, 0);
#ifndef __SANITIZE_ADDRESS__
        EXPECT_LT(pic, 32 * 1024) << "Kio";
#endif
    }
}

}  // namespace
