// SPDX-License-Identifier: MIT
#include "fenetres.h"

namespace vorel::test {

QStringList Image(const std::string& jeu) {
    QStringList l;
    for (int y = 0; y < 5; ++y) l << QString::fromStdString(jeu.substr(static_cast<std::size_t>(4 * y), 4));
    l << QString();
    return l;
}

void Fenetres::VerifieAccord() const {
    const std::string jeu = Jeu();
    for (const TPionVue* v : form->Plaques) {
        const TPionTaquin& p = v->Pion();
        EXPECT_EQ(jeu.find(p.lettre()), static_cast<std::size_t>(IndexCase(p.x(), p.y()))) << p.lettre();
        EXPECT_EQ(v->geometry(), QRect(50 * p.x(), 50 * p.y(), p.Width(), p.Height())) << p.lettre();
        EXPECT_EQ(std::count(jeu.begin(), jeu.end(), p.lettre()), v->width() / 50 * (v->height() / 50));
    }
    EXPECT_EQ(std::count(jeu.begin(), jeu.end(), '*'), 2);
}

void Fenetres::Pose(const std::string& jeu) {
    JeuVersGrille(jeu, Grille);
    for (TPionTaquin& p : Pions) {
        const Case c = CaseDIndex(static_cast<int>(jeu.find(p.lettre())));
        p.Place(c.x, c.y);
    }
}

}  // namespace vorel::test
