#pragma once

#include <QDate>
#include <QString>

// What the receipt and issue report and the stock ledger are built for:
// a period, one warehouse or all, transfers counted or not, and a range of
// material numbers whose open ends are "0" and "Zz".
struct StockMovementRequest
{
    QDate start;
    QDate end;
    int warehouseId = 0; // 0: every warehouse
    bool includeTransfers = true;
    QString materialFrom = QStringLiteral("0");
    QString materialTo = QStringLiteral("Zz");
};
