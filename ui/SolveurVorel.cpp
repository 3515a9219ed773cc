// SPDX-License-Identifier: MIT
#include "SolveurVorel.h"

namespace vorel {

TFrmSolveur::TFrmSolveur(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("FrmSolveur"));
    move(641, 12);
    setFixedSize(604, 659);  // 620 x 698 less a window frame
    setFont(Police(QStringLiteral("MS Sans Serif"), 11, QFont::SansSerif));

    Memo1 = new TMemo(this);
    Memo1->setGeometry(16, 8, 321, 641);
    Memo1->setFont(Police(QStringLiteral("Fixedsys"), 16, QFont::TypeWriter));
    Memo1->setPlainText(QStringLiteral("Memo1"));

    Cherche = new QPushButton(QStringLiteral("Cherche"), this);
    Cherche->setGeometry(392, 24, 75, 25);
    // Its click is the game's to take (TForm1): a search only at rest.

    CheckBox1 = new QCheckBox(QStringLiteral("Verbose"), this);
    CheckBox1->setGeometry(376, 80, 97, 17);
    CheckBox1->setChecked(true);  // the flag itself starts off
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool coche) { CheckBox1Click(coche); });

    setTabOrder(Memo1, Cherche);
    setTabOrder(Cherche, CheckBox1);
}

void TFrmSolveur::AjouteBloc(std::string_view lignes) {
    Memo1->AjouteTexte(QString::fromUtf8(lignes.data(), static_cast<qsizetype>(lignes.size())));
}

}  // namespace vorel
