// SPDX-License-Identifier: GPL-3.0-or-later
// Czech agreement with a number.
#include <limits>

#include <gtest/gtest.h>

#include "common/czech.h"

namespace kesh {
namespace {

// Checks by_count against a table: 1 takes the first form, 2 and 4 the second, 0, 5 and 21 the
// third, so the last digit does not decide; negatives match their magnitude, as -3 does 3.
TEST(Czech, TheFormFollowsTheNumber) {
    struct Case {
        Quantity n;
        const char* form;
    } cases[] = {
        {1, "tah"},
        {2, "tahy"},
        {4, "tahy"},
        {5, "tahů"},
        {0, "tahů"},
        {11, "tahů"},
        {12, "tahů"},
        {21, "tahů"},
        {-1, "tah"},
        {-3, "tahy"},
        {-7, "tahů"},
        {std::numeric_limits<Quantity>::min(), "tahů"},
        {std::numeric_limits<Quantity>::max(), "tahů"},
    };
    // EXPECT_STREQ compares characters, not pointers, and lets the loop go on, so one run reports
    // each failing n.
    for (const Case& c : cases)
        EXPECT_STREQ(by_count(c.n, "tah", "tahy", "tahů"), c.form) << c.n;
}

}  // namespace
}  // namespace kesh
