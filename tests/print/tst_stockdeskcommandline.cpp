/*
 * Runs the built stockdesk and stockkiosk executables as child processes, the way a script would,
 * and checks their exit status, standard output and standard error. initTestCase first creates a
 * company database with --init-database in a temporary folder. It then writes a receipt, a sales
 * issue and a restricted user into that database directly through Builders, and keeps both bill
 * numbers for the later tests. Every test goes through run, which starts a program in that folder
 * with no display variables, no standard input and an optional password. The print tests read the
 * resulting PDF back with PdfReader.
 */
#include "data/connectionfactory.h"
#include "data/sqlexec.h"
#include "tests/print/pdfreader.h"
#include "tests/support/builders.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The programs' command lines, run as a script runs them: options, usage
// and exit status, and stockdesk --print-pdf in a company folder without a
// display.
class TestStockdeskCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void helpListsEveryOption();
    void versionIsTheProjects_data();
    void versionIsTheProjects();
    void wrongArgumentsPrintUsage_data();
    void wrongArgumentsPrintUsage();
    void printsDocumentsToOnePdf();
    void refusals_data();
    void refusals();

private:
    // Outcome of one child process; status stays -1 after a timeout or a crash, so a check against
    // 0, 1 or 2 fails instead of passing by accident.
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };

    Run run(const QString &program, const QStringList &arguments, const QString &password = QString());
    // The executables are looked up beside the test binary, so they must be built into the same
    // directory.
    QString program(const QString &name) const { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name; }

    // Working directory of every run; --init-database creates ddd1.mdb here, and the tests open
    // that same file afterwards.
    QTemporaryDir m_company;
    // Read back from FBillNo after saving, because the numbers are assigned when the builders
    // save, not chosen here.
    QString m_receiptNo;
    QString m_salesNo;
};

TestStockdeskCommandLine::Run TestStockdeskCommandLine::run(const QString &program, const QStringList &arguments,
                                                           const QString &password)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display at all: --print-pdf must not need one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Removed first so a value inherited from the caller's environment never reaches the program;
    // only a non-null password puts the variable back, and an empty but non-null string would
    // still set it.
    environment.remove(QStringLiteral("STOCKDESK_PASSWORD"));
    if (!password.isNull())
        environment.insert(QStringLiteral("STOCKDESK_PASSWORD"), password);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_company.path());
    // A program that tries to read a password from standard input gets end-of-file at once instead
    // of waiting out the timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    Run result;
    // On a timeout nothing is read and the result keeps status -1 with empty output.
    if (!process.waitForFinished(120000))
        return result;
    // A crash maps to -1 so that whatever exit code a crashed process reports is never mistaken
    // for a real one.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// A company made by --init-database, with a purchase receipt and a sales
// issue, and a clerk who may print receipts only.
void TestStockdeskCommandLine::initTestCase()
{
    // Runs in m_company, so the database is created inside the temporary folder.
    const Run created = run(program(QStringLiteral("stockdesk")), {QStringLiteral("--init-database")});
    QVERIFY2(created.status == 0, qPrintable(created.err));
    {
        // Opened only after the program has exited; the inner block destroys the handle before
        // removeDatabase below, which needs every copy of the connection gone.
        QSqlDatabase db = ConnectionFactory::openSqliteFile(m_company.filePath(QStringLiteral("ddd1.mdb")),
                                                            QStringLiteral("company"));
        Builders make(db);
        const auto store = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("成品仓")});
        const auto sofa = make.material(QStringLiteral("05.001"), {.name = QStringLiteral("布艺沙发")});
        const auto customer = make.customer(QStringLiteral("01"), {.name = QStringLiteral("家和家居")});
        // Four sofas received at 1200 each; save returns the internal id, which is used below to
        // look up the bill number.
        const int receipt = make.receipt(QDate(2026, 3, 1)).warehouse(store).line(sofa, "4", "1200").save();
        // The sale line carries both a cost price of 1200 and a selling price of 2399, so the
        // print test can tell which of the two the sales form prints.
        DocumentBuilder::Line line;
        line.item = sofa;
        line.quantity = QStringLiteral("1");
        line.price = QStringLiteral("1200");
        line.sellingPrice = QStringLiteral("2399");
        const int sale = make.issue(30, QDate(2026, 3, 2))
                             .warehouse(store)
                             .partner(customer)
                             .businessType(make.businessType(1, QStringLiteral("01"), QStringLiteral("零售")))
                             .businessWay(make.businessType(2, QStringLiteral("01"), QStringLiteral("自提")))
                             .line(line)
                             .save();
        // The clerk holds right 3017 only, so the refusal row that prints the sales issue as li
        // expects a message naming right 3047.
        make.user(QStringLiteral("li"), QStringLiteral("李四"), QStringLiteral("secret"), {3017});
        m_receiptNo = Sql::scalar(db, QStringLiteral("SELECT FBillNo FROM CK_StockBill WHERE FInterID = ?"), {receipt}).toString();
        m_salesNo = Sql::scalar(db, QStringLiteral("SELECT FBillNo FROM CK_StockBill WHERE FInterID = ?"), {sale}).toString();
        db.close();
    }
    // Outside the block on purpose: by now no QSqlDatabase object refers to the connection any
    // more.
    QSqlDatabase::removeDatabase(QStringLiteral("company"));
}

