// SPDX-License-Identifier: MIT
// Position text, move code and direction codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/pieces.h"

namespace vorel {

inline constexpr int kColonnes = 4;
inline constexpr int kLignes = 5;
inline constexpr int kCases = kColonnes * kLignes;
inline constexpr char kVide = '*';

struct Case {
    int x, y;  // 1-based column and row
    friend constexpr bool operator==(const Case&, const Case&) = default;
};

// Index (0-based) of cell (x, y) in a position text, and back.
constexpr int IndexCase(int x, int y) { return (y - 1) * kColonnes + (x - 1); }
constexpr Case CaseDIndex(int i) { return {i % kColonnes + 1, i / kColonnes + 1}; }

// A board as 20 cell codes, row by row from the top. Every copy is cut to
// 20 characters. Fixed capacity so that it is cheap to copy and compare on
// the search's hot path; bytes past the length are kept at zero so that the
// defaulted comparison is exact.
class TJeu {
public:
    constexpr TJeu() = default;
    constexpr TJeu(std::string_view texte) {  // NOLINT: implicit on purpose
        n_ = static_cast<std::uint8_t>(texte.size() < kCases ? texte.size() : kCases);
        for (int i = 0; i < n_; ++i) c_[i] = texte[i];
    }
    constexpr TJeu(const char* texte) : TJeu(std::string_view(texte)) {}  // NOLINT
    TJeu(const std::string& texte) : TJeu(std::string_view(texte)) {}      // NOLINT

    constexpr int size() const { return n_; }
    constexpr bool empty() const { return n_ == 0; }
    // 0-based access; the 1-based numbering of the rules is k - 1 here.
    constexpr char operator[](int i) const { return c_[i]; }
    constexpr char& operator[](int i) { return c_[i]; }
    constexpr const char* data() const { return c_.data(); }
    constexpr std::string_view vue() const { return {c_.data(), n_}; }
    std::string str() const { return std::string(vue()); }

    friend constexpr bool operator==(const TJeu&, const TJeu&) = default;

private:
    std::array<char, kCases> c_{};
    std::uint8_t n_ = 0;
};

inline constexpr TJeu kJeuInitial{"ABBCABBCDEEFDGHFI**J"};

// The exit: the square's top-left cell when it covers columns 2 and 3 of rows
// 4 and 5.
inline constexpr Case kSortie{2, 4};

// Solved when the square is at the exit: the two cells of its bottom row,
// characters 18 and 19, both hold B.
constexpr bool EstResolu(const TJeu& jeu) {
    constexpr int bas = IndexCase(kSortie.x, kSortie.y + 1);
    return jeu.size() >= bas + 2 && jeu[bas] == 'B' && jeu[bas + 1] == 'B';
}

// Direction codes; the program tries them in the order right, left, down, up.
enum class Direction : std::uint8_t { Droite = 1, Bas = 2, Gauche = 3, Haut = 4 };
inline constexpr std::array<Direction, 4> kOrdreDirections{
    Direction::Droite, Direction::Gauche, Direction::Bas, Direction::Haut};

// One cell's move in a direction, in columns and rows.
constexpr int DeltaX(Direction d) { return d == Direction::Droite ? 1 : d == Direction::Gauche ? -1 : 0; }
constexpr int DeltaY(Direction d) { return d == Direction::Bas ? 1 : d == Direction::Haut ? -1 : 0; }

// The way back.
constexpr Direction Oppose(Direction d) {
    switch (d) {
        case Direction::Droite: return Direction::Gauche;
        case Direction::Gauche: return Direction::Droite;
        case Direction::Bas: return Direction::Haut;
        case Direction::Haut: break;
    }
    return Direction::Bas;
}

constexpr char ChiffreDirection(Direction d) { return static_cast<char>('0' + static_cast<int>(d)); }
constexpr bool DirectionDeChiffre(char c, Direction& d) {
    if (c < '1' || c > '4') return false;
    d = static_cast<Direction>(c - '0');
    return true;
}

// A one-cell slide of one piece: the one move type of the board, the solver
// and the game. One byte: 4 x the rank of the piece in kOrdreGeneration +
// the rank of the direction in kOrdreDirections, so that codes in
// increasing order are the moves in generation order and code ^ 1 is the
// way back. Its text, the piece letter then the direction digit ("G2" is G
// one cell down), is for the edges: logs, command line, address, kept game.
class TCoup {
public:
    using Code = std::uint8_t;
    static constexpr std::size_t kCodes = 4 * kNombrePieces;
    // No move: above every code, and so is its partner (kSans ^ 1).
    static constexpr Code kSans = 63;

    constexpr TCoup() = default;
    // Empty when the letter is no piece's.
    constexpr TCoup(char lettre, Direction d) {
        const int k = RangDeGeneration(lettre);
        if (k < 0) return;
        for (std::size_t r = 0; r < kOrdreDirections.size(); ++r)
            if (kOrdreDirections[r] == d) code_ = static_cast<Code>(4 * k + static_cast<int>(r));
    }
    // Its text: exactly a piece's letter and a direction digit; empty for
    // anything else.
    constexpr explicit TCoup(std::string_view texte) {
        Direction d{};
        if (texte.size() == 2 && DirectionDeChiffre(texte[1], d)) *this = TCoup(texte[0], d);
    }
    // The move of a code; empty for any code that is none.
    static constexpr TCoup DeCode(Code code) {
        TCoup c;
        if (code < kCodes) c.code_ = code;
        return c;
    }

    constexpr bool empty() const { return code_ >= kCodes; }
    constexpr Code code() const { return code_; }
    // Its piece's letter (0 when empty) and its direction (right when empty).
    constexpr char lettre() const { return empty() ? '\0' : kOrdreGeneration[code_ / 4u]; }
    constexpr Direction direction() const { return empty() ? Direction::Droite : kOrdreDirections[code_ % 4u]; }
    // The same piece one cell back.
    constexpr TCoup Retour() const { return empty() ? *this : DeCode(static_cast<Code>(code_ ^ 1u)); }
    // Its text; "" when empty.
    constexpr std::string_view vue() const;

    friend constexpr bool operator==(const TCoup&, const TCoup&) = default;

private:
    Code code_ = kSans;
};

// The text of every move, by its code.
inline constexpr std::array<std::array<char, 2>, TCoup::kCodes> kTextesCoups = [] {
    std::array<std::array<char, 2>, TCoup::kCodes> t{};
    for (std::size_t c = 0; c < TCoup::kCodes; ++c)
        t[c] = {kOrdreGeneration[c / 4], ChiffreDirection(kOrdreDirections[c % 4])};
    return t;
}();

constexpr std::string_view TCoup::vue() const {
    if (empty()) return {};
    return {kTextesCoups[code_].data(), 2};
}

// Moves in their order, with separateur between two: "I1H2", "I1 H2".
inline std::string TexteCoups(const std::vector<TCoup>& coups, std::string_view separateur = "") {
    std::string t;
    for (const TCoup& c : coups) {
        if (!t.empty()) t.append(separateur);
        t.append(c.vue());
    }
    return t;
}

}  // namespace vorel
