/*
 * Drives LineGridModel, the grid of document lines, through its Services seam. Catalogue answers
 * the material, price and flag lookups from in-memory maps. Grid wires one kind's model to it and
 * commits cells through setData as a clerk's edits would. Most tests type into cells and read back
 * raw cell text, display text and totals, while the flags in the catalogue are changed between
 * steps to show which settings are snapshots and which are read again at each check. One test puts
 * the model behind NumberCellDelegate in a shown QTableView. The last test wires the same seam to
 * CodeLookup, PriceEngine and DocumentSettingsStore on real SQLite and PostgreSQL databases.
 */
#include "data/sqlexec.h"
#include "documents/codelookup.h"
#include "documents/documentkind.h"
#include "documents/documentsettingsstore.h"
#include "documents/linegridmodel.h"
#include "documents/numbercelldelegate.h"
#include "documents/priceengine.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QLineEdit>
#include <QMap>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using Outcome = PriceEngine::Suggestion::Outcome;
using Line = DocumentDraft::Line;

namespace {

// Codes and ids shared by the catalogue and the assertions; after a fill, the item id shows up in
// column 11.
const QString Screw = QStringLiteral("01.001");
const QString Nut = QStringLiteral("01.002");
constexpr int ScrewId = 7;
constexpr int NutId = 8;

// What the grid asks the database, answered from memory: the model's own
// seam, so that the grid rules can be driven case by case.
struct Catalogue
{
    // Keyed by code; services() answers nullopt for a code not in the map, which is how the
    // unknown-code tests arise.
    QMap<QString, CodeLookup::Material> materials = {
        {Screw, {ScrewId, Screw, QStringLiteral("螺丝"), QStringLiteral("M3×8"), QStringLiteral("个")}},
        {Nut, {NutId, Nut, QStringLiteral("螺母"), QStringLiteral("M3"), QStringLiteral("个")}},
    };
    // Suggested prices by item id; an id missing from the map yields a default-constructed
    // Suggestion through QMap::value.
    QMap<int, PriceEngine::Suggestion> prices = {{ScrewId, {Outcome::Price, QStringLiteral("1.1")}},
                                                 {NutId, {Outcome::Price, QStringLiteral("2")}}};
    // The nut has a Price outcome with empty text, so a cost-price fill for it empties the cost
    // price.
    QMap<int, PriceEngine::Suggestion> costPrices = {{ScrewId, {Outcome::Price, QStringLiteral("0.8")}},
                                                     {NutId, {Outcome::Price, QString()}}};
    // Flag texts are handed back as stored here on each call; tests change them after the grid is
    // built to see whether the model asks again or uses the values from setKindSettings.
    QString slly = QStringLiteral("1");
    QString djxg = QStringLiteral("0");
    QString cbdjxg = QStringLiteral("0");
    // Counts every call to either changeable flag, so a test can prove the model queries at each
    // check.
    int flagReads = 0;

    // The lambdas capture this, so the Catalogue must outlive the model's use of them; Grid owns
    // both and forbids copying for that reason.
    LineGridModel::Services services()
    {
        LineGridModel::Services services;
        services.material = [this](const QString &code) -> std::optional<CodeLookup::Material> {
            const auto found = materials.constFind(code);
            return found == materials.cend() ? std::nullopt : std::optional(*found);
        };
        services.priceSource = [this] { return slly; };
        services.price = [this](int itemId) { return prices.value(itemId); };
        services.costPrice = [this](int itemId) { return costPrices.value(itemId); };
        services.priceChangeable = [this] {
            ++flagReads;
            return djxg;
        };
        services.costPriceChangeable = [this] {
            ++flagReads;
            return cbdjxg;
        };
        return services;
    }
};

// A grid of one kind over the catalogue, with the kind's price source
// (slly) and the flags it read when shown.
struct Grid
{
    // catalogue is declared before model, so it is already built when its flags are set here; the
    // same flags go to the catalogue, for later queries, and to setKindSettings, as the values in
    // force when the window was shown.
    explicit Grid(int kindCode, const QString &slly = QStringLiteral("1"), const QString &djxg = QStringLiteral("0"),
                  const QString &cbdjxg = QStringLiteral("0"))
        : model(*DocumentKind::forCode(kindCode))
    {
        catalogue.slly = slly;
        catalogue.djxg = djxg;
        catalogue.cbdjxg = cbdjxg;
        model.setServices(catalogue.services());
        model.setKindSettings(slly, djxg, cbdjxg);
    }
    // Copying would leave the copied model's services pointing at the old catalogue.
    Grid(const Grid &) = delete;
    Grid &operator=(const Grid &) = delete;

    // The clerk commits a cell.
    bool type(int row, int column, const QString &text) { return model.setData(model.index(row, column), text); }
    // Raw stored text, e.g. "3.3", while shown gives the display text, e.g. "3.30".
    QString text(int row, int column) const { return model.cellText(row, column); }
    QString shown(int row, int column) const { return model.index(row, column).data().toString(); }
    QString totalShown(int column) const { return model.index(model.totalsRow(), column).data().toString(); }

    Catalogue catalogue;
    LineGridModel model;
};

// Price is fixed at 10, but the amount is passed in and load keeps it as given: quantities 1, 2, 3
// with amounts 10.5, 20, 1000 total 1,030.50, not 60.
Line line(const QString &code, const QString &quantity, const QString &amount)
{
    Line result;
    result.code = code;
    result.name = code + QStringLiteral("名");
    result.itemId = 100;
    result.quantity = quantity;
    result.price = QStringLiteral("10");
    result.amount = amount;
    return result;
}

// Line i has code Li, quantity i and amount 10·i, so two lines total 3 and 30.
QList<Line> linesNumbered(int count)
{
    QList<Line> lines;
    for (int i = 1; i <= count; ++i)
        lines << line(QStringLiteral("L%1").arg(i), QString::number(i), QString::number(i * 10));
    return lines;
}

QStringList codes(const QList<Line> &lines)
{
    QStringList result;
    for (const Line &line : lines)
        result << line.code;
    return result;
}

QList<int> editableColumns(const LineGridModel &model, int row)
{
    QList<int> columns;
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.isEditable(row, column))
            columns << column;
    }
    return columns;
}

