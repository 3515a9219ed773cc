// SPDX-License-Identifier: MIT
// A board of one's own, laid piece by piece: the verdict after each edit,
// and for every board of the piece set exactly what vorel-solveur
// --distance answers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/editeur.h"
#include "lance.h"
#include "plateaux.h"

namespace vorel {
namespace {

// Lays a whole board one piece at a time, in letter order.
void Pose(Editeur& e, const std::string& jeu) {
    for (const Piece& p : kPieces) {
        // The first occurrence is the piece's top left cell, the one Pose expects.
        const std::size_t i = jeu.find(p.lettre);
        // A failed ASSERT here leaves only this helper, not the calling test, which goes on to
        // check the editor itself.
        ASSERT_NE(i, std::string::npos);
        ASSERT_EQ(e.Pose(p.genre(), CaseDIndex(static_cast<int>(i))), std::nullopt) << jeu << " " << p.lettre;
    }
}

TEST(Editeur, ChaquePlateauCommeLeSolveur) {
    const std::vector<std::string> plateaux = test::TousLesPlateaux();
    std::string entree;
    for (const std::string& p : plateaux) entree += p + "\n";
    // All boards go through a single run, one per line, and the answers are read back in the same
    // order.
    const test::Resultat r = test::Lance({"--distance", "-"}, entree);
    // Status 1 says that some have no solution.
    ASSERT_EQ(r.statut, 1) << r.erreur;
    ASSERT_EQ(r.erreur, "");
    std::istringstream reponses(r.sortie);
    std::size_t n = 0;
    for (const std::string& p : plateaux) {
        std::string reponse;
        ASSERT_TRUE(std::getline(reponses, reponse));
        // Turns the solver's bare answer into the editor's sentence. 0 and 1 have wordings of
        // their own, the second in the singular; 116 becomes "Sortie en 116 coups".
        const std::string attendu = reponse == "aucune solution" ? "Aucune sortie depuis ce plateau"
                                    : reponse == "0"              ? "Déjà à la sortie"
                                    : reponse == "1"              ? "Sortie en 1 coup"
                                                                  : "Sortie en " + reponse + " coups";
        // A new editor for each board, since the previous one has no pieces left to lay.
        Editeur e;
        Pose(e, p);
        ASSERT_TRUE(e.Complet()) << p;
        ASSERT_EQ(e.Verdict(), attendu) << p;
        // The editor letters alike pieces in reading order, so the board is put in that form
        // before comparing.
        ASSERT_EQ(e.Texte().str(), test::EnOrdreDeLecture(p)) << p;
        ++n;
    }
    // Guards against a pass on a short or empty list of boards, which the loop alone would not
    // notice.
    EXPECT_EQ(n, 65880u);
}

// The verdict after each placement of the home board, and what a piece
// picked up gives back.
TEST(Editeur, VerdictApresChaquePose) {
    Editeur e;
    EXPECT_EQ(e.Verdict(), "Il manque le carré, la pièce horizontale, 4 pièces verticales et 4 petites pièces");
    // Each row is laid on top of the ones before it, so the missing counts run down by one. The
    // unique pieces are named with an article, the others counted with singular or plural. Only
    // the tenth piece turns the verdict into a distance.
    const struct {
        Genre g;
        Case c;
        const char* verdict;
    } poses[] = {
        {Genre::Carre, {2, 1}, "Il manque la pièce horizontale, 4 pièces verticales et 4 petites pièces"},
        {Genre::Vertical, {1, 1}, "Il manque la pièce horizontale, 3 pièces verticales et 4 petites pièces"},
        {Genre::Vertical, {4, 1}, "Il manque la pièce horizontale, 2 pièces verticales et 4 petites pièces"},
        {Genre::Vertical, {1, 3}, "Il manque la pièce horizontale, 1 pièce verticale et 4 petites pièces"},
        {Genre::Horizontal, {2, 3}, "Il manque 1 pièce verticale et 4 petites pièces"},
        {Genre::Vertical, {4, 3}, "Il manque 4 petites pièces"},
        {Genre::Simple, {2, 4}, "Il manque 3 petites pièces"},
        {Genre::Simple, {3, 4}, "Il manque 2 petites pièces"},
        {Genre::Simple, {1, 5}, "Il manque 1 petite pièce"},
        {Genre::Simple, {4, 5}, "Sortie en 116 coups"},
    };
    for (const auto& p : poses) {
        ASSERT_EQ(e.Pose(p.g, p.c), std::nullopt);
        EXPECT_EQ(e.Verdict(), p.verdict);
    }
    EXPECT_EQ(e.Texte(), kJeuInitial);
    // The square was laid at {2, 1}; {3, 2} is its bottom right cell.
    EXPECT_EQ(e.Prend({3, 2}), Genre::Carre);  // any of its cells
    EXPECT_EQ(e.Reste(Genre::Carre), 1);
    EXPECT_EQ(e.Verdict(), "Il manque le carré");
    // The square's four cells become empty while the other pieces keep their letters.
    EXPECT_EQ(e.Texte().str(), "A**CA**CDEEFDGHFI**J");
    EXPECT_EQ(e.Prend({2, 2}), std::nullopt);  // now empty
    ASSERT_EQ(e.Pose(Genre::Carre, {2, 1}), std::nullopt);
    EXPECT_EQ(e.Prend({1, 5}), Genre::Simple);
    ASSERT_EQ(e.Pose(Genre::Simple, {2, 5}), std::nullopt);
    EXPECT_EQ(e.Texte().str(), "ABBCABBCDEEFDGHF*I*J");  // relettered in reading order
    EXPECT_EQ(e.Verdict(), "Sortie en 115 coups");
    // Clearing gives every piece back to the stock: the four verticals can be laid again.
    e.Vide();
    EXPECT_EQ(e.Reste(Genre::Vertical), 4);
    EXPECT_EQ(e.Texte().str(), "********************");
}

// What a screen reader hears of each shape laid or picked up: its name,
// agreed, and the cells it covers.
TEST(Editeur, Annonce) {
    // Annonce is called without an editor: the cells follow from the shape and its top left cell
    // alone. The square at {3, 4} covers columns 3 and 4, rows 4 and 5. A span of one column or
    // row is named in the singular.
    const struct {
        Genre g;
        Case c;
        bool pose;
        const char* texte;
    } cas[] = {
        {Genre::Carre, {2, 1}, true, "Carré posé : colonnes 2 et 3, lignes 1 et 2"},
        {Genre::Carre, {3, 4}, false, "Carré repris : colonnes 3 et 4, lignes 4 et 5"},
        {Genre::Horizontal, {2, 3}, true, "Pièce horizontale posée : colonnes 2 et 3, ligne 3"},
        {Genre::Vertical, {4, 1}, false, "Pièce verticale reprise : colonne 4, lignes 1 et 2"},
        {Genre::Simple, {1, 5}, true, "Petite pièce posée : colonne 1, ligne 5"},
    };
    for (const auto& c : cas) EXPECT_EQ(Editeur::Annonce(c.g, c.c, c.pose), c.texte);
}

TEST(Editeur, CeQuiNeTientPas) {
    Editeur e;
    // Each shape overruns an edge of an empty board. Coordinates start at 1, so column 0 is
    // outside, and the square at {4, 1} would need a column 5.
    const struct {
        Genre g;
        Case c;
        const char* refus;
    } cas[] = {
        {Genre::Carre, {4, 1}, "Le carré ne tient pas là"},
        {Genre::Carre, {1, 5}, "Le carré ne tient pas là"},
        {Genre::Carre, {0, 1}, "Le carré ne tient pas là"},
        {Genre::Horizontal, {4, 3}, "La pièce horizontale ne tient pas là"},
        {Genre::Vertical, {1, 5}, "La pièce verticale ne tient pas là"},
        {Genre::Simple, {5, 1}, "La petite pièce ne tient pas là"},
        {Genre::Simple, {1, 6}, "La petite pièce ne tient pas là"},
    };
    for (const auto& c : cas) EXPECT_EQ(e.Pose(c.g, c.c), c.refus) << c.c.x << "," << c.c.y;
    // The three refused squares above used nothing up: the only square can still be laid.
    ASSERT_EQ(e.Pose(Genre::Carre, {2, 2}), std::nullopt);
    // This square would also overlap the one just laid, but an exhausted stock is reported before
    // a bad fit.
    EXPECT_EQ(e.Pose(Genre::Carre, {1, 1}), "Plus de carré à poser");
    EXPECT_EQ(e.Pose(Genre::Vertical, {3, 1}), "La pièce verticale ne tient pas là");  // on the square
    EXPECT_EQ(e.Pose(Genre::Simple, {3, 3}), "La petite pièce ne tient pas là");
    // The square covers rows 2 and 3, so the whole bottom row is free for the four singles.
    for (int x = 1; x <= 4; ++x) ASSERT_EQ(e.Pose(Genre::Simple, {x, 5}), std::nullopt);
    // Cell {1, 1} is empty, so the refusal comes from the stock alone.
    EXPECT_EQ(e.Pose(Genre::Simple, {1, 1}), "Plus de petite pièce à poser");
    EXPECT_EQ(e.Reste(Genre::Simple), 0);
}

TEST(Editeur, DepuisUnPlateau) {
    Editeur e;
    ASSERT_TRUE(e.Depuis(TJeu("CAFDCAFDEEIHGBB*JBB*")));
    EXPECT_TRUE(e.Complet());
    EXPECT_EQ(e.Verdict(), "Déjà à la sortie");
    // A answers for any cell a piece covers, here the square's bottom right one, and gives nullopt
    // for an empty cell.
    EXPECT_EQ(e.A({3, 5}), Genre::Carre);
    EXPECT_EQ(e.A({4, 4}), std::nullopt);
    // Loading replaces the full board already there, with no call to Vide in between.
    ASSERT_TRUE(e.Depuis(TJeu("CAFDCAFDEEIHG*BBJ*BB")));
    EXPECT_EQ(e.Verdict(), "Sortie en 1 coup");
    ASSERT_TRUE(e.Depuis(TJeu("BBEEBBACDGACDHFIJ*F*")));  // the square walled in
    EXPECT_EQ(e.Verdict(), "Aucune sortie depuis ce plateau");
    // Kept to show that a refused load, whether for the wrong pieces or a text too short, leaves
    // the board as it was.
    const TJeu avant = e.Texte();
    EXPECT_FALSE(e.Depuis(TJeu("AABCAABCDEEFDGHFI**J")));  // not a board of the set
    EXPECT_FALSE(e.Depuis(TJeu("ABBC")));
    EXPECT_EQ(e.Texte(), avant);
}

}  // namespace
}  // namespace vorel
