// SPDX-License-Identifier: MIT
// The solver's whole log and path, line for line, against the plain search of
// reference.cpp, on boards spread over the whole space: solvable, already
// solved and hopeless ones, and the home board.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "journal_memoire.h"
#include "plateaux.h"
#include "reference.h"
#include "solveur/solveur.h"

namespace vorel {
namespace {

bool Chrono(std::string_view l) {
    return (l.starts_with("Solution trouvée en ") && l.ends_with(" ms.")) || l.starts_with("Durée de résolution:");
}

// Runs the solver, then the reference, line against line.
::testing::AssertionResult MemesRapports(const std::string& depart, bool verbose) {
    JournalMemoire journal;
    const std::vector<TCoup> coups = Cherche(TJeu(depart), journal, verbose);
    // The reference gives the moves as the log's last line does: last first.
    const std::string solution = test::Texte({coups.rbegin(), coups.rend()});

    std::size_t i = 0, chronos = 0, n = 0;
    std::string ecart;
    auto suivante = [&]() -> std::string_view {
        while (i < journal.taille() && Chrono(journal.ligne(i))) ++i, ++chronos;
        return i < journal.taille() ? journal.ligne(i++) : "<fin>";
    };
    const std::string attendue = test::RechercheReference(depart, verbose, [&](std::string_view l) {
        const std::string_view obtenue = suivante();
        if (ecart.empty() && obtenue != l)
            ecart = "line " + std::to_string(n) + " is «" + std::string(obtenue) + "», expected «" + std::string(l) + "»";
        ++n;
    });
    const std::string_view reste = suivante();
    if (ecart.empty() && i <= journal.taille() && reste != "<fin>")
        ecart = "line " + std::to_string(n) + " is «" + std::string(reste) + "», expected the end";
    if (!ecart.empty())
        return ::testing::AssertionFailure() << depart << (verbose ? " (verbose)" : "") << ": " << ecart;
    if (solution != attendue)
        return ::testing::AssertionFailure() << depart << ": SolutionCoups " << solution << ", expected " << attendue;
    // The two timing lines come with a path, and only then.
    if (chronos != (attendue.empty() ? 0u : 2u))
        return ::testing::AssertionFailure() << depart << ": " << chronos << " timing lines";
    return ::testing::AssertionSuccess();
}

const std::vector<std::string>& Tous() {
    static const std::vector<std::string> tous = test::TousLesPlateaux();
    return tous;
}

// Every pas-th board of the space, dealt out to the shards in turn, so that
// the shards run side by side and each covers the whole space.
std::vector<std::string> Tranche(int tranche, int tranches, std::size_t pas) {
    std::vector<std::string> v;
    const auto t = static_cast<std::size_t>(tranche), n = static_cast<std::size_t>(tranches);
    for (std::size_t i = t * pas; i < Tous().size(); i += n * pas) v.push_back(Tous()[i]);
    return v;
}

TEST(Reference, CasParticuliers) {
    const struct {
        const char* depart;
        const char* quoi;
    } cas[] = {
        {"ABBCABBCDEEFDGHFI**J", "home"},
        {"CAFDCAFDEEIHG*BBJ*BB", "one move from the exit, to the left"},
        {"EEACDGACDBBFHBBFI**J", "one move from the exit, down"},
        {"CAFDCAFDEEIHGBB*JBB*", "already solved"},
        {"BBEEBBACDGACDHFIJ*F*", "no solution"},
    };
    for (const auto& c : cas)
        for (bool verbose : {false, true}) EXPECT_TRUE(MemesRapports(c.depart, verbose)) << c.quoi;
}

constexpr int kTranches = 8;

class Tranches : public ::testing::TestWithParam<int> {};

// About 1,800 boards, quiet.
TEST_P(Tranches, Rapports) {
    for (const std::string& t : Tranche(GetParam(), kTranches, 37)) ASSERT_TRUE(MemesRapports(t, false));
}

// About 70 boards, every trace line.
TEST_P(Tranches, Traces) {
    for (const std::string& t : Tranche(GetParam(), kTranches, 997)) ASSERT_TRUE(MemesRapports(t, true));
}

INSTANTIATE_TEST_SUITE_P(Reference, Tranches, ::testing::Range(0, kTranches));

}  // namespace
}  // namespace vorel
