#pragma once

#include <QString>

// What tells one statistics report from another once it is built: its
// title decides the print and export permissions and where the drill-down
// goes (the detail report of the kind, with its view permission).
struct StatisticsKind
{
    QString title;              // "货物销售表"
    QString printPermission;    // 打印 and 预览
    QString exportPermission;   // 导出
    QString detailPermission;   // the detail report's view permission
    QString detailKindName;     // the detail report's kind: "销售出库"
    int detailKindCode = 0;

    // "销售出库单明细报表"
    QString detailTitle() const { return detailKindName + QStringLiteral("单明细报表"); }
    // "没有销售出库单明细报表的查看权！"
    QString detailRefusal() const { return QStringLiteral("没有") + detailTitle() + QStringLiteral("的查看权！"); }

    // Null for a title no statistics report has.
    static const StatisticsKind *forTitle(const QString &title);
};