// Starts at column 1 to skip the row number, and skips hidden columns; any BackgroundRole value
// counts as shaded.
QList<int> shadedColumns(const LineGridModel &model, int row)
{
    QList<int> columns;
    for (int column = 1; column < model.columnCount(); ++column) {
        if (!model.columns().hidden.contains(column) && model.index(row, column).data(Qt::BackgroundRole).isValid())
            columns << column;
    }
    return columns;
}

// The expected shading: every visible data column not in excluded.
QList<int> visibleColumnsExcept(const LineGridModel &model, const QList<int> &excluded)
{
    QList<int> columns;
    for (int column = 1; column < model.columnCount(); ++column) {
        if (!model.columns().hidden.contains(column) && !excluded.contains(column))
            columns << column;
    }
    return columns;
}

} // namespace

class TestLineGridModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsOpenOneBelowTheLastLine_data();
    void rowsOpenOneBelowTheLastLine();
    void readOnlyColumnsFollowTheKindSettings_data();
    void readOnlyColumnsFollowTheKindSettings();
    void priceLockIsAskedAtEachCheck();
    void titlesOfTheLayouts_data();
    void titlesOfTheLayouts();
    void knownCodeFillsTheLine();
    void suggestedPriceOutcomes_data();
    void suggestedPriceOutcomes();
    void priceSourceIsReadAtEachSuggestion();
    void quantityTakesFourDecimals_data();
    void quantityTakesFourDecimals();
    void amountIsQuantityTimesPrice_data();
    void amountIsQuantityTimesPrice();
    void emptiedFactorKeepsTheAmountUntilTheNextFill();
    void unknownCodeIsEmptiedWhenLeft();
    void textThatIsNoNumberIsRefused_data();
    void textThatIsNoNumberIsRefused();
    void totalsAndRowNumbersFollowInsertAndDelete();
    void deletingTheOnlyLoadedLineChangesTheLines();
    void loadSizesTheGrid_data();
    void loadSizesTheGrid();
    void loadLeavesNoTraceOfTheLastDocument();
    void stockTakeDifferenceAndAmount_data();
    void stockTakeDifferenceAndAmount();
    void stockTakeEditStartsFromZero_data();
    void stockTakeEditStartsFromZero();
    void salesAmountsUnderThePriceLocks();
    void redDocumentShowsRedText();
    void editorOpensOnlyWhereTheModelAllows();
    void salesLineFromTheDatabase_data();
    void salesLineFromTheDatabase();
};

void TestLineGridModel::rowsOpenOneBelowTheLastLine_data()
{
    QTest::addColumn<int>("filledLines");
    QTest::addColumn<bool>("editingAllowed");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("editable");
    QTest::newRow("empty grid, first row") << 0 << true << 0 << true;
    QTest::newRow("empty grid, third row") << 0 << true << 2 << false;
    QTest::newRow("one line, second row") << 1 << true << 1 << true;
    QTest::newRow("one line, third row") << 1 << true << 2 << false;
    QTest::newRow("one line, its own row") << 1 << true << 0 << true;
    QTest::newRow("save disabled") << 1 << false << 0 << false;
    // The lines are typed, not loaded, and typing into all 28 data rows of a fresh grid adds no
    // row: row 28 is the totals row and stays closed.
    QTest::newRow("totals row") << 28 << true << 28 << false;
}

void TestLineGridModel::rowsOpenOneBelowTheLastLine()
{
    QFETCH(int, filledLines);
    QFETCH(bool, editingAllowed);
    QFETCH(int, row);
    QFETCH(bool, editable);

    Grid grid(DocumentKind::PurchaseReceipt);
    for (int i = 0; i < filledLines; ++i)
        QVERIFY(grid.type(i, 1, Screw));
    // With editing switched off, even a filled row is closed.
    grid.model.setEditingAllowed(editingAllowed);

    const QModelIndex code = grid.model.index(row, 1);
    // isEditable, flags and setData must agree here; a refused setData leaves the code cell
    // without the nut's code.
    QCOMPARE(grid.model.isEditable(row, 1), editable);
    QCOMPARE(grid.model.flags(code).testFlag(Qt::ItemIsEditable), editable);
    QCOMPARE(grid.model.setData(code, Nut), editable);
    QCOMPARE(grid.text(row, 1) == Nut, editable);
}

void TestLineGridModel::readOnlyColumnsFollowTheKindSettings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("slly");
    QTest::addColumn<QString>("djxg");
    QTest::addColumn<QString>("cbdjxg");
    QTest::addColumn<QList<int>>("editable");

    using Kind = DocumentKind;
    // A lock only matters with a price source: slly "0" keeps price column 6 open despite djxg
    // "1", while slly "99" with djxg "1" closes it. On sales issues an empty flag counts as a
    // lock, and columns 6 and 8 are the sales and cost prices. On stock takes 8 is the price, and
    // 9, the amount, is never open.
    QTest::newRow("no price source") << int(Kind::PurchaseReceipt) << "0" << "1" << "" << QList<int>{1, 5, 6, 8};
    QTest::newRow("source, price may change") << int(Kind::ProductReceipt) << "2" << "0" << "" << QList<int>{1, 5, 6, 8};
    QTest::newRow("source, price locked") << int(Kind::OtherIssue) << "99" << "1" << "" << QList<int>{1, 5, 8};
    QTest::newRow("sales: both free") << int(Kind::SalesIssue) << "1" << "0" << "0" << QList<int>{1, 5, 6, 8, 10};
    QTest::newRow("sales: sales price locked") << int(Kind::SalesIssue) << "1" << "1" << "0" << QList<int>{1, 5, 8, 10};
    QTest::newRow("sales: cost price locked") << int(Kind::SalesIssue) << "1" << "0" << "1" << QList<int>{1, 5, 6, 10};
    QTest::newRow("sales: both locked") << int(Kind::SalesIssue) << "0" << "1" << "1" << QList<int>{1, 5, 10};
    QTest::newRow("sales: unknown flag locks both") << int(Kind::SalesIssue) << "1" << "" << "0" << QList<int>{1, 5, 10};
    QTest::newRow("surplus, price locked") << int(Kind::StockTakeSurplus) << "2" << "1" << "" << QList<int>{1, 5, 6, 7, 10};
    QTest::newRow("loss, no price source") << int(Kind::StockTakeLoss) << "0" << "1" << "" << QList<int>{1, 5, 6, 7, 8, 10};
}

