/*
 * Reads an OLE DB data link file (.udl) and turns its one connection line into a DatabaseConfig.
 * decode() guesses the text encoding, parse() checks the "[oledb]" header and hands the first
 * settings line to parsePairs(), and databaseConfig() uses the provider to choose between a file
 * database and a server. Password entries are dropped while parsing, so no password is ever
 * stored. Problems come out as DatabaseError with a message for the user.
 */
#include "kiosk/udlfile.h"

#include "data/databaseerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString decode(const QByteArray &bytes)
{
    // A byte order mark decides the encoding when there is one, and the mark itself is cut off.
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // UTF-16 LE without a mark: ASCII text with a zero after every letter.
    if (bytes.size() >= 4 && bytes.at(1) == '\0' && bytes.at(3) == '\0')
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    return QString::fromUtf8(bytes);
}

bool isPasswordKey(const QString &key)
{
    return key == QLatin1String("password") || key == QLatin1String("pwd");
}

// Splits "A=1;B=\"x;y\";C='z'" into pairs; quoted values may hold ";".
QMap<QString, QString> parsePairs(const QString &line)
{
    QMap<QString, QString> values;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        const qsizetype equals = line.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'), i);
        // A segment with no '=' before the next ';' is skipped whole; with no ';' left either,
        // parsing ends.
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            if (semicolon < 0)
                break;
            i = semicolon + 1;
            continue;
        }
        // Keys are trimmed and lowercased, so "Data Source" and "data source" are the same key.
        const QString key = line.mid(i, equals - i).trimmed().toLower();
        i = equals + 1;
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        QString value;
        // In a quoted value, a doubled quote stands for one quote. Example: B="x;y" gives b = x;y,
        // and 'it''s' gives it's.
        if (i < n && (line.at(i) == QLatin1Char('"') || line.at(i) == QLatin1Char('\''))) {
            const QChar quote = line.at(i++);
            while (i < n) {
                if (line.at(i) == quote) {
                    if (i + 1 < n && line.at(i + 1) == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += line.at(i++);
            }
            // Anything between the closing quote and the next ';' is dropped.
            const qsizetype next = line.indexOf(QLatin1Char(';'), i);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype next = line.indexOf(QLatin1Char(';'), i);
            const qsizetype end = next < 0 ? n : next;
            value = line.mid(i, end - i).trimmed();
            i = end + 1;
        }
        // Empty keys and password keys are dropped; for a repeated key, the later value replaces
        // the earlier one.
        if (!key.isEmpty() && !isPasswordKey(key))
            values.insert(key, value);
        value.fill(QLatin1Char(' '));
    }
    return values;
}

enum class ProviderKind { File, Server, Unknown };

// Providers are matched by prefix or substring after trimming and lowercasing; a provider that
// matches neither list is Unknown.
ProviderKind classify(const QString &provider)
{
    const QString p = provider.trimmed().toLower();
    if (p.startsWith(QLatin1String("microsoft.jet.oledb")) || p.startsWith(QLatin1String("microsoft.ace.oledb"))
        || p.contains(QLatin1String("sqlite")))
        return ProviderKind::File;
    if (p.startsWith(QLatin1String("sqloledb")) || p.startsWith(QLatin1String("sqlncli"))
        || p.startsWith(QLatin1String("msoledbsql")) || p.contains(QLatin1String("postgres")))
        return ProviderKind::Server;
    return ProviderKind::Unknown;
}

} // namespace

