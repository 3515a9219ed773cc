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

private:
    const Partie& partie_;
    int indice_;
};

}  // namespace vorel
