// SPDX-License-Identifier: MIT
// The game window and its pieces, driven through real widgets.
#include "fenetres.h"

#include <QApplication>
#include <QAccessible>
#include <QElapsedTimer>

#include "core/textes.h"

namespace vorel::test {
namespace {


using Partie = Fenetres;

TEST_F(Partie, Demarrage) {
    EXPECT_EQ(form->windowTitle(), "Vorel");
    EXPECT_FALSE(form->Label1->isVisible());
    EXPECT_FALSE(form->Label2->isVisible());
    EXPECT_TRUE(form->LblJeu->isVisible());
    EXPECT_FALSE(form->Button2->isVisible());
    EXPECT_EQ(form->Label1->text(), "Cliquez sur la destination");
    EXPECT_EQ(form->Label2->text(), "Patience...");
    EXPECT_EQ(form->LblJeu->text(), "Cliquez sur les plaques pour jouer");
    EXPECT_EQ(form->BtnRAZ->text(), "RAZ");
    EXPECT_EQ(form->Solveur->text(), "Solveur");
    EXPECT_EQ(Journal(), (QStringList{"Solution", ""}));
    EXPECT_EQ(Jeu(), kDepart);
    for (const Piece& p : kPieces) {
        TPionVue* pion = Pion(p.lettre);
        EXPECT_EQ(Rectangle(pion), QRect(50 * p.x, 50 * p.y, 50 * p.largeur, 50 * p.hauteur)) << p.lettre;
        const Couleur c = CouleurDeGenre(p.genre());
        // As painted, inside its outline.
        EXPECT_EQ(pion->grab().toImage().pixelColor(pion->width() / 2, pion->height() / 2), QColor(c.r, c.g, c.b))
            << p.lettre;
    }
    // Every control fits in the window.
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(form->rect().contains(w->geometry())) << w->metaObject()->className();
}

// The window and its controls at the rectangles of the layout; a label may
// only grow to its text.
TEST_F(Partie, Disposition) {
    EXPECT_EQ(form->size(), QSize(571, 361));
    const struct {
        const char* nom;
        QWidget* w;
        QRect r;
        bool label;
    } controles[] = {
        {"Label1", form->Label1, {48, 8, 208, 24}, true},       {"Label2", form->Label2, {328, 280, 88, 24}, true},
        {"LblJeu", form->LblJeu, {43, 335, 237, 20}, true},     {"BtnRAZ", form->BtnRAZ, {331, 16, 75, 25}, false},
        {"Memo1", form->Memo1, {440, 0, 129, 356}, false},      {"Button2", form->Button2, {336, 112, 79, 25}, false},
        {"Solveur", form->Solveur, {331, 320, 75, 25}, false},  {"Plateau", form->Plateau, {50, 50, 200, 250}, false},
    };
    for (const auto& c : controles) {
        const QRect g = c.w->geometry();
        EXPECT_EQ(g.topLeft(), c.r.topLeft()) << c.nom;
        if (c.label) {
            EXPECT_GE(g.width(), c.r.width()) << c.nom;
            EXPECT_GE(g.height(), c.r.height()) << c.nom;
        } else {
            EXPECT_EQ(g.size(), c.r.size()) << c.nom;
        }
    }
}

// Tab moves on through the controls in their order, past the log.
TEST_F(Partie, OrdreDeTabulation) {
    form->activateWindow();
    form->BtnRAZ->setFocus();
    QTest::keyClick(form->BtnRAZ, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
    QTest::keyClick(form->Memo1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Solveur);  // Button2 is hidden
    EXPECT_EQ(Journal(), (QStringList{"Solution", ""}));
}

// Focus shows as a browser's :focus-visible: not at start-up nor after a
// mouse press, on whatever holds it once the keyboard is used.
TEST_F(Partie, FocusVisible) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(QApplication::focusWidget(), form->BtnRAZ);
    const auto dessin = [](QWidget* w) { return w->grab().toImage(); };
    const QImage razDepart = dessin(form->BtnRAZ), solveurSans = dessin(form->Solveur);
    form->Solveur->setFocus(Qt::OtherFocusReason);
    const QImage razSans = dessin(form->BtnRAZ);
    EXPECT_EQ(razDepart, razSans);  // RAZ holds the focus from the start, unseen
    EXPECT_EQ(dessin(form->Solveur), solveurSans);

    QTest::keyClick(form->Solveur, Qt::Key_Backtab);  // to the log
    QTest::keyClick(form->Memo1, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), form->BtnRAZ);
    EXPECT_NE(dessin(form->BtnRAZ), razSans);

