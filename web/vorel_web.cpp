// SPDX-License-Identifier: MIT
// The page's front end: the game window and the hidden solver window drawn by
// the page's script, and the event loop. Event listeners only queue events;
// every handler runs here, on the one wasm stack, and every wait lets the
// browser run (ASYNCIFY).
#include <emscripten.h>

#include <algorithm>
#include <array>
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
#include "solveur/niveaux.h"
#include "solveur/solveur.h"
#ifdef VOREL_MESURES
#include "tests/journal_memoire.h"
#endif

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
#ifdef VOREL_MESURES
// The measuring hooks of the page's test build, in web/mesure.js.
EM_JS(void, js_mesure, (const double* ms, int n, const char* coups, int lg),
      { Mesure.fin(Array.from(HEAPF64.subarray(ms >> 3, (ms >> 3) + n)), UTF8ToString(coups, lg)); });
#endif
// A text the page handed to the game by number (a link's board, a kept
// game), in web/page.js: its length in bytes, then the bytes themselves,
// after which the page forgets it.
EM_JS(int, js_texte_longueur, (int n), { return Page.longueurTexte(n); });
EM_JS(void, js_texte_copie, (int n, char* dst), { Page.copieTexte(n, dst); });

// The board in the link, in web/lien.js: the fragment at start-up by its
// text's number (absent: -1), the board to follow, a link opened or
// refused, the challenges.
EM_JS(int, js_lien_depart, (), { return Lien.depart(); });
EM_JS(void, js_lien_suit, (const char* texte, int n, int depart), { Lien.suit(UTF8ToString(texte, n), depart !== 0); });
EM_JS(void, js_lien_refuse, (const char* message, int n, int occupe),
      { Lien.refuse(UTF8ToString(message, n), occupe !== 0); });
