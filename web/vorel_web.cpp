// SPDX-License-Identifier: MIT
// The page's front end: the game window and the hidden solver window drawn by
// the page's script. Nothing here waits: the page calls in for each event
// (vorel_evenement), when the game's time has come (vorel_avance) and for
// each slice of the start-up (vorel_tranche), and every call returns at once.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/grille.h"
#include "board/jeu.h"
#include "board/pieces.h"
#include "board/verification.h"
#include "core/editeur.h"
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

// The page's parts, handed to the module as Module.pont (web/jeu.js).
// The page's side, in web/page.js.
EM_JS(void, js_cree_pion,
      (int i, int lettre, const char* nom, int left, int top, int w, int h, int r, int g, int b),
      { Module.pont.page.creePion(i, String.fromCharCode(lettre), UTF8ToString(nom), left, top, w, h, r, g, b); });
EM_JS(void, js_place_pion, (int i, int left, int top), { Module.pont.page.placePion(i, left, top); });
EM_JS(void, js_decrit_pion, (int i, const char* texte, int n), { Module.pont.page.decritPion(i, UTF8ToString(texte, n)); });
EM_JS(void, js_place_curseur, (int left, int top, int w, int h), { Module.pont.page.placeCurseur(left, top, w, h); });
EM_JS(void, js_montre_etiquette, (int e, int visible, int annonce),
      { Module.pont.page.montreEtiquette(e, visible !== 0, annonce !== 0); });
