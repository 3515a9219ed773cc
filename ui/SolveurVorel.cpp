// SPDX-License-Identifier: MIT
#include "SolveurVorel.h"

#include "core/fenetre.h"
#include "core/textes.h"

namespace vorel {

// Builds the solver window from the texts and rectangles in core, leaves the search button's click
// to be connected elsewhere, and serves as the log that receives text through the FenetreSolveur
// interface.
TFrmSolveur::TFrmSolveur(QWidget* parent) : QWidget(parent) {
    setWindowTitle(Texte(kTitreFenetreSolveur));
    move(kCadreFenetreSolveur.left, kCadreFenetreSolveur.top);
    // The children sit at absolute rectangles with no layout to move them, so the window must not
    // be resized.
    setFixedSize(kCadreFenetreSolveur.width, kCadreFenetreSolveur.height);
    setFont(Police(QStringLiteral("MS Sans Serif"), 11, QFont::SansSerif));

    Memo1 = new TMemo(this);
    Memo1->setGeometry(Rect(CadreDe(ControleSolveur::Memo1)));
    Memo1->setFont(Police(QStringLiteral("Fixedsys"), 16, QFont::TypeWriter));
    Memo1->setPlainText(Texte(TexteControleSolveur(ControleSolveur::Memo1)));

    Cherche = new QPushButton(Texte(TexteControleSolveur(ControleSolveur::Cherche)), this);
    Cherche->setGeometry(Rect(CadreDe(ControleSolveur::Cherche)));
    // Its click is the game's to take (TForm1): a search only at rest.

    CheckBox1 = new QCheckBox(Texte(TexteControleSolveur(ControleSolveur::CheckBox1)), this);
    CheckBox1->setGeometry(Rect(CadreDe(ControleSolveur::CheckBox1)));
    CheckBox1->setChecked(true);  // the flag itself starts off
    // Qt emits clicked for user presses but not for setChecked, so the initial tick above never
    // reaches CheckBox1Click.
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool coche) { CheckBox1Click(coche); });

    setTabOrder(Memo1, Cherche);
    setTabOrder(Cherche, CheckBox1);
}

// Private here, so callers reach it through FenetreSolveur; the block goes to the log in one call,
// even while the window is hidden.
void TFrmSolveur::AjouteBloc(std::string_view lignes) {
    Memo1->AjouteTexte(Texte(lignes));
}

}  // namespace vorel
