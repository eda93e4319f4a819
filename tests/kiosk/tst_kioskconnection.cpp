/*
 * Checks that a kiosk reads its database settings from an OLE DB data-link file. Helpers build the
 * file text: an "[oledb]" header, a comment line and one initstring, written as UTF-16LE with a
 * byte-order mark or as UTF-8. Some tests pass the file path to KioskConnection::fromUdl and query
 * the database that opens. Others parse the bytes with UdlFile::parse and compare the
 * DatabaseConfig built against a base folder. Broken files must end in a problem text or a
 * DatabaseError, never in a usable connection, and the prepare-kiosk script must write a file
 * naming the run folder while leaving an existing one untouched.
 */
#include "data/databaseerror.h"
#include "kiosk/kioskconnection.h"
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"
#include "kiosk/udlfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Puts the little-endian byte-order mark FF FE in front of the UTF-16LE bytes, so "A" becomes FF
// FE 41 00; the parser has to recognise UTF-16 files by this mark.
QByteArray utf16WithMark(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
}

// Gives three CRLF-ended lines (header, comment, initstring), the layout the parser expects; only
// the third line varies between tests.
QString udlText(const QString &connection)
{
    return QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n") + connection
           + QStringLiteral("\r\n");
}

// Creates the file or overwrites it; if it cannot be opened, the current test fails.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestKioskConnection : public QObject
{
    Q_OBJECT

private slots:
    void connectsThroughTheDataLinkFile_data();
    void connectsThroughTheDataLinkFile();
    void serverSettings_data();
    void serverSettings();
    void fileSettings_data();
    void fileSettings();
    void passwordIsNotKept();
    void brokenFiles_data();
    void brokenFiles();
    void kioskTargetNamesTheRunCompany();
};

// Four rows: each engine with each encoding, so decoding is checked on both the server path and
// the file path.
void TestKioskConnection::connectsThroughTheDataLinkFile_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("utf16");
    for (const char *engine : {"sqlite", "postgresql"}) {
        QTest::addRow("%s utf-16", engine) << QString::fromLatin1(engine) << true;
        QTest::addRow("%s utf-8", engine) << QString::fromLatin1(engine) << false;
    }
}

void TestKioskConnection::connectsThroughTheDataLinkFile()
{
    QFETCH(QString, engine);
    QFETCH(bool, utf16);
    TEST_DATABASE_ON(database, TestDatabase::engineNamed(engine));
    // A non-ASCII name is stored first, so the final read shows that text survives the kiosk's own
    // connection and not only that the connection opened.
    Sql::exec(database.db(), QStringLiteral("UPDATE tuser SET Fname = ? WHERE FID = 1"), {QStringLiteral("管理员甲")});

    const DatabaseConfig &config = database.config();
    QString connection;
    // Server engines get a server-style initstring built from the test database's own user,
    // catalogue, host and port. The host and port are joined with a comma, as in "Data
    // Source=host,5432".
    if (config.kind == DatabaseKind::Sql) {
        connection = QStringLiteral("Provider=SQLOLEDB.1;Password=secret;Persist Security Info=True;User ID=%1;"
                                    "Initial Catalog=%2;Data Source=%3,%4")
                         .arg(config.user, config.databaseName, config.host)
                         .arg(config.port);
    } else {
        // The business file beside the data-link file, named relatively.
        connection = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=ddd1.mdb;Persist Security Info=False");
    }
    // The file sits in the database's folder, so the relative Data Source "ddd1.mdb" in the file
    // branch resolves to the business file beside it.
    const QString udl = database.folder() + QStringLiteral("/Connect.udl");
    writeFile(udl, utf16 ? utf16WithMark(udlText(connection)) : udlText(connection).toUtf8());

    KioskConnection kiosk = KioskConnection::fromUdl(udl, QStringLiteral("kiosk-test"));
    // An empty problem() means fromUdl accepted the file; otherwise its text is printed with the
    // failure.
    QVERIFY2(kiosk.problem().isEmpty(), qPrintable(kiosk.problem()));
    QCOMPARE(kiosk.config().kind, config.kind);
    QCOMPARE(Sql::scalar(kiosk.database(), QStringLiteral("SELECT Fname FROM tuser WHERE FID = 1")).toString(),
             QStringLiteral("管理员甲"));
}

