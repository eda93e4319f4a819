/*
 * Checks a document draft before saving and returns the first problem found, or none. check first
 * refuses any required header code that is empty. It then asks the database, in a single
 * statement, whether each filled header code exists, which line material codes are stored and
 * whether the kind demands prices. Finally it walks the header answers and then the lines in
 * order, stopping at the first failure. Each problem names where to show it: a header field, or a
 * line and column of the grid.
 */
#include "documents/documentvalidator.h"

#include "data/decimal.h"
#include "data/sqlexec.h"

#include <QSet>
#include <QStringList>

namespace {

using Place = DocumentProblem::Place;
using Layout = DocumentKind::GridLayout;

// The book and counted columns are used only for stock-take kinds, and quantity and price only for
// the others, so each pair can share a column number.
constexpr int CodeColumn = 1;
constexpr int QuantityColumn = 5;
constexpr int PriceColumn = 6; // the sales issue's sales price too
constexpr int BookColumn = 5;
constexpr int CountedColumn = 6;

// One header field to check: what it holds and how an empty or unknown
// code is reported.
struct HeaderField
{
    Place place;
    QString code;
    bool required;
    QString emptyMessage;
    QString unknownPrefix;
    // When this is empty, the code is looked up in CK_ywlx with typeList as flx; otherwise it is
    // looked up in the named table.
    QString masterTable; // empty for a business type
    int typeList = 0;
};

// Fields are appended in the order problems are reported. Type, way, partner and issuing warehouse
// come first, each only when the kind has it. Warehouse, department and staff follow for every
// kind and are always required; type and way take required from the kind.
QList<HeaderField> headerFields(const DocumentKind &kind, const DocumentDraft &draft)
{
    QList<HeaderField> fields;
    if (kind.type)
        fields.append({Place::Type, draft.typeCode, kind.type->required, kind.type->emptyMessage, kind.type->unknownPrefix,
                       {}, kind.type->list});
    if (kind.way)
        fields.append({Place::Way, draft.wayCode, kind.way->required, kind.way->emptyMessage, kind.way->unknownPrefix, {},
                       kind.way->list});
    const auto master = [&fields](Place place, const QString &code, const DocumentKind::MasterField &field) {
        fields.append({place, code, true, field.emptyMessage, field.unknownPrefix, field.table, 0});
    };
    if (kind.partner)
        master(Place::Partner, draft.partnerCode, *kind.partner);
    if (kind.issuingWarehouse)
        master(Place::IssuingWarehouse, draft.issuingWarehouseCode, *kind.issuingWarehouse);
    master(Place::Warehouse, draft.warehouseCode, kind.warehouse);
    master(Place::Department, draft.departmentCode, DocumentKind::departmentField());
    master(Place::Staff, draft.staffCode, DocumentKind::staffField());
    return fields;
}

DocumentProblem atCell(int line, int column, const QString &message)
{
    DocumentProblem problem;
    problem.place = Place::Line;
    problem.line = line;
    problem.column = column;
    problem.message = message;
    return problem;
}

// A number cell: none when it is a positive number; otherwise the message
// to show after "code:name".
struct NumberCheck
{
    std::optional<Decimal> value;
    QString refusal;
};

// An empty refusal means the text was accepted. "2.5" gives 2.5 with no refusal. "0" gives the
// value 0 with notAbove, so callers could still read it. Text that does not parse gives no value
// and the parser's error after a dash.
NumberCheck positive(const QString &text, const QString &emptyOrZero, const QString &notAbove)
{
    if (text.trimmed().isEmpty())
        return {std::nullopt, emptyOrZero};
    const Decimal::Parsed parsed = Decimal::parseInput(text);
    if (!parsed.value)
        return {std::nullopt, QStringLiteral("-") + parsed.error};
    if (parsed.value->signum() <= 0)
        return {parsed.value, notAbove};
    return {parsed.value, {}};
}

// What the checks read from the database, asked in one statement: on a
// server each statement is a round trip. Codes are compared as stored.
struct StoredFacts
{
    QList<bool> headerKnown;   // per filled header code, in field order
    QSet<QString> materials;   // the line codes that name a stored material
    bool priceRequired = false; // getdjsl of the kind is "0"
};

// Above this many distinct line codes, the materials are asked by a separate IN query instead of
// one subquery column each.
constexpr int MaterialColumns = 100;

// Which of the codes name a stored material, in one statement.
QSet<QString> storedMaterialCodes(const QSqlDatabase &db, const QStringList &codes)
{
    QStringList marks;
    QVariantList values;
    for (const QString &code : codes) {
        marks << QStringLiteral("?");
        values << code;
    }
    QSet<QString> known;
    const Sql::Rows rows = Sql::rows(
        db, QStringLiteral("SELECT FNumber FROM ta_lb_wl WHERE FNumber IN (%1)").arg(marks.join(QStringLiteral(", "))), values);
    for (const Sql::Row &row : rows)
        known.insert(row.text(QStringLiteral("FNumber")));
    return known;
}

// Builds one SELECT without FROM, with columns aliased f0…, m0… and djsl. Empty header codes get
// no alias, so the f numbering counts only filled codes; check skips the same codes to pair the
// answers back. When no column is needed, the facts stay at their defaults.
StoredFacts readFacts(const QSqlDatabase &db, const DocumentKind &kind, const QList<HeaderField> &fields,
                      const DocumentDraft &draft)
{
    QStringList columns;
    QVariantList values;
    int headerCodes = 0;
    for (const HeaderField &field : fields) {
        const QString code = field.code.trimmed();
        if (code.isEmpty())
            continue;
        const QString alias = QStringLiteral("f%1").arg(headerCodes++);
        if (field.masterTable.isEmpty()) {
            columns << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM CK_ywlx WHERE FNumber = ? AND flx = ?) THEN 1 ELSE 0 END AS %1")
                           .arg(alias);
            values << code << field.typeList;
        } else {
            columns << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE FNumber = ?) THEN 1 ELSE 0 END AS %2")
                           .arg(Sql::checkedIdentifier(field.masterTable), alias);
            values << code;
        }
    }
    QStringList materialCodes;
    // Only lines up to the last filled one are gathered, and a code repeated on several lines is
    // asked once.
    const int last = draft.lastFilledLine();
    for (int r = 1; r <= last; ++r) {
        const QString code = draft.lines.at(r - 1).code.trimmed();
        if (!code.isEmpty() && !materialCodes.contains(code))
            materialCodes << code;
    }
    // A column per material, as long as the engines' limits on a row's
    // columns are far off; a longer document asks for its materials apart.
    const bool materialsApart = materialCodes.size() > MaterialColumns;
    for (int i = 0; i < materialCodes.size() && !materialsApart; ++i) {
        columns << QStringLiteral("(SELECT FNumber FROM ta_lb_wl WHERE FNumber = ?) AS m%1").arg(i);
        values << materialCodes.at(i);
    }
    // The kind's setting is read afresh for every check.
    const bool askPrice = last > 0 && !kind.isStockTake();
    if (askPrice) {
        columns << QStringLiteral("(SELECT djsl FROM CK_djsz WHERE djtype = ?) AS djsl");
        values << kind.code;
    }
    StoredFacts facts;
    if (columns.isEmpty())
        return facts;
    const std::optional<Sql::Row> row = Sql::firstRow(db, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), values);
    // With no row, every filled header code counts as unknown.
    for (int i = 0; i < headerCodes; ++i)
        facts.headerKnown << (row && row->integer(QStringLiteral("f%1").arg(i)) > 0);
    if (materialsApart)
        facts.materials = storedMaterialCodes(db, materialCodes);
    for (int i = 0; i < materialCodes.size() && !materialsApart; ++i) {
        const QString column = QStringLiteral("m%1").arg(i);
        // A null subquery result means no stored material carries that code.
        if (row && !row->isNull(column) && row->text(column) == materialCodes.at(i))
            facts.materials.insert(materialCodes.at(i));
    }
    const QString djsl = QStringLiteral("djsl");
    // Price is required only when the kind's djsl row exists and reads 0. A missing CK_djsz row,
    // or a null value, leaves prices optional.
    facts.priceRequired = askPrice && row && !row->isNull(djsl) && row->integer(djsl) == 0;
    return facts;
}

