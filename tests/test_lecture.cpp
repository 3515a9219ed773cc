// The solver window, "Solveur" and the playback of a solution.
#include "fenetres.h"
#include "plateaux.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace vorel::test {
namespace {

const std::string kHome = "ABBCABBCDEEFDGHFI**J";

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
    EXPECT_EQ(solveur->Memo1->Lignes(), QStringList{"Memo1"});
    EXPECT_EQ(solveur->Cherche->text(), "Cherche");
    EXPECT_EQ(solveur->CheckBox1->text(), "Verbose");
    EXPECT_TRUE(solveur->CheckBox1->isChecked());
    EXPECT_FALSE(Verbose);
    solveur->show();
    QTest::mouseClick(solveur->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(solveur->CheckBox1->isChecked());
    EXPECT_FALSE(Verbose);
    QTest::mouseClick(solveur->CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(solveur->CheckBox1->isChecked());
    EXPECT_TRUE(Verbose);
}

TEST_F(Lecture, ChercheSansBougerLesPieces) {
    solveur->show();
    QTest::mouseClick(solveur->Cherche, Qt::LeftButton);
    EXPECT_EQ(SolutionCoups.size(), 232u);
    EXPECT_EQ(Jeu(), kHome);
    EXPECT_EQ(Journal(), (QStringList{"Solution", ""}));
    const QStringList log = solveur->Memo1->Lignes();
    EXPECT_EQ(log[0], "Memo1");
    EXPECT_EQ(log[1], QString::fromStdString(kHome));
    EXPECT_TRUE(log.contains("Jeux trouvés:24109 a examiner 72"));
    EXPECT_EQ(log.back(), QString::fromStdString(SolutionCoups));
}

TEST_F(Lecture, RechercheVerbeuseDansLaFenetre) {
    Verbose = true;
    solveur->ChercheClick();
    EXPECT_EQ(solveur->Memo1->NombreLignes(), 1 + 787597);
    EXPECT_EQ(solveur->Memo1->Lignes()[9], "G pos:14 x:2 y:4");
}

// The whole playback from the home layout, with piece clicks on the way
// (ignored), then "Solveur" on the solved board, then "RAZ" and again.
TEST_F(Lecture, SolveurDepuisLeDepart) {
    bool patience = false, jeuCache = false;
    Plus(0, [&] {
        patience = form->Label2->isVisible();
        jeuCache = !form->LblJeu->isVisible();
    });
    int clics = 0;
    QTimer clicsPendant;
    QObject::connect(&clicsPendant, &QTimer::timeout, [&] {
        for (char l : {'G', 'H', 'I', 'J', 'A', 'E'}) Clique(l);
        QTest::mouseClick(form->Solveur, Qt::LeftButton);
        ++clics;
    });
    clicsPendant.start(250);
    QTest::mouseClick(form->Solveur, Qt::LeftButton);
    clicsPendant.stop();
    EXPECT_GT(clics, 0);
    EXPECT_TRUE(patience);
    EXPECT_TRUE(jeuCache);
    EXPECT_FALSE(form->Label2->isVisible());
    EXPECT_TRUE(form->LblJeu->isVisible());

    QStringList journal = Journal();
    const QStringList etapes = Etapes(journal);
    ASSERT_EQ(etapes.size(), 116);
    EXPECT_EQ(journal[2], "Etape;1, action:I1");
    EXPECT_EQ(journal.size(), 2 + 116 * 7);
    // Each announced move is the next one of the solution, and the picture
    // after it is the board it leads to.
    std::string jeu = kHome;
    for (int n = 0; n < 116; ++n) {
        const std::string coup = SolutionCoups.substr(static_cast<std::size_t>(230 - 2 * n), 2);
        ASSERT_EQ(etapes[n].toStdString(), coup);
        jeu = Joue(jeu, coup);
        ASSERT_EQ(journal.mid(2 + 7 * n + 1, 6), Image(jeu)) << "step " << n + 1;
    }
    EXPECT_TRUE(EstResolu(jeu));
    EXPECT_EQ(Jeu(), jeu);
    VerifieAccord();

    // On the solved board: nothing is played and the log stays as it is.
    QTest::mouseClick(form->Solveur, Qt::LeftButton);
    EXPECT_EQ(Journal(), journal);
    EXPECT_TRUE(SolutionCoups.empty());

    QTest::mouseClick(form->BtnRAZ, Qt::LeftButton);
    EXPECT_EQ(Jeu(), kHome);
    QTest::mouseClick(form->Solveur, Qt::LeftButton);
    EXPECT_EQ(Etapes(Journal()), etapes);
    EXPECT_TRUE(EstResolu(Jeu()));
}

TEST_F(Lecture, RazPendantLaLecture) {
    Plus(600, [&] { QTest::mouseClick(form->BtnRAZ, Qt::LeftButton); });
    QTest::mouseClick(form->Solveur, Qt::LeftButton);
    EXPECT_EQ(Journal(), QStringList{});  // the reset ran after the playback stopped
    EXPECT_EQ(Jeu(), kHome);
    EXPECT_EQ(JeuDepart, kJeuInitial);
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
    QTest::mouseClick(form->Solveur, Qt::LeftButton);
    EXPECT_LT(t.elapsed(), 5000);  // far from the whole playback
    EXPECT_TRUE(form->Fermeture());
    EXPECT_LT(Etapes(Journal()).size(), 116);
}

}  // namespace
}  // namespace vorel::test
