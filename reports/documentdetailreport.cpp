/*
 * Turns the detail lines of one document kind into a report grid. It reads all lines once, then
 * walks the periods, giving each period the run of lines that follows. For each line it emits a
 * row with signed figures, then a subtotal per period and a closing total. In month mode a period
 * takes lines only while their monthKey matches, so the lines must arrive ordered by month. In
 * date mode the first period takes every line. Progress counts one step for the read and one per
 * period, with cancellation checks between steps.
 */
#include "reports/documentdetailreport.h"

#include "reports/detailstatement.h"
#include "reports/reportperiod.h"

namespace {

// How often, in lines, the row loop checks for cancellation: at indexes 1999, 3999 and so on.
constexpr int CheckEveryRows = 2000;

// A missing value gives an empty cell, and any rob other than 1 negates the value; for example,
// quantity 5 with rob -1 shows as -5.
QVariant signedValue(const std::optional<Decimal> &value, int rob)
{
    if (!value)
        return QVariant();
    return QVariant::fromValue(rob != 1 ? -*value : *value);
}

QVariant number(const Decimal &value)
{
    return QVariant::fromValue(value);
}

// Running figures of one period or of the whole report; prices are not summed.
struct Sums
{
    Decimal quantity;
    Decimal amount;
    Decimal salesAmount;

    Sums &operator+=(const Sums &other)
    {
        quantity += other.quantity;
        amount += other.amount;
        salesAmount += other.salesAmount;
        return *this;
    }
    Sums &operator-=(const Sums &other)
    {
        quantity -= other.quantity;
        amount -= other.amount;
        salesAmount -= other.salesAmount;
        return *this;
    }
};

// A subtotal or total row: the label goes in the period column, the caption in the note column,
// then the three sums. Every other cell stays empty.
ReportRow sumRow(ReportRowKind kind, const QString &label, const QString &caption, const Sums &sums)
{
    ReportRow row;
    row.kind = kind;
    row.cells = QVariantList(DocumentDetailReport::ColumnCount);
    row.cells[DocumentDetailReport::Period] = label;
    row.cells[DocumentDetailReport::Note] = caption;
    row.cells[DocumentDetailReport::Quantity] = number(sums.quantity);
    row.cells[DocumentDetailReport::Amount] = number(sums.amount);
    row.cells[DocumentDetailReport::SalesAmount] = number(sums.salesAmount);
    return row;
}

} // namespace

// Code 30 is the only kind whose cost columns are retitled and whose sales columns are flagged
// with false. The partner title depends on the code: one title below 12, another above 29, and
// blank for codes in between.
QList<ReportColumn> DocumentDetailReport::columns(int kindCode)
{
    using Format = ReportColumn::Format;
    const bool sales = kindCode == 30;
    const QString partner = kindCode < 12 ? QStringLiteral("供应商") : (kindCode > 29 ? QStringLiteral("客户") : QString());
    QList<ReportColumn> list{
        {QStringLiteral("年度月份"), 60, Format::Text},
        {QStringLiteral("单据日期"), 70, Format::Date},
        {QStringLiteral("摘要"), 70, Format::Text},
        {QStringLiteral("单据编号"), 80, Format::Code},
        {partner, 80, Format::Text},
        {QStringLiteral("调出仓库"), 60, Format::Text},
        {QStringLiteral("仓库"), 60, Format::Text},
        {QStringLiteral("物料代码"), 60, Format::Code},
        {QStringLiteral("物料名称"), 60, Format::Text},
        {QStringLiteral("规格型号"), 60, Format::Text},
        {QStringLiteral("单位"), 60, Format::Text},
        {QStringLiteral("数量"), 60, Format::Number},
        {sales ? QStringLiteral("成本单价") : QStringLiteral("单价"), 60, Format::Number},
        {sales ? QStringLiteral("成本金额") : QStringLiteral("金额"), 60, Format::Number},
        {QStringLiteral("销售单价"), 60, Format::Number, !sales},
        {QStringLiteral("销售金额"), 60, Format::Number, !sales},
    };
    return list;
}

