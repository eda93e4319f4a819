/*
 * Builds one starting ReportTemplate per document kind code: a single page of fixed size holding a
 * page header with title and labelled fields, a column header, a data band over the 从表 data set, a
 * totals row and a page footer. headerFields and columns pick the labels and expressions that
 * differ by kind; text and cell give every object the same row height and font size, and cell adds
 * a full frame. forKind lays all of this out in millimetres, with the table columns and the footer
 * both ending exactly at Width.
 */
#include "print/startingtemplates.h"

#include <QList>
#include <QPair>

namespace {

constexpr double PageWidth = 241.2;
constexpr double PageHeight = 92;
constexpr double SideMargin = 5;
constexpr double TopMargin = 4;
constexpr double BottomMargin = 3;
constexpr double Width = 231.2; // PageWidth less both side margins
constexpr double RowHeight = 6;
constexpr double FieldWidth = 75;
constexpr double FieldStep = 78;
constexpr double TitleHeight = 9;
constexpr double FontSize = 9.5;

using Field = QPair<QString, QString>; // label, expression

QList<Field> headerFields(int kind)
{
    // The date label is picked in order: 21 gets the transfer wording, any other kind below 12
    // gets 入库日期, and every remaining kind gets 出库日期.
    const bool receipt = kind < 12;
    const bool transfer = kind == 21;
    QList<Field> fields = {
        {QStringLiteral("编号 ："), QStringLiteral("[主表.FBillNo]")},
        {transfer ? QStringLiteral("调拨日期：") : receipt ? QStringLiteral("入库日期：") : QStringLiteral("出库日期："),
         QStringLiteral("[主表.FDate]")},
    };
    // Field order decides placement, three to a row in forKind; kind 1, for example, ends with
    // five fields (number, date, 供 应 商, 仓库, 备注), which fill two rows.
    if (kind == 1)
        fields.append({QStringLiteral("供 应 商："), QStringLiteral("[主表.Supplyname]")});
    if (kind == 30)
        fields.append({QStringLiteral("客    户："), QStringLiteral("[主表.Supplyname]")});
    if (transfer) {
        fields.append({QStringLiteral("调出仓库："), QStringLiteral("[主表.SCStockname]")});
        fields.append({QStringLiteral("调入仓库："), QStringLiteral("[主表.Stockname]")});
        fields.append({QStringLiteral("调拨类型："), QStringLiteral("[主表.type]")});
    } else {
        fields.append({QStringLiteral("仓库 ："), QStringLiteral("[主表.Stockname]")});
    }
    if (kind == 30) {
        fields.append({QStringLiteral("销售类型："), QStringLiteral("[主表.type]")});
        fields.append({QStringLiteral("销售方式："), QStringLiteral("[主表.way]")});
    } else if (kind == 31) {
        fields.append({QStringLiteral("领料类型："), QStringLiteral("[主表.type]")});
        fields.append({QStringLiteral("领料用途："), QStringLiteral("[主表.way]")});
    } else if (kind == 41) {
        fields.append({QStringLiteral("出库类型："), QStringLiteral("[主表.type]")});
        fields.append({QStringLiteral("出库用途："), QStringLiteral("[主表.way]")});
    }
    // Stock-takes and transfers carry no note.
    if (kind != 9 && kind != 39 && !transfer)
        fields.append({QStringLiteral("备 注 ："), QStringLiteral("[主表.fnote]")});
    return fields;
}

ReportObject text(double x, double y, double width, const QString &content,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    // Every text object is one RowHeight (6 mm) tall and uses FontSize 9.5, whatever its width.
    ReportObject object = ReportObject::textAt(QRectF(x, y, width, RowHeight), content, alignment);
    object.fontSize = FontSize;
    return object;
}

ReportObject cell(double x, double width, const QString &content, Qt::Alignment alignment, const QString &format = {})
{
    // Cells sit at y 0 of their band, are always vertically centred and are framed on all four
    // sides; the format stays empty unless one is passed.
    ReportObject object = text(x, 0, width, content, alignment | Qt::AlignVCenter);
    object.frame = ReportObject::AllSides;
    object.format = format;
    return object;
}

struct Column
{
    QString caption;
    double width;
    QString line;   // the line's expression
    QString total;  // the totals row's expression, if any
    bool number;
};

// The widths add up to 231.2, the same as Width, so the table spans it exactly: 30+52+40+16 = 138
// mm of text columns and 30+30+33.2 = 93.2 mm of number columns.
QList<Column> columns(int kind)
{
    // The sales voucher shows what the customer pays.
    const QString price = kind == 30 ? QStringLiteral("[从表.xsprice]") : QStringLiteral("[从表.fprice]");
    const QString amount = kind == 30 ? QStringLiteral("[从表.xsamount]") : QStringLiteral("[从表.famount]");
    const QString total = kind == 30 ? QStringLiteral("[主表.xsamount]") : QStringLiteral("[主表.famount]");
    return {
        {QStringLiteral("物料代码"), 30, QStringLiteral("[从表.fnumber]"), QString(), false},
        {QStringLiteral("物料名称"), 52, QStringLiteral("[从表.fname]"), QString(), false},
        {QStringLiteral("规格型号"), 40, QStringLiteral("[从表.FModel]"), QString(), false},
        {QStringLiteral("单位"), 16, QStringLiteral("[从表.Funit]"), QString(), false},
        {QStringLiteral("数   量"), 30, QStringLiteral("[从表.fqty]"), QStringLiteral("[主表.fqty]"), true},
        {QStringLiteral("单    价"), 30, price, QString(), true},
        {QStringLiteral("金    额"), 33.2, amount, total, true},
    };
}

} // namespace