void TestLineGridModel::readOnlyColumnsFollowTheKindSettings()
{
    QFETCH(int, kind);
    QFETCH(QString, slly);
    QFETCH(QString, djxg);
    QFETCH(QString, cbdjxg);
    QFETCH(QList<int>, editable);

    Grid grid(kind, slly, djxg, cbdjxg);
    QCOMPARE(editableColumns(grid.model, 0), editable);
    // Shading follows the flags given at construction and is the exact complement of the open
    // columns.
    QCOMPARE(shadedColumns(grid.model, 0), visibleColumnsExcept(grid.model, editable));
    // Shading belongs to the data rows, whatever their state.
    QCOMPARE(shadedColumns(grid.model, 20), visibleColumnsExcept(grid.model, editable));
    // Every shaded column also refuses input, with the flags still as constructed.
    for (int column : visibleColumnsExcept(grid.model, editable))
        QVERIFY2(!grid.type(0, column, QStringLiteral("5")), qPrintable(QString::number(column)));
}

void TestLineGridModel::priceLockIsAskedAtEachCheck()
{
    // Locked and shaded when the window was shown, allowed since.
    Grid grid(DocumentKind::PurchaseReceipt, QStringLiteral("2"), QStringLiteral("1"));
    // The snapshot said locked, and it still decides the shading below, but the catalogue now
    // allows changes.
    grid.catalogue.djxg = QStringLiteral("0");
    QVERIFY(shadedColumns(grid.model, 0).contains(6));

    const int before = grid.catalogue.flagReads;
    // Each isEditable call reads the flag again, so two calls add two reads.
    QVERIFY(grid.model.isEditable(0, 6));
    QVERIFY(grid.model.isEditable(0, 6));
    QCOMPARE(grid.catalogue.flagReads, before + 2);

    grid.catalogue.djxg = QStringLiteral("1");
    // setData checks the flag as stored now, so the price cell refuses input.
    QVERIFY(!grid.type(0, 6, QStringLiteral("3")));
    QVERIFY(grid.model.flags(grid.model.index(0, 6)).testFlag(Qt::ItemIsEditable)); // flags() never queries
}

void TestLineGridModel::titlesOfTheLayouts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("titles");
    // Row number, code, name, specification and unit lead every layout; trailing empty titles are
    // untitled columns, such as 11 where a fill puts the item id.
    const QStringList leading = {"行次", "物料代码", "物料名称", "规格", "单位"};
    QTest::newRow("purchase receipt") << int(DocumentKind::PurchaseReceipt)
                                      << leading + QStringList{"数量", "单价", "金额", "备注", "", "", ""};
    QTest::newRow("sales issue") << int(DocumentKind::SalesIssue)
                                 << leading
                                        + QStringList{"数量", "销售单价", "销售金额", "成本单价", "成本金额", "备注", "", ""};
    QTest::newRow("surplus") << int(DocumentKind::StockTakeSurplus)
                             << leading + QStringList{"帐存数量", "实存数量", "盘盈数量", "单价", "金额", "备注", ""};
    QTest::newRow("loss") << int(DocumentKind::StockTakeLoss)
                          << leading + QStringList{"帐存数量", "实存数量", "盘亏数量", "单价", "金额", "备注", ""};
}

void TestLineGridModel::titlesOfTheLayouts()
{
    QFETCH(int, kind);
    QFETCH(QStringList, titles);
    Grid grid(kind);
    QStringList shown;
    for (int column = 0; column < grid.model.columnCount(); ++column) {
        shown << grid.model.headerData(column, Qt::Horizontal).toString();
        QCOMPARE(grid.model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignCenter);
    }
    QCOMPARE(shown, titles);
    // The totals row labels itself in column 0.
    QCOMPARE(grid.model.index(grid.model.totalsRow(), 0).data().toString(), QStringLiteral("合计"));
}

void TestLineGridModel::knownCodeFillsTheLine()
{
    Grid grid(DocumentKind::PurchaseReceipt);
    QSignalSpy changed(&grid.model, &LineGridModel::linesChanged);

    QVERIFY(grid.type(0, 1, Screw));
    QCOMPARE(grid.text(0, 2), QStringLiteral("螺丝"));
    QCOMPARE(grid.text(0, 3), QStringLiteral("M3×8"));
    QCOMPARE(grid.text(0, 4), QStringLiteral("个"));
    // The fill stores the item id in column 11 and suggests the screw's price of 1.1 in column 6.
    QCOMPARE(grid.text(0, 11), QString::number(ScrewId));
    QCOMPARE(grid.text(0, 6), QStringLiteral("1.1"));
    QCOMPARE(grid.text(0, 7), QString()); // no quantity yet
    QVERIFY(grid.model.lineChanged());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(grid.model.lastFilledRow(), 0);
    // A known code leaves checkLeftCode nothing to report.
    QVERIFY(!grid.model.checkLeftCode(0));

    // The picker fills the row it is given in the same way.
    QVERIFY(grid.model.pickMaterial(1, Nut));
    QCOMPARE(grid.text(1, 2), QStringLiteral("螺母"));
    QCOMPARE(grid.text(1, 6), QStringLiteral("2"));
    // pickMaterial fills only an open row: row 1 is just below the last line, row 3 is not.
    QVERIFY(!grid.model.pickMaterial(3, Nut));
}

