// SPDX-License-Identifier: MIT
// vorel-solveur over every board of the piece set. --coups -: its answers,
// 65,880 lines, must stay byte for byte those this checksum records, at any
// number of threads. Any change
// of a path, of the tie-break between shortest paths or of the set of
// hopeless boards shows. --distance - and --analyse: against a plain
// breadth-first search over the boards, written here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "plateaux.h"

extern char** environ;

namespace vorel {
namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits.
struct Empreinte {
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::size_t octets = 0, lignes = 0;
    void Ajoute(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h = (h ^ static_cast<unsigned char>(p[i])) * 0x100000001b3ull;
            lignes += p[i] == '\n';
        }
        octets += n;
    }
};

// Of the output of the search before its records became compact
// (sha256 16bd94147dcc142c4e05300b6e309c25e1b6e8e2800b635c90f709373b6db62a).
constexpr std::uint64_t kEmpreinte = 0x32d9826d15ba2db6ull;
constexpr std::size_t kOctets = 7178500;

// Every board, one a line, in a file of its own for the test's run.
struct FichierEspace {
    fs::path p = fs::temp_directory_path() / ("vorel-espace-" + std::to_string(::getpid()) + ".txt");
    FichierEspace() {
        std::ofstream f(p, std::ios::binary);
        for (const std::string& t : test::TousLesPlateaux()) f << t << '\n';
    }
    ~FichierEspace() { fs::remove(p); }
};

struct Execution {
    int statut = -1;  // exit status, -1 when it did not end normally
    std::string sortie;
};

// vorel-solveur args, the file entree (if any) on standard input; each block
// of its output goes to lu as it comes.
int Lance(std::vector<std::string> args, const fs::path* entree, const std::function<void(const char*, std::size_t)>& lu) {
    const int fd = entree != nullptr ? ::open(entree->c_str(), O_RDONLY | O_CLOEXEC) : -1;
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (fd >= 0) posix_spawn_file_actions_adddup2(&actions, fd, 0);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    args.insert(args.begin(), VOREL_SOLVEUR);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int e = posix_spawn(&pid, VOREL_SOLVEUR, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (fd >= 0) ::close(fd);
    ::close(tube[1]);
    std::array<char, 1 << 16> tampon;
    for (ssize_t n; (n = ::read(tube[0], tampon.data(), tampon.size())) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        lu(tampon.data(), static_cast<std::size_t>(n));
    }
    ::close(tube[0]);
    int statut = 0;
    if (e != 0 || ::waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut)) return -1;
    return WEXITSTATUS(statut);
}

Execution LanceTout(std::vector<std::string> args, const fs::path* entree) {
    Execution x;
    x.statut = Lance(std::move(args), entree, [&](const char* p, std::size_t n) { x.sortie.append(p, n); });
    return x;
}

TEST(Espace, ToutesLesReponses) {
    const FichierEspace espace;
    for (const char* j : {"1", "2", "8"}) {
        SCOPED_TRACE(std::string("-j ") + j);
        Empreinte empreinte;
        const int statut =
            Lance({"-j", j, "--coups", "-"}, &espace.p, [&](const char* p, std::size_t n) { empreinte.Ajoute(p, n); });
        // Some boards have no solution: status 1.
        EXPECT_EQ(statut, 1);
        EXPECT_EQ(empreinte.lignes, 65880u);
        EXPECT_EQ(empreinte.octets, kOctets);
        EXPECT_EQ(empreinte.h, kEmpreinte) << std::hex << empreinte.h;
    }
}

// The whole piece set worked out plainly: each board's neighbours by
// sliding every piece every way, a component by a forward search from each
// board not yet reached, the distances by a search from every solved board
// at once (a slide can always be undone).
struct Espace {
    std::vector<std::string> plateaux;
    std::unordered_map<std::string, std::size_t> numeros;
    std::vector<int> composante, distance;
    std::vector<std::size_t> tailles;  // of each component
    std::vector<bool> sortie;          // the component holds a solved board

    // The square on the two middle columns of the two bottom rows.
    static bool Resolu(const std::string& t) { return t[13] == 'B' && t[14] == 'B' && t[17] == 'B' && t[18] == 'B'; }

    std::vector<std::size_t> Voisins(std::size_t i) const {
        std::vector<std::size_t> v;
        for (const char piece : std::string_view("ABCDEFGHIJ"))
            for (const char dir : std::string_view("1234")) {
                const std::string t = test::Joue(plateaux[i], std::string{piece, dir});
                if (!t.empty()) v.push_back(numeros.at(test::EnOrdreDeLecture(t)));
            }
        return v;
    }

