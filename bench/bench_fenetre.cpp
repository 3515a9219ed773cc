// SPDX-License-Identifier: MIT
// The search through the solver window, its text box filled.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "SolveurVorel.h"
#include "VorelGraphique.h"

namespace {

using namespace vorel;

void Recherche(benchmark::State& state, bool verbose) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fenetre = std::make_unique<TFrmSolveur>();
        fenetre->Verbose = verbose;
        state.ResumeTiming();
        fenetre->ChercheClick();
        benchmark::DoNotOptimize(fenetre->Memo1->document()->blockCount());
        state.PauseTiming();
        fenetre.reset();
        state.ResumeTiming();
    }
}

void BM_FenetreMuette(benchmark::State& state) { Recherche(state, false); }
void BM_FenetreVerbeuse(benchmark::State& state) { Recherche(state, true); }

// "Solveur" from the home board in a shown game window: the search, then the
// 116 played moves, each slide painted, 100 ms between moves. The page's own
// playback is measured against this one.
void BM_LectureDepuisLeDepart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TFrmSolveur solveur;
        TForm1 fenetre(solveur);
        fenetre.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        fenetre.Jeu().SolveurClick();
        state.PauseTiming();
        if (!EstResolu(GrilleVersJeu(fenetre.Jeu().Grille()))) state.SkipWithError("the square is not out");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LectureDepuisLeDepart)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_FenetreMuette)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FenetreVerbeuse)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
