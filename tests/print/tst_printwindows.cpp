/*
 * Drives the print-related windows through a ShellTestEnvironment fixture with print output
 * redirected: init installs a PdfFolderDestination over a fresh temporary folder and cleanup
 * removes it, so each print job a test triggers is written as a file that m_printed lists.
 * PrintFixture makes a clerk the current user, adds a warehouse and a supplier, grants permissions
 * per test and deletes the windows it tracks when it goes out of scope. The tests check the
 * template-path dialog, the document window's print, preview and template commands and when they
 * are enabled, batch printing from journal lists, the message shown for a missing template file,
 * and the stock query's grid print.
 */
#include "data/sqlexec.h"
#include "documents/documentkind.h"
#include "documents/tdocumentwindow.h"
#include "print/printdestination.h"
#include "print/reportpageview.h"
#include "print/tprintsz.h"
#include "print/treportpreview.h"
#include "print/ttemplatedesigner.h"
#include "data/lazytablemodel.h"
#include "queries/journalfamily.h"
#include "queries/tjournalwindow.h"
#include "queries/tkccx.h"
#include "tests/print/pdfreader.h"
#include "tests/shell/shelltestenvironment.h"
#include "tests/support/builders.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>

// The print commands as a clerk meets them: print settings, the document
// windows' 打印 / 预览 / 模板 with their states and permission, the journal
// lists' 连打 as one job, and the stock query's grid.
class TestPrintWindows : public QObject
{
    Q_OBJECT

private slots:
    // Each test runs once per database engine row.
    void initTestCase_data() { TestDatabase::addEngineRows(); }
    void init();
    void cleanup();

    void settingsWriteTrimmedPaths();
    void settingsCancelWritesNothing();
    void documentWindowPrintsInItsStates();
    void documentWindowWithoutTemplate_data();
    void documentWindowWithoutTemplate();
    void batchPrintIsOneJob_data();
    void batchPrintIsOneJob();
    void listWithoutTemplatePrintsNothing();
    void stockQueryPrintsItsGrid();

private:
    // Created in init and deleted in cleanup, so each test function starts with an empty output
    // folder.
    QTemporaryDir *m_output = nullptr;
    // Borrowed pointer to the installed destination, whose ownership moves to PrintDestination on
    // install; it is meant for use only between init and cleanup.
    PdfFolderDestination *m_printed = nullptr;
};

namespace {

const QDate Day(2026, 4, 20);
const QString MissingTemplate = QStringLiteral("套打模板不存在或载入失败，请在套打设置模板！");

struct PrintFixture : ShellTestEnvironment
{
    explicit PrintFixture(DatabaseKind kind)
        : ShellTestEnvironment(kind)
    {
        // If the database could not be opened, the fixture builds none of its records.
        if (!database.errorText().isEmpty())
            return;
        // grant() gives its permissions to this same user, who is made the session's current user.
        clerk = make().user(QStringLiteral("li"), QStringLiteral("李四"), QString());
        session().setCurrentUser(UserRecord{clerk.id, clerk.number, clerk.name});
        store = make().warehouse(QStringLiteral("01"), {.name = QStringLiteral("原料仓")});
        supplier = make().supplier(QStringLiteral("01"), {.name = QStringLiteral("华东板材")});
    }

    // Returns a new Builders over the fixture's database on each call.
    Builders make() { return Builders(database.db()); }
    void grant(const QList<int> &permissions) { make().grant(clerk.id, permissions); }

    // A purchase receipt of `lines` lines, saved.
    int receipt(int lines)
    {
        auto document = make().receipt(Day);
        document.warehouse(store).partner(supplier);
        for (int i = 1; i <= lines; ++i) {
            // materials counts across every receipt the fixture builds, so material codes stay
            // unique: 01.001, 01.002 and so on, padded to three digits.
            const QString code = QStringLiteral("01.%1").arg(++materials, 3, 10, QLatin1Char('0'));
            document.line(make().material(code, {.name = QStringLiteral("板材%1").arg(materials)}), QStringLiteral("2"),
                          QStringLiteral("10"));
        }
        return document.save();
    }

    // Reads the saved document's number from CK_StockBill, so it can be matched against printed
    // page text.
    QString billNo(int documentId)
    {
        return Sql::scalar(database.db(), QStringLiteral("SELECT FBillNo FROM CK_StockBill WHERE FInterID = ?"), {documentId})
            .toString();
    }

    QString storedPath(int kind)
    {
        return Sql::scalar(database.db(), QStringLiteral("SELECT mbwz FROM CK_print WHERE fid = ?"), {kind}).toString();
    }

    // Points the kind's template at a file name in the fixture folder that nothing creates, so
    // loading that template fails.
    void unregisterTemplate(int kind)
    {
        Sql::exec(database.db(), QStringLiteral("UPDATE CK_print SET mbwz = ? WHERE fid = ?"),
                  {folder.filePath(QStringLiteral("nowhere.fr3")), kind});
    }

