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
    for (TPionTaquin* p : Pions) {
        EXPECT_EQ(jeu.find(p->lettre()), static_cast<std::size_t>(IndexCase(p->x(), p->y()))) << p->lettre();
        EXPECT_EQ(p->pos(), QPoint(50 * p->x(), 50 * p->y())) << p->lettre();
        EXPECT_EQ(std::count(jeu.begin(), jeu.end(), p->lettre()), p->width() / 50 * (p->height() / 50));
    }
    EXPECT_EQ(std::count(jeu.begin(), jeu.end(), '*'), 2);
}

void Fenetres::Pose(const std::string& jeu) {
    JeuVersGrille(jeu, Grille);
    for (TPionTaquin* p : Pions) {
        const int i = static_cast<int>(jeu.find(p->lettre()));
        p->Place(i % 4 + 1, i / 4 + 1);
    }
}

}  // namespace vorel::test
