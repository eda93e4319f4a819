/*
 * Tests the print template designer's editing model, TemplateDesignDocument, together with
 * TemplateCanvas, SelectionArranger, TemplateFile and ReportRenderer. All of them work on the
 * in-memory voucher() template and a temporary folder. Edits are made through document calls,
 * through key presses, or through mouse drags on a shown canvas. Each result is checked against
 * object geometry, the undo stack, and the template as saved and loaded again. Stored geometry is
 * in millimetres relative to its band, while drag and canvas positions are sheet positions that
 * include the page margins.
 */
#include "print/designerlayout.h"
#include "print/reportjob.h"
#include "print/reportrenderer.h"
#include "print/selectionarranger.h"
#include "print/templatecanvas.h"
#include "print/templatedesigndocument.h"
#include "print/templateerror.h"
#include "print/templatefile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The designer's editing without a database: every change reaches the file
// and undoes exactly, the keys nudge by the millimetre, the scanned form
// stays out of print, and a template naming what no form carries is not saved.
class TestTemplateDesign : public QObject
{
    Q_OBJECT

private slots:
    void editsRoundTripThroughTheFile_data();
    void editsRoundTripThroughTheFile();
    void keysNudgeByTheMillimetre_data();
    void keysNudgeByTheMillimetre();
    void mouseMovesAndResizesOnTheGrid();
    void objectDraggedOntoAnotherBandMovesToIt();
    void distributeLeavesEqualGaps();
    void backgroundIsShownButNeverPrinted();
    void unknownFieldIsRefusedAtSave_data();
    void unknownFieldIsRefusedAtSave();

private:
    // Shared by every test; each test or row writes a file name of its own, so they never read one
    // another's output.
    QTemporaryDir m_folder;
};

