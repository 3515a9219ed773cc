// SPDX-License-Identifier: MIT
// The game's rules through its host interface: no toolkit, no real time.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

#include "accord.h"
#include "core/partie.h"
#include "hote_factice.h"
#include "core/textes.h"
#include "plateaux.h"
#include "solveur/distances.h"
#include "solveur/solveur.h"

namespace vorel {
namespace {

using test::FenetreFactice;
using test::HoteFactice;
using test::Image;
using test::kIMilieu;
using test::kDepart;

// The square boxed in its corner: no move ever brings it to the exit.
const std::string kSansSortie = "BBEEBBACDGACDHFIJ*F*";

std::vector<std::string> Fin(const std::vector<std::string>& v, std::size_t n) {
    return {v.end() - static_cast<std::ptrdiff_t>(std::min(n, v.size())), v.end()};
}

class Jeu : public ::testing::Test {
protected:
    void SetUp() override { hote.partie = &partie; }

    std::string Plateau() const { return test::Plateau(partie); }
    const TPionTaquin& Pion(char l) const { return partie.Pions()[RangDeLettre(l)]; }
    void Clique(char l) { partie.ClicPion(static_cast<int>(RangDeLettre(l))); }
    // Puts the pieces of a board text on their cells at once, the log empty.
    void Pose(const std::string& jeu) {
        ASSERT_TRUE(partie.Ouvre(jeu));
        hote.journal.clear();
        hote.pas.clear();
    }
    void VerifieAccord() const { test::VerifieAccord(partie); }

