/*
 * Checks Decimal, a fixed-point number with ten decimal places, and NumberText, which turns
 * Decimals into display text. It covers reading machine text, SQL variants and clerk input, and
 * the four operations with their rounding at the tenth place. It also covers rounding to places or
 * significant digits, comparison and sign, and the range and division errors. The text forms cover
 * grids, price suggestions, products, balances and stored columns. The last test writes values
 * into a real engine and reads them back. It is the only slot that reads the engine row from
 * initTestCase_data, and it skips widths SQLite cannot hold.
 */
#include "data/decimal.h"
#include "data/numbertext.h"
#include "data/sqlexec.h"
#include "tests/support/testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <limits>

// Lets QCOMPARE print a Decimal as its plain text when a comparison fails.
char *toString(const Decimal &value)
{
    return QTest::toString(value.toString());
}

namespace {

Decimal dec(const QString &text)
{
    const std::optional<Decimal> value = Decimal::fromText(text);
    // Stops the whole run on a bad literal in a table; otherwise it would quietly read as an empty
    // optional.
    if (!value)
        qFatal("not a decimal in the test table: %s", qPrintable(text));
    return *value;
}

// The largest value fromText accepts. One step more is refused in the "beyond the largest" row,
// and adding the smallest step to it throws.
const QString MaxText = QStringLiteral("17014118346046923173168730371.5884105727");

} // namespace

class TestDecimal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();

    void machineText_data();
    void machineText();
    void sqlValues_data();
    void sqlValues();
    void clerkInput_data();
    void clerkInput();
    void arithmetic_data();
    void arithmetic();
    void exactSums();
    void rounding_data();
    void rounding();
    void orderSignAndMagnitude();
    void outOfRangeAndDivisionByZero();
    void travelsInAVariant();

    void gridText_data();
    void gridText();
    void priceSuggestionText_data();
    void priceSuggestionText();
    void productText_data();
    void productText();
    void significantText_data();
    void significantText();
    void balanceAndPlainText_data();
    void balanceAndPlainText();
    void roundedForColumn_data();
    void roundedForColumn();

    void readsBackExactlyFromEachEngine_data();
    void readsBackExactlyFromEachEngine();
};

void TestDecimal::initTestCase_data()
{
    TestDatabase::addEngineRows();
}

