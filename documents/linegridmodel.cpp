/*
 * Holds a document's lines as text, one string list per data row, with a totals row after the last
 * data row whose sums are computed on each read. Column positions come from Columns::forLayout for
 * the kind's grid layout. A view edit goes through setData, isEditable, commitCell (parse and
 * normalise) and afterEdit, which looks up the material and recomputes amounts through the
 * optional Services callbacks. Every cell change made after construction goes through setCell,
 * which emits dataChanged, keeps m_lastFilledRow current and refreshes the totals cell, except in
 * load, which writes cells directly inside a model reset. DatabaseError from a callback is caught
 * and reported through databaseFailed rather than thrown to the view.
 */
#include "documents/linegridmodel.h"

#include "data/databaseerror.h"
#include "data/numbertext.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <utility>

namespace {

// The flag texts are compared as strings, so only exactly "0" counts as off.
const QString NoFlag = QStringLiteral("0");
// Quantities have four decimals everywhere: grid, store, balances, rebuild.
constexpr int QuantityPlaces = 4;

QString unknownMaterialMessage()
{
    return QStringLiteral("查无些物料");
}

QString noWarehouseMessage()
{
    return QStringLiteral("没有选择仓库！");
}

QColor paletteColour(QPalette::ColorRole role, const QColor &fallback)
{
    // qGuiApp is null when no QGuiApplication exists; the fixed fallback colour is then used
    // instead of the palette.
    return qGuiApp ? QGuiApplication::palette().color(role) : fallback;
}

// Cell texts are what a clerk typed (already checked), what the price
// engine suggested (".5") or what the database rendered.
std::optional<Decimal> numberIn(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The canonical form is tried first; parseInput then accepts typed spellings, and its value is
    // empty when the text is not a number at all.
    if (const std::optional<Decimal> value = Decimal::fromText(trimmed))
        return value;
    return Decimal::parseInput(trimmed).value;
}

} // namespace

// Column fields not assigned here keep the values the Columns declaration gives them, and the
// Standard layout uses those as they are; a field a layout lacks is negative, which load and lines
// test.
LineGridModel::Columns LineGridModel::Columns::forLayout(DocumentKind::GridLayout layout, int kindCode)
{
    const QStringList leading = {QStringLiteral("行次"), QStringLiteral("物料代码"), QStringLiteral("物料名称"),
                                 QStringLiteral("规格"), QStringLiteral("单位")};
    Columns columns;
    switch (layout) {
    case DocumentKind::GridLayout::Standard:
        // Amount is a number but not an input, so only quantity and price are typed.
        columns.totals = {5, 7};
        columns.numbers = {5, 6, 7};
        columns.numberInputs = {5, 6};
        columns.hidden = {9, 10, 11};
        columns.titles = leading
                         + QStringList{QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额"),
                                       QStringLiteral("备注"), QString(), QString(), QString()};
        break;
    case DocumentKind::GridLayout::Sales:
        // The sales price and sales amount sit before the cost price and amount, which pushes the
        // note to 10 and the column count to 13.
        columns.salesPrice = 6;
        columns.salesAmount = 7;
        columns.price = 8;
        columns.amount = 9;
        columns.note = 10;
        columns.count = 13;
        columns.totals = {5, 7, 9};
        columns.numbers = {5, 6, 7, 8, 9};
        columns.numberInputs = {5, 6, 8};
        columns.hidden = {11, 12};
        columns.titles = leading
                         + QStringList{QStringLiteral("数量"), QStringLiteral("销售单价"), QStringLiteral("销售金额"),
                                       QStringLiteral("成本单价"), QStringLiteral("成本金额"), QStringLiteral("备注"),
                                       QString(), QString()};
        break;
    case DocumentKind::GridLayout::StockTake:
        // Book, counted and difference are all typed quantities; the difference title depends on
        // whether the kind is a loss or a surplus.
        columns.book = 5;
        columns.counted = 6;
        columns.quantity = 7;
        columns.price = 8;
        columns.amount = 9;
        columns.note = 10;
        columns.totals = {5, 6, 7, 9};
        columns.numbers = {5, 6, 7, 8, 9};
        columns.numberInputs = {5, 6, 7, 8};
        columns.hidden = {11};
        columns.titles = leading
                         + QStringList{QStringLiteral("帐存数量"), QStringLiteral("实存数量"),
                                       kindCode == DocumentKind::StockTakeLoss ? QStringLiteral("盘亏数量")
                                                                               : QStringLiteral("盘盈数量"),
                                       QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("备注"),
                                       QString()};
        break;
    }
    return columns;
}

