// SPDX-License-Identifier: MIT
// A solver log kept in memory, for the tests, the fuzz target and the
// benchmarks: every line, in one buffer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "solveur/journal.h"

namespace vorel {

class JournalMemoire final : public JournalSolveur {
public:
    void Ajoute(std::string_view ligne) override {
        texte_.append(ligne);
        fins_.push_back(texte_.size());
    }
    std::size_t taille() const { return fins_.size(); }
    std::string_view ligne(std::size_t i) const {
        const std::size_t debut = i == 0 ? 0 : fins_[i - 1];
        return std::string_view(texte_).substr(debut, fins_[i] - debut);
    }
    std::vector<std::string> lignes() const {
        std::vector<std::string> v;
        v.reserve(taille());
        for (std::size_t i = 0; i < taille(); ++i) v.emplace_back(ligne(i));
        return v;
    }
    void vide() {
        texte_.clear();
        fins_.clear();
    }

private:
    std::string texte_;
    std::vector<std::size_t> fins_;
};

}  // namespace vorel
