// SPDX-License-Identifier: MIT
// The game as a state machine: every handler returns at once, time moves only
// through Avance, and the game says when it needs it. The host here never
// drives the game by itself.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accord.h"
#include "core/partie.h"
#include "hote_factice.h"
#include "plateaux.h"

namespace vorel {
namespace {

using test::kDepart;
using test::kIMilieu;

int Rang(char l) { return static_cast<int>(RangDeLettre(l)); }

class Automate : public ::testing::Test {
protected:
    void SetUp() override {
        hote.partie = &partie;
        hote.menee = false;
    }
    std::string Plateau() const { return test::Plateau(partie); }
    // Passes time a millisecond at a time, as long as the game has told it
    // needs some, at most limite ms; the time it took.
    int JusquAuRepos(int limite = 100000) {
        int t = 0;
        while (hote.Dite() && t < limite) {
            partie.Avance(1);
            ++t;
        }
        return t;
    }

    test::HoteFactice hote;
    test::FenetreFactice fenetre;
    Partie partie{hote, fenetre};
};

// Each (state, event): the state it leaves, when the game next needs time,
// the board, and that the handler took no time of its own.
TEST_F(Automate, ChaqueEtatChaqueEvenement) {
    const auto clic = [](char l) { return [l](Partie& p) { p.ClicPion(Rang(l)); }; };
    const auto touche = [](Touche t) { return [t](Partie& p) { p.ToucheClavier(t); }; };
    const auto avance = [](int ms) { return [ms](Partie& p) { p.Avance(ms); }; };
    const std::function<void(Partie&)> rien = [](Partie&) {};
    struct Cas {
        const char* nom;
        std::string plateau;
        std::function<void(Partie&)> avant;  // brings the state
        Etat etatAvant;
        std::function<void(Partie&)> evenement;
        Etat etat;
        std::optional<int> echeance;
        std::string apres;  // the board once at rest again
    };
    const std::string kIDroite = "ABBCABBCDEEFDGHF**IJ";
    const Cas cas[] = {
        {"repos, clic à un sens", kDepart, rien, Etat::Repos, clic('I'), Etat::Glissement, 1, kIMilieu},
        {"repos, clic à deux sens", kIMilieu, rien, Etat::Repos, clic('I'), Etat::Invite, 3000, kIMilieu},
        {"repos, clic bloqué", kDepart, rien, Etat::Repos, clic('A'), Etat::Repos, std::nullopt, kDepart},
        {"repos, Solveur", kDepart, rien, Etat::Repos, [](Partie& p) { p.SolveurClick(); }, Etat::Recherche, 0, ""},
        {"repos, flèche", kDepart, rien, Etat::Repos, touche(Touche::Droite), Etat::Repos, std::nullopt, kDepart},
        {"invite, clic à gauche", kIMilieu, clic('I'), Etat::Invite, [](Partie& p) { p.FormMouseDown(75, 275); },
         Etat::Glissement, 1, kDepart},
        {"invite, flèche droite", kIMilieu, clic('I'), Etat::Invite, touche(Touche::Droite), Etat::Glissement, 1,
         kIDroite},
        {"invite, Échap", kIMilieu, clic('I'), Etat::Invite, touche(Touche::Echap), Etat::Repos, std::nullopt,
         kIMilieu},
        {"invite, Entrée", kIMilieu, clic('I'), Etat::Invite, touche(Touche::Entree), Etat::Invite, 3000, kIMilieu},
        {"invite, clic sur une pièce", kIMilieu, clic('I'), Etat::Invite, clic('H'), Etat::Invite, 3000, kIMilieu},
        {"invite, RAZ", kIMilieu, clic('I'), Etat::Invite, [](Partie& p) { p.BtnRAZClick(); }, Etat::Repos,
         std::nullopt, kDepart},
        {"invite, 2999 ms", kIMilieu, clic('I'), Etat::Invite, avance(2999), Etat::Invite, 1, kIMilieu},
        {"invite, 3000 ms", kIMilieu, clic('I'), Etat::Invite, avance(3000), Etat::Repos, std::nullopt, kIMilieu},
        {"glissement, clic", kDepart, clic('I'), Etat::Glissement, clic('J'), Etat::Glissement, 1, kIMilieu},
        {"glissement, RAZ", kDepart, clic('I'), Etat::Glissement, [](Partie& p) { p.BtnRAZClick(); },
         Etat::Glissement, 1, kIMilieu},
        {"glissement, Ctrl+Z", kDepart, clic('I'), Etat::Glissement, touche(Touche::Annule), Etat::Glissement, 1,
         kIMilieu},
        {"glissement, 49 ms", kDepart, clic('I'), Etat::Glissement, avance(49), Etat::Glissement, 1, kIMilieu},
        {"recherche, RAZ", kDepart, [](Partie& p) { p.SolveurClick(); }, Etat::Recherche,
         [](Partie& p) { p.BtnRAZClick(); }, Etat::Recherche, 0, kDepart},
        {"recherche, clic", kDepart, [](Partie& p) { p.SolveurClick(); }, Etat::Recherche, clic('I'),
         Etat::Recherche, 0, ""},
        {"recherche, 0 ms", kDepart, [](Partie& p) { p.SolveurClick(); }, Etat::Recherche, avance(0), Etat::Lecture,
         1, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        partie.BtnRAZClick();
        ASSERT_TRUE(partie.Ouvre(c.plateau));
        c.avant(partie);
        // Where the state needs a move first, it is there at once.
        ASSERT_EQ(partie.etat(), c.etatAvant);
        const std::int64_t t = hote.maintenant;
        hote.echeances.clear();
        c.evenement(partie);
        EXPECT_EQ(hote.maintenant, t);
        EXPECT_EQ(partie.etat(), c.etat);
        EXPECT_EQ(partie.Echeance(), c.echeance);
        // The host is told whenever the handler changed what the game
        // needs: what it knows is what the game would answer.
        EXPECT_EQ(hote.Dite(), partie.Echeance());
        JusquAuRepos();
        EXPECT_EQ(partie.etat(), Etat::Repos);
        if (!c.apres.empty()) EXPECT_EQ(Plateau(), c.apres);
        else EXPECT_TRUE(EstResolu(Plateau()));
        test::VerifieAccord(partie);
    }
}

// A slide: 50 steps of one pixel, one a millisecond, the board changed a
// millisecond after the last; however late the time comes, one Avance shows
// at most kPasParAvance steps, so the slide is seen in four updates at least.
TEST_F(Automate, RythmeDuGlissement) {
    partie.ClicPion(Rang('I'));
    EXPECT_EQ(hote.pas.size(), 1u);  // the first step at once
    EXPECT_EQ(JusquAuRepos(), 50);
    EXPECT_EQ(hote.pas.size(), 50u);

    hote.pas.clear();
    partie.ClicPion(Rang('J'));  // left, into (3, 5)
    int avances = 0;
    while (partie.Echeance()) {
        partie.Avance(1000);
        ++avances;
        EXPECT_LE(hote.pas.size(), 1u + static_cast<std::size_t>(avances * Partie::kPasParAvance));
    }
    EXPECT_EQ(hote.pas.size(), 50u);
    EXPECT_EQ(avances, 4);
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHF*IJ*");
}

// The playback: each move announced, slid, then 100 ms of pause; "RAZ"
// during a slide waits for its end, during a pause stops at once.
TEST_F(Automate, Lecture) {
    fenetre.SolutionCoups = {TCoup("I1"), TCoup("J3")};
    partie.Button2Click();
    EXPECT_EQ(hote.journal, std::vector<std::string>{"Etape;1, action:I1"});
    EXPECT_EQ(JusquAuRepos(50), 50);
    EXPECT_EQ(partie.Echeance(), Partie::kPauseLecture);
    partie.Avance(99);
    EXPECT_EQ(partie.Echeance(), 1);
    EXPECT_EQ(hote.journal.size(), 7u);  // the second move waits for the pause's end
    partie.Avance(1);
    EXPECT_EQ(hote.journal.back(), "Etape;2, action:J3");
    JusquAuRepos();
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHF*IJ*");

    // "RAZ" during the second move's slide: it ends, then the reset.
    partie.BtnRAZClick();
    partie.Button2Click();
    for (int k = 0; k < 151; ++k) partie.Avance(1);
    ASSERT_EQ(partie.etat(), Etat::Lecture);
    partie.BtnRAZClick();
    EXPECT_TRUE(partie.RemiseDemandee());
    EXPECT_EQ(partie.Echeance(), 1);
    JusquAuRepos();
    EXPECT_TRUE(hote.journal.empty());
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_FALSE(partie.RemiseDemandee());

    // During the first pause: kept, as a click then waits for the next
    // slide; the second move is announced and played, then the reset.
    partie.Button2Click();
    JusquAuRepos(50);
    ASSERT_EQ(partie.Echeance(), Partie::kPauseLecture);
    partie.BtnRAZClick();
    EXPECT_EQ(partie.etat(), Etat::Lecture);
    EXPECT_TRUE(partie.RemiseDemandee());
    partie.Avance(100);
    EXPECT_EQ(hote.journal.back(), "Etape;2, action:J3");
    EXPECT_EQ(JusquAuRepos(), 50);  // the slide, no pause after it
    EXPECT_EQ(partie.etat(), Etat::Repos);
    EXPECT_TRUE(hote.journal.empty());
    EXPECT_EQ(Plateau(), kDepart);
    // And during the pause after the last move: the reset ends it.
    fenetre.SolutionCoups = {TCoup("I1")};
    partie.Button2Click();
    JusquAuRepos(50);
    partie.BtnRAZClick();
    EXPECT_EQ(JusquAuRepos(), 100);
    EXPECT_TRUE(hote.journal.empty());
    EXPECT_EQ(Plateau(), kDepart);
}

// The search runs once "Patience..." is painted; the time that took is not
// the first slide's: it starts from its first step.
TEST_F(Automate, RechercheEtPremierGlissement) {
    fenetre.JeuDepart = kJeuInitial;
    ASSERT_TRUE(partie.Ouvre(test::Joue(kDepart, "I1")));  // one move from home, 115 from the exit
    partie.SolveurClick();
    hote.pas.clear();
    partie.Avance(16);  // a frame
    EXPECT_EQ(partie.etat(), Etat::Lecture);
    EXPECT_EQ(hote.pas.size(), 1u);
}

// Pushes made while a piece slides are played one after the other when it
// ends, with no time lost between them; one that is no longer free is
// dropped and the next still played.
TEST_F(Automate, PoussesEnAttente) {
    const auto pousse = [&](char l, Direction d) { return partie.Pousse(Rang(l), d); };
    EXPECT_TRUE(pousse('I', Direction::Droite));
    EXPECT_TRUE(pousse('I', Direction::Droite));  // a second swipe at once
    EXPECT_TRUE(pousse('H', Direction::Bas));     // taken, though I will be under H by then
    EXPECT_TRUE(pousse('G', Direction::Bas));     // taken: G is not free yet
    EXPECT_EQ(JusquAuRepos(), 3 * 50);
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFD*HF*GIJ");
    EXPECT_EQ(partie.CoupsJoues(), 3);
    // A blocked side followed at once by a good one.
    partie.BtnRAZClick();
    EXPECT_FALSE(pousse('A', Direction::Bas));
    EXPECT_TRUE(pousse('I', Direction::Droite));
    JusquAuRepos();
    EXPECT_EQ(Plateau(), kIMilieu);
    // No more than the queue holds; the slide's own undo keeps them too.
    partie.Annule();
    for (std::size_t k = 0; k < Partie::kPoussesEnAttente; ++k) EXPECT_TRUE(pousse('J', Direction::Gauche));
    EXPECT_FALSE(pousse('J', Direction::Gauche));
    JusquAuRepos();
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHFIJ**");  // two cells, then I in the way
    EXPECT_EQ(partie.CoupsJoues(), 2);
}

// A tap where a finger plays: a click at rest; during a slide it waits its
// turn among the pushes and is then a click, prompt included; refused while
// the prompt waits or the solver plays.
TEST_F(Automate, Tapes) {
    EXPECT_TRUE(partie.Tape(Rang('I')));  // right, its only way
    EXPECT_TRUE(partie.Tape(Rang('J')));  // kept: left, into (3, 5), its only way then
    EXPECT_TRUE(partie.Tape(Rang('I')));  // then I can go left only: back home
    JusquAuRepos();
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHFI*J*");
    EXPECT_EQ(partie.CoupsJoues(), 3);
    // A tap that asks: the prompt comes when the slide ends, and waits for
    // a finger with no time limit and without the window's label.
    partie.BtnRAZClick();
    EXPECT_TRUE(partie.Pousse(Rang('I'), Direction::Droite));
    EXPECT_TRUE(partie.Tape(Rang('I')));  // at (2, 5), both sides free
    JusquAuRepos(50);
    EXPECT_EQ(partie.etat(), Etat::Invite);
    EXPECT_FALSE(hote.Dite());
    EXPECT_FALSE(hote.etiquettes[Etiquette::Label1]);
    using Dite = test::HoteFactice::InviteDoigtDite;
    EXPECT_EQ(hote.invites, (std::vector<Dite>{{Rang('I'), Direction::Droite, Direction::Gauche}}));
    partie.Avance(10000);
    EXPECT_EQ(partie.etat(), Etat::Invite);
    EXPECT_FALSE(partie.Tape(Rang('J')));  // the prompt waits for its answer
    EXPECT_FALSE(partie.Pousse(Rang('J'), Direction::Gauche));
    EXPECT_FALSE(partie.Pousse(Rang('I'), Direction::Haut));  // not one of its ways
    EXPECT_TRUE(partie.Pousse(Rang('I'), Direction::Droite));
    EXPECT_EQ(hote.invites.back().pion, -1);
    JusquAuRepos();
    EXPECT_EQ(Plateau(), "ABBCABBCDEEFDGHF**IJ");
    EXPECT_EQ(partie.CoupsJoues(), 2);
    // Escape cancels it; the window's click answers it too.
    EXPECT_TRUE(partie.Pousse(Rang('I'), Direction::Gauche));
    JusquAuRepos();
    hote.invites.clear();
    ASSERT_TRUE(partie.Tape(Rang('I')));
    partie.ToucheClavier(Touche::Echap);
    EXPECT_EQ(partie.etat(), Etat::Repos);
    EXPECT_EQ(hote.invites, (std::vector<Dite>{{Rang('I'), Direction::Droite, Direction::Gauche}, {-1, Direction::Droite, Direction::Droite}}));
    ASSERT_TRUE(partie.Tape(Rang('I')));
    partie.FormMouseDown(75, 275);  // left
    JusquAuRepos();
    EXPECT_EQ(Plateau(), kDepart);
    // The window's own click keeps its timed prompt.
    partie.BtnRAZClick();
    partie.Pousse(Rang('I'), Direction::Droite);
    JusquAuRepos();
    hote.invites.clear();
    partie.ClicPion(Rang('I'));
    EXPECT_TRUE(hote.etiquettes[Etiquette::Label1]);
    EXPECT_TRUE(hote.invites.empty());
    EXPECT_EQ(JusquAuRepos(), Partie::kDelaiInvite);
    EXPECT_FALSE(partie.Tape(kNombrePieces));
    EXPECT_FALSE(partie.Tape(-1));
}

// « Arrêter » stops the playback once its slide is over, or at once in a
// pause, or the search before it plays; the position reached is kept, and
// the progress is told from start to end.
TEST_F(Automate, Arrete) {
    fenetre.SolutionCoups = {TCoup("I1"), TCoup("J3"), TCoup("I3")};
    partie.Button2Click();
    EXPECT_EQ(hote.lectures, (std::vector<std::pair<int, int>>{{0, 3}}));
    partie.Avance(5);  // the first slide under way
    partie.Arrete();
    EXPECT_EQ(partie.etat(), Etat::Lecture);
    JusquAuRepos();
    EXPECT_EQ(partie.etat(), Etat::Repos);
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(partie.CoupsJoues(), 1);
    EXPECT_EQ(hote.lectures, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {0, 0}}));
    // In the pause between two moves: at once.
    partie.BtnRAZClick();
    hote.lectures.clear();
    partie.Button2Click();
    while (partie.CoupsJoues() < 1) partie.Avance(1);
    partie.Arrete();
    EXPECT_EQ(partie.etat(), Etat::Repos);
    EXPECT_FALSE(hote.Dite());
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(hote.lectures.back(), std::make_pair(0, 0));
    // During the search: nothing played.
    partie.BtnRAZClick();
    partie.SolveurClick();
    partie.Arrete();
    JusquAuRepos();
    EXPECT_EQ(partie.etat(), Etat::Repos);
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_TRUE(hote.etiquettes[Etiquette::LblJeu]);
    EXPECT_FALSE(hote.etiquettes[Etiquette::Label2]);
    // At rest it does nothing; a playback after it plays to its end.
    partie.Arrete();
    EXPECT_EQ(partie.etat(), Etat::Repos);
    fenetre.SolutionCoups = {TCoup("I1"), TCoup("J3"), TCoup("I3")};
    hote.lectures.clear();
    partie.Button2Click();
    JusquAuRepos();
    EXPECT_EQ(partie.CoupsJoues(), 3);
    EXPECT_EQ(hote.lectures, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 0}}));
}

