// SPDX-License-Identifier: MIT
// The game window: the board, "RAZ", "Solveur" and the board log. It shows
// the game and forwards its events; the rules live in Partie.
#pragma once

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "PionTaquin.h"
#include "Plateau.h"
#include "SolveurVorel.h"
#include "accessibilite.h"
#include "core/partie.h"
#include "outils.h"

namespace vorel {

class TForm1 : public QWidget, private HoteJeu {
    Q_OBJECT
public:
    // The search reports to the solver window's log; its "Cherche" is one
    // of the game's events.
    explicit TForm1(TFrmSolveur& solveur, QWidget* parent = nullptr);
    ~TForm1() override;

    TLabel* Label1;
    TLabel* Label2;
    TLabel* LblJeu;
    QPushButton* BtnRAZ;
    TMemo* Memo1;
    // Never shown: outside the window, so that no one reaches it, not even
    // through the accessibility bus.
    QPushButton* Button2;
    QPushButton* Solveur;
    // The board and its ten pieces, A to J.
    TPlateau* Plateau = nullptr;
    std::array<TPionVue*, kNombrePieces> Plaques{};
    // The sentences said to assistive technology alone (the hint).
    TAnnonce* Annonce = nullptr;

    Partie& Jeu() { return *partie_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;  // FormMouseDown
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // HoteJeu
    void PlacePion(int indice, int left, int top) override;
    void Echeance(std::optional<int> ms) override;
    void MontreEtiquette(Etiquette e, bool visible) override;
    void AjouteLigne(std::string_view ligne) override;
    void VideJournal() override;
    void PionArrive(int indice) override;
    void PlaceCurseur(int x, int y) override;
    void FiguresChangent() override;
    void MontreIndice(const IndiceCoup& indice) override;

    void MontreFocus(bool clavier);

    std::optional<Partie> partie_;
    // The game's clock: fires when the game asked for time, and tells it
    // how much has passed since it asked.
    QTimer* horloge_ = nullptr;
    QElapsedTimer depuis_;
    std::unique_ptr<QPushButton> bouton2_;
    StyleFocusVisible* style_;
};

}  // namespace vorel
