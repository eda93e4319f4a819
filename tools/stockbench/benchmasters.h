#pragma once

#include "documents/documentdraft.h"
#include "documents/documentkind.h"

#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QString>

// The master records the bench's documents name: materials, two warehouses,
// a department, a staff member, a supplier, a customer and one entry of each
// business type list. Records a company already has are used; what is
// missing is added through the master record and business type stores, as
// the windows add it.
class BenchMasters
{
public:
    struct Material
    {
        int id = 0;
        QString code;
        QString name;
    };

    // The note of every bench document, by which verify finds them.
    static QString note();

    // Uses up to `materials` stored materials, adding `added` when the
    // company has none. Throws DatabaseError.
    static BenchMasters prepare(QSqlDatabase db, int materials, int added);

    // A five-line document of the kind as a clerk fills it in (codes,
    // material ids, quantities and prices as cell texts), made by `maker`.
    DocumentDraft draft(const DocumentKind &kind, int maker, QRandomGenerator &random) const;

    const QList<Material> &materials() const { return m_materials; }
    QList<int> warehouseIds() const { return {m_warehouseId, m_otherWarehouseId}; }

    static constexpr int LinesPerDocument = 5;

private:
    QList<Material> m_materials;
    QString m_supplier;
    QString m_customer;
    QString m_warehouse;
    QString m_otherWarehouse;
    int m_warehouseId = 0;
    int m_otherWarehouseId = 0;
    QString m_department;
    QString m_staff;
    QHash<int, QString> m_typeCodes; // business type list → code
};
