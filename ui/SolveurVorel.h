// SPDX-License-Identifier: MIT
// The solver window: the solver log, "Cherche" and "Verbose". Created hidden.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

#include "core/fenetre_solveur.h"
#include "outils.h"

namespace vorel {

class TFrmSolveur : public QWidget, public FenetreSolveur {
    Q_OBJECT
public:
    explicit TFrmSolveur(QWidget* parent = nullptr);

    TMemo* Memo1;
    QPushButton* Cherche;
    QCheckBox* CheckBox1;

private:
    void AjouteBloc(std::string_view lignes) override;
};

}  // namespace vorel
