#pragma once

#include <QString>

struct DocumentReportKind;

// What tells one statistics report from another once it is built: its
// title decides the print and export permissions and the document kind
// whose detail report 明细 drills into.
struct StatisticsKind
{
    QString title;            // "货物销售表"
    QString printPermission;  // 打印 and 预览
    QString exportPermission; // 导出
    QString detailKindName;   // "销售出库"

    // The kind of the detail report, with its view permission.
    const DocumentReportKind *detailKind() const;
    // "没有销售出库单明细报表的查看权！"
    QString detailRefusal() const;

    // Null for a title no statistics report has.
    static const StatisticsKind *forTitle(const QString &title);
};
