// vorel-solveur run as a user would: arguments, standard input, exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Resultat {
    int statut;
    std::string sortie, erreur;
};

std::string Lis(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Cite(const std::string& a) {
    std::string r = "'";
    for (char c : a) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

Resultat Lance(const std::vector<std::string>& args, const std::string& entree = "") {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vorel-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << entree;
    std::string cmd = Cite(VOREL_SOLVEUR);
    for (const auto& a : args) cmd += " " + Cite(a);
    cmd += " <" + Cite(dir / "in") + " >" + Cite(dir / "out") + " 2>" + Cite(dir / "err");
    const int r = std::system(cmd.c_str());
    Resultat res{WIFEXITED(r) ? WEXITSTATUS(r) : -1, Lis(dir / "out"), Lis(dir / "err")};
    std::filesystem::remove_all(dir);
    return res;
}

std::vector<std::string> Lignes(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

const std::string kHome = "ABBCABBCDEEFDGHFI**J";
const std::string kResolu = "CAFDCAFDEEIHGBB*JBB*";
const std::string kSansSolution = "BBEEBBACDGACDHFIJ*F*";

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
    const auto r = Lance({"--coups", kHome, kResolu, "CAFDCAFDEEIHG*BBJ*BB"});
    EXPECT_EQ(r.statut, 0);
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

TEST(Cli, EntreeStandard) {
    const auto r = Lance({"--coups", "-"}, "CAFDCAFDEEIHG*BBJ*BB\r\n\n   \n" + kResolu + "\nABBC\n" + kSansSolution);
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "B3\n\naucune solution\n");
    EXPECT_EQ(r.erreur, "vorel-solveur: entrée standard, ligne 5 : la position doit compter 20 caractères, elle en compte 4\n");
}

TEST(Cli, PositionsInvalides) {
    const std::pair<std::string, std::string> cas[] = {
        {"ABBCABBCDEEFDGHFI**", "argument 1 : la position doit compter 20 caractères, elle en compte 19"},
        {"ABBCABBCDEEFDGHFI*xJ", "argument 1 : caractère « x » interdit en position 19 (seuls * et les lettres A à J sont admis)"},
        {"ABBCABBCDEEFDGHF***J", "argument 1 : la position doit avoir 2 cases vides (*), elle en a 3"},
        {"ABBCABBCDEEFDGIFI**J", "argument 1 : la pièce H manque"},
        {"ABBGABBEECDHFCDIF*J*", "argument 1 : la pièce E doit couvrir 2 cases de large sur 1 de haut d'un seul tenant"},
    };
    for (const auto& [pos, message] : cas) {
        const auto r = Lance({"--verbose", pos});
        EXPECT_EQ(r.statut, 2) << pos;
        EXPECT_EQ(r.sortie, "") << pos;
        EXPECT_EQ(r.erreur, "vorel-solveur: " + message + "\n") << pos;
    }
    // The other positions are still answered.
    const auto r = Lance({"--coups", "ABBC", kResolu, "CAFDCAFDEEIHG*BBJ*BB"});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "\nB3\n");
    EXPECT_NE(r.erreur.find("argument 1"), std::string::npos);
}

TEST(Cli, OptionsEtAide) {
    auto r = Lance({"--help"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_TRUE(r.sortie.starts_with("Usage : vorel-solveur [--verbose] [--coups] [POSITION ...]"));
    EXPECT_NE(r.sortie.find("Code de sortie"), std::string::npos);
    r = Lance({"--vite"});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "");
    EXPECT_TRUE(r.erreur.starts_with("vorel-solveur: option inconnue : --vite\nUsage : ")) << r.erreur;
}

TEST(Cli, Verbose) {
    const auto r = Lance({"--verbose"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(std::count(r.sortie.begin(), r.sortie.end(), '\n'), 787597);
}

}  // namespace
