/*
 * Builds documents in a test database, asks DocumentReports for their print data or a laid-out
 * report, writes that report to PDF with ReportJob and reads the pages back with PdfReader, once
 * per engine row added in initTestCase_data. The tests cover a red receipt split over two sheets,
 * a transfer whose lines print unsigned while its preview and totals keep the sign, the sales
 * issue's window and list forms, and a template path that points at no file. Each test opens its
 * own database through TEST_DATABASE, and all PDFs go to the one temporary folder held by the test
 * object.
 */
#include "data/decimal.h"
#include "data/sqlexec.h"
#include "print/documentreports.h"
#include "print/reportjob.h"
#include "print/templateerror.h"
#include "tests/print/pdfreader.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

// A document printed through its kind's starting template, on both engines,
// read back from the PDF: the pages, the signs, the totals and the font.
class TestDocumentPrint : public QObject
{
    Q_OBJECT

private slots:
    // Every test runs once per database engine, and the current row's data tag goes into each PDF
    // file name so the engines' files stay apart.
    void initTestCase_data() { TestDatabase::addEngineRows(); }

    void redReceiptPrintsFiveLinesASheet();
    void transferPrintsUnsignedAndPreviewsSigned();
    void salesFormCarriesSalesAmounts();
    void missingTemplateIsSaid();

private:
    // Lives as long as the test object, so every PDF written by the tests lands in one folder that
    // is removed after the run.
    QTemporaryDir m_folder;
};

namespace {

const QDate Day(2026, 5, 11);

// The parsed value is dereferenced without a check, so the text must be a valid decimal literal.
Decimal number(const char *text)
{
    return *Decimal::fromText(QString::fromLatin1(text));
}

// Reads one field of one row as a Decimal; in these tests set 0 holds the master fields and set 1
// the lines.
Decimal valueOf(const PrintDataSet &dataSet, int row, const QString &field)
{
    return dataSet.value(row, field).value<Decimal>();
}

} // namespace

