// SPDX-License-Identifier: MIT
// Prints what the page's style sheet takes from the game, as CSS custom
// properties: the window's size in its pixels and the board's columns and
// rows. web/CMakeLists.txt runs it at build time and writes them at the top
// of vorel.css, so that the page is laid out with the core's own values from
// its first paint, before the game has loaded.
#include <cstdio>

#include "board/jeu.h"
#include "core/fenetre.h"

int main() {
    std::printf(":root {\n  --largeur-fenetre: %d;\n  --hauteur-fenetre: %d;\n  --colonnes: %d;\n  --lignes: %d;\n}\n",
                vorel::kLargeurFenetre, vorel::kHauteurFenetre, vorel::kColonnes, vorel::kLignes);
}
