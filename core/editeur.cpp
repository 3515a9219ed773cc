// SPDX-License-Identifier: MIT
#include "editeur.h"

#include <algorithm>

#include "board/verification.h"
#include "solveur/distances.h"
#include "textes.h"

namespace vorel {

namespace {

// Edits a board as a plain list of laid pieces, each a shape and its top-left cell, with no grid
// beside it. Coverage, the pieces left to lay, completeness and the board's text are worked out
// from that list at each call, so an edit has nothing else to keep in step. Pose and Prend change
// one piece at a time, while Depuis replaces the whole list. Verdict then reads it, turning a
// whole board into text for the distance table and otherwise naming the missing shapes.
constexpr int Largeur(Genre g) { return g == Genre::Carre || g == Genre::Horizontal ? 2 : 1; }
constexpr int Hauteur(Genre g) { return g == Genre::Carre || g == Genre::Vertical ? 2 : 1; }

// « Le carré », « La pièce horizontale », « La pièce verticale », « La
// petite pièce »: the subject of a sentence about one piece.
std::string Sujet(Genre g) {
    switch (g) {
        case Genre::Carre: return "Le carré";
        case Genre::Horizontal: return "La pièce horizontale";
        case Genre::Vertical: return "La pièce verticale";
        case Genre::Simple: break;
    }
    return "La petite pièce";
}

// "1", "1 et 2": the rows or columns from debut, n of them.
std::string Suite(int debut, int n) {
    // A span is one or two cells here, so two numbers are enough: Suite(2, 2) gives "2 et 3".
    return n > 1 ? std::to_string(debut) + " et " + std::to_string(debut + 1) : std::to_string(debut);
}

// « le carré », « 2 pièces verticales »: n pieces of that shape.
std::string Manque(Genre g, int n) {
    switch (g) {
        case Genre::Carre: return "le carré";
        case Genre::Horizontal: return "la pièce horizontale";
        case Genre::Vertical: return std::to_string(n) + (n == 1 ? " pièce verticale" : " pièces verticales");
        case Genre::Simple: break;
    }
    return std::to_string(n) + (n == 1 ? " petite pièce" : " petites pièces");
}

// The shapes in the order a sentence names them.
constexpr Genre kFormes[] = {Genre::Carre, Genre::Horizontal, Genre::Vertical, Genre::Simple};

}  // namespace

std::string Editeur::Nom(Genre g) {
    switch (g) {
        case Genre::Carre: return "carré";
        case Genre::Horizontal: return "pièce horizontale";
        case Genre::Vertical: return "pièce verticale";
        case Genre::Simple: break;
    }
    return "petite pièce";
}

std::string Editeur::Annonce(Genre g, Case c, bool pose) {
    std::string t = Nom(g);
    t[0] = static_cast<char>(t[0] - 'a' + 'A');  // every name begins with an ASCII letter
    // "carré" is the one masculine name; the other three are built on "pièce" and need the
    // feminine participle.
    const bool feminin = g != Genre::Carre;
    t += pose ? (feminin ? " posée : " : " posé : ") : (feminin ? " reprise : " : " repris : ");
    const int l = Largeur(g), h = Hauteur(g);
    return t + (l > 1 ? "colonnes " : "colonne ") + Suite(c.x, l) + (h > 1 ? ", lignes " : ", ligne ") + Suite(c.y, h);
}

int Editeur::Nombre(Genre g) {
    return static_cast<int>(std::count_if(kPieces.begin(), kPieces.end(), [g](const Piece& p) { return p.genre() == g; }));
}

int Editeur::Reste(Genre g) const {
    // Stays between 0 and Nombre(g): Pose refuses a shape with none left, and Depuis lays one
    // entry per piece of kPieces.
    return Nombre(g) - static_cast<int>(std::count_if(posees_.begin(), posees_.end(), [g](const Posee& p) { return p.g == g; }));
}

bool Editeur::Couvre(const Posee& p, Case c) {
    // The far edges are excluded: a wide piece at column 2 covers columns 2 and 3, since 4 < 2 + 2
    // fails.
    return c.x >= p.c.x && c.x < p.c.x + Largeur(p.g) && c.y >= p.c.y && c.y < p.c.y + Hauteur(p.g);
}

std::optional<Genre> Editeur::A(Case c) const {
    for (const Posee& p : posees_)
        if (Couvre(p, c)) return p.g;
    return std::nullopt;
}

std::optional<std::string> Editeur::Pose(Genre g, Case c) {
    if (Reste(g) <= 0) return "Plus de " + Nom(g) + " à poser";
    const int l = Largeur(g), h = Hauteur(g);
    bool tient = c.x >= 1 && c.y >= 1 && c.x + l - 1 <= kColonnes && c.y + h - 1 <= kLignes;
    // The list changes only once every cell has passed, so a refusal leaves the board as it was.
    for (int j = 0; tient && j < h; ++j)
        for (int i = 0; tient && i < l; ++i) tient = !A({c.x + i, c.y + j});
    if (!tient) return Sujet(g) + " ne tient pas là";
    posees_.push_back({g, c});
    return std::nullopt;
}

std::optional<Genre> Editeur::Prend(Case c) {
    // Any covered cell will do: a square laid on (2, 1) is also picked up from (3, 2).
    const auto p = std::find_if(posees_.begin(), posees_.end(), [c](const Posee& q) { return Couvre(q, c); });
    if (p == posees_.end()) return std::nullopt;
    // Read before the erase, which invalidates p.
    const Genre g = p->g;
    posees_.erase(p);
    return g;
}

void Editeur::Vide() { posees_.clear(); }

bool Editeur::Depuis(const TJeu& jeu) {
    // A value here is the reason for refusal; testing it before the clear keeps the current board
    // when the text is refused.
    if (VerifiePosition(jeu.vue())) return false;
    posees_.clear();
    for (const Piece& p : kPieces) {
        // The first occurrence in reading order is the piece's top-left cell, which is what Posee
        // stores.
        const std::size_t i = jeu.vue().find(p.lettre);
        posees_.push_back({p.genre(), CaseDIndex(static_cast<int>(i))});
    }
    return true;
}

bool Editeur::Complet() const {
    return std::all_of(std::begin(kFormes), std::end(kFormes), [this](Genre g) { return Reste(g) == 0; });
}

TJeu Editeur::Texte() const {
    TJeu t("********************");
    // Reading order of the top-left cells: the letters go in that order.
    std::vector<Posee> ordre = posees_;
    // Sorts a copy, so letters depend on where pieces lie and not on the order they were laid.
    std::sort(ordre.begin(), ordre.end(),
              [](const Posee& a, const Posee& b) { return IndexCase(a.c.x, a.c.y) < IndexCase(b.c.x, b.c.y); });
    for (const Genre g : kFormes) {
        auto lettre = std::find_if(kPieces.begin(), kPieces.end(), [g](const Piece& p) { return p.genre() == g; });
        for (const Posee& p : ordre) {
            if (p.g != g) continue;
            for (int j = 0; j < Hauteur(g); ++j)
                for (int i = 0; i < Largeur(g); ++i) t[IndexCase(p.c.x + i, p.c.y + j)] = lettre->lettre;
            // Moves on to the next letter of this shape. After the last one lettre is the end
            // iterator, never read because no shape has more pieces laid than kPieces holds.
            lettre = std::find_if(lettre + 1, kPieces.end(), [g](const Piece& q) { return q.genre() == g; });
        }
    }
    return t;
}

std::string Editeur::Verdict() const {
    if (Complet()) {
        const int d = TableDistances::Instance().Distance(Texte());
        if (d == 0) return "Déjà à la sortie";
        if (d < 0) return "Aucune sortie depuis ce plateau";
        return TexteDistance(d);
    }
    std::vector<std::string> manque;
    for (const Genre g : kFormes)
        if (const int n = Reste(g); n > 0) manque.push_back(Manque(g, n));
    std::string t = "Il manque ";
    for (std::size_t k = 0; k < manque.size(); ++k) {
        // Only the last item takes "et": "le carré, 2 pièces verticales et 1 petite pièce".
        if (k > 0) t += k + 1 == manque.size() ? " et " : ", ";
        t += manque[k];
    }
    return t;
}

}  // namespace vorel
