#pragma once

#include "data/decimal.h"

#include <optional>

// A unit price as the reports show it: amount ÷ quantity, rounded half
// away from zero to two places from the exact quotient; none when the
// quantity is zero.
std::optional<Decimal> unitPrice(const Decimal &amount, const Decimal &quantity);
