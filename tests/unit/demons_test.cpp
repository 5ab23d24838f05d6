// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/random.h"
#include "realm/realm.h"
#include "test_support.h"
#include "turn/economy.h"

namespace kesh {
namespace {

class Demons : public RulesFixture {
  protected:
    static void set(Quantity farmers, Quantity fishermen, Quantity hunters) {
        realm_people().set(FARMERS, farmers);
        realm_people().set(FISHERMEN, fishermen);
        realm_people().set(HUNTERS, hunters);
        realm_goods().set(FOOD, 500);
    }
};

TEST_F(Demons, OneSidedFarmingWakesThemTwice) {
    set(100, 0, 0);
    EXPECT_TRUE(demons_of_the_earth());
    EXPECT_EQ(realm_people().get(FARMERS), 25);
    EXPECT_EQ(realm_goods().get(FOOD), 0);
    EXPECT_EQ(rng_draw_count(), 2u);  // tests 1 and 3
}

TEST_F(Demons, TestsRunOnlyForLopsidedNumbers) {
    struct Case {
        Quantity farmers, fishermen, hunters;
        std::uint64_t draws;
    };
    const Case cases[] = {
        {20, 4, 0, 0},    // 4 is not below 20 - 16
        {50, 40, 10, 1},  // only the farmers against the hunters
        {40, 40, 10, 0},  // 40 is not above 42
        {0, 10, 100, 2},  // hunters against the fishermen, then against the farmers
        {30, 30, 30, 0}, {1000, 1000, 1000, 0},
    };
    for (const auto& c : cases) {
        set(c.farmers, c.fishermen, c.hunters);
        rng_script(std::vector<int>(4, 0));  // no strike unless the smaller group is empty
        demons_of_the_earth();
        EXPECT_EQ(rng_draw_count(), c.draws) << c.farmers << "/" << c.fishermen << "/" << c.hunters;
    }
}

TEST_F(Demons, StrikeChanceIsTheShareOfTheSmallerGroup) {
    // 50 farmers against 10 hunters: a draw of 2000 or more strikes (10 * 10000 / 50 = 2000).
    struct Case {
        int draw;
        bool strikes;
    };
    for (const auto& c : {Case{1999, false}, Case{2000, true}, Case{9999, true}}) {
        set(50, 40, 10);
        rng_script({c.draw});
        EXPECT_EQ(demons_of_the_earth(), c.strikes) << c.draw;
        EXPECT_EQ(realm_people().get(FARMERS), c.strikes ? 25 : 50);
        EXPECT_EQ(realm_people().get(HUNTERS), 10);
        EXPECT_EQ(realm_goods().get(FOOD), c.strikes ? 0 : 500);
    }
    // Hunters far above the farmers lose half of themselves.
    set(0, 40, 41);
    rng_script({9999});
    EXPECT_TRUE(demons_of_the_earth());
    EXPECT_EQ(realm_people().get(HUNTERS), 21);
}

TEST_F(Demons, DamagedHeadCountsDoNotDivideByZero) {
    set(0, -100, 0);  // fishermen below farmers - 16 with no farmers at all
    EXPECT_FALSE(demons_of_the_earth());
    set(kStockCap * 1000, 0, -kStockCap * 1000);
    demons_of_the_earth();
    EXPECT_GE(realm_people().get(FARMERS), 0);
}

}  // namespace
}  // namespace kesh