LineGridModel::LineGridModel(const DocumentKind &kind, QObject *parent)
    : QAbstractTableModel(parent)
    , m_kind(kind)
    , m_columns(Columns::forLayout(kind.grid, kind.code))
{
    // The view shows one more row than this, the totals row.
    for (int row = 0; row < InitialDataRows; ++row)
        m_cells.append(emptyRow());
}

void LineGridModel::setServices(Services services)
{
    m_services = std::move(services);
}

void LineGridModel::setKindSettings(const QString &slly, const QString &djxgShown, const QString &cbdjxgShown)
{
    m_slly = slly;
    m_djxgShown = djxgShown;
    m_cbdjxgShown = cbdjxgShown;
    // The flags decide which columns are shaded, so the background of every data row is repainted.
    if (dataRowCount() > 0)
        emit dataChanged(index(0, 0), index(dataRowCount() - 1, m_columns.count - 1), {Qt::BackgroundRole});
}

void LineGridModel::setEditingAllowed(bool allowed)
{
    m_editingAllowed = allowed;
}

void LineGridModel::setRed(bool red)
{
    if (m_red == red)
        return;
    m_red = red;
    // The red text covers the totals row too; the early return avoids a needless repaint.
    emit dataChanged(index(0, 0), index(totalsRow(), m_columns.count - 1), {Qt::ForegroundRole});
}

QString LineGridModel::cellText(int row, int column) const
{
    if (!isDataCell(row, column))
        return QString();
    return m_cells.at(row).at(column);
}

std::optional<Decimal> LineGridModel::total(int column) const
{
    // Blank and unparsable cells are skipped; any DecimalError during the sum yields no total, and
    // the totals cell then shows empty.
    Decimal sum;
    try {
        for (int row = 0; row < dataRowCount(); ++row) {
            if (const std::optional<Decimal> value = numberAt(row, column))
                sum += *value;
        }
    } catch (const DecimalError &) {
        return std::nullopt;
    }
    return sum;
}

// --- Editing rules ---------------------------------------------------------

bool LineGridModel::isDataCell(int row, int column) const
{
    // Rejects the totals row, whose index equals dataRowCount.
    return row >= 0 && row < dataRowCount() && column >= 0 && column < m_columns.count;
}

// The stock-take difference is a quantity too: it may be typed.
bool LineGridModel::isQuantity(int column) const
{
    // A layout without book or counted columns has negative positions for them, which match no
    // real column.
    return column == m_columns.quantity || column == m_columns.book || column == m_columns.counted;
}

// The clerk fills lines top down: the last filled row and the one below it.
bool LineGridModel::isRowOpen(int row) const
{
    // With the last filled row at 2, rows 0 to 3 are open; with nothing filled (-1), only row 0
    // is.
    return m_editingAllowed && row >= 0 && row < dataRowCount() && row <= m_lastFilledRow + 1;
}

bool LineGridModel::takesInput(int column) const
{
    const Columns &c = m_columns;
    // Column 0 holds the row number and never takes input; name, spec and unit come from the code
    // lookup, and the amounts are computed.
    if (column <= 0 || column >= c.count || c.hidden.contains(column))
        return false;
    return column != c.name && column != c.spec && column != c.unit && column != c.amount
           && column != c.salesAmount;
}