    Espace() {
        plateaux = test::TousLesPlateaux();
        for (std::size_t i = 0; i < plateaux.size(); ++i) numeros.emplace(plateaux[i], i);
        std::vector<std::vector<std::size_t>> voisins(plateaux.size());
        for (std::size_t i = 0; i < plateaux.size(); ++i) voisins[i] = Voisins(i);
        composante.assign(plateaux.size(), -1);
        for (std::size_t i = 0; i < plateaux.size(); ++i) {
            if (composante[i] >= 0) continue;
            const int c = static_cast<int>(tailles.size());
            tailles.push_back(0);
            sortie.push_back(false);
            std::deque<std::size_t> file{i};
            composante[i] = c;
            while (!file.empty()) {
                const std::size_t p = file.front();
                file.pop_front();
                ++tailles.back();
                if (Resolu(plateaux[p])) sortie.back() = true;
                for (const std::size_t v : voisins[p])
                    if (composante[v] < 0) composante[v] = c, file.push_back(v);
            }
        }
        distance.assign(plateaux.size(), -1);
        std::deque<std::size_t> file;
        for (std::size_t i = 0; i < plateaux.size(); ++i)
            if (Resolu(plateaux[i])) distance[i] = 0, file.push_back(i);
        while (!file.empty()) {
            const std::size_t p = file.front();
            file.pop_front();
            for (const std::size_t v : voisins[p])
                if (distance[v] < 0) distance[v] = distance[p] + 1, file.push_back(v);
        }
    }
};

const Espace& LEspace() {
    static const Espace e;
    return e;
}

TEST(Espace, Distances) {
    const Espace& e = LEspace();
    ASSERT_EQ(e.plateaux.size(), 65880u);
    std::string attendu;
    for (const int d : e.distance) attendu += (d < 0 ? std::string("aucune solution") : std::to_string(d)) + "\n";
    const FichierEspace espace;
    for (const char* j : {"1", "8"}) {
        const Execution x = LanceTout({"-j", j, "--distance", "-"}, &espace.p);
        EXPECT_EQ(x.statut, 1) << j;
        EXPECT_TRUE(x.sortie == attendu) << "-j " << j << " : " << x.sortie.size() << " octets contre "
                                         << attendu.size();
    }
}

TEST(Espace, Analyse) {
    const Espace& e = LEspace();
    const std::size_t n = e.plateaux.size();
    const auto avec = static_cast<std::size_t>(std::count_if(e.distance.begin(), e.distance.end(), [](int d) { return d >= 0; }));
    std::vector<std::size_t> tailles = e.tailles;
    std::sort(tailles.rbegin(), tailles.rend());
    const int max = *std::max_element(e.distance.begin(), e.distance.end());
    std::vector<std::size_t> parDistance(static_cast<std::size_t>(max) + 1);
    std::vector<std::string> lointains;
    for (std::size_t i = 0; i < n; ++i) {
        if (e.distance[i] >= 0) ++parDistance[static_cast<std::size_t>(e.distance[i])];
        if (e.distance[i] == max) lointains.push_back(e.plateaux[i]);
    }
    std::sort(lointains.begin(), lointains.end());

    std::string a = "Positions : " + std::to_string(n) + "\n";
    a += "Avec solution : " + std::to_string(avec) + "\n";
    a += "Sans solution : " + std::to_string(n - avec) + "\n";
    a += "Composantes : " + std::to_string(e.tailles.size()) + "\n";
    a += "Composantes qui atteignent la sortie : " +
         std::to_string(std::count(e.sortie.begin(), e.sortie.end(), true)) + "\n";
    a += "Plus grandes composantes :";
    for (std::size_t i = 0; i < 10 && i < tailles.size(); ++i) a += " " + std::to_string(tailles[i]);
    a += "\nDistance de la position de départ : " +
         std::to_string(e.distance[e.numeros.at(test::EnOrdreDeLecture(test::kDepart))]) + "\n";
    a += "Positions par distance :\n";
    for (std::size_t d = 0; d < parDistance.size(); ++d)
        a += "  " + std::to_string(d) + " : " + std::to_string(parDistance[d]) + "\n";
    a += "Distance la plus grande : " + std::to_string(max) + "\n";
    a += "Positions les plus lointaines :\n";
    for (const std::string& t : lointains) a += "  " + t + "\n";

    const Execution x = LanceTout({"--analyse"}, nullptr);
    EXPECT_EQ(x.statut, 0);
    EXPECT_EQ(x.sortie, a);
}

}  // namespace
}  // namespace vorel