void TestDecimal::machineText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("plain");

    QTest::newRow("plain") << "2.2346" << true << "2.2346";
    QTest::newRow("negative") << "-12.50" << true << "-12.5";
    QTest::newRow("plus sign") << "+3" << true << "3";
    QTest::newRow("leading point") << ".5" << true << "0.5";
    QTest::newRow("trailing point") << "12." << true << "12";
    QTest::newRow("leading zeros") << "00012.500" << true << "12.5";
    QTest::newRow("blanks around") << " 7 " << true << "7";
    // Values are rounded to ten places, half away from zero, so this tiny number reads as 0.
    QTest::newRow("tiny exponent rounds to zero") << "5.55111512312578e-17" << true << "0";
    QTest::newRow("upper-case exponent") << "1.2E+3" << true << "1200";
    QTest::newRow("exponent zero") << "2.5e0" << true << "2.5";
    QTest::newRow("smallest step") << "1e-10" << true << "0.0000000001";
    // Exactly half the smallest step rounds away from zero: 5e-11 becomes 0.0000000001, while
    // 4.9999e-11 becomes 0.
    QTest::newRow("half a step rounds away") << "5e-11" << true << "0.0000000001";
    QTest::newRow("negative half a step") << "-5e-11" << true << "-0.0000000001";
    QTest::newRow("under half a step") << "4.9999e-11" << true << "0";
    QTest::newRow("11th place rounds up") << "0.12345678905" << true << "0.1234567891";
    QTest::newRow("11th place rounds up, negative") << "-0.12345678905" << true << "-0.1234567891";
    QTest::newRow("11th place rounds down") << "0.123456789049999" << true << "0.123456789";
    // The rounding carries through every 9: 9.99999999995 becomes 10.
    QTest::newRow("rounding carries") << "9.99999999995" << true << "10";
    QTest::newRow("28 digits") << "123456789012345678.1234567891" << true << "123456789012345678.1234567891";
    QTest::newRow("28 digits negative") << "-123456789012345678.1234567891" << true
                                        << "-123456789012345678.1234567891";
    QTest::newRow("28 digits by exponent") << "1.234567890123456781234567891e17" << true
                                           << "123456789012345678.1234567891";
    QTest::newRow("largest") << MaxText << true << MaxText;
    QTest::newRow("largest negative") << "-" + MaxText << true << "-" + MaxText;
    // Exponents far beyond int range are accepted as long as the value fits: zero stays zero, and
    // a tiny value rounds to zero.
    QTest::newRow("zero with a huge exponent") << "0e999999999999" << true << "0";
    QTest::newRow("huge negative exponent") << "1e-999999999999" << true << "0";

    // One step past the largest, and 1e29 with its 30 integer digits, are out of range.
    QTest::newRow("beyond the largest") << "17014118346046923173168730371.5884105728" << false << "";
    QTest::newRow("1e29") << "1e29" << false << "";
    QTest::newRow("huge exponent") << "1e999999999999" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("letters") << "abc" << false << "";
    QTest::newRow("two points") << "1.2.3" << false << "";
    QTest::newRow("exponent without digits") << "1e" << false << "";
    QTest::newRow("exponent sign without digits") << "1e+" << false << "";
    QTest::newRow("only an exponent") << "e5" << false << "";
    QTest::newRow("point alone") << "." << false << "";
    QTest::newRow("two signs") << "--1" << false << "";
    QTest::newRow("trailing sign") << "1-" << false << "";
    // Machine text allows no grouping, unlike clerk input below, where 1,234.5 is accepted.
    QTest::newRow("grouping") << "1,234" << false << "";
    QTest::newRow("hexadecimal") << "0x10" << false << "";
}

void TestDecimal::machineText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, plain);
    const std::optional<Decimal> value = Decimal::fromText(text);
    QCOMPARE(value.has_value(), valid);
    if (valid)
        QCOMPARE(value->toString(), plain);
}

void TestDecimal::sqlValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("plain");

    QTest::newRow("invalid") << QVariant() << false << "";
    // A NULL variant of any type reads as no value, and so does an empty string.
    QTest::newRow("NULL number") << QVariant(QMetaType::fromType<double>()) << false << "";
    QTest::newRow("NULL text") << QVariant(QMetaType::fromType<QString>()) << false << "";
    QTest::newRow("empty text") << QVariant(QString()) << false << "";
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << false << "";
    // The trailing zeros a NUMERIC column pads to its scale are dropped.
    QTest::newRow("exact text with the column's zeros")
        << QVariant(QStringLiteral("12345678901234567.2500000000")) << true << "12345678901234567.25";
    QTest::newRow("engine rendering") << QVariant(QStringLiteral("2.2346")) << true << "2.2346";
    QTest::newRow("engine exponent") << QVariant(QStringLiteral("1e-17")) << true << "0";
    QTest::newRow("bytes") << QVariant(QByteArray("-12")) << true << "-12";
    QTest::newRow("int") << QVariant(42) << true << "42";
    QTest::newRow("unsigned") << QVariant(4000000000u) << true << "4000000000";
    QTest::newRow("64-bit") << QVariant(qlonglong(-9000000000000000000LL)) << true << "-9000000000000000000";
    QTest::newRow("unsigned 64-bit") << QVariant(std::numeric_limits<qulonglong>::max()) << true
                                     << "18446744073709551615";
    // A double is read through its shortest text, so 0.1 gives exactly 0.1, not its binary
    // residue.
    QTest::newRow("double by its shortest text") << QVariant(0.1) << true << "0.1";
    QTest::newRow("double with 15 digits") << QVariant(1234567890.12345) << true << "1234567890.12345";
    QTest::newRow("negative double") << QVariant(-2.675) << true << "-2.675";
    QTest::newRow("small double in exponent form") << QVariant(1e-7) << true << "0.0000001";
    // -1.25e-10 lies more than half a step below zero, so it rounds to -0.0000000001.
    QTest::newRow("double past the places rounds") << QVariant(-1.25e-10) << true << "-0.0000000001";
    QTest::newRow("large double in exponent form") << QVariant(1e20) << true << "100000000000000000000";
    QTest::newRow("float") << QVariant(0.5f) << true << "0.5";
    // Infinity and NaN have no decimal value and read as invalid.
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << false << "";
    QTest::newRow("not a number double") << QVariant(std::numeric_limits<double>::quiet_NaN()) << false << "";
    QTest::newRow("decimal") << QVariant::fromValue(dec(QStringLiteral("-0.125"))) << true << "-0.125";
}