UdlFile UdlFile::load(const QString &path)
{
    QFile file(path);
    // A missing file and an unreadable file give different messages, and both show the path in
    // native form.
    if (!file.exists())
        throw DatabaseError(QStringLiteral("找不到数据链接文件“%1”。").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("无法读取数据链接文件“%1”：%2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    return parse(file.readAll());
}

UdlFile UdlFile::parse(const QByteArray &bytes)
{
    const QStringList lines = decode(bytes).split(QLatin1Char('\n'));
    bool header = false;
    for (QString line : lines) {
        // Trimming also strips the '\r' of Windows line ends, since lines are split on '\n' only.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!header) {
            // The first non-empty line must be "[oledb]" (any case); otherwise the loop stops and
            // the format error is thrown.
            if (line.compare(QLatin1String("[oledb]"), Qt::CaseInsensitive) != 0)
                break;
            header = true;
            continue;
        }
        // Lines starting with ';' are comments; the first other line after the header is the only
        // one read.
        if (line.startsWith(QLatin1Char(';')))
            continue;
        UdlFile udl;
        udl.m_values = parsePairs(line);
        line.fill(QLatin1Char(' '));
        // A settings line without a Provider is an error, not an empty configuration.
        if (udl.provider().isEmpty())
            throw DatabaseError(QStringLiteral("数据链接文件没有指定数据提供程序（Provider）。"));
        return udl;
    }
    // Reached when no settings line was found: the message tells a missing header apart from a
    // header with nothing after it.
    throw DatabaseError(header ? QStringLiteral("数据链接文件中没有连接设置。")
                               : QStringLiteral("数据链接文件格式不正确：第一行应为“[oledb]”。"));
}

QString UdlFile::value(const QString &key) const
{
    // Keys are stored lowercased, so lookups ignore case; a missing key gives an empty string.
    return m_values.value(key.toLower());
}

bool UdlFile::contains(const QString &key) const
{
    return m_values.contains(key.toLower());
}

DatabaseConfig UdlFile::databaseConfig(const QString &baseFolder) const
{
    DatabaseConfig config;
    const QString source = value(QStringLiteral("data source"));
    switch (classify(provider())) {
    case ProviderKind::File: {
        if (source.isEmpty())
            throw DatabaseError(QStringLiteral("数据链接文件没有指定数据库文件（Data Source）。"));
        config.kind = DatabaseKind::Access;
        // Written on Windows, the path may use backslashes.
        QString file = source;
        file.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A relative path is resolved against baseFolder. Example: "data\qh.mdb" with base
        // "/opt/k" becomes "/opt/k/data/qh.mdb".
        config.businessFile = QFileInfo(file).isAbsolute() ? file : QDir(baseFolder).filePath(file);
        return config;
    }
    case ProviderKind::Server: {
        config.kind = DatabaseKind::Sql;
        // The host comes from "data source", then "server", then "host", whichever is the first
        // not empty.
        QString host = source;
        if (host.isEmpty())
            host = value(QStringLiteral("server"));
        if (host.isEmpty())
            host = value(QStringLiteral("host"));
        // "host,port" as SQL Server writes it; "host\instance" has no meaning here.
        QString port = value(QStringLiteral("port"));
        // A port after a comma overrides any "port" key. Example: "srv\inst,1433" gives port 1433,
        // then the instance part is cut, leaving host "srv".
        const qsizetype comma = host.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            port = host.mid(comma + 1).trimmed();
            host = host.left(comma).trimmed();
        }
        host = host.section(QLatin1Char('\\'), 0, 0);
        // An empty host, "." or "(local)" all mean this machine.
        if (host.isEmpty() || host == QLatin1String(".") || host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
            host = QStringLiteral("127.0.0.1");
        config.host = host;
        if (!port.isEmpty()) {
            bool ok = false;
            const int number = port.toInt(&ok);
            // Ports outside 1 to 65535, or port text that is not a number, are rejected.
            if (!ok || number <= 0 || number > 65535)
                throw DatabaseError(QStringLiteral("数据链接文件中的端口“%1”不正确。").arg(port));
            config.port = number;
        }
        QString database = value(QStringLiteral("initial catalog"));
        if (database.isEmpty())
            database = value(QStringLiteral("database"));
        // Without "initial catalog" or "database", the name falls back to "qhck".
        config.databaseName = database.isEmpty() ? QStringLiteral("qhck") : database;
        config.user = value(QStringLiteral("user id"));
        if (config.user.isEmpty())
            config.user = value(QStringLiteral("uid"));
        return config;
    }
    case ProviderKind::Unknown:
        break;
    }
    throw DatabaseError(QStringLiteral("不支持数据链接文件中的数据提供程序“%1”。").arg(provider()));
}