void TestLineGridModel::suggestedPriceOutcomes_data()
{
    QTest::addColumn<QString>("slly");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("warehouseMessages");
    // Quantity 3 and price 2 are typed first. A Price outcome of ".5" replaces the price and gives
    // 3 × .5 = 1.5. An empty Price outcome empties both price and amount. With slly "0" the
    // suggestion is ignored and the typed 2 gives 3 × 2 = 6. NoWarehouse emits priceNeedsWarehouse
    // once.
    QTest::newRow("suggested") << "1" << int(Outcome::Price) << ".5" << ".5" << "1.5" << 0;
    QTest::newRow("source gives none") << "1" << int(Outcome::Price) << "" << "" << "" << 0;
    QTest::newRow("engine keeps the value") << "99" << int(Outcome::NoChange) << "9" << "" << "" << 0;
    QTest::newRow("average without warehouse") << "99" << int(Outcome::NoWarehouse) << "" << "" << "" << 1;
    QTest::newRow("no price source") << "0" << int(Outcome::Price) << "5" << "2" << "6" << 0;
}

void TestLineGridModel::suggestedPriceOutcomes()
{
    QFETCH(QString, slly);
    QFETCH(int, outcome);
    QFETCH(QString, suggestion);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(int, warehouseMessages);

    // ProductionIssue with the default flag "0", so the price column accepts the typed 2.
    Grid grid(DocumentKind::ProductionIssue, slly);
    grid.catalogue.prices[ScrewId] = {Outcome(outcome), suggestion};
    QSignalSpy noWarehouse(&grid.model, &LineGridModel::priceNeedsWarehouse);
    // Quantity and price typed before the code: the fill decides what stays.
    QVERIFY(grid.type(0, 5, QStringLiteral("3")));
    QVERIFY(grid.type(0, 6, QStringLiteral("2")));
    QVERIFY(grid.type(0, 1, Screw));

    QCOMPARE(grid.text(0, 6), price);
    QCOMPARE(grid.text(0, 7), amount);
    QCOMPARE(noWarehouse.size(), warehouseMessages);
    if (warehouseMessages > 0)
        QCOMPARE(noWarehouse.first().first().toString(), QStringLiteral("没有选择仓库！"));
}

// The clerk changes 单据价格 while the window is open: the next material
// follows the source as stored now.
void TestLineGridModel::priceSourceIsReadAtEachSuggestion()
{
    // The snapshot from setKindSettings says no source, yet each fill asks priceSource again, so
    // the nut at row 1 gets its 2 after the catalogue changes.
    Grid grid(DocumentKind::PurchaseReceipt, QStringLiteral("0"));
    QVERIFY(grid.type(0, 1, Screw));
    QCOMPARE(grid.text(0, 6), QString());

    grid.catalogue.slly = QStringLiteral("1");
    QVERIFY(grid.type(1, 1, Nut));
    QCOMPARE(grid.text(1, 6), QStringLiteral("2"));

    grid.catalogue.slly = QStringLiteral("0");
    QVERIFY(grid.type(2, 1, Screw));
    QCOMPARE(grid.text(2, 6), QString());
}

void TestLineGridModel::quantityTakesFourDecimals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("quantity");
    // Quantity-like columns allow four decimals: the quantity, the book and counted columns of
    // stock takes. The price column takes a fifth.
    QTest::newRow("purchase receipt: quantity") << 1 << 5 << true;
    QTest::newRow("sales issue: quantity") << 30 << 5 << true;
    QTest::newRow("stock-take surplus: book") << 9 << 5 << true;
    QTest::newRow("stock-take surplus: counted") << 9 << 6 << true;
    QTest::newRow("stock-take loss: counted") << 39 << 6 << true;
    QTest::newRow("purchase receipt: price") << 1 << 6 << false;
}

void TestLineGridModel::quantityTakesFourDecimals()
{
    QFETCH(int, kind);
    QFETCH(int, column);
    QFETCH(bool, quantity);
    // slly "0", so no price suggestion lands in the columns under test.
    Grid grid(kind, QStringLiteral("0"));
    QVERIFY(grid.type(0, 1, Screw));
    QVERIFY(grid.type(0, column, QStringLiteral("1.0001")));
    QSignalSpy refused(&grid.model, &LineGridModel::inputRefused);

    // A refused fifth decimal returns false and leaves 1.0001 in place; the message travels as the
    // third argument of inputRefused.
    QCOMPARE(grid.type(0, column, QStringLiteral("1.00005")), !quantity);
    QCOMPARE(grid.text(0, column), quantity ? QStringLiteral("1.0001") : QStringLiteral("1.00005"));
    QCOMPARE(refused.size(), quantity ? 1 : 0);
    if (quantity)
        QCOMPARE(refused.first().at(2).toString(), QStringLiteral("数量最多保留4位小数"));
    // Trailing zeros are no fifth decimal.
    QVERIFY(grid.type(0, column, QStringLiteral("2.50000")));
    // Stored without the trailing zeros.
    QCOMPARE(grid.text(0, column), QStringLiteral("2.5"));
}

