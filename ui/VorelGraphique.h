// The game window: the board, "RAZ", "Solveur" and the board log.
#pragma once

#include <QPushButton>
#include <QWidget>

#include "PionTaquin.h"
#include "outils.h"

namespace vorel {

// The last mouse-down on the game window's free area, in its coordinates.
extern int DernierClicX;
extern int DernierClicY;

class TForm1 : public QWidget, public HotePion {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    TLabel* Label1;
    TLabel* Label2;
    TLabel* LblJeu;
    QPushButton* BtnRAZ;
    TMemo* Memo1;
    QPushButton* Button2;
    QPushButton* Solveur;

    // HotePion
    void MontreInvite(bool visible) override;
    QPoint DernierClic() const override;
    void OublieDernierClic() override;
    void AjouteLigne(const QString& ligne) override;
    bool TraiteMessages(int attente = 0) override;
    qint64 Tick() const override;

    bool EnLecture() const { return enLecture_; }
    bool Fermeture() const { return fermeture_; }

public slots:
    void BtnRAZClick();
    void SolveurClick();
    void Button2Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;  // FormMouseDown
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void Remise();

    bool enLecture_ = false;    // a solution is being played
    bool razDemande_ = false;   // "RAZ" came during the playback
    bool fermeture_ = false;
};

}  // namespace vorel
