/*
 * Reads one document's print data from CK_StockBill and its lines in CK_StockBillEntry and turns
 * it into the two data sets a print template addresses. The statement text is built per form
 * family: families differ in the sales amount columns and the type and way joins. Quantities and
 * amounts are signed by multiplying with the bill's FROB. Each distinct statement text is prepared
 * once per store and reused for every later document. Fetched values are converted per field into
 * Decimal, QDate or QString before they go into a PrintDataSet.
 */
#include "print/documentprintstore.h"

#include "data/preparedstatement.h"
#include "data/sqlexec.h"

namespace {

using Family = DocumentPrintForm::Family;

// Every family except Receipt joins CK_ywlx for a "type" column; masterStatement adds the column
// and its join under this same test so they stay paired.
bool hasTypes(Family family)
{
    return family != Family::Receipt;
}

// Only Issue and Sales join CK_ywlx a second time, on xsfs, for the "way" column.
bool hasWay(Family family)
{
    return family == Family::Issue || family == Family::Sales;
}

// The statement has two placeholders, one in the totals subquery and one in the outer WHERE, so
// callers must bind the document id twice.
QString masterStatement(Family family)
{
    const bool sales = family == Family::Sales;
    QString select = QStringLiteral(
        "SELECT t.FBillNo AS FBillNo, t.FDate AS FDate, t.FROB AS Frob, t2.FName AS Supplyname, "
        "t2.FNumber AS Supplynumber, t.FNote AS fnote, t3.FNumber AS Stockfnumber, t3.FName AS Stockname, "
        "t4.FNumber AS SCStocknumber, t4.FName AS SCStockname, t.FROB * t1.fqty AS fqty, t.FROB * t1.famount AS famount, ");
    if (sales)
        select += QStringLiteral("t.FROB * t1.xsamount AS xsamount, ");
    select += QStringLiteral(
        "t5.FNumber AS Deptnumber, t5.FName AS Deptname, t6.FNumber AS Empfnumber, t6.FName AS Empname, "
        "t7.Fcode AS Checkernumber, t7.Fname AS Checkername, t8.Fcode AS Billernumber, t8.Fname AS Billername");
    if (hasTypes(family))
        select += QStringLiteral(", t9.FName AS type");
    if (hasWay(family))
        select += QStringLiteral(", t10.FName AS way");
    // The t1 subquery sums the bill's lines into one row, and the outer select multiplies those
    // sums by FROB. The sales form also sums xsamount, through %1; every other family gets an
    // empty argument there.
    QString from = QStringLiteral(
        " FROM CK_StockBill t"
        " LEFT JOIN (SELECT FInterID, SUM(FQty) AS fqty, SUM(FAmount) AS famount%1"
        " FROM CK_StockBillEntry WHERE FInterID = ? GROUP BY FInterID) t1 ON t.FInterID = t1.FInterID"
        " LEFT JOIN ta_Item t2 ON t.FSupplyID = t2.FItemID"
        " LEFT JOIN ta_Item t3 ON t.ckid = t3.FItemID"
        " LEFT JOIN ta_Item t4 ON t.ykid = t4.FItemID"
        " LEFT JOIN ta_Item t5 ON t.FDeptID = t5.FItemID"
        " LEFT JOIN ta_Item t6 ON t.FEmpID = t6.FItemID"
        " LEFT JOIN tuser t7 ON t.FCheckerID = t7.FID"
        " LEFT JOIN tuser t8 ON t.FBillerID = t8.FID")
                       .arg(sales ? QStringLiteral(", SUM(xsamount) AS xsamount") : QString());
    if (hasTypes(family))
        from += QStringLiteral(" LEFT JOIN CK_ywlx t9 ON t.xslx = t9.FItemID");
    if (hasWay(family))
        from += QStringLiteral(" LEFT JOIN CK_ywlx t10 ON t.xsfs = t10.FItemID");
    return select + from + QStringLiteral(" WHERE t.FInterID = ?");
}

// Signed lines multiply quantity and amount (and xsamount for Sales) by the bill's FROB from the
// t0 join. QString::arg fills every %1 with the same prefix, so all signed columns change
// together.
QString lineStatement(Family family, DocumentPrintStore::LineSigns signs)
{
    const bool signedLines = signs == DocumentPrintStore::LineSigns::Signed;
    const QString sign = signedLines ? QStringLiteral("t0.FROB * ") : QString();
    QString select = QStringLiteral("SELECT t.FInterID AS finterid, t.FEntryID AS fentryid, t.FNote AS fnote, "
                                    "t.FItemID AS fitemid, %1t.FQty AS fqty, t.FPrice AS fprice, %1t.FAmount AS famount, ")
                         .arg(sign);
    if (family == Family::Sales)
        select += QStringLiteral("t.xsprice AS xsprice, %1t.xsamount AS xsamount, ").arg(sign);
    select += QStringLiteral("t1.FNumber AS fnumber, t1.FName AS fname, t2.fgg AS FModel, t2.fdw AS Funit"
                             " FROM CK_StockBillEntry t"
                             " LEFT JOIN CK_StockBill t0 ON t.FInterID = t0.FInterID"
                             " LEFT JOIN ta_Item t1 ON t.FItemID = t1.FItemID"
                             " LEFT JOIN ta_lb_wl t2 ON t.FItemID = t2.FItemID"
                             " WHERE t.FInterID = ? ORDER BY t.FEntryID");
    return select;
}

// A SQL NULL stays a null QVariant and prints empty. A number field that does not convert to a
// Decimal is also null rather than zero. FDate is matched ignoring case and read as a date; every
// other field is read as text.
QVariant printValue(const Sql::Row &row, const QString &field)
{
    if (row.isNull(field))
        return QVariant();
    if (DocumentPrintForm::isNumberField(field)) {
        const std::optional<Decimal> number = row.decimal(field);
        return number ? QVariant::fromValue(*number) : QVariant();
    }
    if (field.compare(QLatin1String("FDate"), Qt::CaseInsensitive) == 0)
        return row.date(field);
    return row.text(field);
}

// Emits one data-set row per SQL row, with values in the order of `fields`. A master query that
// finds no bill therefore yields a data set with no rows.
PrintDataSet dataSetOf(const QString &name, const QStringList &fields, const Sql::Rows &rows)
{
    PrintDataSet dataSet(name, fields);
    for (const Sql::Row &row : rows) {
        QVariantList values;
        values.reserve(fields.size());
        for (const QString &field : fields)
            values.append(printValue(row, field));
        dataSet.addRow(values);
    }
    return dataSet;
}

} // namespace

