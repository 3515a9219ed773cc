// SPDX-License-Identifier: MIT
// The one fake platform of the game's tests, and a solver window that keeps
// the blocks its log hands over.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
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

// A platform whose clock moves only while the game needs time, as a front
// end's timer would move it: one millisecond per round during a slide or
// before the search, the whole wait of the prompt or of a pause up to the
// next scheduled event. Events are actions run at a given time. Unless told
// otherwise (menee false), it drives the game to rest as soon as the game
// asks for time, so that a test's handler call comes back with its move
// done; the game's own handlers never wait.
class HoteFactice : public HoteJeu {
public:
    std::int64_t maintenant = 0;
    std::vector<std::string> journal;
    std::map<Etiquette, bool> etiquettes{
        {Etiquette::Label1, false}, {Etiquette::Label2, false}, {Etiquette::LblJeu, true}};
    std::map<int, std::pair<int, int>> places;  // piece -> last (left, top)
    std::vector<std::pair<int, int>> pas;       // every (left, top) given to a moving piece
    std::vector<int> pauses;                    // the playback's pauses the game asked for
    std::vector<std::optional<int>> echeances;  // every deadline the game told
    int traitements = 0;                        // rounds of the clock
    std::function<void()> aChaqueTraitement;
    // The game this host drives (and whose count the figures' hook reads).
    Partie* partie = nullptr;
    bool menee = true;

    void A(std::int64_t quand, std::function<void()> f) {
        auto i = std::upper_bound(evenements_.begin(), evenements_.end(), quand,
                                  [](std::int64_t t, const auto& e) { return t < e.first; });
        evenements_.emplace(i, quand, std::move(f));
    }

    void PlacePion(int indice, int left, int top) override {
        places[indice] = {left, top};
        pas.emplace_back(left, top);
    }
    void Echeance(std::optional<int> ms) override {
        echeances.push_back(ms);
        dite_ = ms;
        if (ms == Partie::kPauseLecture) pauses.push_back(*ms);
        Mene();
    }
    // The last deadline the game told: none at rest.
    std::optional<int> Dite() const { return dite_; }
    // One round of the clock: time moves on, the events due run, then the
    // game takes the time, unless an event changed what it was doing (its
    // new work starts now).
    void Tour() {
        // What the game told, as a front end's timer knows it, not what it
        // would answer if asked.
        const std::optional<int> e = dite_;
        if (!e) return;
        ++traitements;
        const int attente = *e <= Partie::kMsParPas ? 0 : *e;
        std::int64_t fin = maintenant + std::max(attente, 1);
        if (attente > 0 && !evenements_.empty()) fin = std::clamp(evenements_.front().first, maintenant, fin);
        const int dt = static_cast<int>(fin - maintenant);
        maintenant = fin;
        const Etat avant = partie->etat();
        if (aChaqueTraitement) aChaqueTraitement();
        while (!evenements_.empty() && evenements_.front().first <= maintenant) {
            auto f = std::move(evenements_.front().second);
            evenements_.erase(evenements_.begin());
            f();
        }
        partie->Avance(partie->etat() == avant ? dt : 0);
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
    std::vector<int> figures;
    std::vector<std::pair<int, Direction>> indices;
    std::vector<int> sorties;
    void FiguresChangent() override { figures.push_back(partie ? partie->CoupsJoues() : -1); }
    void MontreIndice(const IndiceCoup& i) override {
        indices.emplace_back(i.pion, i.d);
        textesIndices.push_back(i.texte);
        etapes.push_back(i.etape);
    }
    std::vector<std::string> textesIndices;
    std::vector<EtapeIndice> etapes;
    // The playback's progress as told, and the taps' prompts: (piece, ways),
    // -1 once over.
    std::vector<std::pair<int, int>> lectures;
    void LectureAvance(int joues, int total) override { lectures.emplace_back(joues, total); }
    struct InviteDoigtDite {
        int pion;
        Direction a, b;
        friend bool operator==(const InviteDoigtDite&, const InviteDoigtDite&) = default;
    };
    std::vector<InviteDoigtDite> invites;
    void InviteDoigt(int pion, Direction a, Direction b) override { invites.push_back({pion, a, b}); }
    void SortieAtteinte(int coups, bool) override { sorties.push_back(coups); }
    std::vector<int> bloques;  // the pieces whose click found no way free
    void PionBloque(int indice) override { bloques.push_back(indice); }

private:
    // Drives the game to rest, once: the game's own calls meanwhile only
    // report.
    void Mene() {
        if (enCours_ || !menee || partie == nullptr) return;
        enCours_ = true;
        while (dite_) Tour();
        enCours_ = false;
    }

    bool enCours_ = false;
    std::optional<int> dite_;  // the last deadline the game told
    std::vector<std::pair<std::int64_t, std::function<void()>>> evenements_;
};

class FenetreFactice : public FenetreSolveur {
public:
    std::vector<std::string> blocs;

private:
    void AjouteBloc(std::string_view lignes) override { blocs.emplace_back(lignes); }
};

}  // namespace vorel::test
