// SPDX-License-Identifier: MIT
#include "plateaux.h"

#include "board/pieces.h"

namespace vorel::test {

namespace {

struct Pose {
    int largeur, hauteur;
    const char* lettres;
};

void Place(std::string& t, const std::vector<Pose>& poses, std::size_t k, int rang, int depuis,
           std::vector<std::string>& sortie) {
    if (k == poses.size()) {
        sortie.push_back(t);
        return;
    }
    const Pose& pose = poses[k];
    if (pose.lettres[rang] == '\0') {
        Place(t, poses, k + 1, 0, 0, sortie);
        return;
    }
    // Alike pieces go in increasing cell order, so each board comes once.
    for (int i = depuis; i < kCases; ++i) {
        const auto [x, y] = CaseDIndex(i);
        if (x + pose.largeur - 1 > kColonnes || y + pose.hauteur - 1 > kLignes) continue;
        bool libre = true;
        for (int dy = 0; dy < pose.hauteur; ++dy)
            for (int dx = 0; dx < pose.largeur; ++dx) libre = libre && t[IndexCase(x + dx, y + dy)] == kVide;
        if (!libre) continue;
        for (int dy = 0; dy < pose.hauteur; ++dy)
            for (int dx = 0; dx < pose.largeur; ++dx) t[IndexCase(x + dx, y + dy)] = pose.lettres[rang];
        Place(t, poses, k, rang + 1, i + 1, sortie);
        for (int dy = 0; dy < pose.hauteur; ++dy)
            for (int dx = 0; dx < pose.largeur; ++dx) t[IndexCase(x + dx, y + dy)] = kVide;
    }
}

}  // namespace

std::vector<std::string> TousLesPlateaux() {
    std::vector<std::string> v;
    std::string t(kCases, kVide);
    Place(t, {{2, 2, "B"}, {2, 1, "E"}, {1, 2, "ACDF"}, {1, 1, "GHIJ"}}, 0, 0, 0, v);
    return v;
}

std::string Joue(const std::string& jeu, std::string_view coup) {
    const Piece* piece = PieceDeLettre(coup[0]);
    const std::size_t p = jeu.find(coup[0]);
    const auto [x, y] = CaseDIndex(static_cast<int>(p));
    const int dx = coup[1] == '1' ? 1 : coup[1] == '3' ? -1 : 0;
    const int dy = coup[1] == '2' ? 1 : coup[1] == '4' ? -1 : 0;
    std::string t = jeu;
    for (int j = 0; j < piece->hauteur; ++j)
        for (int i = 0; i < piece->largeur; ++i) t[IndexCase(x + i, y + j)] = kVide;
    for (int j = 0; j < piece->hauteur; ++j)
        for (int i = 0; i < piece->largeur; ++i) {
            const int nx = x + i + dx, ny = y + j + dy;
            if (nx < 1 || nx > kColonnes || ny < 1 || ny > kLignes || t[IndexCase(nx, ny)] != kVide) return "";
            t[IndexCase(nx, ny)] = coup[0];
        }
    return t;
}

std::string Texte(const std::vector<TCoup>& coups) {
    std::string t;
    for (const TCoup& c : coups) t.append(c.vue());
    return t;
}

std::vector<std::string> Image(std::string_view jeu) {
    std::vector<std::string> l;
    for (std::size_t y = 0; y < kLignes; ++y) l.emplace_back(jeu.substr(kColonnes * y, kColonnes));
    l.emplace_back();
    return l;
}

}  // namespace vorel::test