void TestKioskConnection::serverSettings_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::newRow("sql server style") << QStringLiteral("Provider=SQLOLEDB.1;Data Source=db.example,6543;Initial Catalog=stock;User ID=clerk")
                                      << QStringLiteral("db.example") << 6543 << QStringLiteral("stock") << QStringLiteral("clerk");
    QTest::newRow("default catalogue and port") << QStringLiteral("Provider=SQLNCLI11;Data Source=10.0.0.5")
                                                << QStringLiteral("10.0.0.5") << 5432 << QStringLiteral("qhck") << QString();
    QTest::newRow("named instance and local") << QStringLiteral("Provider=MSOLEDBSQL;Data Source=(local)\\SQLEXPRESS")
                                              << QStringLiteral("127.0.0.1") << 5432 << QStringLiteral("qhck") << QString();
    QTest::newRow("postgresql keys") << QStringLiteral("Provider=PostgreSQL OLE DB Provider;Server=pg1;Port=5433;Database=qhck2;User ID=kiosk")
                                     << QStringLiteral("pg1") << 5433 << QStringLiteral("qhck2") << QStringLiteral("kiosk");
    QTest::newRow("quoted value and spacing") << QStringLiteral(" provider = PostgreSQL.1 ; data source = \"pg;2\" ; initial catalog='qh''ck'")
                                              << QStringLiteral("pg;2") << 5432 << QStringLiteral("qh'ck") << QString();
}

void TestKioskConnection::serverSettings()
{
    QFETCH(QString, connection);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, user);
    // Server settings ignore the base folder; it is passed only because databaseConfig takes one
    // for file providers.
    const DatabaseConfig config = UdlFile::parse(udlText(connection).toUtf8()).databaseConfig(QStringLiteral("/opt/kiosk"));
    QCOMPARE(config.kind, DatabaseKind::Sql);
    QCOMPARE(config.host, host);
    QCOMPARE(config.port, port);
    QCOMPARE(config.databaseName, database);
    QCOMPARE(config.user, user);
}

void TestKioskConnection::fileSettings_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("file");
    // Rows: a relative file is joined to the base folder, backslashes become slashes
    // ("data\\ddd1.mdb" gives "/opt/kiosk/data/ddd1.mdb"), an absolute path is kept, and an SQLite
    // provider also yields the file kind Access.
    QTest::newRow("jet, relative") << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=ddd1.mdb")
                                   << QStringLiteral("/opt/kiosk/ddd1.mdb");
    QTest::newRow("ace, sub-folder with backslash") << QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=data\\ddd1.mdb")
                                                    << QStringLiteral("/opt/kiosk/data/ddd1.mdb");
    QTest::newRow("sqlite, absolute") << QStringLiteral("Provider=SQLite;Data Source=/srv/stock/ddd1.mdb")
                                      << QStringLiteral("/srv/stock/ddd1.mdb");
}

void TestKioskConnection::fileSettings()
{
    QFETCH(QString, connection);
    QFETCH(QString, file);
    // These rows are parsed from UTF-16 bytes, while serverSettings uses UTF-8, so both decodings
    // reach databaseConfig.
    const DatabaseConfig config = UdlFile::parse(utf16WithMark(udlText(connection))).databaseConfig(QStringLiteral("/opt/kiosk"));
    QCOMPARE(config.kind, DatabaseKind::Access);
    QCOMPARE(config.businessFile, file);
}

void TestKioskConnection::passwordIsNotKept()
{
    // The password comes twice under two keys, "Password" and "PWD", and both must be dropped. The
    // lookups below use other letter cases than the file, which shows that keys are matched
    // without case.
    const UdlFile udl = UdlFile::parse(
        udlText(QStringLiteral("Provider=SQLOLEDB.1;Password=TopSecret;Data Source=h;PWD=Other;User ID=u")).toUtf8());
    QVERIFY(!udl.contains(QStringLiteral("Password")));
    QVERIFY(!udl.contains(QStringLiteral("pwd")));
    QCOMPARE(udl.value(QStringLiteral("user id")), QStringLiteral("u"));
    QCOMPARE(udl.value(QStringLiteral("DATA SOURCE")), QStringLiteral("h"));
}

