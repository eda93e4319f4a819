/*
 * Exercises the report engine without a database: TemplateFile saving and loading ReportTemplate
 * values, the errors it raises for damaged or foreign files, DocumentReports::checkFields against
 * the fields each kind's forms carry, ReportExpression::formatValue, ReportRenderer's placing of
 * line rows on sheets, and GridPrint with TReportPreview on long grids. Templates come from
 * everyFeature or from StartingTemplates, and line data from linesOf. Files are written to a
 * temporary folder held for the test object's lifetime.
 */
#include "data/decimal.h"
#include "print/documentreports.h"
#include "print/gridprint.h"
#include "print/reportjob.h"
#include "print/reportexpression.h"
#include "print/reportrenderer.h"
#include "print/startingtemplates.h"
#include "print/templateerror.h"
#include "print/templatefile.h"
#include "print/reportpageview.h"
#include "print/treportpreview.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

// The engine without a database: template files read and written, refused
// when damaged or naming what no form carries, values formatted exactly,
// and rows laid out on sheets.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void templateSurvivesSaveAndLoad_data();
    void templateSurvivesSaveAndLoad();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void fieldsAreCheckedAgainstTheKindsForms_data();
    void fieldsAreCheckedAgainstTheKindsForms();
    void valuesAreFormattedExactly_data();
    void valuesAreFormattedExactly();
    void rowsAreLaidOutFivePerSheet_data();
    void rowsAreLaidOutFivePerSheet();
    void longGridRunsOverPages();
    void previewPagesThroughAHundredPages();

private:
    QTemporaryDir m_folder;
};

namespace {

// Everything the format can say, once.
ReportTemplate everyFeature()
{
    // Sets page, band, text, line and rectangle properties with fractional sizes and margins, so a
    // lossy save or load shows up as a mismatch.
    ReportTemplate report;
    report.name = QStringLiteral("全部功能");
    ReportTemplate::Page page;
    page.setup.size = QSizeF(210, 148.5);
    page.setup.orientation = QPageLayout::Landscape;
    page.setup.margins = QMarginsF(7.5, 6, 5.25, 4);
    // Adds one band of each type, all holding the same objects; only the master data band is bound
    // to 从表, with at most 8 rows and empty rows padded.
    for (const ReportBand::Type type : ReportBand::allTypes()) {
        ReportBand band;
        band.type = type;
        band.height = 7.25;
        if (type == ReportBand::Type::MasterData) {
            band.dataSet = QStringLiteral("从表");
            band.maxRows = 8;
            band.fillEmptyRows = true;
        }
        // The text mixes a SUM expression with <, &, > and double quotes, which must survive XML
        // escaping in both directions.
        ReportObject text = ReportObject::textAt(QRectF(1.5, 0.5, 40.125, 6), QStringLiteral("合计：[SUM(从表.fqty)] <&> \"引号\""),
                                                 Qt::AlignRight | Qt::AlignBottom);
        text.name = QStringLiteral("total");
        text.fontFamily = QStringLiteral("WenQuanYi Micro Hei Mono");
        text.fontSize = 11.5;
        text.bold = true;
        text.wordWrap = true;
        text.frame = ReportObject::LeftSide | ReportObject::BottomSide;
        text.lineWidth = 0.35;
        text.format = QStringLiteral("%10.3f");
        ReportObject date = ReportObject::textAt(QRectF(50, 0, 30, 6), QStringLiteral("[Date]"), Qt::AlignHCenter | Qt::AlignTop);
        date.format = QStringLiteral("yyyy年M月d日");
        ReportObject line = ReportObject::lineFrom(QPointF(0, 6.5), QPointF(190, 6.5));
        line.lineWidth = 0.5;
        band.objects = {text, date, line, ReportObject::rectangle(QRectF(100, 0.5, 20, 5))};
        page.bands.append(band);
    }
    // A second, default page checks that an empty page also round-trips.
    report.pages = {page, ReportTemplate::Page()};
    return report;
}

QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &content)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

PrintDataSet linesOf(int count)
{
    // Only fnumber and fqty are filled, row 7 for example getting 01.007 and 7; every other field
    // stays a null QVariant.
    PrintDataSet lines(QStringLiteral("从表"), DocumentPrintForm::lineFields(DocumentPrintForm::Family::Receipt));
    for (int i = 1; i <= count; ++i) {
        QVariantList values(lines.fields().size());
        values[lines.fieldIndex(QStringLiteral("fnumber"))] = QStringLiteral("01.%1").arg(i, 3, 10, QLatin1Char('0'));
        values[lines.fieldIndex(QStringLiteral("fqty"))] = QVariant::fromValue(Decimal(i));
        lines.addRow(values);
    }
    return lines;
}

} // namespace