void TestStockdeskCommandLine::helpListsEveryOption()
{
    const Run help = run(program(QStringLiteral("stockdesk")), {QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    // Each option must appear in standard output, not in standard error.
    for (const char *option : {"--init-database", "--demo", "--print-pdf", "--user", "--version", "--help"})
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
}

void TestStockdeskCommandLine::versionIsTheProjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("stockdesk") << QStringLiteral("stockdesk");
    QTest::newRow("stockkiosk") << QStringLiteral("stockkiosk");
}

void TestStockdeskCommandLine::versionIsTheProjects()
{
    QFETCH(QString, name);
    // The kiosk is built only in some configurations; its rows skip instead of failing when the
    // file is absent.
    if (!QFile::exists(program(name)))
        QSKIP("this program is not built here");
    const Run version = run(program(name), {QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // The whole trimmed output must be exactly "<name> <version>", with the version taken from the
    // STOCK_VERSION macro given to the build.
    QCOMPARE(version.out.trimmed(), QStringLiteral("%1 %2").arg(name, QStringLiteral(STOCK_VERSION)));
}

void TestStockdeskCommandLine::wrongArgumentsPrintUsage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    // A misspelt option, so an unknown option is rejected rather than ignored.
    QTest::newRow("unknown option") << QStringLiteral("stockdesk") << QStringList{QStringLiteral("--init-datbase")};
    QTest::newRow("bill number without --print-pdf") << QStringLiteral("stockdesk") << QStringList{QStringLiteral("WIN0000001")};
    QTest::newRow("--print-pdf without a user") << QStringLiteral("stockdesk")
                                                << QStringList{QStringLiteral("--print-pdf"), QStringLiteral("a.pdf"),
                                                               QStringLiteral("WIN0000001")};
    QTest::newRow("--demo alone") << QStringLiteral("stockdesk") << QStringList{QStringLiteral("--demo")};
    QTest::newRow("kiosk: unknown option") << QStringLiteral("stockkiosk") << QStringList{QStringLiteral("--fullscreen")};
}

void TestStockdeskCommandLine::wrongArgumentsPrintUsage()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    if (!QFile::exists(program(name)))
        QSKIP("this program is not built here");
    const Run wrong = run(program(name), arguments);
    // Usage errors exit with 2, apart from the 1 that refusals use, and leave standard output
    // empty so a script capturing it gets nothing.
    QCOMPARE(wrong.status, 2);
    QVERIFY2(wrong.err.contains(QStringLiteral("Usage:")), qPrintable(wrong.err));
    QVERIFY(wrong.out.isEmpty());
}

void TestStockdeskCommandLine::printsDocumentsToOnePdf()
{
    // A file name with non-ASCII characters, so the path must survive the trip through the command
    // line.
    const QString pdf = m_company.filePath(QStringLiteral("凭证.pdf"));
    // Both documents in one call, with admin's password passed in STOCKDESK_PASSWORD.
    const Run printed = run(program(QStringLiteral("stockdesk")),
                            {QStringLiteral("--print-pdf"), pdf, QStringLiteral("--user"), QStringLiteral("admin"), m_receiptNo,
                             m_salesNo},
                            QStringLiteral("admin"));
    QVERIFY2(printed.status == 0, qPrintable(printed.err));
    // One page per document, in argument order: the receipt on page 1, the sales issue on page 2.
    QCOMPARE(PdfReader::pageCount(pdf), 2);
    const QString receipt = PdfReader::pageText(pdf, 1);
    QVERIFY2(receipt.contains(QStringLiteral("采购入库单")) && receipt.contains(m_receiptNo), qPrintable(receipt));
    // The sales issue prints in its window's form: the sales price and amount.
    const QString sale = PdfReader::pageText(pdf, 2);
    // After the item name come the quantity 1.00 and then 2,399.00 twice, the selling price and
    // the amount 1 × 2399, not the cost of 1200.
    QVERIFY2(sale.contains(QRegularExpression(QStringLiteral("布艺沙发\\s+.*1\\.00\\s+2,399\\.00\\s+2,399\\.00"))), qPrintable(sale));
    QVERIFY(sale.contains(QStringLiteral("销售类型：零售")));
    // The PDF must carry its own fonts, since no display or system font setup can be relied on for
    // the Chinese text.
    QVERIFY(!PdfReader::embeddedFonts(pdf).isEmpty());
}

void TestStockdeskCommandLine::refusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("billNo"); // "receipt", "sales" or a number
    QTest::addColumn<QString>("says");
    QTest::newRow("unknown number") << "admin" << "admin" << "a.pdf" << "XOUT0009999" << "找不到单据“XOUT0009999”";
    QTest::newRow("wrong password") << "admin" << "nimda" << "a.pdf" << "receipt" << "密码";
    QTest::newRow("no print right for the kind") << "li" << "secret" << "a.pdf" << "sales" << "需要权限 3047";
    QTest::newRow("unwritable file") << "admin" << "admin" << "/nonexistent/folder/a.pdf" << "receipt" << "无法写入文件";
    // The "missing" placeholder makes refusals build a new receipt and point its print template at
    // a file that does not exist.
    QTest::newRow("missing template") << "admin" << "admin" << "a.pdf" << "missing" << "套打模板不存在或载入失败";
}