void TestDocumentPrint::redReceiptPrintsFiveLinesASheet()
{
    TEST_DATABASE(database);
    Builders make(database.db());
    const auto supplier = make.supplier(QStringLiteral("01"), {.name = QStringLiteral("温州五金")});
    const auto store = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
    auto receipt = make.receipt(Day);
    // red() makes the receipt a red document, so its quantities and amounts come out with a minus
    // sign.
    receipt.warehouse(store).partner(supplier).note(QStringLiteral("退回供应商")).red();
    // Seven lines, line i with quantity i at price 2.5, give totals of 1+…+7 = 28 and 28 × 2.5 =
    // 70, printed as -28.00 and -70.00.
    for (int i = 1; i <= 7; ++i) {
        const auto material = make.material(QStringLiteral("01.00%1").arg(i),
                                            {.name = QStringLiteral("螺丝%1号").arg(i), .unit = QStringLiteral("盒")});
        receipt.line(material, QString::number(i), QStringLiteral("2.5"));
    }
    const int id = receipt.save();

    const DocumentReports reports(database.db());
    // A fixed print time is passed so that the printed date can be checked exactly.
    const auto report = reports.prepare(1, id, true, DocumentReports::printedSigns(1), QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    QCOMPARE(report->pageCount(), 2);
    int emptyRows = 0;
    // page() counts from zero, so page(1) is the second sheet; its two lines leave three padded
    // empty rows.
    for (const ReportRenderer::PlacedBand &placed : report->page(1).bands)
        emptyRows += placed.emptyRow ? 1 : 0;
    QCOMPARE(emptyRows, 3);

    const QString path = m_folder.filePath(QStringLiteral("red receipt %1.pdf").arg(QTest::currentDataTag()));
    ReportJob(report).writePdf(path);
    QCOMPARE(PdfReader::pageCount(path), 2);
    const QString first = PdfReader::pageText(path, 1);
    const QString second = PdfReader::pageText(path, 2);
    for (const QString &text : {first, second}) {
        QVERIFY2(text.contains(QStringLiteral("采购入库单")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("供 应 商：温州五金")));
        QVERIFY(text.contains(QStringLiteral("仓库 ：原料仓")));
        QVERIFY(text.contains(QStringLiteral("入库日期：2026-05-11")));
        // The document's totals, negative, on every sheet.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("合\\s+计\\s+-28\\.00\\s+-70\\.00"))), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("打印日期：2026-06-01")));
    }
    QVERIFY(first.contains(QStringLiteral("单据页码：1/2")));
    QVERIFY(second.contains(QStringLiteral("单据页码：2/2")));
    for (int i = 1; i <= 7; ++i) {
        const QRegularExpression line(
            QStringLiteral("01\\.00%1\\s+螺丝%1号\\s+盒\\s+-%1\\.00\\s+2\\.50\\s+-%2\\s").arg(i).arg(QString::number(2.5 * i, 'f', 2)));
        QVERIFY2((i <= 5 ? first : second).contains(line), qPrintable(line.pattern()));
        QVERIFY(!(i <= 5 ? second : first).contains(QStringLiteral("螺丝%1号").arg(i)));
    }
    // The Chinese text needs an embedded CJK font; a font name containing either fragment is
    // accepted.
    const QStringList fonts = PdfReader::embeddedFonts(path);
    QVERIFY2(!fonts.isEmpty(), "no font embedded");
    QVERIFY2(fonts.filter(QStringLiteral("WenQuanYi")).size() + fonts.filter(QStringLiteral("CJK")).size() > 0,
             qPrintable(fonts.join(QLatin1Char(','))));
}

void TestDocumentPrint::transferPrintsUnsignedAndPreviewsSigned()
{
    TEST_DATABASE(database);
    Builders make(database.db());
    const auto from = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("成品仓")});
    const auto to = make.warehouse(QStringLiteral("02"), {.name = QStringLiteral("门店仓")});
    const auto chair = make.material(QStringLiteral("03.001"), {.name = QStringLiteral("餐椅")});
    make.receipt(Day).warehouse(from).line(chair, "10", "50").save();
    const int id = make.transfer(Day).from(from).to(to).line(chair, "3", "50").red().save();

    const DocumentReports reports(database.db());
    // Kind 21 prints its lines unsigned by default, while data() can still be asked for signed
    // lines, as the preview does.
    QCOMPARE(DocumentReports::printedSigns(21), DocumentPrintStore::LineSigns::Unsigned);
    const QList<PrintDataSet> printed = reports.data(21, id, true, DocumentPrintStore::LineSigns::Unsigned);
    const QList<PrintDataSet> previewed = reports.data(21, id, true, DocumentPrintStore::LineSigns::Signed);
    // Set 1 holds the lines: three chairs at 50 give 150, without a sign when unsigned and as -3
    // and -150 when signed.
    QCOMPARE(valueOf(printed.at(1), 0, QStringLiteral("fqty")), Decimal(3));
    QCOMPARE(valueOf(printed.at(1), 0, QStringLiteral("famount")), Decimal(150));
    QCOMPARE(valueOf(previewed.at(1), 0, QStringLiteral("fqty")), Decimal(-3));
    QCOMPARE(valueOf(previewed.at(1), 0, QStringLiteral("famount")), Decimal(-150));
    // The totals carry the red sign either way.
    QCOMPARE(valueOf(printed.at(0), 0, QStringLiteral("fqty")), Decimal(-3));
    // The master names the source warehouse in SCStockname and the destination in Stockname.
    QCOMPARE(printed.at(0).value(0, QStringLiteral("SCStockname")).toString(), QStringLiteral("成品仓"));
    QCOMPARE(printed.at(0).value(0, QStringLiteral("Stockname")).toString(), QStringLiteral("门店仓"));

    const QString path = m_folder.filePath(QStringLiteral("transfer %1.pdf").arg(QTest::currentDataTag()));
    // The PDF follows printedSigns(21): the line prints 3.00 50.00 150.00 while the total row
    // shows -3.00 -150.00.
    ReportJob(reports.prepare(21, id, true, DocumentReports::printedSigns(21))).writePdf(path);
    const QString text = PdfReader::pageText(path, 1);
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("餐椅\\s+3\\.00\\s+50\\.00\\s+150\\.00"))), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("合\\s+计\\s+-3\\.00\\s+-150\\.00"))));
    QVERIFY(text.contains(QStringLiteral("调出仓库：成品仓")));
    QVERIFY(text.contains(QStringLiteral("调入仓库：门店仓")));
}

