/*
 * Exercises the template designer against a fixture receipt, once for each database engine row.
 * Every test builds a DesignerFixture, then drives a TTemplateDesigner directly, or through
 * DocumentPrinter::design in one case. Fields reach the canvas as drag-and-drop events that carry
 * the field tree's own mime data. A substituted path chooser stands in for the save dialog.
 * Outcomes are read back from the document model, the saved .fr3 file, the mbwz column of CK_print
 * row fid 1, the message service and a PDF rendered from the preview job.
 */
#include "data/sqlexec.h"
#include "print/documentprinter.h"
#include "print/documentreports.h"
#include "print/startingtemplates.h"
#include "print/templatecanvas.h"
#include "print/templatedesigndocument.h"
#include "print/templatefieldtree.h"
#include "print/templatefile.h"
#include "print/templatepropertypanel.h"
#include "print/treportpreview.h"
#include "print/ttemplatedesigner.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

// The designer as 模板 opens it, on both engines: a field dragged from the
// tree prints the calling window's document in the preview, saving writes
// the registered file and registers a new one only for the print settings'
// right, and every control can be found by its name.
class TestTTemplateDesigner : public QObject
{
    Q_OBJECT

private slots:
    // The engine rows given here are global data, so Qt Test runs every test function below once
    // for each engine.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void droppedFieldPrintsInThePreview();
    void savingRegistersOnlyWithTheRight_data();
    void savingRegistersOnlyWithTheRight();
    void missingFileStartsFromTheStartingTemplate();
    void saveAsAsksBeforeRegistering_data();
    void saveAsAsksBeforeRegistering();
    void unknownFieldIsMarkedAndNotSaved();
    void templateButtonOpensTheDesigner();
    void everyControlHasAName();
};

namespace {

// A supplier's receipt of two lines, made by a clerk who may or may not
// register templates.
struct DesignerFixture : ShellTestEnvironment
{
    // When the database failed to open, the constructor returns at once, leaving clerk empty and
    // documentId at 0. Each test therefore checks the database, through VERIFY_TEST_DATABASE or
    // SHELL_FIXTURE, before using the fixture.
    explicit DesignerFixture(DatabaseKind kind, const QList<int> &grants = {})
        : ShellTestEnvironment(kind)
    {
        if (!database.errorText().isEmpty())
            return;
        Builders make(database.db());
        // The grants go to this user alone, so a test decides whether the designer's clerk holds
        // right 830.
        clerk = make.user(QStringLiteral("li"), QStringLiteral("李四"), QString(), grants);
        // The designer reads the session for the user it acts as, so the clerk must be current
        // before any designer is built.
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
        const auto supplier = make.supplier(QStringLiteral("S01"), {.name = QStringLiteral("华东板材")});
        const auto store = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("原材料仓")});
        const auto screw = make.material(QStringLiteral("01.001"), {.name = QStringLiteral("螺丝"), .unit = QStringLiteral("个")});
        const auto nut = make.material(QStringLiteral("01.002"), {.name = QStringLiteral("螺母"), .unit = QStringLiteral("个")});
        // Two lines of quantity 2 and 3.5, whose sum 5.5 is what the preview test expects to see
        // printed as "5.50".
        documentId = make.receipt(QDate(2026, 12, 1))
                         .partner(supplier)
                         .warehouse(store)
                         .line(screw, "2", "1.50")
                         .line(nut, "3.5", "2.00")
                         .save();
        // Empties the registered path of row fid 1, so every test starts with no template
        // registered; tests that need one write the column themselves.
        Sql::exec(database.db(), QStringLiteral("UPDATE CK_print SET mbwz = '' WHERE fid = 1"));
    }

    // The trailing 1 is the same number the tests pass to StartingTemplates::forKind and that the
    // fixture's SQL uses as fid.
    TemplateDesignTarget target() { return TemplateDesignTarget(database.db(), clerk.id, 1); }
    QList<PrintDataSet> data()
    {
        // The print data for the fixture's receipt with signed line quantities; it feeds both the
        // field tree and the preview.
        return DocumentReports(database.db()).data(1, documentId, true, DocumentPrintStore::LineSigns::Signed);
    }
    QString registered()
    {
        // Returns an empty string when the column is empty, which is how the tests recognise that
        // nothing was registered.
        return Sql::scalar(database.db(), QStringLiteral("SELECT mbwz FROM CK_print WHERE fid = 1")).toString();
    }

    Builders::Record clerk;
    int documentId = 0;
};

