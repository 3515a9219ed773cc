// SPDX-License-Identifier: MIT
// The game: the board and its pieces, every transition of play ("RAZ",
// "Solveur", the playback, the destination prompt, the slide), its history
// and its time. Every event handler returns at once; time moves only when
// the front end calls Avance, which it does when the game asks (HoteJeu::
// Echeance).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/grille.h"
#include "fenetre_solveur.h"
#include "hote.h"
#include "pion.h"

namespace vorel {

// What the game is doing. Clicks on pieces and buttons are taken only at
// rest, so that no two moves ever overlap; "RAZ" during the prompt, the
// search or the playback is kept and carried out once they are over.
enum class Etat : std::uint8_t {
    Repos,       // waiting for the player
    Glissement,  // a piece slides (a click, a push, an undo or a redo)
    Invite,      // the destination prompt waits for a click
    Recherche,   // "Solveur": "Patience..." is up, the search comes next
    Lecture,     // the solution is played back
    Fermeture,   // the window has closed: nothing more is taken
};

// The keys the game takes, whatever keyboard and toolkit send them.
enum class Touche : std::uint8_t {
    Droite,  // the arrows: move the cell cursor, or answer the prompt
    Gauche,
    Bas,
    Haut,
    Entree,  // Enter or Space: a click on the piece under the cursor
    Echap,   // ends the prompt with no move
    Annule,  // Ctrl+Z: takes the last move back
    Refait,  // Ctrl+Shift+Z or Ctrl+Y: plays it again
    Indice,  // H: the hint, at rest only
};

// What the board being played is: home, a level, the day's board, a
// challenge, a link's board, a board of the player's own.
enum class Sorte : std::uint8_t { Accueil, Niveau, Jour, Defi, Lien, Perso };

struct Origine {
    Sorte sorte = Sorte::Accueil;
    int numero = 0;  // the level's or challenge's number, the day as aaaammjj
    friend constexpr bool operator==(const Origine&, const Origine&) = default;
};
// The name a kept game gives a kind of board ("niveau", "jour"...), the same
// for the front ends that name it; empty for no kind.
std::string_view NomDeSorte(Sorte s);
// A level that is one, a day that has a board, a challenge from 1 on.
bool OrigineExiste(const Origine& o);

// A move of the history, and whether the solver's playback played it.
struct CoupJoue {
    TCoup coup;
    bool solveur = false;
    friend constexpr bool operator==(const CoupJoue&, const CoupJoue&) = default;
};

class Partie {
public:
    static constexpr int kPasGlissement = 50;  // one-pixel steps of a slide
    static constexpr int kMsParPas = 1;        // a slide's pace: 50 ms a cell
    // Steps one Avance takes at most: a slide is shown in four updates at
    // least, however late the time comes.
    static constexpr int kPasParAvance = (kPasGlissement - 1 + 3) / 4;
    static constexpr int kDelaiInvite = 3000;  // ms the prompt waits
    static constexpr int kPauseLecture = 100;  // ms between two played moves
    // Pushes and taps kept while a piece slides, played one after the other.
    static constexpr std::size_t kPoussesEnAttente = 8;

    // FormCreate: empties Grille and stands the ten pieces on their home
    // cells. The search reports to the solver window's log.
    Partie(HoteJeu& hote, FenetreSolveur& solveur);
    Partie(const Partie&) = delete;
    Partie& operator=(const Partie&) = delete;