void TestDecimal::sqlValues()
{
    QFETCH(QVariant, value);
    QFETCH(bool, valid);
    QFETCH(QString, plain);
    const std::optional<Decimal> read = Decimal::fromSql(value);
    QCOMPARE(read.has_value(), valid);
    if (valid)
        QCOMPARE(read->toString(), plain);
}

void TestDecimal::clerkInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("empty");

    // empty is set only for blank input, including the full-width blank U+3000. Blank input then
    // has neither a value nor an error.
    QTest::newRow("nothing") << "" << "" << "" << true;
    QTest::newRow("blanks") << "   " << "" << "" << true;
    QTest::newRow("full-width blank") << "\u3000" << "" << "" << true;

    QTest::newRow("blanks around") << " 12.5 " << "12.5" << "" << false;
    QTest::newRow("full-width blanks around") << "\u300012\u3000" << "12" << "" << false;
    QTest::newRow("leading point") << ".5" << "0.5" << "" << false;
    QTest::newRow("minus") << "-3" << "-3" << "" << false;
    QTest::newRow("minus and leading point") << "-.5" << "-0.5" << "" << false;
    QTest::newRow("trailing point") << "12." << "12" << "" << false;
    // Clerk input accepts commas only as grouping in the integer part; 1,5 and 1.234,5 below are
    // refused.
    QTest::newRow("grouping") << "1,234.5" << "1234.5" << "" << false;
    QTest::newRow("grouping twice") << "-1,234,567" << "-1234567" << "" << false;
    // Full-width digits and the full-width point are read like their ASCII forms.
    QTest::newRow("full-width digits") << "１２．５" << "12.5" << "" << false;
    // Extra places are rounded as in machine text: 0.123456789051 becomes 0.1234567891.
    QTest::newRow("more than ten places") << "0.123456789051" << "0.1234567891" << "" << false;
    // Clerk input allows at most 18 integer digits, far fewer than the largest Decimal. Leading
    // zeros do not count toward them.
    QTest::newRow("18 integer digits") << "123456789012345678" << "123456789012345678" << "" << false;
    QTest::newRow("leading zeros do not count") << "0000000000000000000001" << "1" << "" << false;

    // The error quotes the input without its surrounding blanks, e.g. " 12a " is quoted as “12a”.
    QTest::newRow("letters") << "abc" << "" << "“abc”不是有效的数字" << false;
    QTest::newRow("letters after digits") << " 12a " << "" << "“12a”不是有效的数字" << false;
    QTest::newRow("two points") << "1.2.3" << "" << "“1.2.3”不是有效的数字" << false;
    QTest::newRow("exponent") << "1e5" << "" << "“1e5”不是有效的数字" << false;
    QTest::newRow("two minus signs") << "--1" << "" << "“--1”不是有效的数字" << false;
    QTest::newRow("trailing minus") << "1-" << "" << "“1-”不是有效的数字" << false;
    QTest::newRow("minus alone") << "-" << "" << "“-”不是有效的数字" << false;
    QTest::newRow("point alone") << "." << "" << "“.”不是有效的数字" << false;
    QTest::newRow("comma is not a decimal point") << "1,5" << "" << "“1,5”不是有效的数字" << false;
    QTest::newRow("grouping after the point") << "1.234,5" << "" << "“1.234,5”不是有效的数字" << false;
    // Nineteen integer digits give the range message rather than the invalid-number one, even with
    // grouping and a sign.
    QTest::newRow("19 integer digits") << "1234567890123456789" << "" << "“1234567890123456789”超出了数值范围"
                                       << false;
    QTest::newRow("19 integer digits negative")
        << "-1,234,567,890,123,456,789.5" << "" << "“-1,234,567,890,123,456,789.5”超出了数值范围" << false;
}