ReportGrid DocumentDetailReport::build(const QSqlDatabase &db, const DocumentReportRequest &request, ReportProgress &progress)
{
    ReportGrid grid;
    grid.columns = columns(request.kindCode);
    const bool byMonths = request.mode == DocumentReportRequest::Mode::Months;
    const QList<ReportPeriod> periods = ReportPeriod::of(db, request);
    // One step for the read plus one per period. This matches the advance after the read and the
    // advance after each period's subtotal.
    progress.setTotal(int(periods.size()) + 1);
    progress.checkpoint();
    QList<DetailLine> lines = byMonths ? DetailStatement::readMonths(db, request)
                                             : DetailStatement::read(db, request, request.startDate, request.endDate);
    progress.advance();
    progress.checkpoint();
    // Room for every line, one subtotal per period, and the total.
    grid.rows.reserve(lines.size() + periods.size() + 1);
    Sums total;
    int at = 0;
    for (const ReportPeriod &period : periods) {
        Sums sums;
        // The period's lines follow each other, months in order.
        for (const int first = at; at < lines.size() && (!byMonths || lines.at(at).monthKey == period.monthKey); ++at) {
            // Checks cancellation every 2000 lines, so it also checks inside a single long period.
            if (at % CheckEveryRows == CheckEveryRows - 1)
                progress.checkpoint();
            DetailLine &line = lines[at];
            ReportRow row;
            row.cells = QVariantList(ColumnCount);
            // Only the first row of a period carries the period's label.
            if (at == first)
                row.cells[Period] = period.label;
            row.cells[Date] = line.date;
            row.cells[Note] = std::move(line.note);
            row.cells[BillNo] = std::move(line.billNo);
            row.cells[Partner] = std::move(line.partnerName);
            row.cells[IssuingWarehouse] = std::move(line.issuingWarehouseName);
            row.cells[Warehouse] = std::move(line.warehouseName);
            row.cells[MaterialNumber] = std::move(line.materialNumber);
            row.cells[MaterialName] = std::move(line.materialName);
            row.cells[SizeAndModel] = std::move(line.sizeAndModel);
            row.cells[Unit] = std::move(line.unit);
            row.cells[Quantity] = signedValue(line.quantity, line.rob);
            // Prices are shown unsigned; only the quantity and amounts take the document's sign.
            row.cells[Price] = line.price ? number(*line.price) : QVariant();
            row.cells[Amount] = signedValue(line.amount, line.rob);
            row.cells[SalesPrice] = line.salesPrice ? number(*line.salesPrice) : QVariant();
            row.cells[SalesAmount] = signedValue(line.salesAmount, line.rob);
            // Hidden keys for opening the document: its kind, then its id.
            row.keys = {line.kindCode, line.documentId};
            // A missing figure counts as zero in the sums, even though its cell stays empty.
            const Sums lineSums{line.quantity.value_or(Decimal()), line.amount.value_or(Decimal()),
                                line.salesAmount.value_or(Decimal())};
            // The stored values are unsigned, so the sign is applied here. Lines of 10 and 3 with
            // rob 1, plus a line of 4 with rob -1, give a subtotal of 9.
            if (line.rob != 1)
                sums -= lineSums;
            else
                sums += lineSums;
            grid.rows << std::move(row);
        }
        // Every period gets a subtotal, even one with no lines; its sums are then zero.
        grid.rows << sumRow(ReportRowKind::Subtotal, period.label, QStringLiteral("本期"), sums);
        total += sums;
        progress.advance();
    }
    // The total carries no period label and adds up every period's sums.
    grid.rows << sumRow(ReportRowKind::Total, QString(), QStringLiteral("合计"), total);
    return grid;
}
