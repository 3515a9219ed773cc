// SPDX-License-Identifier: MIT
// The game's place on the desktop: the platform check, its identity and icon,
// and the ways the window can be ended from outside.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QSocketNotifier;
class QWidget;

namespace vorel {

// Watches QApplication's construction: if no platform plugin can start (no
// display, or a platform that cannot be loaded), says so in one French line
// and exits with status 1 instead of Qt's abort. Messages Qt emits while
// starting are held back and passed on only once the platform is up.
class GardeAffichage {
public:
    GardeAffichage();
    ~GardeAffichage();
    GardeAffichage(const GardeAffichage&) = delete;
    GardeAffichage& operator=(const GardeAffichage&) = delete;

    // The application exists: hand the held messages on.
    void Termine();

private:
    bool actif_ = true;
};

// The name of the menu entry, the Wayland app id, and the X11 WM_CLASS class.
inline constexpr const char* kIdentifiant = "net.vorel.vorel";

// Desktop identity and the built-in icon; before any window is created.
void DeclareApplication();

// Closes the window through its ordinary close path when another program
// destroys its X11 window or when the process gets SIGTERM.
class FinExterieure : public QObject, public QAbstractNativeEventFilter {
public:
    explicit FinExterieure(QWidget& fenetre);
    ~FinExterieure() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* resultat) override;

private:
    void SignalRecu();

    QWidget& fenetre_;
    QSocketNotifier* notificateur_ = nullptr;
};

}  // namespace vorel
