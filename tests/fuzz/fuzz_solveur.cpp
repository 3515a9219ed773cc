// SPDX-License-Identifier: MIT
// libFuzzer target: any text through the position check, the plain move
// generators of the tests, the search and the distance table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/pieces.h"
#include "board/verification.h"
#include "solveur/distances.h"
#include "solveur/solveur.h"
#include "tests/generateurs.h"
#include "tests/journal_memoire.h"

using namespace vorel;

namespace {

// A message may quote the text, but only as UTF-8 without controls: never
// a raw byte of the input that a terminal would act on.
bool MessageSain(const std::optional<std::string>& m) {
    if (!m) return true;
    const std::string& t = *m;
    for (std::size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b < 0x20 || b == 0x7f) return false;
        // Continuation bytes that follow a lead byte.
        const std::size_t n = b < 0x80 ? 0 : b < 0xC2 ? 9 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF5 ? 3 : 9;
        if (n == 9 || i + n >= t.size()) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 64) return 0;
    const bool verbose = (data[0] & 1) != 0;
    const std::string_view texte(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!MessageSain(VerifiePosition(texte))) __builtin_trap();
    // Like every copy of a position, the search's start is cut to 20 characters.
    const TJeu jeu(texte);
    const auto erreur = VerifiePosition(jeu.vue());

    JournalMemoire journal;
    SortieSolveur sortie(journal, verbose);
    auto ajoute = [&](const TJeu& j, const TJeu& p, TCoup c) {
        // A successor keeps the letters and the two empty cells of a board.
        if (!erreur && (p != jeu || VerifiePosition(j.vue()) || c.lettre() == 0)) __builtin_trap();
    };
    for (const Piece& p : kPieces) CoupsDePiece(p, jeu, ajoute, sortie);

    journal.vide();
    const std::vector<TCoup> coups = Cherche(jeu, journal, verbose);
    if (erreur && !coups.empty()) __builtin_trap();

    // The table reads any text without harm, gives a path for boards only,
    // and on a board answers as the search: a path of as many moves as the
    // distance, and the same one.
    const TableDistances& table = TableDistances::Instance();
    const int distance = table.Distance(jeu);
    const std::vector<TCoup> chemin = table.Coups(jeu);
    const TCoup prochain = table.ProchainCoup(jeu);
    if (prochain != (chemin.empty() ? TCoup{} : chemin.front())) __builtin_trap();
    if (erreur && !chemin.empty()) __builtin_trap();
    if (!erreur) {
        if (chemin.size() != static_cast<std::size_t>(distance < 0 ? 0 : distance)) __builtin_trap();
        if (chemin != coups) __builtin_trap();
    }
    return 0;
}
