// SPDX-License-Identifier: MIT
// Vorel: the sliding-block puzzle and its solver.
#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "SolveurVorel.h"
#include "VorelGraphique.h"
#include "bureau.h"
#include "solveur/solveur.h"

namespace {

constexpr std::string_view kAide =
    "Usage : vorel [--help | --version]\n"
    "\n"
    "Ouvre le plateau de Vorel, un taquin à pièces coulissantes : amenez le\n"
    "grand carré rouge à la sortie, au milieu du bord inférieur, en faisant\n"
    "glisser les pièces à la souris. « Solveur » trouve la solution la plus\n"
    "courte et la joue ; « RAZ » remet le plateau au départ. Le solveur existe\n"
    "aussi en ligne de commande : vorel-solveur.\n"
    "\n"
    "Options :\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n"
    "Les autres arguments sont ignorés, sauf les options de Qt (-platform...).\n"
    "\n"
    "Code de sortie :\n"
    "  0  la fenêtre a été fermée, ou l'aide ou la version a été affichée\n"
    "  1  aucun affichage graphique n'est disponible\n"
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
        if (a == "--help" || a == "-h") {
            texte = kAide;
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

}  // namespace

int main(int argc, char** argv) {
    if (const auto statut = RepondOption(argc, argv)) return *statut;
    vorel::InitialiseSolveur();
    vorel::GardeAffichage garde;
    QApplication app(argc, argv);
    garde.Termine();
    vorel::DeclareApplication();
    vorel::TFrmSolveur frmSolveur;  // hidden: its log fills in the background
    vorel::TForm1 form1(frmSolveur);
    vorel::FinExterieure fin(form1);
    form1.show();
    return app.exec();
}