    // Events from the front end; each returns at once.
    void ClicPion(int indice);  // a left click on piece indice
    void FormMouseDown(int x, int y);
    void BtnRAZClick();
    void SolveurClick();
    void Button2Click();  // the hidden "Joue Solution"
    void ChercheClick();  // the hidden solver window's "Cherche"
    // The window is gone: the game takes nothing more and needs no time.
    void Ferme();
    // A key, when the board has the keyboard (Annule and Refait: anywhere
    // in the window).
    void ToucheClavier(Touche t);
    // Takes the last move back, or plays again the last one taken back, by
    // the same slide as any move; at rest only.
    void Annule();
    void Refait();
    // A move of the player's in a direction the player gave (a swipe, a
    // drag): piece i slides one cell towards d by the road of a click that
    // slides, without the prompt. At rest it starts at once; while another
    // push, an undo or a redo slides it waits its turn and is played, if
    // still free, when that slide ends. False when it is not taken: not
    // free at rest, or the game busy otherwise.
    bool Pousse(int indice, Direction d);
    // A tap on piece i in a view where a finger plays (the page's board
    // view): a click at rest; while a push, an undo or a redo slides, it
    // waits its turn as a push does and is then played as a click. A piece
    // that can go two ways asks with no time limit (HoteJeu::InviteDoigt),
    // answered by a push of that piece one of those ways, an arrow or the
    // window's click; Escape cancels it. False when it is not taken.
    bool Tape(int indice);
    // Stops the playback once the slide under way is over (or the search
    // under way, before it plays), the position reached kept.
    void Arrete();

    // Time has passed: ms milliseconds since the last call or the event
    // that made the game busy. Slides, the prompt's wait, the search and
    // the playback move on only here.
    void Avance(int ms);
    // When the game next needs Avance, in ms from now: 0 as soon as the
    // window has painted, none at rest.
    std::optional<int> Echeance() const;

    // Opens the game on another board: pieces placed at once, the board log
    // as at start-up ("Solution" and an empty line), history empty (undo
    // stops here). "RAZ" still goes home. Only at rest, and only a board
    // that VerifiePosition accepts; false, with nothing changed, otherwise.
    bool Ouvre(const TJeu& jeu, Origine origine = {Sorte::Lien, 0});
    // Brings back the start of the board being played, as Ouvre would (the
    // window's "RAZ" still goes home). At rest only.
    bool Recommence();

    Etat etat() const { return etat_; }
    // "RAZ" came while busy: the reset follows once the prompt, the search
    // or the playback's current slide is over.
    bool RemiseDemandee() const { return remise_; }
    const TGrille& Grille() const { return grille_; }
    const std::array<TPionTaquin, kNombrePieces>& Pions() const { return pions_; }
    // The keyboard's cell cursor; the top-left cell at start.
    Case Curseur() const { return curseur_; }
    bool PeutAnnuler() const { return !faits_.empty(); }
    bool PeutRefaire() const { return !defaits_.empty(); }
    // Moves on the board since the start or the last "RAZ" (the playback's
    // count; an undo takes one off, a redo adds it back).
    int CoupsJoues() const { return static_cast<int>(faits_.size()); }
    // The board the game started from (home, or the one it was opened on),
    // and what it is.
    const TJeu& Depart() const { return solveur_.JeuDepart; }
    const Origine& Provenance() const { return origine_; }
    // Hints given on this game, and whether a move of the solver's is still
    // in its history.
    int IndicesPris() const { return indices_; }
    bool AideDuSolveur() const;
    // From the distance table, without a search: the moves from the board on
    // it to the exit (kSansSortie when the square cannot get out), and the
    // next move of the shortest solution the search would give; empty at the
    // exit or without one.
    int Distance() const;
    TCoup Indice() const;

    // A game as it stands, to keep it or take it back: the board it started
    // from and what it is, the moves made (first first) and the moves taken
    // back (the last taken back last), and the hints given.
    struct Enregistrement {
        TJeu depart;
        Origine origine;
        std::vector<CoupJoue> faits, defaits;
        int indices = 0;
    };
    Enregistrement Exporte() const;
    // The game as one line of text, the only form in which it is kept, and
    // the game taken back from such a line: its start board (which "RAZ"
    // does not go back to, as for Ouvre), the board its moves lead to,
    // placed at once without a slide, and its history. The board log is the
    // front end's to keep and is left as it is. Only at rest, and only a
    // line that reads whole, whose start board VerifiePosition accepts and
    // whose moves, then those taken back in the order a redo plays them,
    // are all free where they come; otherwise nothing changes and the
    // answer says why.
    std::string Texte() const;
    std::optional<std::string> Reprend(std::string_view texte);
    bool Reprend(const Enregistrement& e);

private:
    // Why a piece slides: what its end changes in the history.
    enum class Motif : std::uint8_t { Joueur, Lecture, Annulation, Rejeu };

