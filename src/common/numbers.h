// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers of the rules: quantities, single-precision constants and safe truncation.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kesh {

// Goods, people, buildings, units and budgets.
using Quantity = std::int64_t;

// Upper bound of every stock and head count that grows through add_capped.
inline constexpr Quantity kStockCap = Quantity{1} << 33;

// Fractional constants of the rules are single-precision values widened to double, so that 0.16 is
// 0.1599999964237213; that decides several truncations.
constexpr double f32(double x) { return static_cast<double>(static_cast<float>(x)); }

// Truncation toward zero that is defined for every double: NaN gives 0, values beyond the range give
// the nearest end of it.
constexpr std::int64_t trunc_i64(double x) {
    if (x != x) return 0;
    if (x >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

constexpr std::int32_t trunc_i32(double x) {
    if (x != x) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// Integer division that never traps: a divisor of 0 yields 0, and the one overflowing quotient
// (INT64_MIN / -1) saturates.
constexpr std::int64_t div_or_zero(std::int64_t a, std::int64_t b) {
    if (b == 0) return 0;
    if (b == -1) return a == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -a;
    return a / b;
}

// Saturating 64-bit arithmetic for products of counts and costs, which the rules do not bound.
constexpr std::int64_t sat_add(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<std::int64_t>::max()
                                                       : std::numeric_limits<std::int64_t>::min();
    return r;
}

constexpr std::int64_t sat_sub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? std::numeric_limits<std::int64_t>::max()
                                                       : std::numeric_limits<std::int64_t>::min();
    return r;
}

constexpr std::int64_t sat_mul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? std::numeric_limits<std::int64_t>::min()
                                                                       : std::numeric_limits<std::int64_t>::max();
    return r;
}

}  // namespace kesh
