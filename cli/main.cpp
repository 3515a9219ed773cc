// SPDX-License-Identifier: MIT
// vorel-solveur: the game's solver on the command line.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "board/verification.h"
#include "cli/arguments.h"
#include "cli/flux.h"
#include "cli/lots.h"
#include "solveur/distances.h"
#include "solveur/niveaux.h"
#include "solveur/solveur.h"

namespace {

using namespace vorel;
using namespace vorel::cli;

constexpr std::string_view kUsage =
    "Usage : vorel-solveur [-j N] [--verbose | --coups | --distance] [POSITION ...]\n"
    "        vorel-solveur --analyse\n"
    "        vorel-solveur --niveaux | --du-jour [AAAA-MM-JJ]\n"
    "        vorel-solveur --hasard MIN-MAX [--graine N]\n";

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
    "             au plus, jamais plus que de cœurs (N de 1 à 1024, aussi écrit\n"
    "             -jN ; par défaut, un par cœur du processeur) ; les réponses\n"
    "             restent dans l'ordre des positions ; avec -j 1, les positions\n"
    "             passent une à une ; --coups et --distance, dont chaque\n"
    "             réponse ne coûte que quelques microsecondes, répondent sur\n"
    "             un seul fil quel que soit N\n"
    "  --verbose  trace chaque coup essayé et chaque position candidate\n"
    "  --coups    une ligne par position, écrite dès que cette position et\n"
    "             celles d'avant sont résolues : les coups de la solution dans\n"
    "             l'ordre où ils se jouent (ligne vide si la position est déjà\n"
    "             résolue, « aucune solution » s'il n'y en a pas, « position\n"
    "             invalide » pour une position refusée) ; ne va pas avec\n"
    "             --verbose\n"
    "  --distance comme --coups, mais le nombre de coups de la solution (0 si\n"
    "             la position est déjà résolue)\n"
    "  --analyse  les chiffres de toutes les positions du jeu : solubles ou\n"
    "             non, composantes, distances, positions les plus lointaines\n"
    "  --niveaux  les niveaux du jeu, un par ligne : numéro, chapitre, plateau\n"
    "             et nombre de coups de la solution la plus courte, séparés\n"
    "             par une espace, comme « 55 6 ABBCABBCDEEFDGHFI**J 116 »\n"
    "  --du-jour [AAAA-MM-JJ]\n"
    "             le plateau du jour à cette date (aujourd'hui, date locale,\n"
    "             par défaut), le même pour tous : une ligne avec la date, le\n"
    "             plateau, le nombre de coups de sa solution la plus courte\n"
    "             et le numéro du jour (1 le 2026-12-14), séparés par une\n"
    "             espace, comme « 2027-01-04 PLATEAU 45 22 » ; une date qui\n"
    "             n'existe pas ou d'avant le n° 1 est refusée en une ligne\n"
    "             (code 2), comme, sans date, une date du jour inconnue ou\n"
    "             hors de l'an 0001 à 9999 ; ni --niveaux ni --du-jour ne\n"
    "             prend de position ou d'autre option\n"
    "  --hasard MIN-MAX [--graine N]\n"
    "             un plateau du jeu tiré au hasard parmi ceux dont la\n"
    "             solution la plus courte a de MIN à MAX coups (ou N seul :\n"
    "             de N à N), le même pour une même graine N, de 0 à\n"
    "             4294967295, partout : une ligne avec le plateau, le nombre\n"
    "             de coups de sa solution la plus courte et la graine (tirée\n"
    "             au hasard sans --graine), comme « PLATEAU 45 7 » ; un\n"
    "             intervalle sans plateau est refusé en une ligne (code 2) ;\n"
    "             ne prend ni position ni autre option\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n"
    "\n"
    "Code de sortie :\n"
    "  0  chaque position a une solution ou est déjà résolue\n"
    "  1  une position valide n'a pas de solution\n"
    "  2  une position invalide ou une mauvaise utilisation\n"
    "  3  une écriture sur la sortie standard a échoué (disque plein, tube\n"
    "     fermé...) : arrêt immédiat\n"
    "  4  la lecture de l'entrée standard a échoué : arrêt immédiat\n"
    "  5  la mémoire a manqué : arrêt immédiat\n"
    "Un message que la sortie d'erreur refuse (pleine, fermée...) est perdu,\n"
    "lui seul : les réponses et le code de sortie restent les mêmes.\n";

constexpr int kStatutMemoire = 5;
constexpr std::string_view kMemoire = "mémoire insuffisante : arrêt";

constexpr unsigned kFilsMax = 1024;

// The component sizes --analyse lists.
constexpr std::size_t kPlusGrandes = 10;

// Entries read ahead of the writer, per worker: enough that a long search at
// the head leaves the other workers busy; and enough for several groups of
// the reader whatever the number of workers.
constexpr std::size_t kAvanceParFil = 16;
constexpr std::size_t kAvanceMin = 256;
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
        if (tampon_.size() >= Sortie::kBloc) Livre(true);
    }
    void Termine() override { Livre(false); }