    Clique('A');  // moves nothing; RAZ keeps the focus, no longer shown
    EXPECT_EQ(QApplication::focusWidget(), form->BtnRAZ);
    EXPECT_EQ(dessin(form->BtnRAZ), razSans);
    QTest::keyClick(form->BtnRAZ, Qt::Key_Tab);
    QTest::keyClick(form->Memo1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->Solveur);
    EXPECT_NE(dessin(form->Solveur), solveurSans);
    EXPECT_EQ(dessin(form->BtnRAZ), razSans);

    // A mouse press on a button takes the focus without showing it.
    QTest::mouseClick(form->BtnRAZ, Qt::LeftButton);
    QTest::mouseMove(form.get(), QPoint(300, 200));
    ASSERT_EQ(QApplication::focusWidget(), form->BtnRAZ);
    EXPECT_EQ(dessin(form->BtnRAZ), razSans);

    // The board's cursor is its focus frame.
    form->Plateau->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Curseur()->isVisible());
    Clique('A');
    EXPECT_FALSE(Curseur()->isVisible());
    QTest::keyClick(form->Plateau, Qt::Key_Right);
    EXPECT_TRUE(Curseur()->isVisible());
    Clique('A');
    Touche(form->Plateau, Qt::Key_Z, Qt::ControlModifier);  // a shortcut alone shows nothing
    EXPECT_FALSE(Curseur()->isVisible());
}

// The board is the last tab stop; while it has the focus its cursor shows,
// and the whole game is played from the keyboard.
TEST_F(Partie, AuClavier) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->BtnRAZ->setFocus(Qt::TabFocusReason);
    for (QWidget* suivant : {static_cast<QWidget*>(form->Memo1), static_cast<QWidget*>(form->Solveur),
                             static_cast<QWidget*>(form->Plateau)}) {
        EXPECT_FALSE(Curseur()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), suivant);
    }
    EXPECT_TRUE(Curseur()->isVisible());
    EXPECT_EQ(Curseur()->geometry(), QRect(0, 0, 50, 50));
    const auto touche = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { Touche(form->Plateau, k, m); };

    for (int k = 0; k < 5; ++k) touche(Qt::Key_Down);  // stops at the edge
    EXPECT_EQ(Rectangle(Curseur()), QRect(50, 250, 50, 50));
    touche(Qt::Key_Return);  // I, its only way: right
    EXPECT_EQ(Jeu(), kIMilieu);
    touche(Qt::Key_Right);
    Plus(100, [&] { touche(Qt::Key_Left); });  // the prompt's answer
    touche(Qt::Key_Space);
    EXPECT_EQ(Jeu(), kDepart);
    Plus(100, [&] { touche(Qt::Key_Escape); });
    touche(Qt::Key_Return);
    EXPECT_FALSE(form->Label1->isVisible());
    EXPECT_EQ(Jeu(), kDepart);
    EXPECT_EQ(Journal().mid(Journal().size() - 6), ImageQt(kDepart));

    touche(Qt::Key_Z, Qt::ControlModifier);  // back to where the last move started
    EXPECT_EQ(Jeu(), kIMilieu);
    touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Jeu(), kDepart);
    touche(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Jeu(), kIMilieu);
    touche(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Jeu(), kDepart);
    EXPECT_EQ(Journal().mid(Journal().size() - 6), ImageQt(kDepart));
    VerifieAccord();

    form->BtnRAZ->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Curseur()->isVisible());
}

