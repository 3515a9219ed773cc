// SPDX-License-Identifier: MIT
#include "bureau.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSocketNotifier>
#include <QSvgRenderer>
#include <QWidget>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "core/textes.h"

namespace vorel {

namespace {

struct MessageRetenu {
    QtMsgType type;
    QByteArray fichier, fonction, categorie;
    int ligne;
    QString texte;
};

QtMessageHandler gestionnairePrecedent = nullptr;
std::vector<MessageRetenu> messagesRetenus;

void RetientMessage(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
    if (type == QtFatalMsg) {
        // Only the platform start can fail this early; Qt's advice to
        // reinstall and its abort would mislead the user. Qt's own details
        // stay available to whoever asks Qt for them.
        if (qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0) {
            messagesRetenus.push_back({type, {}, {}, {}, 0, texte});
            for (const MessageRetenu& m : messagesRetenus)
                std::fprintf(stderr, "%s\n", qUtf8Printable(m.texte));
        }
        std::fprintf(stderr, "%.*s\n", static_cast<int>(kSansAffichage.size()), kSansAffichage.data());
        std::fflush(stderr);
        std::_Exit(1);
    }
    messagesRetenus.push_back({type, contexte.file, contexte.function, contexte.category,
                               contexte.line, texte});
}

}  // namespace

GardeAffichage::GardeAffichage() {
    gestionnairePrecedent = qInstallMessageHandler(RetientMessage);
}

GardeAffichage::~GardeAffichage() { Termine(); }

void GardeAffichage::Termine() {
    if (!actif_) return;
    actif_ = false;
    qInstallMessageHandler(gestionnairePrecedent);
    for (const MessageRetenu& m : messagesRetenus) {
        const QMessageLogContext contexte(m.fichier.isEmpty() ? nullptr : m.fichier.constData(),
                                          m.ligne,
                                          m.fonction.isEmpty() ? nullptr : m.fonction.constData(),
                                          m.categorie.isEmpty() ? nullptr : m.categorie.constData());
        gestionnairePrecedent(m.type, contexte, m.texte);
    }
    messagesRetenus.clear();
}

void DeclareApplication() {
    // One name for the menu entry, the Wayland app id and the X11 WM_CLASS,
    // so that docks and task switchers tie the window to its entry.
    QCoreApplication::setApplicationName(QString::fromLatin1(kIdentifiant));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kIdentifiant));

    // Rendered here rather than left to the SVG icon engine plugin, which the
    // package would not know it needs.
    QSvgRenderer dessin(QStringLiteral(":/net.vorel.vorel.svg"));
    QIcon icone;
    for (int taille : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap image(taille, taille);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        dessin.render(&peintre);
        peintre.end();
        icone.addPixmap(image);
    }
    QApplication::setWindowIcon(icone);
}

namespace {

int tubeSignal[2] = {-1, -1};

void SurSignal(int) {
    const char octet = 1;
    // Nothing else is safe in a signal handler; the event loop does the rest.
    [[maybe_unused]] const ssize_t n = write(tubeSignal[0], &octet, 1);
}

}  // namespace

FinExterieure::FinExterieure(QWidget& fenetre) : fenetre_(fenetre) {
    QCoreApplication::instance()->installNativeEventFilter(this);

    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, tubeSignal) == 0) {
        notificateur_ = new QSocketNotifier(tubeSignal[1], QSocketNotifier::Read, this);
        connect(notificateur_, &QSocketNotifier::activated, this, &FinExterieure::SignalRecu);
        struct sigaction action = {};
        action.sa_handler = SurSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
    }
}

FinExterieure::~FinExterieure() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (notificateur_) {
        std::signal(SIGTERM, SIG_DFL);
        delete notificateur_;
        close(tubeSignal[0]);
        close(tubeSignal[1]);
        tubeSignal[0] = tubeSignal[1] = -1;
    }
}

void FinExterieure::SignalRecu() {
    char octets[16];
    while (read(tubeSignal[1], octets, sizeof octets) > 0) {
    }
    fenetre_.close();
}

bool FinExterieure::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* evenement = static_cast<const xcb_generic_event_t*>(message);
    if ((evenement->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destruction = static_cast<const xcb_destroy_notify_event_t*>(message);
    // Another client (xdotool windowclose, a task manager) destroyed the
    // window: without it the game would run on unseen.
    if (fenetre_.internalWinId() == 0 || destruction->window != fenetre_.internalWinId()) return false;
    fenetre_.close();
    return true;
}

}  // namespace vorel
