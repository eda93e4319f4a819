/*
 * Tests XlsxExport::write on a model whose edit role holds a typed value while the display role
 * keeps the formatted text, so the tests can tell whether values or shown texts reach the
 * workbook. Each test fills a grid and writes it, and the content checks read the file back
 * through SheetReader. Those checks are skipped when the reader cannot unpack the file. The cases
 * cover typed cells, an unwritable path, a loader that stops the export, and the row blocks passed
 * to the loader.
 */
#include "data/decimal.h"
#include "queries/xlsxexport.h"
#include "tests/queries/sheetreader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A grid model whose cells show formatted text over a typed value, as the
// report grids do (QStandardItem alone keeps one value for both roles).
class ReportGrid : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    // Only EditRole is redirected: it returns the Qt::UserRole value when one was set and
    // otherwise the display text, so "01.001" reaches the exporter as text and a quantity as a
    // Decimal.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::EditRole) {
            const QVariant typed = QStandardItemModel::data(index, Qt::UserRole);
            return typed.isValid() ? typed : QStandardItemModel::data(index, Qt::DisplayRole);
        }
        return QStandardItemModel::data(index, role);
    }
};

// The typed value is stored only when valid, so a cell built without one exposes its text under
// EditRole too. The model owns the item once the row is appended.
QStandardItem *item(const QString &shown, const QVariant &value = QVariant())
{
    auto *cell = new QStandardItem(shown);
    if (value.isValid())
        cell->setData(value, Qt::UserRole);
    return cell;
}

// A grid as a report shows it: codes that look like numbers, formatted
// quantities over exact values, a date, an empty cell.
void fill(ReportGrid &model)
{
    model.setHorizontalHeaderLabels({QStringLiteral("物料代码"), QStringLiteral("数量"), QStringLiteral("日期"),
                                     QStringLiteral("备注"), QStringLiteral("编号")});
    model.appendRow({item(QStringLiteral("01.001")), item(QStringLiteral("1,234.57"), QVariant::fromValue(*Decimal::fromText(u"1234.5678"))),
                     item(QStringLiteral("2026-03-02"), QDate(2026, 3, 2)), item(QString()), item(QStringLiteral("7"), 7)});
    model.appendRow({item(QStringLiteral("010")), item(QStringLiteral("-0.50"), QVariant::fromValue(*Decimal::fromText(u"-0.5"))),
                     item(QString()), item(QStringLiteral("红字 <退货> & 补录")), item(QStringLiteral("8"), 8)});
}

} // namespace

class TestXlsxExport : public QObject
{
    Q_OBJECT

private slots:
    void writesNumbersAsNumbersAndTextsAsShown();
    void refusesAPlaceItCannotWriteAndLeavesNothing();
    void stoppedLoaderLeavesNoFile();
    void asksTheLoaderForEveryBlock();
};

void TestXlsxExport::writesNumbersAsNumbersAndTextsAsShown()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grid.xlsx"));
    ReportGrid model;
    fill(model);
    QString failure;
    // The columns in the order the grid shows them, the last one left out.
    QVERIFY2(XlsxExport::write(path, model, {1, 0, 3, 2}, &failure), qPrintable(failure));
    // Checked before the unzip-dependent read, so the archive format is verified even when the
    // content check is skipped.
    QVERIFY(SheetReader::isZip(path));
    const std::optional<QList<QStringList>> sheet = SheetReader::firstSheet(path);
    if (!sheet)
        QSKIP("unzip is not installed; the file is a zip archive");
    // Entries with a leading # are cells read back as numbers: the exact 1234.5678 rather than
    // "1,234.57", and 2026-03-02 as day serial 46083. Codes without a typed value keep their
    // leading zeros as text. The second data row stops at 备注 because its date is empty.
    const QList<QStringList> expected{
        {QStringLiteral("数量"), QStringLiteral("物料代码"), QStringLiteral("备注"), QStringLiteral("日期")},
        {QStringLiteral("#1234.5678"), QStringLiteral("01.001"), QString(), QStringLiteral("#46083")},
        {QStringLiteral("#-0.5"), QStringLiteral("010"), QStringLiteral("红字 <退货> & 补录")},
    };
    QCOMPARE(*sheet, expected);
}

void TestXlsxExport::refusesAPlaceItCannotWriteAndLeavesNothing()
{
    QTemporaryDir folder;
    // The subfolder is never created, so opening the file fails.
    const QString path = folder.filePath(QStringLiteral("missing/grid.xlsx"));
    ReportGrid model;
    fill(model);
    QString failure;
    QVERIFY(!XlsxExport::write(path, model, {0, 1}, &failure));
    QVERIFY(failure.contains(QStringLiteral("无法写入文件")));
    QVERIFY(failure.contains(path));
    QVERIFY(!QFile::exists(path));
}

void TestXlsxExport::stoppedLoaderLeavesNoFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grid.xlsx"));
    ReportGrid model;
    fill(model);
    // Preset so that the next check proves write() clears it: a loader stop is not reported as a
    // failure.
    QString failure = QStringLiteral("untouched");
    QVERIFY(!XlsxExport::write(path, model, {0, 1}, &failure, [](int, int) { return false; }));
    QVERIFY(failure.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestXlsxExport::asksTheLoaderForEveryBlock()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.xlsx"));
    // Two full blocks plus three rows, so the last block is short. With BlockRows 100, the loader
    // would see 0–99, 100–199 and 200–202.
    ReportGrid model(XlsxExport::BlockRows * 2 + 3, 1);
    model.setHorizontalHeaderLabels({QStringLiteral("序号")});
    for (int row = 0; row < model.rowCount(); ++row)
        model.setData(model.index(row, 0), row, Qt::EditRole);
    QList<std::pair<int, int>> asked;
    QVERIFY(XlsxExport::write(path, model, {0}, nullptr, [&](int first, int last) {
        asked.append({first, last});
        return true;
    }));
    const QList<std::pair<int, int>> blocks{{0, XlsxExport::BlockRows - 1},
                                            {XlsxExport::BlockRows, XlsxExport::BlockRows * 2 - 1},
                                            {XlsxExport::BlockRows * 2, XlsxExport::BlockRows * 2 + 2}};
    QCOMPARE(asked, blocks);
    const std::optional<QList<QStringList>> sheet = SheetReader::firstSheet(path);
    if (!sheet)
        QSKIP("unzip is not installed");
    // One extra row for the header.
    QCOMPARE(sheet->size(), model.rowCount() + 1);
    QCOMPARE(sheet->last(), QStringList{QStringLiteral("#%1").arg(model.rowCount() - 1)});
}

QTEST_MAIN(TestXlsxExport)
#include "tst_xlsxexport.moc"
