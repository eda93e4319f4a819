#pragma once

#include "data/appsettings.h"

#include <QString>

class KioskConnection;

// The kiosk's login rules. The password check is the desktop's
// (UserStore::authenticate), including its one-time upgrade of a password
// still stored in clear; where the database refuses that write (a kiosk may
// only read), the login still succeeds and the refusal goes to the log.
// There is no limit on attempts and no current user.
class KioskLogin
{
public:
    enum class Result { Accepted, EmptyCode, EmptyPassword, WrongPassword };
    static constexpr int ExitTaps = 6;

    KioskLogin(KioskConnection &connection, const QString &settingsPath);

    // Throws DatabaseError when the database cannot be reached.
    Result attempt(const QString &code, const QString &password);
    static QString message(Result result);

    QString lastCode() const;
    // Kept as typed, blanks and all.
    void rememberCode(const QString &code) const;

    // True at the sixth tap since the last reset.
    bool tapExitArea();
    void resetExitTaps() { m_exitTaps = 0; }
    int exitTaps() const { return m_exitTaps; }

private:
    KioskConnection &m_connection;
    AppSettings m_settings;
    int m_exitTaps = 0;
};
