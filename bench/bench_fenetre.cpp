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

// Runs the event loop, the game's timer with it, until the game is at rest.
void JusquAuRepos(TForm1& fenetre) {
    while (fenetre.Jeu().Echeance()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// One slide of one cell in a shown game window, from the push to the board
// changed, its 50 steps driven by the window's timer.
void BM_Glissement(benchmark::State& state) {
    TFrmSolveur solveur;
    TForm1 fenetre(solveur);
    fenetre.show();
    QCoreApplication::processEvents();
    const int i = static_cast<int>(RangDeLettre('I'));
    bool aDroite = true;
    for (auto _ : state) {
        fenetre.Jeu().Pousse(i, aDroite ? Direction::Droite : Direction::Gauche);
        JusquAuRepos(fenetre);
        aDroite = !aDroite;
    }
}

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
        JusquAuRepos(fenetre);
        state.PauseTiming();
        if (!EstResolu(GrilleVersJeu(fenetre.Jeu().Grille()))) state.SkipWithError("the square is not out");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Glissement)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();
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
