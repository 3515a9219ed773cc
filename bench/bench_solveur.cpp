// Speed of the home search, quiet and verbose, into an in-memory log.
#include <benchmark/benchmark.h>

#include "solveur/recherche.h"

namespace {

using namespace vorel;

void Recherche(benchmark::State& state, bool verbose) {
    JournalMemoire journal;
    for (auto _ : state) {
        journal.vide();
        SortieSolveur sortie(journal, verbose);
        TRecherche r(kJeuInitial, sortie);
        std::string coups = r.Execute();
        benchmark::DoNotOptimize(coups.data());
    }
    state.counters["lignes"] = static_cast<double>(journal.taille());
}

void BM_RechercheMuette(benchmark::State& state) { Recherche(state, false); }
void BM_RechercheVerbeuse(benchmark::State& state) { Recherche(state, true); }

BENCHMARK(BM_RechercheMuette)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RechercheVerbeuse)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