namespace {

// Sheet positions are band positions plus these margins (plus the band's offset), as in the drag
// tests: band x 50.4 is sheet x 55.4.
constexpr double Left = 5; // the page's left margin
constexpr double Top = 4;  // its top margin

// A 241.2 × 92 mm voucher: a 20 mm page header holding 编号 (A) and the
// supplier (B), five 6 mm line rows.
ReportTemplate voucher()
{
    // Built afresh on every call, so tests can compare an edited and then undone report with it
    // using ==.
    ReportTemplate report;
    report.name = QStringLiteral("采购入库单");
    ReportTemplate::Page page;
    page.setup.size = QSizeF(241.2, 92);
    page.setup.margins = QMarginsF(Left, Top, 5, 3);
    ReportBand header;
    header.type = ReportBand::Type::PageHeader;
    header.height = 20;
    header.objects = {ReportObject::textAt(QRectF(10, 2, 30, 6), QStringLiteral("编号：[主表.FBillNo]")),
                      ReportObject::textAt(QRectF(50, 5, 20, 6), QStringLiteral("[主表.Supplyname]"))};
    ReportBand lines;
    lines.type = ReportBand::Type::MasterData;
    lines.height = 6;
    lines.dataSet = QStringLiteral("从表");
    lines.maxRows = 5;
    lines.objects = {ReportObject::textAt(QRectF(0, 0, 30, 6), QStringLiteral("[从表.fnumber]"))};
    page.bands = {header, lines};
    report.pages.append(page);
    return report;
}

// References are {band, index}: A is the number text at 10,2 in the header, B the supplier text at
// 50,5.
const DesignObjectRef A{0, 0};
const DesignObjectRef B{0, 1};

// Each value is one scripted change in perform; the data table stores it as an int and casts it
// back.
enum class Edit { Add, Move, ResizeWithMouse, ResizeWithKeys, AlignLeft, Property, Undo, Redo, DeleteAndUndo, Paste };

void perform(TemplateDesignDocument &document, Edit edit)
{
    switch (edit) {
    case Edit::Add:
        // Appended after A and B, so the row expects it at index 2 with three header objects.
        document.addObject(0, ReportObject::rectangle(QRectF(5, 10, 40, 8)));
        break;
    case Edit::Move:
        document.select({A});
        // No snapping on this call: 10 + 3.5 and 2 + 1 give the row's 13.5, 3.
        document.moveSelection(QPointF(3.5, 1));
        break;
    case Edit::ResizeWithMouse:
        // The right edge dragged to 50.4 mm in the band lands on the grid at 50.
        document.select({A});
        document.beginDrag();
        // The sheet point 55.4 minus the 5 mm margin is 50.4 in the band; it snaps to 50, so the
        // width becomes 50 − 10 = 40.
        document.dragResize(A, TemplateDesignDocument::Handle::Right, QPointF(Left + 50.4, Top + 4));
        document.endDrag(QStringLiteral("调整大小"));
        break;
    case Edit::ResizeWithKeys:
        document.select({A});
        // Grows A by 1 mm each way: 30 × 6 becomes 31 × 7 at the same corner.
        document.nudge(1, 1, false, TemplateDesignDocument::Nudge::Resize);
        break;
    case Edit::AlignLeft:
        // B was selected first: A follows it.
        document.select({B, A});
        // A takes B's left edge of 50 and keeps its y of 2.
        document.align(SelectionArranger::Edge::Left);
        break;
    case Edit::Property:
        document.select({A});
        // The label names the undo step; the lambda runs on each selected object, and every field
        // set here is checked after the reload.
        document.changeSelected(QStringLiteral("内容"), [](ReportObject &object) {
            object.text = QStringLiteral("供应商：[主表.Supplyname]");
            object.bold = true;
            object.fontSize = 12;
            object.frame = ReportObject::AllSides;
            object.format = QStringLiteral("%8.2n");
        });
        break;
    case Edit::Undo:
        document.select({A});
        document.moveSelection(QPointF(3.5, 1));
        document.undoStack().undo();
        break;
    case Edit::Redo:
        document.select({A});
        document.moveSelection(QPointF(3.5, 1));
        document.undoStack().undo();
        document.undoStack().redo();
        break;
    case Edit::DeleteAndUndo:
        document.select({A, B});
        document.deleteSelected();
        // Both objects come back at their former indexes, so the saved file equals the untouched
        // voucher.
        document.undoStack().undo();
        break;
    case Edit::Paste:
        document.select({A});
        document.copySelected();
        // The copy is pasted into the line band; the row expects it at index 1, at 12,4, 2 mm
        // right and down of the copied 10,2, with the header still holding two objects.
        document.setCurrentBand(1);
        document.paste();
        break;
    }
}

QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void TestTemplateDesign::editsRoundTripThroughTheFile_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRectF>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("objectsInHeader");

    const QString number = QStringLiteral("编号：[主表.FBillNo]");
    QTest::newRow("add") << int(Edit::Add) << 0 << 2 << QRectF(5, 10, 40, 8) << QString() << 3;
    QTest::newRow("move") << int(Edit::Move) << 0 << 0 << QRectF(13.5, 3, 30, 6) << number << 2;
    QTest::newRow("resize with the mouse, on the grid") << int(Edit::ResizeWithMouse) << 0 << 0
                                                        << QRectF(10, 2, 40, 6) << number << 2;
    QTest::newRow("resize with Ctrl+arrows") << int(Edit::ResizeWithKeys) << 0 << 0 << QRectF(10, 2, 31, 7) << number
                                             << 2;
    QTest::newRow("align left to the first selected") << int(Edit::AlignLeft) << 0 << 0 << QRectF(50, 2, 30, 6)
                                                       << number << 2;
    QTest::newRow("property") << int(Edit::Property) << 0 << 0 << QRectF(10, 2, 30, 6)
                              << QStringLiteral("供应商：[主表.Supplyname]") << 2;
    QTest::newRow("undo") << int(Edit::Undo) << 0 << 0 << QRectF(10, 2, 30, 6) << number << 2;
    QTest::newRow("redo") << int(Edit::Redo) << 0 << 0 << QRectF(13.5, 3, 30, 6) << number << 2;
    QTest::newRow("delete undone") << int(Edit::DeleteAndUndo) << 0 << 0 << QRectF(10, 2, 30, 6) << number << 2;
    QTest::newRow("paste into the line band") << int(Edit::Paste) << 1 << 1 << QRectF(12, 4, 30, 6) << number << 2;
}

