#pragma once

#include <QtGlobal>
#include <compare>

// A money amount: a signed 64-bit count of ten-thousandths. Never passes through a binary double.
struct Money {
    qint64 units = 0;

    static constexpr qint64 unitsPerWhole = 10000;
    static constexpr Money fromUnits(qint64 units) { return Money{units}; }
    constexpr auto operator<=>(const Money&) const = default;
};