QList<int> LineGridModel::lockedColumns(const QString &djxg, const QString &cbdjxg) const
{
    // Sales: a djxg of "1" locks the sales price and a cbdjxg of "1" locks the cost price; any
    // pair other than the three exact ones, such as "2" and "0", locks both.
    if (m_kind.grid == DocumentKind::GridLayout::Sales) {
        if (djxg == NoFlag && cbdjxg == NoFlag)
            return {};
        if (djxg == QLatin1String("1") && cbdjxg == NoFlag)
            return {m_columns.salesPrice};
        if (djxg == NoFlag && cbdjxg == QLatin1String("1"))
            return {m_columns.price};
        return {m_columns.salesPrice, m_columns.price};
    }
    // Other layouts lock the price only when the kind has a price source and djxg is not "0".
    if (m_slly != NoFlag && djxg != NoFlag)
        return {m_columns.price};
    return {};
}

QList<int> LineGridModel::lockedColumnsNow() const
{
    const bool sales = m_kind.grid == DocumentKind::GridLayout::Sales;
    // Outside the sales issue the lock needs a price source first; only
    // then is the flag worth a query.
    if (!sales && m_slly == NoFlag)
        return {};
    // A service gives the current flag; without one, the last shown value is used.
    const QString djxg = m_services.priceChangeable ? m_services.priceChangeable() : m_djxgShown;
    const QString cbdjxg =
        sales ? (m_services.costPriceChangeable ? m_services.costPriceChangeable() : m_cbdjxgShown) : QString();
    return lockedColumns(djxg, cbdjxg);
}

QList<int> LineGridModel::shadedColumns() const
{
    QList<int> shaded;
    for (int column = 1; column < m_columns.count; ++column) {
        if (!takesInput(column) && !m_columns.hidden.contains(column))
            shaded.append(column);
    }
    // Shading uses the shown flags rather than the services, so painting never calls a service.
    return shaded + lockedColumns(m_djxgShown, m_cbdjxgShown);
}

bool LineGridModel::isEditable(int row, int column) const
{
    // flags() leaves out the lock check, so a locked price is refused here, in prepareEdit and
    // setData, not by the view.
    if (!isRowOpen(row) || !takesInput(column))
        return false;
    return !lockedColumnsNow().contains(column);
}

bool LineGridModel::prepareEdit(int row, int column)
{
    try {
        if (m_kind.isStockTake() && isRowOpen(row)) {
            // Loss kinds zero a blank counted cell and surplus kinds a blank book cell, so with a
            // loss a book of 10 typed alone reads as counted 0.
            const int zeroed = m_kind.code == DocumentKind::StockTakeLoss ? m_columns.counted : m_columns.book;
            if (isBlank(row, zeroed))
                setCell(row, zeroed, NoFlag);
        }
        return isEditable(row, column);
    } catch (const DatabaseError &error) {
        // A failing service query during the lock check refuses the edit.
        emit databaseFailed(error.message());
        return false;
    }
}

std::optional<QString> LineGridModel::checkLeftCode(int row)
{
    // This acts only when the code cell was the last one committed and is not blank. A known code
    // leaves everything alone; an unknown one is cleared and the message returned. A database
    // error leaves the code in place and returns no message.
    if (m_lastCommittedColumn != m_columns.code || !isDataCell(row, m_columns.code) || isBlank(row, m_columns.code))
        return std::nullopt;
    try {
        const QString code = cellText(row, m_columns.code).trimmed();
        if (m_services.material && m_services.material(code))
            return std::nullopt;
    } catch (const DatabaseError &error) {
        emit databaseFailed(error.message());
        return std::nullopt;
    }
    setCell(row, m_columns.code, QString());
    return unknownMaterialMessage();
}

bool LineGridModel::pickMaterial(int row, const QString &code)
{
    try {
        // Returns false only when the code cell is not editable; a database error during the fill
        // still returns true.
        if (!isEditable(row, m_columns.code))
            return false;
        setCell(row, m_columns.code, code.trimmed());
        fillRow(row);
    } catch (const DatabaseError &error) {
        emit databaseFailed(error.message());
    }
    return true;
}

void LineGridModel::fillMaterial(int row)
{
    // The totals row and out-of-range rows are ignored.
    if (row < 0 || row >= dataRowCount())
        return;
    try {
        fillRow(row);
    } catch (const DatabaseError &error) {
        emit databaseFailed(error.message());
    }
}

