// SPDX-License-Identifier: MIT
// A game as started by the program, for the window tests.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "PionTaquin.h"
#include "accord.h"
#include "plateaux.h"
#include "SolveurVorel.h"
#include "VorelGraphique.h"
#include "solveur/solveur.h"

namespace vorel::test {

// The lines a text box shows, read from its document: none when it is empty.
QStringList Lignes(const QPlainTextEdit& memo);

class Fenetres : public ::testing::Test {
protected:
    void SetUp() override {
        solveur = std::make_unique<TFrmSolveur>();
        form = std::make_unique<TForm1>(*solveur);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        form.reset();
        solveur.reset();
    }

    TPionVue* Pion(char l) { return form->Plaques[RangDeLettre(l)]; }
    // The board's cell cursor, as drawn.
    const QWidget* Curseur() const { return form->Plateau->findChild<QWidget*>(QStringLiteral("curseur")); }
    // A piece view's rectangle in the window's client pixels.
    QRect Rectangle(const QWidget* v) const { return {v->mapTo(form.get(), QPoint(0, 0)), v->size()}; }
    // Each of these comes back once the game is at rest again, as a player
    // who waits for the move to end; from inside a wait (Plus), at once.
    void Clique(char l) {
        QTest::mouseClick(Pion(l), Qt::LeftButton);
        Repos();
    }
    // A click on the window's free area.
    void CliqueFenetre(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(form.get(), b, {}, p);
        Repos();
    }
    void Touche(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(w, k, m);
        Repos();
    }
    void Bouton(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        Repos();
    }
    // Runs the event loop, the game's clock with it, until the game needs
    // no more time.
    void Repos() {
        if (attente_) return;
        attente_ = true;
        while (form && form->Jeu().Echeance()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        attente_ = false;
    }
    // Runs f from the event loop after ms, that is while the game does
    // whatever it does then.
    void Plus(int ms, std::function<void()> f) { QTimer::singleShot(ms, form.get(), std::move(f)); }
    std::string Jeu() const { return Plateau(form->Jeu()); }
    QStringList Journal() const { return Lignes(*form->Memo1); }
    bool Ferme() { return form->Jeu().etat() == Etat::Fermeture; }
    // Every piece's cell, rectangle and view agree with Grille.
    void VerifieAccord() const;
    // Opens the game on a board, its pieces put on their cells at once.
    void Pose(const std::string& jeu) { ASSERT_TRUE(form->Jeu().Ouvre(jeu)); }
    // Puts the board n moves from the exit on the home board's solution,
    // which it leaves in the solver window's SolutionCoups; returns that
    // board.
    std::string PresDeLaSortie(std::size_t n);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<TFrmSolveur> solveur;

private:
    bool attente_ = false;
};

// The board picture, as the board log shows it.
QStringList ImageQt(const std::string& jeu);

}  // namespace vorel::test
