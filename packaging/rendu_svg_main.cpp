// SPDX-License-Identifier: MIT
// vorel-rendu-svg: draws an SVG file into a PNG file of a given size, at
// build time, with no display.
// Usage: vorel-rendu-svg ENTREE.svg TAILLE SORTIE.png (TAILLE: N or LxH)
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

#include "rendu_svg.h"

namespace {

QtMessageHandler gestionnaireQt = nullptr;

// Notes on the session the build runs in (no XDG_RUNTIME_DIR...) while the
// offscreen platform starts say nothing about the image; failures still pass.
void TaitNotes(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
    if (type == QtCriticalMsg || type == QtFatalMsg) gestionnaireQt(type, contexte, texte);
}

int Echoue(const char* message, const char* objet) {
    std::fprintf(stderr, "vorel-rendu-svg : %s : %s\n", message, objet);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("Usage : vorel-rendu-svg ENTREE.svg TAILLE SORTIE.png (TAILLE : N ou LxH)\n", stderr);
        return 2;
    }
    const auto taille = vorel::LitTaille(argv[2]);
    if (!taille) {
        std::fprintf(stderr, "vorel-rendu-svg : taille invalide : %s (N ou LxH, de 1 à %d)\n", argv[2],
                     vorel::kCoteMax);
        return 2;
    }
    // A build machine may have no display, or one the build must not use.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gestionnaireQt = qInstallMessageHandler(TaitNotes);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(gestionnaireQt);

    const QString entree = QString::fromLocal8Bit(argv[1]);
    const QImage image = vorel::RendSvg(entree, *taille);
    if (image.isNull()) return Echoue("SVG illisible", argv[1]);
    // Whole or not at all: a half-written icon must not look like a made one.
    QSaveFile sortie(QString::fromLocal8Bit(argv[3]));
    if (!sortie.open(QIODevice::WriteOnly) || !image.save(&sortie, "PNG") || !sortie.commit())
        return Echoue("écriture impossible", argv[3]);
    return 0;
}