// The start of the board being played comes back, what it is kept; "RAZ"
// still goes home.
TEST_F(Automate, Recommence) {
    const Origine niveau{Sorte::Niveau, 12};
    ASSERT_TRUE(partie.Ouvre(kIMilieu, niveau));
    partie.ClicPion(Rang('J'));
    JusquAuRepos();
    partie.ToucheClavier(Touche::Indice);
    ASSERT_EQ(partie.IndicesPris(), 1);
    hote.journal.clear();
    EXPECT_TRUE(partie.Recommence());
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(partie.Provenance(), niveau);
    EXPECT_EQ(partie.CoupsJoues(), 0);
    EXPECT_EQ(partie.IndicesPris(), 0);
    EXPECT_EQ(hote.journal, (std::vector<std::string>{"Solution", ""}));
    // Not while busy.
    partie.ClicPion(Rang('J'));
    EXPECT_FALSE(partie.Recommence());
    JusquAuRepos();
    partie.BtnRAZClick();
    EXPECT_EQ(Plateau(), kDepart);
    EXPECT_EQ(partie.Provenance(), Origine{});
    // The day's board likewise.
    ASSERT_TRUE(partie.Ouvre(kIMilieu, {Sorte::Jour, 20270104}));
    partie.ClicPion(Rang('J'));
    JusquAuRepos();
    EXPECT_TRUE(partie.Recommence());
    EXPECT_EQ(Plateau(), kIMilieu);
    EXPECT_EQ(partie.Provenance(), (Origine{Sorte::Jour, 20270104}));
}