DocumentPrintStore::DocumentPrintStore(QSqlDatabase db)
    : m_db(std::move(db))
{
}

DocumentPrintStore::~DocumentPrintStore() = default;

// Statements are cached by their exact text. operator[] inserts an empty pointer on first use,
// which is then filled. The object sits behind a shared_ptr, so the returned reference stays valid
// when the hash grows.
PreparedStatement &DocumentPrintStore::statement(const QString &text) const
{
    std::shared_ptr<PreparedStatement> &prepared = m_statements[text];
    if (!prepared)
        prepared = std::make_shared<PreparedStatement>(m_db, text);
    return *prepared;
}

// The list order is fixed: the master data set first, then the lines.
QList<PrintDataSet> DocumentPrintStore::load(int documentId, Family family, LineSigns signs) const
{
    return {loadMaster(documentId, family), loadLines(documentId, family, signs)};
}

PrintDataSet DocumentPrintStore::loadMaster(int documentId, Family family) const
{
    // The same id is passed twice, for the subquery placeholder and the outer WHERE placeholder.
    const Sql::Rows rows = statement(masterStatement(family)).rows({documentId, documentId});
    return dataSetOf(DocumentPrintForm::masterName(), DocumentPrintForm::masterFields(family), rows);
}

PrintDataSet DocumentPrintStore::loadLines(int documentId, Family family, LineSigns signs) const
{
    const Sql::Rows rows = statement(lineStatement(family, signs)).rows({documentId});
    return dataSetOf(DocumentPrintForm::linesName(), DocumentPrintForm::lineFields(family), rows);
}

// The bill number is trimmed before the lookup. If several bills share the number, only the first
// row returned is used. Both columns are narrowed to int.
std::optional<DocumentPrintStore::DocumentRef> DocumentPrintStore::findByBillNo(const QString &billNo) const
{
    const Sql::Rows rows = Sql::rows(
        m_db, QStringLiteral("SELECT FInterID, FTranType FROM CK_StockBill WHERE FBillNo = ?"), {billNo.trimmed()});
    if (rows.isEmpty())
        return std::nullopt;
    return DocumentRef{int(rows.first().integer(QStringLiteral("FInterID"))),
                       int(rows.first().integer(QStringLiteral("FTranType")))};
}
