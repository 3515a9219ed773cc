// SPDX-License-Identifier: MIT
#include "Plateau.h"

#include <QKeyEvent>
#include <QPainter>

#include "core/fenetre.h"
#include "core/textes.h"
#include "outils.h"

namespace vorel {

namespace {

constexpr int kCellule = TPionTaquin::kCellule;

// A frame of one cell, black outside and white inside, so that it shows on
// every piece's colour and on the window's background; above the pieces,
// and never in the way of a click.
class CadreCurseur : public QWidget {
public:
    explicit CadreCurseur(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("curseur"));
        resize(kCellule, kCellule);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
    }
};

}  // namespace

TPlateau::TPlateau(QWidget* fenetre, Partie& partie) : QWidget(fenetre), partie_(partie), curseur_(new CadreCurseur(this)) {
    setGeometry(Rect(kCadrePlateau));
    // Reached by Tab only: a mouse player's clicks keep their old ways.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(Texte(kNomPlateau));
    const Case c = partie.Curseur();
    PlaceCurseur(c.x, c.y);
}

void TPlateau::PlaceCurseur(int x, int y) {
    curseur_->move((x - 1) * kCellule, (y - 1) * kCellule);
    curseur_->raise();
}

void TPlateau::keyPressEvent(QKeyEvent* e) {
    Touche t{};
    switch (e->key()) {
        case Qt::Key_Right: t = Touche::Droite; break;
        case Qt::Key_Left: t = Touche::Gauche; break;
        case Qt::Key_Down: t = Touche::Bas; break;
        case Qt::Key_Up: t = Touche::Haut; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: t = Touche::Entree; break;
        case Qt::Key_Escape: t = Touche::Echap; break;
        default: QWidget::keyPressEvent(e); return;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    partie_.ToucheClavier(t);
}

// Clicks on the free cells belong to the window (the prompt's answer).
void TPlateau::mousePressEvent(QMouseEvent* e) { e->ignore(); }

void TPlateau::Clavier(bool clavier) {
    clavier_ = clavier;
    curseur_->raise();
    curseur_->setVisible(clavier_ && hasFocus());
}

void TPlateau::focusInEvent(QFocusEvent* e) {
    curseur_->raise();
    curseur_->setVisible(clavier_);
    QWidget::focusInEvent(e);
}

void TPlateau::focusOutEvent(QFocusEvent* e) {
    curseur_->hide();
    QWidget::focusOutEvent(e);
}

}  // namespace vorel
