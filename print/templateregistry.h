#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

// Where each document kind's template lives: CK_print, one row per kind
// (fid = kind code, mbwz = the path). A path that is not absolute is taken
// from the program's folder, so the starting templates ("templates/cglk.fr3")
// are found beside every installation, whichever station reads the row.
class TemplateRegistry
{
public:
    explicit TemplateRegistry(QSqlDatabase db);

    // The nine kinds in the order the settings dialog lists and writes them.
    static QList<int> kindOrder();
    // The starting template of a kind, as registered for a new company.
    static QString startingTemplatePath(int kindCode);

    // mbwz as stored (empty when the row or the path is missing). Throws DatabaseError.
    QString storedPath(int kindCode) const;
    // The file the stored path names: relative paths from the program's folder.
    QString templateFile(int kindCode) const;
    static QString resolve(const QString &storedPath);

    // Writes every kind's path, trimmed, in the order given, in one
    // transaction. Throws DatabaseError; nothing is written then.
    void saveAll(const QList<QPair<int, QString>> &paths) const;

private:
    QSqlDatabase m_db;
};
