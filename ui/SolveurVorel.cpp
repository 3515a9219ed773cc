#include "SolveurVorel.h"

#include "solveur/solveur.h"

namespace vorel {

TFrmSolveur* FrmSolveur = nullptr;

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
    connect(Cherche, &QPushButton::clicked, this, &TFrmSolveur::ChercheClick);

    CheckBox1 = new QCheckBox(QStringLiteral("Verbose"), this);
    CheckBox1->setGeometry(376, 80, 97, 17);
    CheckBox1->setChecked(true);  // the flag itself starts off
    connect(CheckBox1, &QCheckBox::clicked, this, &TFrmSolveur::CheckBox1Click);

    setTabOrder(Memo1, Cherche);
    setTabOrder(Cherche, CheckBox1);

    LieJournal(this);
    FrmSolveur = this;
}

TFrmSolveur::~TFrmSolveur() {
    if (Journal() == this) LieJournal(nullptr);
    if (FrmSolveur == this) FrmSolveur = nullptr;
}

void TFrmSolveur::ChercheClick() { vorel::ChercheClick(); }

void TFrmSolveur::CheckBox1Click() { Verbose = CheckBox1->isChecked(); }

void TFrmSolveur::Ajoute(std::string_view ligne) {
    if (enAttente_++ > 0) attente_.push_back('\n');
    attente_.append(ligne);
}

void TFrmSolveur::Termine() {
    if (enAttente_ == 0) return;
    Memo1->AjouteTexte(QString::fromUtf8(attente_.data(), static_cast<qsizetype>(attente_.size())));
    attente_.clear();
    attente_.shrink_to_fit();
    enAttente_ = 0;
}

}  // namespace vorel