    HoteFactice hote;
    FenetreFactice fenetre;
    Partie partie{hote, fenetre};
};

TEST_F(Jeu, Creation) {
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_EQ(partie.etat(), Etat::Repos);
    for (const Piece& p : kPieces) {
        const TPionTaquin& pion = Pion(p.lettre);
        EXPECT_EQ(pion.Left(), 50 * p.x);
        EXPECT_EQ(pion.Top(), 50 * p.y);
        EXPECT_EQ(pion.Width(), 50 * p.largeur);
        EXPECT_EQ(pion.Height(), 50 * p.hauteur);
        EXPECT_EQ(pion.genre(), p.genre());
        EXPECT_TRUE(pion.CoupForce.empty());
    }
    EXPECT_TRUE(hote.journal.empty());
}

TEST_F(Jeu, ClicsDepuisLeDepart) {
    for (char l : {'A', 'B', 'C', 'D', 'E', 'F'}) {
        hote.journal.clear();
        Clique(l);
        EXPECT_EQ(Plateau(), kDepart) << l;
        EXPECT_EQ(hote.journal, Image(kDepart)) << l;
    }
    EXPECT_TRUE(hote.pas.empty());
    hote.journal.clear();
    Clique('I');
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(hote.journal, Image(kIMilieu));
    VerifieAccord();
}

// 50 steps of one pixel, events processed after each, the board changed only
// after the last one.
TEST_F(Jeu, Glissement) {
    int pendant = 0;
    hote.aChaqueTraitement = [&] {
        ++pendant;
        EXPECT_EQ(Plateau(), kDepart);
        EXPECT_EQ(partie.etat(), Etat::Glissement);
    };
    Clique('I');
    hote.aChaqueTraitement = nullptr;
    EXPECT_EQ(pendant, 50);
    ASSERT_EQ(hote.pas.size(), 50u);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(hote.pas[static_cast<std::size_t>(k)], std::make_pair(51 + k, 250));
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(partie.etat(), Etat::Repos);
}

// How far each piece could slide each way, one move after the other: the
// limit of a drag.
TEST_F(Jeu, Portee) {
    struct Cas {
        char lettre;
        Direction d;
        int cases;
    };
    for (const Cas& c : {Cas{'I', Direction::Droite, 2}, Cas{'J', Direction::Gauche, 2}, Cas{'G', Direction::Bas, 1},
                         Cas{'H', Direction::Bas, 1}, Cas{'I', Direction::Gauche, 0}, Cas{'A', Direction::Bas, 0},
                         Cas{'B', Direction::Haut, 0}, Cas{'E', Direction::Bas, 0}})
        EXPECT_EQ(Pion(c.lettre).Portee(partie.Grille(), c.d), c.cases) << c.lettre << static_cast<int>(c.d);
    // The board itself is left as it was.
    EXPECT_EQ(Plateau(), kDepart);
}

// Clicks in the bands around the piece: right, left, down, up in that order,
// each overriding the one before, all bounds strict.
TEST_F(Jeu, InviteDeDestination) {
    struct Cas {
        std::string avant;
        char lettre;
        int x, y;
        std::string apres;
    };
    const std::string kH = "ABBCABBCDEEFDG*FI*HJ";  // H at (3, 5): up and left free
    const std::string kI = "ABBCABBCDEEFD*HFGI*J";  // I at (2, 5): up and right free
    const std::string kD = "*BBCDBBCDEEF*AHFGAIJ";  // D, tall, at (1, 2): up and down free
    const Cas cas[] = {
        {kIMilieu, 'I', 75, 275, kDepart},                    // middle of (1, 5): left
        {kIMilieu, 'I', 175, 275, "ABBCABBCDEEFDGHF**IJ"},  // middle of (3, 5): right
        {kIMilieu, 'I', 125, 45, kIMilieu},                 // above, outside every band
        {kIMilieu, 'I', 149, 358, kIMilieu},                // under the down band
        // On each band's bounds, inner and outer: no band.
        {kIMilieu, 'I', 150, 275, kIMilieu},
        {kIMilieu, 'I', 200, 275, kIMilieu},
        {kIMilieu, 'I', 100, 275, kIMilieu},
        {kIMilieu, 'I', 50, 275, kIMilieu},
        {kIMilieu, 'I', 51, 275, kDepart},                    // just inside the left band
        // In the up band and a band beside at once: up wins.
        {kI, 'I', 175, 225, "ABBCABBCDEEFDIHFG**J"},
        {kI, 'I', 175, 275, "ABBCABBCDEEFD*HFG*IJ"},  // the right band only
        {kH, 'H', 125, 225, kDepart},
        {kH, 'H', 125, 275, "ABBCABBCDEEFDG*FIH*J"},  // the left band only
        // A tall piece's down band starts under its second cell.
        {kD, 'D', 75, 75, "DBBCDBBC*EEF*AHFGAIJ"},   // up
        {kD, 'D', 75, 225, "*BBC*BBCDEEFDAHFGAIJ"},  // down
        {kD, 'D', 75, 175, kD},                      // beside its own second cell
        {kD, 'D', 75, 200, kD},                      // the down band's bounds
        {kD, 'D', 75, 250, kD},
        {kD, 'D', 75, 249, "*BBC*BBCDEEFDAHFGAIJ"},
        {kD, 'D', 75, 100, kD},                      // the up band's bounds
        {kD, 'D', 75, 50, kD},
        {kD, 'D', 75, 51, "DBBCDBBC*EEF*AHFGAIJ"},
    };
    for (const Cas& c : cas) {
        Pose(c.avant);
        bool invite = false;
        hote.A(hote.maintenant + 1000, [&] {
            invite = hote.etiquettes[Etiquette::Label1] && partie.etat() == Etat::Invite;
            partie.FormMouseDown(c.x, c.y);
        });
        Clique(c.lettre);
        EXPECT_TRUE(invite) << c.avant << " " << c.x << "," << c.y;
        EXPECT_FALSE(hote.etiquettes[Etiquette::Label1]);
        EXPECT_EQ(Plateau(), c.apres) << c.avant << " " << c.x << "," << c.y;
        EXPECT_EQ(Fin(hote.journal, 6), Image(c.apres));
        EXPECT_EQ(partie.etat(), Etat::Repos);
        VerifieAccord();
    }
}

TEST_F(Jeu, InviteSansReponse) {
    Pose(kIMilieu);
    const std::int64_t debut = hote.maintenant;
    Clique('I');
    EXPECT_EQ(hote.maintenant - debut, Partie::kDelaiInvite);
    EXPECT_EQ(Partie::kDelaiInvite, 3000);
    EXPECT_LT(hote.traitements, 10);  // waited for events rather than spun
    EXPECT_FALSE(hote.etiquettes[Etiquette::Label1]);
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(hote.journal, Image(kIMilieu));
    EXPECT_EQ(partie.etat(), Etat::Repos);
}

TEST_F(Jeu, PiecesLargesEtCoupsForces) {
    struct Cas {
        const char* avant;
        char lettre;
        const char* coup;  // played move, or nullptr for a click
        const char* apres;
    };
    const Cas cas[] = {
        // The horizontal piece in columns 3-4 goes left, never right.
        {"ABBCABBCD*EEDGHFI*JF", 'E', nullptr, "ABBCABBCDEE*DGHFI*JF"},
        // Both sides free: right first; a played move says left.
        {"ABBCABBC*EE*DGHFDIJF", 'E', nullptr, "ABBCABBC**EEDGHFDIJF"},
        {"ABBCABBC*EE*DGHFDIJF", 'E', "E3", "ABBCABBCEE**DGHFDIJF"},
        // The square with one free cell under it stays; with two it slides down.
        {"ACDFACDFGBB*HBBIEE*J", 'B', nullptr, "ACDFACDFGBB*HBBIEE*J"},
        {"EEACGHACDBBFDBBFI**J", 'B', nullptr, "EEACGHACD**FDBBFIBBJ"},
        // A played move that is not free does nothing; one that is, without asking.
        {kDepart.c_str(), 'I', "I4", kDepart.c_str()},
        {kIMilieu.c_str(), 'I', "I3", kDepart.c_str()},
    };
    for (const Cas& c : cas) {
        Pose(c.avant);
        std::vector<std::string> journal = Image(c.apres);
        if (c.coup) {
            // Played as the playback plays it: "Joue Solution" with one move.
            fenetre.SolutionCoups = {TCoup(c.coup)};
            partie.Button2Click();
            journal.insert(journal.begin(), std::string("Etape;1, action:") + c.coup);
        } else {
            Clique(c.lettre);
        }
        EXPECT_EQ(Plateau(), c.apres) << c.avant;
        EXPECT_EQ(hote.journal, journal) << c.avant;
        EXPECT_TRUE(Pion(c.lettre).CoupForce.empty());
        EXPECT_FALSE(hote.etiquettes[Etiquette::Label1]);
        VerifieAccord();
    }
}

TEST_F(Jeu, Remise) {
    Clique('I');
    Clique('G');
    ASSERT_NE(Plateau(), kDepart);
    fenetre.JeuDepart = "CAFDCAFDEEIHGBB*JBB*";
    fenetre.SolutionCoups = {TCoup("B3")};
    partie.BtnRAZClick();
    EXPECT_TRUE(hote.journal.empty());
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_EQ(fenetre.JeuDepart, kJeuInitial);
    EXPECT_EQ(fenetre.SolutionCoups, std::vector<TCoup>{TCoup("B3")});  // left as it was
    EXPECT_EQ(hote.places[static_cast<int>(RangDeLettre('I'))], std::make_pair(50, 250));
    VerifieAccord();
}

TEST_F(Jeu, ClicsPendantUnGlissementOuUneInvite) {
    // During I's slide: J could slide into the cell I is entering.
    hote.A(10, [&] {
        Clique('J');
        Clique('H');
        partie.BtnRAZClick();
        partie.SolveurClick();
    });
    Clique('I');
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(hote.journal, Image(kIMilieu));
    EXPECT_TRUE(fenetre.SolutionCoups.empty());

    // During I's prompt: H could slide down into (3, 5).
    Pose(kIMilieu);
    hote.A(hote.maintenant + 50, [&] {
        Clique('H');
        partie.SolveurClick();
        partie.FormMouseDown(175, 275);
    });
    Clique('I');
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHF**IJ");
    VerifieAccord();
}

TEST_F(Jeu, FermeturePendantUnGlissementOuUneInvite) {
    hote.A(10, [&] { partie.Ferme(); });
    Clique('I');
    EXPECT_EQ(Plateau(), kDepart);  // the slide gave up before changing the board
    EXPECT_LT(hote.pas.size(), 50u);

    // A second game has a board of its own.
    Partie autre{hote, fenetre};
    hote.partie = &autre;
    EXPECT_EQ(test::Plateau(autre), kDepart);
    autre.Ouvre(kIMilieu);
    EXPECT_EQ(Plateau(), kDepart);  // and the first keeps its own
    const std::int64_t debut = hote.maintenant;
    hote.A(debut + 50, [&] { autre.Ferme(); });
    autre.ClicPion(static_cast<int>(RangDeLettre('I')));
    EXPECT_LT(hote.maintenant - debut, 100);  // did not wait for the prompt's delay
    EXPECT_FALSE(hote.etiquettes[Etiquette::Label1]);
    EXPECT_EQ(test::Plateau(autre), kIMilieu);
    EXPECT_EQ(autre.etat(), Etat::Fermeture);
    autre.BtnRAZClick();
    autre.SolveurClick();
    EXPECT_EQ(test::Plateau(autre), kIMilieu);
}

// "RAZ" during the prompt ends it with no move, the picture logged as for a
// prompt with no answer, then resets.
TEST_F(Jeu, RazPendantLInvite) {
    Pose(kIMilieu);
    const std::int64_t debut = hote.maintenant;
    hote.A(debut + 50, [&] { partie.BtnRAZClick(); });
    Clique('I');
    EXPECT_LT(hote.maintenant - debut, 100);  // ended at once
    EXPECT_FALSE(hote.etiquettes[Etiquette::Label1]);
    for (auto [l, t] : hote.pas) EXPECT_TRUE(l % 50 == 0 && t % 50 == 0);  // jumps home, no slide
    EXPECT_EQ(hote.avantVide, Image(kIMilieu));
    EXPECT_TRUE(hote.journal.empty());
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_EQ(fenetre.JeuDepart, kJeuInitial);
    EXPECT_EQ(partie.etat(), Etat::Repos);
    VerifieAccord();
    Clique('J');  // the game goes on as usual
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHFI*J*");
}

// The hidden window's "Cherche" searches at rest only, never under a move.
TEST_F(Jeu, ChercheAuReposSeulement) {
    hote.A(10, [&] { partie.ChercheClick(); });
    Clique('I');  // during a slide
    Pose(kIMilieu);
    hote.A(hote.maintenant + 50, [&] {
        partie.ChercheClick();  // during a prompt
        partie.FormMouseDown(75, 275);
    });
    Clique('I');
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_TRUE(fenetre.blocs.empty());
    EXPECT_TRUE(fenetre.SolutionCoups.empty());
    partie.ChercheClick();
    ASSERT_EQ(fenetre.blocs.size(), 1u);
    EXPECT_EQ(fenetre.SolutionCoups.size(), 115u);  // from the board the game was opened on
    EXPECT_EQ(Plateau(), kDepart);  // searched, not played
}

// The cell cursor: from the top-left cell, cell by cell, stopping at the
// edges; Enter clicks the piece under it, nothing on an empty cell.
TEST_F(Jeu, Curseur) {
    EXPECT_EQ(partie.Curseur(), (Case{1, 1}));
    for (Touche t : {Touche::Gauche, Touche::Haut}) partie.ToucheClavier(t);
    EXPECT_EQ(partie.Curseur(), (Case{1, 1}));
    for (int k = 0; k < 6; ++k) partie.ToucheClavier(Touche::Droite);
    for (int k = 0; k < 7; ++k) partie.ToucheClavier(Touche::Bas);
    EXPECT_EQ(partie.Curseur(), (Case{4, 5}));
    EXPECT_EQ(hote.curseur, (Case{4, 5}));
    partie.ToucheClavier(Touche::Gauche);
    partie.ToucheClavier(Touche::Entree);  // (3, 5) is empty
    EXPECT_TRUE(hote.journal.empty());
    partie.ToucheClavier(Touche::Droite);
    partie.ToucheClavier(Touche::Entree);  // J slides left
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHFI*J*");
    EXPECT_EQ(hote.journal, Image("ABBCABBCDEEFDGHFI*J*"));
    EXPECT_EQ(partie.Curseur(), (Case{4, 5}));  // the cursor stays where it was
}

// In the prompt an arrow answers as a click in its band would, Escape ends it
// with no move; both log the board as the mouse cases do.
TEST_F(Jeu, InviteAuClavier) {
    struct Cas {
        Touche touche;
        std::string apres;
    };
    const Cas cas[] = {
        {Touche::Gauche, kDepart},
        {Touche::Droite, "ABBCABBCDEEFDGHF**IJ"},
        {Touche::Haut, kIMilieu},  // not free: no move
        {Touche::Echap, kIMilieu},
        {Touche::Entree, kIMilieu},  // not an answer: the prompt waits on
    };
    for (const Cas& c : cas) {
        Pose(kIMilieu);
        const std::int64_t debut = hote.maintenant;
        hote.A(debut + 50, [&] { partie.ToucheClavier(c.touche); });
        Clique('I');
        const std::int64_t duree = hote.maintenant - debut;
        if (c.touche == Touche::Entree) EXPECT_EQ(duree, Partie::kDelaiInvite);
        else EXPECT_LT(duree, 200);
        EXPECT_FALSE(hote.etiquettes[Etiquette::Label1]);
        EXPECT_EQ(Plateau(), c.apres);
        EXPECT_EQ(hote.journal, Image(c.apres));
        EXPECT_EQ(partie.etat(), Etat::Repos);
        EXPECT_EQ(partie.Curseur(), (Case{1, 1}));  // arrows in the prompt do not move it
        VerifieAccord();
    }
}

// Keys during a slide are handled as clicks are: refused, but for the cursor.
TEST_F(Jeu, ToucheDuranteUnGlissement) {
    hote.A(10, [&] {
        for (Touche t : {Touche::Droite, Touche::Bas, Touche::Bas, Touche::Bas, Touche::Droite, Touche::Droite,
                         Touche::Droite, Touche::Bas, Touche::Entree, Touche::Annule, Touche::Refait})
            partie.ToucheClavier(t);
    });
    Clique('I');
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(hote.journal, Image(kIMilieu));
    EXPECT_EQ(partie.Curseur(), (Case{4, 5}));
    EXPECT_TRUE(partie.PeutAnnuler());
}

// Undo and redo: by the same slide, logged as any move, cleared by a new move
// and by "RAZ".
TEST_F(Jeu, AnnuleEtRefait) {
    EXPECT_FALSE(partie.PeutAnnuler());
    partie.ToucheClavier(Touche::Annule);  // nothing to take back
    EXPECT_TRUE(hote.journal.empty());
    Clique('I');
    Clique('H');  // down, into (3, 5)
    const std::string apres = Plateau();
    hote.journal.clear();
    hote.pas.clear();

    partie.ToucheClavier(Touche::Annule);
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(hote.journal, Image(kIMilieu));
    ASSERT_EQ(hote.pas.size(), 50u);  // the same slide, back
    EXPECT_TRUE(partie.PeutRefaire());
    partie.ToucheClavier(Touche::Annule);
    EXPECT_EQ(Plateau(), kDepart);
    partie.ToucheClavier(Touche::Annule);  // nothing more
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_FALSE(partie.PeutAnnuler());

    partie.ToucheClavier(Touche::Refait);
    partie.ToucheClavier(Touche::Refait);
    EXPECT_EQ(Plateau(), apres);
    EXPECT_FALSE(partie.PeutRefaire());
    EXPECT_EQ(hote.journal.size(), 4u * 6);
    VerifieAccord();

    // A new move forgets what could be played again.
    partie.Annule();
    ASSERT_TRUE(partie.PeutRefaire());
    Clique('J');
    EXPECT_FALSE(partie.PeutRefaire());
    partie.Annule();
    EXPECT_EQ(Plateau(), kIMilieu);

    // "RAZ" forgets both.
    partie.BtnRAZClick();
    EXPECT_FALSE(partie.PeutAnnuler());
    EXPECT_FALSE(partie.PeutRefaire());
    partie.Annule();
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_TRUE(hote.journal.empty());
}

// A move in a direction the player gives: the click's road without the
// prompt, and nothing at all where that cell is taken or off the board.
TEST_F(Jeu, Pousse) {
    struct Cas {
        std::string avant;
        char lettre;
        Direction d;
        std::string apres;  // avant: no move
    };
    const Cas cas[] = {
        {kDepart, 'I', Direction::Droite, kIMilieu},
        {kDepart, 'I', Direction::Gauche, kDepart},  // off the board
        {kDepart, 'I', Direction::Haut, kDepart},    // D there
        {kDepart, 'A', Direction::Bas, kDepart},     // a blocked piece
        // Both sides free, where a click would ask: no prompt, each side.
        {kIMilieu, 'I', Direction::Gauche, kDepart},
        {kIMilieu, 'I', Direction::Droite, "ABBCABBCDEEFDGHF**IJ"},
        {"ABBCABBCDEEFD*HFGI*J", 'I', Direction::Haut, "ABBCABBCDEEFDIHFG**J"},
        // The horizontal piece, left where a click would take it right.
        {"ABBCABBC*EE*DGHFDIJF", 'E', Direction::Gauche, "ABBCABBCEE**DGHFDIJF"},
    };
    for (const Cas& c : cas) {
        Pose(c.avant);
        hote.figures.clear();
        const bool bouge = c.apres != c.avant;
        EXPECT_EQ(partie.Pousse(static_cast<int>(RangDeLettre(c.lettre)), c.d), bouge) << c.avant << c.lettre;
        EXPECT_EQ(Plateau(), c.apres) << c.avant << c.lettre;
        EXPECT_EQ(hote.etiquettes[Etiquette::Label1], false);
        EXPECT_EQ(hote.journal, bouge ? Image(c.apres) : std::vector<std::string>{}) << c.avant << c.lettre;
        EXPECT_EQ(hote.pas.size(), bouge ? 50u : 0u);
        EXPECT_EQ(hote.figures, bouge ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(partie.CoupsJoues(), bouge ? 1 : 0);
        EXPECT_EQ(partie.etat(), Etat::Repos);
        VerifieAccord();
    }
    EXPECT_TRUE(hote.bloques.empty());
    // Taken back as any move.
    Pose(kIMilieu);
    partie.Pousse(static_cast<int>(RangDeLettre('I')), Direction::Gauche);
    partie.Annule();
    EXPECT_EQ(Plateau(), kIMilieu);
    // During another slide it is kept and played when that slide ends, if
    // still free then; during the prompt or a playback it is refused.
    Pose(kDepart);
    std::vector<bool> pris;
    const auto pousse = [&](char l, Direction d) { pris.push_back(partie.Pousse(static_cast<int>(RangDeLettre(l)), d)); };
    hote.A(hote.maintenant + 1, [&] {
        pousse('J', Direction::Gauche);  // into (3, 5), free once I is in (2, 5)
        pousse('I', Direction::Droite);  // no longer free then: dropped
    });
    Clique('I');
    EXPECT_EQ(pris, (std::vector<bool>{true, true}));
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHF*IJ*");
    EXPECT_EQ(partie.CoupsJoues(), 2);
    Pose(kIMilieu);
    pris.clear();
    hote.A(hote.maintenant + 1, [&] { pousse('J', Direction::Gauche); });
    hote.A(hote.maintenant + 2, [&] { partie.ToucheClavier(Touche::Echap); });
    Clique('I');  // asks
    hote.A(hote.maintenant + 10, [&] { pousse('H', Direction::Bas); });
    fenetre.SolutionCoups = {TCoup("I3")};
    partie.Button2Click();
    EXPECT_EQ(pris, (std::vector<bool>{false, false}));
    EXPECT_EQ(Plateau(), kDepart);
    // A piece that does not exist is refused, at rest as during a slide.
    EXPECT_FALSE(partie.Pousse(kNombrePieces, Direction::Droite));
    EXPECT_FALSE(partie.Pousse(-1, Direction::Droite));
    hote.A(hote.maintenant + 1, [&] { pris.push_back(partie.Pousse(kNombrePieces, Direction::Gauche)); });
    Clique('I');
    EXPECT_EQ(pris.back(), false);
    VerifieAccord();
}

// A click that finds no way free says so to the host; one that moves, asks,
// or is played for the player does not.
TEST_F(Jeu, PionBloque) {
    Clique('A');
    Clique('I');
    EXPECT_EQ(hote.bloques, std::vector<int>{static_cast<int>(RangDeLettre('A'))});
    hote.A(hote.maintenant + 1, [&] { partie.ToucheClavier(Touche::Echap); });
    Clique('I');  // asks
    partie.Annule();
    partie.SolveurClick();
    EXPECT_EQ(hote.bloques.size(), 1u);
}

// After "Solveur" the player can step back through the solution.
TEST_F(Jeu, AnnuleApresLaLecture) {
    partie.SolveurClick();
    ASSERT_TRUE(EstResolu(Plateau()));
    std::string jeu = Plateau();
    for (std::size_t n = 0; n < 116; ++n) {
        hote.A(hote.maintenant + 1, [&] { partie.Annule(); });  // refused during the undo's own slide
        partie.ToucheClavier(Touche::Annule);
        const std::string coup(fenetre.SolutionCoups[115 - n].vue());
        const char retour[] = {coup[0], static_cast<char>(coup[1] == '1' ? '3' : coup[1] == '3' ? '1' : coup[1] == '2' ? '4' : '2'), 0};
        jeu = test::Joue(jeu, retour);
        ASSERT_EQ(Plateau(), jeu) << "step back " << n + 1;
    }
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_FALSE(partie.PeutAnnuler());
    VerifieAccord();
}

// What a screen reader hears of a piece, kept current.
TEST_F(Jeu, Descriptions) {
    const std::pair<char, const char*> cas[] = {
        {'A', "verticale, colonne 1, lignes 1 et 2"},   {'B', "carré, colonnes 2 et 3, lignes 1 et 2"},
        {'E', "horizontale, colonnes 2 et 3, ligne 3"}, {'I', "petite, colonne 1, ligne 5"},
    };
    for (auto [l, d] : cas) EXPECT_EQ(Description(Pion(l)), d) << l;
    Clique('I');
    EXPECT_EQ(Description(Pion('I')), "petite, colonne 2, ligne 5");
    EXPECT_EQ(hote.arrivees, std::vector<int>{static_cast<int>(RangDeLettre('I'))});
}

std::vector<std::string> Etapes(const std::vector<std::string>& journal) {
    std::vector<std::string> etapes;
    for (const std::string& l : journal)
        if (l.starts_with("Etape;")) {
            etapes.push_back(l.substr(l.size() - 2));
            EXPECT_EQ(l, "Etape;" + std::to_string(etapes.size()) + ", action:" + etapes.back());
        }
    return etapes;
}

// The whole playback from the home layout, clicks on pieces and "Solveur"
// ignored on the way; then "Solveur" on the solved board; then "RAZ" and again.
TEST_F(Jeu, SolveurDepuisLeDepart) {
    bool patience = false, jeuCache = false;
    hote.A(0, [&] {
        patience = hote.etiquettes[Etiquette::Label2];
        jeuCache = !hote.etiquettes[Etiquette::LblJeu];
    });
    for (std::int64_t t = 500; t < 15000; t += 250)
        hote.A(t, [&] {
            for (char l : {'G', 'H', 'I', 'J', 'A', 'E'}) Clique(l);
            partie.SolveurClick();
            partie.Button2Click();
            partie.ChercheClick();
            EXPECT_EQ(partie.etat(), Etat::Lecture);
        });
    partie.SolveurClick();
    EXPECT_TRUE(patience);
    EXPECT_TRUE(jeuCache);
    EXPECT_FALSE(hote.etiquettes[Etiquette::Label2]);
    EXPECT_TRUE(hote.etiquettes[Etiquette::LblJeu]);
    EXPECT_EQ(partie.etat(), Etat::Repos);
    EXPECT_EQ(hote.pauses, std::vector<int>(116, 100));
    ASSERT_EQ(fenetre.blocs.size(), 1u);  // the solver's report, in one block
    EXPECT_TRUE(fenetre.blocs[0].starts_with(kDepart + "\n"));

    const std::vector<std::string> journal = hote.journal;
    const std::vector<std::string> etapes = Etapes(journal);
    ASSERT_EQ(etapes.size(), 116u);
    EXPECT_EQ(journal[0], "Etape;1, action:I1");
    EXPECT_EQ(journal.size(), 116u * 7);
    // Each announced move is the next one of the solution, and the picture
    // after it is the board it leads to.
    std::string jeu = kDepart;
    for (std::size_t n = 0; n < 116; ++n) {
        const std::string coup(fenetre.SolutionCoups[n].vue());
        ASSERT_EQ(etapes[n], coup);
        jeu = test::Joue(jeu, coup);
        ASSERT_EQ(std::vector<std::string>(journal.begin() + static_cast<std::ptrdiff_t>(7 * n + 1),
                                           journal.begin() + static_cast<std::ptrdiff_t>(7 * n + 7)),
                  Image(jeu))
            << "step " << n + 1;
    }
    EXPECT_TRUE(EstResolu(jeu));
    EXPECT_EQ(Plateau(), jeu);
    VerifieAccord();

    // On the solved board: nothing is played and the log stays as it is.
    partie.SolveurClick();
    EXPECT_EQ(hote.journal, journal);
    EXPECT_TRUE(fenetre.SolutionCoups.empty());

    partie.BtnRAZClick();
    EXPECT_EQ(Plateau(), kDepart);
    partie.SolveurClick();
    EXPECT_EQ(Etapes(hote.journal), etapes);
    EXPECT_TRUE(EstResolu(Plateau()));
}

// The hints of the table, each played as the playback plays a move, walk
// the search's own solution to the exit, one move nearer each time; no
// search runs for them.
TEST_F(Jeu, DistanceEtIndice) {
    JournalMuet muet;
    const std::vector<TCoup> solution = Cherche(kJeuInitial, muet, false);
    ASSERT_EQ(solution.size(), 116u);
    for (std::size_t n = 0; n < 116; ++n) {
        EXPECT_EQ(partie.Distance(), static_cast<int>(116 - n));
        const TCoup coup = partie.Indice();
        ASSERT_EQ(coup, solution[n]) << "step " << n + 1;
        fenetre.SolutionCoups = {coup};
        partie.Button2Click();
        ASSERT_EQ(partie.etat(), Etat::Repos);
    }
    EXPECT_TRUE(EstResolu(Plateau()));
    EXPECT_EQ(partie.Distance(), 0);
    EXPECT_TRUE(partie.Indice().empty());
    EXPECT_TRUE(fenetre.blocs.empty());

    Pose(kSansSortie);
    EXPECT_EQ(partie.Distance(), vorel::kSansSortie);
    EXPECT_TRUE(partie.Indice().empty());
    // A board put down at once: the solution's first move made.
    Pose(kIMilieu);
    EXPECT_EQ(partie.Distance(), 115);
    EXPECT_EQ(partie.Indice(), solution[1]);
    EXPECT_TRUE(hote.journal.empty());
}

TEST_F(Jeu, RazPendantLaLecture) {
    hote.A(600, [&] { partie.BtnRAZClick(); });
    partie.SolveurClick();
    EXPECT_TRUE(hote.journal.empty());  // the reset ran after the playback stopped
    EXPECT_LT(hote.pauses.size(), 10u);
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_EQ(fenetre.JeuDepart, kJeuInitial);
    EXPECT_TRUE(hote.etiquettes[Etiquette::LblJeu]);
    EXPECT_EQ(partie.etat(), Etat::Repos);
    VerifieAccord();
    Clique('I');  // the game goes on as usual
    EXPECT_EQ(Plateau(), kIMilieu);
}

// The hidden "Joue Solution" button plays the last solution on its own; a
// "RAZ" meanwhile ends it the same way.
TEST_F(Jeu, RazPendantJoueSolution) {
    JournalMuet muet;
    fenetre.SolutionCoups = Cherche(kJeuInitial, muet, false);
    hote.A(hote.maintenant + 10, [&] { partie.BtnRAZClick(); });
    partie.Button2Click();
    EXPECT_EQ(partie.etat(), Etat::Repos);
    EXPECT_TRUE(hote.journal.empty());
    EXPECT_EQ(Plateau(), kDepart);
    Clique('I');
    EXPECT_EQ(Plateau(), kIMilieu);
}

TEST_F(Jeu, FermeturePendantLaLecture) {
    hote.A(600, [&] { partie.Ferme(); });
    partie.SolveurClick();
    EXPECT_EQ(partie.etat(), Etat::Fermeture);
    EXPECT_LT(Etapes(hote.journal).size(), 10u);
    // Closed before the search: nothing searched, nothing played.
    Partie autre{hote, fenetre};
    hote.partie = &autre;
    hote.journal.clear();
    hote.A(hote.maintenant, [&] { autre.Ferme(); });
    fenetre.SolutionCoups = {TCoup("I1")};
    autre.SolveurClick();
    EXPECT_EQ(fenetre.SolutionCoups, std::vector<TCoup>{TCoup("I1")});
    EXPECT_TRUE(hote.journal.empty());
}

// A click on the free area is kept for the prompt that waits for it; one
// that came before the prompt answers nothing.
TEST_F(Jeu, ClicSurLeFond) {
    Pose(kIMilieu);
    partie.FormMouseDown(175, 275);  // at rest, on the cell right of I
    Clique('I');
    EXPECT_EQ(Plateau(), kIMilieu);  // the prompt ran out
    hote.A(hote.maintenant + 50, [&] { partie.FormMouseDown(175, 275); });
    Clique('I');
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHF**IJ");
}

// The count: one per move on the board, the playback's included; an undo
// takes one off, a redo adds it back; "RAZ" starts again from nothing. The
// host hears of each change once the count is current.
TEST_F(Jeu, CoupsJoues) {
    EXPECT_EQ(partie.CoupsJoues(), 0);
    Clique('I');
    Clique('H');                                 // down, into (3, 5)
    Clique('A');                                 // not free: no move, no change
    EXPECT_EQ(hote.figures, (std::vector<int>{1, 2}));
    partie.ToucheClavier(Touche::Annule);
    partie.ToucheClavier(Touche::Annule);
    partie.ToucheClavier(Touche::Annule);        // nothing left: no change
    partie.ToucheClavier(Touche::Refait);
    EXPECT_EQ(hote.figures, (std::vector<int>{1, 2, 1, 0, 1}));
    EXPECT_EQ(partie.CoupsJoues(), 1);

    hote.figures.clear();
    partie.BtnRAZClick();
    EXPECT_EQ(hote.figures, std::vector<int>{0});
    EXPECT_EQ(partie.CoupsJoues(), 0);

    // The playback counts its moves one by one.
    hote.figures.clear();
    partie.SolveurClick();
    std::vector<int> attendu(116);
    for (int n = 0; n < 116; ++n) attendu[static_cast<std::size_t>(n)] = n + 1;
    EXPECT_EQ(hote.figures, attendu);
    EXPECT_EQ(partie.CoupsJoues(), 116);
    partie.Annule();
    EXPECT_EQ(partie.CoupsJoues(), 115);
    EXPECT_TRUE(hote.sorties.size() == 1u);
}

// The exit is greeted once per arrival, with the count at that moment: not
// again for a move of another piece while the square stays there, again when
// a redo brings it back.
TEST_F(Jeu, SortieAtteinte) {
    Clique('I');
    EXPECT_TRUE(hote.sorties.empty());
    partie.SolveurClick();  // 115 more
    ASSERT_TRUE(EstResolu(Plateau()));
    EXPECT_EQ(hote.sorties, std::vector<int>{116});

    // A single next to the square moves: the square has not arrived again.
    const std::string resolu = Plateau();
    for (char l : {'G', 'H', 'I', 'J'}) {
        Clique(l);
        if (Plateau() != resolu) break;
    }
    ASSERT_NE(Plateau(), resolu);
    ASSERT_TRUE(EstResolu(Plateau()));
    EXPECT_EQ(hote.sorties.size(), 1u);

    // Off the exit and back by the history.
    partie.Annule();  // the other piece back
    partie.Annule();  // the square's last move taken back
    ASSERT_FALSE(EstResolu(Plateau()));
    EXPECT_EQ(hote.sorties.size(), 1u);
    partie.Refait();
    EXPECT_EQ(hote.sorties, (std::vector<int>{116, 116}));

    // Opened on a solved board: nothing to greet.
    partie.BtnRAZClick();
    partie.Ouvre(resolu);
    EXPECT_EQ(hote.sorties.size(), 2u);
}

// A board of one's own: the log as at start-up, the history empty, the
// figures told; undo stops there, "Solveur" solves it, "RAZ" goes home.
TEST_F(Jeu, Ouvre) {
    const std::string jeu = "CAFDCAFDEEIHG*BBJ*BB";  // one move, B left, from the exit
    Clique('I');
    hote.figures.clear();
    hote.journal = {"ancien"};
    partie.Ouvre(jeu);
    EXPECT_EQ(Plateau(), jeu);
    VerifieAccord();
    EXPECT_EQ(hote.journal, (std::vector<std::string>{"Solution", ""}));
    EXPECT_EQ(hote.figures, std::vector<int>{0});
    EXPECT_EQ(partie.Depart(), TJeu(jeu));
    EXPECT_EQ(fenetre.JeuDepart, TJeu(jeu));
    EXPECT_FALSE(partie.PeutAnnuler());
    EXPECT_FALSE(partie.PeutRefaire());

    // Undo stops at the opened board.
    Clique('J');  // up
    ASSERT_NE(Plateau(), jeu);
    partie.Annule();
    partie.Annule();
    EXPECT_EQ(Plateau(), jeu);
    EXPECT_EQ(partie.CoupsJoues(), 0);

    // "Solveur" from it.
    hote.journal.clear();
    partie.SolveurClick();
    EXPECT_EQ(Etapes(hote.journal), std::vector<std::string>{"B3"});
    EXPECT_TRUE(EstResolu(Plateau()));
    EXPECT_EQ(hote.sorties, std::vector<int>{1});
    VerifieAccord();

    // "RAZ" goes home, and home is the start again.
    partie.BtnRAZClick();
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_TRUE(hote.journal.empty());
    EXPECT_EQ(partie.Depart(), kJeuInitial);
    EXPECT_EQ(fenetre.JeuDepart, kJeuInitial);
    VerifieAccord();
}

// Only a board of the piece set, and only at rest: anything else leaves the
// game, its log and its history as they are.
TEST_F(Jeu, OuvreRefuse) {
    const char* mauvais[] = {
        "",
        "ABBCABBCDEEFDGHFI**",     // too short
        "ABBCABBCDEEFDGHFI*KJ",    // unknown letter
        "ABBCABBCDEEFDGHFI***",    // a piece missing
        "ABBCDBBCAEEFDGHFI**J",    // A and D cut in two
        "ABBCABBCDEE*DGHFI*FJ",    // F not tall
        "abbcabbcdeefdghfi**j",    // lower case
    };
    Clique('I');
    for (const char* m : mauvais) {
        hote.journal.clear();
        hote.figures.clear();
        partie.Ouvre(m);
        EXPECT_EQ(Plateau(), kIMilieu) << m;
        EXPECT_TRUE(hote.journal.empty()) << m;
        EXPECT_TRUE(hote.figures.empty()) << m;
        EXPECT_TRUE(partie.PeutAnnuler()) << m;
        EXPECT_EQ(partie.Depart(), kJeuInitial) << m;
    }
    // While a piece slides.
    hote.aChaqueTraitement = [&] { partie.Ouvre("CAFDCAFDEEIHG*BBJ*BB"); };
    partie.Annule();
    hote.aChaqueTraitement = nullptr;
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_EQ(partie.Depart(), kJeuInitial);
}

// H at rest, in steps on the same board: how the last change moved the
// exit, the piece of a shortest solution's first move (the cursor onto it),
// its way, then the move played; each step a hint. None at the exit or
// where there is no exit; nothing while busy, and no answer to the prompt.
TEST_F(Jeu, Indice) {
    struct Cas {
        const char* jeu;
        int piece;  // -1: no hint
        Direction d;
        Case curseur;
        const char* lettre;  // the piece's sentence
        const char* texte;   // with its way
        const char* apres;   // the board the fourth step leaves
    };
    const int I = static_cast<int>(RangDeLettre('I')), B = static_cast<int>(RangDeLettre('B'));
    const Cas cas[] = {
        {"ABBCABBCDEEFDGHFI**J", I, Direction::Droite, {1, 5}, "Indice : pièce I", "Indice : pièce I vers la droite",
         "ABBCABBCDEEFDGHF*I*J"},  // home: I1
        {"CAFDCAFDEEIHG*BBJ*BB", B, Direction::Gauche, {3, 4}, "Indice : pièce B", "Indice : pièce B vers la gauche",
         "CAFDCAFDEEIHGBB*JBB*"},  // one move off
        {"CAFDCAFDEEIHGBB*JBB*", -1, Direction::Droite, {2, 2}, "", "Sortie atteinte", ""},  // at the exit
        {"BBEEBBACDGACDHF**IFJ", -1, Direction::Droite, {2, 2}, "", "Aucune sortie", ""},  // no exit
    };
    const auto curseurEn22 = [&] {
        for (Touche t : {Touche::Gauche, Touche::Gauche, Touche::Gauche, Touche::Haut, Touche::Haut,
                         Touche::Haut, Touche::Haut, Touche::Droite, Touche::Bas})
            partie.ToucheClavier(t);
    };
    for (const Cas& c : cas) {
        partie.BtnRAZClick();
        partie.Ouvre(c.jeu);
        curseurEn22();
        hote.indices.clear();
        hote.textesIndices.clear();
        hote.etapes.clear();
        hote.journal.clear();
        if (c.piece < 0) {
            partie.ToucheClavier(Touche::Indice);
            EXPECT_EQ(hote.textesIndices, std::vector<std::string>{c.texte}) << c.jeu;
            EXPECT_EQ(hote.indices[0].first, -1) << c.jeu;
            EXPECT_EQ(partie.IndicesPris(), 0) << c.jeu;
            EXPECT_EQ(partie.Curseur(), c.curseur) << c.jeu;
            continue;
        }
        const int d = partie.Distance();
        partie.ToucheClavier(Touche::Indice);
        partie.ToucheClavier(Touche::Indice);
        partie.ToucheClavier(Touche::Indice);
        // Three steps show, and play nothing.
        EXPECT_EQ(hote.etapes, (std::vector<EtapeIndice>{EtapeIndice::Tendance, EtapeIndice::Piece, EtapeIndice::Sens}))
            << c.jeu;
        EXPECT_EQ(hote.textesIndices,
                  (std::vector<std::string>{"Aucun coup encore : sortie en " + TexteNombreCoups(d), c.lettre, c.texte}))
            << c.jeu;
        EXPECT_EQ(hote.indices[0].first, -1) << c.jeu;
        EXPECT_EQ(hote.indices[1].first, c.piece) << c.jeu;
        EXPECT_EQ(hote.indices[2], std::make_pair(c.piece, c.d)) << c.jeu;
        EXPECT_EQ(partie.Curseur(), c.curseur) << c.jeu;
        EXPECT_EQ(hote.curseur, c.curseur) << c.jeu;
        EXPECT_EQ(Plateau(), c.jeu) << c.jeu;
        EXPECT_TRUE(hote.journal.empty()) << c.jeu;
        EXPECT_EQ(partie.CoupsJoues(), 0) << c.jeu;
        EXPECT_EQ(partie.IndicesPris(), 3) << c.jeu;
        // The fourth plays it, as the player's move; the steps start again.
        partie.ToucheClavier(Touche::Indice);
        EXPECT_EQ(hote.textesIndices.back(), std::string(c.texte).replace(0, 6, "Indice joué")) << c.jeu;
        EXPECT_EQ(Plateau(), c.apres) << c.jeu;
        EXPECT_EQ(partie.CoupsJoues(), 1) << c.jeu;
        EXPECT_EQ(partie.IndicesPris(), 4) << c.jeu;
        EXPECT_FALSE(partie.AideDuSolveur()) << c.jeu;
        if (partie.Distance() > 0) {
            hote.etapes.clear();
            partie.ToucheClavier(Touche::Indice);
            EXPECT_EQ(hote.etapes, std::vector<EtapeIndice>{EtapeIndice::Tendance}) << c.jeu;
        }
    }

    // The first step compares the distance before the board's last change
    // with now, an undo being a change: every way from home.
    partie.BtnRAZClick();
    const int depuisAccueil = partie.Distance();
    for (const TCoup coup : {TCoup("I1"), TCoup("J3"), TCoup("G2"), TCoup("H2")}) {
        partie.BtnRAZClick();
        ASSERT_TRUE(partie.Pousse(static_cast<int>(RangDeLettre(coup.lettre())), coup.direction()));
        const int d = partie.Distance();
        hote.textesIndices.clear();
        partie.ToucheClavier(Touche::Indice);
        const char* debut = d < depuisAccueil    ? "Le dernier coup rapproche de la sortie"
                            : d == depuisAccueil ? "Le dernier coup n'en rapproche pas"
                                                 : "Le dernier coup éloigne de la sortie";
        EXPECT_EQ(hote.textesIndices, std::vector<std::string>{std::string(debut) + " : sortie en " + TexteNombreCoups(d)})
            << coup.vue();
        partie.Annule();
        hote.textesIndices.clear();
        partie.ToucheClavier(Touche::Indice);
        const char* retour = depuisAccueil < d    ? "Le dernier coup rapproche de la sortie"
                             : depuisAccueil == d ? "Le dernier coup n'en rapproche pas"
                                                  : "Le dernier coup éloigne de la sortie";
        EXPECT_EQ(hote.textesIndices,
                  std::vector<std::string>{std::string(retour) + " : sortie en " + TexteNombreCoups(depuisAccueil)})
            << coup.vue();
    }

    // Enter plays the framed piece.
    partie.BtnRAZClick();
    partie.ToucheClavier(Touche::Indice);
    partie.ToucheClavier(Touche::Indice);
    partie.ToucheClavier(Touche::Entree);
    EXPECT_EQ(Plateau(), kIMilieu);

    // Busy: during a slide, and during the prompt, where it answers nothing.
    hote.indices.clear();
    hote.aChaqueTraitement = [&] { partie.ToucheClavier(Touche::Indice); };
    partie.Annule();
    hote.aChaqueTraitement = nullptr;
    EXPECT_EQ(Plateau(), kDepart);
    partie.Refait();
    hote.A(hote.maintenant + 100, [&] { partie.ToucheClavier(Touche::Indice); });
    hote.A(hote.maintenant + 200, [&] { partie.ToucheClavier(Touche::Echap); });
    const std::int64_t avant = hote.maintenant;
    Clique('I');  // two ways: the prompt, ended by Escape only
    EXPECT_GE(hote.maintenant - avant, 200);
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_TRUE(hote.indices.empty());
}

TEST(Textes, Phrases) {
    const std::pair<std::string, std::string> cas[] = {
        {TexteCoupsJoues(0), "Coups joués : 0"},
        {TexteCoupsJoues(3), "Coups joués : 3"},
        {TexteDistance(116), "Sortie en 116 coups"},
        {TexteDistance(2), "Sortie en 2 coups"},
        {TexteDistance(1), "Sortie en 1 coup"},
        {TexteDistance(0), "Sortie atteinte"},
        {TexteDistance(-1), "Aucune sortie"},
        {TexteIndice(TCoup("I1"), 116), "Indice : pièce I vers la droite"},
        {TexteIndice(TCoup("B3"), 1), "Indice : pièce B vers la gauche"},
        {TexteIndice(TCoup("G2"), 5), "Indice : pièce G vers le bas"},
        {TexteIndice(TCoup("E4"), 5), "Indice : pièce E vers le haut"},
        {TexteIndice(TCoup(), 0), "Sortie atteinte"},
        {TexteIndice(TCoup(), -1), "Aucune sortie"},
        {TexteTendance(-2, 116), "Aucun coup encore : sortie en 116 coups"},
        {TexteTendance(12, 11), "Le dernier coup rapproche de la sortie : sortie en 11 coups"},
        {TexteTendance(12, 12), "Le dernier coup n'en rapproche pas : sortie en 12 coups"},
        {TexteTendance(2, 3), "Le dernier coup éloigne de la sortie : sortie en 3 coups"},
        {TexteTendance(2, 1), "Le dernier coup rapproche de la sortie : sortie en 1 coup"},
        {TextePieceIndiquee(TCoup("B3")), "Indice : pièce B"},
        {TexteIndiceJoue(TCoup("G2")), "Indice joué : pièce G vers le bas"},
    };
    for (const auto& [texte, attendu] : cas) EXPECT_EQ(texte, attendu);
}

TEST(FenetreSolveur, DeuxRecherchesDeSuite) {
    FenetreFactice f;
    f.ChercheClick();
    ASSERT_EQ(f.SolutionCoups.size(), 116u);
    // The log's last line: the moves, last first.
    const std::string premiere = test::Texte({f.SolutionCoups.rbegin(), f.SolutionCoups.rend()});
    f.JeuDepart = "CAFDCAFDEEIHG*BBJ*BB";
    f.ChercheClick();
    EXPECT_EQ(f.SolutionCoups, std::vector<TCoup>{TCoup("B3")});
    ASSERT_EQ(f.blocs.size(), 2u);
    EXPECT_TRUE(f.blocs[0].starts_with(kDepart + "\n"));
    EXPECT_TRUE(f.blocs[0].ends_with("\n" + premiere));
    // The second block holds only the second search's lines.
    EXPECT_TRUE(f.blocs[1].starts_with("CAFDCAFDEEIHG*BBJ*BB\n")) << f.blocs[1].substr(0, 40);
    EXPECT_TRUE(f.blocs[1].ends_with("\nEtape:1\nB3"));
    EXPECT_EQ(std::count(f.blocs[1].begin(), f.blocs[1].end(), '\n') + 1, 33);  // its 33 lines
    // A search with nothing to say hands over nothing.
    f.ChercheClick();
    f.JeuDepart = "CAFDCAFDEEIHGBB*JBB*";
    f.ChercheClick();
    EXPECT_EQ(f.blocs.size(), 3u);
    EXPECT_TRUE(f.SolutionCoups.empty());  // emptied, even with nothing found
}

// A game kept and taken back in another: the same start, board, count and
// history, nothing logged; undo and redo go on from there.
TEST_F(Jeu, ExporteEtReprend) {
    partie.Ouvre(kIMilieu);
    for (char l : {'J', 'I', 'F'}) Clique(l);  // each has one way
    partie.Annule();
    const Partie::Enregistrement e = partie.Exporte();
    EXPECT_EQ(e.depart.str(), kIMilieu);
    ASSERT_EQ(e.faits.size(), 2u);
    ASSERT_EQ(e.defaits.size(), 1u);
    const std::string plateau = Plateau();

    HoteFactice h2;
    FenetreFactice f2;
    Partie autre(h2, f2);
    h2.partie = &autre;
    ASSERT_TRUE(autre.Reprend(e));
    EXPECT_EQ(test::Plateau(autre), plateau);
    EXPECT_EQ(autre.Depart().str(), kIMilieu);
    EXPECT_EQ(autre.CoupsJoues(), 2);
    EXPECT_TRUE(autre.PeutRefaire());
    EXPECT_TRUE(h2.journal.empty());
    EXPECT_EQ(h2.pas.size(), kPieces.size()) << "each piece placed once, no slide";
    EXPECT_EQ(h2.figures.back(), 2);
    test::VerifieAccord(autre);
    autre.Refait();
    partie.Refait();
    EXPECT_EQ(test::Plateau(autre), Plateau());
    for (int k = 0; k < 3; ++k) autre.Annule();
    EXPECT_EQ(test::Plateau(autre), kIMilieu);
    EXPECT_FALSE(autre.PeutAnnuler());
    // Two moves to play again, the last taken back first: F goes down only
    // once J has left the corner.
    partie.Ouvre(kIMilieu);
    for (char l : {'J', 'F'}) Clique(l);
    partie.Annule();
    partie.Annule();
    ASSERT_TRUE(autre.Reprend(partie.Exporte()));
    autre.Refait();
    autre.Refait();
    EXPECT_EQ(test::Plateau(autre), "ABBCABBCDEE*DGHF*IJF");
}

// Games that cannot be taken back leave the game as it was: a bad start
// board, a move that is not free there, a redo that is not, and any game
// while a move is under way.
TEST_F(Jeu, ReprendRefuse) {
    const auto coups = [](std::initializer_list<const char*> l) {
        std::vector<CoupJoue> v;
        for (const char* c : l) v.push_back({TCoup(std::string_view(c)), false});
        return v;
    };
    const struct {
        const char* nom;
        Partie::Enregistrement e;
    } cas[] = {
        {"two squares", {TJeu("AABCAABCDEEFDGHFI**J"), {}, {}, {}}},
        {"a move that is not free", {TJeu(kIMilieu), {}, coups({"I1", "A2"}), {}}},
        {"no such piece", {TJeu(kIMilieu), {}, coups({"K1"}), {}}},
        {"a redo that is not free", {TJeu(kIMilieu), {}, coups({"I1"}), coups({"B2"})}},
    };
    Clique('I');
    const std::string plateau = Plateau();
    for (const auto& c : cas) {
        hote.figures.clear();
        EXPECT_FALSE(partie.Reprend(c.e)) << c.nom;
        EXPECT_EQ(Plateau(), plateau) << c.nom;
        EXPECT_EQ(partie.CoupsJoues(), 1) << c.nom;
        EXPECT_TRUE(hote.figures.empty()) << c.nom;
    }
    // Asked during a slide, from the host's event processing.
    const Partie::Enregistrement bon{TJeu(kIMilieu), {}, coups({"I1"}), {}};
    bool pendant = true;
    hote.aChaqueTraitement = [&] {
        if (partie.etat() != Etat::Repos) pendant = pendant && !partie.Reprend(bon);
    };
    Clique('J');
    hote.aChaqueTraitement = nullptr;
    EXPECT_TRUE(pendant);
    EXPECT_EQ(partie.CoupsJoues(), 2);
    EXPECT_TRUE(partie.Reprend(bon));
    EXPECT_EQ(partie.CoupsJoues(), 1);
}

// Who brought the square to the exit: the player, by a click or a redo, or
// the solver's playback.
TEST(SortieAtteinte, LecturePuisJoueur) {
    struct Hote : HoteFactice {
        std::vector<std::pair<int, bool>> qui;
        void SortieAtteinte(int coups, bool parLecture) override { qui.emplace_back(coups, parLecture); }
    } hote;
    FenetreFactice fenetre;
    Partie partie(hote, fenetre);
    hote.partie = &partie;
    partie.SolveurClick();
    ASSERT_TRUE(EstResolu(test::Plateau(partie)));
    EXPECT_EQ(hote.qui, (std::vector<std::pair<int, bool>>{{116, true}}));
    partie.Annule();
    partie.Refait();
    partie.Annule();
    // The last move by a click on its piece.
    const TCoup dernier = partie.Indice();
    partie.ClicPion(static_cast<int>(RangDeLettre(dernier.lettre())));
    ASSERT_TRUE(EstResolu(test::Plateau(partie)));
    EXPECT_EQ(hote.qui, (std::vector<std::pair<int, bool>>{{116, true}, {116, false}, {116, false}}));

    // The playback's last move, under way when « RAZ » is asked: still the
    // playback's.
    partie.BtnRAZClick();
    hote.qui.clear();
    hote.aChaqueTraitement = [&] {
        if (partie.etat() == Etat::Lecture && partie.Echeance() == Partie::kMsParPas && partie.CoupsJoues() == 115)
            partie.BtnRAZClick();
    };
    partie.SolveurClick();
    hote.aChaqueTraitement = nullptr;
    EXPECT_EQ(hote.qui, (std::vector<std::pair<int, bool>>{{116, true}}));
}
}  // namespace
}  // namespace vorel
