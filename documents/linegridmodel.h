#pragma once

#include "documents/codelookup.h"
#include "documents/documentdraft.h"
#include "documents/documentkind.h"
#include "documents/priceengine.h"

#include <QAbstractTableModel>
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
class LineGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Column numbers of the three layouts.
    struct Columns
    {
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
        QList<int> totals;    // summed in the totals row
        QList<int> numbers;   // typed through a number editor, shown "%8.2n"
        QList<int> hidden;    // never shown
        QStringList titles;   // column 0 … count-1
        static Columns forLayout(DocumentKind::GridLayout layout, int kindCode);
    };

    // What the model asks the database; the window wires real stores, a
    // test may wire the same stores on its own database.
    struct Services
    {
        std::function<std::optional<CodeLookup::Material>(const QString &code)> material;
        // Suggested line price and (sales issue) cost price of a material,
        // for the warehouse now in the header.
        std::function<PriceEngine::Suggestion(int itemId)> price;
        std::function<PriceEngine::Suggestion(int itemId)> costPrice;
        // djxg / cbdjxg as stored now ("0": the price may be changed by hand).
        std::function<QString()> priceChangeable;
        std::function<QString()> costPriceChangeable;
    };

    static constexpr int InitialGridRows = 30; // title, 28 data rows, totals

    LineGridModel(const DocumentKind &kind, QObject *parent = nullptr);
    …
};