void TestLineGridModel::amountIsQuantityTimesPrice_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    // The amount is kept raw, and the display uses two decimals with grouping. In the third row
    // the exact product 12.19358025780702 is cut to 15 significant digits, 12.1935802578070, and
    // the trailing zero is dropped. Grouped input such as "1,000" is read as 1000.
    QTest::newRow("3 × 1.1") << "3" << "1.1" << "3.3" << "3.30";
    QTest::newRow("grouped thousands") << "1234.5" << "2" << "2469" << "2,469.00";
    QTest::newRow("15 significant digits") << "1.2346" << "9.8765432187" << "12.193580257807" << "12.19";
    QTest::newRow("below a cent") << "0.001" << "0.001" << "0.000001" << "0.00";
    QTest::newRow("typed with grouping") << "1,000" << "0.5" << "500" << "500.00";
}

void TestLineGridModel::amountIsQuantityTimesPrice()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(QString, shown);

    Grid grid(DocumentKind::PurchaseReceipt);
    QVERIFY(grid.type(0, 1, Screw));
    QVERIFY(grid.type(0, 5, quantity));
    QVERIFY(grid.type(0, 6, price));
    QCOMPARE(grid.text(0, 7), amount);
    QCOMPARE(grid.shown(0, 7), shown);
    QCOMPARE(grid.totalShown(7), shown);
    // The line the save receives holds the exact texts.
    const QList<Line> lines = grid.model.lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().amount, amount);
    QCOMPARE(lines.first().itemId, ScrewId);
}

void TestLineGridModel::emptiedFactorKeepsTheAmountUntilTheNextFill()
{
    Grid grid(DocumentKind::PurchaseReceipt);
    QVERIFY(grid.type(0, 1, Screw));
    QVERIFY(grid.type(0, 5, QStringLiteral("3")));
    QCOMPARE(grid.text(0, 7), QStringLiteral("3.3"));

    // Emptying a factor is accepted and leaves the old 3.3; only the next fillMaterial recomputes
    // it, and with no quantity the amount is emptied.
    QVERIFY(grid.type(0, 5, QString()));
    QCOMPARE(grid.text(0, 7), QStringLiteral("3.3"));
    grid.model.fillMaterial(0);
    QCOMPARE(grid.text(0, 7), QString());
}

void TestLineGridModel::unknownCodeIsEmptiedWhenLeft()
{
    Grid grid(DocumentKind::PurchaseReceipt);
    QVERIFY(grid.type(0, 1, Screw));
    // An unknown code is kept as typed and nothing is filled, yet the row counts as filled.
    QVERIFY(grid.type(1, 1, QStringLiteral("99.999")));
    QCOMPARE(grid.text(1, 2), QString()); // nothing filled yet
    QCOMPARE(grid.model.lastFilledRow(), 1);

    // Leaving the cell reports the unknown code, empties it and drops lastFilledRow back to row 0.
    QCOMPARE(grid.model.checkLeftCode(1).value_or(QString()), QStringLiteral("查无些物料"));
    QCOMPARE(grid.text(1, 1), QString());
    QCOMPARE(grid.model.lastFilledRow(), 0);
    // Leaving again finds nothing left to say.
    QVERIFY(!grid.model.checkLeftCode(1));

    // Only a committed code is checked.
    QVERIFY(grid.type(1, 1, QStringLiteral("99.999")));
    QVERIFY(grid.type(0, 8, QStringLiteral("备注")));
    // A commit to another cell in between means row 1's code is no longer reported.
    QVERIFY(!grid.model.checkLeftCode(1));
}

void TestLineGridModel::textThatIsNoNumberIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    // A comma must group digits, so "1,5" is refused; full-width digits and blanks around grouped
    // input are normalised before storing; an empty text is accepted and empties the cell.
    QTest::newRow("letters") << "abc" << false << "7" << "“abc”不是有效的数字";
    QTest::newRow("comma that groups nothing") << "1,5" << false << "7" << "“1,5”不是有效的数字";
    QTest::newRow("two points") << "1.2.3" << false << "7" << "“1.2.3”不是有效的数字";
    QTest::newRow("too large") << "1234567890123456789" << false << "7" << "“1234567890123456789”超出了数值范围";
    QTest::newRow("full-width digits") << "１２．５" << true << "12.5" << "";
    QTest::newRow("grouped, with blanks") << " 1,234.5 " << true << "1234.5" << "";
    QTest::newRow("emptied") << "" << true << "" << "";
}

void TestLineGridModel::textThatIsNoNumberIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QFETCH(QString, message);

    Grid grid(DocumentKind::PurchaseReceipt);
    QVERIFY(grid.type(0, 1, Screw));
    // Seven is the value a refused input must leave behind.
    QVERIFY(grid.type(0, 5, QStringLiteral("7")));
    QSignalSpy refused(&grid.model, &LineGridModel::inputRefused);

    QCOMPARE(grid.type(0, 5, typed), accepted);
    QCOMPARE(grid.text(0, 5), stored);
    QCOMPARE(refused.size(), accepted ? 0 : 1);
    if (!accepted)
        QCOMPARE(refused.first().at(2).toString(), message);
}