// A blank voucher: a page header and an empty summary under the lines.
ReportTemplate blankVoucher()
{
    // Band order matters: the tests index page.bands by position, with 0 the header, 1 the lines
    // and 2 the summary.
    ReportTemplate report;
    ReportTemplate::Page page;
    page.setup.size = QSizeF(241.2, 92);
    page.setup.margins = QMarginsF(5, 4, 5, 3);
    ReportBand header;
    header.type = ReportBand::Type::PageHeader;
    header.height = 20;
    ReportBand lines;
    lines.type = ReportBand::Type::MasterData;
    lines.dataSet = QStringLiteral("从表");
    lines.height = 6;
    ReportBand summary;
    summary.type = ReportBand::Type::ReportSummary;
    summary.height = 8;
    page.bands = {header, lines, summary};
    report.pages.append(page);
    return report;
}

// Drops a field of the tree on the canvas at a point of the sheet, as a mouse would.
void dropField(TTemplateDesigner &designer, const QString &dataSet, const QString &field, const QPointF &sheet)
{
    // QVERIFY returns from this void helper on failure, so a field missing from the tree ends the
    // drop before any event is sent.
    QTreeWidgetItem *item = designer.fieldTree->itemOf(dataSet, field);
    QVERIFY(item);
    // Rebuilds the model index from the item's row under its parent, which itself must be a
    // top-level item. This gives the tree's model the index it needs for mimeData.
    const QModelIndex index = designer.fieldTree->model()->index(
        item->parent()->indexOfChild(item), 0, designer.fieldTree->model()->index(designer.fieldTree->indexOfTopLevelItem(item->parent()), 0));
    // mimeData hands ownership to the caller; the unique_ptr frees it after both events have been
    // sent.
    std::unique_ptr<QMimeData> data(designer.fieldTree->model()->mimeData({index}));
    QVERIFY(data);
    // The drop point is given in sheet units; the canvas maps it to widget pixels so the events
    // hit the intended spot.
    const QPoint at = designer.canvas->toWidget(sheet).toPoint();
    // The enter event is sent first and must be accepted, as a real drag needs before any drop is
    // delivered.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(designer.canvas, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(designer.canvas, &drop);
    QVERIFY(drop.isAccepted());
}

QString pdfText(const QString &pdf)
{
    // Runs pdftotext with layout kept and "-" as the output, so the text arrives on stdout. If the
    // tool is absent or exceeds the 60-second wait, the result is simply empty and the contains
    // checks fail, showing that text.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void TestTTemplateDesigner::droppedFieldPrintsInThePreview()
{
    SHELL_FIXTURE(DesignerFixture, f);
    // The empty path means the template has no file yet; the data list lets the preview print the
    // fixture's receipt.
    TTemplateDesigner designer(f.target(), blankVoucher(), QString(), f.data());
    designer.show();
    // The supplier into the page header, the quantity into the summary, where it becomes the sum.
    dropField(designer, QStringLiteral("主表"), QStringLiteral("Supplyname"), QPointF(40, 10));
    dropField(designer, QStringLiteral("从表"), QStringLiteral("fqty"), QPointF(150, 31));
    const ReportTemplate::Page &page = designer.document().page();
    QCOMPARE(page.bands.at(0).objects.size(), 1);
    QCOMPARE(page.bands.at(0).objects.first().text, QStringLiteral("[主表.Supplyname]"));
    // The drop at (40, 10) less the left and top margins of 5 and 4 gives (35, 6): object geometry
    // is measured from the margin corner.
    QCOMPARE(page.bands.at(0).objects.first().geometry.topLeft(), QPointF(35, 6));
    // A detail field dropped into the summary becomes a sum over the lines, not a plain field.
    QCOMPARE(page.bands.at(2).objects.first().text, QStringLiteral("[SUM(从表.fqty)]"));

    const QString pdf = f.folder.filePath(QStringLiteral("preview.pdf"));
    designer.previewJob().writePdf(pdf);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("华东板材")), qPrintable(text));
    // 2 + 3.5 = 5.5, printed with two decimals.
    QVERIFY2(text.contains(QStringLiteral("5.50")), qPrintable(text));

    // The preview opens over the designer, which stays open.
    TReportPreview *preview = designer.preview();
    QVERIFY(preview->isVisible());
    // The preview is a separate window; the designer must still be visible after it opens.
    QCOMPARE(preview->pageCount(), 1);
    QVERIFY(designer.isVisible());
    preview->close();
}

void TestTTemplateDesigner::savingRegistersOnlyWithTheRight_data()
{
    QTest::addColumn<bool>("mayRegister");
    QTest::newRow("with 830") << true;
    QTest::newRow("without 830") << false;
}

