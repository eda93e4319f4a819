#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The values the condition grid offers in its drop-down lists: user codes
// for 制单人 and 审核人, supplier codes and names.
class CriteriaChoiceStore
{
public:
    explicit CriteriaChoiceStore(QSqlDatabase db);

    QStringList userCodes() const;
    // In code order, as are the names.
    QStringList supplierNumbers() const;
    QStringList supplierNames() const;

private:
    QStringList column(const QString &statement) const;

    QSqlDatabase m_db;
};
