#include "VorelGraphique.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

#include "SolveurVorel.h"
#include "solveur/solveur.h"

namespace vorel {

int DernierClicX = -1;
int DernierClicY = -1;

namespace {

constexpr int kPauseLecture = 100;  // ms between two played moves

TLabel* NouveauLabel(QWidget* parent, const QString& texte, QRect r, int pixels, const QColor& couleur) {
    auto* l = new TLabel(texte, parent);
    l->setFont(Police(QStringLiteral("MS Sans Serif"), pixels, QFont::SansSerif));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    l->setGeometry(r);
    // Sized to its text, as the fallback font may be wider than the original.
    l->resize(std::max(r.width(), l->sizeHint().width()), std::max(r.height(), l->sizeHint().height()));
    return l;
}

QPushButton* NouveauBouton(QWidget* parent, const QString& texte, QRect r) {
    auto* b = new QPushButton(texte, parent);
    b->setGeometry(r);
    return b;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Vorel"));
    move(16, 94);
    // The client area that holds every control as placed (587 x 400 with a
    // window frame).
    setFixedSize(571, 361);
    setFont(Police(QStringLiteral("MS Sans Serif"), 11, QFont::SansSerif));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, fond.color(QPalette::Button));  // button face
    setPalette(fond);
    setAutoFillBackground(true);

    Label1 = NouveauLabel(this, QStringLiteral("Cliquez sur la destination"), {48, 8, 208, 24}, 21, Qt::red);
    Label1->hide();
    Label2 = NouveauLabel(this, QStringLiteral("Patience..."), {328, 280, 88, 24}, 21, Qt::red);
    Label2->hide();
    LblJeu = NouveauLabel(this, QStringLiteral("Cliquez sur les plaques pour jouer"), {43, 335, 237, 20}, 16,
                          palette().color(QPalette::WindowText));

    BtnRAZ = NouveauBouton(this, QStringLiteral("RAZ"), {331, 16, 75, 25});
    Memo1 = new TMemo(this);
    Memo1->setGeometry(440, 0, 129, 356);
    Memo1->setFont(Police(QStringLiteral("Lucida Console"), 16, QFont::TypeWriter));
    Memo1->setPlainText(QStringLiteral("Solution\n"));
    Button2 = NouveauBouton(this, QStringLiteral("Joue Solution"), {336, 112, 79, 25});
    Button2->hide();
    Solveur = NouveauBouton(this, QStringLiteral("Solveur"), {331, 320, 75, 25});
    setTabOrder(BtnRAZ, Memo1);
    setTabOrder(Memo1, Button2);
    setTabOrder(Button2, Solveur);

    connect(BtnRAZ, &QPushButton::clicked, this, &TForm1::BtnRAZClick);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Solveur, &QPushButton::clicked, this, &TForm1::SolveurClick);

    FormCreate();
}

void TForm1::FormCreate() {
    VideGrille(Grille);
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        const Piece& p = kPieces[i];
        Pions[i] = new TPionTaquin(this, *this, p.x, p.y, p.lettre, p.hauteur, p.largeur);
    }
}

void TForm1::mousePressEvent(QMouseEvent* e) {
    DernierClicX = static_cast<int>(e->position().x());
    DernierClicY = static_cast<int>(e->position().y());
}

void TForm1::closeEvent(QCloseEvent* e) {
    // A slide, a prompt or a playback may be running below this call: they
    // see the flag and stop; the objects live until the event loop is left.
    fermeture_ = true;
    QCoreApplication::quit();
    e->accept();
}

void TForm1::MontreInvite(bool visible) { Label1->setVisible(visible); }
QPoint TForm1::DernierClic() const { return {DernierClicX, DernierClicY}; }
void TForm1::OublieDernierClic() { DernierClicX = -1; }
void TForm1::AjouteLigne(const QString& ligne) { Memo1->Ajoute(ligne); }
qint64 TForm1::Tick() const { return GetTickCount(); }

bool TForm1::TraiteMessages(int attente) {
    if (fermeture_) return false;
    if (attente > 0) {
        // Sleep until an event comes or the time is up, rather than spin.
        QTimer reveil;
        reveil.setSingleShot(true);
        reveil.start(attente);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        ProcessMessages();
    }
    return !fermeture_;
}

void TForm1::BtnRAZClick() {
    if (enLecture_) {
        razDemande_ = true;  // the playback stops after its current slide
        return;
    }
    if (PionOccupe()) return;
    Remise();
}

void TForm1::Remise() {
    Memo1->Vide();
    JeuDepart = kJeuInitial;
    JeuVersGrille(JeuDepart, Grille);
    for (std::size_t i = 0; i < kPieces.size(); ++i) Pions[i]->Place(kPieces[i].x, kPieces[i].y);
}

void TForm1::SolveurClick() {
    if (PionOccupe()) return;
    PionsOccupes occupe;  // no piece click until the playback is over
    enLecture_ = true;
    razDemande_ = false;

    JeuDepart = GrilleVersJeu(Grille);
    Label2->show();
    LblJeu->hide();
    if (TraiteMessages()) {
        if (FrmSolveur) FrmSolveur->ChercheClick();
        else ChercheClick();
        Label2->hide();
        Button2Click();
    }
    Label2->hide();
    LblJeu->show();

    enLecture_ = false;
    if (razDemande_ && !fermeture_) {
        razDemande_ = false;
        Remise();
    }
}

void TForm1::Button2Click() {
    const std::size_t k = SolutionCoups.size() / 2;
    for (std::size_t m = k; m >= 1 && !fermeture_ && !razDemande_; --m) {
        const std::size_t n = k - m + 1;
        const std::string mv = SolutionCoups.substr(2 * m - 2, 2);
        Memo1->Ajoute(QStringLiteral("Etape;%1, action:%2").arg(n).arg(QString::fromLatin1(mv.c_str())));
        for (TPionTaquin* p : Pions)
            if (p->lettre() == mv[0]) p->JoueCoup(TCoup(mv));
        if (fermeture_ || razDemande_) break;
        Sleep(kPauseLecture);
    }
}

}  // namespace vorel