void TestLineGridModel::totalsAndRowNumbersFollowInsertAndDelete()
{
    Grid grid(DocumentKind::PurchaseReceipt);
    grid.model.load({line(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("10.5")),
                     line(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("20")),
                     line(QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("1000"))});
    // Totals add the loaded texts: 1+2+3 and 10.5+20+1000.
    QCOMPARE(grid.totalShown(5), QStringLiteral("6.00"));
    QCOMPARE(grid.totalShown(7), QStringLiteral("1,030.50"));

    // An empty row goes in above B: the data rows grow from 28 to 29, row numbers shift, and
    // lines() keeps the empty row in its place.
    grid.model.insertRowAbove(1);
    QCOMPARE(grid.model.dataRowCount(), 29);
    QCOMPARE(codes(grid.model.lines()), (QStringList{"A", "", "B", "C"}));
    QCOMPARE(grid.shown(3, 0), QStringLiteral("4"));
    QCOMPARE(grid.model.lastFilledRow(), 3);
    QCOMPARE(grid.totalShown(7), QStringLiteral("1,030.50"));
    // Inserting an empty row does not count as a change to the lines.
    QVERIFY(!grid.model.lineChanged());

    QSignalSpy changed(&grid.model, &LineGridModel::linesChanged);
    // Row 2 now holds B, so removing it takes away quantity 2 and amount 20; the EditRole of the
    // totals gives the raw sum "1010.5".
    QVERIFY(grid.model.removeRow(2));
    QCOMPARE(codes(grid.model.lines()), (QStringList{"A", "", "C"}));
    QCOMPARE(grid.shown(2, 0), QStringLiteral("3"));
    QCOMPARE(grid.totalShown(5), QStringLiteral("4.00"));
    QCOMPARE(grid.totalShown(7), QStringLiteral("1,010.50"));
    QCOMPARE(grid.model.index(grid.model.totalsRow(), 7).data(Qt::EditRole).toString(), QStringLiteral("1010.5"));
    QVERIFY(grid.model.lineChanged());
    QCOMPARE(changed.size(), 1);
}

void TestLineGridModel::deletingTheOnlyLoadedLineChangesTheLines()
{
    Grid grid(DocumentKind::PurchaseReceipt);
    grid.model.load(linesNumbered(1));
    QVERIFY(!grid.model.lineChanged());
    // Removing the only loaded line counts as a change, and the totals fall back to zero.
    QVERIFY(grid.model.removeRow(0));
    QVERIFY(grid.model.lineChanged());
    QVERIFY(grid.model.lines().isEmpty());
    QCOMPARE(grid.totalShown(5), QStringLiteral("0.00"));
}

void TestLineGridModel::loadSizesTheGrid_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("gridRows");
    // Grid rows are title, data rows and totals, with at least 28 data rows; the grid grows so
    // that one empty row follows the last line: 28 lines need 29 data rows and so 31 grid rows, 40
    // lines need 43.
    QTest::newRow("none") << 0 << 30;
    QTest::newRow("two") << 2 << 30;
    QTest::newRow("27: one empty row still fits") << 27 << 30;
    QTest::newRow("28: the grid grows") << 28 << 31;
    QTest::newRow("40") << 40 << 43;
}

void TestLineGridModel::loadSizesTheGrid()
{
    QFETCH(int, lines);
    QFETCH(int, gridRows);

    Grid grid(DocumentKind::PurchaseReceipt);
    grid.model.load(linesNumbered(lines));
    // The clerk's grid: title row, data rows, totals row; the model has no title row.
    QCOMPARE(grid.model.gridRowCount(), gridRows);
    QCOMPARE(grid.model.rowCount(), gridRows - 1);
    QCOMPARE(grid.model.dataRowCount(), gridRows - 2);
    QCOMPARE(grid.model.lines().size(), lines);
    // With no lines, lastFilledRow is -1 and row 0 is the open row.
    QCOMPARE(grid.model.lastFilledRow(), lines - 1);
    QCOMPARE(grid.model.index(gridRows - 2, 0).data().toString(), QStringLiteral("合计"));
    // The row below the last line takes input, the one after it not.
    QVERIFY(grid.model.isEditable(lines, 1));
    QCOMPARE(grid.model.isEditable(lines + 1, 1), false);
}

void TestLineGridModel::loadLeavesNoTraceOfTheLastDocument()
{
    Grid grid(DocumentKind::PurchaseReceipt);
    QList<Line> ten = linesNumbered(10);
    for (Line &line : ten)
        line.note = QStringLiteral("旧");
    grid.model.load(ten);
    // Row 10, just below the ten lines, is typed into, so it must vanish too.
    QVERIFY(grid.type(10, 1, Screw));

    // The second load shrinks the grid back to 30 rows, clears every cell past the new lines and
    // drops the old notes; loading does not mark the lines changed.
    grid.model.load(linesNumbered(2));
    QCOMPARE(grid.model.gridRowCount(), 30);
    QCOMPARE(codes(grid.model.lines()), (QStringList{"L1", "L2"}));
    QCOMPARE(grid.model.lines().at(1).note, QString());
    for (int row = 2; row < grid.model.dataRowCount(); ++row) {
        for (int column = 1; column < grid.model.columnCount(); ++column)
            QVERIFY2(grid.text(row, column).isEmpty(), qPrintable(QStringLiteral("%1,%2").arg(row).arg(column)));
    }
    QCOMPARE(grid.totalShown(5), QStringLiteral("3.00"));
    QCOMPARE(grid.totalShown(7), QStringLiteral("30.00"));
    QVERIFY(!grid.model.lineChanged());
}

void TestLineGridModel::stockTakeDifferenceAndAmount_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("amount");
    const int surplus = DocumentKind::StockTakeSurplus;
    const int loss = DocumentKind::StockTakeLoss;
    // A surplus difference is counted minus book and a loss difference is book minus counted, with
    // an empty quantity read as 0; the amount is the difference times the price and stays empty
    // without a price, e.g. (7.25 − 10) × 2 = −5.5.
    QTest::newRow("surplus 10 → 12") << surplus << "10" << "12" << "" << "2" << "";
    QTest::newRow("surplus with a price") << surplus << "10" << "12" << "2.5" << "2" << "5";
    QTest::newRow("loss 10 → 7") << loss << "10" << "7" << "3" << "3" << "9";
    QTest::newRow("surplus, no book quantity") << surplus << "" << "12.5" << "2" << "12.5" << "25";
    QTest::newRow("loss, nothing counted") << loss << "10" << "" << "" << "10" << "";
    QTest::newRow("surplus below the book") << surplus << "10" << "7.25" << "2" << "-2.75" << "-5.5";
}