void TestDecimal::clerkInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, plain);
    QFETCH(QString, error);
    QFETCH(bool, empty);
    const Decimal::Parsed parsed = Decimal::parseInput(typed);
    QCOMPARE(parsed.empty, empty);
    QCOMPARE(parsed.error, error);
    QCOMPARE(parsed.value.has_value(), !plain.isEmpty());
    if (parsed.value)
        QCOMPARE(parsed.value->toString(), plain);
}

void TestDecimal::arithmetic_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QChar>("operation");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("result");

    QTest::newRow("sum") << "1.23456" << QChar('+') << "1.00001" << "2.23457";
    QTest::newRow("difference below zero") << "0.3" << QChar('-') << "0.5" << "-0.2";
    QTest::newRow("product") << "3" << QChar('*') << "1.1" << "3.3";
    QTest::newRow("product of negatives") << "-2.5" << QChar('*') << "-4" << "10";
    // 0.00001 × 0.00001 = 1e-10 is exactly one step. Products round half away from zero, so 5e-11
    // becomes one step and 4.9e-11 becomes 0.
    QTest::newRow("product at the last place") << "0.00001" << QChar('*') << "0.00001" << "0.0000000001";
    QTest::newRow("product half a step") << "0.000001" << QChar('*') << "0.00005" << "0.0000000001";
    QTest::newRow("product half a step negative") << "-0.000001" << QChar('*') << "0.00005" << "-0.0000000001";
    QTest::newRow("product under half a step") << "0.000001" << QChar('*') << "0.000049" << "0";
    QTest::newRow("28-digit product") << "123456789012345678.1234567891" << QChar('*') << "1"
                                      << "123456789012345678.1234567891";
    // Quotients are rounded to ten places half away from zero: 2/3 = 0.666… becomes 0.6666666667.
    QTest::newRow("third") << "1" << QChar('/') << "3" << "0.3333333333";
    QTest::newRow("two thirds round up") << "2" << QChar('/') << "3" << "0.6666666667";
    QTest::newRow("two thirds negative") << "-2" << QChar('/') << "3" << "-0.6666666667";
    QTest::newRow("by a negative") << "2" << QChar('/') << "-3" << "-0.6666666667";
    QTest::newRow("exact quotient") << "10" << QChar('/') << "4" << "2.5";
    QTest::newRow("by a fraction") << "1" << QChar('/') << "0.0000000001" << "10000000000";
}

void TestDecimal::arithmetic()
{
    QFETCH(QString, left);
    QFETCH(QChar, operation);
    QFETCH(QString, right);
    QFETCH(QString, result);
    const Decimal a = dec(left);
    const Decimal b = dec(right);
    Decimal computed;
    // Any character other than +, - and * divides.
    switch (operation.toLatin1()) {
    case '+':
        computed = a + b;
        break;
    case '-':
        computed = a - b;
        break;
    case '*':
        computed = a * b;
        break;
    default:
        computed = a / b;
        break;
    }
    QCOMPARE(computed.toString(), result);
}