void TestTTemplateDesigner::savingRegistersOnlyWithTheRight()
{
    QFETCH(bool, mayRegister);
    // Only the right 830 is granted or none; the rest of the test branches on which one was given.
    DesignerFixture f(TestDatabase::engineFromRow(), mayRegister ? QList<int>{830} : QList<int>{});
    VERIFY_TEST_DATABASE(f.database);
    const QString path = f.folder.filePath(QStringLiteral("mine.fr3"));
    // A starting template with no path, so the first save has nothing registered and must ask for
    // a location.
    TTemplateDesigner designer(f.target(), StartingTemplates::forKind(1), QString(), f.data());
    int asked = 0;
    // The chooser returns a name without an extension, yet the test expects mine.fr3, so the
    // designer adds the extension itself. The counter records how often it is asked.
    designer.setPathChooser([&](QWidget *, const QString &) -> QString {
        ++asked;
        return f.folder.filePath(QStringLiteral("mine"));
    });
    // Selects object 0 of band 0, the same object the expected template below moves by one unit.
    designer.document().select({{0, 0}});
    designer.document().nudge(1, 0, false);

    QVERIFY(designer.save());
    QCOMPARE(asked, 1); // nothing registered: it asks where
    QVERIFY(QFile::exists(path));
    // The loaded file must equal the starting template with only that object shifted 1 unit to the
    // right.
    QCOMPARE(TemplateFile::load(path), [] {
        ReportTemplate expected = StartingTemplates::forKind(1);
        expected.pages[0].bands[0].objects[0].geometry.translate(1, 0);
        return expected;
    }());
    if (mayRegister) {
        // The registered form is the absolute path in native separators, not the path as the
        // chooser gave it.
        QCOMPARE(f.registered(), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        QVERIFY(f.messages.lastText().contains(QStringLiteral("已登记")));
        // Registered now: the next 保存 writes the same file without asking.
        designer.document().nudge(1, 0, false);
        QVERIFY(designer.save());
        QCOMPARE(asked, 1);
    } else {
        QCOMPARE(f.registered(), QString());
        // Without the right, the message names the written file and the 打印模板设置 setting, and the
        // column stays empty.
        QVERIFY2(f.messages.lastText().contains(QDir::toNativeSeparators(path)), qPrintable(f.messages.lastText()));
        QVERIFY(f.messages.lastText().contains(QStringLiteral("打印模板设置")));
    }
}

void TestTTemplateDesigner::missingFileStartsFromTheStartingTemplate()
{
    DesignerFixture f(TestDatabase::engineFromRow(), {830});
    VERIFY_TEST_DATABASE(f.database);
    const QString path = f.folder.filePath(QStringLiteral("receipt.fr3"));
    // Registers a path whose file does not exist yet.
    Sql::exec(f.database.db(), QStringLiteral("UPDATE CK_print SET mbwz = ? WHERE fid = 1"), {path});
    const TemplateDesignTarget target = f.target();
    // A registered file that cannot be found opens as the starting template of the kind.
    QCOMPARE(target.open(), StartingTemplates::forKind(1));

    TTemplateDesigner designer(target, target.open(), target.file(), f.data());
    // Saving to a registered path must never call the chooser; reaching this lambda fails the
    // test.
    designer.setPathChooser([](QWidget *, const QString &) -> QString {
        QTest::qFail("asked where to save a registered template", __FILE__, __LINE__);
        return QString();
    });
    QVERIFY(designer.windowTitle().contains(QStringLiteral("新模板")));
    designer.document().addSum(QStringLiteral("famount"));
    QVERIFY(designer.save());
    // The path was stored raw above, and saving keeps that registration unchanged.
    QCOMPARE(f.registered(), path);
    const ReportTemplate saved = TemplateFile::load(path);
    const ReportBand *summary = saved.pages.first().band(ReportBand::Type::ReportSummary);
    QVERIFY(summary);
    QCOMPARE(summary->objects.first().text, QStringLiteral("[SUM(从表.famount)]"));
    // A save to the registered path raises no message at all.
    QVERIFY(f.messages.texts().isEmpty());
}

void TestTTemplateDesigner::saveAsAsksBeforeRegistering_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("registered when agreed") << true;
    QTest::newRow("left as it was when not") << false;
}

void TestTTemplateDesigner::saveAsAsksBeforeRegistering()
{
    QFETCH(bool, agree);
    DesignerFixture f(TestDatabase::engineFromRow(), {830});
    VERIFY_TEST_DATABASE(f.database);
    const QString registered = f.folder.filePath(QStringLiteral("receipt.fr3"));
    // This time the registered file exists, so the designer opens a real file.
    TemplateFile::save(StartingTemplates::forKind(1), registered);
    Sql::exec(f.database.db(), QStringLiteral("UPDATE CK_print SET mbwz = ? WHERE fid = 1"), {registered});
    const TemplateDesignTarget target = f.target();
    TTemplateDesigner designer(target, target.open(), target.file(), f.data());
    const QString copy = f.folder.filePath(QStringLiteral("copy.fr3"));
    designer.setPathChooser([&](QWidget *, const QString &) { return copy; });
    // The question must match this exact text; the answer decides whether the copy is registered.
    f.messages.expectQuestion(agree ? MessageService::Answer::Yes : MessageService::Answer::No,
                              QStringLiteral("是否把“%1”登记为本单据的打印模板？").arg(QDir::toNativeSeparators(copy)));
    QVERIFY(designer.saveAs());
    QVERIFY(QFile::exists(copy));
    // Agreeing registers the copy's native path; declining keeps the earlier registration.
    QCOMPARE(f.registered(), agree ? QDir::toNativeSeparators(copy) : registered);
    // Either way the designer's document now points at the copy.
    QCOMPARE(designer.document().filePath(), copy);
}