std::optional<DocumentProblem> lineProblem(const DocumentKind &kind, const DocumentDraft &draft, DocumentValidator::Mode mode,
                                           const StoredFacts &facts)
{
    if (draft.lines.isEmpty() || draft.lines.first().isEmpty())
        return atCell(1, CodeColumn, QStringLiteral("第一行分录没有内容"));
    const int last = draft.lastFilledLine();
    const QSet<QString> &knownCodes = facts.materials;
    const bool priceRequired = facts.priceRequired;
    for (int r = 1; r <= last; ++r) {
        const DocumentDraft::Line &line = draft.lines.at(r - 1);
        // An empty line before the last filled one is a gap and is refused.
        if (line.isEmpty())
            return atCell(r, CodeColumn, QStringLiteral("第%1行物料代码不能为空").arg(r));
        const QString code = line.code.trimmed();
        if (!knownCodes.contains(code))
            return atCell(r, CodeColumn, QStringLiteral("第%1行物料代码《%2》在数据库里不存在").arg(r).arg(code));
        const QString who = code + QStringLiteral(":") + line.name;

        // For a surplus receipt, the counted quantity must be positive and exceed book; for a
        // loss, book must be positive and exceed counted. Example, surplus: book 3 with counted 5
        // passes, but counted 3 fails. An empty other cell counts as zero.
        if (kind.isStockTake()) {
            const bool surplus = kind.isReceipt();
            const QString &higher = surplus ? line.counted : line.book;
            const QString &lower = surplus ? line.book : line.counted;
            const int column = surplus ? CountedColumn : BookColumn;
            const NumberCheck checked =
                surplus ? positive(higher, QStringLiteral("-实入数量不能为空"), QStringLiteral("-实入数量不能小于呀等于零"))
                        : positive(higher, QStringLiteral("-帐存数量不能为空"), QStringLiteral("-帐存数量不能小于等于零"));
            if (!checked.refusal.isEmpty())
                return atCell(r, column, who + checked.refusal);
            const Decimal::Parsed other = Decimal::parseInput(lower);
            // The other cell may be empty, but text that does not parse is refused at that cell.
            if (!other.empty && !other.value)
                return atCell(r, surplus ? BookColumn : CountedColumn, who + QStringLiteral("-") + other.error);
            const Decimal otherValue = other.value.value_or(Decimal());
            if (!(*checked.value > otherValue))
                return atCell(r, column, who + (surplus ? QStringLiteral("-实入数量不能小于帐存数量")
                                                        : QStringLiteral("-帐存数量不能小于实入数量")));
            continue;
        }

        // Only the message for an empty quantity depends on the mode; a zero or negative quantity
        // gets the same message in both modes.
        const QString emptyQuantity = mode == DocumentValidator::Mode::NewDocument ? QStringLiteral("-数量不能为空或小于等于零")
                                                                : QStringLiteral("-数量不能为空或等于小于零");
        const NumberCheck quantity = positive(line.quantity, emptyQuantity, QStringLiteral("-数量不能为空或等于小于零"));
        if (!quantity.refusal.isEmpty())
            return atCell(r, QuantityColumn, who + quantity.refusal);
        if (priceRequired) {
            // The sales layout checks its sales price, and either price is reported at
            // PriceColumn.
            const QString &price = kind.grid == Layout::Sales ? line.salesPrice : line.price;
            const QString refusal = QStringLiteral("-单价不能为空或等于小于零");
            const NumberCheck checked = positive(price, refusal, refusal);
            if (!checked.refusal.isEmpty())
                return atCell(r, PriceColumn, who + checked.refusal);
        }
    }
    return std::nullopt;
}

} // namespace

