// SPDX-License-Identifier: MIT
// The solver's encodings of a board, shared by the search and the distance
// table: the exit, the move code's parts, the arrangement key of the big
// pieces and its hash, the rank of a pair of empty cells, the piece
// placements and the board text made from them, and the one walk over every
// board of the piece set.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "board/jeu.h"
#include "board/pieces.h"

namespace vorel {

// ---------------------------------------------------------------------------
// The exit.

// The square's top-left cell (0-based) when it is at the exit (kSortie):
// a board is solved exactly when its square stands there.
inline constexpr std::uint32_t kCaseSortie = IndexCase(kSortie.x, kSortie.y);
constexpr bool CarreSorti(std::uint32_t caseCarre) { return caseCarre == kCaseSortie; }

// ---------------------------------------------------------------------------
// The order of the moves and their code.

// A move inside the solver and the distance table is a TCoup's one-byte
// code (board/jeu.h), written here from the ranks of the piece in
// kOrdreGeneration and of the direction in kOrdreDirections; the hot paths
// keep the byte, TCoup::DeCode gives the move back.
using CodeCoup = TCoup::Code;
inline constexpr std::size_t kCodesCoups = TCoup::kCodes;
inline constexpr CodeCoup kSansCoup = TCoup::kSans;

constexpr CodeCoup CodeDe(std::size_t rangPiece, std::size_t rangDirection) {
    return static_cast<CodeCoup>(4 * rangPiece + rangDirection);
}
constexpr std::size_t RangPiece(CodeCoup code) { return code / 4u; }
constexpr std::size_t RangDirection(CodeCoup code) { return code % 4u; }

// The cell a piece's top-left cell moves to, one slide in direction d.
constexpr int CaseApres(int p, Direction d) { return p + DeltaX(d) + kColonnes * DeltaY(d); }

// ---------------------------------------------------------------------------
// The arrangement key of the big pieces (CleCanonique::grandes): bits 0-15
// the top cells of the tall pieces (cell i, 0-based, rows 1 to 4), bits
// 16-20 the square's top-left cell, bits 21-25 the wide piece's; never 0, as
// there are tall pieces. Alike tall pieces set the same bits: pieces of one
// shape exchanged give the same key.

constexpr std::uint32_t CleCarre(std::uint32_t p) { return p << 16; }
constexpr std::uint32_t CleHorizontale(std::uint32_t p) { return p << 21; }
constexpr std::uint32_t CleVerticale(std::uint32_t p) { return 1u << p; }
constexpr std::uint32_t CaseCarre(std::uint32_t cle) { return cle >> 16 & 31; }
constexpr std::uint32_t CaseHorizontale(std::uint32_t cle) { return cle >> 21 & 31; }
constexpr std::uint32_t Verticales(std::uint32_t cle) { return cle & 0xFFFF; }

// A piece's share of the key, from its top-left cell p; singles have none.
constexpr std::uint32_t CleDePiece(Genre g, std::uint32_t p) {
    switch (g) {
        case Genre::Simple: break;
        case Genre::Vertical: return CleVerticale(p);
        case Genre::Horizontal: return CleHorizontale(p);
        case Genre::Carre: return CleCarre(p);
    }
    return 0;
}
// What the key gains, modulo 2^32, when that piece moves from p to q.
constexpr std::uint32_t ChangementCle(Genre g, std::uint32_t p, std::uint32_t q) {
    return CleDePiece(g, q) - CleDePiece(g, p);
}

// The slot of a key among 2^bits, by Fibonacci hashing: the high bits of the
// product are well mixed.
constexpr std::uint32_t HacheCle(std::uint32_t cle, int bits) { return (cle * 0x9E3779B9u) >> (32 - bits); }

// The cells of a piece of size largeur x hauteur with top-left cell p, or 0
// when it would cross the board's edge.
constexpr std::uint32_t Cellules(int largeur, int hauteur, int p) {
    const Case c = CaseDIndex(p);
    if (c.x + largeur - 1 > kColonnes || c.y + hauteur - 1 > kLignes) return 0;
    std::uint32_t m = 0;
    for (int dy = 0; dy < hauteur; ++dy)
        for (int dx = 0; dx < largeur; ++dx) m |= 1u << IndexCase(c.x + dx, c.y + dy);
    return m;
}

// The cells the big pieces of an arrangement cover.
constexpr std::uint32_t Couvertes(std::uint32_t cle) {
    std::uint32_t m = Cellules(2, 2, static_cast<int>(CaseCarre(cle))) |
                      Cellules(2, 1, static_cast<int>(CaseHorizontale(cle)));
    for (std::uint32_t v = Verticales(cle); v != 0; v &= v - 1) m |= Cellules(1, 2, std::countr_zero(v));
    return m;
}

// ---------------------------------------------------------------------------
// The pair of empty cells.

// The rank of a pair of ranks r1 < r2 (cells, or places among the cells the
// big pieces leave): r2 (r2 - 1) / 2 + r1, so that the pairs of n things have
// the ranks 0 .. n (n - 1) / 2 - 1.
constexpr std::uint32_t RangDePaire(std::uint32_t r1, std::uint32_t r2) { return r2 * (r2 - 1) / 2 + r1; }

// The pairs of the 20 cells.
inline constexpr std::uint32_t kPaires = 190;

// The rank of the pair of empty cells, from their mask (two bits).
constexpr std::uint32_t PaireDeVides(std::uint32_t vides) {
    const auto e1 = static_cast<std::uint32_t>(std::countr_zero(vides));
    const auto e2 = static_cast<std::uint32_t>(std::countr_zero(vides & (vides - 1)));
    return RangDePaire(e1, e2);
}

// ---------------------------------------------------------------------------
// Piece placements: each piece's top-left cell (0-based), in the order of
// kOrdreGeneration.

using Places = std::array<std::uint8_t, kNombrePieces>;
inline constexpr std::uint8_t kAbsente = 0xFF;  // a piece not on the board

// The empty cells of a text, bit i for cell i.
constexpr std::uint32_t VidesDe(const TJeu& jeu) {
    std::uint32_t vides = 0;
    for (int i = 0; i < jeu.size(); ++i) vides |= static_cast<std::uint32_t>(jeu[i] == kVide) << i;
    return vides;
}

// Each piece by the first cell of its letter (its top-left one, as the text
// runs row by row); kAbsente for a letter the text lacks.
Places PlacesDe(const TJeu& jeu);

// The board text of pieces so placed: each covers its cells with its
// letter, cut at the board's end; every cell no piece covers is empty. The
// one way a text is made from placements.
TJeu JeuDePlaces(const Places& places);

// ---------------------------------------------------------------------------
// Every board of the piece set.

// Every arrangement of the big pieces once (4,392 of them), f(key): the
// square's top-left cell, then the wide piece's, each by increasing cell,
// then the four alike tall pieces by increasing cells, none overlapping.
template <class F>
void PourChaqueArrangement(F&& f) {
    for (int b = 0; b < kCases; ++b) {
        const std::uint32_t mb = Cellules(2, 2, b);
        if (mb == 0) continue;
        for (int e = 0; e < kCases; ++e) {
            const std::uint32_t me = Cellules(2, 1, e);
            if (me == 0 || (me & mb) != 0) continue;
            // The tall pieces in increasing cell order, so that each set comes once.
            auto pose = [&](auto& self, int depuis, int reste, std::uint32_t pris, std::uint32_t hautes) -> void {
                if (reste == 0) {
                    f(hautes | CleCarre(static_cast<std::uint32_t>(b)) | CleHorizontale(static_cast<std::uint32_t>(e)));
                    return;
                }
                for (int v = depuis; v < kCases; ++v) {
                    const std::uint32_t mv = Cellules(1, 2, v);
                    if (mv == 0 || (mv & pris) != 0) continue;
                    self(self, v + 1, reste - 1, pris | mv, hautes | CleVerticale(static_cast<std::uint32_t>(v)));
                }
            };
            pose(pose, 0, 4, mb | me, 0);
        }
    }
}

// The board of an arrangement with the given empty cells (two of the six it
// leaves): alike pieces lettered in the order of their cells, the tall
// pieces A C D F and the singles G H I J, with B the square and E the wide
// piece.
TJeu PlateauDe(std::uint32_t cle, std::uint32_t vides);

}  // namespace vorel
