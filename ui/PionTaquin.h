// The on-screen piece, the game's board Grille and the ten pieces Pions.
#pragma once

#include <QString>
#include <array>

#include "board/grille.h"
#include "board/pieces.h"
#include "outils.h"

namespace vorel {

// What a piece needs from the window it stands on.
class HotePion {
public:
    virtual ~HotePion() = default;
    // The destination prompt "Cliquez sur la destination".
    virtual void MontreInvite(bool visible) = 0;
    // The last mouse-down on the window's free area; x is -1 when none came
    // since OublieDernierClic.
    virtual QPoint DernierClic() const = 0;
    virtual void OublieDernierClic() = 0;
    // The board log.
    virtual void AjouteLigne(const QString& ligne) = 0;
    // Processes pending events, first waiting up to attente ms for one when
    // attente > 0. False once the window is closing: the caller gives up.
    virtual bool TraiteMessages(int attente = 0) = 0;
    virtual qint64 Tick() const = 0;
};

class TPionTaquin;

// The game's board; the pieces write their letters into it.
extern TGrille Grille;
// The ten pieces, A to J.
extern std::array<TPionTaquin*, kNombrePieces> Pions;

// True while a piece slides or asks for its destination, or while the
// window plays a solution: clicks on pieces and buttons are then ignored, so
// that no two moves ever overlap.
bool PionOccupe();

// Marks the pieces busy for its lifetime.
class PionsOccupes {
public:
    PionsOccupes();
    ~PionsOccupes();
    PionsOccupes(const PionsOccupes&) = delete;
    PionsOccupes& operator=(const PionsOccupes&) = delete;
};

class TPionTaquin : public TShape {
    Q_OBJECT
public:
    static constexpr int kCellule = 50;     // pixels per cell
    static constexpr int kPasGlissement = 50;
    static constexpr int kDelaiInvite = 3000;  // ms

    TPionTaquin(QWidget* owner, HotePion& hote, int x, int y, char lettre, int hauteur, int largeur);

    int x() const { return x_; }
    int y() const { return y_; }
    char lettre() const { return lettre_; }
    Genre genre() const { return genre_; }
    // The move to play instead of asking; empty but during playback.
    TCoup CoupForce;

    // Puts the piece on a cell at once, without a slide (the reset).
    void Place(int x, int y);

    // The click handler: moves the piece if it can, then logs the board.
    void Clic();
    // Clic with the direction given by the move, as the playback does.
    void JoueCoup(TCoup coup);
    void BougeSimple();
    void BougeVertical();
    void BougeHorizontal();
    void BougeCarre();
    // Asks the player to click the destination; returns false when no usable
    // click came within the delay.
    bool ChoisitDestination(Direction& d);
    // Appends the board picture of Grille to the board log.
    void AfficheGrille();

    bool Libre(Direction d) const;

private slots:
    void SurClic();

private:
    void Bouge(bool peutDemander);
    void Glisse(Direction d);

    HotePion& hote_;
    int x_, y_;
    int largeur_, hauteur_;
    char lettre_;
    Genre genre_;
};

}  // namespace vorel