DocumentValidator::DocumentValidator(QSqlDatabase db, const DocumentKind &kind)
    : m_db(std::move(db)), m_kind(kind)
{
}

std::optional<DocumentProblem> DocumentValidator::check(const DocumentDraft &draft, Mode mode) const
{
    const QList<HeaderField> fields = headerFields(m_kind, draft);
    for (const HeaderField &field : fields) {
        // An empty required code is reported before the database is read, with the last flag
        // false; an unknown code below sets it true.
        if (field.required && field.code.trimmed().isEmpty())
            return DocumentProblem{field.place, field.emptyMessage, 0, 0, false};
    }
    const StoredFacts facts = readFacts(m_db, m_kind, fields, draft);
    int asked = 0;
    for (const HeaderField &field : fields) {
        const QString code = field.code.trimmed();
        // asked advances only for filled codes, matching the alias numbering in readFacts. value()
        // yields false past the end, so an answer that is missing counts as unknown.
        if (code.isEmpty() || facts.headerKnown.value(asked++))
            continue;
        return DocumentProblem{field.place, field.unknownPrefix + code + QStringLiteral("》在数据库里不存在"), 0, 0, true};
    }
    // Line problems are looked at only after every header code has passed.
    return lineProblem(m_kind, draft, mode, facts);
}

