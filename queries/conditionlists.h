#pragma once

#include <QString>
#include <QStringList>

// The drop-down lists of the condition grid: plain GBK text files, one
// entry a line, in the folder "sysfile" (the field captions of each family,
// the comparison words allowed for each field caption, the logic words).
// A missing file gives an empty list.
class ConditionLists
{
public:
    explicit ConditionLists(const QString &folder = defaultFolder());

    // "sysfile" in the working folder, or beside the program when the working folder has none.
    static QString defaultFolder();
    QString folder() const { return m_folder; }

    QStringList fields(const QString &fieldFile) const;
    // The comparison words of "<field>.dat".
    QStringList comparisons(const QString &field) const;
    QStringList logicWords() const;

private:
    QStringList read(const QString &fileName) const;

    QString m_folder;
};
