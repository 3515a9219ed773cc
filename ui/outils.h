// SPDX-License-Identifier: MIT
// The few window pieces the game needs on top of Qt Widgets.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QWidget>

#include <string_view>

#include "core/fenetre.h"

namespace vorel {

// A rectangle outlined by a one-pixel black pen and filled by a solid brush,
// which reports clicks of the left button.
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent);
    void setBrushColor(const QColor& c);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QColor brush_ = Qt::white;
    bool presse_ = false;
};

// A label that keeps the clicks made on it: they do not reach the window.
class TLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// A multi-line text box seen as a list of lines that grows at the end.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent);
    void Ajoute(const QString& ligne);
    // Appends many lines at once, given joined by '\n': one layout pass
    // instead of one per line.
    void AjouteTexte(const QString& lignes);
    void Vide();

protected:
    bool event(QEvent* e) override;

private:
    static constexpr qsizetype kLignesParBloc = 256;
    bool vide_ = false;  // no line at all, which a text document cannot show
};

// The platform's style, with the focus frame drawn on whatever holds the
// focus once the keyboard has been used, and never since a mouse press: a
// mouse player sees no frame, a keyboard player always sees where a key goes.
class StyleFocusVisible : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    void MontreFocus(bool clavier) { clavier_ = clavier; }
    bool FocusMontre() const { return clavier_; }
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override;
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override;
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override;

private:
    bool clavier_ = false;
};

// The core's texts (UTF-8) and rectangles (core/fenetre.h), as Qt takes them.
QString Texte(std::string_view t);
QRect Rect(const Cadre& r);

// A font asked for by name, with a fallback of the same kind where the name
// does not exist; height in pixels.
QFont Police(const QString& nom, int pixels, QFont::StyleHint genre);

}  // namespace vorel
