// SPDX-License-Identifier: MIT
// What a screen reader sees of the board: a group "Plateau" of ten push
// buttons, "Pièce A" to "Pièce J", each described by its kind and cells and
// pressed as a click presses it.
#pragma once

class QWidget;

namespace vorel {

// Once, before the game window is shown; later calls do nothing.
void InstalleAccessibilite();

// Tells a screen reader that a label has just come up ("Patience...", the
// destination prompt).
void AnnonceEtiquette(QWidget* etiquette);

}  // namespace vorel
