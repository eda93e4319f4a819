/*
 * Handles one press of the login button. A blank code or password stops at once; otherwise the
 * business database is opened and UserStore checks the password. The outcome, with its notices in
 * showing order, comes back in a Result. m_failures is the only state kept across attempts, and it
 * counts wrong passwords alone.
 */
#include "shell/loginprocedure.h"

#include "data/databaseerror.h"
#include "data/passwordhasher.h"
#include "data/tdata.h"

LoginProcedure::LoginProcedure(TData &data)
    : m_data(data)
{
}

QString LoginProcedure::emptyUserText()
{
    return QStringLiteral("用户名称不能为空 !");
}

QString LoginProcedure::emptyPasswordText()
{
    return QStringLiteral("密码不能为空 !");
}

QString LoginProcedure::serverUnavailableText()
{
    return QStringLiteral("qhck数据库不存在或是SQL SERVER 没有启动 ! ");
}

QString LoginProcedure::wrongPasswordText()
{
    return QStringLiteral("当前密码错误 , 请输入正确的用户名 ! ");
}

QString LoginProcedure::notAllowedText()
{
    return QStringLiteral("您不是合法用户 ， 请立即退出 !  ");
}

LoginProcedure::Result LoginProcedure::attempt(const QString &code, const QString &password)
{
    Result result;
    // Blank checks return at the first one found and never touch m_failures.
    if (PasswordHasher::trimmed(code).isEmpty()) {
        result.notices << Notice{false, emptyUserText()};
        return result;
    }
    if (PasswordHasher::trimmed(password).isEmpty()) {
        result.notices << Notice{false, emptyPasswordText()};
        return result;
    }

    QSqlDatabase db;
    try {
        db = m_data.businessDatabase();
    } catch (const DatabaseError &error) {
        // A failed connection is not a wrong password: it does not count.
        const bool server = m_data.databaseKind() == DatabaseKind::Sql;
        result.notices << Notice{true, server ? serverUnavailableText() : error.message()};
        return result;
    }

    try {
        result.user = UserStore(db).authenticate(code, password);
    } catch (const DatabaseError &error) {
        result.notices << Notice{true, error.message()};
        return result;
    }
    if (result.user) {
        result.outcome = Outcome::Accepted;
        return result;
    }

    result.notices << Notice{true, wrongPasswordText()};
    result.clearPassword = true;
    // Wrong passwords take m_failures to 1, 2, 3. At 3 a second notice is added and the outcome
    // becomes GiveUp; earlier ones leave it at Stay.
    if (++m_failures >= MaxFailures) {
        result.notices << Notice{true, notAllowedText()};
        result.outcome = Outcome::GiveUp;
    }
    return result;
}
