// vorel-solveur: the game's solver on the command line.
#include <clocale>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/verification.h"
#include "solveur/solveur.h"

namespace {

using namespace vorel;

constexpr std::string_view kUsage =
    "Usage : vorel-solveur [--verbose] [--coups] [POSITION ...]\n";

constexpr std::string_view kAide =
    "Cherche la plus courte solution d'une position de Vorel et affiche le\n"
    "rapport du solveur.\n"
    "\n"
    "POSITION  les 20 cases du plateau, ligne par ligne depuis le haut, chaque\n"
    "          ligne de gauche à droite : * pour une case vide, A à J pour la\n"
    "          pièce qui la couvre. Sans POSITION : la position de départ\n"
    "          ABBCABBCDEEFDGHFI**J. Avec - : une position par ligne sur\n"
    "          l'entrée standard (lignes vides ignorées).\n"
    "\n"
    "Options :\n"
    "  --verbose  trace chaque coup essayé et chaque position candidate\n"
    "  --coups    une ligne par position : les coups de la solution dans\n"
    "             l'ordre où ils se jouent (ligne vide si la position est déjà\n"
    "             résolue, « aucune solution » s'il n'y en a pas)\n"
    "  --help     affiche cette aide\n"
    "\n"
    "Code de sortie : 0 si chaque position a une solution ou est résolue,\n"
    "1 si une position valide n'a pas de solution, 2 pour une position\n"
    "invalide ou une mauvaise utilisation.\n";

// The solver log on standard output, written in large blocks.
class JournalSortie final : public JournalSolveur {
public:
    ~JournalSortie() override { Termine(); }
    void Ajoute(std::string_view ligne) override {
        tampon_.append(ligne);
        tampon_.push_back('\n');
        if (tampon_.size() >= (1u << 16)) Termine();
    }
    void Termine() override {
        std::fwrite(tampon_.data(), 1, tampon_.size(), stdout);
        tampon_.clear();
    }

private:
    std::string tampon_;
};

struct Options {
    bool coups = false;
    int statut = 0;
};

// The moves in playing order, separated by spaces.
std::string CoupsDansLOrdre(const std::string& solution) {
    std::string s;
    for (std::size_t i = solution.size(); i >= 2; i -= 2) {
        if (!s.empty()) s.push_back(' ');
        s.append(solution, i - 2, 2);
    }
    return s;
}

void Resout(std::string_view texte, const std::string& origine, Options& opt, JournalSortie& sortie,
            JournalSolveur& journal) {
    if (auto erreur = VerifiePosition(texte)) {
        sortie.Termine();
        std::fflush(stdout);
        std::cerr << "vorel-solveur: " << origine << " : " << *erreur << '\n';
        opt.statut = 2;
        return;
    }
    JeuDepart = TJeu(texte);
    ChercheClick(journal);
    const bool sans_solution = SolutionCoups.empty() && !EstResolu(JeuDepart);
    if (sans_solution && opt.statut == 0) opt.statut = 1;
    if (opt.coups) {
        sortie.Ajoute(sans_solution ? "aucune solution" : CoupsDansLOrdre(SolutionCoups));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::ios::sync_with_stdio(false);

    InitialiseSolveur();
    Options opt;
    std::vector<std::string> positions;
    bool options_finies = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!options_finies && a == "--") {
            options_finies = true;
        } else if (!options_finies && a == "--verbose") {
            Verbose = true;
        } else if (!options_finies && a == "--coups") {
            opt.coups = true;
        } else if (!options_finies && (a == "--help" || a == "-h")) {
            std::cout << kUsage << '\n' << kAide;
            return 0;
        } else if (!options_finies && a.size() > 1 && a[0] == '-') {
            std::cerr << "vorel-solveur: option inconnue : " << a << '\n'
                      << kUsage << "Essayez « vorel-solveur --help ».\n";
            return 2;
        } else {
            positions.emplace_back(a);
        }
    }
    if (positions.empty()) positions.emplace_back(kJeuInitial.vue());

    // In --coups mode only the move lines are printed; the log goes nowhere.
    JournalSortie sortie;
    JournalMuet muet;
    JournalSolveur& journal = opt.coups ? static_cast<JournalSolveur&>(muet) : sortie;

    int numero = 0;
    for (const std::string& p : positions) {
        ++numero;
        if (p != "-") {
            Resout(p, "argument " + std::to_string(numero), opt, sortie, journal);
            continue;
        }
        std::string ligne;
        long n = 0;
        while (std::getline(std::cin, ligne)) {
            ++n;
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            if (ligne.find_first_not_of(" \t") == std::string::npos) continue;
            Resout(ligne, "entrée standard, ligne " + std::to_string(n), opt, sortie, journal);
        }
    }
    sortie.Termine();
    std::fflush(stdout);
    return opt.statut;
}
