// SPDX-License-Identifier: MIT
// vorel-solveur --coups - over a batch of 1,000 reachable positions, the
// whole program as a user runs it: answers to a file, then to a pipe.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board/pieces.h"
#include "solveur/coups.h"

extern char** environ;

namespace {

using namespace vorel;

namespace fs = std::filesystem;

// Random walks from the home layout: every position is reachable, so each
// has a solution, and their distances to the exit spread over the whole range.
std::vector<TJeu> PositionsAuHasard(std::size_t n) {
    std::mt19937 alea(20260901);
    JournalMemoire journal;
    SortieSolveur trace(journal, false);
    std::vector<TJeu> positions;
    std::vector<TJeu> suivants;
    auto ajoute = [&](const TJeu& j, const TJeu&, TCoup) { suivants.push_back(j); };
    while (positions.size() < n) {
        TJeu jeu = kJeuInitial;
        const int pas = std::uniform_int_distribution<int>(0, 400)(alea);
        for (int k = 0; k < pas; ++k) {
            suivants.clear();
            for (const Piece& p : kPieces) CoupsDePiece(p, jeu, ajoute, trace);
            jeu = suivants[std::uniform_int_distribution<std::size_t>(0, suivants.size() - 1)(alea)];
        }
        positions.push_back(jeu);
    }
    return positions;
}

struct Lot {
    fs::path dossier, entree, sortie;
    Lot() {
        dossier = fs::temp_directory_path() / ("vorel-bench-cli-" + std::to_string(::getpid()));
        fs::create_directories(dossier);
        entree = dossier / "positions.txt";
        sortie = dossier / "coups.txt";
        std::ofstream f(entree, std::ios::binary);
        for (const TJeu& j : PositionsAuHasard(1000)) f << j.vue() << '\n';
    }
    ~Lot() { fs::remove_all(dossier); }
};

const Lot& LeLot() {
    static const Lot lot;
    return lot;
}

// The program under test; VOREL_SOLVEUR in the environment picks another
// build, so that two versions can be timed side by side.
const char* Programme() {
    const char* p = std::getenv("VOREL_SOLVEUR");
    return p != nullptr && *p != '\0' ? p : VOREL_SOLVEUR;
}

// Starts vorel-solveur --coups - with the batch on standard input and its
// standard output on fd_sortie.
pid_t Demarre(int fd_sortie) {
    const int fd_entree = ::open(LeLot().entree.c_str(), O_RDONLY | O_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd_entree, 0);
    posix_spawn_file_actions_adddup2(&actions, fd_sortie, 1);
    std::array<char*, 4> args{const_cast<char*>(Programme()), const_cast<char*>("--coups"),
                              const_cast<char*>("-"), nullptr};
    pid_t pid = 0;
    const int e = posix_spawn(&pid, Programme(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd_entree);
    return e == 0 ? pid : -1;
}

bool Reussi(pid_t pid) {
    int statut = 0;
    return pid > 0 && ::waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

void Debit(benchmark::State& state) {
    state.counters["positions/s"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LotVersFichier(benchmark::State& state) {
    LeLot();
    for (auto _ : state) {
        const int fd = ::open(LeLot().sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const pid_t pid = Demarre(fd);
        ::close(fd);
        if (!Reussi(pid)) state.SkipWithError("vorel-solveur a échoué");
    }
    Debit(state);
}

// Through a pipe the answers may go out line by line; this process drains it.
void BM_LotVersTube(benchmark::State& state) {
    LeLot();
    std::vector<char> tampon(1 << 16);
    for (auto _ : state) {
        int tube[2];
        if (::pipe2(tube, O_CLOEXEC) != 0) {
            state.SkipWithError("pipe");
            break;
        }
        const pid_t pid = Demarre(tube[1]);
        ::close(tube[1]);
        while (::read(tube[0], tampon.data(), tampon.size()) > 0) {
        }
        ::close(tube[0]);
        if (!Reussi(pid)) state.SkipWithError("vorel-solveur a échoué");
    }
    Debit(state);
}

BENCHMARK(BM_LotVersFichier)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LotVersTube)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
