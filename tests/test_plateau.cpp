// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/grille.h"
#include "board/pieces.h"
#include "board/verification.h"
#include "plateaux.h"

namespace vorel {
namespace {

// Checks the text form of a board, 20 characters read row by row with four to a row and '*' for an
// empty cell, against the grid, the piece table, the solved test, the five-line image and the
// position check. The early tests convert and compare single values. The later ones feed the
// position check, which gives back nothing for a valid board and a French message otherwise, first
// with the full set of boards, then with tables of malformed texts. The tests share no state, so
// their order doesn't matter.
TEST(Grille, ConversionsAllerRetour) {
    TGrille g;
    VideGrille(g);
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 5; ++y) EXPECT_EQ(g(x, y), '*');
    // A piece's x and y are its top left cell, counted from 1, so i and j start at 0. The two
    // cells no piece covers keep the '*' from VideGrille, which the expected text needs.
    for (const Piece& p : kPieces)
        for (int j = 0; j < p.hauteur; ++j)
            for (int i = 0; i < p.largeur; ++i) g(p.x + i, p.y + j) = p.lettre;
    EXPECT_EQ(GrilleVersJeu(g), kJeuInitial);

    TGrille h;
    VideGrille(h);
    // Cell (x, y) is character (y - 1) * 4 + x: (4, 4) is the 16th, '*', and (2, 5) the 18th, 'B'.
    JeuVersGrille("CAFDCAFDEEIHGBB*JBB*", h);
    EXPECT_EQ(h(1, 1), 'C');
    EXPECT_EQ(h(4, 4), '*');
    EXPECT_EQ(h(2, 5), 'B');
    EXPECT_EQ(GrilleVersJeu(h).vue(), "CAFDCAFDEEIHGBB*JBB*");
}

TEST(Jeu, CoupeA20EtCompareExactement) {
    // 23 characters: the trailing XYZ must be dropped for the comparison with the start board to
    // hold.
    const TJeu j("ABBCABBCDEEFDGHFI**JXYZ");
    EXPECT_EQ(j.size(), 20);
    EXPECT_EQ(j, kJeuInitial);
    // Texts below 20 characters keep their own length, so a prefix is not equal to the longer
    // text.
    EXPECT_NE(TJeu("ABBC"), TJeu("ABBCA"));
    EXPECT_TRUE(TJeu("").empty());
}

TEST(Jeu, Resolu) {
    EXPECT_FALSE(EstResolu(kJeuInitial));
    EXPECT_TRUE(EstResolu("CAFDCAFDEEIHGBB*JBB*"));
    EXPECT_TRUE(EstResolu("*****************BB*"));  // only characters 18 and 19 count
    EXPECT_FALSE(EstResolu("*****************B**"));
    // Too short to have characters 18 and 19: the answer must be false.
    EXPECT_FALSE(EstResolu("ABBC"));
}

TEST(Pieces, GenreDeTaille) {
    EXPECT_EQ(GenreDeTaille(1, 1), Genre::Simple);
    EXPECT_EQ(GenreDeTaille(1, 2), Genre::Vertical);
    EXPECT_EQ(GenreDeTaille(2, 1), Genre::Horizontal);
    EXPECT_EQ(GenreDeTaille(2, 2), Genre::Carre);
    // The table itself (letters, homes, colours) is what the windows show:
    // their tests check each piece as placed and painted.
    EXPECT_EQ(PieceDeLettre('K'), nullptr);
    // '@' comes just before 'A' as 'K' comes just after 'J', so both ends of the letter range are
    // tried.
    EXPECT_EQ(PieceDeLettre('@'), nullptr);
}

TEST(Image, CinqLignesPuisUneVide) {
    const auto l = ImageJeu(kJeuInitial);
    EXPECT_EQ((std::vector<std::string_view>(l.begin(), l.end())),
              (std::vector<std::string_view>{"ABBC", "ABBC", "DEEF", "DGHF", "I**J", ""}));
}

TEST(Verification, ToutPlateauDuJeuEstAdmis) {
    const auto tous = test::TousLesPlateaux();
    EXPECT_EQ(tous.size(), 65880u);
    // ASSERT stops at the first board refused, instead of printing up to 65,880 failures.
    for (const auto& t : tous) ASSERT_EQ(VerifiePosition(t), std::nullopt) << t;
    EXPECT_EQ(VerifiePosition(kJeuInitial.vue()), std::nullopt);
}

TEST(Verification, PositionsMalFormees) {
    struct Cas {
        const char* texte;
        // Words the message must contain, or null when the position is valid.
        const char* motif;
    };
    // Right counts are not enough: in ABBCDBBCDEEFAGHFI**J, A has its two cells, but in rows 1 and
    // 4.
    const Cas cas[] = {
        {"", "compter 20 caractères, elle en compte 0"},
        {"ABBCABBCDEEFDGHFI**", "elle en compte 19"},
        {"ABBCABBCDEEFDGHFI**JJ", "elle en compte 21"},
        {"ABBCABBCDEEFDGHFI*.J", "« . » interdit en position 19"},
        {"abbcabbcdeefdghfi**j", "« a » interdit en position 1"},
        {"ABBCABBCDEEFDGHFI\x01*J", "de code U+0001 interdit en position 18"},
        {"ABBCABBCDEEFDGHF***J", "2 cases vides (*), elle en a 3"},
        {"ABBCABBCDEEFDGHFIIJJ", "elle en a 0"},
        {"ABBCABBCDEEFDGHFI*GJ", "2 cases vides (*), elle en a 1"},
        {"ABBCABBCDEEFDGGFI**J", "la pièce G doit couvrir une case"},
        {"ABBCABBCDEEFDGIFI**J", "la pièce H manque"},
        {"ABBCABBCDEEFDGHFIJ**", nullptr},
        {"ABBCABBCDEEFDG*FI*HJ", nullptr},
        {"ABBCDBBCDEEFAGHFI**J", "la pièce A doit couvrir 1 case de large sur 2 de haut"},
        {"ABBCABBCDEE*DGHFI*FJ", "la pièce F doit couvrir 1 case de large sur 2 de haut"},
        {"ABBCABBCDEEFDGHF*I*J", nullptr},
        {"ABBCAB*CDEEFDGHFIB*J", "la pièce B doit couvrir 2 cases de large sur 2 de haut"},
        {"ABBCABBCDGEFDEHFI**J", "la pièce E doit couvrir 2 cases de large sur 1 de haut"},
        {"ABBGABBEECDHFCDIF*J*", "la pièce E doit couvrir"},  // E wraps from row 2 to row 3
        {"ABBCABBCD**FDGHFIEEJ", nullptr},
    };
    for (const Cas& c : cas) {
        const auto r = VerifiePosition(c.texte);
        if (c.motif == nullptr) {
            EXPECT_EQ(r, std::nullopt) << c.texte;
        } else {
            // Must stop the test here on an empty result, since the next line dereferences it.
            ASSERT_TRUE(r.has_value()) << c.texte;
            EXPECT_TRUE(r->find(c.motif) != std::string::npos) << c.texte << " -> " << *r;
        }
    }
}

// A wrong length names the characters a reader cannot count: blanks,
// invisible characters and bytes that are not UTF-8, the first three by
// name and place.
TEST(Verification, LongueurNommeCeQuiNeSeVoitPas) {
    // Lengths count characters, not bytes: U+200B takes three bytes in UTF-8 but counts once. Past
    // three, the rest are only totalled: ten spaces give three named and "7 autres".
    const std::pair<const char*, const char*> cas[] = {
        {"ABBCABBCDEEFDGHFI**", "la position doit compter 20 caractères, elle en compte 19"},
        {"ABBCABBCDEEFDGHFI**J\r",
         "la position doit compter 20 caractères, elle en compte 21, dont 1 qui ne se voit pas : "
         "caractère de code U+000D (retour chariot) en position 21"},
        {"\ufeffABBCABBCDEEFDGHFI**J",
         "la position doit compter 20 caractères, elle en compte 21, dont 1 qui ne se voit pas : "
         "caractère de code U+FEFF (indicateur d'ordre des octets) en position 1"},
        {"ABBCABBCDEEFDGHF\u200b\xff**J",
         "la position doit compter 20 caractères, elle en compte 21, dont 2 qui ne se voient pas : "
         "caractère de code U+200B (espace sans chasse) en position 17 et octet de code 255 (UTF-8 invalide) "
         "en position 18"},
        {"ABBC ABBC\tDEEF\u00a0DGHF I**J",
         "la position doit compter 20 caractères, elle en compte 24, dont 4 qui ne se voient pas : "
         "caractère «   » (espace) en position 5, caractère de code U+0009 (tabulation) en position 10, "
         "caractère de code U+00A0 (espace insécable) en position 15 et 1 autre"},
        {"A B C D E F G H I J K",
         "la position doit compter 20 caractères, elle en compte 21, dont 10 qui ne se voient pas : "
         "caractère «   » (espace) en position 2, caractère «   » (espace) en position 4, "
         "caractère «   » (espace) en position 6 et 7 autres"},
    };
    for (const auto& [texte, message] : cas) {
        // Compares the whole message, unlike the substring search above; an empty result simply
        // compares unequal.
        EXPECT_EQ(VerifiePosition(texte), message) << texte;
    }
}

}  // namespace
}  // namespace vorel
