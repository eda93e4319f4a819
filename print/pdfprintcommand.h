#pragma once

#include "data/databaseconfig.h"

#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;

// stockdesk --print-pdf OUT.pdf --user CODE BILLNO...: logs in as the desk
// does, then renders the named documents through their kinds' registered
// templates into one PDF, in the forms 打印 uses (the sales form for the
// sales issue, unsigned lines for a transfer). It opens no window and
// changes no document.
class PdfPrintCommand
{
public:
    struct Request
    {
        QString output;
        QString userCode;
        QString password;
        QStringList billNumbers;
    };

    // The permission that prints a kind ("3017" for the purchase receipt).
    using PrintPermission = std::function<QString(int kindCode)>;

    PdfPrintCommand(DatabaseConfig database, PrintPermission permissionOf);

    // 0 when the file is written; 1 with the reason on `errors` otherwise.
    int run(const Request &request, QTextStream &errors) const;

private:
    DatabaseConfig m_database;
    PrintPermission m_permissionOf;
};
