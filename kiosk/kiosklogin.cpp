#include "kiosk/kiosklogin.h"

#include "kiosk/kioskconnection.h"
#include "data/passwordhasher.h"
#include "data/userstore.h"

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
    if (!UserStore(m_connection.database()).authenticate(code, password))
        return Result::WrongPassword;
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