// What a screen reader sees: a group "Plateau" of ten push buttons, each
// described, each pressed as a click presses it.
TEST_F(Partie, Accessibilite) {
    QAccessibleInterface* plateau = QAccessible::queryAccessibleInterface(form->Plateau);
    ASSERT_NE(plateau, nullptr);
    EXPECT_EQ(plateau->role(), QAccessible::Grouping);
    EXPECT_EQ(plateau->text(QAccessible::Name), "Plateau");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->Memo1)->text(QAccessible::Name), "Journal");
    QStringList noms;
    for (int i = 0; i < plateau->childCount(); ++i)
        if (plateau->child(i)->role() == QAccessible::Button) noms << plateau->child(i)->text(QAccessible::Name);
    EXPECT_EQ(noms, (QStringList{"Pièce A", "Pièce B", "Pièce C", "Pièce D", "Pièce E", "Pièce F", "Pièce G",
                                 "Pièce H", "Pièce I", "Pièce J"}));
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(Pion('I'));
    EXPECT_EQ(i->text(QAccessible::Description), "petite, colonne 1, ligne 5");
    QAccessibleActionInterface* action = i->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Jeu(), kDepart);  // queued: the caller is answered at once
    QCoreApplication::processEvents();
    Repos();
    EXPECT_EQ(Jeu(), kIMilieu);
    EXPECT_EQ(i->text(QAccessible::Description), "petite, colonne 2, ligne 5");
}

// The board's group tells the distance to the exit, kept current after
// every move, an undo, a reset and an opened board.
TEST_F(Partie, DistanceDecrite) {
    QAccessibleInterface* plateau = QAccessible::queryAccessibleInterface(form->Plateau);
    const auto description = [&] { return plateau->text(QAccessible::Description); };
    EXPECT_EQ(description(), "Sortie en 116 coups");
    Clique('I');
    EXPECT_EQ(description(), "Sortie en 115 coups");
    Touche(form->BtnRAZ, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(description(), "Sortie en 116 coups");
    const std::string pres = PresDeLaSortie(1);
    EXPECT_EQ(description(), "Sortie en 1 coup");
    const std::string coup(solveur->SolutionCoups.back().vue());
    Clique(coup[0]);
    ASSERT_EQ(Jeu(), Joue(pres, coup));
    EXPECT_EQ(description(), "Sortie atteinte");
    form->Jeu().Ouvre("BBEEBBACDGACDHF**IFJ");  // the square walled in
    EXPECT_EQ(description(), "Aucune sortie");
    QTest::mouseClick(form->BtnRAZ, Qt::LeftButton);
    EXPECT_EQ(description(), "Sortie en 116 coups");
}

// H: the cell cursor onto the piece to move next, the board takes the
// keyboard, and the sentence is said; nothing moves. Where there is no move
// the sentence says why and nothing on the window changes. In the log H is
// a letter typed.
TEST_F(Partie, Indice) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QAccessibleInterface* annonce = QAccessible::queryAccessibleInterface(form->Annonce);
    ASSERT_NE(annonce, nullptr);
    EXPECT_EQ(annonce->role(), QAccessible::AlertMessage);

    form->Memo1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Memo1, Qt::Key_H);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);

    // At the exit, before any hint was given.
    PresDeLaSortie(0);
    form->BtnRAZ->setFocus(Qt::TabFocusReason);
    const QImage avant = form->grab().toImage();
    QTest::keyClick(form->BtnRAZ, Qt::Key_H);
    EXPECT_EQ(annonce->text(QAccessible::Name), "Sortie atteinte");
    EXPECT_EQ(QApplication::focusWidget(), form->BtnRAZ);
    EXPECT_EQ(form->grab().toImage(), avant);
    QTest::mouseClick(form->BtnRAZ, Qt::LeftButton);

    // In steps: the distance first, the focus left where it is; then the
    // piece, framed on the board; then its way; Enter plays it.
    form->Solveur->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Solveur, Qt::Key_H);
    EXPECT_EQ(annonce->text(QAccessible::Name), "Aucun coup encore : sortie en 116 coups");
    EXPECT_EQ(QApplication::focusWidget(), form->Solveur);
    QTest::keyClick(form->Solveur, Qt::Key_H);
    EXPECT_EQ(QApplication::focusWidget(), form->Plateau);
    EXPECT_TRUE(Curseur()->isVisible());
    EXPECT_EQ(Rectangle(Curseur()), Rectangle(Pion('I')));
    EXPECT_EQ(annonce->text(QAccessible::Name), "Indice : pièce I");
    QTest::keyClick(form->Plateau, Qt::Key_H);
    EXPECT_EQ(annonce->text(QAccessible::Name), "Indice : pièce I vers la droite");
    EXPECT_EQ(Jeu(), kDepart);
    Touche(form->Plateau, Qt::Key_Return);  // plays it
    EXPECT_EQ(Jeu(), kIMilieu);

    // The board kept the keyboard, but a mouse press hid its frame: H shows
    // it again, on the next piece to move, and a fourth H plays it.
    Clique('A');
    ASSERT_EQ(QApplication::focusWidget(), form->Plateau);
    ASSERT_FALSE(Curseur()->isVisible());
    QTest::keyClick(form->Plateau, Qt::Key_H);
    EXPECT_EQ(annonce->text(QAccessible::Name), "Le dernier coup rapproche de la sortie : sortie en 115 coups");
    QTest::keyClick(form->Plateau, Qt::Key_H);
    EXPECT_TRUE(Curseur()->isVisible());
    const TCoup suivant = form->Jeu().Indice();
    EXPECT_EQ(annonce->text(QAccessible::Name).toStdString(), TextePieceIndiquee(suivant));
    QTest::keyClick(form->Plateau, Qt::Key_H);
    QTest::keyClick(form->Plateau, Qt::Key_H);
    EXPECT_EQ(annonce->text(QAccessible::Name).toStdString(), TexteIndiceJoue(suivant));
    Repos();
    EXPECT_EQ(form->Jeu().CoupsJoues(), 2);
    EXPECT_EQ(form->Jeu().IndicesPris(), 7);  // each step, none at the exit
}

