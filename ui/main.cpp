// SPDX-License-Identifier: MIT
// Vorel: the sliding-block puzzle and its solver.
#include <QApplication>

#include "SolveurVorel.h"
#include "VorelGraphique.h"
#include "bureau.h"
#include "solveur/solveur.h"

int main(int argc, char** argv) {
    vorel::InitialiseSolveur();
    vorel::GardeAffichage garde;
    QApplication app(argc, argv);
    garde.Termine();
    vorel::DeclareApplication();
    vorel::TFrmSolveur frmSolveur;  // hidden: its log fills in the background
    vorel::TForm1 form1(frmSolveur);
    vorel::FinExterieure fin(form1);
    form1.show();
    return app.exec();
}