private:
    void Livre(bool pressant) {
        if (tampon_.empty()) return;
        lot_.Livre(tache_, std::move(tampon_), pressant);
        tampon_ = std::string();
    }

    Lot& lot_;
    Lot::Tache& tache_;
    std::string tampon_;
};

// Last word after a failed read or write, or with memory run out: nothing
// is allocated. Standard error may fail as well: the exit status says it
// all the same.
void DernierMot(std::string_view message) {
    constexpr std::string_view kNom = "vorel-solveur: ";
    std::array<char, 1024> m;
    message = message.substr(0, m.size() - kNom.size() - 1);
    char* fin = std::copy(kNom.begin(), kNom.end(), m.data());
    fin = std::copy(message.begin(), message.end(), fin);
    *fin++ = '\n';
    EcritSiPossible(STDERR_FILENO, {m.data(), static_cast<std::size_t>(fin - m.data())});
}

// The exit status of what stopped the program, once said.
int Arret(const std::exception_ptr& e) noexcept {
    try {
        std::rethrow_exception(e);
    } catch (const ErreurFlux& f) {
        DernierMot(f.what());
        return f.statut();
    } catch (const std::bad_alloc&) {
        DernierMot(kMemoire);
        return kStatutMemoire;
    } catch (...) {
        std::terminate();
    }
}

