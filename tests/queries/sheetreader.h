#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <optional>

// Reads the first sheet of a spreadsheet file the way a test compares it:
// one list per row, one text per column from A on; a number cell reads
// "#" and its value ("#2.5"), a text cell its text (inline or shared), a
// blank cell "".
// None when the file cannot be unpacked (no unzip on the machine).
namespace SheetReader {

inline bool isZip(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
}

inline bool canUnzip()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

inline QByteArray member(const QString &path, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    unzip.waitForFinished(60000);
    return unzip.readAllStandardOutput();
}

// "C12" → 2 (the column from 0).
inline int columnOf(const QStringView reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

// The shared string table: a workbook kept in memory while written stores
// its texts there and names them by index in the cells.
inline QStringList sharedStrings(const QString &path)
{
    QXmlStreamReader xml(member(path, QStringLiteral("xl/sharedStrings.xml")));
    QStringList strings;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings.append(QString());
        else if (xml.isStartElement() && xml.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += xml.readElementText();
    }
    return strings;
}

inline std::optional<QList<QStringList>> firstSheet(const QString &path)
{
    if (!canUnzip())
        return std::nullopt;
    const QStringList shared = sharedStrings(path);
    QXmlStreamReader xml(member(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QList<QStringList> rows;
    int column = -1;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("row")) {
            rows.append(QStringList());
        } else if (name == QLatin1String("c")) {
            column = columnOf(xml.attributes().value(QLatin1String("r")));
            type = xml.attributes().value(QLatin1String("t")).toString();
        } else if ((name == QLatin1String("v") || name == QLatin1String("t")) && !rows.isEmpty() && column >= 0) {
            const QString text = xml.readElementText();
            QStringList &row = rows.last();
            while (row.size() <= column)
                row.append(QString());
            if (type == QLatin1String("s"))
                row[column] = shared.value(text.toInt());
            else
                row[column] = type.isEmpty() || type == QLatin1String("n") ? QStringLiteral("#") + text : text;
        }
    }
    return rows;
}

} // namespace SheetReader