void TestReportEngine::templateSurvivesSaveAndLoad_data()
{
    QTest::addColumn<ReportTemplate>("report");
    QTest::newRow("every feature") << everyFeature();
    // The starting template of each listed kind must round-trip too, with its title naming the
    // row.
    for (const int kind : {1, 2, 11, 9, 30, 31, 41, 39, 21})
        QTest::newRow(qPrintable(StartingTemplates::titleOf(kind))) << StartingTemplates::forKind(kind);
}

void TestReportEngine::templateSurvivesSaveAndLoad()
{
    QFETCH(ReportTemplate, report);
    const QString path = m_folder.filePath(QStringLiteral("round trip.fr3"));
    // Loading and then saving again must also give an equal template, so a second pass over loaded
    // data changes nothing.
    TemplateFile::save(report, path);
    const ReportTemplate loaded = TemplateFile::load(path);
    QCOMPARE(loaded, report);
    TemplateFile::save(loaded, path);
    QCOMPARE(TemplateFile::load(path), report);
}

void TestReportEngine::damagedFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // The faulty rows are edits of a valid kind 1 file; each replace changes the file only if the
    // quoted text occurs in it, and otherwise the file would still load and QFAIL would be hit.
    const QByteArray good = TemplateFile::toXml(StartingTemplates::forKind(1));
    QTest::newRow("empty") << QByteArray() << QStringLiteral("已损坏");
    QTest::newRow("not XML") << QByteArray("\x89PNG\r\n\x1a\nbinary") << QStringLiteral("已损坏");
    QTest::newRow("cut short") << good.left(good.size() / 2) << QStringLiteral("已损坏");
    // Well-formed XML from a different report format is refused with its own message rather than
    // as damage.
    QTest::newRow("another program's report")
        << QByteArray("<?xml version=\"1.0\"?><TfrxReport Version=\"4.0\"><TfrxReportPage/></TfrxReport>")
        << QStringLiteral("不是本系统的打印模板");
    QTest::newRow("width not a number") << QByteArray(good).replace("width=\"241.2\"", "width=\"宽\"")
                                        << QStringLiteral("width=\"宽\" 不是有效的值");
    QTest::newRow("unknown band") << QByteArray(good).replace("type=\"PageFooter\"", "type=\"Footer\"")
                                  << QStringLiteral("type=\"Footer\" 不是有效的值");
    QTest::newRow("unknown element") << QByteArray(good).replace("<band type=\"ColumnHeader\"", "<picture/><band type=\"ColumnHeader\"")
                                     << QStringLiteral("不认识的元素 <picture>");
    QTest::newRow("newer format") << QByteArray(good).replace("version=\"1\"", "version=\"9\"")
                                  << QStringLiteral("比本程序新");
}

void TestReportEngine::damagedFileIsRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QString path = writeFile(m_folder, QStringLiteral("坏模板.fr3"), content);
    try {
        TemplateFile::load(path);
        QFAIL("a damaged template was loaded");
    } catch (const TemplateError &error) {
        // Every refusal names the file's path as well as the reason.
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
    }
}

void TestReportEngine::fieldsAreCheckedAgainstTheKindsForms_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: accepted

    QTest::newRow("receipt fields") << 1 << QStringLiteral("[主表.FBillNo] [从表.FModel] [SUM(从表.famount)]") << QString();
    // Field names match regardless of letter case.
    QTest::newRow("letter case") << 1 << QStringLiteral("[主表.fbillno] [从表.funit]") << QString();
    QTest::newRow("unknown line field") << 1 << QStringLiteral("[从表.fcolour]")
                                        << QStringLiteral("中的字段“从表.fcolour”不存在");
    QTest::newRow("receipt has no type") << 1 << QStringLiteral("[主表.type]")
                                         << QStringLiteral("中的字段“主表.type”不存在");
    QTest::newRow("transfer has a type") << 21 << QStringLiteral("[主表.type]") << QString();
    QTest::newRow("transfer has no way") << 21 << QStringLiteral("[主表.way]")
                                         << QStringLiteral("中的字段“主表.way”不存在");
    // The sales issue's window form carries the sales amounts, its list form does not: both are allowed.
    QTest::newRow("sales amounts on the sales issue") << 30 << QStringLiteral("[主表.xsamount] [从表.xsprice] [主表.way]")
                                                      << QString();
    QTest::newRow("no sales amounts on a requisition") << 31 << QStringLiteral("[从表.xsprice]")
                                                       << QStringLiteral("中的字段“从表.xsprice”不存在");
    QTest::newRow("unknown data set") << 1 << QStringLiteral("[明细.fqty]") << QStringLiteral("中的字段“明细.fqty”不存在");
    QTest::newRow("unknown expression") << 1 << QStringLiteral("第[PageNo]页")
                                        << QStringLiteral("中的表达式“[PageNo]”无法识别");
}

