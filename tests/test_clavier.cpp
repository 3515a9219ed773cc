// SPDX-License-Identifier: MIT
// The game's keys wherever the focus is in the window, and a piece pressed
// through the accessibility bus.
#include <QAccessible>
#include <QApplication>

#include "fenetres.h"

namespace vorel::test {
namespace {

using Clavier = Fenetres;

// Undo and redo act from the board log too: it has nothing of its own to
// take back, and the typed text stays as it was.
TEST_F(Clavier, AnnuleEtRefaitDepuisLeJournal) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Clique('I');
    ASSERT_EQ(Jeu(), kIMilieu);
    QTest::keyClick(form->BtnRAZ, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->Memo1);
    struct Cas {
        QKeyCombination touches;
        std::string attendu;
    };
    const Cas cas[] = {
        {Qt::CTRL | Qt::Key_Z, kDepart},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, kIMilieu},
        {Qt::CTRL | Qt::Key_Z, kDepart},
        {Qt::CTRL | Qt::Key_Y, kIMilieu},
    };
    for (const Cas& c : cas) {
        const QString avant = form->Memo1->toPlainText();
        Touche(form->Memo1, c.touches.key(), c.touches.keyboardModifiers());
        EXPECT_EQ(Jeu(), c.attendu) << QKeySequence(c.touches).toString().toStdString();
        EXPECT_EQ(form->Memo1->toPlainText(), avant + "\n" + ImageQt(c.attendu).join("\n"));
        EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
    }
    VerifieAccord();
}

// A press from the bus returns before the piece moves; the prompt it opens
// is answered by the arrows and Escape with the focus left where it was,
// and says so to a screen reader.
TEST_F(Clavier, PressionDuBusEtInviteAuClavier) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QString annonce = QAccessible::queryAccessibleInterface(form->Label1)->text(QAccessible::Name);
    EXPECT_TRUE(annonce.startsWith("Cliquez sur la destination")) << annonce.toStdString();
    EXPECT_TRUE(annonce.contains("flèches")) << annonce.toStdString();
    EXPECT_TRUE(annonce.contains("Échap")) << annonce.toStdString();
    EXPECT_EQ(form->Label1->text(), "Cliquez sur la destination");  // what the window shows

    struct Cas {
        Qt::Key touche;
        std::string attendu;
    };
    const Cas cas[] = {
        {Qt::Key_Left, kDepart},
        {Qt::Key_Right, "ABBCABBCDEEFDGHF**IJ"},
        {Qt::Key_Escape, kIMilieu},
        {Qt::Key_Up, kIMilieu},  // not free: no move
    };
    for (const Cas& c : cas) {
        Pose(kIMilieu);
        form->BtnRAZ->setFocus(Qt::OtherFocusReason);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(Pion('I'));
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(form->Jeu().etat(), Etat::Repos);  // the press is queued
        EXPECT_FALSE(form->Label1->isVisible());
        bool invite = false;
        Plus(50, [&] {
            invite = form->Label1->isVisible();
            QTest::keyClick(QApplication::focusWidget(), c.touche);
        });
        // The queued press runs here, its prompt waiting for the key.
        QCoreApplication::processEvents();
        Repos();
        EXPECT_TRUE(invite);
        EXPECT_EQ(QApplication::focusWidget(), form->BtnRAZ);
        EXPECT_EQ(Jeu(), c.attendu) << c.touche;
        EXPECT_EQ(form->Jeu().etat(), Etat::Repos);
        VerifieAccord();
    }
    // Out of the prompt, the arrows on "RAZ" leave the game alone.
    const QStringList journal = Journal();
    QTest::keyClick(form->BtnRAZ, Qt::Key_Left);
    EXPECT_EQ(Jeu(), kIMilieu);
    EXPECT_EQ(Journal(), journal);
}

// The hidden "Joue Solution" cannot be reached: it is no child of the
// window, neither a tab stop nor seen by a screen reader.
TEST_F(Clavier, JoueSolutionHorsDePortee) {
    QAccessibleInterface* fenetre = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(fenetre, nullptr);
    std::vector<QAccessibleInterface*> pile{fenetre};
    QStringList noms;
    while (!pile.empty()) {
        QAccessibleInterface* n = pile.back();
        pile.pop_back();
        noms << n->text(QAccessible::Name);
        for (int k = 0; k < n->childCount(); ++k) pile.push_back(n->child(k));
    }
    EXPECT_TRUE(noms.contains("RAZ"));
    EXPECT_TRUE(noms.contains("Solveur"));
    EXPECT_FALSE(noms.contains("Joue Solution")) << noms.join(", ").toStdString();
    EXPECT_NE(form->Button2->window(), form.get());
    EXPECT_FALSE(form->Button2->isVisible());
    EXPECT_EQ(form->Button2->windowHandle(), nullptr);  // never a window of its own either
}

}  // namespace
}  // namespace vorel::test
