// The solver window: the solver log, "Cherche" and "Verbose". Created hidden.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "outils.h"
#include "solveur/journal.h"

namespace vorel {

class TFrmSolveur : public QWidget, private JournalSolveur {
    Q_OBJECT
public:
    explicit TFrmSolveur(QWidget* parent = nullptr);
    ~TFrmSolveur() override;

    TMemo* Memo1;
    QPushButton* Cherche;
    QCheckBox* CheckBox1;

public slots:
    // Runs the search on JeuDepart.
    void ChercheClick();
    void CheckBox1Click();

private:
    // The search's lines are gathered and handed to the text box in one
    // block when it ends: a verbose search writes about 800,000.
    void Ajoute(std::string_view ligne) override;
    void Termine() override;

    std::string attente_;  // lines not yet shown, joined by '\n'
    std::size_t enAttente_ = 0;
};

// The solver window of the running program.
extern TFrmSolveur* FrmSolveur;

}  // namespace vorel
