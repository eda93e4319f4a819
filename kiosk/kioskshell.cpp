/*
 * Wires the kiosk's screens together: each screen only announces what it wants through signals,
 * and the shell decides which screen shows. The login rules share the shell's connection and
 * settings file, so the typed user code is saved both when the program finishes and when the shell
 * is destroyed. The look-up screen is built only on first request, because it needs a database
 * connection that may fail; until then m_lookup is null. The idle lock pauses while the login
 * screen is visible, and when it fires it clears the password and locks the terminal again.
 */
#include "kiosk/kioskshell.h"

#include "data/databaseerror.h"
#include "widgets/messageservice.h"
#include "kiosk/tform1.h"
#include "kiosk/tkeyboard.h"
#include "kiosk/tlogin.h"
#include "kiosk/twlcx.h"

#include <QDir>
#include <QLineEdit>

namespace kiosk {

// m_loginRules keeps a reference to m_connection. m_connection is declared earlier in the class
// and so is built first; reordering the members would hand it an unbuilt connection.
KioskShell::KioskShell(KioskConnection connection, Options options)
    : m_connection(std::move(connection))
    , m_settingsPath(options.settingsPath)
    , m_loginRules(m_connection, options.settingsPath)
    , m_idle(options.clock)
{
    m_keyboard = std::make_unique<Tkeyboard>(std::move(options.injector));
    m_login = std::make_unique<Tlogin>(m_loginRules);
    m_main = std::make_unique<TForm1>();
    m_login->setProblem(m_connection.problem());

    connect(m_login.get(), &Tlogin::loggedIn, this, &KioskShell::loggedIn);
    connect(m_login.get(), &Tlogin::exitRequested, this, &KioskShell::finish);
    connect(m_login.get(), &Tlogin::powerOffRequested, this, &KioskShell::powerOff);
    connect(&m_powerOff, &PowerOffCommand::ended, this, &KioskShell::powerOffEnded);
    connect(m_login.get(), &Tlogin::keyboardRequested, this, &KioskShell::showKeyboard);
    connect(m_main.get(), &TForm1::lookupRequested, this, &KioskShell::openLookup);
    connect(m_main.get(), &TForm1::lockRequested, this, &KioskShell::showLogin);

    // A terminal already showing the login screen is not counted as idle, so it is never locked
    // twice.
    m_idle.setPausedWhile([this] { return m_login->isVisible(); });
    connect(&m_idle, &IdleLock::idle, this, [this] {
        // The password is cleared before the login screen returns, so it is not left waiting in
        // the box.
        m_login->clearPassword();
        showLogin();
    });
}

KioskShell::~KioskShell()
{
    // The code is saved here as well as in finish, so it is also kept when the shell ends without
    // finish being called.
    m_loginRules.rememberCode(m_login->usercode->text());
}

std::unique_ptr<KioskShell> KioskShell::forProgramFolder(const QString &folder)
{
    const QDir dir(folder);
    Options options;
    options.settingsPath = dir.filePath(QStringLiteral("myini.ini"));
    return std::make_unique<KioskShell>(KioskConnection::fromUdl(dir.filePath(QStringLiteral("Connect.udl"))),
                                        std::move(options));
}

void KioskShell::start()
{
    m_idle.start();
    showLogin();
}

void KioskShell::showLogin()
{
    m_login->showOnTop();
}

void KioskShell::loggedIn()
{
    m_main->showOnTop();
    // The main screen is shown before the login screen hides, so a window covers the display
    // throughout the switch.
    m_login->hide();
    m_keyboard->hide();
}

void KioskShell::openLookup()
{
    if (!m_lookup) {
        QSqlDatabase db;
        try {
            // On failure nothing is built and m_lookup stays null, so the next request tries to
            // connect again.
            db = m_connection.database();
        } catch (const DatabaseError &error) {
            MessageService::error(m_main.get(), error.message());
            return;
        }
        // Built once and then kept, so later requests reuse it and its signals are connected only
        // once.
        m_lookup = std::make_unique<Twlcx>(db);
        connect(m_lookup.get(), &Twlcx::keyboardRequested, this, &KioskShell::showKeyboard);
        connect(m_lookup.get(), &Twlcx::keyboardHideRequested, m_keyboard.get(), &QWidget::hide);
        connect(m_lookup.get(), &Twlcx::backRequested, this, &KioskShell::closeLookup);
    }
    m_lookup->showOnTop();
}

void KioskShell::closeLookup()
{
    // The keyboard may still be open from the look-up's text box, so it is hidden along with the
    // screen.
    m_keyboard->hide();
    m_lookup->hide();
    m_main->showOnTop();
}

void KioskShell::showKeyboard()
{
    m_keyboard->showKeyboard();
}

void KioskShell::powerOff()
{
    m_powerOff.start(m_settingsPath);
}

void KioskShell::powerOffEnded(bool succeeded)
{
    // Refused by the system or unable to start: the clerk sees the same.
    if (!succeeded)
        MessageService::error(m_login.get(), QStringLiteral("无法执行关机命令。"), QStringLiteral("澄岚仓库查询系统"));
}

void KioskShell::finish()
{
    m_loginRules.rememberCode(m_login->usercode->text());
    emit finished();
}

} // namespace kiosk
