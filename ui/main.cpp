// SPDX-License-Identifier: MIT
// Vorel: the sliding-block puzzle and its solver.
#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SolveurVorel.h"
#include "VorelGraphique.h"
#include "board/verification.h"
#include "bureau.h"
#include "cli/arguments.h"
#include "solveur/niveaux.h"

namespace {

constexpr std::string_view kAide =
    "Usage : vorel [--help | --version]\n"
    "        vorel [POSITION | --niveau N | --du-jour [AAAA-MM-JJ]]\n"
    "\n"
    "Ouvre le plateau de Vorel, un taquin à pièces coulissantes : amenez le\n"
    "grand carré rouge à la sortie, au milieu du bord inférieur, en cliquant\n"
    "sur les pièces. Un clic fait glisser la pièce d'une case vers la place\n"
    "libre ; quand elle peut aller de deux côtés, le jeu demande de cliquer\n"
    "sur la case où elle doit aller. « Solveur » trouve la solution la plus\n"
    "courte et la joue ; « RAZ » remet le plateau au départ. Le solveur existe\n"
    "aussi en ligne de commande : vorel-solveur.\n"
    "\n"
    "POSITION ouvre le jeu sur ce plateau plutôt qu'au départ : 20 caractères,\n"
    "les 5 lignes de 4 cases de haut en bas, « * » pour une case vide et la\n"
    "lettre de sa pièce (A à J) pour les autres, comme pour vorel-solveur ;\n"
    "le départ est ABBCABBCDEEFDGHFI**J. « RAZ » ramène toujours au départ.\n"
    "\n"
    "--niveau N ouvre le niveau N (de 1 à @N@, du plus court au plus long ;\n"
    "vorel-solveur --niveaux les liste), --du-jour le plateau du jour, le même\n"
    "pour tous à une même date : aujourd'hui (date locale), ou le jour\n"
    "AAAA-MM-JJ donné, de l'an 0001 à 9999 (vorel-solveur --du-jour).\n"
    "\n"
    "Clavier :\n"
    "  Tab              passe de « RAZ » au journal, à « Solveur », au plateau\n"
    "  flèches          déplacent le curseur de case sur le plateau, ou\n"
    "                   choisissent la destination quand elle est demandée\n"
    "  Entrée, Espace   jouent la pièce sous le curseur\n"
    "  Échap            renonce à choisir la destination\n"
    "  Ctrl+Z           reprend le dernier coup\n"
    "  Ctrl+Maj+Z, Ctrl+Y  rejoue le coup repris\n"
    "  H                indice par étapes : si le dernier coup rapproche de\n"
    "                   la sortie, puis la pièce à jouer (le curseur y va),\n"
    "                   puis vers où, puis le coup joué ; un lecteur d'écran\n"
    "                   dit chaque étape\n"
    "\n"
    "Options :\n"
    "  --niveau N ouvre le niveau N\n"
    "  --du-jour [AAAA-MM-JJ]\n"
    "             ouvre le plateau du jour, d'aujourd'hui ou de cette date\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n"
    "Le jeu prend aussi les options de Qt (-platform, -style...) ; il refuse\n"
    "les autres.\n"
    "\n"
    "Code de sortie :\n"
    "  0  la fenêtre a été fermée, ou l'aide ou la version a été affichée\n"
    "  1  aucun affichage graphique n'est disponible\n"
    "  2  la position donnée n'est pas un plateau du jeu, le niveau n'existe\n"
    "     pas, la date est refusée ou inconnue, ou l'option est inconnue\n"
    "  3  l'aide ou la version n'a pas pu être écrite\n";

// All of texte on standard output; false, errno set, if it cannot go.
bool EcritTout(std::string_view texte) {
    while (!texte.empty()) {
        const ssize_t r = ::write(STDOUT_FILENO, texte.data(), texte.size());
        if (r > 0) {
            texte.remove_prefix(static_cast<std::size_t>(r));
        } else if (r < 0 && errno == EINTR) {
            continue;
        } else {
            if (r == 0) errno = EIO;
            return false;
        }
    }
    return true;
}

// --help and --version answer on the terminal, before any display is sought,
// so that they work where none is; the first one given wins. No value: open
// the window, every other argument being ignored.
std::optional<int> RepondOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") break;
        std::string_view texte;
        std::string aide;
        if (a == "--help" || a == "-h") {
            // The number of levels, as the library knows it.
            aide = kAide;
            aide.replace(aide.find("@N@"), 3, std::to_string(vorel::NombreNiveaux()));
            texte = aide;
        } else if (a == "--version") {
            texte = "vorel " VOREL_VERSION "\n";
        } else {
            continue;
        }
        if (EcritTout(texte)) return 0;
        // A lost answer must not look like a given one.
        const int erreur = errno;
        std::setlocale(LC_ALL, "");
        std::fprintf(stderr, "vorel : écriture impossible sur la sortie standard : %s\n",
                     std::strerror(erreur));
        return 3;
    }
    return std::nullopt;
}

// Qt's options that take the next argument as their value (not a
// position), with one dash or two as Qt reads them.
bool OptionQtAValeur(std::string_view a) {
    if (a.starts_with("--")) a.remove_prefix(1);
    for (std::string_view o : {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
                               "-geometry", "-qwindowtitle", "-title", "-qwindowicon", "-icon", "-session",
                               "-style", "-stylesheet", "-display", "-name", "-visual", "-im"})
        if (a == o) return true;
    return false;
}

