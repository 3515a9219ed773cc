// SPDX-License-Identifier: MIT
#include "VorelGraphique.h"

#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>

#include "accessibilite.h"
#include "core/fenetre.h"
#include "core/textes.h"

namespace vorel {

namespace {

TLabel* NouveauLabel(QWidget* parent, const QString& texte, QRect r, int pixels, const QColor& couleur) {
    auto* l = new TLabel(texte, parent);
    l->setFont(Police(QStringLiteral("MS Sans Serif"), pixels, QFont::SansSerif));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    l->setGeometry(r);
    // Sized to its text, as the fallback font may be wider than the one asked for.
    l->resize(std::max(r.width(), l->sizeHint().width()), std::max(r.height(), l->sizeHint().height()));
    return l;
}

QPushButton* NouveauBouton(QWidget* parent, const QString& texte, QRect r) {
    auto* b = new QPushButton(texte, parent);
    b->setGeometry(r);
    return b;
}

}  // namespace

TForm1::TForm1(TFrmSolveur& solveur, QWidget* parent) : QWidget(parent) {
    setWindowTitle(Texte(kTitreFenetre));
    move(16, 94);
    // The client area that holds every control as placed (587 x 400 with a
    // window frame).
    setFixedSize(kLargeurFenetre, kHauteurFenetre);
    setFont(Police(QStringLiteral("MS Sans Serif"), 11, QFont::SansSerif));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, fond.color(QPalette::Button));  // button face
    setPalette(fond);
    setAutoFillBackground(true);

    Label1 = NouveauLabel(this, Texte(TexteControle(Controle::Label1)), Rect(CadreDe(Controle::Label1)), 21, Qt::red);
    Label1->hide();
    // What a screen reader announces: its user answers with the keys.
    Label1->setAccessibleName(Texte(kInviteAccessible));
    Label2 = NouveauLabel(this, Texte(TexteControle(Controle::Label2)), Rect(CadreDe(Controle::Label2)), 21, Qt::red);
    Label2->hide();
    LblJeu = NouveauLabel(this, Texte(TexteControle(Controle::LblJeu)), Rect(CadreDe(Controle::LblJeu)), 16,
                          palette().color(QPalette::WindowText));

    BtnRAZ = NouveauBouton(this, Texte(TexteControle(Controle::BtnRAZ)), Rect(CadreDe(Controle::BtnRAZ)));
    Memo1 = new TMemo(this);
    Memo1->setGeometry(Rect(CadreDe(Controle::Memo1)));
    Memo1->setFont(Police(QStringLiteral("Lucida Console"), 16, QFont::TypeWriter));
    QStringList ouverture;
    for (std::string_view l : kOuvertureJournal) ouverture << Texte(l);
    Memo1->setPlainText(ouverture.join(QLatin1Char('\n')));
    Memo1->setAccessibleName(Texte(kNomJournal));
    // A widget without a parent gets no window until shown: no tab stop, no
    // place in the accessibility tree.
    bouton2_ = std::make_unique<QPushButton>(Texte(TexteControle(Controle::Button2)));
    Button2 = bouton2_.get();
    Button2->setGeometry(Rect(CadreDe(Controle::Button2)));
    Solveur = NouveauBouton(this, Texte(TexteControle(Controle::Solveur)), Rect(CadreDe(Controle::Solveur)));
    setTabOrder(BtnRAZ, Memo1);
    setTabOrder(Memo1, Solveur);
    InstalleAccessibilite();

    horloge_ = new QTimer(this);
    horloge_->setSingleShot(true);
    horloge_->setTimerType(Qt::PreciseTimer);
    connect(horloge_, &QTimer::timeout, this,
            [this] { partie_->Avance(static_cast<int>(std::min<qint64>(depuis_.elapsed(), 1 << 30))); });
    // FormCreate: the game stands its pieces on the board, then each gets its
    // rectangle on the window.
    partie_.emplace(static_cast<HoteJeu&>(*this), static_cast<FenetreSolveur&>(solveur));
    Plateau = new TPlateau(this, *partie_);
    for (std::size_t i = 0; i < Plaques.size(); ++i)
        Plaques[i] = new TPionVue(Plateau, *partie_, static_cast<int>(i));
    const Case curseur = partie_->Curseur();
    Plateau->PlaceCurseur(curseur.x, curseur.y);  // above the pieces
    setTabOrder(Solveur, Plateau);  // the board is the last stop
    Annonce = new TAnnonce(this);
    FiguresChangent();

