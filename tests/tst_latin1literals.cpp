/*
 * Scans every C++ source and header under the source tree for QLatin1String, QLatin1StringView,
 * QLatin1Char or _L1 literals that hold non-ASCII characters. It fails with each hit's file, line
 * and text. A table of sample lines first checks that the scanner refuses the kinds it should, and
 * that it lets ASCII text and QStringLiteral through.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// QLatin1String, QLatin1StringView and QLatin1Char read their bytes as
// Latin-1: a UTF-8 Chinese text in them is another text, and a comparison
// with it is never true. Finds every such literal holding anything but ASCII.
QStringList nonAsciiLatin1Literals(const QString &text)
{
    // The first branch matches a QLatin1 call with an optional u8 prefix and captures a
    // double-quoted string or single-quoted char as group 1, allowing escapes but no line break.
    // The second branch captures a string followed by _L1 as group 2. The pattern is static, so it
    // is compiled once.
    static const QRegularExpression literal(QStringLiteral(
        "QLatin1(?:String|StringView|Char)\\s*\\(\\s*(?:u8)?(\"(?:[^\"\\\\\\n]|\\\\.)*\"|'(?:[^'\\\\\\n]|\\\\.)*')"
        "|(\"(?:[^\"\\\\\\n]|\\\\.)*\")_L1\\b"));
    QStringList found;
    QRegularExpressionMatchIterator matches = literal.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Only one branch can match, so an empty group 1 means the _L1 form hit.
        const QString quoted = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        // The file was decoded from UTF-8 into UTF-16, so any code unit at or above 0x80 marks a
        // non-ASCII character. The quote marks themselves are ASCII.
        const bool ascii = std::all_of(quoted.cbegin(), quoted.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii) {
            const int line = int(text.left(match.capturedStart()).count(u'\n')) + 1;
            found << QStringLiteral("%1: %2").arg(line).arg(match.captured(0));
        }
    }
    return found;
}

} // namespace

class TestLatin1Literals : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatItLooksFor_data();
    void findsWhatItLooksFor();
    void sourcesHoldOnlyAsciiLatin1Literals();
};

void TestLatin1Literals::findsWhatItLooksFor_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("refused");
    // The texts are put together so that this file passes its own scan.
    const QString latin1 = QStringLiteral("QLatin1");
    QTest::newRow("Chinese string") << latin1 + QStringLiteral("String(\"高密度板\")") << true;
    QTest::newRow("Chinese char") << latin1 + QStringLiteral("Char('是')") << true;
    QTest::newRow("string view") << latin1 + QStringLiteral("StringView(\"×\")") << true;
    QTest::newRow("_L1 literal") << QStringLiteral("\"矮边柜\"") + QStringLiteral("_L1") << true;
    QTest::newRow("ASCII string") << latin1 + QStringLiteral("String(\"QPSQL\")") << false;
    QTest::newRow("ASCII char") << latin1 + QStringLiteral("Char('.')") << false;
    // QStringLiteral holds UTF-16 and may carry Chinese text, so the scanner must leave it alone.
    QTest::newRow("Chinese in QStringLiteral") << QStringLiteral("QStringLiteral(\"高密度板\")") << false;
}

void TestLatin1Literals::findsWhatItLooksFor()
{
    QFETCH(QString, line);
    QFETCH(bool, refused);
    QCOMPARE(!nonAsciiLatin1Literals(line).isEmpty(), refused);
}

void TestLatin1Literals::sourcesHoldOnlyAsciiLatin1Literals()
{
    // STOCK_SOURCE_DIR is a macro supplied by the build, not defined in this file.
    const QString root = QStringLiteral(STOCK_SOURCE_DIR);
    QStringList found;
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        // Build folders and the run folder hold generated files, not ours.
        if (relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1String("run/"))
            || relative.startsWith(QLatin1Char('.')))
            continue;
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        ++files;
        for (const QString &hit : nonAsciiLatin1Literals(QString::fromUtf8(file.readAll())))
            found << relative + QLatin1Char(':') + hit;
    }
    // Guards against a wrong root: with few or no files found, the scan would pass with nothing
    // checked.
    QVERIFY(files > 100);
    // All hits are listed in a single failure message, one per line.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestLatin1Literals)
#include "tst_latin1literals.moc"