void TestLineGridModel::stockTakeDifferenceAndAmount()
{
    QFETCH(int, kind);
    QFETCH(QString, book);
    QFETCH(QString, counted);
    QFETCH(QString, price);
    QFETCH(QString, difference);
    QFETCH(QString, amount);

    Grid grid(kind);
    QVERIFY(grid.type(0, 1, Screw));
    QCOMPARE(grid.text(0, 8), QStringLiteral("1.1")); // the suggestion goes to the price column
    QVERIFY(grid.type(0, 5, book));
    QVERIFY(grid.type(0, 6, counted));
    // An empty price overwrites the suggested 1.1, so the amount is left empty.
    QVERIFY(grid.type(0, 8, price));
    QCOMPARE(grid.text(0, 7), difference);
    QCOMPARE(grid.text(0, 9), amount);

    // A difference typed over is computed again from the quantities.
    QVERIFY(grid.type(0, 7, QStringLiteral("99")));
    QCOMPARE(grid.text(0, 7), difference);

    const Line saved = grid.model.lines().first();
    QCOMPARE(saved.book, book);
    QCOMPARE(saved.counted, counted);
    // The saved quantity is the computed difference.
    QCOMPARE(saved.quantity, difference);
    QCOMPARE(saved.amount, amount);
}

void TestLineGridModel::stockTakeEditStartsFromZero_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("editingAllowed");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("counted");
    const int surplus = DocumentKind::StockTakeSurplus;
    const int loss = DocumentKind::StockTakeLoss;
    // prepareEdit answers like isEditable and, on an open row, starts the quantity the clerk does
    // not type from "0": the book quantity on a surplus, the counted quantity on a loss. This
    // holds even when the edit is asked from a closed column, and neither case marks the lines
    // changed.
    QTest::newRow("surplus: book quantity") << surplus << true << 0 << 6 << "0" << "";
    QTest::newRow("loss: counted quantity") << loss << true << 0 << 5 << "" << "0";
    QTest::newRow("even from a read-only cell") << surplus << true << 0 << 2 << "0" << "";
    QTest::newRow("row not open yet") << surplus << true << 3 << 6 << "" << "";
    QTest::newRow("save disabled") << loss << false << 0 << 5 << "" << "";
}

void TestLineGridModel::stockTakeEditStartsFromZero()
{
    QFETCH(int, kind);
    QFETCH(bool, editingAllowed);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, book);
    QFETCH(QString, counted);

    Grid grid(kind);
    grid.model.setEditingAllowed(editingAllowed);
    QCOMPARE(grid.model.prepareEdit(row, column), grid.model.isEditable(row, column));
    QCOMPARE(grid.text(row, 5), book);
    QCOMPARE(grid.text(row, 6), counted);
    QVERIFY(!grid.model.lineChanged());
}

