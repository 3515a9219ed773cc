// SPDX-License-Identifier: MIT
#include "fenetres.h"

#include <QTextBlock>
#include <QTextDocument>

namespace vorel::test {

// Turns boards and text boxes into comparable line lists, checks piece views against the game, and
// plays a solution up to its last n moves.
QStringList ImageQt(const std::string& jeu) {
    QStringList l;
    for (const std::string& ligne : Image(jeu)) l << QString::fromStdString(ligne);
    return l;
}

QStringList Lignes(const QPlainTextEdit& memo) {
    QStringList l;
    const QTextDocument* d = memo.document();
    // An empty document still holds one block, which would give one empty line.
    if (d->isEmpty()) return l;
    // Lines are grouped in paragraphs, broken inside by line separators.
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) l << b.text().split(QChar::LineSeparator);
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
    solveur->SolutionCoups = Cherche(kJeuInitial, muet, false);
    std::string depart = kDepart;
    // With 5 moves and n = 2, k runs from 0 to 2; k + n avoids the unsigned wrap of size() - n
    // when n is larger.
    for (std::size_t k = 0; k + n < solveur->SolutionCoups.size(); ++k)
        depart = Joue(depart, solveur->SolutionCoups[k].vue());
    Pose(depart);
    return depart;
}

}  // namespace vorel::test
