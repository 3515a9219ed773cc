// SPDX-License-Identifier: MIT
// The page's front end: the game window and the hidden solver window drawn by
// the page's script, and the event loop. Event listeners only queue events;
// every handler runs here, on the one wasm stack, and every wait lets the
// browser run (ASYNCIFY).
#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/jeu.h"
#include "board/pieces.h"
#include "core/fenetre_solveur.h"
#include "core/hote.h"
#include "core/partie.h"
#include "solveur/journal.h"
#include "solveur/recherche.h"
#include "solveur/solveur.h"

// The page's side, in web/page.js.
EM_JS(void, js_cree_pion, (int i, int lettre, int left, int top, int w, int h, int r, int g, int b),
      { Page.creePion(i, String.fromCharCode(lettre), left, top, w, h, r, g, b); });
EM_JS(void, js_place_pion, (int i, int left, int top), { Page.placePion(i, left, top); });
EM_JS(void, js_montre_etiquette, (int e, int visible), { Page.montreEtiquette(e, visible !== 0); });
EM_JS(void, js_ajoute_ligne, (const char* texte, int n), { Page.ajouteLigne(UTF8ToString(texte, n)); });
EM_JS(void, js_vide_journal, (), { Page.videJournal(); });
EM_JS(void, js_ajoute_bloc_solveur, (const char* texte, int n), { Page.ajouteBlocSolveur(UTF8ToString(texte, n)); });
EM_JS(int, js_evenement, (int* a, int* b), { return Page.prochainEvenement(a, b); });
EM_JS(void, js_pret, (), { Page.pret(); });
EM_JS(void, js_definit, (const char* json), { Page.definit(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_mesure, (const double* ms, int n, const char* coups, int lg),
      { Page.finMesure(Array.from(HEAPF64.subarray(ms >> 3, (ms >> 3) + n)), UTF8ToString(coups, lg)); });
// Waits until an event is queued or ms have passed.
EM_ASYNC_JS(void, js_attend, (int ms), { await Page.attend(ms); });
// Lets the browser run its tasks and paint, then comes back.
EM_ASYNC_JS(void, js_cede, (), { await Page.cede(); });
// A pause during which queued events stay queued.
EM_ASYNC_JS(void, js_pause, (int ms), { await Page.pause(ms); });

namespace vorel {
namespace {

// Kinds of queued events. page.js knows them only by the names handed over
// at start-up (DefinitPage), so the numbers live here alone.
enum Evenement : int {
    kAucun = 0,
    kClicPion,
    kSourisFenetre,
    kRAZ,
    kSolveur,
    kJoueSolution,
    kCherche,
    kVerbose,
    kMesure,
};

struct NomEvenement {
    const char* nom;
    Evenement code;
};
constexpr NomEvenement kNomsEvenements[] = {
    {"clicPion", kClicPion}, {"souris", kSourisFenetre}, {"raz", kRAZ},
    {"solveur", kSolveur},   {"joue", kJoueSolution},    {"cherche", kCherche},
    {"verbose", kVerbose},   {"mesure", kMesure},
};

// The page's element of each label, in the order of Etiquette.
constexpr const char* kIdsEtiquettes[] = {"label1", "label2", "lbljeu"};
static_assert(std::size(kIdsEtiquettes) == static_cast<std::size_t>(Etiquette::LblJeu) + 1);

// Hands the page the event codes and the labels' elements, as JSON.
void DefinitPage() {
    std::string json = "{\"evenements\":{";
    for (const NomEvenement& e : kNomsEvenements) {
        if (json.back() != '{') json += ',';
        json += '"' + std::string(e.nom) + "\":" + std::to_string(static_cast<int>(e.code));
    }
    json += "},\"etiquettes\":[";
    for (const char* id : kIdsEtiquettes) {
        if (json.back() != '[') json += ',';
        json += '"' + std::string(id) + '"';
    }
    json += "]}";
    js_definit(json.c_str());
}

class FrmSolveurPage final : public FenetreSolveur {
protected:
    void AjouteBloc(std::string_view lignes) override {
        js_ajoute_bloc_solveur(lignes.data(), static_cast<int>(lignes.size()));
    }
};

// The home search into a log kept in memory, as the native benchmark runs it;
// the game's own state is left alone.
void Mesure(int fois) {
    std::vector<double> ms;
    std::string coups;
    JournalMemoire journal;
    for (int k = 0; k < fois; ++k) {
        journal.vide();
        SortieSolveur sortie(journal, false);
        const double t0 = emscripten_get_now();
        TRecherche r(kJeuInitial, sortie);
        coups = r.Execute();
        ms.push_back(emscripten_get_now() - t0);
    }
    js_mesure(ms.data(), static_cast<int>(ms.size()), coups.data(), static_cast<int>(coups.size()));
}

class Form1Page final : public HoteJeu {
public:
    explicit Form1Page(FenetreSolveur& solveur) : solveur_(solveur), partie_(*this, solveur) {
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            const TPionTaquin& p = partie_.Pions()[i];
            const Couleur c = CouleurDeGenre(p.genre());
            js_cree_pion(static_cast<int>(i), p.lettre(), p.Left(), p.Top(), p.Width(), p.Height(), c.r, c.g, c.b);
        }
    }

    [[noreturn]] void Boucle() {
        js_pret();
        for (;;) {
            js_attend(kAttenteRepos);
            Distribue();
        }
    }

    void PlacePion(int indice, int left, int top) override { js_place_pion(indice, left, top); }

    void ProcessMessages(int attente) override {
        if (attente > 0)
            js_attend(attente);
        else
            js_cede();
        Distribue();
    }

    std::int64_t GetTickCount() override { return static_cast<std::int64_t>(emscripten_get_now()); }
    void Sleep(int ms) override { js_pause(ms); }

    void MontreEtiquette(Etiquette e, bool visible) override {
        js_montre_etiquette(static_cast<int>(e), visible ? 1 : 0);
    }
    void AjouteLigne(std::string_view ligne) override {
        js_ajoute_ligne(ligne.data(), static_cast<int>(ligne.size()));
    }
    void VideJournal() override { js_vide_journal(); }

private:
    // setTimeout's own limit is about 24 days; the loop simply waits again.
    static constexpr int kAttenteRepos = 1 << 30;

    void Distribue() {
        int a = 0, b = 0;
        while (const int type = js_evenement(&a, &b)) {
            switch (type) {
                case kClicPion: partie_.ClicPion(a); break;
                case kSourisFenetre: partie_.FormMouseDown(a, b); break;
                case kRAZ: partie_.BtnRAZClick(); break;
                case kSolveur: partie_.SolveurClick(); break;
                case kJoueSolution: partie_.Button2Click(); break;
                case kCherche: partie_.ChercheClick(); break;
                case kVerbose: solveur_.CheckBox1Click(a != 0); break;
                case kMesure: Mesure(std::clamp(a, 1, 1000)); break;
                default: break;
            }
        }
    }

    FenetreSolveur& solveur_;
    Partie partie_;
};

}  // namespace
}  // namespace vorel

int main() {
    vorel::InitialiseSolveur();
    vorel::DefinitPage();
    static vorel::FrmSolveurPage solveur;
    static vorel::Form1Page form1(solveur);
    form1.Boucle();
}