void TestTemplateDesign::editsRoundTripThroughTheFile()
{
    QFETCH(int, edit);
    QFETCH(int, band);
    QFETCH(int, index);
    QFETCH(QRectF, geometry);
    QFETCH(QString, text);
    QFETCH(int, objectsInHeader);

    // One file per edit kind, named after the enum value.
    const QString path = m_folder.filePath(QStringLiteral("edit-%1.fr3").arg(edit));
    TemplateDesignDocument document(voucher(), 1, path);
    perform(document, Edit(edit));
    // Saving clears the modified flag.
    document.saveTo(path);
    QVERIFY(!document.isModified());

    const ReportTemplate loaded = TemplateFile::load(path);
    // The whole reloaded template must equal the one in memory, so any field the file format drops
    // fails here, not only the fields checked below.
    QCOMPARE(loaded, document.report());
    const ReportBand &header = loaded.pages.first().bands.at(0);
    QCOMPARE(header.objects.size(), objectsInHeader);
    const ReportObject &object = loaded.pages.first().bands.at(band).objects.at(index);
    QCOMPARE(object.geometry, geometry);
    QCOMPARE(object.text, text);
    if (Edit(edit) == Edit::Property) {
        QVERIFY(object.bold);
        QCOMPARE(object.fontSize, 12.0);
        QCOMPARE(object.frame, int(ReportObject::AllSides));
        QCOMPARE(object.format, QStringLiteral("%8.2n"));
    }
    // The file matches the untouched voucher, yet redo is still possible: saving leaves the undo
    // stack as it is.
    if (Edit(edit) == Edit::Undo || Edit(edit) == Edit::DeleteAndUndo) {
        QCOMPARE(loaded, voucher());
        QVERIFY(document.undoStack().canRedo());
    }
}

void TestTemplateDesign::keysNudgeByTheMillimetre_data()
{
    QTest::addColumn<QRectF>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<QRectF>("after");

    const QRectF onGrid(10, 5, 30, 6);
    const QRectF offGrid(10.3, 5, 30, 6);
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int control = Qt::ControlModifier;
    QTest::newRow("right 1 mm") << onGrid << int(Qt::Key_Right) << none << true << QRectF(11, 5, 30, 6);
    QTest::newRow("left 1 mm") << onGrid << int(Qt::Key_Left) << none << true << QRectF(9, 5, 30, 6);
    QTest::newRow("down 1 mm") << onGrid << int(Qt::Key_Down) << none << true << QRectF(10, 6, 30, 6);
    QTest::newRow("Shift+right 0.1 mm") << onGrid << int(Qt::Key_Right) << shift << true << QRectF(10.1, 5, 30, 6);
    QTest::newRow("Shift+up 0.1 mm") << onGrid << int(Qt::Key_Up) << shift << true << QRectF(10, 4.9, 30, 6);
    QTest::newRow("off the grid, right lands on it") << offGrid << int(Qt::Key_Right) << none << true
                                                     << QRectF(11, 5, 30, 6);
    QTest::newRow("off the grid, Shift ignores it") << offGrid << int(Qt::Key_Right) << shift << true
                                                    << QRectF(10.4, 5, 30, 6);
    QTest::newRow("snapping off: 1 mm as it is") << offGrid << int(Qt::Key_Right) << none << false
                                                 << QRectF(11.3, 5, 30, 6);
    QTest::newRow("Ctrl+right widens 1 mm") << onGrid << int(Qt::Key_Right) << control << true
                                            << QRectF(10, 5, 31, 6);
    QTest::newRow("Ctrl+Shift+down 0.1 mm taller") << onGrid << int(Qt::Key_Down) << (control | shift) << true
                                                   << QRectF(10, 5, 30, 6.1);
}