// Qt's other options: with their value after "=", or without one.
bool OptionQtSansValeur(std::string_view a) {
    if (a.starts_with("--")) a.remove_prefix(1);
    for (std::string_view o : {"-style=", "-stylesheet=", "-qmljsdebugger="})
        if (a.starts_with(o)) return true;
    for (std::string_view o : {"-reverse", "-widgetcount", "-testability", "-nograb", "-dograb", "-sync"})
        if (a == o) return true;
    return false;
}

// N of --niveau N: a level's number, digits only; 0 for anything else.
std::size_t NumeroDeNiveau(std::string_view s) {
    if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    std::size_t n = 0;
    for (const char c : s) n = 10 * n + static_cast<std::size_t>(c - '0');
    return n <= static_cast<std::size_t>(vorel::NombreNiveaux()) ? n : 0;
}

// The board to open, read before any Qt object: the one argument that is
// not an option, or everything after "--", or the level of --niveau N, or
// the board of the day of --du-jour, today's or that of the date after it.
// A bad one, or an option that neither the game nor Qt takes, is refused in
// one French line with status 2, as vorel-solveur refuses it, and no window.
struct Ouverture {
    std::optional<vorel::TJeu> jeu;
    std::optional<int> statut;
    vorel::Origine origine{vorel::Sorte::Lien, 0};
    std::string annonce{};  // said on standard output once the window opens
};

Ouverture LitPosition(int argc, char** argv) {
    std::vector<std::string_view> positions;
    std::vector<std::optional<std::string_view>> niveaux;  // each --niveau, with its number if any
    bool duJour = false;
    std::optional<std::string_view> date;  // of --du-jour, none for today
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--niveau") {
            niveaux.emplace_back(i + 1 < argc ? std::optional<std::string_view>(argv[++i]) : std::nullopt);
        } else if (options && a.starts_with("--niveau=")) {
            niveaux.emplace_back(a.substr(9));
        } else if (options && a == "--du-jour") {
            // The date, when given, is the next argument, as for vorel-solveur.
            duJour = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') date = argv[++i];
        } else if (options && OptionQtAValeur(a)) {
            if (i + 1 < argc) ++i;
        } else if (options && OptionQtSansValeur(a)) {
            // Left to QApplication, which reads it.
        } else if (options && a.starts_with("-") && a.size() > 1) {
            std::setlocale(LC_ALL, "");
            std::fprintf(stderr, "vorel : option inconnue%s (vorel --help donne celles du jeu).\n",
                         vorel::cli::EnFinDeMessage(a).c_str());
            return {std::nullopt, 2};
        } else {
            positions.push_back(a);
        }
    }
    const std::size_t plateaux = positions.size() + niveaux.size() + (duJour ? 1 : 0);
    if (plateaux == 0) return {};
    std::setlocale(LC_ALL, "");
    if (plateaux > 1) {
        std::fputs("vorel : un seul plateau à la fois, et il en a été donné plusieurs.\n", stderr);
        return {std::nullopt, 2};
    }
    if (!niveaux.empty()) {
        // The number given is not repeated: it may hold anything, terminal controls too.
        const std::size_t n = niveaux[0] ? NumeroDeNiveau(*niveaux[0]) : 0;
        if (n == 0) {
            std::fprintf(stderr, "vorel : niveau inconnu : --niveau attend un numéro de 1 à %d.\n",
                         vorel::NombreNiveaux());
            return {std::nullopt, 2};
        }
        return {vorel::Niveaux()[n - 1].jeu, std::nullopt, {vorel::Sorte::Niveau, static_cast<int>(n)}};
    }
    if (duJour) {
        const vorel::cli::JourDemande jour = vorel::cli::LitJour(date, date ? std::nullopt : vorel::Aujourdhui());
        const auto n = jour.date ? vorel::PlateauDuJour(*jour.date) : std::nullopt;
        if (!n) {
            std::fprintf(stderr, "vorel : %s\n", jour.refus.c_str());
            return {std::nullopt, 2};
        }
        const vorel::Date& d = *jour.date;
        return {n->jeu, std::nullopt, {vorel::Sorte::Jour, vorel::AaaaMmJj(d)},
                "Plateau du jour n° " + std::to_string(n->numero) + " (" + vorel::TexteDate(d) + ")"};
    }
    if (const std::optional<std::string> erreur = vorel::VerifiePosition(positions[0])) {
        std::fprintf(stderr, "vorel : position refusée : %s\n", erreur->c_str());
        return {std::nullopt, 2};
    }
    return {vorel::TJeu(positions[0]), std::nullopt};
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto statut = RepondOption(argc, argv)) return *statut;
    const Ouverture ouverture = LitPosition(argc, argv);
    if (ouverture.statut) return *ouverture.statut;
    vorel::GardeAffichage garde;
    QApplication app(argc, argv);
    garde.Termine();
    vorel::DeclareApplication();
    vorel::TFrmSolveur frmSolveur;  // hidden: its log fills in the background
    vorel::TForm1 form1(frmSolveur);
    if (ouverture.jeu) form1.Jeu().Ouvre(*ouverture.jeu, ouverture.origine);
    vorel::FinExterieure fin(form1);
    form1.show();
    // The day's number, for the player who compares: the window keeps its
    // title.
    if (!ouverture.annonce.empty()) {
        std::printf("%s\n", ouverture.annonce.c_str());
        std::fflush(stdout);
    }
    return app.exec();
}
