// SPDX-License-Identifier: MIT
// The game's levels and the board of the day: fixed lists drawn from the
// distance table by rules written in niveaux.cpp, the same for every front end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "board/jeu.h"

namespace vorel {

struct Niveau {
    int numero;    // 1..N, in the list's order; 0 for the board of the day
    int chapitre;  // 1..C, rising optimum; 0 for the board of the day
    TJeu jeu;      // the board, lettered as the game letters its pieces
    int optimum;   // its exact distance to the exit (TableDistances)
};

// The levels, built once (thread-safe) from the distance table.
const std::vector<Niveau>& Niveaux();
// Both lists (the levels, the candidates of the board of the day) built a
// slice at a time, for a thread that must keep answering: each call goes at
// most `arrangements` arrangements of the big pieces (15 boards each) further
// and says whether there is nothing left for it to do: the lists complete,
// or their build taken over by a first call of Niveaux() or PlateauDuJour()
// (which finishes it; later calls build nothing).
bool PoursuitNiveaux(std::size_t arrangements);
// The number of levels, known without building them.
int NombreNiveaux();
// The number of chapters, and the French name of chapter c (1..NombreChapitres),
// e.g. « Chapitre 1 : premiers pas »; empty for any other number.
int NombreChapitres();
std::string NomChapitre(int chapitre);

// The board of the day for a calendar date (proleptic Gregorian, years 1 to
// 9999); std::nullopt for an invalid date. numero and chapitre are 0.
std::optional<Niveau> PlateauDuJour(int annee, int mois, int jour);

// Today's date on this machine, in its time zone: the board of the day is
// the player's own day. None when the clock cannot tell.
struct Date {
    int annee, mois, jour;
};
std::optional<Date> Aujourdhui();
inline std::optional<Niveau> PlateauDuJour(const Date& d) { return PlateauDuJour(d.annee, d.mois, d.jour); }

// The date's day in its year, 0 for the 1st of January; -1 for an invalid date.
int JourDeLAnnee(int annee, int mois, int jour);

}  // namespace vorel