    void FormCreate();
    // The piece a move moves; none for no move.
    TPionTaquin* PionDuCoup(TCoup coup);
    // The road of a click on a piece, or of a played move (CoupForce set):
    // the piece's choice, then the prompt if it asks, or the slide, or the
    // picture at once.
    void Clic(TPionTaquin& p, Motif motif, bool doigt = false);
    // The prompt ends: with a direction the player gave, or none.
    void FinInvite(std::optional<Direction> d);
    // The prompt's label, or a tap's marks, taken away.
    void CacheInvite();
    // Starts sliding p one cell towards d when that is free; otherwise the
    // move ends at once. Either way the picture follows its end.
    void Lance(TPionTaquin& p, Direction d, Motif motif);
    void Pas();
    // The slide's last step is past: the board changes, the history, the
    // figures and the picture follow, and what comes next begins.
    void Arrive();
    void FinCoup();
    // Tells the host what a finished move changed: the figures, and the
    // arrival at the exit if this move made it.
    void ApresCoup(bool parLecture);
    // H at rest: the next step of the hint on this board, the host told.
    void DonneIndice();
    // The board changed: the hint starts again from its first step.
    void NouveauPlateau(int distanceAvant);
    void CommenceLecture(bool duSolveur);
    void CoupSuivant();
    void FinLecture();
    // Appends the board picture of Grille to the board log.
    void AfficheGrille();
    void Remise();
    // Puts the pieces of a whole board on their cells at once, without a
    // slide, as the reset does with the home layout.
    void Pose(const TJeu& jeu);
    void OublieHistorique();
    // Back to rest, through the reset if "RAZ" asked for it; the host told
    // when the game next needs time.
    void Fin();
    void Signale();

    HoteJeu& hote_;
    FenetreSolveur& solveur_;
    Etat etat_ = Etat::Repos;
    bool remise_ = false;
    TGrille grille_;
    std::array<TPionTaquin, kNombrePieces> pions_;
    // The last mouse-down on the window's free area, in its client pixels;
    // x is -1 while the prompt waits for one.
    int dernierClicX_ = -1;
    int dernierClicY_ = -1;
    Case curseur_{1, 1};
    Origine origine_;
    int indices_ = 0;
    // The moves made on the board, last at the back, and the moves taken
    // back, last taken back at the back.
    std::vector<CoupJoue> faits_, defaits_;

    // The prompt: the piece that asks, and the time left.
    int pionInvite_ = -1;
    int resteInvite_ = 0;
    bool inviteDoigt_ = false;  // asked by a tap: no time limit
    // The hint's next step on this board, and the distance before the
    // board's last change (-2: none since it was set).
    EtapeIndice etapeIndice_ = EtapeIndice::Tendance;
    int distanceAvant_ = -2;
    // « Arrêter » came during the search or the playback.
    bool arret_ = false;
    // The slide under way: the piece, its way, why, the steps shown, the
    // time since the last one.
    struct Mouvement {
        int pion = -1;
        Direction d = Direction::Droite;
        Motif motif = Motif::Joueur;
        int pas = 0;
        int ecoule = 0;
    } glissement_;
    bool enGlissement_ = false;
    // The pushes and taps kept for when the slide ends (a tap has no way).
    struct EnAttente {
        int pion;
        std::optional<Direction> d;
    };
    std::deque<EnAttente> attente_;
    // The playback: its moves, the next one, whether "Solveur" started it
    // (its labels come back at the end), the pause's time left.
    std::vector<TCoup> lecture_;
    std::size_t prochain_ = 0;
    bool lectureDuSolveur_ = false;
    int restePause_ = -1;
    // The last slide brought the square to the exit from elsewhere.
    bool arrivee_ = false;
};

}  // namespace vorel
