/*
 * Reads and writes each document kind's template path in CK_print, one row per kind code, and
 * turns a stored relative path into a file under the program's folder. The static functions list
 * the nine kinds in display order and name each one's starting template. The instance functions
 * need a database handle and go through the shared Sql helpers.
 */
#include "print/templateregistry.h"

#include "data/sqlexec.h"
#include "data/transactionguard.h"

#include <QCoreApplication>
#include <QDir>

TemplateRegistry::TemplateRegistry(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QList<int> TemplateRegistry::kindOrder()
{
    // These are nine codes, each matched by a case in startingTemplatePath; the order is for
    // display and is not numeric.
    return {1, 2, 11, 30, 31, 41, 21, 9, 39};
}

QString TemplateRegistry::startingTemplatePath(int kindCode)
{
    switch (kindCode) {
    case 1:
        return QStringLiteral("templates/cglk.fr3");
    case 2:
        return QStringLiteral("templates/cplk.fr3");
    case 11:
        return QStringLiteral("templates/qtlk.fr3");
    case 9:
        return QStringLiteral("templates/bylk.fr3");
    case 30:
        return QStringLiteral("templates/xsck.fr3");
    case 31:
        return QStringLiteral("templates/scck.fr3");
    case 41:
        return QStringLiteral("templates/qtck.fr3");
    case 39:
        return QStringLiteral("templates/bkck.fr3");
    case 21:
        return QStringLiteral("templates/dbk.fr3");
    default:
        // Any code outside the nine gets an empty path.
        return QString();
    }
}

QString TemplateRegistry::storedPath(int kindCode) const
{
    return Sql::scalar(m_db, QStringLiteral("SELECT mbwz FROM CK_print WHERE fid = ?"), {kindCode}).toString();
}

QString TemplateRegistry::templateFile(int kindCode) const
{
    return resolve(storedPath(kindCode));
}

QString TemplateRegistry::resolve(const QString &storedPath)
{
    const QString path = storedPath.trimmed();
    // An empty path stays empty, so a missing row never turns into the program folder. Absolute
    // paths pass unchanged, and "templates/dbk.fr3" becomes <program folder>/templates/dbk.fr3.
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(path));
}

void TemplateRegistry::saveAll(const QList<QPair<int, QString>> &paths) const
{
    // Every UPDATE runs under this guard, and commit is reached only after the last one succeeds.
    TransactionGuard transaction(m_db);
    for (const auto &[kindCode, path] : paths)
        Sql::exec(m_db, QStringLiteral("UPDATE CK_print SET mbwz = ? WHERE fid = ?"), {path.trimmed(), kindCode});
    transaction.commit();
}
