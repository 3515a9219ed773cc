// SPDX-License-Identifier: MIT
// Speed of the home search, quiet and verbose, into an in-memory log, side by
// side with a plain letterless breadth-first search (etalon.h), its yardstick;
// the distance table's build and its answers.
// VOREL_BENCH_ITERATIONS=N runs each case exactly N times, for counting
// instructions under callgrind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "etalon.h"
#include "solveur/distances.h"
#include "solveur/solveur.h"
#include "tests/generateurs.h"
#include "tests/journal_memoire.h"

namespace {

using namespace vorel;

void Recherche(benchmark::State& state, bool verbose) {
    JournalMemoire journal;
    for (auto _ : state) {
        journal.vide();
        std::vector<TCoup> coups = Cherche(kJeuInitial, journal, verbose);
        if (coups.size() != 116) state.SkipWithError("wrong path");
        benchmark::DoNotOptimize(coups.data());
    }
    state.counters["lignes"] = static_cast<double>(journal.taille());
}

// The same search with its containers held to the letter, for comparison: the
// plain generators of the tests over texts, a sorted list of texts searched
// by binary search, a queue of texts, records holding their parent's text,
// and a linear scan per step of the path.
std::string RechercheALaLettre(const TJeu& depart) {
    struct Noeud {
        TJeu jeu, parent;
        TCoup coup;
    };
    std::vector<std::string> trouves{Canonique(depart).str()};
    std::deque<TJeu> file{depart};
    std::vector<Noeud> noeuds{{depart, {}, {}}};
    JournalMemoire journal;
    SortieSolveur trace(journal, false);
    auto ajoute = [&](const TJeu& jeu, const TJeu& parent, TCoup coup) {
        std::string cle = Canonique(jeu).str();
        const auto it = std::lower_bound(trouves.begin(), trouves.end(), cle);
        if (it != trouves.end() && *it == cle) return;
        trouves.insert(it, std::move(cle));
        file.push_back(jeu);
        noeuds.push_back({jeu, parent, coup});
    };
    TJeu courant;
    while (!file.empty()) {
        courant = file.front();
        file.pop_front();
        if (EstResolu(courant)) break;
        for (char l : kOrdreGeneration) CoupsDePiece(*PieceDeLettre(l), courant, ajoute, trace);
    }
    std::string coups;
    TJeu cur = courant;
    do {
        const auto r = std::find_if(noeuds.begin(), noeuds.end(), [&](const Noeud& n) { return n.jeu == cur; });
        coups.append(r->coup.vue());
        cur = r->parent;
    } while (cur != depart);
    return coups;
}

void BM_RechercheALaLettre(benchmark::State& state) {
    for (auto _ : state) {
        std::string coups = RechercheALaLettre(kJeuInitial);
        if (coups.size() != 232) state.SkipWithError("wrong path");
        benchmark::DoNotOptimize(coups.data());
    }
}

void BM_RechercheMuette(benchmark::State& state) { Recherche(state, false); }
void BM_RechercheVerbeuse(benchmark::State& state) { Recherche(state, true); }

void BM_Etalon(benchmark::State& state) {
    for (auto _ : state) {
        const int d = etalon::Distance(kJeuInitial);
        if (d != 116) state.SkipWithError("wrong distance");
        benchmark::DoNotOptimize(d);
    }
}

// The distance table: its build from nothing, and one answer from it.
void BM_ConstructionTable(benchmark::State& state) {
    for (auto _ : state) {
        const TableDistances t;
        if (t.Distance(kJeuInitial) != 116) state.SkipWithError("wrong distance");
    }
}

void BM_CoupsDepuisLaTable(benchmark::State& state) {
    const TableDistances& t = TableDistances::Instance();
    for (auto _ : state) {
        const std::vector<TCoup> coups = t.Coups(kJeuInitial);
        if (coups.size() != 116) state.SkipWithError("wrong path");
        benchmark::DoNotOptimize(coups.data());
    }
}

void BM_DistanceDepuisLaTable(benchmark::State& state) {
    const TableDistances& t = TableDistances::Instance();
    for (auto _ : state) {
        const int d = t.Distance(kJeuInitial);
        if (d != 116) state.SkipWithError("wrong distance");
        benchmark::DoNotOptimize(d);
    }
}

// Repetitions as --benchmark_repetitions asks (15 for the figures quoted).
void Regle(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    const char* n = std::getenv("VOREL_BENCH_ITERATIONS");
    if (n != nullptr && std::atoi(n) > 0) b->Iterations(std::atoi(n));
}

BENCHMARK(BM_Etalon)->Apply(Regle);
BENCHMARK(BM_RechercheMuette)->Apply(Regle);
BENCHMARK(BM_RechercheVerbeuse)->Apply(Regle);
BENCHMARK(BM_RechercheALaLettre)->Apply(Regle);
BENCHMARK(BM_ConstructionTable)->Apply(Regle);
BENCHMARK(BM_CoupsDepuisLaTable)->Apply(Regle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistanceDepuisLaTable)->Apply(Regle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
