/*
 * Reads the drop-down lists from GBK text files in one folder. The caller names the field file,
 * comparisons come from "<caption>.dat", and logic words come from lj.dat. Each read decodes the
 * whole file, splits it into lines, trims them and drops blank ones, so an unreadable file or a
 * refused name gives an empty list.
 */
#include "queries/conditionlists.h"

#include "data/textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

ConditionLists::ConditionLists(const QString &folder)
    : m_folder(folder)
{
}

QString ConditionLists::defaultFolder()
{
    // The working folder wins when it has sysfile. Without an application instance the program's
    // folder cannot be asked for, so the working path is returned even if it does not exist.
    const QString working = QDir::current().filePath(QStringLiteral("sysfile"));
    if (QFileInfo(working).isDir() || !QCoreApplication::instance())
        return working;
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sysfile"));
    // When neither folder exists, the working path is returned anyway, and each later read then
    // yields an empty list.
    return QFileInfo(besideProgram).isDir() ? besideProgram : working;
}

QStringList ConditionLists::fields(const QString &fieldFile) const
{
    return read(fieldFile);
}

QStringList ConditionLists::comparisons(const QString &field) const
{
    return field.trimmed().isEmpty() ? QStringList() : read(field.trimmed() + QStringLiteral(".dat"));
}

QStringList ConditionLists::logicWords() const
{
    return read(QStringLiteral("lj.dat"));
}

QStringList ConditionLists::read(const QString &fileName) const
{
    // A caption names a file of the folder, never a path elsewhere.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) || fileName.startsWith(QLatin1Char('.')))
        return {};
    QFile file(QDir(m_folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    // Trimming also strips the carriage return of CRLF lines, so files with either line ending
    // read the same.
    for (const QString &line : TextCodec::decodeGbkText(file.readAll()).split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}
