/*
 * Implements a fixed-point Decimal stored as a signed 128-bit integer scaled by 10^Places, with
 * every result checked against a symmetric range. Typed text, SQL values and the digits of doubles
 * all pass through readLiteral into a DecimalLiteral. decimalFromLiteral then scales that literal
 * and rounds it half away from zero, and parseInput adds the rules for what a clerk types.
 * Multiplication and division widen to 256 bits through Boost and round back; addition and
 * subtraction use overflow builtins instead.
 */
#include "data/decimal.h"

#include <QByteArray>
#include <QRegularExpression>

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <cmath>
#include <string>

using boost::multiprecision::int256_t;

namespace {

// The range is kept symmetric, so that negating never overflows.
constexpr __int128 MaxScaled = static_cast<__int128>((static_cast<unsigned __int128>(1) << 127) - 1);
// MinScaled is never a valid value, because fromScaled rejects it, so negating any Decimal always
// fits.
constexpr __int128 MinScaled = -MaxScaled - 1;
// Digits of MaxScaled.
constexpr int MaxScaledDigits = 39;
// Exponents beyond this decide the outcome alone (zero or out of range).
constexpr long long ExponentCap = 100000;

// Works in constant expressions and has no overflow check. Callers pass at most 38 (count −
// digits, where count ≤ 39), and 10^38 still fits in 128 bits.
constexpr __int128 powerOfTen(int exponent)
{
    __int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

constexpr __int128 ScaleFactor = powerOfTen(Decimal::Places);

[[noreturn]] void throwOutOfRange()
{
    throw DecimalError(QStringLiteral("数值超出范围"));
}

Decimal checkedResult(const int256_t &scaled)
{
    // Accepts only results within ±MaxScaled, so the 256-bit intermediate of a product or quotient
    // narrows without loss.
    if (scaled > MaxScaled || scaled < -int256_t(MaxScaled))
        throwOutOfRange();
    return Decimal::fromScaled(static_cast<__int128>(scaled));
}

// Integer division rounding halves away from zero.
int256_t dividedRounded(const int256_t &numerator, const int256_t &denominator)
{
    // Boost's division truncates toward zero and the remainder takes the numerator's sign.
    // Example: −7/2 gives −3 with remainder −1; since 2·1 ≥ 2, the result becomes −4.
    int256_t quotient = numerator / denominator;
    const int256_t remainder = numerator % denominator;
    if (2 * boost::multiprecision::abs(remainder) >= boost::multiprecision::abs(denominator))
        quotient += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    return quotient;
}

// Rounds to the nearest multiple of step, halves away from zero. Example: 12350 with step 100
// gives quotient 123 and remainder 50; since 2·50 ≥ 100, the result is 124·100 = 12400, and −12350
// gives −12400.
Decimal roundedToMultipleOf(__int128 scaled, __int128 step)
{
    if (step == 1)
        return Decimal::fromScaled(scaled);
    // Away from the ends of the range the result fits 128 bits: the common
    // case, several times cheaper than 256-bit division.
    if (scaled > MinScaled + step && scaled < MaxScaled - step) {
        __int128 quotient = scaled / step;
        const __int128 remainder = scaled % step;
        if (2 * (remainder < 0 ? -remainder : remainder) >= step)
            quotient += scaled < 0 ? -1 : 1;
        return Decimal::fromScaled(quotient * step);
    }
    return checkedResult(dividedRounded(int256_t(scaled), int256_t(step)) * step);
}

int digitCount(__int128 scaled)
{
    // Negating in unsigned arithmetic avoids signed overflow. The do-while counts zero as one
    // digit.
    unsigned __int128 magnitude = scaled < 0 ? -static_cast<unsigned __int128>(scaled) : scaled;
    int count = 0;
    do {
        ++count;
        magnitude /= 10;
    } while (magnitude != 0);
    return count;
}

std::string decimalDigits(unsigned __int128 value)
{
    std::string digits;
    do {
        // Inserting at the front yields the most significant digit first; zero gives "0".
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// Digits with the value's position: value = digits × 10^(exponent - fractionDigits).
struct DecimalLiteral
{
    bool negative = false;
    std::string digits;
    // Example: "12.5e3" gives digits "125", fractionDigits 1 and exponent 3, so the value is 125 ×
    // 10^(3−1) = 12500.
    long long fractionDigits = 0;
    long long exponent = 0;
};

char16_t unitOf(QChar c)
{
    return c.unicode();
}

char16_t unitOf(char c)
{
    // Going through unsigned char keeps bytes above 127 from turning negative before the widening.
    return static_cast<unsigned char>(c);
}

template <typename Text>
bool isAsciiDigitAt(const Text &text, qsizetype i)
{
    const char16_t c = unitOf(text[i]);
    // Only ASCII 0–9 count as digits.
    return c >= u'0' && c <= u'9';
}

// Reads typed or engine text (QStringView) and the digits of a double (std::string_view) alike.
template <typename Text>
std::optional<DecimalLiteral> readLiteral(Text text)
{
    DecimalLiteral literal;
    qsizetype i = 0;
    const qsizetype size = qsizetype(text.size());
    // At most one leading sign is accepted.
    if (i < size && (unitOf(text[i]) == u'-' || unitOf(text[i]) == u'+'))
        literal.negative = unitOf(text[i++]) == u'-';
    bool point = false;
    for (; i < size; ++i) {
        const char16_t c = unitOf(text[i]);
        if (c >= u'0' && c <= u'9') {
            literal.digits.push_back(static_cast<char>(c));
            if (point)
                ++literal.fractionDigits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            // A second point or any other character ends the digit run. "1.2.3" then fails the end
            // check, and "." alone has no digits, while "5." and ".5" are both read.
            break;
        }
    }
    if (literal.digits.empty())
        return std::nullopt;
    if (i < size && (unitOf(text[i]) == u'e' || unitOf(text[i]) == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (unitOf(text[i]) == u'-' || unitOf(text[i]) == u'+'))
            negativeExponent = unitOf(text[i++]) == u'-';
        // An exponent marker with no digits after it, as in "1e" or "1e+", rejects the text.
        if (i >= size || !isAsciiDigitAt(text, i))
            return std::nullopt;
        for (; i < size && isAsciiDigitAt(text, i); ++i)
            literal.exponent = std::min(ExponentCap, literal.exponent * 10 + (unitOf(text[i]) - u'0'));
        if (negativeExponent)
            literal.exponent = -literal.exponent;
    }
    // Any trailing character, such as in "12abc", rejects the whole text; fromText trims
    // whitespace before this.
    if (i != size)
        return std::nullopt;
    return literal;
}

std::optional<Decimal> decimalFromLiteral(const DecimalLiteral &literal)
{
    const std::string::size_type firstSignificant = literal.digits.find_first_not_of('0');
    // Digits that are all zero give zero whatever the sign or exponent, so "-0.00e5" is 0.
    if (firstSignificant == std::string::npos)
        return Decimal();
    const std::string digits = literal.digits.substr(firstSignificant);
    const long long digitsSize = static_cast<long long>(digits.size());
    // How many places the digits move left to become the scaled integer.
    const long long shift = literal.exponent - literal.fractionDigits + Decimal::Places;
    // kept is the digit count of the scaled integer before rounding. For "12.5e3", shift is 2 +
    // Places and kept is 5 + Places.
    const long long kept = digitsSize + shift;
    if (kept > MaxScaledDigits)
        return std::nullopt;
    // When kept is 0, the first digit still decides rounding below. Below 0, the value is under a
    // tenth of the smallest unit and becomes zero.
    if (kept < 0)
        return Decimal();

    // Up to 37 digits (with the rounding carry) fit a 128-bit accumulator:
    // the common case, and far cheaper than 256-bit arithmetic per digit.
    if (kept <= 37) {
        unsigned __int128 small = 0;
        for (long long i = 0; i < kept; ++i)
            small = small * 10 + static_cast<unsigned>(i < digitsSize ? digits[static_cast<size_t>(i)] - '0' : 0);
        // Only the first dropped digit is looked at: "1249" kept at 2 gives 12, and "125" kept at
        // 2 gives 13.
        if (kept < digitsSize && digits[static_cast<size_t>(kept)] >= '5')
            small += 1;
        const __int128 scaled = static_cast<__int128>(small);
        return Decimal::fromScaled(literal.negative ? -scaled : scaled);
    }
    int256_t magnitude = 0;
    for (long long i = 0; i < kept; ++i)
        magnitude = magnitude * 10 + (i < digitsSize ? digits[static_cast<size_t>(i)] - '0' : 0);
    // The first dropped digit alone decides a rounding half away from zero.
    if (kept < digitsSize && digits[static_cast<size_t>(kept)] >= '5')
        magnitude += 1;
    // Even 39 digits can exceed MaxScaled, so this is checked while the value is still in 256
    // bits.
    if (magnitude > MaxScaled)
        return std::nullopt;
    const __int128 scaled = static_cast<__int128>(magnitude);
    return Decimal::fromScaled(literal.negative ? -scaled : scaled);
}

std::optional<Decimal> fromDouble(double value)
{
    // NaN and infinities have no decimal value.
    if (!std::isfinite(value))
        return std::nullopt;
    // The shortest digits that read back as the same double: 0.1 is 0.1,
    // not 0.1000000000000000055. Reports read every SQLite sum this way.
    char digits[32];
    // Without a format argument, to_chars writes the shortest round-trip form. That form may use
    // exponent notation such as "1e+22", which readLiteral accepts. A buffer that is too small
    // shows up as an error code.
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    if (written.ec != std::errc())
        return std::nullopt;
    const std::optional<DecimalLiteral> literal = readLiteral(std::string_view(digits, written.ptr - digits));
    if (!literal)
        return std::nullopt;
    return decimalFromLiteral(*literal);
}

// Full-width digits, point, comma and minus as a Chinese input method types them.
QString withAsciiDigits(const QString &typed)
{
    QString text = typed;
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        // The full-width forms sit 0xFEE0 above ASCII, so '０' becomes '0', '．' becomes '.', '，'
        // becomes ',' and '－' becomes '-'.
        if ((code >= u'０' && code <= u'９') || code == u'．' || code == u'，' || code == u'－')
            c = QChar(code - 0xFEE0);
    }
    return text;
}

} // namespace

DecimalError::DecimalError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

Decimal::Decimal(int value)
    : m_scaled(static_cast<__int128>(value) * ScaleFactor)
{
}

Decimal::Decimal(qint64 value)
    : m_scaled(static_cast<__int128>(value) * ScaleFactor)
{
}

Decimal Decimal::fromScaled(__int128 scaled)
{
    // This is the single gate that keeps MinScaled out, so negation and abs can never overflow.
    if (scaled == MinScaled)
        throwOutOfRange();
    Decimal result;
    result.m_scaled = scaled;
    return result;
}

std::optional<Decimal> Decimal::fromText(QStringView text)
{
    // Only surrounding whitespace is removed; grouping commas are not accepted here.
    const std::optional<DecimalLiteral> literal = readLiteral(text.trimmed());
    if (!literal)
        return std::nullopt;
    return decimalFromLiteral(*literal);
}

std::optional<Decimal> Decimal::fromSql(const QVariant &value)
{
    // SQL NULL and invalid variants give no value, which is kept distinct from zero.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const int type = value.metaType().id();
    // A Decimal already held in the variant is returned unchanged.
    if (type == qMetaTypeId<Decimal>())
        return value.value<Decimal>();
    switch (type) {
    case QMetaType::QString:
        return fromText(value.toString());
    case QMetaType::QByteArray:
        // A byte array is read as Latin-1 text, then parsed like a string.
        return fromText(QString::fromLatin1(value.toByteArray()));
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        return Decimal::fromScaled(static_cast<__int128>(value.toLongLong()) * ScaleFactor);
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return Decimal::fromScaled(static_cast<__int128>(value.toULongLong()) * ScaleFactor);
    case QMetaType::Double:
    case QMetaType::Float:
        // A double goes through its shortest digits, so a stored 0.1 becomes exactly 0.1.
        return fromDouble(value.toDouble());
    default:
        // Any other type, such as a boolean or a date, gives no value.
        return std::nullopt;
    }
}

Decimal::Parsed Decimal::parseInput(const QString &typed)
{
    const QString text = typed.trimmed();
    // Blank input gives no value and no message, flagged by the third member as empty rather than
    // as a mistake.
    if (text.isEmpty())
        return {std::nullopt, QString(), true};

    const QString ascii = withAsciiDigits(text);
    // Digit grouping must be real grouping: "1,5" is a mistake, not fifteen.
    static const QRegularExpression number(
        QStringLiteral("^-?([0-9]{1,3}(,[0-9]{3})+|[0-9]*)(\\.[0-9]*)?$"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    // The pattern also matches "", "-", "." and "-."; requiring a digit rejects those.
    if (!number.match(ascii).hasMatch() || !ascii.contains(digit))
        return {std::nullopt, QStringLiteral("“%1”不是有效的数字").arg(text), false};

    QString plainText = ascii;
    plainText.remove(QLatin1Char(','));
    // Integer digits are counted without sign, commas or leading zeros, so "000123" counts as 3
    // against MaxInputIntegerDigits.
    QString integerDigits = plainText.section(QLatin1Char('.'), 0, 0);
    integerDigits.remove(QLatin1Char('-'));
    while (integerDigits.startsWith(QLatin1Char('0')))
        integerDigits.remove(0, 1);
    const std::optional<Decimal> value = fromText(plainText);
    // Too many integer digits and a value outside the range both report out of range, not invalid.
    if (integerDigits.size() > MaxInputIntegerDigits || !value)
        return {std::nullopt, QStringLiteral("“%1”超出了数值范围").arg(text), false};
    return {value, QString(), false};
}

QString Decimal::toString() const
{
    const unsigned __int128 magnitude =
        m_scaled < 0 ? -static_cast<unsigned __int128>(m_scaled) : static_cast<unsigned __int128>(m_scaled);
    // The integer part is printed first. The fraction is padded on the left to Places digits and
    // then loses its trailing zeros. Whole values print with no point, and no grouping or exponent
    // is ever written.
    std::string text = decimalDigits(magnitude / ScaleFactor);
    const unsigned __int128 fraction = magnitude % ScaleFactor;
    if (fraction != 0) {
        std::string fractionDigits = decimalDigits(fraction);
        fractionDigits.insert(0, static_cast<size_t>(Places) - fractionDigits.size(), '0');
        fractionDigits.erase(fractionDigits.find_last_not_of('0') + 1);
        text += '.' + fractionDigits;
    }
    if (m_scaled < 0)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

Decimal Decimal::rounded(int places) const
{
    // places is clamped to 0..Places; rounded(0) uses step 10^Places and so rounds to whole units.
    places = std::clamp(places, 0, Places);
    return roundedToMultipleOf(m_scaled, powerOfTen(Places - places));
}

Decimal Decimal::roundedSignificant(int digits) const
{
    // Significant digits are counted on the scaled integer, fraction included. Example: scaled
    // 123456 with 2 digits has count 6 and step 10^4; 12 with remainder 3456 rounds down to
    // 120000.
    digits = std::max(digits, 1);
    const int count = digitCount(m_scaled);
    if (count <= digits)
        return *this;
    return roundedToMultipleOf(m_scaled, powerOfTen(count - digits));
}

Decimal Decimal::abs() const
{
    // Cannot overflow, because MinScaled is never stored.
    return m_scaled < 0 ? -*this : *this;
}

Decimal Decimal::operator-() const
{
    return fromScaled(-m_scaled);
}

Decimal &Decimal::operator+=(const Decimal &other)
{
    __int128 sum = 0;
    // A sum landing exactly on MinScaled is rejected too, which keeps the range symmetric.
    if (__builtin_add_overflow(m_scaled, other.m_scaled, &sum) || sum == MinScaled)
        throwOutOfRange();
    m_scaled = sum;
    return *this;
}

Decimal &Decimal::operator-=(const Decimal &other)
{
    __int128 difference = 0;
    if (__builtin_sub_overflow(m_scaled, other.m_scaled, &difference) || difference == MinScaled)
        throwOutOfRange();
    m_scaled = difference;
    return *this;
}

// The product of two scaled values carries the scale twice. Dividing once by ScaleFactor, with
// rounding, restores it, and 256 bits hold the product of any two 128-bit values.
Decimal &Decimal::operator*=(const Decimal &other)
{
    *this = checkedResult(dividedRounded(int256_t(m_scaled) * other.m_scaled, int256_t(ScaleFactor)));
    return *this;
}

// The numerator is multiplied by ScaleFactor first so the quotient keeps the scale, with the last
// place rounded half away from zero. A zero divisor throws a DecimalError before any division
// happens.
Decimal &Decimal::operator/=(const Decimal &other)
{
    if (other.isZero())
        throw DecimalError(QStringLiteral("除数不能为零"));
    *this = checkedResult(dividedRounded(int256_t(m_scaled) * ScaleFactor, int256_t(other.m_scaled)));
    return *this;
}
