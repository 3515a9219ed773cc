// SPDX-License-Identifier: MIT
// The one fake platform of the game's tests, and a solver window that keeps
// the blocks its log hands over.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fenetre_solveur.h"
#include "core/hote.h"
#include "core/partie.h"

namespace vorel::test {

// A platform whose clock moves only when the game waits: one millisecond per
// round of event processing, the whole pause of a Sleep, and a prompt's wait
// up to the next scheduled event. Events are actions run at a given time.
class HoteFactice : public HoteJeu {
public:
    std::int64_t maintenant = 0;
    std::vector<std::string> journal;
    std::map<Etiquette, bool> etiquettes{
        {Etiquette::Label1, false}, {Etiquette::Label2, false}, {Etiquette::LblJeu, true}};
    std::map<int, std::pair<int, int>> places;  // piece -> last (left, top)
    std::vector<std::pair<int, int>> pas;       // every (left, top) given to a moving piece
    std::vector<int> pauses;
    int traitements = 0;
    std::function<void()> aChaqueTraitement;

    void A(std::int64_t quand, std::function<void()> f) { evenements_.emplace_back(quand, std::move(f)); }

    void PlacePion(int indice, int left, int top) override {
        places[indice] = {left, top};
        pas.emplace_back(left, top);
    }
    void ProcessMessages(int attente) override {
        ++traitements;
        std::int64_t fin = maintenant + std::max(attente, 1);
        if (attente > 0 && !evenements_.empty()) fin = std::clamp(evenements_.front().first, maintenant, fin);
        maintenant = fin;
        if (aChaqueTraitement) aChaqueTraitement();
        while (!evenements_.empty() && evenements_.front().first <= maintenant) {
            auto f = std::move(evenements_.front().second);
            evenements_.pop_front();
            f();
        }
    }
    std::int64_t GetTickCount() override { return maintenant; }
    void Sleep(int ms) override {
        pauses.push_back(ms);
        maintenant += ms;
    }
    void MontreEtiquette(Etiquette e, bool visible) override { etiquettes[e] = visible; }
    void AjouteLigne(std::string_view ligne) override { journal.emplace_back(ligne); }
    void VideJournal() override {
        avantVide = std::move(journal);
        journal.clear();
    }
    std::vector<std::string> avantVide;  // the log as the last reset found it
    void PionArrive(int indice) override { arrivees.push_back(indice); }
    void PlaceCurseur(int x, int y) override { curseur = {x, y}; }
    std::vector<int> arrivees;
    Case curseur{1, 1};
    // What the figures' hook saw each time (the count, read from the game),
    // the hints given and the arrivals at the exit.
    const Partie* partie = nullptr;
    std::vector<int> figures;
    std::vector<std::pair<int, Direction>> indices;
    std::vector<int> sorties;
    void FiguresChangent() override { figures.push_back(partie ? partie->CoupsJoues() : -1); }
    void MontreIndice(const IndiceCoup& i) override {
        indices.emplace_back(i.pion, i.d);
        textesIndices.push_back(i.texte);
    }
    std::vector<std::string> textesIndices;
    void SortieAtteinte(int coups, bool) override { sorties.push_back(coups); }
    std::vector<int> bloques;  // the pieces whose click found no way free
    void PionBloque(int indice) override { bloques.push_back(indice); }

private:
    std::deque<std::pair<std::int64_t, std::function<void()>>> evenements_;
};

class FenetreFactice : public FenetreSolveur {
public:
    std::vector<std::string> blocs;

private:
    void AjouteBloc(std::string_view lignes) override { blocs.emplace_back(lignes); }
};

}  // namespace vorel::test
