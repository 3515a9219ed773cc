// SPDX-License-Identifier: MIT
// The game's levels and the board of the day: fixed lists drawn from the
// distance table by rules written in niveaux.cpp, the same for every front end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// A calendar date, proleptic Gregorian, years 1 to 9999.
struct Date {
    int annee, mois, jour;
    friend constexpr bool operator==(const Date&, const Date&) = default;
};

// A day of the calendar, of the years 1 to 9999.
bool EstDate(const Date& d);
// The date as AAAA-MM-JJ.
std::string TexteDate(const Date& d);
// The date as the number aaaammjj, the form a day's board is kept and
// handed over in, and back; the number is not checked.
constexpr int AaaaMmJj(const Date& d) { return d.annee * 10000 + d.mois * 100 + d.jour; }
constexpr Date DateDAaaaMmJj(int n) { return {n / 10000, n / 100 % 100, n % 100}; }

// The board of the day has a number: n° 1 on the first day the game had one,
// and one more each day after.
inline constexpr Date kPremierJour{2026, 12, 14};
// The day's number; 0 for an invalid date or one before kPremierJour.
int NumeroDuJour(const Date& d);
// The date of day number n; none for n below 1 or past 9999-12-31.
std::optional<Date> DateDuNumero(int n);
// 0 for Monday to 6 for Sunday; -1 for an invalid date.
int JourDeLaSemaine(const Date& d);

// The week rises: each weekday takes its board among those whose optimum
// lies in its band, Monday's the shortest, Sunday's the longest.
struct Bande {
    int min, max;  // optimum, both included
};
inline constexpr std::array<Bande, 7> kBandesDeLaSemaine{{
    {40, 49}, {50, 59}, {60, 69}, {70, 79}, {80, 89}, {90, 99}, {100, 126},
}};
// How many boards a weekday's band draws from (pieces of one shape alike).
std::size_t TailleDeBande(int jourDeLaSemaine);

// The board of the day for a date from kPremierJour on, the same for every
// one, from the date alone: numero is the day's number, chapitre 0; none for
// an invalid date or one before the first day. In a weekday's band, the
// boards follow one fixed shuffled order, a week each, so that no board
// comes back before the band's every board has been played.
std::optional<Niveau> PlateauDuJour(const Date& d);
inline std::optional<Niveau> PlateauDuJour(int annee, int mois, int jour) { return PlateauDuJour({annee, mois, jour}); }

// A board of the piece set drawn at random among those whose optimum lies
// between min and max (both included, from 1 to the farthest distance),
// the same for the same seed everywhere: numero and chapitre are 0. None
// when no board is that far, or the range is none.
inline constexpr std::uint64_t kGraineMax = 4294967295;  // seeds from 0 to 2^32 - 1
std::optional<Niveau> PlateauAuHasard(int min, int max, std::uint64_t graine);

// Today's date on this machine, in its time zone: the board of the day is
// the player's own day. None when the clock cannot tell.
std::optional<Date> Aujourdhui();

}  // namespace vorel
