// SPDX-License-Identifier: MIT
// The windows' layout in their own client pixels: their size and each
// control's rectangle. The desktop windows and the page both place their
// elements from these alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/jeu.h"
#include "core/pion.h"

namespace vorel {

struct Cadre {
    int left, top, width, height;
};

inline constexpr int kLargeurFenetre = 571;
inline constexpr int kHauteurFenetre = 361;

// A label's width is the least it takes: it grows with its text.
enum class Controle : std::uint8_t { Label1, Label2, LblJeu, BtnRAZ, Memo1, Button2, Solveur };
inline constexpr std::size_t kNombreControles = static_cast<std::size_t>(Controle::Solveur) + 1;

inline constexpr std::array<Cadre, kNombreControles> kCadresControles = {{
    {48, 8, 208, 24},     // Label1
    {328, 280, 88, 24},   // Label2
    {43, 335, 237, 20},   // LblJeu
    {331, 16, 75, 25},    // BtnRAZ
    {440, 0, 129, 356},   // Memo1
    {336, 112, 79, 25},   // Button2
    {331, 320, 75, 25},   // Solveur
}};

constexpr Cadre CadreDe(Controle c) { return kCadresControles[static_cast<std::size_t>(c)]; }

// The solver window: its client area at its place on the screen (620 x 698
// with a window frame), and its controls in its client pixels.
inline constexpr Cadre kCadreFenetreSolveur = {641, 12, 604, 659};
enum class ControleSolveur : std::uint8_t { Memo1, Cherche, CheckBox1 };
inline constexpr std::size_t kNombreControlesSolveur = static_cast<std::size_t>(ControleSolveur::CheckBox1) + 1;
inline constexpr std::array<Cadre, kNombreControlesSolveur> kCadresControlesSolveur = {{
    {16, 8, 321, 641},  // Memo1
    {392, 24, 75, 25},  // Cherche
    {376, 80, 97, 17},  // CheckBox1
}};
constexpr Cadre CadreDe(ControleSolveur c) { return kCadresControlesSolveur[static_cast<std::size_t>(c)]; }

// The board: one cell's margin on the left and top, a cell per square.
inline constexpr Cadre kCadrePlateau = {TPionTaquin::kCellule, TPionTaquin::kCellule,
                                        kColonnes * TPionTaquin::kCellule, kLignes * TPionTaquin::kCellule};

}  // namespace vorel