void TestDecimal::exactSums()
{
    // 1.23456 + 1.00001 is exactly 2.23457; balance shows four places, so it prints 2.2346.
    QCOMPARE(NumberText::balance(dec(QStringLiteral("1.23456")) + dec(QStringLiteral("1.00001"))),
             QStringLiteral("2.2346"));
    // Decimal sums are exact where doubles are not: 0.1 + 0.2 - 0.3 is exactly zero.
    QVERIFY((dec(QStringLiteral("0.1")) + dec(QStringLiteral("0.2")) - dec(QStringLiteral("0.3"))).isZero());

    // A value with more digits than a double holds survives text, arithmetic and scaled round
    // trips unchanged.
    const Decimal big = dec(QStringLiteral("12345678901234567.25"));
    QCOMPARE(big.toString(), QStringLiteral("12345678901234567.25"));
    QCOMPARE(Decimal::fromText(big.toString()), big);
    QCOMPARE(big + Decimal(1) - Decimal(1), big);
    QCOMPARE(big * Decimal(3) / Decimal(3), big);
    QCOMPARE(Decimal::fromScaled(big.scaled()), big);

    // A default-constructed Decimal is zero; adding 0.001 a thousand times gives exactly 1.
    Decimal total;
    for (int i = 0; i < 1000; ++i)
        total += dec(QStringLiteral("0.001"));
    QCOMPARE(total, Decimal(1));
    QCOMPARE(Decimal(qint64(9000000000000000000LL)).toString(), QStringLiteral("9000000000000000000"));
}

void TestDecimal::rounding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("significant"); // 0: round to places instead
    QTest::addColumn<QString>("result");

    QTest::newRow("half up") << "2.345" << 2 << 0 << "2.35";
    QTest::newRow("half away, negative") << "-2.345" << 2 << 0 << "-2.35";
    QTest::newRow("under half, negative") << "-2.344" << 2 << 0 << "-2.34";
    QTest::newRow("half to whole") << "0.5" << 0 << 0 << "1";
    QTest::newRow("negative half to whole") << "-0.5" << 0 << 0 << "-1";
    // Halves round away from zero on both sides: -1.5 becomes -2.
    QTest::newRow("negative one and a half") << "-1.5" << 0 << 0 << "-2";
    QTest::newRow("four places") << "1.00005" << 4 << 0 << "1.0001";
    QTest::newRow("four places, negative") << "-1.00005" << 4 << 0 << "-1.0001";
    QTest::newRow("carry") << "9.995" << 2 << 0 << "10";
    QTest::newRow("already short") << "2.2346" << 4 << 0 << "2.2346";
    QTest::newRow("ten places keep all") << "0.1234567891" << 10 << 0 << "0.1234567891";
    QTest::newRow("significant") << "1234.5678" << 0 << 6 << "1234.57";
    QTest::newRow("significant, negative") << "-1234.5678" << 0 << 6 << "-1234.57";
    QTest::newRow("significant, small") << "0.00012345" << 0 << 3 << "0.000123";
    // Rounding can carry into a new digit: 99.96 to three significant digits becomes 100.
    QTest::newRow("significant carry") << "99.96" << 0 << 3 << "100";
    // Significant rounding also works left of the point: 123456 to two digits is 120000.
    QTest::newRow("significant in the whole part") << "123456" << 0 << 2 << "120000";
    QTest::newRow("fewer digits than asked") << "1.5" << 0 << 15 << "1.5";
}

void TestDecimal::rounding()
{
    QFETCH(QString, value);
    QFETCH(int, places);
    QFETCH(int, significant);
    QFETCH(QString, result);
    const Decimal rounded = significant > 0 ? dec(value).roundedSignificant(significant) : dec(value).rounded(places);
    QCOMPARE(rounded.toString(), result);
}

void TestDecimal::orderSignAndMagnitude()
{
    const Decimal small = dec(QStringLiteral("-0.0000000001"));
    QVERIFY(small < Decimal());
    QVERIFY(Decimal() < dec(QStringLiteral("0.0000000001")));
    QVERIFY(dec(QStringLiteral("-123456789012345678")) < dec(QStringLiteral("-1.5")));
    QVERIFY(dec(QStringLiteral("2.50")) == dec(QStringLiteral("2.5")));
    QVERIFY(dec(QStringLiteral("2.5")) != dec(QStringLiteral("2.5000000001")));
    QVERIFY(dec(QStringLiteral("3")) >= Decimal(3));
    QCOMPARE(small.signum(), -1);
    QCOMPARE(Decimal().signum(), 0);
    QCOMPARE(Decimal(7).signum(), 1);
    QCOMPARE(small.abs(), -small);
    // Negated zero prints as 0, without a minus sign.
    QCOMPARE((-Decimal(0)).toString(), QStringLiteral("0"));
    QVERIFY(!small.isZero());
}

