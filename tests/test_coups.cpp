// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ostream>

#include "board/pieces.h"
#include "board/verification.h"
#include "generateurs.h"
#include "journal_memoire.h"
#include "plateaux.h"
#include "solveur/coups.h"

namespace vorel {
namespace {

// Runs the move generator for one piece on one board and checks the moves, the boards they lead to
// and the trace lines against expected values. Appel gathers what the generator hands to its
// callback as Successeur records: resulting board, starting board, move. Boards are 20-character
// texts, four columns by five rows, with cells counted from 1 and '*' for an empty cell.
// Hand-picked boards cover the start and the edges, then a second statement of the rules in
// CoupsAttendus is compared over the whole piece set. Move order counts throughout, since lists
// are compared element by element.
struct Successeur {
    std::string jeu, parent, coup;
    bool operator==(const Successeur&) const = default;
    friend void PrintTo(const Successeur& s, std::ostream* os) { *os << s.jeu << " <- " << s.parent << ' ' << s.coup; }
};

struct Appel {
    JournalMemoire journal;
    std::vector<Successeur> succ;

    // Appends to succ without clearing it, so a second call on the same Appel would also return
    // the first call's moves; the tests take a fresh Appel for each call. The result is a copy and
    // outlives a temporary Appel.
    std::vector<Successeur> Lance(char lettre, const std::string& jeu, bool verbose = false) {
        SortieSolveur trace(journal, verbose);
        auto ajoute = [&](const TJeu& j, const TJeu& p, TCoup c) {
            succ.push_back({j.str(), p.str(), std::string(c.vue())});
        };
        // The result of PieceDeLettre is dereferenced unchecked, so lettre must name a piece.
        CoupsDePiece(*PieceDeLettre(lettre), jeu, ajoute, trace);
        return succ;
    }
};

std::vector<std::string> Coups(const std::vector<Successeur>& v) {
    std::vector<std::string> c;
    for (const auto& s : v) c.push_back(s.coup);
    return c;
}

TEST(Coups, PositionDeDepart) {
    const std::string home(kJeuInitial.vue());
    const std::pair<char, std::vector<std::string>> attendus[] = {
        {'G', {"G2"}}, {'H', {"H2"}}, {'I', {"I1"}}, {'J', {"J3"}}, {'A', {}},
        {'C', {}},     {'D', {}},     {'F', {}},     {'E', {}},     {'B', {}},
    };
    for (const auto& [lettre, coups] : attendus) {
        Appel a;
        EXPECT_EQ(Coups(a.Lance(lettre, home)), coups) << lettre;
        EXPECT_EQ(a.journal.taille(), 0u) << "quiet mode traces nothing";
    }
    Appel g;
    const auto s = g.Lance('G', home, true);
    // An assertion that stops the test, because s[0] is read next.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], (Successeur{"ABBCABBCDEEFD*HFIG*J", home, "G2"}));
    // The traced position counts from 1: G at cell 14 is column (14 - 1) % 4 + 1 = 2, row (14 - 1)
    // / 4 + 1 = 4.
    EXPECT_EQ(g.journal.lignes(), (std::vector<std::string>{"G pos:14 x:2 y:4", "G en bas possible"}));
}

TEST(Coups, BordsDuPlateau) {
    struct Cas {
        char lettre;
        const char* jeu;
        std::vector<std::string> coups;
    };
    const Cas cas[] = {
        // A single in column 4, row 5: left and up only.
        {'J', "ABBCABBCDEEGDFH*IF*J", {"J3", "J4"}},
        // A vertical in rows 4-5: never down.
        {'F', "ABBCABBCDEEJDGHFI**F", {}},
        {'F', "ABBCABBCDEEJDG*FIH*F", {"F3"}},
        // The square in columns 3-4: never right.
        {'B', "ACBBACBBDEEFDGHFI**J", {}},
        // The square in rows 3-4 with one free cell under it stays.
        {'B', "ACDFACDFGBB*HBBIEE*J", {}},
    };
    for (const Cas& c : cas) {
        // A mistyped board would make the expected moves meaningless, so each one must first pass
        // as a valid position.
        ASSERT_EQ(VerifiePosition(c.jeu), std::nullopt) << c.jeu;
        EXPECT_EQ(Coups(Appel().Lance(c.lettre, c.jeu)), c.coups) << c.jeu;
    }
}

TEST(Coups, HorizontalDesDeuxCotes) {
    Appel a;
    const std::string t = "ABBCABBC*EE*DGHFDIJF";
    ASSERT_EQ(VerifiePosition(t), std::nullopt);
    const auto s = a.Lance('E', t);
    // E lies on cells 10 and 11 with 9 and 12 free, so it slides both ways; right is generated
    // before left.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (Successeur{"ABBCABBC**EEDGHFDIJF", t, "E1"}));
    EXPECT_EQ(s[1], (Successeur{"ABBCABBCEE**DGHFDIJF", t, "E3"}));  // made from the input, not from s[0]
}

// The solver's one-byte move code and the edges' letter and digit: the code
// follows the generation order, pieces then right, left, down, up.
TEST(Coups, CodeDesCoups) {
    // A code is four times the piece's rank plus the direction's rank, in the order G H I J A C D
    // F E B and 1 3 2 4. F has rank 7 and down has rank 2, so F2 is 7 * 4 + 2 = 30.
    const std::pair<const char*, int> cas[] = {
        {"G1", 0}, {"G3", 1}, {"G2", 2}, {"G4", 3}, {"H1", 4}, {"J4", 15},
        {"A1", 16}, {"F2", 30}, {"E3", 33}, {"B1", 36}, {"B4", 39},
    };
    for (const auto& [texte, code] : cas) {
        EXPECT_EQ(TCoup(texte).code(), code) << texte;
        EXPECT_EQ(TCoup::DeCode(static_cast<CodeCoup>(code)), TCoup(texte)) << code;
        EXPECT_EQ(TCoup::DeCode(static_cast<CodeCoup>(code)).vue(), texte) << code;
    }
    // The counter is wider than a byte so that it can reach 256 and end the loop.
    for (unsigned c = 0; c < 256; ++c) {
        const TCoup coup = TCoup::DeCode(static_cast<CodeCoup>(c));
        if (c < kCodesCoups) {
            EXPECT_EQ(coup.code(), c) << c;
            // Opposite directions have neighbouring codes, an even one and the odd one after it,
            // so flipping the lowest bit undoes a move: G1 is 0 and G3 is 1.
            EXPECT_EQ(coup.Retour().code(), c ^ 1u) << c;
            EXPECT_EQ(coup.Retour().direction(), Oppose(coup.direction())) << c;
        } else {
            EXPECT_TRUE(coup.empty()) << c;
            EXPECT_EQ(coup.vue(), "") << c;
        }
    }
    // Anything that names no move of a piece.
    for (const char* faux : {"", "B", "B0", "B5", "K1", "*1", "b1", "1B", "B11"})
        EXPECT_EQ(TCoup(faux).code(), kSansCoup) << faux;
}

TEST(Coups, Echange) {
    TJeu j("ABCD");
    Echange(1, 4, j);
    EXPECT_EQ(j.vue(), "DBCA");
}

// The move rules written out cell by cell, one line per shape and direction,
// checked against the generators on every board of the piece set.
std::vector<std::string> CoupsAttendus(char lettre, const std::string& s) {
    // The first occurrence in the text is the piece's top left cell; the offsets below are all
    // counted from it.
    const int p = static_cast<int>(s.find(lettre)) + 1;
    const int col = (p - 1) % 4 + 1, row = (p - 1) / 4 + 1;
    // Does no bounds check: the column or row test must come first in each condition, so that &&
    // stops before a cell off the board is read.
    auto vide = [&](int i) { return s[static_cast<std::size_t>(i - 1)] == '*'; };
    std::vector<std::string> r;
    // The calls run right, left, down, up, because the result is compared in order with the
    // generator's.
    auto si = [&](bool ok, char dir) {
        if (ok) r.push_back(std::string{lettre, dir});
    };
    switch (PieceDeLettre(lettre)->genre()) {
        case Genre::Carre:
            // The square covers p, p + 1, p + 4 and p + 5, so its left column is at most 3 and its
            // top row at most 4. From p = 2, a move right needs cells 4 and 8 empty.
            si(col < 3 && vide(p + 2) && vide(p + 6), '1');
            si(col > 1 && vide(p - 1) && vide(p + 3), '3');
            si(row < 4 && vide(p + 8) && vide(p + 9), '2');
            si(row > 1 && vide(p - 4) && vide(p - 3), '4');
            break;
        case Genre::Horizontal:
            si(col < 3 && vide(p + 2), '1');
            si(col > 1 && vide(p - 1), '3');
            si(row < 5 && vide(p + 4) && vide(p + 5), '2');
            si(row > 1 && vide(p - 4) && vide(p - 3), '4');
            break;
        case Genre::Vertical:
            // A vertical covers p and p + 4: a sideways move needs two free cells, a move down
            // only p + 8.
            si(col < 4 && vide(p + 1) && vide(p + 5), '1');
            si(col > 1 && vide(p - 1) && vide(p + 3), '3');
            si(row < 4 && vide(p + 8), '2');
            si(row > 1 && vide(p - 4), '4');
            break;
        case Genre::Simple:
            si(col < 4 && vide(p + 1), '1');
            si(col > 1 && vide(p - 1), '3');
            si(row < 5 && vide(p + 4), '2');
            si(row > 1 && vide(p - 4), '4');
            break;
    }
    return r;
}

TEST(Coups, ToutesLesPositions) {
    for (const std::string& t : test::TousLesPlateaux()) {
        for (const Piece& piece : kPieces) {
            const auto s = Appel().Lance(piece.lettre, t);
            ASSERT_EQ(Coups(s), CoupsAttendus(piece.lettre, t)) << t << ' ' << piece.lettre;
            for (const auto& succ : s) {
                ASSERT_EQ(succ.parent, t);
                ASSERT_EQ(succ.jeu, test::Joue(t, succ.coup)) << t << ' ' << succ.coup;
            }
        }
    }
}

}  // namespace
}  // namespace vorel