void TestTemplateDesign::keysNudgeByTheMillimetre()
{
    QFETCH(QRectF, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, snap);
    QFETCH(QRectF, after);

    ReportTemplate report = voucher();
    report.pages[0].bands[0].objects[0].geometry = start;
    // An empty path leaves the document without a file; this test never saves.
    TemplateDesignDocument document(report, 1, QString());
    // Snapping is set per row; the off-grid start of 10.3 shows the difference: right goes to 11
    // with snapping, 11.3 without, and 10.4 with Shift.
    document.grid().setSnaps(snap);
    TemplateCanvas canvas(document);
    canvas.show();
    // The canvas must be shown and exposed before key events reach it.
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    document.select({A});
    // No modifier moves by 1 mm, Shift by 0.1 mm without snapping, and Ctrl resizes instead of
    // moving.
    QTest::keyClick(&canvas, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(document.object(A).geometry, after);
    // Each press is a step of its own only until another kind of change: two presses undo as one.
    QTest::keyClick(&canvas, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    document.undoStack().undo();
    QCOMPARE(document.object(A).geometry, start);
}

void TestTemplateDesign::mouseMovesAndResizesOnTheGrid()
{
    TemplateDesignDocument document(voucher(), 1, QString());
    TemplateCanvas canvas(document);
    canvas.resize(canvas.sizeHint());
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // Converts a sheet position in millimetres into the canvas widget's pixel point.
    const auto at = [&](double x, double y) { return canvas.toWidget(QPointF(x, y)).toPoint(); };

    // A pressed at its middle (band 10..40 × 2..8, sheet +5, +4) and dragged 7.3 mm right, 2.2 mm down.
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, at(30, 9));
    QTest::mouseMove(&canvas, at(33, 10));
    QTest::mouseMove(&canvas, at(37.3, 11.2));
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, at(37.3, 11.2));
    QCOMPARE(document.selection(), QList<DesignObjectRef>({A}));
    // 10 + 7.3 = 17.3 snaps to 17 and 2 + 2.2 = 4.2 snaps to 4; the intermediate move adds no step
    // of its own, so the whole drag leaves one undo entry.
    QCOMPARE(document.object(A).geometry, QRectF(17, 4, 30, 6));
    QCOMPARE(document.undoStack().count(), 1);

    // Its right edge (52 on the sheet) dragged to 60.6 lands at 56 in the band: 39 mm wide.
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, at(52, 11));
    QTest::mouseMove(&canvas, at(55, 11));
    QTest::mouseMove(&canvas, at(60.6, 11));
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, at(60.6, 11));
    QCOMPARE(document.object(A).geometry, QRectF(17, 4, 39, 6));

    // Ctrl+click adds B; a frame dragged round nothing but the page clears the selection.
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ControlModifier, at(65, 12));
    QCOMPARE(document.selection(), QList<DesignObjectRef>({A, B}));
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, at(150, 6));
    QTest::mouseMove(&canvas, at(160, 8));
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, at(160, 8));
    // Clearing the selection adds no undo entry: the next two undos take back exactly the resize
    // and the move.
    QVERIFY(document.selection().isEmpty());

    // Undo takes both steps back.
    document.undoStack().undo();
    document.undoStack().undo();
    QCOMPARE(document.report(), voucher());
}

