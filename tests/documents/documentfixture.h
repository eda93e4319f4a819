/*
 * Builds a small set of master records in one database through Builders, plus drafts of any
 * document kind that reuse those records' codes. The constructor writes every record and business
 * type before draft() reads them, so a draft is only complete for a fixture that has been
 * constructed. The choice of partner, type, way, warehouses and line values follows the fields set
 * on the DocumentKind.
 */
#pragma once

#include "documents/documentdraft.h"
#include "documents/documentkind.h"
#include "tests/support/builders.h"

#include <QDate>
#include <QSqlDatabase>

// A small company for document tests: one of each partner, three
// warehouses, a department, a staff member, two materials and a business
// type of every list, and a draft of any kind that passes every check.
struct DocumentFixture
{
    explicit DocumentFixture(const QSqlDatabase &database)
        : db(database), make(database)
    {
        supplier = make.supplier(QStringLiteral("S01"), {.name = QStringLiteral("华东板材")});
        customer = make.customer(QStringLiteral("C01"), {.name = QStringLiteral("宜家家居")});
        warehouseA = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原材料仓")});
        warehouseB = make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品仓")});
        warehouseC = make.warehouse(QStringLiteral("03"), {.name = QStringLiteral("五金仓")});
        department = make.department(QStringLiteral("D01"), {.name = QStringLiteral("采购部")});
        staff = make.staff(QStringLiteral("E01"), {.name = QStringLiteral("王芳")});
        screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝"), .sizeAndModel = QStringLiteral("M4"),
                                                          .unit = QStringLiteral("个")});
        nut = make.material(QStringLiteral("01.002"), {.name = QStringLiteral("螺母"), .unit = QStringLiteral("个")});
        // Business types are coded T followed by the list number, matching the codes draft()
        // builds for kind.type and kind.way on these lists.
        for (const int list : {1, 2, 3, 4, 11, 12, 21})
            make.businessType(list, QStringLiteral("T%1").arg(list), QStringLiteral("类型%1").arg(list));
    }

    // One line of `material` with a quantity and a price, amount as the grid writes it.
    static DocumentDraft::Line line(const Builders::Record &material, const QString &quantity, const QString &price = QString())
    {
        // The price defaults to empty and no amount is set here.
        DocumentDraft::Line line;
        line.code = material.number;
        line.name = material.name;
        line.itemId = material.id;
        line.quantity = quantity;
        line.price = price;
        return line;
    }

    // A complete document of the kind with one line of 10 screws at 5.
    DocumentDraft draft(int kindCode) const
    {
        // The pointer is dereferenced without a check, so kindCode must name a known kind.
        const DocumentKind &kind = *DocumentKind::forCode(kindCode);
        DocumentDraft draft;
        draft.kind = kindCode;
        draft.date = QDate(2026, 12, 1);
        draft.warehouseCode = warehouseA.number;
        draft.departmentCode = department.number;
        draft.staffCode = staff.number;
        draft.makerId = 1;
        if (kind.partner)
            draft.partnerCode = kind.partner->table == QLatin1String("ta_lb_kh") ? customer.number : supplier.number;
        if (kind.type)
            draft.typeCode = QStringLiteral("T%1").arg(kind.type->list);
        if (kind.way)
            draft.wayCode = QStringLiteral("T%1").arg(kind.way->list);
        // A kind with an issuing warehouse issues from A and receives into B, so the two
        // warehouses differ.
        if (kind.issuingWarehouse) {
            draft.issuingWarehouseCode = warehouseA.number;
            draft.warehouseCode = warehouseB.number;
        }
        DocumentDraft::Line first = line(screw, QStringLiteral("10"), QStringLiteral("5"));
        if (kind.grid == DocumentKind::GridLayout::Sales)
            first.salesPrice = QStringLiteral("8");
        if (kind.isStockTake()) {
            // A receipt-side stock-take has a book of 10 and counts 20, a gain of 10; the other
            // side has a book of 20 and counts 10, a loss of 10.
            first.book = kind.isReceipt() ? QStringLiteral("10") : QStringLiteral("20");
            first.counted = kind.isReceipt() ? QStringLiteral("20") : QStringLiteral("10");
        }
        draft.lines = {first};
        return draft;
    }

    QSqlDatabase db;
    // make is built on the same database as db, so the records and drafts all refer to one
    // company.
    Builders make;
    Builders::Record supplier, customer, warehouseA, warehouseB, warehouseC, department, staff, screw, nut;
};
