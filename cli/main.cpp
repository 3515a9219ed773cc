// SPDX-License-Identifier: MIT
// vorel-solveur: the game's solver on the command line.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "board/verification.h"
#include "cli/flux.h"
#include "cli/lots.h"
#include "solveur/recherche.h"
#include "solveur/solveur.h"

namespace {

using namespace vorel;
using namespace vorel::cli;

constexpr std::string_view kUsage = "Usage : vorel-solveur [-j N] [--verbose | --coups] [POSITION ...]\n";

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
    "  -j N       cherche jusqu'à N solutions à la fois, sur N fils d'exécution\n"
    "             (N de 1 à 1024, aussi écrit -jN ; par défaut, un par cœur du\n"
    "             processeur) ; les réponses restent dans l'ordre des\n"
    "             positions ; avec -j 1, les positions passent une à une\n"
    "  --verbose  trace chaque coup essayé et chaque position candidate\n"
    "  --coups    une ligne par position, écrite dès que cette position et\n"
    "             celles d'avant sont résolues : les coups de la solution dans\n"
    "             l'ordre où ils se jouent (ligne vide si la position est déjà\n"
    "             résolue, « aucune solution » s'il n'y en a pas, « position\n"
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

constexpr unsigned kFilsMax = 1024;

// Entries read ahead of the writer, per worker: enough that a long search at
// the head leaves the other workers busy.
constexpr std::size_t kAvanceParFil = 16;
// Report text held for the writer, past which the workers wait: a verbose
// report runs to megabytes.
constexpr std::size_t kRetenue = std::size_t{4} << 20;

// One worker per core; one when the machine cannot tell.
unsigned FilsParDefaut() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : std::min(n, kFilsMax);
}

// N of -j N: a decimal number from 1 to kFilsMax, digits only.
std::optional<unsigned> LitNombreDeFils(std::string_view s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    unsigned n = 0;
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (erreur != std::errc{} || fin != s.data() + s.size() || n < 1 || n > kFilsMax) return std::nullopt;
    return n;
}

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

// The report of one search on a worker, handed to the writer in blocks.
class JournalTache final : public JournalSolveur {
public:
    JournalTache(Lot& lot, Lot::Tache& tache) : lot_(lot), tache_(tache) {}
    void Ajoute(std::string_view ligne) override {
        tampon_.append(ligne);
        tampon_.push_back('\n');
        if (tampon_.size() >= Sortie::kBloc) Termine();
    }
    void Termine() override {
        if (tampon_.empty()) return;
        lot_.Livre(tache_, std::move(tampon_));
        tampon_ = std::string();
    }

private:
    Lot& lot_;
    Lot::Tache& tache_;
    std::string tampon_;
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

struct Programme {
    Sortie sortie{STDOUT_FILENO, "la sortie standard"};
    Sortie erreurs{STDERR_FILENO, "la sortie d'erreur"};
    bool coups = false;
    unsigned fils = FilsParDefaut();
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

    // Whoever answers empties the output right after: each answer leaves at
    // once, for a program that drives this one line by line and so that an
    // interrupt loses none.
    void Repond(std::string_view reponse) {
        sortie.Ecrit(reponse);
        sortie.Ecrit("\n");
    }

