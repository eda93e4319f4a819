#pragma once

#include "data/decimal.h"
#include "documents/codelookup.h"
#include "documents/documentdraft.h"
#include "documents/documentkind.h"
#include "documents/priceengine.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// The lines of a document window as a table model, with every rule of the
// grid and no widget: which cells take input, the material fill with its
// suggested price, amounts and totals, row numbers, inserting and deleting
// rows, and loading a stored document's lines.
//
// Model rows are the grid's data rows (grid row r is model row r-1) and one
// totals row at the end ("合计"). Columns are numbered as the clerk's grid
// numbers them: 0 行次, 1 物料代码, 2 名称, 3 规格, 4 单位, then by layout
// (DocumentKind::GridLayout), the material id in 11. The header row shows the
// titles.
//
// Number cells hold exact text ("3.3", never a double); DisplayRole shows
// them with two places and digit grouping, EditRole gives the exact text.
// No public method throws: a database failure inside a grid rule is reported
// through databaseFailed() and the action is left undone.
class LineGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Column numbers of the three layouts.
    struct Columns
    {
        int code = 1;
        int name = 2;
        int spec = 3;
        int unit = 4;
        int quantity = 5;     // FQty (stock-take: the difference, 7)
        int price = 6;        // FPrice (sales issue: 成本单价 8; stock-take 8)
        int amount = 7;       // FAmount (sales issue 9; stock-take 9)
        int note = 8;         // FNote (sales issue and stock-take 10)
        int salesPrice = -1;  // sales issue: 6
        int salesAmount = -1; // sales issue: 7
        int book = -1;        // stock-take: 5
        int counted = -1;     // stock-take: 6
        int itemId = 11;
        int count = 12;       // sales issue 13
        QList<int> totals;       // summed in the totals row
        QList<int> numbers;      // hold numbers, shown "%8.2n"
        QList<int> numberInputs; // typed through a number editor
        QList<int> hidden;       // never shown
        QStringList titles;      // column 0 … count-1
        static Columns forLayout(DocumentKind::GridLayout layout, int kindCode);
    };

    // What the model asks the database; the window wires real stores, a
    // test may wire the same stores on its own database. A missing function
    // counts as "nothing found" (and, for the two flags, as the flag read
    // when the window was shown).
    struct Services
    {
        std::function<std::optional<CodeLookup::Material>(const QString &code)> material;
        // slly as stored now: it gates every price suggestion, so that a
        // change in 单据价格 counts from the next material on.
        std::function<QString()> priceSource;
        // Suggested line price and (sales issue) cost price of a material,
        // for the warehouse now in the header.
        std::function<PriceEngine::Suggestion(int itemId)> price;
        std::function<PriceEngine::Suggestion(int itemId)> costPrice;
        // djxg / cbdjxg as stored now ("0": the price may be changed by hand).
        std::function<QString()> priceChangeable;
        std::function<QString()> costPriceChangeable;
    };

    static constexpr int InitialGridRows = 30; // title, 28 data rows, totals
    static constexpr int InitialDataRows = InitialGridRows - 2;

    explicit LineGridModel(const DocumentKind &kind, QObject *parent = nullptr);

    const DocumentKind &kind() const { return m_kind; }
    const Columns &columns() const { return m_columns; }

    // --- Wiring, and the window's state the rules depend on --------------
    void setServices(Services services);
    // slly, djxg and (sales issue) cbdjxg as read when the window was shown:
    // slly gates the price lock (and the suggestion when no priceSource is
    // wired), the shown flags decide the shading.
    void setKindSettings(const QString &slly, const QString &djxgShown, const QString &cbdjxgShown = QString());
    // False while 保存 is disabled: nothing can be edited.
    void setEditingAllowed(bool allowed);
    bool editingAllowed() const { return m_editingAllowed; }
    // A red document: every cell's text red.
    void setRed(bool red);
    bool isRed() const { return m_red; }

    // --- Rows --------------------------------------------------------------
    int dataRowCount() const { return int(m_cells.size()); }
    int totalsRow() const { return dataRowCount(); }
    // The clerk's grid: title row, data rows, totals row.
    int gridRowCount() const { return dataRowCount() + 2; }
    // Model row of the last line whose code, trimmed, is not empty; -1 when none.
    int lastFilledRow() const { return m_lastFilledRow; }
    // The exact text of a cell ("" outside the data rows).
    QString cellText(int row, int column) const;
    // The sum of a column over all data rows, exact to ten places; none
    // when it overflows.
    std::optional<Decimal> total(int column) const;

    // --- Editing -----------------------------------------------------------
    // The full rule: editing allowed, a data row no further than one below
    // the last filled row, a column that takes input, and a price column
    // not locked by the kind's settings (djxg / cbdjxg asked afresh).
    bool isEditable(int row, int column) const;
    // Call when the clerk starts editing a cell: answers isEditable() and,
    // on the stock-take kinds, first writes "0" into an empty book quantity
    // (surplus) or counted quantity (loss) of an editable row.
    bool prepareEdit(int row, int column);
    // Call when the cursor leaves a cell of `row`. When the last committed
    // cell was a code and that code is unknown, the code is emptied and the
    // message "查无些物料" comes back: show it and put the cursor on the
    // code column of `row`.
    std::optional<QString> checkLeftCode(int row);
    // The material picker's choice: writes the code into `row` and fills
    // the line as a typed known code does. False when the cell is not editable.
    bool pickMaterial(int row, const QString &code);
    // Fills `row` from its code: name, size and model, unit, id, suggested
    // price(s) unless the price source is "0", amount(s), difference.
    void fillMaterial(int row);

    // --- Whole grid --------------------------------------------------------
    // 插入: one empty row above `row` (the totals row appends one).
    void insertRowAbove(int row);
    // 删除 is removeRow(row): the lines count as changed; the last data row
    // is emptied rather than removed.
    // 新增: every cell emptied, the grid back to its opening size.
    void clearAll();
    // A stored document's lines, texts as stored; n lines give n + 1 data
    // rows when n + 1 > 28, else 28. Lines count as unchanged afterwards.
    void load(const QList<DocumentDraft::Line> &lines);
    // Rows 0 … lastFilledRow(), empty rows between included as empty lines.
    QList<DocumentDraft::Line> lines() const;

    // Set by every committed cell, material fill and row deletion.
    bool lineChanged() const { return m_lineChanged; }
    void resetLineChanged() { m_lineChanged = false; }

    // --- QAbstractTableModel -----------------------------------------------
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // ItemIsEditable by every rule but the price lock, which costs a query
    // and is asked in isEditable() when an edit starts and when it commits.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // EditRole on a data cell is the clerk committing it: number cells
    // refuse what is not a number, quantity cells a fifth decimal
    // ("数量最多保留4位小数", inputRefused), then the line rules run.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