void TestTemplateDesign::objectDraggedOntoAnotherBandMovesToIt()
{
    TemplateDesignDocument document(voucher(), 1, QString());
    document.select({B});
    // B sits 5 mm into the 20 mm header; 18 mm down puts its top 3 mm into the line band.
    document.beginDrag();
    // The delta is in millimetres: B's top goes from 5 to 23, past the 20 mm header, and B is
    // appended to the line band after its one object.
    document.dragMove(QPointF(0, 18));
    document.endDrag(QStringLiteral("移动"));
    QCOMPARE(document.page().bands.at(0).objects.size(), 1);
    QCOMPARE(document.page().bands.at(1).objects.size(), 2);
    QCOMPARE(document.selection(), QList<DesignObjectRef>({{1, 1}}));
    QCOMPARE(document.object({1, 1}).geometry, QRectF(50, 3, 20, 6));
    // Undo puts B back into the header at its former index.
    document.undoStack().undo();
    QCOMPARE(document.report(), voucher());
}

void TestTemplateDesign::distributeLeavesEqualGaps()
{
    // distribute returns one offset per box in input order, not in sorted order; the outermost
    // boxes get zero offsets.
    const QList<QRectF> boxes = {QRectF(0, 0, 10, 5), QRectF(50, 0, 20, 5), QRectF(14, 0, 6, 5)};
    // 70 mm span, 36 mm of boxes: gaps of 17 mm; the middle box moves from 14 to 27.
    QCOMPARE(SelectionArranger::distribute(boxes, Qt::Horizontal),
             QList<QPointF>({QPointF(0, 0), QPointF(0, 0), QPointF(13, 0)}));
    // 34 mm span, 18 mm of boxes: gaps of 8 mm; the middle box moves from 6 to 12.
    const QList<QRectF> column = {QRectF(0, 0, 5, 4), QRectF(0, 30, 5, 4), QRectF(0, 6, 5, 10)};
    QCOMPARE(SelectionArranger::distribute(column, Qt::Vertical),
             QList<QPointF>({QPointF(0, 0), QPointF(0, 0), QPointF(0, 6)}));
}

void TestTemplateDesign::backgroundIsShownButNeverPrinted()
{
    // A scanned form: a solid blue box at 100 dots per inch.
    QDir(m_folder.path()).mkpath(QStringLiteral("scans"));
    QDir(m_folder.path()).mkpath(QStringLiteral("templates"));
    const QString scan = m_folder.filePath(QStringLiteral("scans/form.png"));
    QImage form(400, 150, QImage::Format_RGB32);
    form.fill(QColor(0, 0, 255));
    form.setDotsPerMeterX(3937);
    form.setDotsPerMeterY(3937);
    QVERIFY(form.save(scan));

    const QString path = m_folder.filePath(QStringLiteral("templates/scan.fr3"));
    TemplateDesignDocument document(voucher(), 1, path);
    document.setBackgroundImage(scan);
    document.changePage(QStringLiteral("背景图位置"), [](ReportTemplate::Page &page) {
        page.background.position = QPointF(2, 3);
        page.background.scale = 0.5;
    });
    document.saveTo(path);

    // Kept relative to the template file, and still found when saved elsewhere.
    ReportTemplate loaded = TemplateFile::load(path);
    // The template lies in templates/, so the path is ../scans/form.png; the copy saved in the
    // folder itself stores scans/form.png.
    QCOMPARE(loaded.pages.first().background.image, QStringLiteral("../scans/form.png"));
    QCOMPARE(loaded.pages.first().background.position, QPointF(2, 3));
    QCOMPARE(loaded.pages.first().background.scale, 0.5);
    document.saveTo(m_folder.filePath(QStringLiteral("scan-copy.fr3")));
    QCOMPARE(TemplateFile::load(m_folder.filePath(QStringLiteral("scan-copy.fr3"))).pages.first().background.image,
             QStringLiteral("scans/form.png"));
    TemplateDesignDocument reopened(loaded, 1, path);
    // Compared as canonical paths, so a temporary folder reached through a symbolic link still
    // matches.
    QCOMPARE(QFileInfo(reopened.backgroundFile()).canonicalFilePath(), QFileInfo(scan).canonicalFilePath());

    // The designer shows it (50.8 × 19 mm from 2, 3): blue under a spot where nothing else is drawn.
    TemplateCanvas canvas(reopened);
    canvas.resize(canvas.sizeHint());
    const QImage shown = canvas.grab().toImage();
    const QColor spot = shown.pixelColor(canvas.toWidget(QPointF(8.5, 20.5)).toPoint());
    // Blue must exceed red by more than 60, so a pixel that comes only from the white page fails.
    QVERIFY2(spot.blue() > spot.red() + 60, qPrintable(spot.name()));

    // Printed, nothing of it: no picture in the PDF, and the page's pixels as without one.
    const QString pdf = m_folder.filePath(QStringLiteral("scan.pdf"));
    // Rendered without any data sets, because only the background matters here.
    ReportJob(std::make_shared<ReportRenderer>(loaded, QList<PrintDataSet>())).writePdf(pdf);
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QVERIFY(images.waitForFinished(60000));
    const QStringList listed = QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdfimages -list prints two heading lines and then one line per image, so two lines means no
    // image.
    QCOMPARE(listed.size(), 2); // the two heading lines, no image
    // 1000 dots per metre is one pixel per millimetre, so 241 × 92 pixels covers the page and
    // pixel 8,20 lies about 8 mm by 20 mm into it.
    QImage printed(241, 92, QImage::Format_RGB32);
    printed.fill(Qt::white);
    printed.setDotsPerMeterX(1000);
    printed.setDotsPerMeterY(1000);
    QPainter painter(&printed);
    ReportRenderer(loaded, {}).paintPage(painter, 0);
    painter.end();
    const QColor paper = printed.pixelColor(8, 20);
    QCOMPARE(paper, QColor(Qt::white));
}