void TestLineGridModel::salesAmountsUnderThePriceLocks()
{
    // Sales price locked, cost price open.
    Grid grid(DocumentKind::SalesIssue, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
    grid.catalogue.prices[ScrewId] = {Outcome::Price, QStringLiteral("5")};
    grid.catalogue.costPrices[ScrewId] = {Outcome::Price, QStringLiteral("3")};

    QVERIFY(grid.type(0, 1, Screw));
    QVERIFY(grid.type(0, 5, QStringLiteral("2")));
    QCOMPARE(grid.text(0, 6), QStringLiteral("5"));
    // 2 × 5 = 10 and 2 × 3 = 6.
    QCOMPARE(grid.text(0, 7), QStringLiteral("10"));
    QCOMPARE(grid.text(0, 8), QStringLiteral("3"));
    QCOMPARE(grid.text(0, 9), QStringLiteral("6"));

    // The sales price stays at 5 and the cost price goes to 5, so the cost amount becomes 2 × 5 =
    // 10.
    QVERIFY(!grid.type(0, 6, QStringLiteral("9")));
    QVERIFY(grid.type(0, 8, QStringLiteral("5")));
    QCOMPARE(grid.text(0, 9), QStringLiteral("10"));
    QCOMPARE(grid.text(0, 7), QStringLiteral("10"));

    // An emptied quantity leaves both amounts.
    QVERIFY(grid.type(0, 5, QString()));
    QCOMPARE(grid.text(0, 7), QStringLiteral("10"));
    QCOMPARE(grid.text(0, 9), QStringLiteral("10"));

    // A material without a cost price: the fill empties the cost amount only.
    QVERIFY(grid.type(1, 5, QStringLiteral("4")));
    QVERIFY(grid.type(1, 8, QStringLiteral("7")));
    QVERIFY(grid.type(1, 1, Nut));
    QCOMPARE(grid.text(1, 6), QStringLiteral("2"));
    QCOMPARE(grid.text(1, 7), QStringLiteral("8"));
    QCOMPARE(grid.text(1, 8), QString());
    QCOMPARE(grid.text(1, 9), QString());

    // Row 0's emptied quantity counts as nothing: quantity 0+4, sales 10+8, cost 10+0.
    QCOMPARE(grid.totalShown(5), QStringLiteral("4.00"));
    QCOMPARE(grid.totalShown(7), QStringLiteral("18.00"));
    QCOMPARE(grid.totalShown(9), QStringLiteral("10.00"));
    const Line first = grid.model.lines().first();
    QCOMPARE(first.salesPrice, QStringLiteral("5"));
    QCOMPARE(first.salesAmount, QStringLiteral("10"));
    // The line's price and amount carry the sales values too.
    QCOMPARE(first.price, QStringLiteral("5"));
    QCOMPARE(first.amount, QStringLiteral("10"));
}

void TestLineGridModel::redDocumentShowsRedText()
{
    Grid grid(DocumentKind::PurchaseReceipt);
    QVERIFY(!grid.model.index(0, 1).data(Qt::ForegroundRole).isValid());
    grid.model.setRed(true);
    // Red reaches data cells and the totals row alike.
    for (const QModelIndex &cell : {grid.model.index(0, 1), grid.model.index(grid.model.totalsRow(), 7)})
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
}

void TestLineGridModel::editorOpensOnlyWhereTheModelAllows()
{
    // The snapshot leaves the price in column 8 open, so flags() offers an editor until the
    // catalogue lock below.
    Grid grid(DocumentKind::StockTakeLoss, QStringLiteral("2"), QStringLiteral("0"));
    QTableView view;
    view.setModel(&grid.model);
    // The view parents the delegate and deletes it.
    view.setItemDelegate(new NumberCellDelegate(&grid.model, &view));
    view.resize(900, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Asks the view for an editor on the cell and returns it, or null when none opened.
    const auto editorOn = [&](int row, int column) -> QLineEdit * {
        const QModelIndex cell = grid.model.index(row, column);
        view.setCurrentIndex(cell);
        view.edit(cell);
        return qobject_cast<QLineEdit *>(view.indexWidget(cell));
    };

    // Locked since the window was shown: no editor, though flags() allowed one.
    grid.catalogue.djxg = QStringLiteral("1");
    QVERIFY(!editorOn(0, 8));
    // Asking for an edit ran prepareEdit, so a loss starts its counted quantity at 0.
    QCOMPARE(grid.text(0, 6), QStringLiteral("0")); // the row was asked for, so counted starts at 0

    QLineEdit *editor = editorOn(0, 5);
    QVERIFY(editor);
    QCOMPARE(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QSignalSpy refused(&grid.model, &LineGridModel::inputRefused);
    editor->setText(QStringLiteral("十"));
    // Return commits through the delegate into setData, which refuses the non-digit text;
    // QTRY_COMPARE waits for the event loop to deliver the commit.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(refused.size(), 1);
    QCOMPARE(grid.text(0, 5), QString());
}

void TestLineGridModel::salesLineFromTheDatabase_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

// The stores the window wires: material by code, the kind's flags as stored
// now, the selling price and the cost price by the moving average.
void TestLineGridModel::salesLineFromTheDatabase()
{
    QFETCH(QString, engine);
    TEST_DATABASE_ON(database, TestDatabase::engineNamed(engine));
    const QSqlDatabase db = database.db();
    Builders make(db);
    const Builders::Record screw =
        make.material(Screw, {.name = QStringLiteral("螺丝"), .sizeAndModel = QStringLiteral("M3×8"),
                              .unit = QStringLiteral("个"), .sellingPrice = QStringLiteral("12.5"),
                              .costingMethod = QStringLiteral("移动加权平均法")});
    const Builders::Record store = make.warehouse(QStringLiteral("01"));
    // A receipt of 4 at a price of 3 into warehouse 01 gives the moving average the screw's cost
    // price of 3.
    make.receipt(QDate(2026, 3, 2)).warehouse(store).line(screw, QStringLiteral("4"), QStringLiteral("3")).save();

    const CodeLookup lookup(db);
    const PriceEngine prices(db);
    const DocumentSettingsStore settings(db);
    const int kind = DocumentKind::SalesIssue;
    // Captured by reference in the price lambdas, so changing it later changes what the next fill
    // asks for.
    int warehouseId = 0;
    LineGridModel::Services services;
    services.material = [&](const QString &code) { return lookup.material(code); };
    services.price = [&](int itemId) { return prices.getprice(kind, itemId, warehouseId); };
    services.costPrice = [&](int itemId) { return prices.getcbprice(kind, itemId, warehouseId); };
    services.priceChangeable = [&] { return settings.getdjxg(kind); };
    services.costPriceChangeable = [&] { return settings.getcbdjxg(kind); };
    LineGridModel model(*DocumentKind::forCode(kind));
    model.setServices(services);
    model.setKindSettings(settings.forKind(kind)->slly, settings.getdjxg(kind), settings.getcbdjxg(kind));
    QSignalSpy noWarehouse(&model, &LineGridModel::priceNeedsWarehouse);

    QVERIFY(model.setData(model.index(0, 1), Screw));
    QVERIFY(model.setData(model.index(0, 5), QStringLiteral("2")));
    QCOMPARE(model.cellText(0, 2), QStringLiteral("螺丝"));
    QCOMPARE(model.cellText(0, 3), QStringLiteral("M3×8"));
    QCOMPARE(model.cellText(0, 4), QStringLiteral("个"));
    QCOMPARE(model.lines().first().itemId, screw.id);
    // The selling price gives 12.5 and 2 × 12.5 = 25; with no warehouse chosen yet, the cost price
    // is empty and priceNeedsWarehouse fires once.
    QCOMPARE(model.cellText(0, 6), QStringLiteral("12.5"));
    QCOMPARE(model.cellText(0, 7), QStringLiteral("25"));
    QCOMPARE(model.cellText(0, 8), QString());
    QCOMPARE(noWarehouse.size(), 1);

    warehouseId = store.id;
    // With the warehouse set, a fresh fill gets the average cost of 3, and 2 × 3 = 6.
    model.fillMaterial(0);
    QCOMPARE(model.cellText(0, 8), QStringLiteral("3"));
    QCOMPARE(model.cellText(0, 9), QStringLiteral("6"));

    QVERIFY(model.isEditable(0, 8));
    // The lock is written to the store, and isEditable reads it at the next call; only the cost
    // price closes.
    Sql::exec(db, QStringLiteral("UPDATE CK_djsz SET cbdjxg = 1 WHERE djtype = ?"), {kind});
    QVERIFY(!model.isEditable(0, 8));
    QVERIFY(model.isEditable(0, 6));

    // A group code names no material a line can take.
    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("01")));
    QCOMPARE(model.checkLeftCode(1).value_or(QString()), QStringLiteral("查无些物料"));
}

QTEST_MAIN(TestLineGridModel)
#include "tst_linegridmodel.moc"
