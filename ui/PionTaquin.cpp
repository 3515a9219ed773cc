// SPDX-License-Identifier: MIT
#include "PionTaquin.h"

#include "core/textes.h"

namespace vorel {

TPionVue::TPionVue(QWidget* owner, Partie& partie, int indice) : TShape(owner), partie_(partie), indice_(indice) {
    const TPionTaquin& p = Pion();
    resize(p.Width(), p.Height());
    Place(p.Left(), p.Top());
    const Couleur c = CouleurDeGenre(p.genre());
    setBrushColor(QColor(c.r, c.g, c.b));
    setAccessibleName(QString::fromStdString(NomPion(p.lettre())));
    Decrit();
    connect(this, &TShape::clicked, this, [&partie, indice] { partie.ClicPion(indice); });
}

void TPionVue::Place(int left, int top) {
    // The board's parent is the window: its pieces are placed from it.
    move(QPoint(left, top) - parentWidget()->pos());
}

void TPionVue::Decrit() { setAccessibleDescription(QString::fromStdString(Description(Pion()))); }

}  // namespace vorel