void TestDocumentPrint::salesFormCarriesSalesAmounts()
{
    TEST_DATABASE(database);
    Builders make(database.db());
    const auto store = make.warehouse(QStringLiteral("01"));
    const auto customer = make.customer(QStringLiteral("01"), {.name = QStringLiteral("家和家居")});
    const auto table = make.material(QStringLiteral("02.001"), {.name = QStringLiteral("餐桌")});
    const auto type = make.businessType(1, QStringLiteral("01"), QStringLiteral("批发"));
    const auto way = make.businessType(2, QStringLiteral("01"), QStringLiteral("快递"));
    make.receipt(Day).warehouse(store).line(table, "5", "300").save();
    DocumentBuilder::Line line;
    line.item = table;
    line.quantity = QStringLiteral("2");
    line.price = QStringLiteral("300");
    // The selling price differs from the cost price: 2 × 459.5 = 919 as the sales amount against 2
    // × 300 = 600 as the cost amount, both negative on this red issue.
    line.sellingPrice = QStringLiteral("459.5");
    const int id = make.issue(30, Day).warehouse(store).partner(customer).businessType(type).businessWay(way).line(line).red().save();

    const DocumentReports reports(database.db());
    // With the third argument true, the data is the window's form, which carries sales amounts in
    // both the master and the lines.
    const QList<PrintDataSet> window = reports.data(30, id, true, DocumentPrintStore::LineSigns::Signed);
    QCOMPARE(valueOf(window.at(0), 0, QStringLiteral("xsamount")), number("-919"));
    QCOMPARE(valueOf(window.at(1), 0, QStringLiteral("xsprice")), number("459.5"));
    QCOMPARE(valueOf(window.at(1), 0, QStringLiteral("xsamount")), number("-919"));
    // type and way come from the two business types built above, and the customer appears under
    // the master's Supplyname field.
    QCOMPARE(window.at(0).value(0, QStringLiteral("type")).toString(), QStringLiteral("批发"));
    QCOMPARE(window.at(0).value(0, QStringLiteral("way")).toString(), QStringLiteral("快递"));
    QCOMPARE(window.at(0).value(0, QStringLiteral("Supplyname")).toString(), QStringLiteral("家和家居"));
    // From the issue list the form has no sales amounts: the template's field prints empty.
    const QList<PrintDataSet> list = reports.data(30, id, false, DocumentPrintStore::LineSigns::Signed);
    // In the list form the master set has no xsamount field at all, the line set keeps xsprice as
    // a null value, and the cost amount is still there as -600.
    QVERIFY(!list.at(0).hasField(QStringLiteral("xsamount")));
    QVERIFY(list.at(1).value(0, QStringLiteral("xsprice")).isNull());
    QCOMPARE(valueOf(list.at(1), 0, QStringLiteral("famount")), Decimal(-600));
}

void TestDocumentPrint::missingTemplateIsSaid()
{
    TEST_DATABASE(database);
    // Points kind 1's template at a file in the temporary folder that is never created, while kind
    // 2 keeps its stored path.
    Sql::exec(database.db(), QStringLiteral("UPDATE CK_print SET mbwz = ? WHERE fid = 1"),
              {m_folder.filePath(QStringLiteral("gone.fr3"))});
    const DocumentReports reports(database.db());
    QVERIFY(!reports.templateExists(1));
    QVERIFY(reports.templateExists(2));
    try {
        // The missing file is reported by throwing TemplateError with this fixed message;
        // returning normally fails the test.
        reports.loadTemplate(1);
        QFAIL("a missing template was loaded");
    } catch (const TemplateError &error) {
        QCOMPARE(error.message(), QStringLiteral("套打模板不存在或载入失败，请在套打设置模板！"));
    }
}

QTEST_MAIN(TestDocumentPrint)
#include "tst_documentprint.moc"