// A board opened from outside: the log as at start-up, to the character.
TEST_F(Partie, Ouvre) {
    const QString depart = form->Memo1->toPlainText();
    Clique('I');
    form->Jeu().Ouvre("CAFDCAFDEEIHG*BBJ*BB");
    EXPECT_EQ(Jeu(), "CAFDCAFDEEIHG*BBJ*BB");
    EXPECT_EQ(form->Memo1->toPlainText(), depart);
    EXPECT_EQ(Journal(), (QStringList{"Solution", ""}));
    VerifieAccord();
    Clique('B');
    EXPECT_EQ(Journal(), (QStringList{"Solution", ""} + ImageQt("CAFDCAFDEEIHGBB*JBB*")));
}

TEST_F(Partie, ClicsDepuisLeDepart) {
    Clique('A');
    EXPECT_EQ(Journal().mid(2), ImageQt(kDepart));
    QTest::mouseClick(Pion('I'), Qt::RightButton);  // only the left button plays
    Repos();
    EXPECT_EQ(Jeu(), kDepart);
    Clique('I');
    EXPECT_EQ(Jeu(), kIMilieu);
    EXPECT_EQ(Journal().mid(Journal().size() - 6), ImageQt(kIMilieu));
    VerifieAccord();
}

TEST_F(Partie, InviteDeDestination) {
    struct Cas {
        QPoint clic;
        std::string attendu;
    };
    const Cas cas[] = {
        {{75, 275}, kDepart},                     // middle of (1, 5): left
        {{175, 275}, "ABBCABBCDEEFDGHF**IJ"},  // middle of (3, 5): right
    };
    for (const Cas& c : cas) {
        Pose(kIMilieu);
        bool invite = false;
        Plus(50, [&] {
            invite = form->Label1->isVisible();
            CliqueFenetre(c.clic);
        });
        Clique('I');
        EXPECT_TRUE(invite);
        EXPECT_FALSE(form->Label1->isVisible());
        EXPECT_EQ(Jeu(), c.attendu) << c.clic.x() << "," << c.clic.y();
        EXPECT_EQ(Journal().mid(Journal().size() - 6), ImageQt(c.attendu));
        VerifieAccord();
    }
}

