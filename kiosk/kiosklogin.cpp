#include "kiosk/kiosklogin.h"

#include "data/databaseerror.h"
#include "data/passwordhasher.h"
#include "data/sqlexec.h"
#include "data/userstore.h"
#include "kiosk/kioskconnection.h"

#include <QDebug>

namespace {

// True when the user's stored password is still the clear one and the typed
// password matches it: the login itself succeeded and only the rewrite as a
// hash was refused. Reads only.
bool matchesClearPassword(const QSqlDatabase &db, const QString &code, const QString &typed)
{
    const QString stored = Sql::scalar(db, QStringLiteral("SELECT Fpwd FROM tuser WHERE LOWER(Fcode) = LOWER(?)"),
                                       {PasswordHasher::trimmed(code)})
                               .toString();
    return !PasswordHasher::isHash(stored) && !PasswordHasher::normalize(typed).isEmpty()
        && PasswordHasher::matches(stored, typed);
}

} // namespace

KioskLogin::KioskLogin(KioskConnection &connection, const QString &settingsPath)
    : m_connection(connection)
    , m_settings(settingsPath)
{
}

KioskLogin::Result KioskLogin::attempt(const QString &code, const QString &password)
{
    if (PasswordHasher::trimmed(code).isEmpty())
        return Result::EmptyCode;
    if (PasswordHasher::trimmed(password).isEmpty())
        return Result::EmptyPassword;
    const QSqlDatabase db = m_connection.database();
    try {
        if (!UserStore(db).authenticate(code, password))
            return Result::WrongPassword;
    } catch (const DatabaseError &error) {
        // A kiosk may be given a database it can only read. The password
        // stays in clear until the next login at a desk rewrites it.
        if (!matchesClearPassword(db, code, password))
            throw;
        qWarning().noquote() << "Kiosk login: the clear password of user" << PasswordHasher::trimmed(code)
                             << "was not rewritten as a hash:" << error.message() << error.cause().text();
    }
    rememberCode(code);
    return Result::Accepted;
}

QString KioskLogin::message(Result result)
{
    switch (result) {
    case Result::EmptyCode:
        return QStringLiteral("用户名称不能为空 !");
    case Result::EmptyPassword:
        return QStringLiteral("密码不能为空 !");
    case Result::WrongPassword:
        return QStringLiteral("密码错误！请重新输入");
    case Result::Accepted:
        break;
    }
    return QString();
}

QString KioskLogin::lastCode() const
{
    return m_settings.lastUserCode();
}

void KioskLogin::rememberCode(const QString &code) const
{
    m_settings.setLastUserCode(code);
}

bool KioskLogin::tapExitArea()
{
    return ++m_exitTaps >= ExitTaps;
}