// --- Line rules ------------------------------------------------------------

bool LineGridModel::commitCell(int row, int column, const QString &typed)
{
    QString text = typed;
    if (m_columns.numbers.contains(column)) {
        const Decimal::Parsed parsed = Decimal::parseInput(typed);
        // Empty input commits empty text; text that does not parse is refused with the parser's
        // message.
        if (!parsed.empty && !parsed.value) {
            emit inputRefused(row, column, parsed.error);
            return false;
        }
        // 1.23456 rounds to 1.2346, which differs, so it is refused; 1.2345 is kept as typed.
        if (parsed.value && isQuantity(column) && parsed.value->rounded(QuantityPlaces) != *parsed.value) {
            emit inputRefused(row, column, QStringLiteral("数量最多保留4位小数"));
            return false;
        }
        // Accepted numbers are stored in plain form, whatever spelling was typed.
        text = parsed.value ? NumberText::plain(*parsed.value) : QString();
    } else if (column == m_columns.code) {
        text = typed.trimmed();
    }
    setCell(row, column, text);
    return true;
}

void LineGridModel::afterEdit(int row, int column)
{
    // checkLeftCode reads this later to know whether the cursor is leaving a code cell.
    m_lastCommittedColumn = column;
    markLinesChanged();
    // A row without a code gets no lookup and no amounts.
    if (isBlank(row, m_columns.code))
        return;
    if (column == m_columns.code) {
        // An unknown code waits for the cursor to leave the cell.
        if (m_services.material && m_services.material(cellText(row, m_columns.code).trimmed()))
            fillRow(row);
        return;
    }
    // The false flag keeps an amount whose factors are incomplete, so one typed by hand survives.
    computeAmounts(row, false);
}

void LineGridModel::fillRow(int row)
{
    const QString code = cellText(row, m_columns.code).trimmed();
    // A blank code skips the lookup, but computeAmounts still empties the amounts of a
    // non-stock-take row.
    if (!code.isEmpty()) {
        const std::optional<CodeLookup::Material> material =
            m_services.material ? m_services.material(code) : std::nullopt;
        // An unknown code empties name, spec, unit and item id, and writePrices then gets item id
        // 0.
        setCell(row, m_columns.name, material ? material->name : QString());
        setCell(row, m_columns.spec, material ? material->spec : QString());
        setCell(row, m_columns.unit, material ? material->unit : QString());
        setCell(row, m_columns.itemId, material ? QString::number(material->itemId) : QString());
        markLinesChanged();
        writePrices(row, material ? material->itemId : 0);
    }
    computeAmounts(row, true);
}

// The line price follows the kind's price source unless it is "0"; the
// sales issue's cost price has a source of its own, which its engine call reads.
void LineGridModel::writePrices(int row, int itemId)
{
    const bool sales = m_kind.grid == DocumentKind::GridLayout::Sales;
    const int linePrice = sales ? m_columns.salesPrice : m_columns.price;
    bool warehouseMissing = false;
    // A price source of "0" leaves the line price as typed; otherwise item id 0 or no price
    // service empties it.
    const QString source = m_services.priceSource ? m_services.priceSource() : m_slly;
    if (source != NoFlag) {
        if (itemId == 0 || !m_services.price)
            setCell(row, linePrice, QString());
        else
            writeSuggestion(row, linePrice, m_services.price(itemId), warehouseMissing);
    }
    // The cost price of a sales issue is rewritten whatever the line price source is.
    if (sales) {
        if (itemId == 0 || !m_services.costPrice)
            setCell(row, m_columns.price, QString());
        else
            writeSuggestion(row, m_columns.price, m_services.costPrice(itemId), warehouseMissing);
    }
    // One message is sent even when both prices lacked a warehouse.
    if (warehouseMissing)
        emit priceNeedsWarehouse(noWarehouseMessage());
}