    // The end of a search from texte that found solution.
    void Conclut(const std::string& texte, const std::string& solution) {
        const bool sans_solution = solution.empty() && !EstResolu(TJeu(texte));
        if (sans_solution && statut == 0) statut = 1;
        if (coups) Repond(sans_solution ? "aucune solution" : CoupsDansLOrdre(solution));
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

    // Hands every entry to traite in input order: the positions given, each
    // - standing for the lines of standard input. A failed read leaves as an
    // ErreurFlux.
    template <class Traite>
    static void Parcourt(std::vector<std::string>& positions, LecteurLignes& entree, Traite&& traite) {
        int numero = 0;
        for (std::string& p : positions) {
            ++numero;
            if (p == "-") {
                LitEntree(entree, traite);
                continue;
            }
            // As on standard input, for a position pasted from a file with
            // Windows line ends.
            if (!p.empty() && p.back() == '\r') p.pop_back();
            Verifie(p, "argument " + std::to_string(numero), traite);
        }
    }

    template <class Traite>
    static void Verifie(const std::string& texte, std::string origine, Traite& traite) {
        if (auto erreur = VerifiePosition(texte))
            traite(Entree{Entree::Genre::Refus, std::move(*erreur), std::move(origine)});
        else
            traite(Entree{Entree::Genre::Position, texte, std::move(origine)});
    }

    template <class Traite>
    static void LitEntree(LecteurLignes& entree, Traite& traite) {
        std::string ligne;
        long n = 0;
        for (;;) {
            const auto r = entree.Suivante(ligne);
            if (r == LecteurLignes::Resultat::Fin) return;
            std::string origine = "entrée standard, ligne " + std::to_string(++n);
            if (r == LecteurLignes::Resultat::TropLongue) {
                traite(Entree{Entree::Genre::Refus,
                              "ligne de plus de " + std::to_string(LecteurLignes::kLongueurMax) +
                                  " octets, ignorée (une position compte 20 caractères)",
                              std::move(origine)});
                continue;
            }
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            if (ligne.find_first_not_of(" \t") == std::string::npos) continue;
            Verifie(ligne, std::move(origine), traite);
        }
    }

    // -j 1: each entry answered as soon as it is read, on this thread.
    void EnSerie(std::vector<std::string>& positions, LecteurLignes& entree) {
        Parcourt(positions, entree, [&](Entree&& e) {
            if (e.genre == Entree::Genre::Refus) {
                Refuse(e.origine, e.texte);
            } else {
                Conclut(e.texte, Cherche(e.texte, coups ? static_cast<JournalSolveur&>(muet) : rapport, Verbose));
            }
            sortie.Vide();
        });
    }

    // -j N: N workers search, one more thread reads, so that reading never
    // holds an answer back, and this one writes in input order.
    void EnParallele(std::vector<std::string>& positions, LecteurLignes& entree) {
        Lot lot(kAvanceParFil * fils, kRetenue);
        const bool verbose = Verbose;
        const auto travaille = [&] {
            while (Lot::Tache* t = lot.Prend()) {
                std::string solution;
                if (coups) {
                    JournalMuet m;
                    solution = Cherche(t->entree.texte, m, verbose);
                } else {
                    JournalTache j(lot, *t);
                    solution = Cherche(t->entree.texte, j, verbose);
                }
                lot.Acheve(*t, std::move(solution));
            }
        };
        const auto lit = [&] {
            try {
                Parcourt(positions, entree, [&](Entree&& e) { lot.Depose(std::move(e)); });
            } catch (const ErreurFlux& e) {
                // Said in its turn, after the answers to what came before.
                lot.Depose(Entree{Entree::Genre::ErreurLecture, e.what(), {}});
            }
            lot.Clot();
        };
        std::vector<std::thread> ouvriers;
        std::thread lecteur;
        try {
            // As many workers as the system grants, up to fils.
            while (ouvriers.size() < fils) ouvriers.emplace_back(travaille);
        } catch (const std::system_error&) {
        }
        try {
            if (!ouvriers.empty()) lecteur = std::thread(lit);
        } catch (const std::system_error&) {
        }
        if (!lecteur.joinable()) {
            // No thread to spare: nothing is read yet, so the batch runs as
            // with -j 1.
            lot.Clot();
            for (std::thread& o : ouvriers) o.join();
            EnSerie(positions, entree);
            return;
        }
        try {
            Ecrit(lot);
        } catch (const ErreurFlux& e) {
            // Everything answered has been written. The other threads may be
            // in a search or waiting for input: they end with the process.
            DernierMot(e.what());
            ::_exit(e.statut());
        }
        lecteur.join();
        for (std::thread& o : ouvriers) o.join();
    }

    // The writer of EnParallele.
    void Ecrit(Lot& lot) {
        std::vector<Lot::Livraison> livraisons;
        while (lot.Recoit(livraisons)) {
            for (Lot::Livraison& l : livraisons) {
                for (const std::string& m : l.morceaux) sortie.Ecrit(m);
                if (!l.tache) continue;
                const Entree& e = l.tache->entree;
                switch (e.genre) {
                    case Entree::Genre::Position: Conclut(e.texte, l.tache->solution); break;
                    case Entree::Genre::Refus: Refuse(e.origine, e.texte); break;
                    case Entree::Genre::ErreurLecture: sortie.Vide(); throw ErreurFlux(kStatutLecture, e.texte);
                }
            }
            livraisons.clear();
            // Answers ready together leave together.
            sortie.Vide();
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
            } else if (!options_finies && a.starts_with("-j")) {
                // -j N or -jN.
                std::string_view n = a.substr(2);
                if (n.empty() && i + 1 < argc) n = argv[++i];
                const auto lu = LitNombreDeFils(n);
                if (!lu) return MauvaiseUtilisation("-j attend un nombre de fils d'exécution, de 1 à 1024");
                fils = *lu;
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

        // No more workers than positions, when they are all known.
        if (std::find(positions.begin(), positions.end(), "-") == positions.end())
            fils = static_cast<unsigned>(std::min<std::size_t>(fils, positions.size()));

        LecteurLignes entree(STDIN_FILENO, "l'entrée standard");
        if (fils == 1) {
            EnSerie(positions, entree);
        } else {
            EnParallele(positions, entree);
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
