// SPDX-License-Identifier: MIT
// What the game needs from the platform it runs on: the one interface that a
// front end implements.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/jeu.h"

namespace vorel {

// The game window's three labels.
enum class Etiquette {
    Label1,  // "Cliquez sur la destination", the destination prompt
    Label2,  // "Patience...", while the solver searches
    LblJeu,  // "Cliquez sur les plaques pour jouer"
};

// A hint: the piece to move next (its rank in kPieces; -1 when there is
// none: at the exit, or without exit), its direction, and the sentence that
// says it.
// H asks in steps, each press the next one on the same board: how the last
// move changed the distance, the piece, its way, then the move itself.
enum class EtapeIndice : std::uint8_t { Tendance, Piece, Sens, Joue };
struct IndiceCoup {
    int pion = -1;
    Direction d = Direction::Droite;
    std::string texte;
    EtapeIndice etape = EtapeIndice::Sens;
    // Whether the step shows the way (d), not only the piece.
    bool AvecSens() const { return pion >= 0 && etape != EtapeIndice::Piece; }
};

class HoteJeu {
public:
    virtual ~HoteJeu() = default;
    // Moves piece i (its rank in kPieces) to (left, top), in the window's
    // client pixels, and marks it for repainting.
    virtual void PlacePion(int indice, int left, int top) = 0;
    // When the game next needs Partie::Avance: in ms from now, 0 as soon as
    // the window has painted what changed; none when it is at rest and
    // needs no time until the next event. Told after every change; the next
    // Avance takes the ms passed since the last time it was told.
    virtual void Echeance(std::optional<int> ms) = 0;
    virtual void MontreEtiquette(Etiquette e, bool visible) = 0;
    // The board log: appends one line, or empties it.
    virtual void AjouteLigne(std::string_view ligne) = 0;
    virtual void VideJournal() = 0;
    // Piece i has come to rest on a cell, after a slide or a jump: what it
    // covers has changed (its description, for a screen reader).
    virtual void PionArrive(int indice) = 0;
    // The keyboard's cell cursor is now on cell (x, y).
    virtual void PlaceCurseur(int x, int y) = 0;

    // Hooks a front end may leave as they are.
    // The figures changed: a move, an undo, a redo, a reset, Ouvre.
    virtual void FiguresChangent() {}
    // The answer to H (Touche::Indice) at rest.
    virtual void MontreIndice([[maybe_unused]] const IndiceCoup& indice) {}
    // A move has just brought the square to the exit (from a board where it
    // was not): coups = CoupsJoues(). parLecture when the solver's playback
    // played it, otherwise the player (a click, a key, an undo or a redo): a
    // front end that keeps results counts only the player's.
    virtual void SortieAtteinte([[maybe_unused]] int coups, [[maybe_unused]] bool parLecture) {}
    // A click on piece i moved nothing and asked nothing: no way was free.
    virtual void PionBloque([[maybe_unused]] int indice) {}
    // The playback's progress: (0, total) as it starts, the moves played
    // after each, (0, 0) once it is over.
    virtual void LectureAvance([[maybe_unused]] int joues, [[maybe_unused]] int total) {}
    // A tap (Partie::Tape) on piece i that can go two ways, a and b: the
    // prompt waits with no time limit, without the window's label; pion -1
    // when it is over.
    virtual void InviteDoigt([[maybe_unused]] int pion, [[maybe_unused]] Direction a,
                             [[maybe_unused]] Direction b) {}
};

}  // namespace vorel