void LineGridModel::writeSuggestion(int row, int column, const PriceEngine::Suggestion &suggestion,
                                    bool &warehouseMissing)
{
    using Outcome = PriceEngine::Suggestion::Outcome;
    // The cell starts from the empty text, so "no change" leaves it empty too.
    setCell(row, column, suggestion.outcome == Outcome::Price ? suggestion.text : QString());
    // Only the NoWarehouse outcome raises the flag; other non-price outcomes just leave the cell
    // empty.
    if (suggestion.outcome == Outcome::NoWarehouse)
        warehouseMissing = true;
}

// Quantity × price into each amount of the layout. A fill empties an amount
// whose factors are not all there; an edit leaves it as it was.
void LineGridModel::computeAmounts(int row, bool emptyWhenMissing)
{
    if (m_kind.isStockTake()) {
        computeStockTake(row);
        return;
    }
    QList<std::pair<int, int>> priceAndAmount = {{m_columns.price, m_columns.amount}};
    // The sales amount is computed before the cost amount, both from the same quantity; quantity 2
    // at price 3.5 gives the product of 2 and 3.5.
    if (m_kind.grid == DocumentKind::GridLayout::Sales)
        priceAndAmount.prepend({m_columns.salesPrice, m_columns.salesAmount});

    const bool hasCode = !isBlank(row, m_columns.code);
    const std::optional<Decimal> quantity = numberAt(row, m_columns.quantity);
    for (const auto &[priceColumn, amountColumn] : priceAndAmount) {
        const std::optional<Decimal> price = numberAt(row, priceColumn);
        // Without a code, quantity or price, the amount is left as it was on an edit, or emptied
        // on a fill.
        if (hasCode && quantity && price)
            setCell(row, amountColumn, NumberText::product(*quantity, *price));
        else if (emptyWhenMissing)
            setCell(row, amountColumn, QString());
    }
}

// Difference = counted − book (surplus) or book − counted (loss), an empty
// quantity counting as 0; amount = difference × price, empty without a price.
void LineGridModel::computeStockTake(int row)
{
    const Decimal book = numberAt(row, m_columns.book).value_or(Decimal());
    const Decimal counted = numberAt(row, m_columns.counted).value_or(Decimal());
    QString difference;
    try {
        // Loss: book 10, counted 7 gives 3; surplus: counted 12, book 10 gives 2. The difference
        // is written to 15 significant digits, and a DecimalError leaves both cells unchanged.
        difference = NumberText::significant15(m_kind.code == DocumentKind::StockTakeLoss ? book - counted
                                                                                           : counted - book);
    } catch (const DecimalError &) {
        return;
    }
    setCell(row, m_columns.quantity, difference);
    const std::optional<Decimal> price = numberAt(row, m_columns.price);
    // The amount is built from the written difference text, so it uses the same rounded figure the
    // cell shows.
    const std::optional<Decimal> quantity = Decimal::fromText(difference);
    setCell(row, m_columns.amount, price && quantity ? NumberText::product(*quantity, *price) : QString());
}

void LineGridModel::setCell(int row, int column, const QString &text)
{
    QString &cell = m_cells[row][column];
    // Unchanged text emits nothing and leaves the last filled row and the totals alone.
    if (cell == text)
        return;
    cell = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    // Only a code change can move the last filled row, so only that triggers the rescan.
    if (column == m_columns.code)
        updateLastFilledRow();
    // data() sums on each read, so only a signal is needed to show the new total.
    if (m_columns.totals.contains(column)) {
        const QModelIndex sum = index(totalsRow(), column);
        emit dataChanged(sum, sum, {Qt::DisplayRole, Qt::EditRole});
    }
}

std::optional<Decimal> LineGridModel::numberAt(int row, int column) const
{
    if (!isDataCell(row, column))
        return std::nullopt;
    return numberIn(m_cells.at(row).at(column));
}

bool LineGridModel::isBlank(int row, int column) const
{
    return cellText(row, column).trimmed().isEmpty();
}

void LineGridModel::markLinesChanged()
{
    m_lineChanged = true;
    emit linesChanged();
}

