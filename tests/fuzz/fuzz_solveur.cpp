// libFuzzer target: any text through the position check, the move generators
// and the search.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/pieces.h"
#include "board/verification.h"
#include "solveur/coups.h"
#include "solveur/recherche.h"

using namespace vorel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 64) return 0;
    const bool verbose = (data[0] & 1) != 0;
    const std::string_view texte(reinterpret_cast<const char*>(data + 1), size - 1);
    VerifiePosition(texte);
    // Like every copy of a position, the search's start is cut to 20 characters.
    const TJeu jeu(texte);
    const auto erreur = VerifiePosition(jeu.vue());

    JournalMemoire journal;
    SortieSolveur sortie(journal, verbose);
    auto ajoute = [&](const TJeu& j, const TJeu& p, TCoup c) {
        // A successor keeps the letters and the two empty cells of a board.
        if (!erreur && (p != jeu || VerifiePosition(j.vue()) || c.lettre() == 0)) __builtin_trap();
    };
    for (const Piece& p : kPieces) {
        switch (p.genre()) {
            case Genre::Simple: CoupsSimple(p.lettre, jeu, ajoute, sortie); break;
            case Genre::Vertical: CoupsVertical(p.lettre, jeu, ajoute, sortie); break;
            case Genre::Horizontal: CoupsHorizontal(p.lettre, jeu, ajoute, sortie); break;
            case Genre::Carre: CoupsCarre(p.lettre, jeu, ajoute, sortie); break;
        }
    }

    journal.vide();
    TRecherche recherche(jeu, sortie);
    const std::string coups = recherche.Execute();
    if (erreur && !coups.empty()) __builtin_trap();
    return 0;
}
