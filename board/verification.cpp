#include "verification.h"

#include <array>

#include "jeu.h"
#include "pieces.h"

namespace vorel {

namespace {

std::string Forme(const Piece& p) {
    switch (p.genre()) {
        case Genre::Simple: return "une case";
        case Genre::Vertical: return "1 case de large sur 2 de haut";
        case Genre::Horizontal: return "2 cases de large sur 1 de haut";
        case Genre::Carre: break;
    }
    return "2 cases de large sur 2 de haut";
}

}  // namespace

std::optional<std::string> VerifiePosition(std::string_view texte) {
    if (texte.size() != kCases)
        return "la position doit compter 20 caractères, elle en compte " + std::to_string(texte.size());

    std::array<int, kNombrePieces> compte{};
    int vides = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == kVide) {
            ++vides;
        } else if (PieceDeLettre(c) != nullptr) {
            ++compte[static_cast<std::size_t>(c - 'A')];
        } else {
            const unsigned char u = static_cast<unsigned char>(c);
            const std::string vu = (u >= 0x20 && u < 0x7f) ? "« " + std::string(1, c) + " »"
                                                          : "de code " + std::to_string(u);
            return "caractère " + vu + " interdit en position " + std::to_string(i + 1) +
                   " (seuls * et les lettres A à J sont admis)";
        }
    }
    if (vides != 2)
        return "la position doit avoir 2 cases vides (*), elle en a " + std::to_string(vides);

    for (const Piece& p : kPieces) {
        const std::size_t premier = texte.find(p.lettre);
        if (premier == std::string_view::npos) return std::string("la pièce ") + p.lettre + " manque";
        const int x = static_cast<int>(premier) % kColonnes + 1;
        const int y = static_cast<int>(premier) / kColonnes + 1;
        bool forme = x + p.largeur - 1 <= kColonnes && y + p.hauteur - 1 <= kLignes &&
                     compte[static_cast<std::size_t>(p.lettre - 'A')] == p.largeur * p.hauteur;
        for (int dy = 0; forme && dy < p.hauteur; ++dy)
            for (int dx = 0; forme && dx < p.largeur; ++dx)
                forme = texte[static_cast<std::size_t>(IndexCase(x + dx, y + dy))] == p.lettre;
        if (!forme)
            return std::string("la pièce ") + p.lettre + " doit couvrir " + Forme(p) + " d'un seul tenant";
    }
    return std::nullopt;
}

}  // namespace vorel
