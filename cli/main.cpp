// SPDX-License-Identifier: MIT
// vorel-solveur: the game's solver on the command line.
#include <unistd.h>

#include <clocale>
#include <string>
#include <string_view>
#include <vector>

#include "board/verification.h"
#include "cli/flux.h"
#include "solveur/solveur.h"

namespace {

using namespace vorel;
using namespace vorel::cli;

constexpr std::string_view kUsage = "Usage : vorel-solveur [--verbose | --coups] [POSITION ...]\n";

constexpr std::string_view kAide =
    "Cherche la plus courte solution d'une position de Vorel et affiche le\n"
    "rapport du solveur.\n"
    "\n"
    "POSITION  les 20 cases du plateau, ligne par ligne depuis le haut, chaque\n"
    "          ligne de gauche à droite : * pour une case vide, A à J pour la\n"
    "          pièce qui la couvre. Sans POSITION : la position de départ\n"
    "          ABBCABBCDEEFDGHFI**J. Avec - : une position par ligne sur\n"
    "          l'entrée standard (lignes vides ignorées, lignes de plus de\n"
    "          4096 octets refusées).\n"
    "\n"
    "Options :\n"
    "  --verbose  trace chaque coup essayé et chaque position candidate\n"
    "  --coups    une ligne par position, écrite dès que la position est\n"
    "             résolue : les coups de la solution dans l'ordre où ils se\n"
    "             jouent (ligne vide si la position est déjà résolue,\n"
    "             « aucune solution » s'il n'y en a pas, « position\n"
    "             invalide » pour une position refusée) ; ne va pas avec\n"
    "             --verbose\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n"
    "\n"
    "Code de sortie :\n"
    "  0  chaque position a une solution ou est déjà résolue\n"
    "  1  une position valide n'a pas de solution\n"
    "  2  une position invalide ou une mauvaise utilisation\n"
    "  3  une écriture a échoué (disque plein, tube fermé...) : arrêt immédiat\n"
    "  4  la lecture de l'entrée standard a échoué : arrêt immédiat\n";

// The solver log on standard output, in large blocks, each search's report
// handed over when the search ends.
class JournalSortie final : public JournalSolveur {
public:
    explicit JournalSortie(Sortie& sortie) : sortie_(sortie) {}
    void Ajoute(std::string_view ligne) override {
        sortie_.Ecrit(ligne);
        sortie_.Ecrit("\n");
    }
    void Termine() override { sortie_.Vide(); }

private:
    Sortie& sortie_;
};

struct Programme {
    Sortie sortie{STDOUT_FILENO, "la sortie standard"};
    Sortie erreurs{STDERR_FILENO, "la sortie d'erreur"};
    bool coups = false;
    int statut = 0;
    // The solver's report; --coups writes only the moves.
    JournalSortie rapport{sortie};
    JournalMuet muet;

    void Signale(std::string_view message) {
        // What was answered so far comes first.
        sortie.Vide();
        erreurs.Ecrit("vorel-solveur: ");
        erreurs.Ecrit(message);
        erreurs.Ecrit("\n");
        erreurs.Vide();
    }

    void Refuse(const std::string& origine, const std::string& raison) {
        Signale(origine + " : " + raison);
        statut = 2;
        // One answer per position, so that a program driving --coups line by
        // line never waits for one that does not come.
        if (coups) Repond("position invalide");
    }

    void Repond(std::string_view reponse) {
        // Each answer leaves at once, for a program that drives this one line
        // by line and so that an interrupt loses none.
        sortie.Ecrit(reponse);
        sortie.Ecrit("\n");
        sortie.Vide();
    }

    void Resout(std::string_view texte, const std::string& origine) {
        if (auto erreur = VerifiePosition(texte)) {
            Refuse(origine, *erreur);
            return;
        }
        JeuDepart = TJeu(texte);
        ChercheClick(coups ? static_cast<JournalSolveur&>(muet) : rapport);
        const bool sans_solution = SolutionCoups.empty() && !EstResolu(JeuDepart);
        if (sans_solution && statut == 0) statut = 1;
        if (coups) Repond(sans_solution ? "aucune solution" : CoupsDansLOrdre(SolutionCoups));
    }