void TestTemplateDesign::unknownFieldIsRefusedAtSave_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");

    QTest::newRow("unknown master field") << QStringLiteral("供应商：[主表.Supplyname2]") << QStringLiteral("主表.Supplyname2");
    QTest::newRow("unknown line field") << QStringLiteral("[从表.fqty2]") << QStringLiteral("从表.fqty2");
    // The name is valid on sales forms, but the refusal also covers a field used inside an
    // aggregate on the wrong kind of form.
    QTest::newRow("sales field on a receipt") << QStringLiteral("[SUM(从表.xsamount)]") << QStringLiteral("从表.xsamount");
    QTest::newRow("unknown data set") << QStringLiteral("[明细.fqty]") << QStringLiteral("明细.fqty");
    // Here the problem names the whole bracketed expression, not a data set field.
    QTest::newRow("expression the engine does not know") << QStringLiteral("[Pages]") << QStringLiteral("[Pages]");
}

void TestTemplateDesign::unknownFieldIsRefusedAtSave()
{
    QFETCH(QString, text);
    QFETCH(QString, named);

    const QString path = m_folder.filePath(QStringLiteral("refused.fr3"));
    QFile::remove(path);
    TemplateDesignDocument document(voucher(), 1, path);
    document.select({B});
    document.changeSelected(QStringLiteral("内容"), [&](ReportObject &object) { object.text = text; });
    // The problem is reported as soon as the text changes, before any save is tried.
    QVERIFY(document.problemOf(document.object(B)).contains(named));
    QCOMPARE(document.objectsWithProblems(), QList<DesignObjectRef>({B}));
    try {
        document.saveTo(path);
        // Reached only if saveTo returns without throwing.
        QFAIL("saved a template naming an unknown field");
    } catch (const TemplateError &error) {
        QVERIFY2(error.message().contains(named), qPrintable(error.message()));
        QVERIFY2(error.message().contains(QStringLiteral("没有保存")), qPrintable(error.message()));
    }
    // The file was removed beforehand, so its absence shows that nothing was written; the document
    // stays modified because the edit was never saved.
    QVERIFY(!QFile::exists(path));
    QVERIFY(document.isModified());
}

// Unlike the command-line test, a full application object is needed here, because the canvas tests
// create and show widgets.
QTEST_MAIN(TestTemplateDesign)
#include "tst_templatedesign.moc"
