// SPDX-License-Identifier: MIT
#include "outils.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

namespace vorel {

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::setBrushColor(const QColor& c) {
    brush_ = c;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), brush_);
    p.setPen(QPen(Qt::black, 0));  // cosmetic: one pixel
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TShape::mousePressEvent(QMouseEvent* e) {
    presse_ = e->button() == Qt::LeftButton;
    e->accept();
}

void TShape::mouseReleaseEvent(QMouseEvent* e) {
    const bool clic = presse_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    presse_ = false;
    e->accept();
    if (clic) emit clicked();
}

void TLabel::mousePressEvent(QMouseEvent* e) { e->accept(); }

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);  // Tab moves on to the next control
}

bool TMemo::event(QEvent* e) {
    // Undo is off: the box has nothing of its own to take back, so it leaves
    // these keys to the window's shortcuts (the game's moves).
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) {
            e->ignore();
            return false;
        }
    }
    return QPlainTextEdit::event(e);
}

void TMemo::Ajoute(const QString& ligne) { AjouteTexte(ligne); }

void TMemo::AjouteTexte(const QString& texte) {
    // A text document pays dearly for every paragraph: a verbose search
    // writes about 800,000 lines. Lines are grouped in paragraphs of
    // kLignesParBloc, broken inside by line separators, which show alike.
    QString lignes = texte;
    qsizetype n = 0;
    for (QChar& c : lignes)
        if (c == QLatin1Char('\n') && ++n % kLignesParBloc != 0) c = QChar::LineSeparator;
    if (vide_) {
        // The document's one empty block becomes the first line.
        setPlainText(lignes);
        vide_ = false;
    } else {
        appendPlainText(lignes);
    }
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TMemo::Vide() {
    clear();
    vide_ = true;
}

namespace {

// Marks the option, for the time of one drawing, as shown after a focus
// change by key when the keyboard is in use, and as not so otherwise: the
// style draws its focus frame on the one and not on the other.
class FocusMarque {
public:
    FocusMarque(const QStyleOption* o, bool clavier)
        : o_(const_cast<QStyleOption*>(o)), avant_(o ? o->state : QStyle::State{}) {
        if (!o_) return;
        if (clavier && (o_->state & QStyle::State_HasFocus)) o_->state |= QStyle::State_KeyboardFocusChange;
        else o_->state &= ~QStyle::State_KeyboardFocusChange;
    }
    ~FocusMarque() {
        if (o_) o_->state = avant_;
    }
    FocusMarque(const FocusMarque&) = delete;
    FocusMarque& operator=(const FocusMarque&) = delete;

private:
    QStyleOption* o_;
    QStyle::State avant_;
};

}  // namespace

void StyleFocusVisible::drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const {
    const FocusMarque m(o, clavier_);
    QProxyStyle::drawPrimitive(e, o, p, w);
}

void StyleFocusVisible::drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const {
    const FocusMarque m(o, clavier_);
    QProxyStyle::drawControl(e, o, p, w);
}

void StyleFocusVisible::drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                                           const QWidget* w) const {
    const FocusMarque m(o, clavier_);
    QProxyStyle::drawComplexControl(c, o, p, w);
}

QString Texte(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

QRect Rect(const Cadre& r) { return {r.left, r.top, r.width, r.height}; }

QFont Police(const QString& nom, int pixels, QFont::StyleHint genre) {
    QFont f(nom);
    f.setStyleHint(genre);
    if (genre == QFont::TypeWriter) f.setFixedPitch(true);
    f.setPixelSize(pixels);
    return f;
}

}  // namespace vorel