void TestReportEngine::fieldsAreCheckedAgainstTheKindsForms()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    ReportTemplate report = StartingTemplates::forKind(kind);
    // The text goes into the first band of the first page of the kind's starting template, which
    // rows without a refusal show to be accepted as it stands.
    report.pages[0].bands[0].objects.append(ReportObject::textAt(QRectF(0, 0, 10, 5), text));
    const QString path = writeFile(m_folder, QStringLiteral("字段.fr3"), TemplateFile::toXml(report));
    try {
        DocumentReports::checkFields(TemplateFile::load(path), path, kind);
        QVERIFY2(refusal.isEmpty(), "an unknown field was accepted");
    } catch (const TemplateError &error) {
        QVERIFY2(!refusal.isEmpty(), qPrintable(error.message()));
        // The full message is 打印模板“path” followed by the refusal and a full stop.
        QCOMPARE(error.message(), QStringLiteral("打印模板“%1”%2。").arg(path, refusal));
    }
}

void TestReportEngine::valuesAreFormattedExactly_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    const auto number = [](const char *text) { return QVariant::fromValue(*Decimal::fromText(QString::fromLatin1(text))); };
    // %w.pn groups thousands and %w.pf does not; the width does not pad, since 1234.500 is shorter
    // than ten characters.
    QTest::newRow("grouped two places") << number("1234.5") << QStringLiteral("%8.2n") << QStringLiteral("1,234.50");
    QTest::newRow("three places, no grouping") << number("1234.5") << QStringLiteral("%10.3f") << QStringLiteral("1234.500");
    // Rounding is half away from zero: -0.005 to two places gives -0.01.
    QTest::newRow("half away from zero") << number("-0.005") << QStringLiteral("%8.2n") << QStringLiteral("-0.01");
    // Twenty significant digits, more than a double holds, come out exact because the value stays
    // a Decimal.
    QTest::newRow("beyond a double") << number("12345678901234567.89") << QStringLiteral("%8.2n")
                                     << QStringLiteral("12,345,678,901,234,567.89");
    // Without a format, a decimal keeps its stored places and a date prints as yyyy-MM-dd.
    QTest::newRow("no format: as stored") << number("2.2346") << QString() << QStringLiteral("2.2346");
    QTest::newRow("whole number") << number("-28") << QStringLiteral("%8.0n") << QStringLiteral("-28");
    QTest::newRow("date") << QVariant(QDate(2026, 5, 1)) << QString() << QStringLiteral("2026-05-01");
    QTest::newRow("date format") << QVariant(QDate(2026, 5, 1)) << QStringLiteral("yyyy年M月d日")
                                 << QStringLiteral("2026年5月1日");
    // A null value prints empty whatever the format.
    QTest::newRow("null") << QVariant() << QStringLiteral("%8.2n") << QString();
}

void TestReportEngine::valuesAreFormattedExactly()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(ReportExpression::formatValue(value, format), expected);
}

void TestReportEngine::rowsAreLaidOutFivePerSheet_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("rowsPerSheet");
    QTest::addColumn<QList<int>>("emptyRowsPerSheet");
    // Zero lines still make one sheet, padded with five empty rows; eleven lines make sheets of 5,
    // 5 and 1, with four empty rows on the last.
    QTest::newRow("none") << 0 << QList<int>{0} << QList<int>{5};
    QTest::newRow("two") << 2 << QList<int>{2} << QList<int>{3};
    QTest::newRow("five") << 5 << QList<int>{5} << QList<int>{0};
    QTest::newRow("seven") << 7 << QList<int>{5, 2} << QList<int>{0, 3};
    QTest::newRow("eleven") << 11 << QList<int>{5, 5, 1} << QList<int>{0, 0, 4};
}