void TestDecimal::outOfRangeAndDivisionByZero()
{
    const Decimal largest = dec(MaxText);
    const Decimal step = dec(QStringLiteral("0.0000000001"));
    // Every operation whose exact result leaves the range throws DecimalError, rounding included:
    // largest.rounded(0) would round its .5884105727 fraction up past the largest.
    QVERIFY_THROWS_EXCEPTION(DecimalError, largest + step);
    QVERIFY_THROWS_EXCEPTION(DecimalError, -largest - step);
    QVERIFY_THROWS_EXCEPTION(DecimalError, largest * Decimal(2));
    QVERIFY_THROWS_EXCEPTION(DecimalError, largest / dec(QStringLiteral("0.5")));
    QVERIFY_THROWS_EXCEPTION(DecimalError, largest.rounded(0));
    // The scaled form is range-checked too: this asks for one step below -largest.
    QVERIFY_THROWS_EXCEPTION(DecimalError, Decimal::fromScaled(-Decimal::fromScaled(1).scaled() - largest.scaled()));
    // Stepping down one step and back up stays in range and is exact.
    QCOMPARE(largest - step + step, largest);
    QCOMPARE((-largest).abs(), largest);

    try {
        (void)(largest * largest);
        QFAIL("no error beyond the range");
    } catch (const DecimalError &error) {
        // Overflow and division by zero carry different fixed messages, so callers can show which
        // one happened.
        QCOMPARE(error.message(), QStringLiteral("数值超出范围"));
    }
    try {
        (void)(Decimal(1) / Decimal());
        QFAIL("no error for a division by zero");
    } catch (const DecimalError &error) {
        QCOMPARE(error.message(), QStringLiteral("除数不能为零"));
    }
}

void TestDecimal::travelsInAVariant()
{
    const Decimal value = dec(QStringLiteral("12345678901234567.25"));
    // The variant holds the Decimal itself, not a converted double, and gives back the same value.
    const QVariant variant = QVariant::fromValue(value);
    QCOMPARE(variant.metaType(), QMetaType::fromType<Decimal>());
    QCOMPARE(variant.value<Decimal>(), value);
}

void TestDecimal::gridText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("padded");

    // grid rounds to two places half away from zero and groups thousands with commas.
    QTest::newRow("grouped") << "1234.567" << "1,234.57" << "1,234.57";
    // gridPadded pads on the left to eight characters. 1,234.57 already has eight, and longer text
    // is not cut.
    QTest::newRow("below one") << "0.5" << "0.50" << "    0.50";
    QTest::newRow("negative") << "-12" << "-12.00" << "  -12.00";
    QTest::newRow("zero") << "0" << "0.00" << "    0.00";
    QTest::newRow("millions") << "1234567.005" << "1,234,567.01" << "1,234,567.01";
    QTest::newRow("negative millions") << "-1234567.005" << "-1,234,567.01" << "-1,234,567.01";
    QTest::newRow("negative half a cent") << "-0.005" << "-0.01" << "   -0.01";
    // -0.004 rounds to zero and shows no minus sign.
    QTest::newRow("rounds to zero") << "-0.004" << "0.00" << "    0.00";
    // 999.995 rounds to 1000.00, and the carry adds a group separator.
    QTest::newRow("carry into a group") << "999.995" << "1,000.00" << "1,000.00";
    QTest::newRow("three digits") << "123" << "123.00" << "  123.00";
    QTest::newRow("28 digits") << "-123456789012345678.1234567891" << "-123,456,789,012,345,678.12"
                               << "-123,456,789,012,345,678.12";
}

