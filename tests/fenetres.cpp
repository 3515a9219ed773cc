// SPDX-License-Identifier: MIT
#include "fenetres.h"

namespace vorel::test {

QStringList ImageQt(const std::string& jeu) {
    QStringList l;
    for (const std::string& ligne : Image(jeu)) l << QString::fromStdString(ligne);
    return l;
}

void Fenetres::VerifieAccord() const {
    test::VerifieAccord(form->Jeu());
    for (const TPionVue* v : form->Plaques) {
        const TPionTaquin& p = v->Pion();
        EXPECT_EQ(Rectangle(v), QRect(p.Left(), p.Top(), p.Width(), p.Height())) << p.lettre();
    }
}

std::string Fenetres::PresDeLaSortie(std::size_t n) {
    JournalMuet muet;
    ChercheClick(muet);
    std::string depart = kDepart;
    for (std::size_t k = SolutionCoups.size(); k > 2 * n; k -= 2) depart = Joue(depart, SolutionCoups.substr(k - 2, 2));
    Pose(depart);
    return depart;
}

}  // namespace vorel::test
