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

}  // namespace vorel::test