// Home is the home board, however it is opened, and no other board: the
// game's line always reads back.
TEST_F(Automate, AccueilSeulementAuDepart) {
    ASSERT_TRUE(partie.Ouvre(kDepart, {Sorte::Lien, 0}));
    EXPECT_EQ(partie.Provenance(), Origine{});
    ASSERT_TRUE(partie.Ouvre(kIMilieu, {Sorte::Accueil, 0}));
    EXPECT_EQ(partie.Provenance(), (Origine{Sorte::Lien, 0}));
    EXPECT_FALSE(partie.Reprend(partie.Texte()).has_value());
}

// The solver's hand lasts as long as one of its moves is in the history.
TEST_F(Automate, AideDuSolveur) {
    ASSERT_TRUE(partie.Ouvre(kIMilieu, {Sorte::Niveau, 1}));
    fenetre.SolutionCoups = {TCoup("J3")};
    partie.Button2Click();
    JusquAuRepos();
    EXPECT_TRUE(partie.AideDuSolveur());
    partie.Annule();
    JusquAuRepos();
    EXPECT_FALSE(partie.AideDuSolveur());
    partie.Refait();
    JusquAuRepos();
    EXPECT_TRUE(partie.AideDuSolveur());
    partie.Annule();
    JusquAuRepos();
    partie.ClicPion(Rang('J'));  // the player's own, in its place
    JusquAuRepos();
    EXPECT_FALSE(partie.AideDuSolveur());
    EXPECT_EQ(partie.CoupsJoues(), 1);
}