struct Programme {
    Sortie sortie{STDOUT_FILENO, "la sortie standard"};
    Messages erreurs{STDERR_FILENO};
    // What each position gets: the search's report, or one line.
    enum class Mode { Rapport, Coups, Distance };
    Mode mode = Mode::Rapport;
    bool analyse = false;
    bool niveaux = false;
    // --du-jour and its date, none for today.
    bool duJour = false;
    std::optional<std::string> date;
    // --hasard's range and --graine's seed.
    std::optional<std::string> hasard;
    std::optional<std::string> graine;
    bool verbeux = false;  // --verbose
    unsigned fils = FilsParDefaut();
    bool filsDonnes = false;  // -j, which only searches and --analyse take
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
        if (mode != Mode::Rapport) Repond("position invalide");
    }

    // Whoever answers empties the output right after: each answer leaves at
    // once, for a program that drives this one line by line and so that an
    // interrupt loses none.
    void Repond(std::string_view reponse) {
        sortie.Ecrit(reponse);
        sortie.Ecrit("\n");
    }

    // The answer to a checked position, on any thread: the search's report
    // to journal, or the line of --coups and --distance from the distance
    // table, which gives the search's own path (see solveur/distances.cpp).
    static Reponse Resout(Mode mode, const std::string& texte, JournalSolveur& journal, bool verbose) {
        const TJeu jeu(texte);
        if (mode == Mode::Rapport) {
            const std::vector<TCoup> solution = Cherche(jeu, journal, verbose);
            return {{}, solution.empty() && !EstResolu(jeu)};
        }
        const TableDistances& table = TableDistances::Instance();
        const int d = table.Distance(jeu);
        if (d == kSansSortie) return {"aucune solution", true};
        if (mode == Mode::Distance) return {std::to_string(d), false};
        return {TexteCoups(table.Coups(jeu), " "), false};
    }

    // The end of a position's answer, in its turn.
    void Conclut(const Reponse& r) {
        if (r.sansSolution && statut == 0) statut = 1;
        if (mode != Mode::Rapport) Repond(r.texte);
    }

    // Hands every entry to traite in input order: the positions given, each
    // - standing for the lines of standard input; attente runs before each
    // read of standard input, which may wait. A failed read leaves as an
    // ErreurFlux.
    template <class Traite, class Attente>
    static void Parcourt(std::vector<std::string>& positions, LecteurLignes& entree, Traite&& traite,
                         Attente&& attente) {
        long numero = 0;
        for (std::string& p : positions) {
            ++numero;
            if (p == "-") {
                LitEntree(entree, traite, attente);
                continue;
            }
            // As on standard input, for a position pasted from a file with
            // Windows line ends.
            if (!p.empty() && p.back() == '\r') p.pop_back();
            Verifie(p, true, numero, traite);
        }
    }

    template <class Traite>
    static void Verifie(const std::string& texte, bool argument, long numero, Traite& traite) {
        if (auto erreur = VerifiePosition(texte))
            traite(Entree{Entree::Genre::Refus, std::move(*erreur), argument, numero});
        else
            traite(Entree{Entree::Genre::Position, texte, argument, numero});
    }

    template <class Traite, class Attente>
    static void LitEntree(LecteurLignes& entree, Traite& traite, Attente& attente) {
        std::string ligne;
        long n = 0;
        for (;;) {
            const auto r = entree.Suivante(ligne, attente);
            if (r == LecteurLignes::Resultat::Fin) return;
            ++n;
            if (r == LecteurLignes::Resultat::TropLongue) {
                traite(Entree{Entree::Genre::Refus,
                              "ligne de plus de " + std::to_string(LecteurLignes::kLongueurMax) +
                                  " octets, ignorée (une position compte 20 caractères)",
                              false, n});
                continue;
            }
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            if (ligne.find_first_not_of(" \t") == std::string::npos) continue;
            Verifie(ligne, false, n, traite);
        }
    }

    // -j 1: each entry answered as soon as it is read, on this thread.
    void EnSerie(std::vector<std::string>& positions, LecteurLignes& entree) {
        Parcourt(
            positions, entree,
            [&](Entree&& e) {
                if (e.genre == Entree::Genre::Refus) {
                    Refuse(e.Origine(), e.texte);
                } else {
                    Conclut(Resout(mode, e.texte, mode == Mode::Rapport ? static_cast<JournalSolveur&>(rapport) : muet,
                                   verbeux));
                }
                sortie.Vide();
            },
            [] {});
    }

    // -j N: up to N workers search, started as entries wait, one more thread
    // reads, so that reading never holds an answer back, and this one writes
    // in input order. Never more workers than cores: a search only computes,
    // and one more thread would only take time from the others.
    void EnParallele(std::vector<std::string>& positions, LecteurLignes& entree) {
        const unsigned ouvriers = std::min(fils, FilsParDefaut());
        const bool verbose = verbeux;
        const Mode m = mode;
        Lot lot(std::max(kAvanceParFil * ouvriers, kAvanceMin), kRetenue, ouvriers,
                [verbose, m](Lot& l, Lot::Tache& t) {
                    JournalTache j(l, t);
                    JournalMuet muet;
                    t.reponse = Resout(m, t.entree.texte, m == Mode::Rapport ? static_cast<JournalSolveur&>(j) : muet,
                                       verbose);
                });
        const auto lit = [&] {
            // Entries go over in groups: one lock for many, and a group
            // leaves early only when the input has nothing more yet.
            std::vector<Entree> groupe;
            try {
                groupe.reserve(lot.Groupe());
                Parcourt(
                    positions, entree,
                    [&](Entree&& e) {
                        groupe.push_back(std::move(e));
                        if (groupe.size() >= lot.Groupe()) lot.Depose(groupe);
                    },
                    [&] { lot.Depose(groupe); });
                lot.Depose(groupe);
                lot.Clot();
            } catch (...) {
                // Said in its turn, after the answers to what came before.
                std::exception_ptr fin = std::current_exception();
                try {
                    lot.Depose(groupe);
                } catch (...) {
                }
                lot.Clot(std::move(fin));
            }
        };
        std::thread lecteur;
        try {
            if (lot.Demarre()) lecteur = std::thread(lit);
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
        if (!lecteur.joinable()) {
            // No thread to spare: nothing is read yet, so the batch runs as
            // with -j 1.
            lot.Clot();
            EnSerie(positions, entree);
            return;
        }
        try {
            Ecrit(lot);
        } catch (...) {
            // Everything answered has been written. The other threads may be
            // in a search or waiting for input: they end with the process.
            ::_exit(Arrete(std::current_exception()));
        }
        lecteur.join();
    }

    // The writer of EnParallele.
    void Ecrit(Lot& lot) {
        std::vector<Lot::Livraison> livraisons;
        while (lot.Recoit(livraisons)) {
            for (Lot::Livraison& l : livraisons) {
                for (const std::string& m : l.morceaux) sortie.Ecrit(m);
                if (!l.tache) continue;
                const Entree& e = l.tache->entree;
                if (l.tache->echec) std::rethrow_exception(l.tache->echec);
                switch (e.genre) {
                    case Entree::Genre::Position: Conclut(l.tache->reponse); break;
                    case Entree::Genre::Refus: Refuse(e.Origine(), e.texte); break;
                }
            }
            livraisons.clear();
            // Answers ready together leave together.
            sortie.Vide();
        }
    }

    // What stopped the program, said after every answer given so far; its
    // exit status.
    int Arrete(std::exception_ptr e) noexcept {
        try {
            sortie.Vide();
        } catch (...) {
            e = std::current_exception();
        }
        return Arret(e);
    }

    int Execute(int argc, char** argv) {
        try {
            return Lance(argc, argv);
        } catch (...) {
            return Arrete(std::current_exception());
        }
    }

    int Lance(int argc, char** argv) {
        std::vector<std::string> positions;
        bool options_finies = false;
        for (int i = 1; i < argc; ++i) {
            const std::string_view a = argv[i];
            if (!options_finies && a == "--") {
                options_finies = true;
            } else if (!options_finies && a == "--verbose") {
                verbeux = true;
            } else if (!options_finies && a == "--coups") {
                if (mode == Mode::Distance) return MauvaiseUtilisation("--coups et --distance s'excluent");
                mode = Mode::Coups;
            } else if (!options_finies && a == "--distance") {
                if (mode == Mode::Coups) return MauvaiseUtilisation("--coups et --distance s'excluent");
                mode = Mode::Distance;
            } else if (!options_finies && a == "--analyse") {
                analyse = true;
            } else if (!options_finies && a == "--niveaux") {
                niveaux = true;
            } else if (!options_finies && a == "--du-jour") {
                // The date, when given, is the next argument.
                duJour = true;
                if (i + 1 < argc && argv[i + 1][0] != '-') date = argv[++i];
            } else if (!options_finies && (a == "--hasard" || a == "--graine")) {
                if (i + 1 >= argc) return MauvaiseUtilisation(std::string(a) + " attend une valeur");
                (a == "--hasard" ? hasard : graine) = argv[++i];
            } else if (!options_finies && a.starts_with("-j")) {
                // -j N or -jN.
                std::string_view n = a.substr(2);
                if (n.empty() && i + 1 < argc) n = argv[++i];
                const auto lu = LitNombreDeFils(n);
                if (!lu) return MauvaiseUtilisation("-j attend un nombre de fils d'exécution, de 1 à 1024");
                fils = *lu;
                filsDonnes = true;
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
                return MauvaiseUtilisation("option inconnue" + EnFinDeMessage(a));
            } else {
                positions.emplace_back(a);
            }
        }
        // --coups and --distance write one line a position: a trace would
        // have nowhere to go.
        if (verbeux && mode == Mode::Coups) return MauvaiseUtilisation("--verbose et --coups s'excluent");
        if (verbeux && mode == Mode::Distance) return MauvaiseUtilisation("--verbose et --distance s'excluent");
        if (hasard || graine) {
            if (!hasard || niveaux || duJour || analyse || verbeux || filsDonnes || mode != Mode::Rapport ||
                !positions.empty())
                return MauvaiseUtilisation("--hasard ne prend ni position ni autre option que --graine");
            return EcritHasard(*hasard, graine);
        }
        if (niveaux || duJour) {
            if ((niveaux && duJour) || analyse || verbeux || filsDonnes || mode != Mode::Rapport || !positions.empty())
                return MauvaiseUtilisation("--niveaux et --du-jour ne prennent ni position ni autre option");
            return niveaux ? EcritNiveaux() : EcritDuJour(date);
        }
        if (analyse) {
            if (verbeux || mode != Mode::Rapport || !positions.empty())
                return MauvaiseUtilisation("--analyse ne prend ni position ni autre option que -j");
            EcritAnalyse();
            return 0;
        }
        if (positions.empty()) positions.emplace_back(kJeuInitial.vue());

        // No more workers than positions, when they are all known.
        if (std::find(positions.begin(), positions.end(), "-") == positions.end())
            fils = static_cast<unsigned>(std::min<std::size_t>(fils, positions.size()));

        LecteurLignes entree(STDIN_FILENO, "l'entrée standard");
        // An answer from the distance table costs microseconds, less than
        // handing it to another thread and back: those go one by one here.
        if (fils == 1 || mode != Mode::Rapport) {
            EnSerie(positions, entree);
        } else {
            EnParallele(positions, entree);
        }
        sortie.Vide();
        return statut;
    }

    // The figures of the whole piece set, in plain digits.
    void EcritAnalyse() {
        const AnalyseEspace& a = Analyse();
        const auto ligne = [&](std::string_view libelle, std::size_t n) {
            sortie.Ecrit(libelle);
            sortie.Ecrit(" : ");
            sortie.Ecrit(std::to_string(n));
            sortie.Ecrit("\n");
        };
        ligne("Positions", a.plateaux);
        ligne("Avec solution", a.avecSolution);
        ligne("Sans solution", a.sansSolution);
        ligne("Composantes", a.composantes);
        ligne("Composantes qui atteignent la sortie", a.composantesAvecSortie);
        sortie.Ecrit("Plus grandes composantes :");
        for (std::size_t i = 0; i < a.taillesComposantes.size() && i < kPlusGrandes; ++i)
            sortie.Ecrit(" " + std::to_string(a.taillesComposantes[i]));
        sortie.Ecrit("\n");
        ligne("Distance de la position de départ", static_cast<std::size_t>(a.distanceDepart));
        sortie.Ecrit("Positions par distance :\n");
        for (std::size_t d = 0; d < a.parDistance.size(); ++d)
            sortie.Ecrit("  " + std::to_string(d) + " : " + std::to_string(a.parDistance[d]) + "\n");
        ligne("Distance la plus grande", static_cast<std::size_t>(a.distanceMax));
        sortie.Ecrit("Positions les plus lointaines :\n");
        for (const TJeu& j : a.plusLointains) {
            sortie.Ecrit("  ");
            sortie.Ecrit(j.vue());
            sortie.Ecrit("\n");
        }
        sortie.Vide();
    }

    // --niveaux: "numéro chapitre plateau optimum", one level a line.
    int EcritNiveaux() {
        for (const Niveau& n : Niveaux())
            sortie.Ecrit(std::to_string(n.numero) + " " + std::to_string(n.chapitre) + " " + n.jeu.str() + " " +
                         std::to_string(n.optimum) + "\n");
        sortie.Vide();
        return 0;
    }

    // --du-jour: "AAAA-MM-JJ plateau optimum numéro"; a date that is not
    // one, one before n° 1, or no date known, in one line and status 2.
    int EcritDuJour(const std::optional<std::string>& date) {
        const JourDemande jour =
            LitJour(date ? std::optional<std::string_view>(*date) : std::nullopt, date ? std::nullopt : Aujourdhui());
        const std::optional<Niveau> n = jour.date ? PlateauDuJour(*jour.date) : std::nullopt;
        if (!n) {
            Signale(jour.refus);
            return 2;
        }
        sortie.Ecrit(TexteDate(*jour.date) + " " + n->jeu.str() + " " + std::to_string(n->optimum) + " " +
                     std::to_string(n->numero) + "\n");
        sortie.Vide();
        return 0;
    }

    // --hasard: "plateau optimum graine".
    int EcritHasard(std::string_view intervalle, const std::optional<std::string>& texteGraine) {
        const auto nombre = [](std::string_view t) -> std::optional<std::uint64_t> {
            if (t.empty() || t.size() > 10) return std::nullopt;
            std::uint64_t n = 0;
            for (const char c : t) {
                if (c < '0' || c > '9') return std::nullopt;
                n = 10 * n + static_cast<std::uint64_t>(c - '0');
            }
            return n;
        };
        const std::size_t tiret = intervalle.find('-');
        const auto min = nombre(intervalle.substr(0, tiret));
        const auto max = tiret == std::string_view::npos ? min : nombre(intervalle.substr(tiret + 1));
        if (!min || !max || *min > 1000 || *max > 1000 || *max < *min)
            return MauvaiseUtilisation("--hasard attend un intervalle d'optimums MIN-MAX, MIN au plus MAX, comme 40-60");
        std::uint64_t graine = 0;
        if (texteGraine) {
            const auto g = nombre(*texteGraine);
            if (!g || *g > kGraineMax) return MauvaiseUtilisation("--graine attend un nombre de 0 à 4294967295");
            graine = *g;
        } else {
            graine = std::random_device{}();
        }
        const std::optional<Niveau> n = PlateauAuHasard(static_cast<int>(*min), static_cast<int>(*max), graine);
        if (!n) {
            Signale("aucun plateau du jeu n'a une solution la plus courte de " + std::to_string(*min) + " à " +
                    std::to_string(*max) + " coups (de 1 à " +
                    std::to_string(TableDistances::Instance().DistanceMax()) + ")");
            return 2;
        }
        sortie.Ecrit(n->jeu.str() + " " + std::to_string(n->optimum) + " " + std::to_string(graine) + "\n");
        sortie.Vide();
        return 0;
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
    try {
        Programme programme;
        return programme.Execute(argc, argv);
    } catch (...) {
        return Arret(std::current_exception());
    }
}