    // Returns the window unchanged, so construction and tracking fit in one expression.
    template<typename Window>
    Window *track(Window *window)
    {
        windows << window;
        return window;
    }

    // Entries are QPointers, which turn null once their window is deleted elsewhere, and deleting
    // a null pointer does nothing, so no window is deleted twice.
    ~PrintFixture() { qDeleteAll(windows); }

    Builders::Record clerk, store, supplier;
    int materials = 0;
    QList<QPointer<QWidget>> windows;
};

#define PRINT_FIXTURE(name) SHELL_FIXTURE(PrintFixture, name)

TReportPreview *previewOf(QWidget *window)
{
    // Returns the last preview found among the window's children, or null when the window opened
    // none.
    const auto previews = window->findChildren<TReportPreview *>();
    return previews.isEmpty() ? nullptr : previews.last();
}

} // namespace

void TestPrintWindows::init()
{
    // The raw pointer is taken before ownership moves into install, and the destination writes
    // into m_output's path.
    m_output = new QTemporaryDir;
    auto destination = std::make_unique<PdfFolderDestination>(m_output->path());
    m_printed = destination.get();
    PrintDestination::install(std::move(destination));
}

void TestPrintWindows::cleanup()
{
    // The destination is uninstalled before its folder is deleted, so no job can write into a
    // removed directory.
    PrintDestination::install(nullptr);
    m_printed = nullptr;
    delete m_output;
}

void TestPrintWindows::settingsWriteTrimmedPaths()
{
    PRINT_FIXTURE(f);
    auto *dialog = f.track(new Tprintsz(f.context));
    const QString chosen = f.folder.filePath(QStringLiteral("采购.fr3"));
    QFile(chosen).open(QIODevice::WriteOnly);
    // The chooser returns the new file only when browsing starts from the stored path of kind 1's
    // row, and an empty string otherwise.
    dialog->setFileChooser([&](QWidget *, const QString &start) {
        // The dialog starts where the stored path points.
        return start.endsWith(QStringLiteral("templates/cglk.fr3")) ? chosen : QString();
    });
    dialog->show();
    QCOMPARE(dialog->pathOf(1)->text(), QStringLiteral("templates/cglk.fr3"));
    QCOMPARE(dialog->pathOf(39)->text(), QStringLiteral("templates/bkck.fr3"));
    // The first row is kind 1, whose stored path is templates/cglk.fr3, so browsing fills it with
    // chosen.
    dialog->rows().first().browse->click();
    // Leading spaces and a trailing tab are stripped on save, a row of only spaces is stored as an
    // empty path, and row 2, left untouched, keeps its value.
    dialog->pathOf(30)->setText(QStringLiteral("  /srv/凭证/销售出库.fr3 \t"));
    dialog->pathOf(21)->setText(QStringLiteral("   "));
    dialog->okButton->click();

    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("单据打印模板设置完成！")});
    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.storedPath(1), chosen);
    QCOMPARE(f.storedPath(30), QStringLiteral("/srv/凭证/销售出库.fr3"));
    QCOMPARE(f.storedPath(21), QString());
    QCOMPARE(f.storedPath(2), QStringLiteral("templates/cplk.fr3"));
}

void TestPrintWindows::settingsCancelWritesNothing()
{
    PRINT_FIXTURE(f);
    auto *dialog = f.track(new Tprintsz(f.context));
    dialog->show();
    // Every row's box is changed before cancelling, so any write at all would show in the stored
    // paths.
    for (const Tprintsz::Row &row : dialog->rows())
        row.path->setText(QStringLiteral("/tmp/x.fr3"));
    dialog->cancelButton->click();
    QVERIFY(f.messages.texts().isEmpty());
    QCOMPARE(f.storedPath(1), QStringLiteral("templates/cglk.fr3"));
    QCOMPARE(f.storedPath(30), QStringLiteral("templates/xsck.fr3"));
    // Shown again, the boxes read the table again.
    dialog->show();
    QCOMPARE(dialog->pathOf(1)->text(), QStringLiteral("templates/cglk.fr3"));
}

