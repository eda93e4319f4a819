#pragma once

#include <QString>
#include <QStringList>

// A Windows-style INI file kept in GBK. Reading and writing one key leaves
// every other line of the file as it was, so sections written by other
// programs survive.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }

    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &value);

    // Writes the file; false when it cannot be written.
    bool save() const;

private:
    int findSection(const QString &section) const;
    int sectionEnd(int sectionLine) const;
    int findKey(int sectionLine, const QString &key) const;

    QString m_path;
    QStringList m_lines;
};
