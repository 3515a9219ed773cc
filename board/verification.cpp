// SPDX-License-Identifier: MIT
#include "verification.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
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

// A closed range of code points.
struct Plage {
    char32_t premier, dernier;
};

// Characters that would be invisible, would move the cursor or would change
// how a terminal shows what follows, sorted: controls, format characters,
// variation selectors, fillers that render blank, combining marks (they
// would sit on the quote mark), separators other than the plain space,
// private use, noncharacters and the unassigned code points around these.
constexpr Plage kInvisibles[] = {
    {0x0000, 0x001F},    // C0 controls, tab and line ends among them
    {0x007F, 0x00A0},    // DEL, C1 controls (U+0085 next line), no-break space
    {0x00AD, 0x00AD},    // soft hyphen
    {0x0300, 0x036F},    // combining diacritical marks, U+034F grapheme joiner
    {0x0600, 0x0605},    // Arabic number signs
    {0x061C, 0x061C},    // Arabic letter mark
    {0x06DD, 0x06DD},    // Arabic end of ayah
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah
    {0x115F, 0x1160},    // Hangul choseong and jungseong fillers
    {0x1680, 0x1680},    // Ogham space mark
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian variation selectors, vowel separator
    {0x1AB0, 0x1AFF},    // combining diacritical marks extended
    {0x1DC0, 0x1DFF},    // combining diacritical marks supplement
    {0x2000, 0x200F},    // spaces, zero width space and joiners, LRM, RLM
    {0x2028, 0x202F},    // line and paragraph separators, embeddings and overrides, narrow no-break space
    {0x205F, 0x206F},    // medium space, word joiner, invisible operators, isolates
    {0x20D0, 0x20FF},    // combining marks for symbols
    {0x3000, 0x3000},    // ideographic space
    {0x3164, 0x3164},    // Hangul filler
    {0xD800, 0xDFFF},    // surrogates, which the decoder refuses anyway
    {0xE000, 0xF8FF},    // private use
    {0xFDD0, 0xFDEF},    // noncharacters
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFE20, 0xFE2F},    // combining half marks
    {0xFEFF, 0xFEFF},    // zero width no-break space, byte order mark
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF0, 0xFFFF},    // interlinear annotation, replacement characters, noncharacters
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol format characters
    {0x1FFFE, 0x1FFFF},  // the last two code points of every plane are noncharacters
    {0x2FFFE, 0x2FFFF},
    {0x3FFFE, 0x3FFFF},
    {0x4FFFE, 0x4FFFF},
    {0x5FFFE, 0x5FFFF},
    {0x6FFFE, 0x6FFFF},
    {0x7FFFE, 0x7FFFF},
    {0x8FFFE, 0x8FFFF},
    {0x9FFFE, 0x9FFFF},
    {0xAFFFE, 0xAFFFF},
    {0xBFFFE, 0xBFFFF},
    {0xCFFFE, 0xCFFFF},
    {0xDFFFE, 0xDFFFF},
    {0xE0000, 0xE0FFF},  // tags, variation selectors supplement: nothing visible
    {0xEFFFE, 0xEFFFF},
    {0xF0000, 0x10FFFF}, // private use planes
};

constexpr bool Triees(std::span<const Plage> plages) {
    for (std::size_t i = 0; i < plages.size(); ++i) {
        if (plages[i].premier > plages[i].dernier) return false;
        if (i > 0 && plages[i - 1].dernier >= plages[i].premier) return false;
    }
    return true;
}
static_assert(Triees(kInvisibles), "the binary search needs sorted, disjoint ranges");

bool Invisible(char32_t c) {
    // The first range that starts past c; the one before it may hold c.
    const auto it = std::upper_bound(std::begin(kInvisibles), std::end(kInvisibles), c,
                                     [](char32_t v, const Plage& p) { return v < p.premier; });
    return it != std::begin(kInvisibles) && c <= std::prev(it)->dernier;
}

// Names for the characters a pasted or typed text most often carries
// unseen, sorted by code.
struct Nom {
    char32_t code;
    const char* nom;
};
constexpr Nom kNoms[] = {
    {0x0009, "tabulation"},
    {0x000A, "saut de ligne"},
    {0x000D, "retour chariot"},
    {0x0020, "espace"},
    {0x00A0, "espace insécable"},
    {0x200B, "espace sans chasse"},
    {0xFEFF, "indicateur d'ordre des octets"},
};

std::string Montre(const Caractere& c) {
    if (!c.valide) return "octet de code " + std::to_string(c.code) + " (UTF-8 invalide)";
    std::string s;
    if (Invisible(c.code)) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string h;
        for (char32_t v = c.code; v != 0 || h.size() < 4; v >>= 4) h.insert(h.begin(), kHex[v & 0xFu]);
        s = "caractère de code U+" + h;
    } else {
        s = "caractère « " + std::string(c.octets) + " »";
    }
    const auto nom = std::find_if(std::begin(kNoms), std::end(kNoms), [&](const Nom& n) { return n.code == c.code; });
    if (nom != std::end(kNoms)) s += std::string(" (") + nom->nom + ")";
    return s;
}

// Characters that leave no mark where they stand: a reader cannot count
// them, so a wrong length names them.
bool NeSeVoitPas(const Caractere& c) { return !c.valide || c.code == U' ' || Invisible(c.code); }

// The length fault, with the characters the reader cannot see, the first
// few of them by name and place.
std::string MessageLongueur(const std::vector<Caractere>& cars) {
    std::string m = "la position doit compter 20 caractères, elle en compte " + std::to_string(cars.size());
    std::vector<std::size_t> caches;
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (NeSeVoitPas(cars[i])) caches.push_back(i);
    if (caches.empty()) return m;
    m += ", dont " + std::to_string(caches.size()) +
         (caches.size() == 1 ? " qui ne se voit pas : " : " qui ne se voient pas : ");
    constexpr std::size_t kMontres = 3;
    const std::size_t montres = std::min(caches.size(), kMontres);
    for (std::size_t k = 0; k < montres; ++k) {
        if (k > 0) m += k + 1 == montres && caches.size() == montres ? " et " : ", ";
        m += Montre(cars[caches[k]]) + " en position " + std::to_string(caches[k] + 1);
    }
    if (const std::size_t reste = caches.size() - montres; reste > 0)
        m += " et " + std::to_string(reste) + (reste == 1 ? " autre" : " autres");
    return m;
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
    const std::vector<Caractere> cars = Caracteres(texte);
    if (cars.size() != static_cast<std::size_t>(kCases)) return MessageLongueur(cars);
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