void TestDecimal::gridText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QString, padded);
    QCOMPARE(NumberText::grid(dec(value)), text);
    QCOMPARE(NumberText::grid(std::optional<Decimal>(dec(value))), text);
    QCOMPARE(NumberText::gridPadded(dec(value)), padded);
    // An empty optional shows as empty text.
    QCOMPARE(NumberText::grid(std::optional<Decimal>()), QString());
}

void TestDecimal::priceSuggestionText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("rounded") << "1234.567" << "1234.57";
    QTest::newRow("one place") << "12.5" << "12.5";
    QTest::newRow("whole") << "12" << "12";
    QTest::newRow("whole after rounding") << "12.999" << "13";
    // Price suggestions round to cents, then drop the leading zero and any trailing zeros; a
    // result of zero shows nothing.
    QTest::newRow("below one") << "0.5" << ".5";
    QTest::newRow("negative below one") << "-0.5" << "-.5";
    QTest::newRow("cents") << "0.05" << ".05";
    QTest::newRow("negative rounded") << "-1.005" << "-1.01";
    QTest::newRow("rounds to zero") << "0.004" << "";
    QTest::newRow("negative rounds to zero") << "-0.004" << "";
    QTest::newRow("zero") << "0" << "";
}

void TestDecimal::priceSuggestionText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::priceSuggestion(dec(value)), text);
}

void TestDecimal::productText_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("text");

    QTest::newRow("no binary residue") << "3" << "1.1" << "3.3";
    // Products keep 15 significant digits rather than money places, so this exact product shows as
    // 4.11522625884774.
    QTest::newRow("15 significant digits") << "1.23456789" << "3.3333333" << "4.11522625884774";
    QTest::newRow("negative") << "-3" << "1.1" << "-3.3";
    QTest::newRow("zero") << "0" << "5" << "0";
    QTest::newRow("not rounded to money") << "2" << "0.125" << "0.25";
    // The result has 12 places, more than a Decimal keeps, so product is not formed through a
    // Decimal product rounded to ten places.
    QTest::newRow("finer than the stored places") << "0.0001" << "0.00012345" << "0.000000012345";
    QTest::newRow("whole") << "123456789" << "1000000" << "123456789000000";
    // Digits past the 15th are shown as zeros: 12345678901234567 becomes 12345678901234600.
    QTest::newRow("digits beyond 15 become zeros") << "12345678901234567" << "1" << "12345678901234600";
    QTest::newRow("rounding carries") << "99999999.9999999999" << "1" << "100000000";
}

void TestDecimal::productText()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, text);
    QCOMPARE(NumberText::product(dec(quantity), dec(price)), text);
}

void TestDecimal::significantText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("28 digits") << "12345678901234567.25" << "12345678901234600";
    QTest::newRow("negative") << "-123456789.1234567891" << "-123456789.123457";
    QTest::newRow("ten places fit") << "0.1234567891" << "0.1234567891";
    QTest::newRow("short") << "1.5" << "1.5";
    // Rounding to 15 digits carries all the way: 99999999.9999999999 becomes 100000000.
    QTest::newRow("carry") << "99999999.9999999999" << "100000000";
}

void TestDecimal::significantText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::significant15(dec(value)), text);
}

void TestDecimal::balanceAndPlainText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("plain");

    // balance rounds to four places and drops trailing zeros; plain shows the full value.
    QTest::newRow("four places") << "2.23457" << "2.2346" << "2.23457";
    QTest::newRow("negative") << "-1.23455" << "-1.2346" << "-1.23455";
    QTest::newRow("trailing zeros") << "2.00004" << "2" << "2.00004";
    QTest::newRow("price") << "12.3456" << "12.3456" << "12.3456";
    QTest::newRow("eighth") << "0.125" << "0.125" << "0.125";
    QTest::newRow("whole") << "3" << "3" << "3";
    QTest::newRow("below one negative") << "-0.5" << "-0.5" << "-0.5";
    QTest::newRow("zero") << "0" << "0" << "0";
    // -0.00004 rounds to zero, and balance then shows 0 without a sign.
    QTest::newRow("rounds to zero") << "-0.00004" << "0" << "-0.00004";
}

