// SPDX-License-Identifier: MIT
// The on-screen piece: a coloured rectangle that shows one piece of the game
// and forwards its left clicks.
#pragma once

#include "core/partie.h"
#include "outils.h"

namespace vorel {

class TPionVue : public TShape {
    Q_OBJECT
public:
    // Stands where piece indice of the game stands, in its kind's colour.
    TPionVue(QWidget* owner, Partie& partie, int indice);

    const TPionTaquin& Pion() const { return partie_.Pions()[static_cast<std::size_t>(indice_)]; }
    // Puts the view where the piece stands on the board, given in the
    // window's client pixels.
    void Place(int left, int top);
    // The piece stands on new cells: what it says of itself changes.
    void Decrit();
    // A press from outside the mouse (a screen reader): a click.
    void Presse() { emit clicked(); }

private:
    const Partie& partie_;
    int indice_;
};

}  // namespace vorel