void TestPrintWindows::documentWindowPrintsInItsStates()
{
    PRINT_FIXTURE(f);
    const DocumentKind &kind = *DocumentKind::forCode(1);
    f.grant({3011, 3012, 3014, 3016, 3017});
    const int id = f.receipt(7);
    auto *window = f.track(new TDocumentWindow(f.context, kind));
    window->show();
    const QList<QAction *> commands = {window->printAction, window->previewAction, window->templateAction};
    // Before a document is loaded there is nothing to print, so all three commands start disabled.
    for (QAction *action : commands)
        QVERIFY2(!action->isEnabled(), "a new document can be printed");

    QVERIFY(window->loaddj(id));
    for (QAction *action : commands)
        QVERIFY(action->isEnabled());
    window->previewAction->trigger();
    TReportPreview *preview = previewOf(window);
    QVERIFY(preview);
    // Seven lines at five per sheet make two pages; currentPage counts from zero, so after
    // nextPage it is 1.
    QCOMPARE(preview->pageCount(), 2);
    preview->nextPage();
    QCOMPARE(preview->currentPage(), 1);
    QVERIFY(!preview->pageView->pageImage().isNull());
    preview->close();

    window->printAction->trigger();
    // Printing goes through the installed destination: one file for the job, holding both sheets.
    QCOMPARE(m_printed->writtenFiles().size(), 1);
    QCOMPARE(PdfReader::pageCount(m_printed->writtenFiles().first()), 2);
    QVERIFY(PdfReader::pageText(m_printed->writtenFiles().first(), 1).contains(f.billNo(id)));

    // 模板 opens the designer over the window, modally.
    QString designed;
    // trigger() runs the designer's modal loop and does not return until that loop ends, so this
    // zero-delay timer fires inside it, records the title and rejects the dialog; if no modal
    // designer is active, designed stays empty and the check below fails.
    QTimer::singleShot(0, [&] {
        if (auto *designer = qobject_cast<TTemplateDesigner *>(QApplication::activeModalWidget())) {
            designed = designer->windowTitle();
            designer->done(QDialog::Rejected);
        }
    });
    window->templateAction->trigger();
    QVERIFY2(designed.startsWith(QStringLiteral("模板设计 - 采购入库单")), qPrintable(designed));
    QVERIFY(f.messages.texts().isEmpty());

    // Without the print right the commands go off when a document is loaded.
    Sql::exec(f.database.db(), QStringLiteral("DELETE FROM qxsz WHERE ID = 3017"));
    QVERIFY(window->loaddj(id));
    for (QAction *action : commands)
        QVERIFY(!action->isEnabled());
}

void TestPrintWindows::documentWindowWithoutTemplate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("says");
    // Both kinds lose their template file; only kind 1 reports it, while kind 2 previews one empty
    // page.
    QTest::newRow("purchase receipt says so") << 1 << true;
    QTest::newRow("product receipt previews an empty page") << 2 << false;
}

void TestPrintWindows::documentWindowWithoutTemplate()
{
    QFETCH(int, kind);
    QFETCH(bool, says);
    PRINT_FIXTURE(f);
    const DocumentKind &documentKind = *DocumentKind::forCode(kind);
    // The permissions are taken from the kind itself by index, so the same test works for both
    // kinds.
    f.grant({documentKind.permission(2), documentKind.permission(4), documentKind.permission(7)});
    const auto screw = f.make().material(QStringLiteral("09.001"));
    const int id = f.make().receipt(kind, Day).warehouse(f.store).line(screw, "1", "1").save();
    f.unregisterTemplate(kind);
    auto *window = f.track(new TDocumentWindow(f.context, documentKind));
    window->show();
    QVERIFY(window->loaddj(id));

    window->previewAction->trigger();
    if (says) {
        QCOMPARE(f.messages.texts(), QStringList{MissingTemplate});
        QVERIFY(!previewOf(window));
    } else {
        QVERIFY(f.messages.texts().isEmpty());
        QVERIFY(previewOf(window));
        QCOMPARE(previewOf(window)->pageCount(), 1);
    }
    // 打印 never sends an empty page to the printer.
    window->printAction->trigger();
    // For both kinds, printing reports the missing template and writes no file, even where the
    // preview showed a page.
    QCOMPARE(f.messages.texts().last(), MissingTemplate);
    QVERIFY(m_printed->writtenFiles().isEmpty());
}

void TestPrintWindows::batchPrintIsOneJob_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("all lines") << int(JournalRequest::Mode::AllLines);
    // Every listed line carries its bill number here: each document is still printed once.
    QTest::newRow("matching lines") << int(JournalRequest::Mode::MatchingLines);
}

