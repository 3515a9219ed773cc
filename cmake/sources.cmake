# SPDX-License-Identifier: MIT
# The game's library sources, relative to the top of the checkout: the one
# list for every build of them, native (CMakeLists.txt), the page (web/) and
# the fuzz target (tests/fuzz/).
set(VOREL_SOURCES_BOARD
  board/grille.cpp
  board/verification.cpp)
set(VOREL_SOURCES_SOLVEUR
  solveur/canonique.cpp
  solveur/coups.cpp
  solveur/distances.cpp
  solveur/encodage.cpp
  solveur/journal.cpp
  solveur/niveaux.cpp
  solveur/recherche.cpp
  solveur/solveur.cpp)
set(VOREL_SOURCES_CORE
  core/editeur.cpp
  core/fenetre_solveur.cpp
  core/partie.cpp
  core/pion.cpp
  core/textes.cpp)

# The same lists with the top folder put before each name.
foreach(liste BOARD SOLVEUR CORE)
  list(TRANSFORM VOREL_SOURCES_${liste} PREPEND "${CMAKE_CURRENT_LIST_DIR}/../" OUTPUT_VARIABLE VOREL_CHEMINS_${liste})
endforeach()
