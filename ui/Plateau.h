// SPDX-License-Identifier: MIT
// The board: the group that holds the ten pieces, the window's last tab
// stop, and the keyboard's cell cursor drawn on it while it has the focus
// and the keyboard is in use (its focus frame).
#pragma once

#include <QWidget>

#include "core/partie.h"

namespace vorel {

class TPlateau : public QWidget {
    Q_OBJECT
public:
    // Covers the board's cells: cell (1, 1) at (50, 50) of the window.
    TPlateau(QWidget* fenetre, Partie& partie);

    // The cursor follows the game's.
    void PlaceCurseur(int x, int y);
    // The keyboard is in use, or a mouse press has come since.
    void Clavier(bool clavier);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    Partie& partie_;
    QWidget* curseur_;
    bool clavier_ = false;
};

}  // namespace vorel