void TestDecimal::balanceAndPlainText()
{
    QFETCH(QString, value);
    QFETCH(QString, balance);
    QFETCH(QString, plain);
    QCOMPARE(NumberText::balance(dec(value)), balance);
    QCOMPARE(NumberText::plain(dec(value)), plain);
}

void TestDecimal::roundedForColumn_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("stored");

    QTest::newRow("amount") << "3.333333333333" << 2 << "3.33";
    QTest::newRow("amount half") << "2.345" << 2 << "2.35";
    QTest::newRow("amount half negative") << "-2.345" << 2 << "-2.35";
    // forColumn rounds to the column's scale half away from zero, here 0 places for a stock limit.
    QTest::newRow("stock limit") << "12345.6" << 0 << "12346";
    QTest::newRow("balance") << "1.23456" << 4 << "1.2346";
    QTest::newRow("quantity") << "0.12345678905" << 10 << "0.1234567891";
}

void TestDecimal::roundedForColumn()
{
    QFETCH(QString, value);
    QFETCH(int, scale);
    QFETCH(QString, stored);
    // The check compares Decimal values, so trailing zeros in the stored form do not matter.
    QCOMPARE(NumberText::forColumn(dec(value), scale), dec(stored));
}

void TestDecimal::readsBackExactlyFromEachEngine_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("beyondSqlite");

    // beyondSqlite marks values with more than 15 significant digits; those rows run only on the
    // server engine.
    QTest::newRow("28-digit width") << "12345678901234567.25" << true;
    QTest::newRow("28-digit width negative") << "-123456789012345678.1234567891" << true;
    QTest::newRow("balance") << "2.2346" << false;
    QTest::newRow("15 significant digits") << "1234567890.12345" << false;
    QTest::newRow("smallest step") << "0.0000000001" << false;
    QTest::newRow("whole") << "12" << false;
}

// The values go in as text. PostgreSQL keeps the whole NUMERIC(28,10) width
// and hands it back as exact text. SQLite keeps every number as a 64-bit
// integer or a 64-bit floating point value (its driver hands the latter over
// as a double even in HighPrecision), so it holds 15 significant digits
// exactly and no more: the double's shortest text is the value written.
void TestDecimal::readsBackExactlyFromEachEngine()
{
    QFETCH(QString, written);
    QFETCH(bool, beyondSqlite);
    const DatabaseKind engine = TestDatabase::engineFromRow();
    if (beyondSqlite && engine != DatabaseKind::Sql)
        QSKIP("SQLite holds 15 significant digits exactly (64-bit floating point)");

    TEST_DATABASE_ON(database, engine);
    const QSqlDatabase db = database.db();

    // A material and a bill header are written first, for the entry row to refer to.
    TestDatabase::addBareMaterials(db, {1});
    Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBill (FInterID, FTranType, FBillNo, FDate) VALUES (1, 1, 'WIN0000001', ?)"),
              {QDate(2026, 12, 1)});
    QSqlQuery insert(db);
    QVERIFY(insert.prepare(
        QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty) VALUES (1, 1, 1, ?)")));
    // The value is bound as text, so no double conversion happens on the way in.
    insert.bindValue(0, written);
    QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));

    QSqlQuery select(db);
    // HighPrecision asks the driver not to turn numbers into doubles; SQLite still hands one over,
    // as the comment above says.
    select.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QVERIFY2(select.exec(QStringLiteral("SELECT FQty FROM CK_StockBillEntry WHERE FInterID = 1")),
             qPrintable(select.lastError().text()));
    QVERIFY(select.next());
    const std::optional<Decimal> read = Decimal::fromSql(select.value(0));
    QVERIFY2(read.has_value(), qPrintable(select.value(0).toString()));
    // The value read back must equal the value written, digit for digit.
    QCOMPARE(*read, dec(written));
}

QTEST_MAIN(TestDecimal)
#include "tst_decimal.moc"
