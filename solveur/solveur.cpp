#include "solveur.h"

#include "recherche.h"

namespace vorel {

TJeu JeuDepart = kJeuInitial;
bool Verbose = false;
std::string SolutionCoups;

namespace {

class JournalMuet final : public JournalSolveur {
public:
    void Ajoute(std::string_view) override {}
};

JournalSolveur* g_journal = nullptr;

}  // namespace

void LieJournal(JournalSolveur* journal) { g_journal = journal; }

JournalSolveur* Journal() { return g_journal; }

void InitialiseSolveur() {
    Verbose = false;
    JeuDepart = kJeuInitial;
    SolutionCoups.clear();
}

void ChercheClick() {
    SolutionCoups.clear();
    JournalMuet muet;
    JournalSolveur& journal = g_journal ? *g_journal : muet;
    SortieSolveur sortie(journal, Verbose);
    {
        TRecherche recherche(JeuDepart, sortie);
        SolutionCoups = recherche.Execute();
    }
    journal.Termine();
}

}  // namespace vorel