// The kept game's line: read back whole, and refused, with nothing changed,
// cut at any length, from another version, damaged, or with moves that do
// not play there.
TEST_F(Automate, TexteDeLaPartie) {
    ASSERT_TRUE(partie.Ouvre(kIMilieu, {Sorte::Niveau, 12}));
    for (char l : {'J', 'I', 'F'}) {
        partie.ClicPion(Rang(l));
        JusquAuRepos();
    }
    partie.Annule();
    JusquAuRepos();
    fenetre.SolutionCoups = {TCoup("F2")};
    partie.Button2Click();
    JusquAuRepos();
    partie.ToucheClavier(Touche::Indice);
    const std::string tendance = hote.textesIndices.back();
    const std::string texte = partie.Texte();
    EXPECT_EQ(texte, "vorel1|ABBCABBCDEEFDGHF*I*J|niveau 12|J3I3f2||1");

    test::HoteFactice h2;
    test::FenetreFactice f2;
    Partie autre(h2, f2);
    h2.partie = &autre;
    h2.menee = false;
    ASSERT_FALSE(autre.Reprend(texte).has_value());
    EXPECT_EQ(autre.Texte(), texte);
    EXPECT_EQ(h2.figures.size(), 1u) << "the figures told once, the history set";
    EXPECT_EQ(test::Plateau(autre), Plateau());
    EXPECT_TRUE(autre.AideDuSolveur());
    EXPECT_EQ(autre.Provenance(), (Origine{Sorte::Niveau, 12}));
    // The hint's first step says of the last move what it said before.
    autre.ToucheClavier(Touche::Indice);
    EXPECT_EQ(h2.textesIndices, std::vector<std::string>{tendance});
    ASSERT_FALSE(autre.Reprend(texte).has_value());

    const std::string avant = autre.Texte();
    const std::string plateau = test::Plateau(autre);
    const auto refuse = [&](const std::string& t) {
        SCOPED_TRACE(t);
        h2.figures.clear();
        const std::optional<std::string> refus = autre.Reprend(t);
        ASSERT_TRUE(refus.has_value());
        EXPECT_TRUE(refus->starts_with("Partie gardée illisible : ")) << *refus;
        EXPECT_EQ(autre.Texte(), avant);
        EXPECT_EQ(test::Plateau(autre), plateau);
        EXPECT_TRUE(h2.figures.empty());
    };
    for (std::size_t n = 0; n < texte.size(); ++n) refuse(texte.substr(0, n));
    for (const std::string& t : std::vector<std::string>{
             "vorel2|ABBCABBCDEEFDGHF*I*J|niveau 12|J3||0",       // another version
             "vorel1|ABBCABBCDEEFDGHF*I*J|niveau 12|J3||0|",      // a field too many
             "vorel1|AABCAABCDEEFDGHF*I*J|niveau 12|||0",         // two squares
             "vorel1|ABBCABBCDEEFDGHF*I*J|niveau|||0",            // a level without number
             "vorel1|ABBCABBCDEEFDGHF*I*J|niveau -3|||0",
             "vorel1|ABBCABBCDEEFDGHF*I*J|chapitre 2|||0",
             "vorel1|ABBCABBCDEEFDGHF*I*J|niveau 0|||0",          // no such level
             "vorel1|ABBCABBCDEEFDGHF*I*J|niveau 61|||0",
             "vorel1|ABBCABBCDEEFDGHF*I*J|jour 20261213|||0",     // before the first day
             "vorel1|ABBCABBCDEEFDGHF*I*J|jour 20270230|||0",     // no such date
             "vorel1|ABBCABBCDEEFDGHF*I*J|defi 0|||0",
             "vorel1|ABBCABBCDEEFDGHF*I*J|accueil|||0",           // home, but not the home board
             "vorel1|ABBCABBCDEEFDGHF*I*J|lien|K1||0",            // no such piece
             "vorel1|ABBCABBCDEEFDGHF*I*J|lien|J5||0",            // no such direction
             "vorel1|ABBCABBCDEEFDGHF*I*J|lien|J3A2||0",          // A is not free there
             "vorel1|ABBCABBCDEEFDGHF*I*J|lien|J3|B2|0",          // nor can B be played again
             "vorel1|ABBCABBCDEEFDGHF*I*J|lien|||x",
             "vorel1|ABBCABBCDEEFDGHF*I*J|lien|||99999999999",
             std::string("vorel1|ABBCABBCDEEFDGHF*I*J|lien|||0\0", 37),
         })
        refuse(t);
    // Not while a move is under way.
    autre.ClicPion(Rang('I'));
    ASSERT_NE(autre.etat(), Etat::Repos);
    const std::optional<std::string> occupe = autre.Reprend(texte);
    ASSERT_TRUE(occupe.has_value());
    EXPECT_TRUE(occupe->starts_with("Partie gardée refusée : ")) << *occupe;
}

}  // namespace
}  // namespace vorel
