#pragma once

#include "print/reporttemplate.h"

#include <QSqlDatabase>
#include <QString>

// Where the designer of one document kind reads and writes its template:
// the file registered in CK_print, or a copy of the kind's starting
// template when that file does not exist yet. Registering a path in
// CK_print is the print settings' right (830); others save the file and are
// told which path to have registered.
class TemplateDesignTarget
{
public:
    TemplateDesignTarget(QSqlDatabase db, int userId, int kindCode);

    static QString settingsPermission() { return QStringLiteral("830"); }

    int kindCode() const { return m_kindCode; }
    // CK_print's path as stored, and the file it names. Throw DatabaseError.
    QString storedPath() const;
    QString file() const;
    // The registered template, or the kind's starting template when the file
    // is missing. Throws TemplateError when the file is there but unreadable.
    ReportTemplate open() const;
    bool mayRegister() const;
    // Registers `path` as the kind's template. Throws DatabaseError.
    void registerPath(const QString &path) const;
    // Whether `path` is the file CK_print already names.
    bool isRegistered(const QString &path) const;

    // What someone without the right is told after saving.
    static QString registerElsewhereMessage(const QString &path);

private:
    QSqlDatabase m_db;
    int m_userId;
    int m_kindCode;
};