void LineGridModel::updateLastFilledRow()
{
    // The scan runs from the bottom up; an all-blank grid gives -1, so lines() returns nothing and
    // only row 0 is open.
    m_lastFilledRow = -1;
    for (int row = dataRowCount() - 1; row >= 0; --row) {
        if (!isBlank(row, m_columns.code)) {
            m_lastFilledRow = row;
            return;
        }
    }
}

void LineGridModel::notifyTotals()
{
    emit dataChanged(index(totalsRow(), 0), index(totalsRow(), m_columns.count - 1), {Qt::DisplayRole, Qt::EditRole});
}

// --- Whole grid ------------------------------------------------------------

QStringList LineGridModel::emptyRow() const
{
    QStringList row;
    row.reserve(m_columns.count);
    for (int column = 0; column < m_columns.count; ++column)
        row.append(QString());
    return row;
}

void LineGridModel::resetRows(int dataRows)
{
    // The row-tracking state is cleared as well, since no code is left.
    beginResetModel();
    m_cells.clear();
    for (int row = 0; row < dataRows; ++row)
        m_cells.append(emptyRow());
    m_lastFilledRow = -1;
    m_lastCommittedColumn = -1;
    endResetModel();
}

void LineGridModel::insertRowAbove(int row)
{
    insertRows(row, 1);
}

void LineGridModel::clearAll()
{
    resetRows(InitialDataRows);
}

void LineGridModel::load(const QList<DocumentDraft::Line> &lines)
{
    const int count = int(lines.size());
    beginResetModel();
    m_cells.clear();
    // A loaded grid keeps one blank row after its lines but never has fewer than InitialDataRows;
    // 30 lines give 31 rows whenever 31 exceeds InitialDataRows.
    const int dataRows = count + 1 > InitialDataRows ? count + 1 : InitialDataRows;
    for (int row = 0; row < dataRows; ++row)
        m_cells.append(emptyRow());
    const Columns &c = m_columns;
    for (int row = 0; row < count; ++row) {
        const DocumentDraft::Line &line = lines.at(row);
        QStringList &cells = m_cells[row];
        // Cells are written directly, so no per-cell signals fire inside the reset; the rescan
        // after this loop sets the last filled row.
        cells[c.code] = line.code;
        cells[c.name] = line.name;
        cells[c.spec] = line.spec;
        cells[c.unit] = line.unit;
        // Item id 0 is shown as an empty cell.
        cells[c.itemId] = line.itemId != 0 ? QString::number(line.itemId) : QString();
        cells[c.quantity] = line.quantity;
        cells[c.price] = line.price;
        cells[c.amount] = line.amount;
        cells[c.note] = line.note;
        if (c.salesPrice >= 0) {
            cells[c.salesPrice] = line.salesPrice;
            cells[c.salesAmount] = line.salesAmount;
        }
        if (c.book >= 0) {
            cells[c.book] = line.book;
            cells[c.counted] = line.counted;
        }
    }
    updateLastFilledRow();
    m_lastCommittedColumn = -1;
    // A freshly loaded grid counts as unchanged.
    m_lineChanged = false;
    endResetModel();
}

QList<DocumentDraft::Line> LineGridModel::lines() const
{
    const Columns &c = m_columns;
    QList<DocumentDraft::Line> result;
    // Rows up to the last filled code are returned, blank ones between them included; rows below
    // are dropped even when they hold other text.
    for (int row = 0; row <= m_lastFilledRow; ++row) {
        const QStringList &cells = m_cells.at(row);
        DocumentDraft::Line line;
        line.code = cells.at(c.code);
        line.name = cells.at(c.name);
        line.spec = cells.at(c.spec);
        line.unit = cells.at(c.unit);
        // An empty item id cell reads as 0.
        line.itemId = cells.at(c.itemId).toInt();
        line.quantity = cells.at(c.quantity);
        line.price = cells.at(c.price);
        line.amount = cells.at(c.amount);
        line.note = cells.at(c.note);
        if (c.salesPrice >= 0) {
            line.salesPrice = cells.at(c.salesPrice);
            line.salesAmount = cells.at(c.salesAmount);
        }
        if (c.book >= 0) {
            line.book = cells.at(c.book);
            line.counted = cells.at(c.counted);
        }
        result.append(line);
    }
    return result;
}

