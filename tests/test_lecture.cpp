// SPDX-License-Identifier: MIT
// The solver window, "Solveur" and the playback of a solution.
#include "fenetres.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace vorel::test {
namespace {

using Lecture = Fenetres;

// The moves announced by the "Etape;" lines of the board log, checked to be
// numbered from 1 in order.
QStringList Etapes(const QStringList& journal) {
    QStringList etapes;
    static const QRegularExpression motif(QStringLiteral("^Etape;(\\d+), action:([A-J][1-4])$"));
    for (const QString& ligne : journal) {
        const auto m = motif.match(ligne);
        if (!m.hasMatch()) continue;
        etapes << m.captured(2);
        EXPECT_EQ(m.captured(1).toInt(), etapes.size());
    }
    return etapes;
}

TEST_F(Lecture, FenetreDuSolveur) {
    EXPECT_FALSE(solveur->isVisible());
    EXPECT_EQ(solveur->windowTitle(), "FrmSolveur");
    EXPECT_EQ(Lignes(*solveur->Memo1), QStringList{"Memo1"});
    EXPECT_EQ(solveur->Cherche->text(), "Cherche");
    EXPECT_EQ(solveur->CheckBox1->text(), "Verbose");
    EXPECT_TRUE(solveur->CheckBox1->isChecked());
    EXPECT_FALSE(solveur->Verbose);
    solveur->show();
    QTest::mouseClick(solveur->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(solveur->CheckBox1->isChecked());
    EXPECT_FALSE(solveur->Verbose);
    QTest::mouseClick(solveur->CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(solveur->CheckBox1->isChecked());
    EXPECT_TRUE(solveur->Verbose);
}

TEST_F(Lecture, ChercheSansBougerLesPieces) {
    solveur->show();
    QTest::mouseClick(solveur->Cherche, Qt::LeftButton);
    EXPECT_EQ(solveur->SolutionCoups.size(), 116u);
    EXPECT_EQ(Jeu(), kDepart);
    EXPECT_EQ(Journal(), (QStringList{"Solution", ""}));
    const QStringList log = Lignes(*solveur->Memo1);
    EXPECT_EQ(log[0], "Memo1");
    EXPECT_EQ(log[1], QString::fromStdString(kDepart));
    EXPECT_TRUE(log.contains("Jeux trouvés:24109 a examiner 72"));
    const std::vector<TCoup>& s = solveur->SolutionCoups;
    EXPECT_EQ(log.back(), QString::fromStdString(Texte({s.rbegin(), s.rend()})));  // last move first
}

// "Cherche" is the game's to take: a search at rest only.
TEST_F(Lecture, ChercheAuReposSeulement) {
    solveur->show();
    Plus(0, [&] { QTest::mouseClick(solveur->Cherche, Qt::LeftButton); });
    Clique('I');
    EXPECT_EQ(Lignes(*solveur->Memo1), QStringList{"Memo1"});
    EXPECT_TRUE(solveur->SolutionCoups.empty());
}

TEST_F(Lecture, RechercheVerbeuseDansLaFenetre) {
    solveur->Verbose = true;
    solveur->ChercheClick();
    const auto lignes = Lignes(*solveur->Memo1);
    EXPECT_EQ(lignes.size(), 1 + 787597);
    EXPECT_EQ(lignes[9], "G pos:14 x:2 y:4");
}

// A short playback through the window: the labels, the log and the pieces.
TEST_F(Lecture, SolveurPresDeLaSortie) {
    const std::string depart = PresDeLaSortie(6);

    bool patience = false, jeuCache = false;
    Plus(0, [&] {
        patience = form->Label2->isVisible();
        jeuCache = !form->LblJeu->isVisible();
        Clique('G');  // ignored during the playback
    });
    Bouton(form->Solveur);
    EXPECT_TRUE(patience);
    EXPECT_TRUE(jeuCache);
    EXPECT_FALSE(form->Label2->isVisible());
    EXPECT_TRUE(form->LblJeu->isVisible());

    const QStringList journal = Journal();
    const QStringList etapes = Etapes(journal);
    ASSERT_EQ(etapes.size(), 6);
    EXPECT_EQ(journal.size(), 2 + 6 * 7);
    std::string jeu = depart;
    for (int n = 0; n < 6; ++n) {
        jeu = Joue(jeu, etapes[n].toStdString());
        EXPECT_EQ(journal.mid(2 + 7 * n + 1, 6), ImageQt(jeu)) << "step " << n + 1;
    }
    EXPECT_TRUE(EstResolu(jeu));
    EXPECT_EQ(Jeu(), jeu);
    VerifieAccord();
}

// Won from the keyboard alone: Space on "Solveur", then Ctrl+Z steps back
// through the solution.
TEST_F(Lecture, GagneAuClavier) {
    const std::string depart = PresDeLaSortie(3);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Solveur->setFocus(Qt::TabFocusReason);
    Touche(form->Solveur, Qt::Key_Space);
    EXPECT_TRUE(EstResolu(Jeu()));
    Touche(form->Solveur, Qt::Key_Z, Qt::ControlModifier);
    const std::vector<TCoup>& s = solveur->SolutionCoups;
    EXPECT_EQ(Jeu(), Joue(Joue(depart, s[s.size() - 3].vue()), s[s.size() - 2].vue()));
    VerifieAccord();
}

TEST_F(Lecture, RazPendantLaLecture) {
    Plus(600, [&] { QTest::mouseClick(form->BtnRAZ, Qt::LeftButton); });
    Bouton(form->Solveur);
    EXPECT_EQ(Journal(), QStringList{});  // the reset ran after the playback stopped
    EXPECT_EQ(Jeu(), kDepart);
    EXPECT_EQ(solveur->JeuDepart, kJeuInitial);
    EXPECT_TRUE(form->LblJeu->isVisible());
    VerifieAccord();
    // The game goes on as usual.
    Clique('I');
    EXPECT_EQ(Jeu(), "ABBCABBCDEEFDGHF*I*J");
}

TEST_F(Lecture, FermeturePendantLaLecture) {
    Plus(600, [&] { form->close(); });
    QElapsedTimer t;
    t.start();
    Bouton(form->Solveur);
    EXPECT_LT(t.elapsed(), 5000);  // far from the whole playback
    EXPECT_TRUE(Ferme());
    EXPECT_LT(Etapes(Journal()).size(), 116);
}

}  // namespace
}  // namespace vorel::test
