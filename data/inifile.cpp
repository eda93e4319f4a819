/*
 * Keeps a GBK INI file as a list of raw lines and edits it in place: lookups find a bracketed
 * section, then a key=value line before the next section. setValue replaces or inserts a single
 * line, and save writes every line back with CRLF endings through QSaveFile.
 */
#include "data/inifile.h"

#include "data/textcodec.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool isSectionLine(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    return t.mid(1, t.size() - 2).trimmed();
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    QFile file(path);
    // A missing or unreadable file leaves no lines, so value returns defaults and setValue builds
    // the file from nothing.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = TextCodec::decodeGbkText(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(QLatin1Char('\n'));
    // Splitting text that ends in a newline leaves a final empty string; dropping it stops each
    // save from adding a blank line.
    if (!m_lines.isEmpty() && m_lines.constLast().isEmpty())
        m_lines.removeLast();
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        // Names are trimmed inside the brackets and compared case-insensitively, so "[ Db ]"
        // matches "db"; the first such section wins.
        if (isSectionLine(m_lines.at(i)) && sectionName(m_lines.at(i)).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines.at(i)))
        ++i;
    return i;
}

int IniFile::findKey(int sectionLine, const QString &key) const
{
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const QString &line = m_lines.at(i);
        const int eq = line.indexOf(QLatin1Char('='));
        // eq > 0 skips lines without "=" or starting with it; "Host = x" matches the key "host".
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int sectionLine = findSection(section);
    if (sectionLine < 0)
        return defaultValue;
    const int keyLine = findKey(sectionLine, key);
    if (keyLine < 0)
        return defaultValue;
    const QString &line = m_lines.at(keyLine);
    // Only the first "=" splits, so "a=b=c" yields "b=c".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString entry = key + QLatin1Char('=') + value;
    int sectionLine = findSection(section);
    if (sectionLine < 0) {
        if (!m_lines.isEmpty() && !m_lines.constLast().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        return;
    }
    const int keyLine = findKey(sectionLine, key);
    if (keyLine >= 0) {
        m_lines[keyLine] = entry;
        return;
    }
    int insertAt = sectionEnd(sectionLine);
    // A new key goes after the section's last non-blank line, keeping the blank lines before the
    // next section below it.
    while (insertAt > sectionLine + 1 && m_lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, entry);
}

bool IniFile::save() const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(TextCodec::encodeGbk(m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return file.commit();
}
