// Vorel: the sliding-block puzzle and its solver.
#include <QApplication>

#include "SolveurVorel.h"
#include "VorelGraphique.h"
#include "solveur/solveur.h"

int main(int argc, char** argv) {
    vorel::InitialiseSolveur();
    QApplication app(argc, argv);
    vorel::TFrmSolveur frmSolveur;  // hidden: its log fills in the background
    vorel::TForm1 form1(frmSolveur);
    form1.show();
    return app.exec();
}
