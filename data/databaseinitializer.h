#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Lays the tables and the starting rows of a new company. Each database is
// filled in one transaction, so a failure leaves it empty.
class DatabaseInitializer
{
public:
    struct Options
    {
        QString adminPassword = QStringLiteral("admin");
        QDate today = QDate::currentDate();
        int yearsBefore = 5;
        int yearsAfter = 5;
    };

    // The administrator's password for a new database: STOCKDESK_ADMIN_PASSWORD, default "admin".
    static QString adminPasswordSetting();

    // True when the database already holds any table of ours.
    static bool hasBusinessTables(const QSqlDatabase &db);
    static bool hasLayoutTables(const QSqlDatabase &db);

    static void createBusiness(QSqlDatabase db, const Options &options);
    static void createLayout(QSqlDatabase db);

private:
    static void seedAdministrator(const QSqlDatabase &db, const QString &password);
    static void seedCalendar(const QSqlDatabase &db, const Options &options);
};
