// SPDX-License-Identifier: MIT
// vorel-solveur --coups - as a user runs it: a batch of 1,000 reachable
// positions, answers to a file, then to a pipe; 300 times the home board,
// beside 300 searches of the plain yardstick of etalon.h in this process;
// every board of the piece set, with the program's peak memory, and through
// --distance; and the cost of threads: a million already-solved lines, then
// the batch of 1,000, with their reports, at -j 1, 2 and 1024 (no -j should
// be slower than -j 1).
// VOREL_SOLVEUR names another build of the program, to time two side by
// side; VOREL_BENCH_TACHES=N asks the whole-space run for N threads, passed
// as -j N only when the program's --help offers -j (1 by default).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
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
#include "etalon.h"
#include "solveur/encodage.h"
#include "tests/generateurs.h"
#include "tests/journal_memoire.h"
#include "tests/plateaux.h"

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

constexpr int kMaisons = 300;

struct Lot {
    fs::path dossier, entree, maisons, espace, resolus, sortie;
    Lot() {
        dossier = fs::temp_directory_path() / ("vorel-bench-cli-" + std::to_string(::getpid()));
        fs::create_directories(dossier);
        entree = dossier / "positions.txt";
        maisons = dossier / "maisons.txt";
        espace = dossier / "espace.txt";
        sortie = dossier / "coups.txt";
        resolus = dossier / "resolus.txt";
        std::ofstream r(resolus, std::ios::binary);
        for (int i = 0; i < 1'000'000; ++i) r << "CAFDCAFDEEIHGBB*JBB*\n";
        std::ofstream f(entree, std::ios::binary);
        for (const TJeu& j : PositionsAuHasard(1000)) f << j.vue() << '\n';
        std::ofstream m(maisons, std::ios::binary);
        for (int i = 0; i < kMaisons; ++i) m << kJeuInitial.vue() << '\n';
        std::ofstream e(espace, std::ios::binary);
        // Every board of the piece set, as the tests list them.
        for (const std::string& t : test::TousLesPlateaux()) e << t << '\n';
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

// Starts vorel-solveur MODE [options] - with the file entree on standard
// input and its standard output on fd_sortie; MODE is --coups unless given,
// nothing for the reports.
pid_t Demarre(int fd_sortie, const fs::path& entree = LeLot().entree, std::vector<std::string> options = {},
              const char* mode = "--coups") {
    const int fd_entree = ::open(entree.c_str(), O_RDONLY | O_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd_entree, 0);
    posix_spawn_file_actions_adddup2(&actions, fd_sortie, 1);
    if (*mode != '\0') options.insert(options.begin(), mode);
    options.insert(options.begin(), Programme());
    options.emplace_back("-");
    std::vector<char*> args;
    for (std::string& o : options) args.push_back(o.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int e = posix_spawn(&pid, Programme(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd_entree);
    return e == 0 ? pid : -1;
}

// The program's exit status, -1 when it did not end normally; its peak
// memory in kilobytes in pic when given.
int Statut(pid_t pid, long* pic = nullptr) {
    int statut = 0;
    rusage r{};
    if (pid <= 0 || ::wait4(pid, &statut, 0, &r) != pid || !WIFEXITED(statut)) return -1;
    if (pic != nullptr) *pic = r.ru_maxrss;
    return WEXITSTATUS(statut);
}

bool Reussi(pid_t pid) { return Statut(pid) == 0; }

// -j N for the whole space when the program offers it: N threads, from
// VOREL_BENCH_TACHES, 1 by default.
std::vector<std::string> OptionsTaches() {
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    std::array<char*, 3> args{const_cast<char*>(Programme()), const_cast<char*>("--help"), nullptr};
    pid_t pid = 0;
    const int e = posix_spawn(&pid, Programme(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    std::string aide;
    std::array<char, 4096> tampon;
    for (ssize_t n; (n = ::read(tube[0], tampon.data(), tampon.size())) > 0;) aide.append(tampon.data(), static_cast<std::size_t>(n));
    ::close(tube[0]);
    if (e == 0) Statut(pid);
    if (aide.find(" -j") == std::string::npos) return {};
    const char* n = std::getenv("VOREL_BENCH_TACHES");
    return {"-j", n != nullptr && *n != '\0' ? n : "1"};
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

// 300 home boards, answers to a file.
void BM_Maisons(benchmark::State& state) {
    LeLot();
    for (auto _ : state) {
        const int fd = ::open(LeLot().sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const pid_t pid = Demarre(fd, LeLot().maisons);
        ::close(fd);
        if (!Reussi(pid)) state.SkipWithError("vorel-solveur a échoué");
    }
}

// The yardstick for BM_Maisons: as many plain searches of the home board,
// in this process.
void BM_MaisonsEtalon(benchmark::State& state) {
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < kMaisons; ++i) total += etalon::Distance(kJeuInitial);
        if (total != 116 * kMaisons) state.SkipWithError("wrong distance");
        benchmark::DoNotOptimize(total);
    }
}

// Every board of the piece set; some have no solution, hence status 1.
void BM_Espace(benchmark::State& state) {
    LeLot();
    const std::vector<std::string> options = OptionsTaches();
    long pic = 0;
    for (auto _ : state) {
        const int fd = ::open(LeLot().sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const pid_t pid = Demarre(fd, LeLot().espace, options);
        ::close(fd);
        if (Statut(pid, &pic) != 1) state.SkipWithError("vorel-solveur a échoué");
    }
    state.counters["pic_Kio"] = static_cast<double>(pic);
    state.SetLabel(options.empty() ? "sans -j" : "-j " + options[1]);
}

// A million lines already solved, each with its report: next to nothing to
// do for each, so what the threads cost shows whole. (--coups and --distance
// answer on one thread.)
void BM_FilsResolus(benchmark::State& state) {
    LeLot();
    const std::vector<std::string> options = {"-j", std::to_string(state.range(0))};
    for (auto _ : state) {
        const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t pid = Demarre(fd, LeLot().resolus, options, "");
        ::close(fd);
        if (!Reussi(pid)) state.SkipWithError("vorel-solveur a échoué");
    }
}

// The batch of 1,000, real searches, with their reports.
void BM_FilsLot(benchmark::State& state) {
    LeLot();
    const std::vector<std::string> options = {"-j", std::to_string(state.range(0))};
    for (auto _ : state) {
        const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t pid = Demarre(fd, LeLot().entree, options, "");
        ::close(fd);
        if (!Reussi(pid)) state.SkipWithError("vorel-solveur a échoué");
    }
    Debit(state);
}

BENCHMARK(BM_FilsResolus)->Arg(1)->Arg(2)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FilsLot)->Arg(1)->Arg(2)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
// Every board of the piece set, --distance.
void BM_EspaceDistance(benchmark::State& state) {
    LeLot();
    const std::vector<std::string> options = OptionsTaches();
    for (auto _ : state) {
        const int fd = ::open(LeLot().sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const pid_t pid = Demarre(fd, LeLot().espace, options, "--distance");
        ::close(fd);
        if (Statut(pid) != 1) state.SkipWithError("vorel-solveur a échoué");
    }
}

BENCHMARK(BM_EspaceDistance)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Maisons)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MaisonsEtalon)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// Half a minute a run: three runs unless asked otherwise.
BENCHMARK(BM_Espace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_LotVersFichier)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LotVersTube)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