EM_JS(void, js_ajoute_ligne, (const char* texte, int n), { Module.pont.page.ajouteLigne(UTF8ToString(texte, n)); });
EM_JS(void, js_vide_journal, (), { Module.pont.page.videJournal(); });
EM_JS(void, js_ajoute_bloc_solveur, (const char* texte, int n), { Module.pont.page.ajouteBlocSolveur(UTF8ToString(texte, n)); });
// When the game next needs vorel_avance, in ms from now (-1: at rest).
EM_JS(void, js_echeance, (int ms), { Module.pont.page.echeance(ms); });
// main is over: the page drives the start-up's slices (vorel_tranche).
EM_JS(void, js_demarre, (), { Module.pont.page.demarre(); });
EM_JS(void, js_pret, (), { Module.pont.page.pret(); });
EM_JS(void, js_definit, (const char* json), { Module.pont.page.definit(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_etat, (int repos, int glisse, int annuler, int refaire),
      { Module.pont.page.etat(repos !== 0, glisse !== 0, annuler !== 0, refaire !== 0); });
EM_JS(void, js_figures, (const char* coups, const char* distance),
      { Module.pont.page.figures(UTF8ToString(coups), UTF8ToString(distance)); });
EM_JS(void, js_indice, (int i, const char* sens, const char* texte),
      { Module.pont.page.indice(i, UTF8ToString(sens), UTF8ToString(texte)); });
// The solver's playback: moves played of how many ((0, 0): over).
EM_JS(void, js_lecture, (int joues, int total), { Module.pont.page.lecture(joues, total); });
// The board being played, after every change of board: its kind by its
// code, its number, its optimum (-1: no exit), its start, and for a day's
// board the day's number.
EM_JS(void, js_nom, (int sorte, int numero, int optimum, const char* depart, int jour),
      { Module.pont.page.nom(sorte, numero, optimum, UTF8ToString(depart), jour); });
#ifdef VOREL_MESURES
// The measuring hooks of the page's test build, in web/mesure.js.
EM_JS(void, js_mesure, (const double* ms, int n, const char* coups, int lg),
      { Module.pont.mesure.fin(Array.from(HEAPF64.subarray(ms >> 3, (ms >> 3) + n)), UTF8ToString(coups, lg)); });
#endif
// A text the page handed to the game by number (a link's board, a kept
// game), in web/page.js: its length in bytes, then the bytes themselves,
// after which the page forgets it.
EM_JS(int, js_texte_longueur, (int n), { return Module.pont.page.longueurTexte(n); });
EM_JS(void, js_texte_copie, (int n, char* dst), { Module.pont.page.copieTexte(n, dst); });

// The board in the link, in web/lien.js: the fragment at start-up by its
// text's number (absent: -1), the board to follow, a link opened or
// refused, the challenges.
EM_JS(int, js_lien_depart, (), { return Module.pont.lien.depart(); });
EM_JS(void, js_lien_suit, (const char* texte, int n, int depart), { Module.pont.lien.suit(UTF8ToString(texte, n), depart !== 0); });
EM_JS(void, js_lien_refuse, (const char* message, int n, int occupe),
      { Module.pont.lien.refuse(UTF8ToString(message, n), occupe !== 0); });
EM_JS(void, js_lien_ouvert, (), { Module.pont.lien.ouvert(); });
EM_JS(void, js_lien_defis, (const char* json), { Module.pont.lien.defis(JSON.parse(UTF8ToString(json))); });
// The board view, in web/vue.js: a click that found no way free, and how
// many cells each piece could slide each way.
EM_JS(void, js_pion_bloque, (int i), { Module.pont.vue.bloque(i); });
// A tap's prompt: the piece and its two free ways; -1 once it is over.
EM_JS(void, js_invite, (int i, const char* a, const char* b),
      { Module.pont.vue.invite(i, UTF8ToString(a), UTF8ToString(b)); });
EM_JS(void, js_libertes, (const int* n, int lg), { Module.pont.vue.libertes(Array.from(HEAP32.subarray(n >> 2, (n >> 2) + lg))); });
// The game kept in the browser and taken back, in web/reprise.js: the
// game's text as the core writes it after each change, with what the page
// needs to know of it (whether the square is out, the board now, the start
// board, whether it has a history); the one a board opened or "RAZ"
// replaces; the game to take back at start-up by its text's number (-1 for
// none), and whether it was (or refused only because the game was busy, or
// else why).
EM_JS(void, js_reprise_suit, (const char* texte, int fin, const char* plateau, const char* depart, int historique),
      { Module.pont.reprise.suit(UTF8ToString(texte), fin !== 0, UTF8ToString(plateau), UTF8ToString(depart), historique !== 0); });
EM_JS(void, js_reprise_precedente, (const char* texte), { Module.pont.reprise.precedente(UTF8ToString(texte)); });
EM_JS(int, js_reprise_depart, (), { return Module.pont.reprise.depart(); });
EM_JS(void, js_reprise_faite, (int n, int ok, int occupe, const char* motif),
      { Module.pont.reprise.faite(n, ok !== 0, occupe !== 0, UTF8ToString(motif)); });
// The exit's card, in web/sortie.js: the count, the start board's distance,
// whether the solver had a hand in it, the start board, the hints taken, and
// the board's kind (by its name) and number.
EM_JS(void, js_sortie, (int coups, int optimum, int aide, const char* depart, int indices, const char* sorte, int numero),
      { Module.pont.sortie.atteinte(coups, optimum, aide !== 0, UTF8ToString(depart), indices, UTF8ToString(sorte), numero); });
// The levels, in web/niveaux.js; the board of a day (aaaammjj) with its
// number, and the boards of a run of days by number, in web/jour.js.
EM_JS(void, js_niveaux, (const char* json), { Module.pont.niveaux.definit(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_jour, (int date, const char* texte, int optimum, int numero),
      { Module.pont.jour.jour(date, UTF8ToString(texte), optimum, numero); });
EM_JS(void, js_jours, (const char* json), { Module.pont.jour.jours(JSON.parse(UTF8ToString(json))); });
// The editor of « Créer », in web/editeur.js: its pieces once, then the
// board being made after every edit, with its verdict.
EM_JS(void, js_editeur_definit, (const char* json), { Module.pont.editeur.definit(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_editeur, (const char* json), { Module.pont.editeur.etat(JSON.parse(UTF8ToString(json))); });

namespace vorel {
namespace {

// Kinds of events. page.js knows them only by the names handed over at
// start-up (DefinitPage), so the numbers live here alone.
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
    kOuvre,   // a: the number of a text the page holds (a link); b: its kind's code, c: its number
    kReprend,  // a: the number of a kept game the page holds
    kNiveaux,  // the levels, asked once
    kJour,     // a: a date as aaaammjj, the player's own
    kPousse,   // a: the piece; b: the direction's code; one cell
    kTape,     // a: the piece tapped in the board view
    kArrete,   // « Arrêter »: the playback stops, the position kept
    kRecommence,  // « Recommencer »: the board's start again
    kEditeurPose,    // a: the shape's code, b: the top-left cell's index
    kEditeurPrend,   // a: a cell's index
    kEditeurVide,
    kEditeurPartie,  // the board being played
    kEditeurHasard,  // a: min * kPasIntervalle + max, b: the seed's 32 bits
    kJours,    // a, b: the first and last numbers of a run of days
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
    {"pousse", kPousse},     {"tape", kTape},             {"arrete", kArrete},
    {"recommence", kRecommence},
    {"editeurPose", kEditeurPose}, {"editeurPrend", kEditeurPrend}, {"editeurVide", kEditeurVide},
    {"editeurPartie", kEditeurPartie}, {"editeurHasard", kEditeurHasard},
    {"jours", kJours},
#ifdef VOREL_MESURES
    {"mesure", kMesure},
#endif
};

// The directions by the names the page knows them by (a hint's way, a
// push's, an arrow key's), each with its arrow key and the key the browser
// names it by.
struct NomDirection {
    const char* nom;
    Direction d;
    Touche touche;
    const char* cle;
};
constexpr NomDirection kDirections[] = {
    {"droite", Direction::Droite, Touche::Droite, "ArrowRight"},
    {"gauche", Direction::Gauche, Touche::Gauche, "ArrowLeft"},
    {"bas", Direction::Bas, Touche::Bas, "ArrowDown"},
    {"haut", Direction::Haut, Touche::Haut, "ArrowUp"},
};

// The other keys the game takes; page.js knows them by these names too.
struct NomTouche {
    const char* nom;
    Touche touche;
};
constexpr NomTouche kNomsTouches[] = {
    {"entree", Touche::Entree}, {"echap", Touche::Echap},   {"annule", Touche::Annule},
    {"refait", Touche::Refait}, {"indice", Touche::Indice},
};

// The key of a code from the page, if it is one.
std::optional<Touche> ToucheDeCode(int code) {
    for (const NomDirection& n : kDirections)
        if (static_cast<int>(n.touche) == code) return n.touche;
    for (const NomTouche& t : kNomsTouches)
        if (static_cast<int>(t.touche) == code) return t.touche;
    return std::nullopt;
}

// The direction of a code from the page, if it is one.
std::optional<Direction> DirectionDeCode(int code) {
    for (const NomDirection& n : kDirections)
        if (static_cast<int>(n.d) == code) return n.d;
    return std::nullopt;
}

// The name the page gives a direction.
const char* NomDe(Direction d) {
    for (const NomDirection& n : kDirections)
        if (n.d == d) return n.nom;
    return "";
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

// The colour of each letter, for the boards' pictures: {"A":[r,g,b],…}.
std::string CouleursDesLettres() {
    std::string json = "{";
    for (const Piece& p : kPieces) {
        const Couleur c = CouleurDeGenre(p.genre());
        Virgule(json);
        json += '"' + std::string(1, p.lettre) + "\":[" + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
                std::to_string(c.b) + ']';
    }
    return json + '}';
}

// A range of optimums in one event's number: min * kPasIntervalle + max.
constexpr int kPasIntervalle = 1024;

// Hands the page the event and key codes, the directions (their codes,
// arrow keys and cell vectors), the board's columns and rows, the labels'
// elements, the rectangles of the windows, their controls and the board in
// the windows' client pixels, and the windows' texts (captions, labels,
// buttons, the board log's opening lines, the names a screen reader gives
// them), as JSON.
void DefinitPage() {
    std::string json = "{\"evenements\":{";
    for (const NomEvenement& e : kNomsEvenements) {
        Virgule(json);
        json += '"' + std::string(e.nom) + "\":" + std::to_string(static_cast<int>(e.code));
    }
    json += "},\"directions\":{";
    for (const NomDirection& n : kDirections) {
        Virgule(json);
        json += '"' + std::string(n.nom) + "\":{\"code\":" + std::to_string(static_cast<int>(n.d)) +
                ",\"cle\":\"" + n.cle + "\",\"vecteur\":[" + std::to_string(DeltaX(n.d)) + ',' +
                std::to_string(DeltaY(n.d)) + "]}";
    }
    json += "},\"sortes\":[";
    for (int s = 0; !NomDeSorte(static_cast<Sorte>(s)).empty(); ++s) {
        Virgule(json);
        json += Chaine(NomDeSorte(static_cast<Sorte>(s)));
    }
    json += "],\"colonnes\":" + std::to_string(kColonnes) + ",\"lignes\":" + std::to_string(kLignes);
    json += ",\"touches\":{";
    for (const NomDirection& n : kDirections) {
        Virgule(json);
        json += '"' + std::string(n.nom) + "\":" + std::to_string(static_cast<int>(n.touche));
    }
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
    json += "},\"rectanglePlateau\":" + rectangle(kCadrePlateau) + ",\"textes\":{";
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
    json += "],\"accueil\":" + Chaine(kJeuInitial.vue()) + ",\"toucheDestination\":" + Chaine(kInviteDoigt) + ",\"noms\":{\"vorel\":" + Chaine(kTitreFenetre) + ",\"frm-solveur\":" + Chaine(kTitreFenetreSolveur) +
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

// The timed search's log: every line kept in memory, as the native
// benchmarks keep it, so that both time the same work.
class JournalMesure final : public JournalSolveur {
public:
    void Ajoute(std::string_view ligne) override {
        texte_.append(ligne);
        texte_ += '\n';
    }
    void vide() { texte_.clear(); }

private:
    std::string texte_;
};

// Times one of them `fois` times; the game's own state is left alone. The
// answer's text is the home solution's moves, or the home distance from the
// last table built, so that the page can tell the work was done.
void Mesure(int fois, int quoi) {
    std::vector<double> ms;
    std::string coups;
    JournalMesure journal;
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

// One slice of a build a step at a time: steps until it is done or the
// slice has taken kTrancheMs, the browser running between two slices. True
// once done.
template <class Pas>
bool Tranche(Pas pas) {
    constexpr double kTrancheMs = 4;
    const double debut = emscripten_get_now();
    bool fini = false;
    do fini = pas();
    while (!fini && emscripten_get_now() - debut < kTrancheMs);
    return fini;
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

    // Once the distance table is built: a board in the link is on the board
    // before the page is first shown ready, or else, after a reload or a tab
    // brought back, the game that was there; then the figures.
    void OuvrePartie() {
        if (const int lien = js_lien_depart(); lien >= 0) OuvreLien(lien);
        if (const int gardee = js_reprise_depart(); gardee >= 0) Reprend(gardee);
        FiguresChangent();
    }
    // In a task of its own after the figures: the challenges, then the game
    // ready for the player.
    void Pret() {
        DonneDefis();
        DefinitEditeur();
        DonneEditeur("", "");
        SignaleEtat();
        js_pret();
    }
    // The levels and the board of the day, which the page asks for first
    // thing, built while the game already plays, a task of the page's at a
    // time: the levels in slices, the levels handed over, the day's bands
    // (sorted in one go), the day's board handed over, each in a task of its
    // own so that none holds a slow phone long. True once all are done and what the page asked of
    // them answered.
    bool PoursuitListes() {
        if (listesPretes_) return true;
        if (!niveauxFaits_) {
            niveauxFaits_ = Tranche([] { return PoursuitNiveaux(8); });
            return false;
        }
        if (niveauxDemandes_) {
            niveauxDemandes_ = false;
            DonneNiveaux();
            return false;
        }
        if (!bandesFaites_) {
            TailleDeBande(0);  // builds the bands
            bandesFaites_ = true;
            return false;
        }
        listesPretes_ = true;
        DonneDemandes();
        return true;
    }

    // An event from the page, handled at once; for a push or a tap, whether
    // the game took it (free now, or kept for when the slide under way ends).
    bool Evenement(int type, int a, int b, int c) {
        switch (type) {
            case kClicPion: partie_.ClicPion(a); break;
            case kSourisFenetre: partie_.FormMouseDown(a, b); break;
            case kRAZ: {
                GardePrecedente();
                // Told once, even when home is home again.
                const int avant = nomsDonnes_;
                partie_.BtnRAZClick();
                if (partie_.etat() == Etat::Repos) NommeDepuis(avant);
                break;
            }
            case kSolveur: partie_.SolveurClick(); break;
            case kJoueSolution: partie_.Button2Click(); break;
            case kCherche: partie_.ChercheClick(); break;
            case kVerbose: solveur_.CheckBox1Click(a != 0); break;
#ifdef VOREL_MESURES
            case kMesure: Mesure(std::clamp(a, 1, 1000), b); break;
#endif
            case kTouche:
                if (const std::optional<Touche> t = ToucheDeCode(a)) partie_.ToucheClavier(*t);
                break;
            case kOuvre: OuvreLien(a, OrigineDe(b, c)); break;
            case kReprend: Reprend(a); break;
            case kNiveaux:
                if (niveauxFaits_) DonneNiveaux();
                else niveauxDemandes_ = true;
                break;
            case kJour:
                if (listesPretes_) DonneJour(a);
                else jourDemande_ = a;
                break;
            case kJours:
                if (listesPretes_) DonneJours(a, b);
                else joursDemandes_.push_back({a, b});
                break;
            case kPousse: {
                const std::optional<Direction> d = DirectionDeCode(b);
                return d && partie_.Pousse(a, *d);
            }
            case kTape: return partie_.Tape(a);
            case kArrete: partie_.Arrete(); break;
            case kRecommence: {
                if (partie_.etat() == Etat::Repos) GardePrecedente();
                const int avant = nomsDonnes_;
                if (partie_.Recommence()) NommeDepuis(avant);
                break;
            }
            case kEditeurPose: {
                if (!EstCase(b)) break;
                const Genre g = static_cast<Genre>(std::clamp(a, 1, 4));
                const std::optional<std::string> refus = editeur_.Pose(g, CaseDIndex(b));
                DonneEditeur(refus.value_or(""), refus ? "" : Editeur::Annonce(g, CaseDIndex(b), true));
                break;
            }
            case kEditeurPrend: {
                if (!EstCase(a)) break;
                // The piece's top-left cell: its letter's first in reading order.
                const TJeu avant = editeur_.Texte();
                const Case coin = CaseDIndex(static_cast<int>(avant.vue().find(avant[a])));
                const std::optional<Genre> g = editeur_.Prend(CaseDIndex(a));
                DonneEditeur("", g ? Editeur::Annonce(*g, coin, false) : "");
                break;
            }
            case kEditeurVide:
                editeur_.Vide();
                DonneEditeur("", "");
                break;
            case kEditeurPartie:
                editeur_.Depuis(GrilleVersJeu(partie_.Grille()));
                DonneEditeur("", "");
                break;
            case kEditeurHasard: Hasard(a / kPasIntervalle, a % kPasIntervalle, static_cast<std::uint32_t>(b)); break;
            default: break;
        }
        return true;
    }
    void Avance(int ms) { partie_.Avance(ms); }

    // Tells the page whether the game is at rest or sliding and what can be
    // taken back or played again, when that changes: its own controls
    // follow.
    void SignaleEtat() {
        const Etat e = partie_.etat();
        const int etat = (e == Etat::Repos ? 1 : 0) | (e == Etat::Glissement ? 2 : 0) |
                         (partie_.PeutAnnuler() ? 4 : 0) | (partie_.PeutRefaire() ? 8 : 0);
        if (etat == etatSignale_) return;
        etatSignale_ = etat;
        js_etat(etat & 1, etat & 2, etat & 4, etat & 8);
    }

    void PlacePion(int indice, int left, int top) override { js_place_pion(indice, left, top); }
    void Echeance(std::optional<int> ms) override { js_echeance(ms ? std::max(*ms, 0) : -1); }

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
    // and the kept game follow the board.
    void FiguresChangent() override {
        js_figures(TexteCoupsJoues(partie_.CoupsJoues()).c_str(), TexteDistance(partie_.Distance()).c_str());
        const TJeu jeu = GrilleVersJeu(partie_.Grille());
        js_lien_suit(jeu.data(), jeu.size(), jeu == kJeuInitial ? 1 : 0);
        js_reprise_suit(partie_.Texte().c_str(), EstResolu(jeu) ? 1 : 0, jeu.str().c_str(),
                        partie_.Depart().str().c_str(), Historique() ? 1 : 0);
        DonneLibertes();
        // A board replaced after a wait (a « RAZ » during the playback), a
        // game taken back.
        if (partie_.Provenance() != nomDonne_ || partie_.Depart() != departNomme_) DonneNom();
    }
    void MontreIndice(const IndiceCoup& indice) override {
        js_indice(indice.pion, indice.AvecSens() ? NomDe(indice.d) : "", indice.texte.c_str());
    }
    void SortieAtteinte(int coups, bool parLecture) override {
        // The page tells a level or the day's board by the lists.
        AcheveListes();
        const int optimum = TableDistances::Instance().Distance(partie_.Depart());
        const Origine& o = partie_.Provenance();
        js_sortie(coups, optimum, parLecture || partie_.AideDuSolveur() ? 1 : 0, partie_.Depart().str().c_str(),
                  partie_.IndicesPris(), std::string(NomDeSorte(o.sorte)).c_str(), o.numero);
    }

    void PionBloque(int indice) override { js_pion_bloque(indice); }
    void LectureAvance(int joues, int total) override { js_lecture(joues, total); }
    void InviteDoigt(int pion, Direction a, Direction b) override {
        js_invite(pion, pion < 0 ? "" : NomDe(a), pion < 0 ? "" : NomDe(b));
    }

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

    // A text from the link (-1: a link without one, the home board), taken
    // as vorel-solveur takes a position: a bad one, or one that comes while
    // the game is busy, leaves the board as it is and the page says why.
    void OuvreLien(int numero, Origine origine = {Sorte::Lien, 0}) {
        const std::string texte = numero >= 0 ? TexteConfie(numero) : kJeuInitial.str();
        if (const std::optional<std::string> erreur = VerifiePosition(texte)) {
            js_lien_refuse(erreur->data(), static_cast<int>(erreur->size()), 0);
        } else if (partie_.etat() != Etat::Repos) {
            js_lien_refuse("", 0, 1);
        } else {
            GardePrecedente();
            const TJeu jeu(texte);
            const int avant = nomsDonnes_;
            partie_.Ouvre(jeu, origine);
            NommeDepuis(avant);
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
        json += "],\"couleurs\":" + CouleursDesLettres() + '}';
        js_lien_defis(json.c_str());
    }

    // The page's kind and number of a board, as it sends them: one that is
    // no kind, or names no board that is, is a link's.
    static Origine OrigineDe(int sorte, int numero) {
        if (sorte < 0 || NomDeSorte(static_cast<Sorte>(sorte)).empty()) return {Sorte::Lien, 0};
        const Origine o{static_cast<Sorte>(sorte), numero};
        if (o.sorte == Sorte::Niveau || o.sorte == Sorte::Jour || o.sorte == Sorte::Defi)
            return OrigineExiste(o) ? o : Origine{Sorte::Lien, 0};
        return {o.sorte, 0};
    }
    // A board opened again, or brought back: told once, whether or not the
    // figures already told it (avant: nomsDonnes_ before).
    void NommeDepuis(int avant) {
        if (nomsDonnes_ == avant) DonneNom();
    }
    // Tells the page the board being played: its kind, number, optimum and
    // start, and the day's number for a day's board.
    void DonneNom() {
        ++nomsDonnes_;
        nomDonne_ = partie_.Provenance();
        departNomme_ = partie_.Depart();
        const int optimum = TableDistances::Instance().Distance(departNomme_);
        const int jour = nomDonne_.sorte == Sorte::Jour ? NumeroDuJour(DateDAaaaMmJj(nomDonne_.numero)) : 0;
        js_nom(static_cast<int>(nomDonne_.sorte), nomDonne_.numero, optimum, departNomme_.str().c_str(), jour);
    }
    // The board made in « Créer ».
    static bool EstCase(int i) { return i >= 0 && i < kColonnes * kLignes; }
    // The pieces by shape, in the order the editor names them, each with
    // its name, count, size in cells and colour; the seeds' bound, the
    // farthest distance, the range's packing, the board's columns and rows,
    // each arrow key's cell vector, each letter's colour (« Mes plateaux »).
    static void DefinitEditeur() {
        std::string json = "{\"formes\":[";
        for (const Genre g : {Genre::Carre, Genre::Horizontal, Genre::Vertical, Genre::Simple}) {
            const Piece& p = *std::find_if(kPieces.begin(), kPieces.end(), [g](const Piece& q) { return q.genre() == g; });
            const Couleur c = CouleurDeGenre(g);
            Virgule(json);
            json += "{\"code\":" + std::to_string(static_cast<int>(g)) + ",\"nom\":" + Chaine(Editeur::Nom(g)) +
                    ",\"nombre\":" + std::to_string(Editeur::Nombre(g)) + ",\"largeur\":" + std::to_string(p.largeur) +
                    ",\"hauteur\":" + std::to_string(p.hauteur) + ",\"couleur\":[" + std::to_string(c.r) + ',' +
                    std::to_string(c.g) + ',' + std::to_string(c.b) + "]}";
        }
        json += "],\"graineMax\":" + std::to_string(kGraineMax) +
                ",\"distanceMax\":" + std::to_string(TableDistances::Instance().DistanceMax()) +
                ",\"pasIntervalle\":" + std::to_string(kPasIntervalle) + ",\"colonnes\":" + std::to_string(kColonnes) +
                ",\"lignes\":" + std::to_string(kLignes) + ",\"fleches\":{";
        for (const NomDirection& n : kDirections) {
            Virgule(json);
            json += '"' + std::string(n.cle) + "\":[" + std::to_string(DeltaX(n.d)) + ',' + std::to_string(DeltaY(n.d)) + ']';
        }
        json += "}}";
        js_editeur_definit(json.c_str());
    }
    // The board being made, after an edit: its text, what is left of each
    // shape, whether it is whole and its distance then, the verdict, the
    // edit refused (refus) or what a screen reader hears of it (annonce).
    void DonneEditeur(const std::string& refus, const std::string& annonce, const std::string& suite = "") {
        std::string json = "{\"texte\":\"" + editeur_.Texte().str() + "\",\"reste\":{";
        for (const Genre g : {Genre::Carre, Genre::Horizontal, Genre::Vertical, Genre::Simple}) {
            Virgule(json);
            json += '"' + std::to_string(static_cast<int>(g)) + "\":" + std::to_string(editeur_.Reste(g));
        }
        const bool complet = editeur_.Complet();
        json += "},\"complet\":" + std::string(complet ? "true" : "false") + ",\"distance\":" +
                std::to_string(complet ? TableDistances::Instance().Distance(editeur_.Texte()) : -1) +
                ",\"verdict\":" + Chaine(editeur_.Verdict()) + ",\"refus\":" + Chaine(refus) +
                ",\"annonce\":" + Chaine(annonce) + suite + '}';
        js_editeur(json.c_str());
    }
    // A board drawn among those whose optimum lies from min to max, laid in
    // the editor; none that far: the board stays and the page is told why.
    void Hasard(int min, int max, std::uint32_t graine) {
        const std::optional<Niveau> n = PlateauAuHasard(min, max, graine);
        if (!n) {
            DonneEditeur("Aucun plateau du jeu n'a une solution la plus courte de " + std::to_string(min) + " à " +
                             std::to_string(max) + " coups (de 1 à " +
                             std::to_string(TableDistances::Instance().DistanceMax()) + ")",
                         "");
            return;
        }
        editeur_.Depuis(n->jeu);
        DonneEditeur("", "", ",\"graine\":" + std::to_string(graine));
    }
    Editeur editeur_;

    FenetreSolveur& solveur_;
    Partie partie_;
    int etatSignale_ = -1;
    Origine nomDonne_{Sorte::Accueil, -1};  // none told yet
    TJeu departNomme_;
    int nomsDonnes_ = 0;
    // The levels built, the day's bands, both lists, and what the page
    // asked of them before.
    bool niveauxFaits_ = false;
    bool bandesFaites_ = false;
    bool listesPretes_ = false;
    bool niveauxDemandes_ = false;
    int jourDemande_ = -1;
    std::vector<std::pair<int, int>> joursDemandes_;

    // Moves made or taken back: a game worth keeping to be taken back.
    bool Historique() const { return partie_.PeutAnnuler() || partie_.PeutRefaire(); }
    // A board opened or "RAZ" is about to replace a game with a history:
    // the page keeps it to be taken back.
    void GardePrecedente() {
        if (Historique()) js_reprise_precedente(partie_.Texte().c_str());
    }
    // A kept game taken back, as the core reads it; the one it replaces is
    // kept in turn. The page is told whether it was, or was refused only
    // because the game was busy, and puts its log back.
    void Reprend(int numero) {
        const std::string texte = TexteConfie(numero);
        const bool occupe = partie_.etat() != Etat::Repos;
        const std::string avant = partie_.Texte();
        const bool avaitHistorique = Historique();
        const int nommes = nomsDonnes_;
        const std::optional<std::string> refus = partie_.Reprend(std::string_view(texte));
        if (!refus && avaitHistorique) js_reprise_precedente(avant.c_str());
        if (!refus) NommeDepuis(nommes);
        js_reprise_faite(numero, refus ? 0 : 1, occupe ? 1 : 0, refus ? refus->c_str() : "");
    }

    // The lists complete, built at once if their slices have not finished,
    // and what the page asked of them before, answered.
    void AcheveListes() {
        if (listesPretes_) return;
        Niveaux();
        niveauxFaits_ = listesPretes_ = true;
        if (niveauxDemandes_) DonneNiveaux();
        niveauxDemandes_ = false;
        DonneDemandes();
    }
    // The day and the runs of days the page asked for before the lists
    // were ready.
    void DonneDemandes() {
        if (jourDemande_ >= 0) DonneJour(jourDemande_);
        jourDemande_ = -1;
        for (const auto& [premier, dernier] : joursDemandes_) DonneJours(premier, dernier);
        joursDemandes_.clear();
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
        const std::optional<Niveau> n = PlateauDuJour(DateDAaaaMmJj(date));
        js_jour(date, n ? n->jeu.str().c_str() : "", n ? n->optimum : -1, n ? n->numero : 0);
    }
    // The boards of the days numbered premier to dernier, at most
    // kJoursParDemande of them from premier, each day that exists:
    // {"jours":[{numero, date (aaaammjj), texte, optimum}]}.
    static constexpr int kJoursParDemande = 1000;
    static void DonneJours(int premier, int dernier) {
        std::string json = "{\"jours\":[";
        premier = std::max(premier, 1);
        dernier = std::min(dernier, premier + kJoursParDemande - 1);
        for (int numero = premier; numero <= dernier; ++numero) {
            const std::optional<Date> d = DateDuNumero(numero);
            if (!d) break;
            const std::optional<Niveau> n = PlateauDuJour(*d);
            if (!n) continue;
            Virgule(json);
            json += "{\"numero\":" + std::to_string(numero) + ",\"date\":" +
                    std::to_string(AaaaMmJj(*d)) + ",\"texte\":\"" + n->jeu.str() +
                    "\",\"optimum\":" + std::to_string(n->optimum) + '}';
        }
        json += "]}";
        js_jours(json.c_str());
    }
};

// The game's two windows, made by the start-up's first slice.
struct Jeu {
    FrmSolveurPage solveur;
    Form1Page form1{solveur};
};
std::optional<Jeu> jeu;

// The start-up, a task of the page's at a time: the pieces drawn; the
// distance table in slices; the board and the figures; the challenges and
// the game ready; the levels in slices, then handed over, then the day's
// bands, the player's events already taken.
// The panel keeps the figures' and the challenges' room from its first
// layout: nothing moves when they come.
enum class Etape { Pieces, Table, Pret, Listes, Fini };
Etape etape = Etape::Pieces;
// Events that came before the game was ready, played once it is.
std::vector<std::array<int, 4>> enAttente;

bool PretAJouer() { return etape >= Etape::Listes; }

}  // namespace
}  // namespace vorel

// The page's calls. Each returns at once.
extern "C" {

// An event by its code (DefinitPage) and up to three numbers; for a push,
// whether the game took it.
EMSCRIPTEN_KEEPALIVE int vorel_evenement(int type, int a, int b, int c) {
    using namespace vorel;
    if (!PretAJouer()) {
        enAttente.push_back({type, a, b, c});
        return 1;
    }
    const bool pris = jeu->form1.Evenement(type, a, b, c);
    jeu->form1.SignaleEtat();
    return pris ? 1 : 0;
}

// A count of moves in the core's words, for the page's own texts; the game
// is left as it is.
EMSCRIPTEN_KEEPALIVE const char* vorel_texte_coups(int n) {
    static std::string texte;
    texte = vorel::TexteNombreCoups(n);
    return texte.c_str();
}

// ms milliseconds of the game's time have passed, as it asked (js_echeance).
EMSCRIPTEN_KEEPALIVE void vorel_avance(int ms) {
    using namespace vorel;
    if (!PretAJouer()) return;
    jeu->form1.Avance(ms);
    jeu->form1.SignaleEtat();
}

// The start-up's next slice, of a few milliseconds; whether more are left.
EMSCRIPTEN_KEEPALIVE int vorel_tranche() {
    using namespace vorel;
    switch (etape) {
        case Etape::Pieces:
            jeu.emplace();
            etape = Etape::Table;
            return 1;
        case Etape::Table:
            if (!Tranche([] { return TableDistances::PoursuitInstance(500); })) return 1;
            jeu->form1.OuvrePartie();
            etape = Etape::Pret;
            return 1;
        case Etape::Pret:
            jeu->form1.Pret();
            etape = Etape::Listes;
            for (const auto& [type, a, b, c] : enAttente) jeu->form1.Evenement(type, a, b, c);
            enAttente = {};
            jeu->form1.SignaleEtat();
            return 1;
        case Etape::Listes:
            if (!jeu->form1.PoursuitListes()) return 1;
            etape = Etape::Fini;
            return 0;
        case Etape::Fini: break;
    }
    return 0;
}

}  // extern "C"

int main() {
    vorel::DefinitPage();
    js_demarre();
}
