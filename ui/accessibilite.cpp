// SPDX-License-Identifier: MIT
#include "accessibilite.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "PionTaquin.h"
#include "Plateau.h"

namespace vorel {

namespace {

class AccessiblePion : public QAccessibleWidget {
public:
    explicit AccessiblePion(TPionVue* pion) : QAccessibleWidget(pion, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // Queued, as a button's press is: the caller gets its answer at
        // once, not when the move, or its prompt, is over.
        if (action == pressAction())
            QMetaObject::invokeMethod(static_cast<TPionVue*>(widget()), &TPionVue::Presse, Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* Fabrique(const QString& classe, QObject* objet) {
    if (classe == QLatin1String(TPionVue::staticMetaObject.className()))
        return new AccessiblePion(static_cast<TPionVue*>(objet));
    if (classe == QLatin1String(TPlateau::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Grouping);
    if (classe == QLatin1String(TAnnonce::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::AlertMessage);
    return nullptr;
}

}  // namespace

void InstalleAccessibilite() {
    static const bool installe = [] {
        QAccessible::installFactory(Fabrique);
        return true;
    }();
    (void)installe;
}

TAnnonce::TAnnonce(QWidget* fenetre) : QWidget(fenetre) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // One transparent pixel in the corner: a widget of no size is not
    // showing for the bus.
    setGeometry(0, 0, 1, 1);
    hide();
}

void TAnnonce::Dit(const QString& phrase) {
    hide();
    setAccessibleName(phrase);
    show();
    lower();
    QAccessibleEvent alerte(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerte);
}

void AnnonceEtiquette(QWidget* etiquette) {
    QAccessibleEvent annonce(etiquette, QAccessible::Alert);
    QAccessible::updateAccessibility(&annonce);
}

}  // namespace vorel
