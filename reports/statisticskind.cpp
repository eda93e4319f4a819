/*
 * Holds the fixed table of statistics kinds, found by exact title. From a kind it derives the
 * detail report kind and the message shown when the view permission is missing.
 */
#include "reports/statisticskind.h"

#include "reports/documentreportkind.h"

#include <QList>

const DocumentReportKind *StatisticsKind::detailKind() const
{
    return DocumentReportKind::forName(detailKindName);
}

QString StatisticsKind::detailRefusal() const
{
    // detailKindName "销售出库" gives "没有销售出库单明细报表的查看权！".
    return QStringLiteral("没有") + detailKindName + QStringLiteral("单明细报表的查看权！");
}

const StatisticsKind *StatisticsKind::forTitle(const QString &title)
{
    // A function-local static, so the pointers forTitle returns stay valid for the rest of the
    // program.
    static const QList<StatisticsKind> kinds{
        {QStringLiteral("供应商供货表"), QStringLiteral("33112"), QStringLiteral("33113"), QStringLiteral("采购入库")},
        {QStringLiteral("物品采购表"), QStringLiteral("33122"), QStringLiteral("33123"), QStringLiteral("采购入库")},
        {QStringLiteral("产品生产表"), QStringLiteral("33212"), QStringLiteral("33213"), QStringLiteral("产品入库")},
        {QStringLiteral("货物销售表"), QStringLiteral("33412"), QStringLiteral("33413"), QStringLiteral("销售出库")},
        {QStringLiteral("生产用料表"), QStringLiteral("33512"), QStringLiteral("33513"), QStringLiteral("生产领料")},
    };
    for (const StatisticsKind &kind : kinds) {
        // The comparison is exact, so a title with extra spaces finds nothing.
        if (kind.title == title)
            return &kind;
    }
    return nullptr;
}
