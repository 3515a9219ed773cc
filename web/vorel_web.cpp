// SPDX-License-Identifier: MIT
// The page's front end: the game window and the hidden solver window drawn by
// the page's script, and the event loop. Event listeners only queue events;
// every handler runs here, on the one wasm stack, and every wait lets the
// browser run (ASYNCIFY).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/grille.h"
#include "board/jeu.h"
#include "board/pieces.h"
#include "board/verification.h"
#include "core/fenetre.h"
#include "core/fenetre_solveur.h"
#include "core/hote.h"
#include "core/partie.h"
#include "core/pion.h"
#include "core/textes.h"
#include "solveur/distances.h"
#include "solveur/journal.h"
#include "solveur/solveur.h"

// The page's side, in web/page.js.
EM_JS(void, js_cree_pion,
      (int i, int lettre, const char* nom, int left, int top, int w, int h, int r, int g, int b),
      { Page.creePion(i, String.fromCharCode(lettre), UTF8ToString(nom), left, top, w, h, r, g, b); });
EM_JS(void, js_place_pion, (int i, int left, int top), { Page.placePion(i, left, top); });
EM_JS(void, js_decrit_pion, (int i, const char* texte, int n), { Page.decritPion(i, UTF8ToString(texte, n)); });
EM_JS(void, js_place_curseur, (int left, int top, int w, int h), { Page.placeCurseur(left, top, w, h); });
EM_JS(void, js_montre_etiquette, (int e, int visible, int annonce),
      { Page.montreEtiquette(e, visible !== 0, annonce !== 0); });