EM_JS(void, js_lien_ouvert, (), { Lien.ouvert(); });
EM_JS(void, js_lien_defis, (const char* json), { Lien.defis(JSON.parse(UTF8ToString(json))); });
// The board view, in web/vue.js: the codes of the directions, a click that
// found no way free, and how many cells each piece could slide each way.
EM_JS(void, js_vue_directions, (const char* json), { Vue.directions(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_pion_bloque, (int i), { Vue.bloque(i); });
EM_JS(void, js_libertes, (const int* n, int lg), { Vue.libertes(Array.from(HEAP32.subarray(n >> 2, (n >> 2) + lg))); });
// Waits until an event is queued or ms have passed.
EM_ASYNC_JS(void, js_attend, (int ms), { await Page.attend(ms); });
// Lets the browser run its tasks and paint, then comes back.
EM_ASYNC_JS(void, js_cede, (), { await Page.cede(); });
// A pause during which queued events stay queued.
EM_ASYNC_JS(void, js_pause, (int ms), { await Page.pause(ms); });
// The game kept in the browser and taken back, in web/reprise.js: the game
// as it stands after each change, the one a board opened or "RAZ" replaces,
// the game to take back at start-up by its text's number (-1 for none).
EM_JS(void, js_reprise_suit, (const char* texte, int fin, const char* plateau),
      { Reprise.suit(UTF8ToString(texte), fin !== 0, UTF8ToString(plateau)); });
EM_JS(void, js_reprise_precedente, (const char* texte), { Reprise.precedente(UTF8ToString(texte)); });
EM_JS(int, js_reprise_depart, (), { return Reprise.depart(); });
EM_JS(void, js_reprise_faite, (int n, int ok), { Reprise.faite(n, ok !== 0); });
// The exit's card, in web/sortie.js: the count, the start board's distance,
// whether the solver had a hand in it, the start board.
EM_JS(void, js_sortie, (int coups, int optimum, int aide, const char* depart),
      { Sortie.atteinte(coups, optimum, aide !== 0, UTF8ToString(depart)); });
// The levels and the board of a day (aaaammjj), in web/niveaux.js.
EM_JS(void, js_niveaux, (const char* json), { Niveaux.definit(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_jour, (int date, const char* texte, int optimum), { Niveaux.jour(date, UTF8ToString(texte), optimum); });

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
    kTouche,  // a: the key's code
    kOuvre,   // a: the number of a text the page holds (a link)
    kReprend,  // a: the number of a kept game the page holds
    kNiveaux,  // the levels, asked once
    kJour,     // a: a date as aaaammjj, the player's own
    kPousse,   // a: the piece; b: the direction's code, plus 8 times the cells
#ifdef VOREL_MESURES
    kMesure,  // a: how many times, b: what (Mesuree)
#endif
};

struct NomEvenement {
    const char* nom;
    Evenement code;
};
constexpr NomEvenement kNomsEvenements[] = {
    {"clicPion", kClicPion}, {"souris", kSourisFenetre}, {"raz", kRAZ},
    {"solveur", kSolveur},   {"joue", kJoueSolution},    {"cherche", kCherche},
    {"verbose", kVerbose},   {"touche", kTouche},         {"ouvre", kOuvre},
    {"reprend", kReprend},   {"niveaux", kNiveaux},       {"jour", kJour},
    {"pousse", kPousse},
#ifdef VOREL_MESURES
    {"mesure", kMesure},
#endif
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

// The solver window's elements, in the order of ControleSolveur.
constexpr const char* kIdsControlesSolveur[] = {"memo-solveur", "cherche", "verbose"};
static_assert(std::size(kIdsControlesSolveur) == kNombreControlesSolveur);

// The page's element of each label, in the order of Etiquette.
constexpr const char* kIdsEtiquettes[] = {"label1", "label2", "lbljeu"};
static_assert(std::size(kIdsEtiquettes) == static_cast<std::size_t>(Etiquette::LblJeu) + 1);

// A text as a JSON string.
std::string Chaine(std::string_view t) {
    std::string s = "\"";
    for (char c : t) {
        if (c == '"' || c == '\\') s += '\\';
        s += c;
    }
    return s + '"';
}

// The comma before a member or an element, unless it is the first.
void Virgule(std::string& json) {
    if (json.back() != '{' && json.back() != '[') json += ',';
}

// Hands the page the event and key codes, the labels' elements, the
// rectangles of the windows, their controls and the board in the windows'
// client pixels, and the windows' texts (captions, labels, buttons, the
// board log's opening lines, the names a screen reader gives them), as JSON.
void DefinitPage() {
    std::string json = "{\"evenements\":{";
    for (const NomEvenement& e : kNomsEvenements) {
        Virgule(json);
        json += '"' + std::string(e.nom) + "\":" + std::to_string(static_cast<int>(e.code));
    }
    json += "},\"touches\":{";
    for (const NomTouche& t : kNomsTouches) {
        Virgule(json);
        json += '"' + std::string(t.nom) + "\":" + std::to_string(static_cast<int>(t.touche));
    }
    json += "},\"etiquettes\":[";
    for (const char* id : kIdsEtiquettes) {
        Virgule(json);
        json += '"' + std::string(id) + '"';
    }
    const auto rectangle = [](const Cadre& r) {
        return '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' + std::to_string(r.width) + ',' +
               std::to_string(r.height) + ']';
    };
    json += "],\"fenetre\":" + rectangle({0, 0, kLargeurFenetre, kHauteurFenetre}) + ",\"controles\":{";
    for (std::size_t i = 0; i < kNombreControles; ++i) {
        Virgule(json);
        json += '"' + std::string(kIdsControles[i]) + "\":" + rectangle(kCadresControles[i]);
    }
    json += "},\"plateau\":" + rectangle(kCadrePlateau) + ",\"textes\":{";
    for (std::size_t i = 0; i < kNombreControles; ++i) {
        const std::string_view t = TexteControle(static_cast<Controle>(i));
        if (t.empty()) continue;
        Virgule(json);
        json += '"' + std::string(kIdsControles[i]) + "\":" + Chaine(t);
    }
    json += "},\"journal\":[";
    for (std::string_view l : kOuvertureJournal) {
        Virgule(json);
        json += Chaine(l);
    }
    json += "],\"accueil\":" + Chaine(kJeuInitial.vue()) + ",\"noms\":{\"vorel\":" + Chaine(kTitreFenetre) + ",\"frm-solveur\":" + Chaine(kTitreFenetreSolveur) +
            ",\"memo1\":" + Chaine(kNomJournal) + ",\"plateau\":" + Chaine(kNomPlateau) + "},\"solveur\":{\"controles\":{";
    for (std::size_t i = 0; i < kNombreControlesSolveur; ++i) {
        Virgule(json);
        json += '"' + std::string(kIdsControlesSolveur[i]) + "\":" + rectangle(kCadresControlesSolveur[i]);
    }
    json += "},\"fenetre\":" + rectangle({0, 0, kCadreFenetreSolveur.width, kCadreFenetreSolveur.height}) +
            ",\"textes\":{";
    for (std::size_t i = 0; i < kNombreControlesSolveur; ++i) {
        Virgule(json);
        json += '"' + std::string(kIdsControlesSolveur[i]) + "\":" +
                Chaine(TexteControleSolveur(static_cast<ControleSolveur>(i)));
    }
    json += "}}}";
    js_definit(json.c_str());
}

class FrmSolveurPage final : public FenetreSolveur {
protected:
    void AjouteBloc(std::string_view lignes) override {
        js_ajoute_bloc_solveur(lignes.data(), static_cast<int>(lignes.size()));
    }
};

#ifdef VOREL_MESURES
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
        const std::vector<TCoup> solution = Cherche(kJeuInitial, journal, false);
        ms.push_back(emscripten_get_now() - t0);
        coups = TexteCoups(solution);
    }
    js_mesure(ms.data(), static_cast<int>(ms.size()), coups.data(), static_cast<int>(coups.size()));
}
#endif

// The text the page handed over under that number.
std::string TexteConfie(int numero) {
    std::string texte(static_cast<std::size_t>(std::max(js_texte_longueur(numero), 0)), '\0');
    js_texte_copie(numero, texte.data());
    return texte;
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

// The board view knows the directions by name, as the hint gives them.
void DefinitVue() {
    std::string json = "{";
    for (const Direction d : kOrdreDirections) {
        Virgule(json);
        json += '"' + std::string(NomDirection(d)) + "\":" + std::to_string(static_cast<int>(d));
    }
    js_vue_directions((json + '}').c_str());
}

class Form1Page final : public HoteJeu {
public:
    explicit Form1Page(FenetreSolveur& solveur) : solveur_(solveur), partie_(*this, solveur) {
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            const TPionTaquin& p = partie_.Pions()[i];
            const Couleur c = CouleurDeGenre(p.genre());
            const std::string nom = NomPion(p.lettre());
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
        EnTranches([] { return TableDistances::PoursuitInstance(500); });
        // A board in the link is on the board before the page is first
        // shown ready.
        if (const int lien = js_lien_depart(); lien >= 0) OuvreLien(lien);
        // A reload or a tab brought back: the game that was there.
        if (const int gardee = js_reprise_depart(); gardee >= 0) Reprend(gardee);
        FiguresChangent();
        js_cede();
        DonneDefis();
        SignaleEtat();
        js_pret();
        // The levels and the board of the day, which the page asks for
        // first thing, built while the game already plays: the player's
        // events are taken between two slices, the page's questions about
        // the lists answered once they are built.
        EnTranches([this] {
            Distribue();
            SignaleEtat();
            return listesPretes_ || PoursuitNiveaux(8);
        });
        AcheveListes();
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
        SuitPartie();
        DonneLibertes();
    }
    void MontreIndice(const IndiceCoup& indice) override {
        js_indice(indice.pion, indice.pion < 0 ? "" : NomDirection(indice.d), indice.texte.c_str());
    }
    void SortieAtteinte(int coups, bool parLecture) override {
        // The page tells a level or the day's board by the lists.
        AcheveListes();
        const int optimum = TableDistances::Instance().Distance(partie_.Depart());
        js_arrivee(TexteArrivee(coups, optimum).c_str());
        js_sortie(coups, optimum, parLecture || aide_ ? 1 : 0, partie_.Depart().str().c_str());
    }

    void PionBloque(int indice) override { js_pion_bloque(indice); }

private:
    // For each piece, in its rank's order, and each direction by its code:
    // how many cells in a row it could slide that way, one move after the
    // other, on the board as it is. A drag goes no farther.
    void DonneLibertes() {
        std::array<int, kNombrePieces * 4> n{};
        for (const TPionTaquin& p : partie_.Pions())
            for (const Direction d : kOrdreDirections)
                n[static_cast<std::size_t>(p.indice() * 4 + static_cast<int>(d) - 1)] = p.Portee(partie_.Grille(), d);
        js_libertes(n.data(), static_cast<int>(n.size()));
    }

    // A build a slice at a time, after the task that drew the window: the
    // browser runs whenever a slice has taken kTrancheMs. pas() goes one
    // step further and says whether the build is done.
    template <class Pas>
    static void EnTranches(Pas pas) {
        constexpr double kTrancheMs = 4;
        bool fini = false;
        while (!fini) {
            js_cede();
            const double debut = emscripten_get_now();
            do fini = pas();
            while (!fini && emscripten_get_now() - debut < kTrancheMs);
        }
    }

    // A text from the link (-1: a link without one, the home board), taken
    // as vorel-solveur takes a position: a bad one, or one that comes while
    // the game is busy, leaves the board as it is and the page says why.
    void OuvreLien(int numero) {
        const std::string texte = numero >= 0 ? TexteConfie(numero) : kJeuInitial.str();
        if (const std::optional<std::string> erreur = VerifiePosition(texte)) {
            js_lien_refuse(erreur->data(), static_cast<int>(erreur->size()), 0);
        } else if (partie_.etat() != Etat::Repos) {
            js_lien_refuse("", 0, 1);
        } else {
            GardePrecedente();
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
            Virgule(json);
            json += "{\"texte\":\"" + jeu.str() + "\",\"distance\":\"" + TexteDistance(d) + "\"}";
        };
        defi(kJeuInitial, t.Distance(kJeuInitial));
        const int loin = t.DistanceMax();
        for (const TJeu& jeu : t.PlusLointains()) defi(jeu, loin);
        json += "],\"couleurs\":{";
        for (const Piece& p : kPieces) {
            const Couleur c = CouleurDeGenre(p.genre());
            Virgule(json);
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
                case kRAZ:
                    GardePrecedente();
                    partie_.BtnRAZClick();
                    break;
                case kSolveur: partie_.SolveurClick(); break;
                case kJoueSolution: partie_.Button2Click(); break;
                case kCherche: partie_.ChercheClick(); break;
                case kVerbose: solveur_.CheckBox1Click(a != 0); break;
#ifdef VOREL_MESURES
                case kMesure: Mesure(std::clamp(a, 1, 1000), b); break;
#endif
                case kTouche:
                    if (const NomTouche* t = ToucheDeCode(a)) partie_.ToucheClavier(t->touche);
                    break;
                case kOuvre: OuvreLien(a); break;
                case kReprend: Reprend(a); break;
                case kNiveaux:
                    if (listesPretes_) DonneNiveaux();
                    else niveauxDemandes_ = true;
                    break;
                case kJour:
                    if (listesPretes_) DonneJour(a);
                    else jourDemande_ = a;
                    break;
                case kPousse:
                    // One move per cell, each as the player's own; the first
                    // refused ends the run.
                    if ((b & 7) >= 1 && (b & 7) <= 4)
                        for (int k = 0; k < std::clamp(b >> 3, 1, kLignes); ++k)
                            if (!partie_.Pousse(a, static_cast<Direction>(b & 7))) break;
                    break;
                default: break;
            }
        }
    }

    FenetreSolveur& solveur_;
    Partie partie_;
    int etatSignale_ = -1;
    // The lists built, and what the page asked of them before.
    bool listesPretes_ = false;
    bool niveauxDemandes_ = false;
    int jourDemande_ = -1;

    // The game as text for the page to keep: start board, moves made, moves
    // taken back, and whether the solver's playback played any move still
    // in its history, fields apart by '|': "ABBC…|I1J3|G2|0".
    std::string Enregistre() const {
        const Partie::Enregistrement e = partie_.Exporte();
        return e.depart.str() + '|' + TexteCoups(e.faits) + '|' + TexteCoups(e.defaits) + (aide_ ? "|1" : "|0");
    }
    // The other way, for a text the page kept; none when it is not one.
    static std::optional<std::pair<Partie::Enregistrement, bool>> Lit(std::string_view t) {
        std::vector<std::string_view> champs;
        for (std::size_t debut = 0;;) {
            const std::size_t fin = t.find('|', debut);
            champs.push_back(t.substr(debut, fin == std::string_view::npos ? fin : fin - debut));
            if (fin == std::string_view::npos) break;
            debut = fin + 1;
        }
        if (champs.size() != 4 || champs[0].size() != static_cast<std::size_t>(kCases) ||
            champs[1].size() % 2 != 0 || champs[2].size() % 2 != 0 || (champs[3] != "0" && champs[3] != "1"))
            return std::nullopt;
        Partie::Enregistrement e{TJeu(champs[0]), {}, {}};
        for (std::size_t i = 0; i < champs[1].size(); i += 2) e.faits.emplace_back(champs[1].substr(i, 2));
        for (std::size_t i = 0; i < champs[2].size(); i += 2) e.defaits.emplace_back(champs[2].substr(i, 2));
        return std::make_pair(std::move(e), champs[3] == "1");
    }
    // After every change: the page keeps the game as it now stands. The
    // solver's hand stays on the game until its history is empty again.
    void SuitPartie() {
        if (partie_.etat() == Etat::Lecture || partie_.etat() == Etat::RemiseDemandee) aide_ = true;
        if (!partie_.PeutAnnuler() && !partie_.PeutRefaire()) aide_ = false;
        const std::string t = Enregistre();
        const TJeu jeu = GrilleVersJeu(partie_.Grille());
        js_reprise_suit(t.c_str(), EstResolu(jeu) ? 1 : 0, jeu.str().c_str());
    }
    // A board opened or "RAZ" is about to replace a game with a history:
    // the page keeps it to be taken back.
    void GardePrecedente() {
        if (partie_.PeutAnnuler() || partie_.PeutRefaire()) js_reprise_precedente(Enregistre().c_str());
    }
    // A kept game taken back, at rest only; the one it replaces is kept in
    // turn. The page is told whether it was, and puts its log back.
    void Reprend(int numero) {
        const std::string texte = TexteConfie(numero);
        const auto lu = Lit(texte);
        bool fait = false;
        if (lu && partie_.etat() == Etat::Repos) {
            const std::string avant = Enregistre();
            const bool avaitHistorique = partie_.PeutAnnuler() || partie_.PeutRefaire();
            fait = partie_.Reprend(lu->first);
            if (fait) {
                if (avaitHistorique) js_reprise_precedente(avant.c_str());
                aide_ = lu->second && (partie_.PeutAnnuler() || partie_.PeutRefaire());
                SuitPartie();
            }
        }
        js_reprise_faite(numero, fait ? 1 : 0);
    }
    bool aide_ = false;

    // The lists complete, built at once if their slices have not finished,
    // and what the page asked of them before, answered.
    void AcheveListes() {
        if (listesPretes_) return;
        Niveaux();
        listesPretes_ = true;
        if (niveauxDemandes_) DonneNiveaux();
        if (jourDemande_ >= 0) DonneJour(jourDemande_);
    }

    // The levels for « Niveaux »: [{numero, chapitre, texte, optimum}] and
    // the chapters' names.
    static void DonneNiveaux() {
        std::string json = "{\"niveaux\":[";
        for (const Niveau& n : Niveaux()) {
            Virgule(json);
            json += "{\"numero\":" + std::to_string(n.numero) + ",\"chapitre\":" + std::to_string(n.chapitre) +
                    ",\"texte\":\"" + n.jeu.str() + "\",\"optimum\":" + std::to_string(n.optimum) + '}';
        }
        json += "],\"chapitres\":{";
        for (int c = 1; c <= NombreChapitres(); ++c) {
            Virgule(json);
            json += '"' + std::to_string(c) + "\":" + Chaine(NomChapitre(c));
        }
        json += "}}";
        js_niveaux(json.c_str());
    }
    // The board of the player's day; none for a date that is not one.
    static void DonneJour(int date) {
        const std::optional<Niveau> n = PlateauDuJour(date / 10000, date / 100 % 100, date % 100);
        js_jour(date, n ? n->jeu.str().c_str() : "", n ? n->optimum : -1);
    }
};

}  // namespace
}  // namespace vorel

int main() {
    vorel::DefinitPage();
    vorel::DefinitVue();
    // The window laid out, its pieces drawn in a task of their own.
    js_cede();
    static vorel::FrmSolveurPage solveur;
    static vorel::Form1Page form1(solveur);
    form1.Boucle();
}
