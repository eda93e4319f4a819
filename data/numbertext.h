#pragma once

#include "data/decimal.h"

#include <QString>

#include <optional>

// Every text a decimal is shown or stored as. Windows, reports and stores
// format numbers only through here, so one value reads the same everywhere.
namespace NumberText {

// The grid's format: two places, thousands grouped with ",": "1,234.57", "0.50", "-12.00".
QString grid(const Decimal &value);
// Empty for a cell without a value.
QString grid(const std::optional<Decimal> &value);
// The grid text right-aligned to width 8, as the columns print it.
QString gridPadded(const Decimal &value);

// A suggested price: two places at most, no trailing zeros, no "0" before
// the point ("12.5", "12", ".5", "-.5"); empty when it rounds to zero.
QString priceSuggestion(const Decimal &value);

// Quantity × price computed exactly and shown with 15 significant digits,
// not rounded to money: 3 × 1.1 gives "3.3".
QString product(const Decimal &quantity, const Decimal &price);
QString significant15(const Decimal &value);

// A stock balance: four places at most, no trailing zeros ("2.2346").
QString balance(const Decimal &value);

// The exact value without trailing zeros ("12.3456", "0.125", "3").
QString plain(const Decimal &value);

// Exactly `places` places (0 to 10), rounded half away from zero, with the
// thousands grouped by "," when `grouped`: what printed templates ask for
// with "%8.2n" ("1,234.50") and "%8.3f" ("1234.500").
QString fixed(const Decimal &value, int places, bool grouped);

// The value rounded to a column's scale before it is written.
Decimal forColumn(const Decimal &value, int scale);

} // namespace NumberText