EM_JS(void, js_ajoute_ligne, (const char* texte, int n), { Page.ajouteLigne(UTF8ToString(texte, n)); });
EM_JS(void, js_vide_journal, (), { Page.videJournal(); });
EM_JS(void, js_ajoute_bloc_solveur, (const char* texte, int n), { Page.ajouteBlocSolveur(UTF8ToString(texte, n)); });
EM_JS(int, js_evenement, (int* a, int* b), { return Page.prochainEvenement(a, b); });
EM_JS(void, js_pret, (), { Page.pret(); });
EM_JS(void, js_definit, (const char* json), { Page.definit(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_etat, (int repos, int annuler, int refaire),
      { Page.etat(repos !== 0, annuler !== 0, refaire !== 0); });
EM_JS(void, js_figures, (const char* coups, const char* distance),
      { Page.figures(UTF8ToString(coups), UTF8ToString(distance)); });
EM_JS(void, js_indice, (int i, const char* sens, const char* texte),
      { Page.indice(i, UTF8ToString(sens), UTF8ToString(texte)); });
EM_JS(void, js_arrivee, (const char* texte), { Page.arrivee(UTF8ToString(texte)); });
EM_JS(void, js_mesure, (const double* ms, int n, const char* coups, int lg),
      { Page.finMesure(Array.from(HEAPF64.subarray(ms >> 3, (ms >> 3) + n)), UTF8ToString(coups, lg)); });
// The board in the link, in web/lien.js: the texts the page holds for the
// game by number (the fragment at start-up is number 0, absent: -1), the
// board to follow, a link opened or refused, the challenges.
EM_JS(int, js_lien_depart, (), { return Lien.depart(); });
EM_JS(int, js_lien_longueur, (int n), { return Lien.longueur(n); });
EM_JS(void, js_lien_copie, (int n, char* dst), { Lien.copie(n, dst); });
EM_JS(void, js_lien_suit, (const char* texte, int n, int depart), { Lien.suit(UTF8ToString(texte, n), depart !== 0); });
EM_JS(void, js_lien_refuse, (const char* message, int n, int occupe),
      { Lien.refuse(UTF8ToString(message, n), occupe !== 0); });
EM_JS(void, js_lien_ouvert, (), { Lien.ouvert(); });
EM_JS(void, js_lien_defis, (const char* json), { Lien.defis(JSON.parse(UTF8ToString(json))); });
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
    kTouche,  // a: the key's code
    kOuvre,   // a: the number of a text the page holds (a link)
};

struct NomEvenement {
    const char* nom;
    Evenement code;
};
constexpr NomEvenement kNomsEvenements[] = {
    {"clicPion", kClicPion}, {"souris", kSourisFenetre}, {"raz", kRAZ},
    {"solveur", kSolveur},   {"joue", kJoueSolution},    {"cherche", kCherche},
    {"verbose", kVerbose},   {"mesure", kMesure},         {"touche", kTouche},
    {"ouvre", kOuvre},
};

// The keys the game takes; page.js knows them by these names too.
struct NomTouche {
    const char* nom;
    Touche touche;
};
constexpr NomTouche kNomsTouches[] = {
    {"droite", Touche::Droite}, {"gauche", Touche::Gauche}, {"bas", Touche::Bas},
    {"haut", Touche::Haut},     {"entree", Touche::Entree}, {"echap", Touche::Echap},
    {"annule", Touche::Annule}, {"refait", Touche::Refait}, {"indice", Touche::Indice},
};

// The key of a code from the page, if it is one.
const NomTouche* ToucheDeCode(int code) {
    for (const NomTouche& t : kNomsTouches)
        if (static_cast<int>(t.touche) == code) return &t;
    return nullptr;
}

// The page's element of each control, in the order of Controle; the page
// places them from the window's layout alone.
constexpr const char* kIdsControles[] = {"label1", "label2", "lbljeu", "btn-raz", "memo1", "button2", "solveur"};
static_assert(std::size(kIdsControles) == kNombreControles);

// The page's element of each label, in the order of Etiquette.
constexpr const char* kIdsEtiquettes[] = {"label1", "label2", "lbljeu"};
static_assert(std::size(kIdsEtiquettes) == static_cast<std::size_t>(Etiquette::LblJeu) + 1);

// Hands the page the event and key codes, the labels' elements, and the
// rectangles of the window, its controls and its board in the window's
// client pixels, as JSON.
void DefinitPage() {
    const auto virgule = [](std::string& json) {
        if (json.back() != '{' && json.back() != '[') json += ',';
    };
    std::string json = "{\"evenements\":{";
    for (const NomEvenement& e : kNomsEvenements) {
        virgule(json);
        json += '"' + std::string(e.nom) + "\":" + std::to_string(static_cast<int>(e.code));
    }
    json += "},\"touches\":{";
    for (const NomTouche& t : kNomsTouches) {
        virgule(json);
        json += '"' + std::string(t.nom) + "\":" + std::to_string(static_cast<int>(t.touche));
    }
    json += "},\"etiquettes\":[";
    for (const char* id : kIdsEtiquettes) {
        virgule(json);
        json += '"' + std::string(id) + '"';
    }
    const auto rectangle = [](const Cadre& r) {
        return '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' + std::to_string(r.width) + ',' +
               std::to_string(r.height) + ']';
    };
    json += "],\"fenetre\":" + rectangle({0, 0, kLargeurFenetre, kHauteurFenetre}) + ",\"controles\":{";
    for (std::size_t i = 0; i < kNombreControles; ++i) {
        virgule(json);
        json += '"' + std::string(kIdsControles[i]) + "\":" + rectangle(kCadresControles[i]);
    }
    json += "},\"plateau\":" + rectangle(kCadrePlateau) + '}';
    js_definit(json.c_str());
}

class FrmSolveurPage final : public FenetreSolveur {
protected:
    void AjouteBloc(std::string_view lignes) override {
        js_ajoute_bloc_solveur(lignes.data(), static_cast<int>(lignes.size()));
    }
};

// What the page can time, as the native benchmarks do.
enum Mesuree : int {
    kMesureRecherche = 0,  // the home search into a log kept in memory
    kMesureTable = 1,      // the distance table's build from nothing
};

// Times one of them `fois` times; the game's own state is left alone. The
// answer's text is the home solution's moves, or the home distance from the
// last table built, so that the page can tell the work was done.
void Mesure(int fois, int quoi) {
    std::vector<double> ms;
    std::string coups;
    JournalMemoire journal;
    for (int k = 0; k < fois; ++k) {
        const double t0 = emscripten_get_now();
        if (quoi == kMesureTable) {
            const TableDistances t;
            ms.push_back(emscripten_get_now() - t0);
            coups = std::to_string(t.Distance(kJeuInitial));
            continue;
        }
        journal.vide();
        coups = Cherche(kJeuInitial, journal, false);
        ms.push_back(emscripten_get_now() - t0);
    }
    js_mesure(ms.data(), static_cast<int>(ms.size()), coups.data(), static_cast<int>(coups.size()));
}

// The names the page gives the directions of a hint.
const char* NomDirection(Direction d) {
    switch (d) {
        case Direction::Droite: return "droite";
        case Direction::Gauche: return "gauche";
        case Direction::Bas: return "bas";
        case Direction::Haut: return "haut";
    }
    return "";
}

class Form1Page final : public HoteJeu {
public:
    explicit Form1Page(FenetreSolveur& solveur) : solveur_(solveur), partie_(*this, solveur) {
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            const TPionTaquin& p = partie_.Pions()[i];
            const Couleur c = CouleurDeGenre(p.genre());
            const std::string nom = std::string("Pièce ") + p.lettre();
            js_cree_pion(static_cast<int>(i), p.lettre(), nom.c_str(), p.Left(), p.Top(), p.Width(), p.Height(), c.r,
                         c.g, c.b);
            PionArrive(static_cast<int>(i));
        }
        const Case c = partie_.Curseur();
        PlaceCurseur(c.x, c.y);
    }

    [[noreturn]] void Boucle() {
        // The distance table, then the figures, then the challenges, each
        // in tasks of a few milliseconds with the browser running between
        // them: the page answers and paints while the game gets ready. The
        // panel keeps their room from its first layout: nothing moves when
        // they come.
        ConstruitTable();
        // A board in the link is on the board before the page is first
        // shown ready.
        if (const int lien = js_lien_depart(); lien >= 0) OuvreLien(lien);
        FiguresChangent();
        js_cede();
        DonneDefis();
        SignaleEtat();
        js_pret();
        for (;;) {
            js_attend(kAttenteRepos);
            Distribue();
            SignaleEtat();
        }
    }

    void PlacePion(int indice, int left, int top) override { js_place_pion(indice, left, top); }

    void ProcessMessages(int attente) override {
        SignaleEtat();
        if (attente > 0)
            js_attend(attente);
        else
            js_cede();
        Distribue();
    }

    std::int64_t GetTickCount() override { return static_cast<std::int64_t>(emscripten_get_now()); }
    void Sleep(int ms) override { js_pause(ms); }

    // The prompt and "Patience..." are read out as they come up; the hint
    // stays where it is.
    void MontreEtiquette(Etiquette e, bool visible) override {
        js_montre_etiquette(static_cast<int>(e), visible ? 1 : 0, e != Etiquette::LblJeu ? 1 : 0);
    }
    void AjouteLigne(std::string_view ligne) override {
        js_ajoute_ligne(ligne.data(), static_cast<int>(ligne.size()));
    }
    void VideJournal() override { js_vide_journal(); }
    void PionArrive(int indice) override {
        const std::string d = Description(partie_.Pions()[static_cast<std::size_t>(indice)]);
        js_decrit_pion(indice, d.data(), static_cast<int>(d.size()));
    }
    void PlaceCurseur(int x, int y) override {
        constexpr int k = TPionTaquin::kCellule;
        js_place_curseur(x * k, y * k, k, k);
    }
    // The panel says what the desktop says, in the core's words; the link
    // follows the board.
    void FiguresChangent() override {
        js_figures(TexteCoupsJoues(partie_.CoupsJoues()).c_str(), TexteDistance(partie_.Distance()).c_str());
        const TJeu jeu = GrilleVersJeu(partie_.Grille());
        js_lien_suit(jeu.data(), jeu.size(), jeu == kJeuInitial ? 1 : 0);
    }
    void MontreIndice(int indice, Direction d) override {
        const std::string texte =
            indice < 0 ? TexteDistance(partie_.Distance())
                       : TexteIndice(TCoup(partie_.Pions()[static_cast<std::size_t>(indice)].lettre(), d), partie_.Distance());
        js_indice(indice, indice < 0 ? "" : NomDirection(d), texte.c_str());
    }
    void SortieAtteinte(int coups) override {
        js_arrivee(TexteArrivee(coups, TableDistances::Instance().Distance(partie_.Depart())).c_str());
    }

private:
    // The distance table built a slice at a time, after the task that drew
    // the window: the browser runs whenever a slice has taken kTrancheMs.
    static void ConstruitTable() {
        constexpr double kTrancheMs = 4;
        constexpr std::size_t kPlateauxParPas = 500;
        bool fini = false;
        while (!fini) {
            js_cede();
            const double debut = emscripten_get_now();
            do fini = TableDistances::PoursuitInstance(kPlateauxParPas);
            while (!fini && emscripten_get_now() - debut < kTrancheMs);
        }
    }

    // A text from the link (-1: a link without one, the home board), taken
    // as vorel-solveur takes a position: a bad one, or one that comes while
    // the game is busy, leaves the board as it is and the page says why.
    void OuvreLien(int numero) {
        std::string texte = kJeuInitial.str();
        if (numero >= 0) {
            texte.assign(static_cast<std::size_t>(std::max(js_lien_longueur(numero), 0)), '\0');
            js_lien_copie(numero, texte.data());
        }
        if (const std::optional<std::string> erreur = VerifiePosition(texte)) {
            js_lien_refuse(erreur->data(), static_cast<int>(erreur->size()), 0);
        } else if (partie_.etat() != Etat::Repos) {
            js_lien_refuse("", 0, 1);
        } else {
            partie_.Ouvre(TJeu(texte));
            js_lien_ouvert();
        }
    }

    // The home board and the farthest boards of the whole piece set, with
    // their distances, from the table: [{texte, distance}], and the colour
    // of each letter for their pictures.
    static void DonneDefis() {
        const TableDistances& t = TableDistances::Instance();
        std::string json = "{\"defis\":[";
        const auto defi = [&](const TJeu& jeu, int d) {
            if (json.back() != '[') json += ',';
            json += "{\"texte\":\"" + jeu.str() + "\",\"distance\":\"" + TexteDistance(d) + "\"}";
        };
        defi(kJeuInitial, t.Distance(kJeuInitial));
        const int loin = t.DistanceMax();
        for (const TJeu& jeu : t.PlusLointains()) defi(jeu, loin);
        json += "],\"couleurs\":{";
        for (const Piece& p : kPieces) {
            const Couleur c = CouleurDeGenre(p.genre());
            if (json.back() != '{') json += ',';
            json += '"' + std::string(1, p.lettre) + "\":[" + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
                    std::to_string(c.b) + ']';
        }
        json += "}}";
        js_lien_defis(json.c_str());
    }

    // Tells the page whether the game is at rest and what can be taken back
    // or played again, when that changes: its own controls follow.
    void SignaleEtat() {
        const int etat = (partie_.etat() == Etat::Repos ? 1 : 0) | (partie_.PeutAnnuler() ? 2 : 0) |
                         (partie_.PeutRefaire() ? 4 : 0);
        if (etat == etatSignale_) return;
        etatSignale_ = etat;
        js_etat(etat & 1, etat & 2, etat & 4);
    }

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
                case kMesure: Mesure(std::clamp(a, 1, 1000), b); break;
                case kTouche:
                    if (const NomTouche* t = ToucheDeCode(a)) partie_.ToucheClavier(t->touche);
                    break;
                case kOuvre: OuvreLien(a); break;
                default: break;
            }
        }
    }

    FenetreSolveur& solveur_;
    Partie partie_;
    int etatSignale_ = -1;
};

}  // namespace
}  // namespace vorel

int main() {
    vorel::InitialiseSolveur();
    vorel::DefinitPage();
    // The window laid out, its pieces drawn in a task of their own.
    js_cede();
    static vorel::FrmSolveurPage solveur;
    static vorel::Form1Page form1(solveur);
    form1.Boucle();
}
