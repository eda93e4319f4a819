/*
 * Turns failure text into timestamped lines and sends each to standard error and to a log file
 * beside the executable, unless an ErrorLogHold on the current thread takes it first.
 */
#include "data/errorlog.h"

#include "data/databaseerror.h"
#include "data/errorloghold.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <cstdio>

namespace ErrorLog {

QString path()
{
    // Without an application object there is no program directory, so the log goes to stock.log in
    // the current directory.
    if (!QCoreApplication::instance())
        return QDir::current().filePath(QStringLiteral("stock.log"));
    const QString name = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("stock")
                                                                        : QCoreApplication::applicationName();
    return QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".log"));
}

void write(const QString &text)
{
    if (ErrorLogHold::take(text))
        return;
    // The function-local mutex keeps lines from several threads whole and unmixed in both outputs.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + text + QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    QFile file(path());
    // A log file that cannot be opened is skipped; standard error already has the line.
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(bytes);
}

void write(const DatabaseError &error)
{
    write(error.detail().isEmpty() ? error.message() : error.message() + QStringLiteral(" | ") + error.detail());
}

} // namespace ErrorLog
