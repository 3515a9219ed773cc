// SPDX-License-Identifier: MIT
#include "verification.h"

#include <array>
#include <cstdint>
#include <vector>

#include "jeu.h"
#include "pieces.h"

namespace vorel {

namespace {

// One character of a UTF-8 text, or one byte that does not start a valid
// sequence (valide false, code is the byte).
struct Caractere {
    char32_t code;
    bool valide;
    std::string_view octets;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
Caractere Suivant(std::string_view t, std::size_t i) {
    const auto octet = [&](std::size_t k) { return static_cast<std::uint8_t>(t[k]); };
    const std::uint8_t b = octet(i);
    const Caractere invalide{b, false, t.substr(i, 1)};
    if (b < 0x80) return {b, true, t.substr(i, 1)};
    int n = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 1, code = b & 0x1Fu, minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 2, code = b & 0x0Fu, minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 3, code = b & 0x07u, minimum = 0x10000;
    } else {
        return invalide;
    }
    if (t.size() - i <= static_cast<std::size_t>(n)) return invalide;
    for (int k = 1; k <= n; ++k) {
        const std::uint8_t c = octet(i + static_cast<std::size_t>(k));
        if ((c & 0xC0u) != 0x80u) return invalide;
        code = (code << 6) | (c & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return invalide;
    return {code, true, t.substr(i, static_cast<std::size_t>(n) + 1)};
}

std::vector<Caractere> Caracteres(std::string_view t) {
    std::vector<Caractere> v;
    for (std::size_t i = 0; i < t.size();) {
        v.push_back(Suivant(t, i));
        i += v.back().octets.size();
    }
    return v;
}

// Characters that would be invisible, would move the cursor or would change
// how a terminal shows what follows: controls, format characters,
// combining marks, separators other than the plain space.
bool Affichable(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD) return false;
    if (c >= 0x300 && c <= 0x36F) return false;
    if ((c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F))
        return false;
    if (c == 0x3000 || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF)) return false;
    if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) return false;
    return true;
}

std::string Montre(const Caractere& c) {
    if (!c.valide) return "octet de code " + std::to_string(c.code) + " (UTF-8 invalide)";
    if (Affichable(c.code)) return "caractère « " + std::string(c.octets) + " »";
    if (c.code < 0x80) return "caractère de code " + std::to_string(c.code);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string h;
    for (char32_t v = c.code; v != 0 || h.size() < 4; v >>= 4) h.insert(h.begin(), kHex[v & 0xFu]);
    return "caractère de code U+" + h;
}

// Characters in a text, each invalid byte counting as one.
std::size_t CompteCaracteres(std::string_view texte) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < texte.size(); i += Suivant(texte, i).octets.size()) ++n;
    return n;
}

std::string Forme(const Piece& p) {
    switch (p.genre()) {
        case Genre::Simple: return "une case";
        case Genre::Vertical: return "1 case de large sur 2 de haut";
        case Genre::Horizontal: return "2 cases de large sur 1 de haut";
        case Genre::Carre: break;
    }
    return "2 cases de large sur 2 de haut";
}

// "A", "A et B", "A, B et C".
std::string Enumere(const std::string& lettres) {
    std::string s;
    for (std::size_t i = 0; i < lettres.size(); ++i) {
        if (i > 0) s += i + 1 == lettres.size() ? " et " : ", ";
        s += lettres[i];
    }
    return s;
}

}  // namespace

std::optional<std::string> VerifiePosition(std::string_view texte) {
    const std::size_t n = CompteCaracteres(texte);
    if (n != kCases) return "la position doit compter 20 caractères, elle en compte " + std::to_string(n);
    const std::vector<Caractere> cars = Caracteres(texte);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Caractere& c = cars[i];
        const bool admis = c.valide && c.code < 0x80 &&
                           (c.code == static_cast<char32_t>(kVide) || PieceDeLettre(static_cast<char>(c.code)) != nullptr);
        if (!admis)
            return Montre(c) + " interdit en position " + std::to_string(i + 1) +
                   " (seuls * et les lettres A à J sont admis)";
    }

    // From here the text is 20 ASCII cell codes. Every fault is named, so
    // that one letter written for another shows both letters.
    std::array<int, kNombrePieces> compte{};
    int vides = 0;
    for (const char c : texte) {
        if (c == kVide) ++vides;
        else ++compte[RangDeLettre(c)];
    }
    std::vector<std::string> fautes;
    if (vides != 2)
        fautes.push_back("la position doit avoir 2 cases vides (*), elle en a " + std::to_string(vides));

    std::string manquantes;
    std::vector<std::string> formes;
    for (const Piece& p : kPieces) {
        const std::size_t premier = texte.find(p.lettre);
        if (premier == std::string_view::npos) {
            manquantes.push_back(p.lettre);
            continue;
        }
        const auto [x, y] = CaseDIndex(static_cast<int>(premier));
        bool forme = x + p.largeur - 1 <= kColonnes && y + p.hauteur - 1 <= kLignes &&
                     compte[RangDeLettre(p.lettre)] == p.largeur * p.hauteur;
        for (int dy = 0; forme && dy < p.hauteur; ++dy)
            for (int dx = 0; forme && dx < p.largeur; ++dx)
                forme = texte[static_cast<std::size_t>(IndexCase(x + dx, y + dy))] == p.lettre;
        if (!forme)
            formes.push_back(std::string("la pièce ") + p.lettre + " doit couvrir " + Forme(p) + " d'un seul tenant");
    }
    if (manquantes.size() == 1)
        fautes.push_back("la pièce " + manquantes + " manque");
    else if (!manquantes.empty())
        fautes.push_back("les pièces " + Enumere(manquantes) + " manquent");
    fautes.insert(fautes.end(), formes.begin(), formes.end());

    if (fautes.empty()) return std::nullopt;
    std::string message = fautes.front();
    for (std::size_t i = 1; i < fautes.size(); ++i) message += " ; " + fautes[i];
    return message;
}

}  // namespace vorel
