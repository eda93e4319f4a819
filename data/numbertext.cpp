/*
 * Turns a Decimal into display and print text without floating point. Each formatter widens
 * value.scaled() to a 256-bit integer and rounds it half away from zero, either to a number of
 * places (unitsAt) or to 15 significant digits (roundedToSignificant). split then cuts the digits
 * into a sign, a whole part and a fixed-width fraction, which the callers join with grouping or
 * strip of trailing zeros.
 */
#include "data/numbertext.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <string>

using boost::multiprecision::int256_t;

namespace {

constexpr int GridPlaces = 2;
constexpr int GridWidth = 8;
constexpr int BalancePlaces = 4;
constexpr int ProductDigits = 15;

int256_t powerOfTen(int exponent)
{
    return boost::multiprecision::pow(int256_t(10), static_cast<unsigned>(exponent));
}

// Integer division rounding halves away from zero.
int256_t dividedRounded(const int256_t &numerator, const int256_t &divisor)
{
    // Division truncates toward zero and the remainder keeps the numerator's sign, so a doubled
    // remainder of at least the divisor steps one away from zero: -25 / 10 gives -2 remainder -5,
    // and 10 >= 10 makes it -3. Callers pass only positive powers of ten.
    int256_t quotient = numerator / divisor;
    if (2 * boost::multiprecision::abs(numerator % divisor) >= divisor)
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

// The value counted in units of 10^-places, rounded half away from zero.
// Wide, so that formatting never overflows.
int256_t unitsAt(const Decimal &value, int places)
{
    // Callers keep places within 0..Decimal::Places, and fixed clamps it for that.
    return dividedRounded(int256_t(value.scaled()), powerOfTen(Decimal::Places - places));
}

int256_t roundedToSignificant(const int256_t &units, int digits)
{
    // Digits are counted from the decimal text, so 0 counts as one digit. With 19 digits and 15
    // kept the step is 10^4, so 1234567890123456789 becomes 1234567890123460000 at the same scale.
    const int count = static_cast<int>(boost::multiprecision::abs(units).str().size());
    if (count <= digits)
        return units;
    const int256_t step = powerOfTen(count - digits);
    return dividedRounded(units, step) * step;
}

struct SplitNumber
{
    bool negative = false;
    std::string whole;
    std::string fraction; // exactly `places` digits
};

SplitNumber split(const int256_t &units, int places)
{
    SplitNumber result;
    result.negative = units < 0;
    std::string digits = boost::multiprecision::abs(units).str();
    // Zero-pads so the whole part keeps at least one digit: units 5 at two places become 005,
    // whole 0, fraction 05.
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
    result.whole = digits.substr(0, digits.size() - static_cast<size_t>(places));
    result.fraction = digits.substr(digits.size() - static_cast<size_t>(places));
    return result;
}

// "-12.5": trailing zeros after the point and a bare point dropped.
QString withoutTrailingZeros(const int256_t &units, int places)
{
    SplitNumber number = split(units, places);
    // An all-zero fraction gives npos and is erased whole, which also drops the point below.
    const auto lastKept = number.fraction.find_last_not_of('0');
    number.fraction.erase(lastKept == std::string::npos ? 0 : lastKept + 1);
    std::string text = number.whole;
    if (!number.fraction.empty())
        text += '.' + number.fraction;
    if (number.negative)
        text.insert(text.begin(), '-');
    return QString::fromStdString(text);
}

std::string grouped(const std::string &whole)
{
    std::string result;
    const int size = static_cast<int>(whole.size());
    for (int i = 0; i < size; ++i) {
        // A comma goes before each digit that leaves a multiple of three digits to its right, so
        // 1234567 becomes 1,234,567.
        if (i > 0 && (size - i) % 3 == 0)
            result += ',';
        result += whole[static_cast<size_t>(i)];
    }
    return result;
}

} // namespace

namespace NumberText {

QString grid(const Decimal &value)
{
    // The sign is taken after rounding, so -0.001 shows as 0.00 without a minus.
    const SplitNumber number = split(unitsAt(value, GridPlaces), GridPlaces);
    std::string text = grouped(number.whole) + '.' + number.fraction;
    if (number.negative)
        text.insert(text.begin(), '-');
    return QString::fromStdString(text);
}

QString grid(const std::optional<Decimal> &value)
{
    return value ? grid(*value) : QString();
}

QString gridPadded(const Decimal &value)
{
    return grid(value).rightJustified(GridWidth, QLatin1Char(' '));
}

QString priceSuggestion(const Decimal &value)
{
    const int256_t cents = unitsAt(value, GridPlaces);
    if (cents == 0)
        return QString();
    QString text = withoutTrailingZeros(cents, GridPlaces);
    // A value below one has whole part 0, so 0.5 becomes .5 and -0.5 becomes -.5.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString product(const Decimal &quantity, const Decimal &price)
{
    // The exact product carries twice the places of its factors.
    const int256_t exact = int256_t(quantity.scaled()) * price.scaled();
    // Rounding keeps the exact product's scale, so the text is read at twice the places and then
    // stripped.
    return withoutTrailingZeros(roundedToSignificant(exact, ProductDigits), 2 * Decimal::Places);
}

QString significant15(const Decimal &value)
{
    return withoutTrailingZeros(roundedToSignificant(int256_t(value.scaled()), ProductDigits), Decimal::Places);
}

QString balance(const Decimal &value)
{
    return withoutTrailingZeros(unitsAt(value, BalancePlaces), BalancePlaces);
}

QString fixed(const Decimal &value, int places, bool groupDigits)
{
    places = std::clamp(places, 0, Decimal::Places);
    const SplitNumber number = split(unitsAt(value, places), places);
    std::string text = groupDigits ? grouped(number.whole) : number.whole;
    if (places > 0)
        text += '.' + number.fraction;
    if (number.negative)
        text.insert(text.begin(), '-');
    return QString::fromStdString(text);
}

QString plain(const Decimal &value)
{
    return value.toString();
}

Decimal forColumn(const Decimal &value, int scale)
{
    return value.rounded(scale);
}

} // namespace NumberText
