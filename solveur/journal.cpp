// SPDX-License-Identifier: MIT
#include "journal.h"

#include "board/grille.h"

namespace vorel {

void JournalMemoire::Ajoute(std::string_view ligne) {
    texte_.append(ligne);
    fins_.push_back(texte_.size());
}

std::string_view JournalMemoire::ligne(std::size_t i) const {
    const std::size_t debut = i == 0 ? 0 : fins_[i - 1];
    return std::string_view(texte_).substr(debut, fins_[i] - debut);
}

std::vector<std::string> JournalMemoire::lignes() const {
    std::vector<std::string> v;
    v.reserve(taille());
    for (std::size_t i = 0; i < taille(); ++i) v.emplace_back(ligne(i));
    return v;
}

void JournalMemoire::vide() {
    texte_.clear();
    fins_.clear();
}

void SortieSolveur::AfficheJeu(const TJeu& jeu) {
    for (std::string_view l : ImageJeu(jeu)) journal_.Ajoute(l);
}

}  // namespace vorel
