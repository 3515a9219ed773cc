// SPDX-License-Identifier: MIT
// The solver log: an ordered list of lines that only grows.
#pragma once

#include <string>
#include <string_view>

#include "board/jeu.h"

namespace vorel {

// Where the solver's lines go; the solver window and the command line each
// provide one.
class JournalSolveur {
public:
    virtual ~JournalSolveur() = default;
    virtual void Ajoute(std::string_view ligne) = 0;
    // Called when a search has written its last line, so that a log that
    // batches its lines can hand them over.
    virtual void Termine() {}
};

// Drops every line.
class JournalMuet final : public JournalSolveur {
public:
    void Ajoute(std::string_view) override {}
};

// What the search writes through: every line always, traces only in verbose
// mode. Callers test actif() before building a trace text, so that quiet
// searches never format one.
class SortieSolveur {
public:
    SortieSolveur(JournalSolveur& journal, bool verbose) : journal_(journal), verbose_(verbose) {}

    void Ajoute(std::string_view ligne) { journal_.Ajoute(ligne); }
    bool actif() const { return verbose_; }
    void Trace(std::string_view ligne) {
        if (verbose_) journal_.Ajoute(ligne);
    }
    // The board picture of a position: its five rows, then an empty line.
    void AfficheJeu(const TJeu& jeu);

private:
    JournalSolveur& journal_;
    bool verbose_;
};

}  // namespace vorel