void TestTTemplateDesigner::unknownFieldIsMarkedAndNotSaved()
{
    DesignerFixture f(TestDatabase::engineFromRow(), {830});
    VERIFY_TEST_DATABASE(f.database);
    const QString path = f.folder.filePath(QStringLiteral("typo.fr3"));
    TTemplateDesigner designer(f.target(), blankVoucher(), path, f.data());
    designer.show();
    // An empty text object of 30×6 at the band's origin; it becomes object {0, 0} that the panel
    // edits.
    designer.document().addObject(0, ReportObject::textAt(QRectF(0, 0, 30, 6), QString()));
    designer.panel->textEdit->setFocus();
    // Typed through the input method, as Chinese is.
    QInputMethodEvent typed;
    // The field name is deliberately misspelled, so it matches no field in the tree.
    typed.setCommitString(QStringLiteral("[主表.Suplyname]"));
    QApplication::sendEvent(designer.panel->textEdit, &typed);
    // The problem label appears while the text is still being edited, before Return commits it.
    QVERIFY(designer.panel->problemLabel->isVisibleTo(designer.panel));
    QVERIFY(designer.panel->problemLabel->text().contains(QStringLiteral("主表.Suplyname")));
    QTest::keyClick(designer.panel->textEdit, Qt::Key_Return);
    // Return commits the text to the document as typed, unknown field included.
    QCOMPARE(designer.document().object({0, 0}).text, QStringLiteral("[主表.Suplyname]"));

    // A template with an unknown field is refused: save returns false, no file is written and the
    // message names the field.
    QVERIFY(!designer.save());
    QVERIFY(!QFile::exists(path));
    QVERIFY2(f.messages.lastText().contains(QStringLiteral("主表.Suplyname")), qPrintable(f.messages.lastText()));
}

void TestTTemplateDesigner::templateButtonOpensTheDesigner()
{
    SHELL_FIXTURE(DesignerFixture, f);
    QString title;
    // DocumentPrinter::design blocks in the dialog's event loop; a zero-delay timer runs inside
    // that loop. The timer records the modal designer's title and rejects it so design returns.
    // When no designer is active, the title stays empty and the check below fails.
    QTimer::singleShot(0, [&] {
        auto *designer = qobject_cast<TTemplateDesigner *>(QApplication::activeModalWidget());
        if (!designer)
            return;
        title = designer->windowTitle();
        designer->done(QDialog::Rejected);
    });
    // The pair is the document id and the same number the fixture uses elsewhere.
    DocumentPrinter(f.context, nullptr).design({f.documentId, 1});
    QVERIFY2(title.startsWith(QStringLiteral("模板设计 - 采购入库单")), qPrintable(title));
}

void TestTTemplateDesigner::everyControlHasAName()
{
    SHELL_FIXTURE(DesignerFixture, f);
    TTemplateDesigner designer(f.target(), StartingTemplates::forKind(1), QString(), f.data());
    designer.show();
    // Selecting an object brings up the property panel's controls, so they are included in the
    // check.
    designer.document().select({{0, 0}});
    QStringList nameless;
    for (QWidget *widget : designer.findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
                             || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
                             || qobject_cast<QAbstractItemView *>(widget) || qobject_cast<TemplateCanvas *>(widget);
        // Parts of another control (a combo box's editor, a tree's header, a toolbar's overflow arrow) go by its name.
        const bool part = qobject_cast<QComboBox *>(widget->parentWidget())
                          || qobject_cast<QAbstractItemView *>(widget->parentWidget())
                          || qobject_cast<QAbstractSpinBox *>(widget->parentWidget())
                          || widget->objectName().startsWith(QLatin1String("qt_"));
        // Only visible, interactive widgets that stand on their own are required to have a name.
        if (!control || part || !widget->isVisibleTo(&designer))
            continue;
        // The name is taken as assistive tools see it, through the accessibility interface, not
        // from objectName.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            nameless << QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()),
                                                    widget->objectName());
    }
    // Lists every nameless control by class and object name, so one failure reports them all.
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestTTemplateDesigner)
#include "tst_ttemplatedesigner.moc"
