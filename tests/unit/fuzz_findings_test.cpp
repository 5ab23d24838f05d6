// SPDX-License-Identifier: GPL-3.0-or-later
// Faults that fuzzing the file readers turned up, each kept here with the smallest input that showed it.
#include <gtest/gtest.h>

#include <cstdint>

#include "realm/realm.h"
#include "storage/savegame.h"
#include "test_support.h"
#include "turn/economy.h"

namespace kesh {
namespace {

class FuzzFindings : public RulesFixture {};

// A savegame edited to hold billions of dragons made the next turn draw once per dragon, minutes long.
TEST_F(FuzzFindings, RestoredDragonCountsAreBoundedSoATurnStaysShort) {
    flatten_state();
    SavedState rec = saved_state();
    for (int s = 0; s < kDragonStages; ++s)
        rec[static_cast<std::size_t>(s)] = 2147483647;
    rec[1] = -5;           // a negative count does no harm and is kept
    rec[2] = 4;            // a plausible count is kept as it stands
    rec[30 + MAGES] = 10;  // mages, so that the dragons try to grow
    rec[120] = 1;          // growth switched on
    saved_state() = rec;
    restore_state();

    EXPECT_EQ(realm_dragons().get(0), 1 << 16);
    EXPECT_EQ(realm_dragons().get(1), -5);
    EXPECT_EQ(realm_dragons().get(2), 4);
    EXPECT_EQ(realm_dragons().get(7), 1 << 16);
    realm().peace = false;
    realm().people.set(MAGES, 10);
    std::int64_t before = 0, after = 0;
    for (int s = 0; s < kDragonStages; ++s)
        before += realm_dragons().get(s);
    dragon_growth();  // a bounded number of draws now
    for (int s = 0; s < kDragonStages; ++s)
        after += realm_dragons().get(s);
    EXPECT_EQ(after, before);  // growing moves dragons up a stage, it makes none
}

}  // namespace
}  // namespace kesh
