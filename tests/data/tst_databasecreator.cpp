/*
 * Checks creation of a new company's databases. DatabaseCreator writes the business database and
 * the layout file, and refuses to run when either already exists, leaving the existing file
 * untouched. This is tested on SQLite files, on an empty server database, and through the
 * program's --init-database command line, which takes the administrator password from the
 * environment. The last test checks that TData reports a missing business file as an error instead
 * of creating it.
 */
#include "data/connectionfactory.h"
#include "data/databasecreator.h"
#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "data/tdata.h"
#include "tests/support/testdatabase.h"
#include "data/userstore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestDatabaseCreator : public QObject
{
    Q_OBJECT

private slots:
    void createsBothFilesAndRefusesToTouchThem();
    void existingLayoutFileStopsBeforeAnythingIsWritten();
    void createsServerSchemaAndRefusesSecondTime();
    void commandLineCreatesInCurrentDirectory();
    void missingBusinessFileIsAnErrorAndNotCreated();

private:
    static int countRows(const QString &file, const QString &table);
};

// Opens the file on its own connection name, counts the table's rows and removes that connection
// again, so repeated calls do not leave named connections behind.
int TestDatabaseCreator::countRows(const QString &file, const QString &table)
{
    int count = -1;
    {
        QSqlDatabase db = ConnectionFactory::openSqliteFile(file, QStringLiteral("count"));
        count = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
        db.close();
    }
    // The handle was scoped to the block above, so no copy of the connection is alive when Qt
    // removes it by name.
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
}

void TestDatabaseCreator::createsBothFilesAndRefusesToTouchThem()
{
    QTemporaryDir dir;
    DatabaseConfig config;
    config.businessFile = dir.filePath(QStringLiteral("ddd1.mdb"));
    config.layoutFile = dir.filePath(QStringLiteral("qhcksz.mdb"));
    DatabaseInitializer::Options options;
    options.adminPassword = QStringLiteral("first");
    // create returns one entry per file it made: two here, the business database and the layout
    // file.
    const QStringList created = DatabaseCreator(config).create(options);
    QCOMPARE(created.size(), 2);
    // Creation seeds more than 50 grant-catalogue rows, exactly one user and some layout rows.
    QVERIFY(countRows(config.businessFile, QStringLiteral("qxlb")) > 50);
    QCOMPARE(countRows(config.businessFile, QStringLiteral("tuser")), 1);
    QVERIFY(countRows(config.layoutFile, QStringLiteral("cgdjsz")) > 0);

    options.adminPassword = QStringLiteral("second");
    try {
        // The second call uses another password; the checks below show that it changed nothing.
        DatabaseCreator(config).create(options);
        QFAIL("existing files were overwritten");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("已存在")), qPrintable(error.message()));
    }
    QCOMPARE(countRows(config.businessFile, QStringLiteral("tuser")), 1);
    {
        QSqlDatabase db = ConnectionFactory::openSqliteFile(config.businessFile, QStringLiteral("check"));
        // Only the first password still logs in, so the administrator row was not rewritten.
        QVERIFY(UserStore(db).authenticate(QStringLiteral("admin"), QStringLiteral("first")));
        QVERIFY(!UserStore(db).authenticate(QStringLiteral("admin"), QStringLiteral("second")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

void TestDatabaseCreator::existingLayoutFileStopsBeforeAnythingIsWritten()
{
    QTemporaryDir dir;
    DatabaseConfig config;
    config.businessFile = dir.filePath(QStringLiteral("ddd1.mdb"));
    config.layoutFile = dir.filePath(QStringLiteral("qhcksz.mdb"));
    // A layout file alone, with no business file, must stop creation.
    QFile layout(config.layoutFile);
    QVERIFY(layout.open(QIODevice::WriteOnly));
    layout.write("keep me");
    layout.close();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, DatabaseCreator(config).create({}));
    // The business file is never started, and the layout file still holds its 7 bytes of "keep
    // me".
    QVERIFY(!QFile::exists(config.businessFile));
    QCOMPARE(QFileInfo(config.layoutFile).size(), qint64(7));
}

void TestDatabaseCreator::createsServerSchemaAndRefusesSecondTime()
{
    // An empty server database: here only the layout path is a file.
    TEST_DATABASE_ON(server, DatabaseKind::Sql, TestDatabase::Content::Empty);
    QTemporaryDir dir;
    DatabaseConfig config = server.config();
    config.layoutFile = dir.filePath(QStringLiteral("qhcksz.mdb"));
    DatabaseCreator(config).create({});
    QVERIFY(Sql::scalar(server.db(), QStringLiteral("SELECT COUNT(*) FROM qxlb")).toInt() > 50);
    QVERIFY(QFile::exists(config.layoutFile));

    // The server schema now exists, so even a fresh layout path is refused, and that file is not
    // written.
    config.layoutFile = dir.filePath(QStringLiteral("other.mdb"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, DatabaseCreator(config).create({}));
    QVERIFY(!QFile::exists(config.layoutFile));
    QCOMPARE(Sql::scalar(server.db(), QStringLiteral("SELECT COUNT(*) FROM tuser")).toInt(), 1);
}

void TestDatabaseCreator::commandLineCreatesInCurrentDirectory()
{
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The administrator password comes from this variable. The login below uses it in lower case,
    // which still matches.
    environment.insert(QStringLiteral("STOCKDESK_ADMIN_PASSWORD"), QStringLiteral("Kc-2026"));
    process.setProcessEnvironment(environment);

    process.start(QStringLiteral(STOCKDESK_BINARY), {QStringLiteral("--init-database")});
    // Waits up to 60 seconds for the child process to create both files.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString business = dir.filePath(QStringLiteral("ddd1.mdb"));
    QVERIFY(QFile::exists(business));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("qhcksz.mdb"))));
    {
        QSqlDatabase db = ConnectionFactory::openSqliteFile(business, QStringLiteral("cli"));
        QVERIFY(UserStore(db).authenticate(QStringLiteral("admin"), QStringLiteral("kc-2026")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cli"));

    // A second run in the same directory finds the files; it must exit with 1 and print "已存在" on
    // standard error.
    process.start(QStringLiteral(STOCKDESK_BINARY), {QStringLiteral("--init-database")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("已存在")));
}

void TestDatabaseCreator::missingBusinessFileIsAnErrorAndNotCreated()
{
    QTemporaryDir dir;
    DatabaseConfig config;
    config.businessFile = dir.filePath(QStringLiteral("ddd1.mdb"));
    config.layoutFile = dir.filePath(QStringLiteral("qhcksz.mdb"));
    TData data(config);
    try {
        // businessDatabase opens its file on demand. A missing file must be reported with its
        // name, not created.
        data.businessDatabase();
        QFAIL("a missing database was opened");
    } catch (const DatabaseError &error) {
        QVERIFY(error.message().contains(QStringLiteral("ddd1.mdb")));
    }
    QVERIFY_THROWS_EXCEPTION(DatabaseError, data.layoutDatabase());
    // Neither failed open may leave an empty file behind.
    QVERIFY(!QFile::exists(config.businessFile));
    QVERIFY(!QFile::exists(config.layoutFile));
}

QTEST_GUILESS_MAIN(TestDatabaseCreator)
#include "tst_databasecreator.moc"