    // Taking moves back and playing them again, from anywhere in the window.
    const auto raccourci = [this](QKeySequence touches, Touche t) {
        auto* r = new QShortcut(touches, this);
        connect(r, &QShortcut::activated, this, [this, t] { partie_->ToucheClavier(t); });
    };
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Z), Touche::Annule);
    raccourci(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Touche::Refait);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Y), Touche::Refait);
    // The hint; the log, where H is a letter typed, keeps it.
    raccourci(QKeySequence(Qt::Key_H), Touche::Indice);

    // Focus shows once the keyboard is used, on whatever holds it, as a
    // browser's :focus-visible: never at start-up nor after a mouse press.
    style_ = new StyleFocusVisible();
    style_->setParent(this);
    for (QWidget* w : findChildren<QWidget*>()) w->setStyle(style_);
    // Keys and presses are seen before the control they go to.
    qApp->installEventFilter(this);

    connect(BtnRAZ, &QPushButton::clicked, this, [this] { partie_->BtnRAZClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { partie_->Button2Click(); });
    connect(Solveur, &QPushButton::clicked, this, [this] { partie_->SolveurClick(); });
    connect(solveur.Cherche, &QPushButton::clicked, this, [this] { partie_->ChercheClick(); });
}

TForm1::~TForm1() { qApp->removeEventFilter(this); }

void TForm1::mousePressEvent(QMouseEvent* e) {
    partie_->FormMouseDown(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
}

namespace {

// The answers the prompt takes from the keyboard, wherever the focus is.
std::optional<Touche> ReponseInvite(const QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    switch (k->key()) {
        case Qt::Key_Right: return Touche::Droite;
        case Qt::Key_Left: return Touche::Gauche;
        case Qt::Key_Down: return Touche::Bas;
        case Qt::Key_Up: return Touche::Haut;
        case Qt::Key_Escape: return Touche::Echap;
        default: return std::nullopt;
    }
}

bool ToucheModificatrice(int touche) {
    switch (touche) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R: return true;
        default: return false;
    }
}

}  // namespace

bool TForm1::eventFilter(QObject* objet, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::FocusIn)
        return false;
    const auto* w = qobject_cast<QWidget*>(objet);
    if (w == nullptr || w->window() != this) return false;
    if (type == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // A shortcut's Ctrl, Alt or Meta is no sign of a keyboard player.
        if (!ToucheModificatrice(k->key()) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            MontreFocus(true);
        // The prompt takes the arrows and Escape wherever the focus is: a
        // piece pressed through a screen reader leaves it where it was.
        if (partie_->etat() == Etat::Invite) {
            if (const std::optional<Touche> t = ReponseInvite(k)) {
                partie_->ToucheClavier(*t);
                e->accept();
                return true;
            }
        }
    } else if (type == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason)
            MontreFocus(true);
    } else {
        MontreFocus(false);
    }
    return false;
}

void TForm1::MontreFocus(bool clavier) {
    if (style_->FocusMontre() == clavier) return;
    style_->MontreFocus(clavier);
    Plateau->Clavier(clavier);
    if (QWidget* f = focusWidget()) f->update();
}

void TForm1::closeEvent(QCloseEvent* e) {
    // A slide, a prompt or a playback under way stops where it is.
    partie_->Ferme();
    QCoreApplication::quit();
    e->accept();
}

void TForm1::PlacePion(int indice, int left, int top) {
    TPionVue* p = Plaques[static_cast<std::size_t>(indice)];
    p->Place(left, top);
    p->update();
}

void TForm1::PionArrive(int indice) { Plaques[static_cast<std::size_t>(indice)]->Decrit(); }

void TForm1::PlaceCurseur(int x, int y) { Plateau->PlaceCurseur(x, y); }

void TForm1::FiguresChangent() {
    if (Plateau) Plateau->setAccessibleDescription(QString::fromStdString(TexteDistance(partie_->Distance())));
}

void TForm1::MontreIndice(const IndiceCoup& indice) {
    // The game has put the cursor on the piece; the board shows it once it
    // has the keyboard. H is a key, even where a mouse press hid the frame
    // and the shortcut leaves no key press to notice.
    if (indice.pion >= 0) {
        MontreFocus(true);
        Plateau->setFocus(Qt::ShortcutFocusReason);
    }
    Annonce->Dit(QString::fromStdString(indice.texte));
}

void TForm1::Echeance(std::optional<int> ms) {
    if (!ms) {
        horloge_->stop();
        return;
    }
    depuis_.start();
    // 0: once the event loop has painted what changed ("Patience...").
    horloge_->start(*ms);
}

void TForm1::MontreEtiquette(Etiquette e, bool visible) {
    TLabel* l = e == Etiquette::Label1 ? Label1 : e == Etiquette::Label2 ? Label2 : LblJeu;
    l->setVisible(visible);
    if (visible && l != LblJeu) AnnonceEtiquette(l);
}

void TForm1::AjouteLigne(std::string_view ligne) {
    Memo1->Ajoute(Texte(ligne));
}

void TForm1::VideJournal() { Memo1->Vide(); }

}  // namespace vorel