void TestPrintWindows::batchPrintIsOneJob()
{
    QFETCH(int, mode);
    PRINT_FIXTURE(f);
    f.grant({3011, 3013, 3014, 3017});
    // Receipts of 2, 6 and 1 lines take 1, 2 and 1 sheets: four pages in one job, with the
    // documents starting on pages 1, 2 and 4.
    const QList<int> documents = {f.receipt(2), f.receipt(6), f.receipt(1)};
    const JournalFamily &receipts = JournalFamily::receipts();
    auto *list = f.track(new TJournalWindow(f.context, receipts));
    list->show();
    // Loads the list for kind 1 in the mode given by the data row.
    list->lkcxid(JournalRequest{1, receipts.nameOf(1), JournalRequest::Mode(mode), {}});
    QVERIFY(list->printAllAction->isEnabled());

    // Queues the answer for the next confirmation, whose text must match this one.
    f.messages.expectQuestion(MessageService::Answer::Yes, QStringLiteral("请确认是否打印当前所有单据 ? "));
    list->printAllAction->trigger();
    // The count is of documents, three, not of pages or lines.
    QCOMPARE(f.messages.texts().last(), QStringLiteral("共打印3"));
    QCOMPARE(m_printed->writtenFiles().size(), 1);
    const QString job = m_printed->writtenFiles().first();
    QCOMPARE(PdfReader::pageCount(job), 4);
    const QList<int> firstPages = {1, 2, 4};
    for (int i = 0; i < documents.size(); ++i) {
        const QString text = PdfReader::pageText(job, firstPages.at(i));
        QVERIFY2(text.contains(f.billNo(documents.at(i))), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("单据页码：1/")));
    }

    // No: nothing printed.
    f.messages.expectQuestion(MessageService::Answer::No, QStringLiteral("请确认是否打印当前所有单据 ? "));
    list->printAllAction->trigger();
    // Answering No leaves the file count at the one job written above.
    QCOMPARE(m_printed->writtenFiles().size(), 1);
}

void TestPrintWindows::listWithoutTemplatePrintsNothing()
{
    PRINT_FIXTURE(f);
    f.grant({3041, 3047});
    const auto chair = f.make().material(QStringLiteral("03.001"));
    f.make().receipt(Day).warehouse(f.store).line(chair, "5", "10").save();
    f.make().issue(31, Day).warehouse(f.store).businessType(f.make().businessType(3, QStringLiteral("01"), QStringLiteral("生产")))
        .line(chair, "2", "10")
        .save();
    f.grant({3051, 3057});
    // Only kind 31's template is removed; the receipt kind keeps its template.
    f.unregisterTemplate(31);
    const JournalFamily &issues = JournalFamily::issues();
    auto *list = f.track(new TJournalWindow(f.context, issues));
    list->show();
    list->lkcxid(JournalRequest{31, issues.nameOf(31), JournalRequest::Mode::AllLines, {}});
    // The row count is awaited before it is read; the single row is the one issue.
    QVERIFY(list->listModel()->waitForCount());
    QCOMPARE(list->listModel()->rowCount(), 1);
    QVERIFY(list->previewAction->isEnabled());
    list->setCurrentRow(0);

    list->previewAction->trigger();
    QCOMPARE(f.messages.texts(), QStringList{MissingTemplate});
    QVERIFY(!previewOf(list));
    // Preview, print and print-all each report the missing template once, and print-all asks its
    // question first, giving four messages in that order.
    list->printAction->trigger();
    f.messages.expectQuestion(MessageService::Answer::Yes, QStringLiteral("请确认是否打印当前所有单据 ? "));
    list->printAllAction->trigger();
    QCOMPARE(f.messages.texts(), (QStringList{MissingTemplate, MissingTemplate,
                                              QStringLiteral("请确认是否打印当前所有单据 ? "), MissingTemplate}));
    QVERIFY(m_printed->writtenFiles().isEmpty());
}

void TestPrintWindows::stockQueryPrintsItsGrid()
{
    PRINT_FIXTURE(f);
    f.grant({351, 352});
    const auto board = f.make().material(QStringLiteral("02.001"), {.name = QStringLiteral("颗粒板"), .unit = QStringLiteral("张")});
    f.make().receipt(Day).warehouse(f.store).line(board, "12.5", "80").save();
    auto *window = f.track(new Tkccx(f.context));
    window->show();
    // QTRY_VERIFY retries until the stock total is known, so the commands are checked only after
    // that.
    QTRY_VERIFY(window->isTotalKnown());
    QVERIFY(window->printAction->isEnabled());
    QVERIFY(!window->exportAction->isEnabled());

    // previewGrid opens a preview of the grid; one row of stock fits on one page.
    TReportPreview *preview = window->previewGrid();
    QVERIFY(preview);
    QCOMPARE(preview->pageCount(), 1);
    preview->close();
    window->printAction->trigger();
    QCOMPARE(m_printed->writtenFiles().size(), 1);
    const QString text = PdfReader::pageText(m_printed->writtenFiles().first(), 1);
    QVERIFY2(text.contains(QStringLiteral("库存查询")), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("物料代码\\s+物料名称"))));
    // The row's code, name, unit and quantity 12.5 appear in column order, with other columns
    // allowed between the name and the unit.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("02\\.001\\s+颗粒板.*张\\s+12\\.5"))));
    // The page footer must read page 1 of 1, with any spacing.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("第\\s*1\\s*页\\s*/\\s*共\\s*1\\s*页"))), qPrintable(text));
}

QTEST_MAIN(TestPrintWindows)
#include "tst_printwindows.moc"