    // The moves in playing order, separated by spaces.
    static std::string CoupsDansLOrdre(const std::string& solution) {
        std::string s;
        for (std::size_t i = solution.size(); i >= 2; i -= 2) {
            if (!s.empty()) s.push_back(' ');
            s.append(solution, i - 2, 2);
        }
        return s;
    }

    void LitEntree(LecteurLignes& entree) {
        std::string ligne;
        long n = 0;
        for (;;) {
            const auto r = entree.Suivante(ligne);
            if (r == LecteurLignes::Resultat::Fin) return;
            const std::string origine = "entrée standard, ligne " + std::to_string(++n);
            if (r == LecteurLignes::Resultat::TropLongue) {
                Refuse(origine, "ligne de plus de " + std::to_string(LecteurLignes::kLongueurMax) +
                                    " octets, ignorée (une position compte 20 caractères)");
                continue;
            }
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            if (ligne.find_first_not_of(" \t") == std::string::npos) continue;
            Resout(ligne, origine);
        }
    }

    int Execute(int argc, char** argv) {
        InitialiseSolveur();
        std::vector<std::string> positions;
        bool options_finies = false;
        for (int i = 1; i < argc; ++i) {
            const std::string_view a = argv[i];
            if (!options_finies && a == "--") {
                options_finies = true;
            } else if (!options_finies && a == "--verbose") {
                Verbose = true;
            } else if (!options_finies && a == "--coups") {
                coups = true;
            } else if (!options_finies && (a == "--help" || a == "-h")) {
                sortie.Ecrit(kUsage);
                sortie.Ecrit("\n");
                sortie.Ecrit(kAide);
                sortie.Vide();
                return 0;
            } else if (!options_finies && a == "--version") {
                sortie.Ecrit("vorel-solveur " VOREL_VERSION "\n");
                sortie.Vide();
                return 0;
            } else if (!options_finies && a.size() > 1 && a[0] == '-') {
                return MauvaiseUtilisation("option inconnue : " + std::string(a));
            } else {
                positions.emplace_back(a);
            }
        }
        // --coups writes only the moves: a trace would have nowhere to go.
        if (Verbose && coups) return MauvaiseUtilisation("--verbose et --coups s'excluent");
        if (positions.empty()) positions.emplace_back(kJeuInitial.vue());

        LecteurLignes entree(STDIN_FILENO, "l'entrée standard");
        int numero = 0;
        for (std::string& p : positions) {
            ++numero;
            if (p == "-") {
                LitEntree(entree);
                continue;
            }
            // As on standard input, for a position pasted from a file with
            // Windows line ends.
            if (!p.empty() && p.back() == '\r') p.pop_back();
            Resout(p, "argument " + std::to_string(numero));
        }
        sortie.Vide();
        return statut;
    }

    int MauvaiseUtilisation(const std::string& message) {
        erreurs.Ecrit("vorel-solveur: " + message + "\n");
        erreurs.Ecrit(kUsage);
        erreurs.Ecrit("Essayez « vorel-solveur --help ».\n");
        erreurs.Vide();
        return 2;
    }
};

// Last word after a failed read or write. The failure may be on standard
// error itself, so this write is tried once and its result cannot matter.
void DernierMot(const std::string& message) {
    const std::string m = "vorel-solveur: " + message + "\n";
    std::size_t fait = 0;
    while (fait < m.size()) {
        const ssize_t r = ::write(STDERR_FILENO, m.data() + fait, m.size() - fait);
        if (r > 0) fait += static_cast<std::size_t>(r);
        else if (r < 0 && errno == EINTR) continue;
        else break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    Programme programme;
    try {
        return programme.Execute(argc, argv);
    } catch (const ErreurFlux& e) {
        DernierMot(e.what());
        return e.statut();
    }
}