QString StartingTemplates::titleOf(int kindCode)
{
    switch (kindCode) {
    case 1:
        return QStringLiteral("采购入库单");
    case 2:
        return QStringLiteral("产品入库单");
    case 11:
        return QStringLiteral("其它入库单");
    case 9:
        return QStringLiteral("盘盈入库单");
    case 30:
        return QStringLiteral("销售出库单");
    case 31:
        return QStringLiteral("生产领料单");
    case 41:
        return QStringLiteral("其它出库单");
    case 39:
        return QStringLiteral("盘亏毁损单");
    case 21:
        return QStringLiteral("调拨单");
    default:
        return QString();
    }
}

ReportTemplate StartingTemplates::forKind(int kindCode)
{
    ReportTemplate report;
    // Kind codes that titleOf does not know still get a full template, only with an empty name and
    // therefore an empty title.
    report.name = titleOf(kindCode);
    ReportTemplate::Page page;
    page.setup.size = QSizeF(PageWidth, PageHeight);
    page.setup.orientation = QPageLayout::Portrait;
    page.setup.margins = QMarginsF(SideMargin, TopMargin, SideMargin, BottomMargin);

    ReportBand header;
    header.type = ReportBand::Type::PageHeader;
    ReportObject title = ReportObject::textAt(QRectF(0, 0, Width, TitleHeight), report.name, Qt::AlignCenter);
    title.fontSize = 16;
    title.bold = true;
    header.objects.append(title);
    const QList<Field> fields = headerFields(kindCode);
    for (int i = 0; i < fields.size(); ++i) {
        // Three fields per row, at x 0, 78 and 156 mm, in rows 6 mm apart starting 1 mm below the
        // title; each field's text is its label followed by its expression.
        const double x = (i % 3) * FieldStep;
        const double y = TitleHeight + 1 + (i / 3) * RowHeight;
        header.objects.append(text(x, y, FieldWidth, fields.at(i).first + fields.at(i).second));
    }
    // (n + 2) / 3 rounds up to whole rows. Example: 5 fields give 2 rows, so 9 + 1 + 12 + 1 = 23
    // mm; kind 30 has 7 fields, 3 rows and 29 mm.
    header.height = TitleHeight + 1 + ((fields.size() + 2) / 3) * RowHeight + 1;

    ReportBand columnHeader;
    columnHeader.type = ReportBand::Type::ColumnHeader;
    columnHeader.height = RowHeight;
    ReportBand lines;
    lines.type = ReportBand::Type::MasterData;
    lines.height = RowHeight;
    lines.dataSet = QStringLiteral("从表");
    lines.maxRows = 5;
    lines.fillEmptyRows = true;
    ReportBand totals;
    totals.type = ReportBand::Type::ColumnFooter;
    totals.height = RowHeight;
    double x = 0;
    double captionWidth = 0;
    // One pass fills three bands at once: a bold caption cell, a data cell and, for number columns
    // only, a totals cell, all at the same x and width so their frames line up.
    for (const Column &column : columns(kindCode)) {
        const Qt::Alignment alignment = column.number ? Qt::AlignRight : Qt::AlignLeft;
        ReportObject caption = cell(x, column.width, column.caption, Qt::AlignHCenter);
        caption.bold = true;
        columnHeader.objects.append(caption);
        lines.objects.append(cell(x, column.width, column.line, alignment, column.number ? QStringLiteral("%8.2n") : QString()));
        // Text columns only widen the caption that opens the totals row; with the widths here it
        // covers 138 mm, up to where the first number column begins.
        if (!column.number)
            captionWidth += column.width;
        else
            totals.objects.append(cell(x, column.width, column.total, Qt::AlignRight, QStringLiteral("%8.2n")));
        x += column.width;
    }
    ReportObject totalCaption = cell(0, captionWidth, QStringLiteral("合      计"), Qt::AlignHCenter);
    totalCaption.bold = true;
    // Prepended, so the totals caption becomes the band's first object.
    totals.objects.prepend(totalCaption);

    ReportBand footer;
    footer.type = ReportBand::Type::PageFooter;
    footer.height = RowHeight;
    // Footer texts run over 0–45, 47–92, 94–139, 141–183 and 183–231.2 mm, so the last one,
    // right-aligned, ends at Width.
    footer.objects = {
        text(0, 0, 45, QStringLiteral("制单：[主表.Billername]")),
        text(47, 0, 45, QStringLiteral("审核：[主表.Checkername]")),
        text(94, 0, 45, QStringLiteral("业务员：[主表.Empname]")),
        text(141, 0, 42, QStringLiteral("单据页码：[Page]/[TotalPages]")),
        text(183, 0, 48.2, QStringLiteral("打印日期：[Date]"), Qt::AlignRight | Qt::AlignVCenter),
    };

    page.bands = {header, columnHeader, lines, totals, footer};
    report.pages.append(page);
    return report;
}
