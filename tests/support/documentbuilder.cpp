/*
 * Collects a stock document's header fields and lines in memory and writes them in one save.
 * Setters refuse fields the document's kind lacks. Each line is checked as exact decimal text when
 * added, so a bad value throws at that call; the text is kept and parsed again when the row is
 * written. save checks the header and takes the document key from KeyAllocator. It then writes the
 * header with a bill number and the lines numbered from 1, and finally has StockLedger apply the
 * document.
 */
#include "tests/support/documentbuilder.h"

#include "data/decimal.h"
#include "data/keyallocator.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"

#include <stdexcept>

namespace {

const QString Bills = QStringLiteral("CK_StockBill");
const QString Lines = QStringLiteral("CK_StockBillEntry");
// Width of the zero-padded sequence that nextBillNo puts after the prefix.
constexpr int BillDigits = 7;

[[noreturn]] void refuse(const QString &why)
{
    throw std::invalid_argument(why.toStdString());
}

// A quantity or price as the test wrote it; nullopt when left empty.
std::optional<Decimal> exactOrNone(const QString &text, const char *what)
{
    // Blank or all-space text is absent; other text must parse after trimming and be zero or more,
    // so "-1" throws.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Decimal> value = Decimal::fromText(text.trimmed());
    if (!value)
        refuse(QStringLiteral("%1 \"%2\" is not a decimal number").arg(QLatin1String(what), text));
    if (value->signum() < 0)
        refuse(QStringLiteral("%1 \"%2\" is negative; documents store quantities and prices unsigned, red() signs them")
                   .arg(QLatin1String(what), text));
    return value;
}

Decimal exact(const QString &text, const char *what)
{
    // Same checks, but absent text is refused as well, for values a line or count cannot do
    // without.
    const std::optional<Decimal> value = exactOrNone(text, what);
    if (!value)
        refuse(QStringLiteral("%1 is missing").arg(QLatin1String(what)));
    return *value;
}

QVariant decimalOrNull(const std::optional<Decimal> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Zero is "none" for the optional references of a header.
QVariant idOrNull(int id)
{
    // Used only for the maker and checker; the other header ids are written as they stand, zero
    // included.
    return id == 0 ? QVariant() : QVariant(id);
}

// The product as it goes to the database; the writer rounds it to the amount column's scale.
QVariant amountOf(const std::optional<Decimal> &quantity, const std::optional<Decimal> &price)
{
    return quantity && price ? QVariant::fromValue(*quantity * *price) : QVariant();
}

} // namespace

DocumentBuilder::DocumentBuilder(QSqlDatabase db, int kind, const QDate &date)
    : m_db(std::move(db)), m_kind(kind), m_date(date)
{
    // An empty prefix is how an unknown kind shows, so billPrefix must list every kind the builder
    // accepts.
    if (billPrefix(kind).isEmpty())
        refuse(QStringLiteral("%1 is not a document kind").arg(kind));
    if (!date.isValid())
        refuse(QStringLiteral("a document needs a valid date"));
}

bool DocumentBuilder::isReceipt(int kind)
{
    // The surplus counts as a receipt and the loss as an issue, so Builders::receipt and issue
    // accept them.
    return kind == PurchaseReceipt || kind == ProductReceipt || kind == OtherReceipt || kind == StockTakeSurplus;
}

bool DocumentBuilder::isIssue(int kind)
{
    return kind == SalesIssue || kind == ProductionIssue || kind == OtherIssue || kind == StockTakeLoss;
}

bool DocumentBuilder::isStockTake(int kind)
{
    return kind == StockTakeSurplus || kind == StockTakeLoss;
}

QString DocumentBuilder::billPrefix(int kind)
{
    switch (kind) {
    case PurchaseReceipt:
        return QStringLiteral("WIN");
    case ProductReceipt:
        return QStringLiteral("CIN");
    case OtherReceipt:
        return QStringLiteral("QIN");
    case StockTakeSurplus:
        return QStringLiteral("YADJ");
    case SalesIssue:
        return QStringLiteral("XOUT");
    case ProductionIssue:
        return QStringLiteral("SOUT");
    case OtherIssue:
        return QStringLiteral("QOUT");
    case StockTakeLoss:
        return QStringLiteral("KADJ");
    case Transfer:
        return QStringLiteral("CHG");
    }
    return QString();
}

DocumentBuilder &DocumentBuilder::warehouse(int warehouseId)
{
    if (m_kind == Transfer)
        refuse(QStringLiteral("a transfer names its warehouses with from() and to()"));
    // to() stores a transfer's receiving warehouse in this same field, written as ckid, while
    // from() fills ykid.
    m_warehouse = warehouseId;
    return *this;
}

DocumentBuilder &DocumentBuilder::from(int warehouseId)
{
    if (m_kind != Transfer)
        refuse(QStringLiteral("only a transfer has an issuing warehouse"));
    m_fromWarehouse = warehouseId;
    return *this;
}

DocumentBuilder &DocumentBuilder::to(int warehouseId)
{
    if (m_kind != Transfer)
        refuse(QStringLiteral("only a transfer has a receiving warehouse; use warehouse()"));
    m_warehouse = warehouseId;
    return *this;
}

DocumentBuilder &DocumentBuilder::partner(int itemId)
{
    // Other kinds never set the partner, so FSupplyID keeps its initial value for them.
    if (m_kind != PurchaseReceipt && m_kind != SalesIssue)
        refuse(QStringLiteral("only purchase receipts and sales issues have a supplier or customer"));
    m_partner = itemId;
    return *this;
}

DocumentBuilder &DocumentBuilder::department(int itemId)
{
    m_department = itemId;
    return *this;
}

DocumentBuilder &DocumentBuilder::staff(int itemId)
{
    m_staff = itemId;
    return *this;
}

DocumentBuilder &DocumentBuilder::businessType(int typeId)
{
    m_businessType = typeId;
    return *this;
}

DocumentBuilder &DocumentBuilder::businessWay(int typeId)
{
    m_businessWay = typeId;
    return *this;
}

DocumentBuilder &DocumentBuilder::note(const QString &text)
{
    // insertHeader tests the same kinds to choose between a remark and NULL, so both conditions
    // must stay alike.
    if (isStockTake(m_kind) || m_kind == Transfer)
        refuse(QStringLiteral("stock-take documents and transfers have no remark"));
    m_note = text;
    return *this;
}

DocumentBuilder &DocumentBuilder::madeBy(int userId)
{
    m_maker = userId;
    return *this;
}

DocumentBuilder &DocumentBuilder::checkedBy(int userId)
{
    m_checker = userId;
    return *this;
}

DocumentBuilder &DocumentBuilder::number(const QString &billNo)
{
    m_billNo = billNo;
    return *this;
}

DocumentBuilder &DocumentBuilder::red()
{
    // Line quantities stay unsigned; the sign lives in the header's FROB, -1 for a red document.
    m_rob = -1;
    return *this;
}

DocumentBuilder &DocumentBuilder::line(int item, const QString &quantity, const QString &price)
{
    return line(Line{item, quantity, price, QString(), QString()});
}

DocumentBuilder &DocumentBuilder::line(const Line &line)
{
    // Item 0 means no material.
    if (line.item == 0)
        refuse(QStringLiteral("a line needs a material"));
    // Parsed only to check; results are dropped and insertLine parses the same text again at save.
    exact(line.quantity, "quantity");
    exactOrNone(line.price, "price");
    exactOrNone(line.sellingPrice, "selling price");
    if (!line.sellingPrice.isEmpty() && m_kind != SalesIssue)
        refuse(QStringLiteral("only sales issues carry a selling price"));
    m_lines << StoredLine{line, QString(), QString()};
    return *this;
}

DocumentBuilder &DocumentBuilder::countedLine(int item, const QString &book, const QString &counted, const QString &price)
{
    if (!isStockTake(m_kind))
        refuse(QStringLiteral("only stock-take documents have counted lines"));
    // The difference runs in the kind's direction: a surplus with book "10" and counted "12"
    // stores "2", a loss with those counts gives -2 and is refused; equal counts store "0".
    const Decimal difference = m_kind == StockTakeSurplus ? exact(counted, "counted quantity") - exact(book, "book quantity")
                                                          : exact(book, "book quantity") - exact(counted, "counted quantity");
    if (difference.signum() < 0)
        refuse(QStringLiteral("book %1 and counted %2 make a difference of the other stock-take kind").arg(book, counted));
    // line() appends exactly one entry, so last() is it; book and counted stay as text for
    // FQtyMust and FQtyActual.
    line(Line{item, difference.toString(), price, QString(), QString()});
    m_lines.last().book = book;
    m_lines.last().counted = counted;
    return *this;
}

void DocumentBuilder::checkComplete() const
{
    // Both kinds keep a receiving warehouse in the same field; only a transfer also needs the
    // issuing one.
    if (m_warehouse == 0)
        refuse(m_kind == Transfer ? QStringLiteral("a transfer needs to()") : QStringLiteral("a document needs warehouse()"));
    if (m_kind == Transfer && m_fromWarehouse == 0)
        refuse(QStringLiteral("a transfer needs from()"));
}

int DocumentBuilder::save()
{
    // Runs before any key is taken, so an incomplete header throws before this save writes
    // anything.
    checkComplete();
    QList<KeyAllocator::DerivedKey> derived;
    // FBillNo is passed as a derived key only when the number will be generated; a number set by
    // number() is written as given.
    if (m_billNo.isEmpty())
        derived << KeyAllocator::DerivedKey{Bills, {QStringLiteral("FBillNo")}};
    return KeyAllocator::insertWithNewKey(
        m_db, Bills, QStringLiteral("FInterID"),
        [&](int documentId) {
            // StockLedger::apply receives the document id only once the header and every line,
            // numbered 1, 2 and so on, are inserted.
            insertHeader(documentId, m_billNo.isEmpty() ? nextBillNo() : m_billNo);
            for (int i = 0; i < m_lines.size(); ++i)
                insertLine(documentId, i + 1, m_lines.at(i));
            StockLedger(m_db).apply(documentId);
        },
        derived);
}

QString DocumentBuilder::nextBillNo() const
{
    const QString prefix = billPrefix(m_kind);
    const Sql::Rows stored =
        Sql::rows(m_db, QStringLiteral("SELECT FBillNo FROM CK_StockBill WHERE FTranType = ?"), {m_kind});
    qint64 largest = 0;
    // A trimmed number counts when it starts with the prefix, ignoring case, and the rest parses
    // as an integer; with "WIN0000041" and "WIN7" stored the next is "WIN0000042", with none the
    // sequence starts at 1.
    for (const Sql::Row &row : stored) {
        const QString billNo = row.text(QStringLiteral("FBillNo")).trimmed();
        if (!billNo.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        bool isNumber = false;
        const qint64 sequence = billNo.mid(prefix.size()).toLongLong(&isNumber);
        if (isNumber)
            largest = std::max(largest, sequence);
    }
    return prefix + QStringLiteral("%1").arg(largest + 1, BillDigits, 10, QLatin1Char('0'));
}

void DocumentBuilder::insertHeader(int documentId, const QString &billNo) const
{
    // Stock-take and transfer headers get NULL in FNote; the others get the remark, or an empty
    // string when none was set.
    const bool hasRemark = !isStockTake(m_kind) && m_kind != Transfer;
    Sql::insert(m_db, Bills,
                {{QStringLiteral("FInterID"), documentId},
                 {QStringLiteral("FTranType"), m_kind},
                 {QStringLiteral("FBillNo"), billNo},
                 {QStringLiteral("FDate"), m_date},
                 {QStringLiteral("FROB"), m_rob},
                 {QStringLiteral("FSupplyID"), m_partner},
                 {QStringLiteral("ckid"), m_warehouse},
                 {QStringLiteral("ykid"), m_fromWarehouse},
                 {QStringLiteral("FDeptID"), m_department},
                 {QStringLiteral("FEmpID"), m_staff},
                 {QStringLiteral("FNote"), hasRemark ? QVariant(m_note.isNull() ? QStringLiteral("") : m_note) : QVariant()},
                 {QStringLiteral("FBillerID"), idOrNull(m_maker)},
                 {QStringLiteral("FCheckerID"), idOrNull(m_checker)},
                 {QStringLiteral("FEntryCount"), int(m_lines.size())},
                 {QStringLiteral("xslx"), m_businessType},
                 {QStringLiteral("xsfs"), m_businessWay}});
}

void DocumentBuilder::insertLine(int documentId, int entryId, const StoredLine &stored) const
{
    const Line &line = stored.line;
    // Absent text gives NULL, so a line without price has NULL FPrice and FAmount; xsamount
    // multiplies the same quantity by the selling price, and ordinary lines leave FQtyMust and
    // FQtyActual NULL.
    const std::optional<Decimal> quantity = exactOrNone(line.quantity, "quantity");
    const std::optional<Decimal> price = exactOrNone(line.price, "price");
    const std::optional<Decimal> sellingPrice = exactOrNone(line.sellingPrice, "selling price");
    Sql::insert(m_db, Lines,
                {{QStringLiteral("FInterID"), documentId},
                 {QStringLiteral("FEntryID"), entryId},
                 {QStringLiteral("FItemID"), line.item},
                 {QStringLiteral("FQty"), decimalOrNull(quantity)},
                 {QStringLiteral("FPrice"), decimalOrNull(price)},
                 {QStringLiteral("FAmount"), amountOf(quantity, price)},
                 {QStringLiteral("FNote"), line.note},
                 {QStringLiteral("FQtyMust"), decimalOrNull(exactOrNone(stored.book, "book quantity"))},
                 {QStringLiteral("FQtyActual"), decimalOrNull(exactOrNone(stored.counted, "counted quantity"))},
                 {QStringLiteral("xsprice"), decimalOrNull(sellingPrice)},
                 {QStringLiteral("xsamount"), amountOf(quantity, sellingPrice)}});
}