TEST_F(Partie, InviteSansReponse) {
    Pose(kIMilieu);
    const int avant = static_cast<int>(Journal().size());
    QElapsedTimer t;
    t.start();
    Clique('I');
    EXPECT_GE(t.elapsed(), 2900);  // the prompt waited for its delay
    EXPECT_FALSE(form->Label1->isVisible());
    EXPECT_EQ(Jeu(), kIMilieu);
    EXPECT_EQ(Journal().mid(avant), ImageQt(kIMilieu));
}

TEST_F(Partie, Remise) {
    Clique('I');
    Clique('G');
    ASSERT_NE(Jeu(), kDepart);
    solveur->JeuDepart = "CAFDCAFDEEIHGBB*JBB*";
    Bouton(form->BtnRAZ);
    EXPECT_EQ(Journal(), QStringList{});
    EXPECT_TRUE(form->Memo1->document()->isEmpty());
    EXPECT_EQ(Jeu(), kDepart);
    EXPECT_EQ(solveur->JeuDepart, kJeuInitial);
    VerifieAccord();
    Clique('J');
    EXPECT_EQ(Journal(), ImageQt("ABBCABBCDEEFDGHFI*J*"));  // no empty line left before it
}

// The right button on the free area answers the prompt as the left one does;
// a control keeps its click.
TEST_F(Partie, ClicDuBoutonDroitSurLeFond) {
    Pose(kIMilieu);
    Plus(50, [&] { QTest::mousePress(form.get(), Qt::RightButton, {}, QPoint(175, 275)); });
    Clique('I');
    EXPECT_EQ(Jeu(), "ABBCABBCDEEFDGHF**IJ");  // right

    // LblJeu lies in the band below I: taken by the window, its press would
    // end the prompt there (down, not free), before the press on the left.
    Pose(kIMilieu);
    Plus(50, [&] { QTest::mousePress(form->LblJeu, Qt::LeftButton, {}, QPoint(5, 5)); });
    Plus(100, [&] { QTest::mousePress(form.get(), Qt::LeftButton, {}, QPoint(75, 275)); });
    Clique('I');
    EXPECT_EQ(Jeu(), kDepart);  // left
    VerifieAccord();
}

TEST_F(Partie, ClicsPendantUnGlissement) {
    Plus(0, [&] {
        Clique('J');  // J could slide left into the cell I is entering
        Clique('H');
        QTest::mouseClick(form->BtnRAZ, Qt::LeftButton);
        QTest::mouseClick(form->Solveur, Qt::LeftButton);
    });
    Clique('I');
    EXPECT_EQ(Jeu(), kIMilieu);
    EXPECT_EQ(Journal(), (QStringList{"Solution", ""} + ImageQt(kIMilieu)));
    EXPECT_TRUE(solveur->SolutionCoups.empty());
    VerifieAccord();
}

TEST_F(Partie, FermeturePendantUnGlissement) {
    Plus(0, [&] { form->close(); });
    Clique('I');
    EXPECT_TRUE(Ferme());
    EXPECT_EQ(Jeu(), kDepart);  // the slide gave up before changing the board
}

TEST_F(Partie, FermeturePendantUneInvite) {
    Pose(kIMilieu);
    Plus(50, [&] { form->close(); });
    QElapsedTimer t;
    t.start();
    Clique('I');
    EXPECT_LT(t.elapsed(), ::vorel::Partie::kDelaiInvite);  // did not wait for the prompt to give up
    EXPECT_FALSE(form->Label1->isVisible());
    EXPECT_EQ(Jeu(), kIMilieu);
}

}  // namespace
}  // namespace vorel::test
