/*
 * Divides amount by quantity into a two-place price, returning none for a zero quantity.
 */
#include "reports/unitprice.h"

std::optional<Decimal> unitPrice(const Decimal &amount, const Decimal &quantity)
{
    if (quantity.isZero())
        return std::nullopt;
    // Both hold their value × 10^10, so hundredths = round(100 × a ÷ q).
    __int128 numerator = amount.scaled() * 100;
    __int128 denominator = quantity.scaled();
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0)
        numerator = -numerator;
    if (denominator < 0)
        denominator = -denominator;
    // Rounds half up on magnitudes, then restores the sign. For example, 10 ÷ 3: (20030·10⁹) ÷
    // (60·10⁹) = 333, giving 3.33, and −10 ÷ 3 gives −3.33.
    __int128 hundredths = (2 * numerator + denominator) / (2 * denominator);
    if (negative)
        hundredths = -hundredths;
    return Decimal::fromScaled(hundredths * 100000000);
}