// --- QAbstractTableModel ---------------------------------------------------

int LineGridModel::rowCount(const QModelIndex &parent) const
{
    // Data rows plus the totals row.
    return parent.isValid() ? 0 : dataRowCount() + 1;
}

int LineGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.count;
}

QVariant LineGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() > totalsRow() || index.column() >= m_columns.count)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    const bool totals = row == totalsRow();
    const bool number = m_columns.numbers.contains(column);

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole: {
        // The totals row shows a sum only in totals columns, in plain form for editing and grid
        // form for display.
        if (column == 0)
            return totals ? QStringLiteral("合计") : QString::number(row + 1);
        if (totals) {
            if (!m_columns.totals.contains(column))
                return QString();
            const std::optional<Decimal> sum = total(column);
            if (!sum)
                return QString();
            return role == Qt::EditRole ? NumberText::plain(*sum) : NumberText::grid(*sum);
        }
        const QString &text = m_cells.at(row).at(column);
        // Editing sees the raw text; display reformats numbers that parse and shows anything else
        // as stored.
        if (role == Qt::EditRole || !number)
            return text;
        const std::optional<Decimal> value = numberIn(text);
        return value ? NumberText::grid(*value) : text;
    }
    case Qt::TextAlignmentRole:
        if (number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (column == 0)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return m_red ? QVariant(QBrush(Qt::red)) : QVariant();
    case Qt::BackgroundRole:
        // The totals row and the row-number column get the button colour, shaded columns the
        // tool-tip base colour; the shading is worked out again on each call.
        if (totals || column == 0)
            return QBrush(paletteColour(QPalette::Button, QColor(240, 240, 240)));
        if (shadedColumns().contains(column))
            return QBrush(paletteColour(QPalette::ToolTipBase, QColor(255, 255, 220)));
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant LineGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.count)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.titles.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return QVariant();
}

Qt::ItemFlags LineGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The lock check is left out here; see isEditable.
    if (isRowOpen(index.row()) && takesInput(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool LineGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The totals row and out-of-range cells are refused before any rule runs.
    if (role != Qt::EditRole || !index.isValid() || !isDataCell(index.row(), index.column()))
        return false;
    const int row = index.row();
    const int column = index.column();
    try {
        // Returns false when the cell is closed or locked or the input is refused. A DatabaseError
        // from any step is reported through databaseFailed, and the call still returns true.
        if (!isEditable(row, column) || !commitCell(row, column, value.toString()))
            return false;
        afterEdit(row, column);
    } catch (const DatabaseError &error) {
        emit databaseFailed(error.message());
    }
    return true;
}

bool LineGridModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // row may equal dataRowCount, which adds rows just above the totals row.
    if (parent.isValid() || count < 1 || row < 0 || row > dataRowCount())
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_cells.insert(row, emptyRow());
    // Inserted blank rows shift the filled rows below them, so the last filled row is scanned
    // again.
    updateLastFilledRow();
    endInsertRows();
    return true;
}

bool LineGridModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count < 1 || row < 0 || row + count > dataRowCount())
        return false;
    // The grid keeps one data row to type into.
    const int removed = std::min(count, dataRowCount() - 1);
    // When every data row is asked for, one fewer is removed. With 3 rows, removing rows 0 to 2
    // removes rows 0 and 1, then clears the former row 2, now row 0.
    if (removed > 0) {
        beginRemoveRows(QModelIndex(), row, row + removed - 1);
        m_cells.remove(row, removed);
        updateLastFilledRow();
        endRemoveRows();
    }
    if (removed < count) {
        // Column 0 is the computed row number, so clearing starts at column 1.
        for (int column = 1; column < m_columns.count; ++column)
            setCell(0, column, QString());
    }
    // The removed rows no longer count toward the sums, so the totals are refreshed.
    notifyTotals();
    markLinesChanged();
    return true;
}