void TestKioskConnection::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QString>("message");
    // The rows follow the order of the checks: file present, first line, any settings, provider
    // given, provider known, file named, port numeric, database file present.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("找不到数据链接文件");
    QTest::newRow("not a data-link file") << QByteArray("Provider=SQLOLEDB.1;Data Source=h\r\n")
                                          << QStringLiteral("第一行应为“[oledb]”");
    QTest::newRow("header only") << utf16WithMark(QStringLiteral("[oledb]\r\n; comment\r\n"))
                                 << QStringLiteral("没有连接设置");
    QTest::newRow("no provider") << udlText(QStringLiteral("Data Source=ddd1.mdb")).toUtf8()
                                 << QStringLiteral("没有指定数据提供程序");
    QTest::newRow("unknown provider") << udlText(QStringLiteral("Provider=MSDASQL.1;Data Source=x")).toUtf8()
                                      << QStringLiteral("不支持数据链接文件中的数据提供程序“MSDASQL.1”");
    QTest::newRow("file provider without a file") << udlText(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0")).toUtf8()
                                                  << QStringLiteral("没有指定数据库文件");
    QTest::newRow("bad port") << udlText(QStringLiteral("Provider=SQLOLEDB;Data Source=h,abc")).toUtf8()
                              << QStringLiteral("端口“abc”不正确");
    QTest::newRow("database file absent") << udlText(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=none.mdb")).toUtf8()
                                          << QStringLiteral("找不到数据库文件");
}

void TestKioskConnection::brokenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // Each row gets a fresh folder, so the "missing" row really has no file at all.
    QTemporaryDir dir;
    const QString udl = dir.filePath(QStringLiteral("Connect.udl"));
    if (!bytes.isEmpty())
        writeFile(udl, bytes);
    KioskConnection kiosk = KioskConnection::fromUdl(udl, QStringLiteral("kiosk-broken"));
    // The complaint may come from fromUdl as problem(), or later as a DatabaseError when
    // database() is first called. Either one is accepted, and problem() is used when both exist.
    QString said = kiosk.problem();
    try {
        kiosk.database();
        QFAIL("a broken data-link file gave a connection");
    } catch (const DatabaseError &error) {
        if (said.isEmpty())
            said = error.message();
    }
    QVERIFY2(said.contains(message), qPrintable(said));
    // Trying the absent "none.mdb" must not leave a file behind, as opening a missing SQLite path
    // would by default.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.mdb"))));
}

void TestKioskConnection::kioskTargetNamesTheRunCompany()
{
    TEST_DATABASE_ON(company, DatabaseKind::Access);
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("build/bin"));
    // Blanks, Chinese and a ";" in the path must all survive the data-link file.
    const QString run = dir.filePath(QStringLiteral("公司 甲; run"));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(run));
    // The run folder's name holds a blank, Chinese text and ";", and the business file is copied
    // into it as ddd1.mdb.
    QVERIFY(QFile::copy(company.config().businessFile, run + QStringLiteral("/ddd1.mdb")));
    // Runs the script with the build folder and the run folder and returns its exit code; it is
    // called twice below.
    const auto prepare = [&] {
        return QProcess::execute(QStringLiteral("bash"), {QStringLiteral(STOCK_SOURCE_DIR "/scripts/prepare-kiosk.sh"),
                                                          dir.filePath(QStringLiteral("build")), run});
    };

    // The first run has no data-link file yet, so it writes bin/Connect.udl naming the run
    // folder's ddd1.mdb.
    QCOMPARE(prepare(), 0);
    const QString udl = bin + QStringLiteral("/Connect.udl");
    KioskConnection connection = KioskConnection::fromUdl(udl, QStringLiteral("kiosk-run"));
    QCOMPARE(connection.problem(), QString());
    QCOMPARE(connection.config().kind, DatabaseKind::Access);
    QCOMPARE(connection.config().businessFile, run + QStringLiteral("/ddd1.mdb"));
    // Reading "admin" from the copied file shows that the path written by the script opens the
    // right database.
    QCOMPARE(Sql::scalar(connection.database(), QStringLiteral("SELECT Fcode FROM tuser WHERE FID = 1")).toString(),
             QStringLiteral("admin"));

    // A data-link file of the user's own stays as it is.
    const QByteArray own = udlText(QStringLiteral("Provider=SQLOLEDB.1;Data Source=server;Initial Catalog=qhck")).toUtf8();
    // The file is replaced with one naming a server; the second run must keep it byte for byte,
    // which is checked after the script has run.
    writeFile(udl, own);
    QCOMPARE(prepare(), 0);
    QFile file(udl);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), own);
}

QTEST_MAIN(TestKioskConnection)
#include "tst_kioskconnection.moc"
