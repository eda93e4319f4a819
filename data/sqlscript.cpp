/*
 * Qt resources hold the SQL scripts. load() first registers the resource once, then reads a script
 * from it as UTF-8. statements() splits the script into single statements at semicolons outside
 * quoted text and drops "--" comments. run() hands each statement to Sql::exec without values, so
 * the first failing statement throws and the ones after it are not run.
 */
#include "data/sqlscript.h"

#include "data/databaseerror.h"
#include "data/sqlexec.h"

#include <QFile>

// The scripts are compiled into this static library; their registration must
// be pulled in explicitly, or the linker drops it.
static void registerScripts()
{
    // The lambda in a static local's initializer runs only on the first call.
    static const bool registered = [] {
        Q_INIT_RESOURCE(sql);
        return true;
    }();
    Q_UNUSED(registered);
}

QStringList SqlScript::statements(const QString &text)
{
    QStringList result;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuote) {
            current += c;
            // A doubled quote in a literal, as in 'it''s', closes the quote and opens it again at
            // once, so the text stays inside the literal.
            if (c == QLatin1Char('\''))
                inQuote = false;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('-')) {
            // The scan stops on the newline, the loop's increment skips it, and one newline takes
            // the comment's place so the words on either side stay apart.
            while (i < text.size() && text.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char(';')) {
            // Empty pieces, such as those between ";;", are dropped.
            if (!current.trimmed().isEmpty())
                result << current.trimmed();
            current.clear();
            continue;
        }
        if (c == QLatin1Char('\''))
            inQuote = true;
        current += c;
    }
    // The last statement needs no closing semicolon.
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

void SqlScript::run(const QSqlDatabase &db, const QString &text)
{
    for (const QString &statement : statements(text))
        Sql::exec(db, statement);
}

QString SqlScript::load(const QString &resourcePath)
{
    registerScripts();
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("找不到数据库脚本“%1”").arg(resourcePath));
    return QString::fromUtf8(file.readAll());
}
