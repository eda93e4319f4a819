#pragma once

#include "tests/support/builders.h"

#include <QDate>

// A small company whose receipts, issues and transfers cover the receipt and
// issue report and the stock ledger (prices 2.00 for the screw, 1.50 for the nut):
//
//   2026-02-10  purchase receipt  原料仓  screw 10            (before March)
//   2026-03-05  purchase receipt  原料仓  screw 5
//   2026-03-08  sales issue       原料仓  screw 3
//   2026-03-12  red receipt       原料仓  screw 2
//   2026-03-15  transfer 原料仓 → 成品仓   screw 4
//   2026-03-20  purchase receipt  门市    nut 6
//   2026-03-28  red sales issue   原料仓  screw 2
//   2026-04-02  purchase receipt  原料仓  screw 7             (after March)
//   2026-04-05  purchase receipt  成品仓  washer 1            (only after March)
//
// Stored balances: screw 15 in 原料仓 and 4 in 成品仓, nut 6 in 门市, washer 1 in 成品仓.
struct MovementCompany
{
    Builders::Record screw;
    Builders::Record nut;
    Builders::Record washer;
    Builders::Record raw;
    Builders::Record finished;
    Builders::Record shop;

    explicit MovementCompany(const QSqlDatabase &db)
    {
        Builders make(db);
        screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝"), .unit = QStringLiteral("个")});
        nut = make.material(QStringLiteral("01.002"), {.name = QStringLiteral("螺母"), .unit = QStringLiteral("张")});
        washer = make.material(QStringLiteral("01.003"), {.name = QStringLiteral("垫圈"), .unit = QStringLiteral("个")});
        raw = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
        finished = make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("成品仓")});
        shop = make.warehouse(QStringLiteral("03"), {.name = QStringLiteral("门市")});
        const QString price = QStringLiteral("2");
        make.receipt(QDate(2026, 2, 10)).warehouse(raw).line(screw, QStringLiteral("10"), price).save();
        make.receipt(QDate(2026, 3, 5)).warehouse(raw).line(screw, QStringLiteral("5"), price).save();
        make.issue(DocumentBuilder::SalesIssue, QDate(2026, 3, 8)).warehouse(raw).line(screw, QStringLiteral("3"), price).save();
        make.receipt(QDate(2026, 3, 12)).warehouse(raw).red().line(screw, QStringLiteral("2"), price).save();
        make.transfer(QDate(2026, 3, 15)).from(raw).to(finished).line(screw, QStringLiteral("4"), price).save();
        make.receipt(QDate(2026, 3, 20)).warehouse(shop).line(nut, QStringLiteral("6"), QStringLiteral("1.5")).save();
        make.issue(DocumentBuilder::SalesIssue, QDate(2026, 3, 28)).warehouse(raw).red().line(screw, QStringLiteral("2"), price).save();
        make.receipt(QDate(2026, 4, 2)).warehouse(raw).line(screw, QStringLiteral("7"), price).save();
        make.receipt(QDate(2026, 4, 5)).warehouse(finished).line(washer, QStringLiteral("1"), price).save();
    }

    int warehouseNamed(const QString &name) const
    {
        if (name == raw.name)
            return raw;
        if (name == finished.name)
            return finished;
        if (name == shop.name)
            return shop;
        return 0;
    }
};
