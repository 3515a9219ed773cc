// SPDX-License-Identifier: MIT
// The table's path against the search's on every board of the piece set:
// about half a minute, labelled espace.
#include <gtest/gtest.h>

#include <string>

#include "plateaux.h"
#include "solveur/distances.h"
#include "solveur/solveur.h"

namespace vorel {
namespace {

TEST(DistancesEspace, CoupsDeTousLesPlateaux) {
    const TableDistances& t = TableDistances::Instance();
    std::size_t sans = 0;
    for (const std::string& jeu : test::TousLesPlateaux()) {
        JournalMuet muet;
        const std::string attendu = test::Texte(Cherche(TJeu(jeu), muet, false));
        const std::string coups = test::Texte(t.Coups(jeu));
        ASSERT_EQ(coups, attendu) << jeu;
        const int d = t.Distance(jeu);
        sans += d < 0;
        ASSERT_EQ(coups.size(), 2 * static_cast<std::size_t>(d < 0 ? 0 : d)) << jeu;
    }
    EXPECT_EQ(sans, 11926u);
}

}  // namespace
}  // namespace vorel
