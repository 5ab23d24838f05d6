// SPDX-License-Identifier: GPL-3.0-or-later
// Czech agreement with a number: "1 tah", "3 tahy", "5 tahů".
#pragma once

#include "common/numbers.h"

namespace kesh {

// One for 1, few for 2 to 4, many for everything else (0, 5 and more); a negative count by its
// magnitude. Numbers are shown as digits, so 21 takes the form of 5 ("21 tahů"), as written Czech does.
constexpr const char* by_count(Quantity n, const char* one, const char* few, const char* many) {
    if (n == 1 || n == -1) return one;
    if ((n >= 2 && n <= 4) || (n >= -4 && n <= -2)) return few;
    return many;
}

}  // namespace kesh