void TestStockdeskCommandLine::refusals()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, output);
    QFETCH(QString, billNo);
    QFETCH(QString, says);
    // Placeholders become the real numbers saved in initTestCase; any other value is passed as it
    // is.
    if (billNo == QLatin1String("receipt"))
        billNo = m_receiptNo;
    else if (billNo == QLatin1String("sales"))
        billNo = m_salesNo;
    // A receipt of kind 2 on a new warehouse and material; the CK_print row with fid 2 is then
    // pointed at an absent template, and this change stays in the company database for any later
    // run.
    if (billNo == QLatin1String("missing")) {
        QSqlDatabase db = ConnectionFactory::openSqliteFile(m_company.filePath(QStringLiteral("ddd1.mdb")),
                                                            QStringLiteral("change"));
        {
            Builders make(db);
            const int id = make.receipt(2, QDate(2026, 3, 3))
                               .warehouse(make.warehouse(QStringLiteral("09")))
                               .line(make.material(QStringLiteral("09.001")), "1", "1")
                               .save();
            billNo = Sql::scalar(db, QStringLiteral("SELECT FBillNo FROM CK_StockBill WHERE FInterID = ?"), {id}).toString();
            Sql::exec(db, QStringLiteral("UPDATE CK_print SET mbwz = 'templates/none.fr3' WHERE fid = 2"));
        }
        db.close();
        QSqlDatabase::removeDatabase(QStringLiteral("change"));
    }
    // A relative output name is placed in the company folder; an absolute one such as
    // /nonexistent/folder/a.pdf is kept unchanged.
    const QString pdf = QDir(m_company.path()).absoluteFilePath(output);
    // Clears a file left by an earlier row, so the final check covers only this run.
    QFile::remove(pdf);
    // The valid receipt always comes first, so the last check shows that refusing any document
    // leaves no partial PDF behind.
    const Run refused = run(program(QStringLiteral("stockdesk")),
                            {QStringLiteral("--print-pdf"), pdf, QStringLiteral("--user"), user, m_receiptNo, billNo},
                            password);
    // A refusal exits with 1, apart from the 2 used for usage errors.
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(says), qPrintable(refused.err));
    QVERIFY(!QFile::exists(pdf));
}

// The test itself needs no GUI application object; the programs under test run as separate
// processes.
QTEST_GUILESS_MAIN(TestStockdeskCommandLine)
#include "tst_stockdeskcommandline.moc"
