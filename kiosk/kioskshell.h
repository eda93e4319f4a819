#pragma once

#include "kiosk/idlelock.h"
#include "kiosk/keyinjector.h"
#include "kiosk/kioskconnection.h"
#include "kiosk/kiosklogin.h"
#include "kiosk/poweroffcommand.h"

#include <QObject>
#include <memory>

namespace kiosk {

class TForm1;
class Tkeyboard;
class Tlogin;
class Twlcx;

// The kiosk program: its screens, the keyboard and the idle lock, and the
// moves between them. The login screen shows first; the main screen after a
// successful login; an idle terminal returns to the login screen.
class KioskShell : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString settingsPath;          // myini.ini
        IdleLock::Clock clock;         // the real clock when empty
        std::unique_ptr<KeyInjector> injector; // chosen for the platform when empty
    };

    KioskShell(KioskConnection connection, Options options);
    ~KioskShell() override;

    // Reads the data-link file and the settings beside the program.
    static std::unique_ptr<KioskShell> forProgramFolder(const QString &folder);

    void start();

    Tlogin *login() const { return m_login.get(); }
    TForm1 *mainScreen() const { return m_main.get(); }
    Twlcx *lookup() const { return m_lookup.get(); }
    Tkeyboard *keyboard() const { return m_keyboard.get(); }
    IdleLock &idleLock() { return m_idle; }
    PowerOffCommand &powerOffCommand() { return m_powerOff; }

    // Locks the terminal: the login screen over everything.
    void showLogin();

signals:
    // The program is to end.
    void finished();

private:
    void loggedIn();
    void openLookup();
    void closeLookup();
    void showKeyboard();
    void powerOff();
    void powerOffEnded(bool succeeded);
    void finish();

    KioskConnection m_connection;
    QString m_settingsPath;
    KioskLogin m_loginRules;
    IdleLock m_idle;
    PowerOffCommand m_powerOff;
    std::unique_ptr<Tkeyboard> m_keyboard;
    std::unique_ptr<Tlogin> m_login;
    std::unique_ptr<TForm1> m_main;
    std::unique_ptr<Twlcx> m_lookup;
};

} // namespace kiosk
