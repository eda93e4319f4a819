#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Finds the records a document names by the codes a clerk types: master
// records of one detail table (ta_lb_gys, ta_lb_ck, ...), business types of
// one list, materials. Codes are compared exactly as stored.
class CodeLookup
{
public:
    struct Record
    {
        int itemId = 0;
        QString number; // FNumber
        QString name;   // FName
    };

    struct Material
    {
        int itemId = 0;
        QString number;
        QString name;
        QString spec; // fgg
        QString unit; // fdw
    };

    explicit CodeLookup(QSqlDatabase db);

    // `table` is one of the master detail tables; anything else throws.
    std::optional<Record> master(const QString &table, const QString &code) const;
    std::optional<Record> businessType(int list, const QString &code) const;
    std::optional<Material> material(const QString &code) const;

private:
    QSqlDatabase m_db;
};
