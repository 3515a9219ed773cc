// SPDX-License-Identifier: MIT
// The game's re-entrancy rules: every event that can come while the game is
// busy, in every busy state, with moves to take back and to play again. Each
// must leave the board as the busy state alone would, but for the few it
// takes on purpose, and the board and the pieces in agreement.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "accord.h"
#include "core/partie.h"
#include "hote_factice.h"
#include "plateaux.h"
#include "solveur/solveur.h"

namespace vorel {
namespace {

using test::kDepart;
using test::kIMilieu;

// The events that come in the meantime run at each round of event
// processing (HoteFactice::aChaqueTraitement).
using Hote = test::HoteFactice;
using Fenetre = test::FenetreFactice;

int Rang(char l) { return static_cast<int>(RangDeLettre(l)); }

// What a closing leaves: each letter on its piece's cells and two empty
// cells, the piece stopped wherever its slide was.
void VerifieCases(const Partie& partie) {
    const std::string jeu = test::Plateau(partie);
    for (const TPionTaquin& p : partie.Pions())
        for (int j = 0; j < p.hauteur(); ++j)
            for (int i = 0; i < p.largeur(); ++i)
                EXPECT_EQ(partie.Grille()(p.x() + i, p.y() + j), p.lettre()) << p.lettre();
    EXPECT_EQ(std::count(jeu.begin(), jeu.end(), kVide), 2);
    EXPECT_EQ(jeu.size(), 20u);
}

// A busy state: what starts it from kIMilieu, and when, at a round of event
// processing, the event comes (after what the state needs first).
struct Occupation {
    const char* nom;
    Etat etat;
    std::function<void(Partie&)> lance;
    // Called at each round until it says the event may come.
    std::function<bool(Partie&)> pret;
};

// "RAZ" during one of the playback's slides is kept: the state the event
// then meets.
bool RemiseEnAttente(Partie& p) {
    const bool glisse = p.etat() == Etat::Lecture && p.Echeance() == Partie::kMsParPas;
    if (glisse && !p.RemiseDemandee()) p.BtnRAZClick();
    return glisse && p.RemiseDemandee();
}

// The window closes during a slide, the event right behind.
bool FermeDuranteUnGlissement(Partie& p) {
    if (p.etat() == Etat::Glissement) p.Ferme();
    return p.etat() == Etat::Fermeture;
}

const std::vector<Occupation>& Occupations() {
    static const std::vector<Occupation> o{
        // H slides down into (3, 5), where J would go back left.
        {"glissement", Etat::Glissement, [](Partie& p) { p.ClicPion(Rang('H')); },
         [](Partie& p) { return p.etat() == Etat::Glissement; }},
        // I can go back left or on right.
        {"invite", Etat::Invite, [](Partie& p) { p.ClicPion(Rang('I')); },
         [](Partie& p) { return p.etat() == Etat::Invite; }},
        {"recherche", Etat::Recherche, [](Partie& p) { p.SolveurClick(); },
         [](Partie& p) { return p.etat() == Etat::Recherche; }},
        {"lecture", Etat::Lecture, [](Partie& p) { p.SolveurClick(); },
         [](Partie& p) { return p.etat() == Etat::Lecture; }},
        {"remise demandée", Etat::Lecture, [](Partie& p) { p.SolveurClick(); }, RemiseEnAttente},
        {"fermeture", Etat::Fermeture, [](Partie& p) { p.ClicPion(Rang('H')); }, FermeDuranteUnGlissement},
    };
    return o;
}

struct Evenement {
    const char* nom;
    std::function<void(Partie&)> fait;
};

const std::vector<Evenement>& Evenements() {
    const auto touche = [](Touche t) { return [t](Partie& p) { p.ToucheClavier(t); }; };
    static const std::vector<Evenement> e{
        {"clic sur I", [](Partie& p) { p.ClicPion(Rang('I')); }},
        {"clic sur H", [](Partie& p) { p.ClicPion(Rang('H')); }},
        // A press from the accessibility bus reaches the game as a click.
        {"pression du bus sur J", [](Partie& p) { p.ClicPion(Rang('J')); }},
        {"clic sur le fond, à gauche de I", [](Partie& p) { p.FormMouseDown(75, 275); }},
        {"RAZ", [](Partie& p) { p.BtnRAZClick(); }},
        {"Solveur", [](Partie& p) { p.SolveurClick(); }},
        {"Joue Solution", [](Partie& p) { p.Button2Click(); }},
        {"Cherche", [](Partie& p) { p.ChercheClick(); }},
        {"flèche droite", touche(Touche::Droite)},
        {"flèche gauche", touche(Touche::Gauche)},
        {"flèche bas", touche(Touche::Bas)},
        {"flèche haut", touche(Touche::Haut)},
        {"Entrée", touche(Touche::Entree)},
        {"Échap", touche(Touche::Echap)},
        {"Ctrl+Z", touche(Touche::Annule)},
        {"Ctrl+Y", touche(Touche::Refait)},
        {"Annule", [](Partie& p) { p.Annule(); }},
        {"Refait", [](Partie& p) { p.Refait(); }},
    };
    return e;
}

// The events a busy state takes on purpose, and the board they leave.
const std::map<std::pair<Etat, std::string>, std::string>& Exceptions() {
    static const std::map<std::pair<Etat, std::string>, std::string> x{
        // The prompt's answers; "RAZ" ends it, then resets.
        {{Etat::Invite, "clic sur le fond, à gauche de I"}, kDepart},
        {{Etat::Invite, "flèche gauche"}, kDepart},
        {{Etat::Invite, "flèche droite"}, "ABBCABBCDEEFDGHF**IJ"},
        {{Etat::Invite, "RAZ"}, kDepart},
        // Kept until the search or the playback is over.
        {{Etat::Recherche, "RAZ"}, kDepart},
        {{Etat::Lecture, "RAZ"}, kDepart},
    };
    return x;
}

struct Issue {
    std::string plateau;
    std::vector<TCoup> solution;  // SolutionCoups: "Cherche" runs only at rest
    Etat etat;
    Etat rencontre;  // the state the event met
    bool venu;
};

// From kIMilieu with I's move to take back and J's to play again, starts the
// busy state and sends the event when it is there.
Issue Joue(const Occupation& o, const Evenement* e, const std::function<void(const Partie&)>& verifie) {
    Hote hote;
    Fenetre fenetre;
    Partie partie{hote, fenetre};
    hote.partie = &partie;
    partie.ClicPion(Rang('I'));  // right, its only way
    partie.ClicPion(Rang('J'));  // left, its only way
    partie.Annule();
    EXPECT_EQ(test::Plateau(partie), kIMilieu);
    EXPECT_TRUE(partie.PeutAnnuler());
    EXPECT_TRUE(partie.PeutRefaire());

    Issue issue{};
    hote.aChaqueTraitement = [&] {
        if (issue.venu || !o.pret(partie)) return;
        issue.venu = true;
        issue.rencontre = partie.etat();
        if (e) e->fait(partie);
    };
    o.lance(partie);
    issue.plateau = test::Plateau(partie);
    issue.etat = partie.etat();
    issue.solution = fenetre.SolutionCoups;
    verifie(partie);
    return issue;
}

TEST(Reentrance, ChaqueEvenementDansChaqueEtatOccupe) {
    for (const Occupation& o : Occupations()) {
        const bool ferme = o.etat == Etat::Fermeture;
        const auto verifie = [ferme](const Partie& p) {
            if (ferme) VerifieCases(p);
            else test::VerifieAccord(p);
        };
        // What the busy state leaves alone.
        const Issue seul = Joue(o, nullptr, verifie);
        ASSERT_TRUE(seul.venu) << o.nom;
        ASSERT_EQ(seul.rencontre, o.etat) << o.nom;
        for (const Evenement& e : Evenements()) {
            SCOPED_TRACE(std::string(o.nom) + " / " + e.nom);
            const Issue issue = Joue(o, &e, verifie);
            ASSERT_TRUE(issue.venu);
            EXPECT_EQ(issue.rencontre, o.etat);
            const auto x = Exceptions().find({o.etat, e.nom});
            EXPECT_EQ(issue.plateau, x == Exceptions().end() ? seul.plateau : x->second);
            EXPECT_EQ(issue.etat, ferme ? Etat::Fermeture : Etat::Repos);
            EXPECT_EQ(issue.solution, seul.solution);
        }
    }
}

// The boards the busy states leave alone, so that the table above compares
// with the right thing.
TEST(Reentrance, CeQueLaissentLesEtatsOccupes) {
    std::map<std::string, std::string> plateaux;
    for (const Occupation& o : Occupations())
        plateaux[o.nom] = Joue(o, nullptr, [](const Partie&) {}).plateau;
    EXPECT_EQ(plateaux["glissement"], test::Joue(kIMilieu, "H2"));
    EXPECT_EQ(plateaux["invite"], kIMilieu);  // no answer in time
    EXPECT_TRUE(EstResolu(plateaux["recherche"]));
    EXPECT_EQ(plateaux["lecture"], plateaux["recherche"]);
    EXPECT_EQ(plateaux["remise demandée"], kDepart);
    EXPECT_EQ(plateaux["fermeture"], kIMilieu);  // the slide gave up
}

}  // namespace
}  // namespace vorel