signals:
    // A line was edited, filled or deleted (lineChanged() is now true).
    void linesChanged();
    // Typed text that is not a number; the cell kept its value.
    void inputRefused(int row, int column, const QString &message);
    // The price source needs a warehouse and the header has none ("没有选择仓库！").
    void priceNeedsWarehouse(const QString &message);
    // A look-up failed in the database; the action was left undone.
    void databaseFailed(const QString &message);

private:
    bool isDataCell(int row, int column) const;
    bool isQuantity(int column) const;
    bool isRowOpen(int row) const;
    bool takesInput(int column) const;
    QList<int> lockedColumns(const QString &djxg, const QString &cbdjxg) const;
    QList<int> lockedColumnsNow() const;
    QList<int> shadedColumns() const;
    bool commitCell(int row, int column, const QString &text);
    void afterEdit(int row, int column);
    void fillRow(int row);
    void writePrices(int row, int itemId);
    void writeSuggestion(int row, int column, const PriceEngine::Suggestion &suggestion, bool &warehouseMissing);
    void computeAmounts(int row, bool emptyWhenMissing);
    void computeStockTake(int row);
    void setCell(int row, int column, const QString &text);
    std::optional<Decimal> numberAt(int row, int column) const;
    bool isBlank(int row, int column) const;
    void markLinesChanged();
    void updateLastFilledRow();
    void notifyTotals();
    void resetRows(int dataRows);
    QStringList emptyRow() const;

    DocumentKind m_kind;
    Columns m_columns;
    Services m_services;
    QList<QStringList> m_cells;
    QString m_slly;
    QString m_djxgShown;
    QString m_cbdjxgShown;
    bool m_editingAllowed = true;
    bool m_red = false;
    bool m_lineChanged = false;
    int m_lastFilledRow = -1;
    int m_lastCommittedColumn = -1;
};