void TestReportEngine::rowsAreLaidOutFivePerSheet()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, rowsPerSheet);
    QFETCH(QList<int>, emptyRowsPerSheet);
    PrintDataSet master(QStringLiteral("主表"), DocumentPrintForm::masterFields(DocumentPrintForm::Family::Receipt));
    // The master set holds one row with no values.
    master.addRow({});
    const ReportRenderer renderer(StartingTemplates::forKind(1), {master, linesOf(lines)});
    QCOMPARE(renderer.pageCount(), int(rowsPerSheet.size()));
    int nextRow = 0;
    for (int sheet = 0; sheet < renderer.pageCount(); ++sheet) {
        int rows = 0;
        int emptyRows = 0;
        for (const ReportRenderer::PlacedBand &placed : renderer.page(sheet).bands) {
            // Padded rows carry emptyRow, line bands carry their row index, and other bands have a
            // negative row.
            if (placed.emptyRow) {
                ++emptyRows;
            } else if (placed.row >= 0) {
                // Line rows must appear in order and continue across sheets: with seven lines, row
                // 5 opens the second sheet.
                QCOMPARE(placed.row, nextRow++);
                ++rows;
            }
        }
        QCOMPARE(rows, rowsPerSheet.at(sheet));
        QCOMPARE(emptyRows, emptyRowsPerSheet.at(sheet));
        // Nothing runs past the bottom margin.
        const ReportRenderer::PlacedBand &last = renderer.page(sheet).bands.last();
        const ReportTemplate::Page &source = renderer.report().pages.first();
        // The last band's bottom, its top plus its height in the template, must stay within 92 -
        // 3, with 0.001 allowed for rounding.
        QVERIFY(last.top + source.bands.at(last.band).height <= 92 - 3 + 0.001);
    }
}

void TestReportEngine::longGridRunsOverPages()
{
    GridPrint print(QStringLiteral("库存查询"));
    print.setRangeText(QStringLiteral("物料：[01] 全部"));
    print.setColumns({{QStringLiteral("物料代码"), 100, Qt::AlignLeft}, {QStringLiteral("数量"), 80, Qt::AlignRight}});
    for (int row = 0; row < 250; ++row)
        print.addRow({QStringLiteral("01.%1").arg(row), QStringLiteral("%1.00").arg(row)});
    // The totals match the rows: 0 + 1 + … + 249 = 249 × 250 / 2 = 31,125.
    print.setTotals({QStringLiteral("合计"), QStringLiteral("31,125.00")});
    const auto renderer = print.prepare();
    QVERIFY(renderer->pageCount() >= 6);
    int rows = 0;
    // Counting row bands over all sheets checks that 250 row bands are placed in all.
    for (int sheet = 0; sheet < renderer->pageCount(); ++sheet) {
        for (const ReportRenderer::PlacedBand &placed : renderer->page(sheet).bands)
            rows += placed.row >= 0 ? 1 : 0;
    }
    QCOMPARE(rows, 250);
    const QString path = m_folder.filePath(QStringLiteral("grid.pdf"));
    ReportJob(renderer).writePdf(path);
    QVERIFY(QFile::exists(path));
}

void TestReportEngine::previewPagesThroughAHundredPages()
{
    GridPrint print(QStringLiteral("明细"));
    print.setColumns({{QStringLiteral("代码"), 100, Qt::AlignLeft}});
    for (int row = 0; row < 5000; ++row)
        print.addRow({QStringLiteral("01.%1").arg(row)});
    // 5000 one-column rows give at least a hundred pages.
    TReportPreview preview(ReportJob(print.prepare()));
    preview.show();
    QVERIFY(preview.pageCount() >= 100);
    // pageBox counts from 1 and currentPage from 0: the box's maximum equals the page count, and
    // setting it to 50 shows index 49.
    QCOMPARE(preview.pageBox->maximum(), preview.pageCount());
    // On the first page previous is disabled, and after lastPage next is disabled.
    QVERIFY(!preview.previousAction->isEnabled());
    preview.lastPage();
    QCOMPARE(preview.currentPage(), preview.pageCount() - 1);
    QVERIFY(!preview.nextAction->isEnabled());
    preview.pageBox->setValue(50);
    QCOMPARE(preview.currentPage(), 49);
    const QSize before = preview.pageView->pageImage().size();
    // Zooming in renders the current page wider.
    preview.zoomIn();
    QVERIFY(preview.pageView->pageImage().width() > before.width());
    const QString pdf = m_folder.filePath(QStringLiteral("hundred.pdf"));
    // exportPdf must report success, and the written file must not be empty.
    QVERIFY(preview.exportPdf(pdf));
    QVERIFY(QFileInfo(pdf).size() > 0);
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
