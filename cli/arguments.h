// SPDX-License-Identifier: MIT
// What vorel-solveur and vorel make alike of their arguments: the date of
// --du-jour, and an argument repeated in a message only when it is plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "solveur/niveaux.h"

namespace vorel::cli {

// The day of --du-jour: the date, or why there is none, in French (without
// the program's name).
struct JourDemande {
    std::optional<Date> date;
    std::string refus;
};

// A day of the calendar that has a board of the day: from n° 1 on.
inline JourDemande Numerote(const Date& d) {
    if (NumeroDuJour(d) > 0) return {d, {}};
    return {std::nullopt, "aucun plateau du jour avant le n° 1, le " + TexteDate(kPremierJour)};
}

// The date given as AAAA-MM-JJ, or without one today's (none when the clock
// cannot tell). The date given is not repeated: it may hold anything,
// terminal controls too.
inline JourDemande LitJour(const std::optional<std::string_view>& donnee, const std::optional<Date>& aujourdhui) {
    if (!donnee) {
        if (!aujourdhui) return {std::nullopt, "la date du jour est inconnue ; donnez-la : --du-jour AAAA-MM-JJ"};
        // A clock set past the calendar's end: the date is the machine's,
        // not a malformed argument.
        if (!EstDate(*aujourdhui))
            return {std::nullopt, "la date du jour, en l'an " + std::to_string(aujourdhui->annee) +
                                      ", sort du calendrier du jeu (de l'an 0001 à 9999) ; donnez-en une : --du-jour "
                                      "AAAA-MM-JJ"};
        return Numerote(*aujourdhui);
    }
    const std::string_view t = *donnee;
    Date d{0, 0, 0};
    const auto chiffres = [&](std::size_t debut, std::size_t n, int& valeur) {
        valeur = 0;
        for (std::size_t k = debut; k < debut + n; ++k) {
            if (t[k] < '0' || t[k] > '9') return false;
            valeur = 10 * valeur + (t[k] - '0');
        }
        return true;
    };
    if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !chiffres(0, 4, d.annee) || !chiffres(5, 2, d.mois) ||
        !chiffres(8, 2, d.jour) || !EstDate(d))
        return {std::nullopt, "date refusée : attendu AAAA-MM-JJ, un jour du calendrier, de l'an 0001 à 9999"};
    return Numerote(d);
}

// " : " and the argument, to end a message, when it is printable ASCII and
// short; nothing otherwise, so that no terminal control given as an argument
// reaches the terminal.
inline std::string EnFinDeMessage(std::string_view argument) {
    constexpr std::size_t kLongueurMax = 64;
    if (argument.empty() || argument.size() > kLongueurMax) return {};
    for (const char c : argument)
        if (c < '!' || c > '~') return {};
    return " : " + std::string(argument);
}

}  // namespace vorel::cli
