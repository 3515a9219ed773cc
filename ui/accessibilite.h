// SPDX-License-Identifier: MIT
// What a screen reader sees of the board: a group "Plateau" of ten push
// buttons, "Pièce A" to "Pièce J", each described by its kind and cells and
// pressed as a click presses it.
#pragma once

#include <QWidget>

namespace vorel {

// A sentence for assistive technology alone: an alert that paints nothing,
// takes no click and no focus. Qt 6.4's bridge to the accessibility bus
// drops QAccessible::Alert, so each sentence shows the alert anew, which a
// screen reader speaks.
class TAnnonce : public QWidget {
    Q_OBJECT
public:
    explicit TAnnonce(QWidget* fenetre);
    void Dit(const QString& phrase);
};

// Once, before the game window is shown; later calls do nothing.
void InstalleAccessibilite();

// Tells a screen reader that a label has just come up ("Patience...", the
// destination prompt).
void AnnonceEtiquette(QWidget* etiquette);

}  // namespace vorel
