/*
 * Tests AppSettings on settings files in a temporary directory. The cases cover defaults for a
 * missing file, the last user code written in GBK under section newini, and writes that keep the
 * rest of the file. They also cover reading a UTF-8 file with a byte order mark, and a database
 * section choosing the engine and server. Each test uses its own file name in the shared directory
 * and checks what AppSettings wrote by reading raw bytes or an IniFile.
 */
#include "data/appsettings.h"
#include "data/inifile.h"
#include "data/textcodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void missingFileReadsDefaults();
    void lastUserCodeRoundTripsInGbk();
    void writingKeepsOtherSections();
    void readsUtf8WithByteOrderMark();
    void databaseSectionSelectsServer_data();
    void databaseSectionSelectsServer();

private:
    // One directory serves all tests of the object and is removed with it; the tests keep apart by
    // using distinct file names.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QByteArray readAll(const QString &file);
    static void writeAll(const QString &file, const QByteArray &bytes);
};

QByteArray TestSettingsFile::readAll(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void TestSettingsFile::writeAll(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TestSettingsFile::missingFileReadsDefaults()
{
    const AppSettings settings(path(QStringLiteral("absent.ini")));
    QCOMPARE(settings.lastUserCode(), QStringLiteral("admin"));
    QCOMPARE(settings.databaseConfig().kind, DatabaseKind::Access);
    QCOMPARE(settings.databaseConfig().businessFile, QStringLiteral("ddd1.mdb"));
    // Reading defaults must not create the file.
    QVERIFY(!QFile::exists(path(QStringLiteral("absent.ini"))));
}

void TestSettingsFile::lastUserCodeRoundTripsInGbk()
{
    const QString file = path(QStringLiteral("myini.ini"));
    const AppSettings settings(file);
    // Called on a const object, yet it writes the file at once, since a fresh AppSettings reads
    // the value back.
    settings.setLastUserCode(QStringLiteral("张三"));
    QCOMPARE(AppSettings(file).lastUserCode(), QStringLiteral("张三"));

    const QByteArray bytes = readAll(file);
    // The section and key are stored GBK-encoded with CRLF line ends, and never as UTF-8.
    QVERIFY(bytes.contains(TextCodec::encodeGbk(QStringLiteral("[newini]\r\n用户名称=张三\r\n"))));
    QVERIFY(!bytes.contains(QStringLiteral("用户名称").toUtf8()));
}

void TestSettingsFile::writingKeepsOtherSections()
{
    const QString file = path(QStringLiteral("shared.ini"));
    // A comment line, an unrelated section, an extra key in newini and a database section that
    // must all survive the write.
    writeAll(file, TextCodec::encodeGbk(QStringLiteral("; 站点设置\r\n[other]\r\nkey=值\r\n\r\n[newini]\r\n用户名称=li\r\n"
                                                       "备注=保留\r\n[database]\r\nkind=sqlite\r\n")));
    AppSettings(file).setLastUserCode(QStringLiteral("wang"));
    const IniFile ini(file);
    QCOMPARE(ini.value(QStringLiteral("newini"), QStringLiteral("用户名称")), QStringLiteral("wang"));
    QCOMPARE(ini.value(QStringLiteral("newini"), QStringLiteral("备注")), QStringLiteral("保留"));
    QCOMPARE(ini.value(QStringLiteral("other"), QStringLiteral("key")), QStringLiteral("值"));
    QCOMPARE(ini.value(QStringLiteral("database"), QStringLiteral("kind")), QStringLiteral("sqlite"));
    // The leading comment line is kept byte for byte at the start of the file.
    QVERIFY(TextCodec::decodeGbkText(readAll(file)).startsWith(QStringLiteral("; 站点设置\r\n")));
}

void TestSettingsFile::readsUtf8WithByteOrderMark()
{
    const QString file = path(QStringLiteral("utf8.ini"));
    // EF BB BF is the UTF-8 byte order mark; the reader must detect it rather than decode the file
    // as GBK.
    writeAll(file, QByteArray("\xEF\xBB\xBF") + QStringLiteral("[newini]\n用户名称=赵六\n").toUtf8());
    QCOMPARE(AppSettings(file).lastUserCode(), QStringLiteral("赵六"));
}

void TestSettingsFile::databaseSectionSelectsServer_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::newRow("none") << QString() << int(DatabaseKind::Access) << QStringLiteral("127.0.0.1") << 5432 << QStringLiteral("qhck");
    QTest::newRow("sqlite") << QStringLiteral("kind=sqlite") << int(DatabaseKind::Access) << QStringLiteral("127.0.0.1") << 5432
                            << QStringLiteral("qhck");
    // postgresql selects the server kind and takes host and port from the section.
    QTest::newRow("server") << QStringLiteral("kind=postgresql\r\nhost=db.local\r\nport=6543\r\nuser=clerk")
                            << int(DatabaseKind::Sql) << QStringLiteral("db.local") << 6543 << QStringLiteral("qhck");
    // kind=sql also selects the server. A port that is not a number falls back to 5432, while the
    // database name is still read.
    QTest::newRow("other database, bad port") << QStringLiteral("kind=sql\r\nport=abc\r\ndatabase=qhck2")
                                              << int(DatabaseKind::Sql) << QStringLiteral("127.0.0.1") << 5432
                                              << QStringLiteral("qhck2");
}

void TestSettingsFile::databaseSectionSelectsServer()
{
    QFETCH(QString, section);
    QFETCH(int, kind);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    // The data tag is part of the file name, so each row writes its own file.
    const QString file = path(QStringLiteral("db-%1.ini").arg(QTest::currentDataTag()));
    // The section text is placed between the newini section and a password line, so each row's
    // keys are read amid other keys.
    writeAll(file, TextCodec::encodeGbk(QStringLiteral("[newini]\r\n用户名称=admin\r\n[database]\r\n") + section
                                        + QStringLiteral("\r\npassword=secret\r\n")));
    const DatabaseConfig config = AppSettings(file).databaseConfig();
    QCOMPARE(int(config.kind), kind);
    QCOMPARE(config.host, host);
    QCOMPARE(config.port, port);
    QCOMPARE(config.databaseName, database);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
