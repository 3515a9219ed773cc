// SPDX-License-Identifier: MIT
#include "PionTaquin.h"

namespace vorel {

TPionVue::TPionVue(QWidget* owner, Partie& partie, int indice) : TShape(owner), partie_(partie), indice_(indice) {
    const TPionTaquin& p = Pion();
    setGeometry(p.Left(), p.Top(), p.Width(), p.Height());
    const Couleur c = CouleurDeGenre(p.genre());
    setBrushColor(QColor(c.r, c.g, c.b));
    connect(this, &TShape::clicked, this, [&partie, indice] { partie.ClicPion(indice); });
}

}  // namespace vorel
