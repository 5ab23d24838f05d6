// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "realm/realm.h"
#include "test_support.h"
#include "turn/economy.h"

namespace kesh {
namespace {

// Checks a turn's production steps on the global realm, where workers turn into raw goods and raw
// goods into finished ones. SetUp empties the goods and people after the base fixture has run, so
// a test sets just the stocks and workers it needs, runs one or more steps and compares what is
// left. run_chain keeps the order raw, first, second, because a later step works on what an
// earlier one put in stock.
class Production : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        clear();
    }
    static void clear() {
        for (Good i : indices(GOODS_COUNT))
            realm_goods().set(i, 0);
        for (Profession i : indices(PEOPLE_COUNT))
            realm_people().set(i, 0);
    }
    static void run_chain() {
        raw_production();
        first_processing();
        second_processing();
    }
};

TEST_F(Production, BalancedChainDeliversInOneTurn) {
    realm_people().set(FARMERS, 10);
    realm_people().set(MILLERS, 10);
    realm_people().set(BAKERS, 10);
    realm_people().set(ORE_MINERS, 4);
    realm_people().set(SMELTERS, 4);
    realm_people().set(ARMOURERS, 2);  // the armourers are the bottleneck: two iron stay behind
    run_chain();
    EXPECT_EQ(realm_goods().get(GRAIN), 0);
    EXPECT_EQ(realm_goods().get(FLOUR), 0);
    EXPECT_EQ(realm_goods().get(FOOD), 10);
    EXPECT_EQ(realm_goods().get(ORE), 0);
    EXPECT_EQ(realm_goods().get(IRON), 2);
    EXPECT_EQ(realm_goods().get(WEAPONS), 2);
}

TEST_F(Production, ButchersEvenOutFishAndGameThenTakeBoth) {
    // With 10 fish, 4 game and 8 butchers, six take the surplus fish and the other two take one of
    // each, which leaves 3 and 3. With 7 fish and no game, three butchers are used up before the
    // stocks are even.
    struct Case {
        Quantity fish, game, butchers, meat, fish_left, game_left;
    };
    const Case cases[] = {
        {10, 4, 20, 14, 0, 0},  // everything
        {10, 4, 8, 8, 3, 3},    // the surplus of fish first, then one of each
        {3, 3, 5, 5, 1, 0},     // equal stocks: the odd unit from the game
        {4, 10, 8, 8, 3, 3},    // a surplus of game is evened out the same way
        {0, 0, 5, 0, 0, 0},    {7, 0, 3, 3, 4, 0},
    };
    for (const auto& c : cases) {
        // The realm outlives each pass of the loop, so meat and leftovers of one case would
        // otherwise count in the next.
        clear();
        realm_goods().set(FISH, c.fish);
        realm_goods().set(GAME, c.game);
        realm_people().set(BUTCHERS, c.butchers);
        first_processing();
        SCOPED_TRACE(testing::Message() << c.fish << "/" << c.game << " with " << c.butchers);
        EXPECT_EQ(realm_goods().get(MEAT), c.meat);
        EXPECT_EQ(realm_goods().get(FISH), c.fish_left);
        EXPECT_EQ(realm_goods().get(GAME), c.game_left);
    }
}

// Three diggers bring 3 x 32 = 96 ore; the one alchemist uses 32 of it, which leaves 64.
TEST_F(Production, GoldChainYieldsSixteenPerWorkerTrio) {
    realm_people().set(GOLD_DIGGERS, 3);
    realm_people().set(ALCHEMISTS, 1);
    realm_people().set(GOLDSMITHS, 1);
    run_chain();
    EXPECT_EQ(realm_goods().get(GOLD_ORE), 64);
    EXPECT_EQ(realm_goods().get(RAW_GOLD), 0);
    EXPECT_EQ(realm_goods().get(GOLD), 16);
}

// The flag lasts for one round: raw_production resets it itself, so the same five fishermen
// deliver in the next call.
TEST_F(Production, BlockedFishingProducesNoFishOnceAndClearsTheBlock) {
    realm_people().set(FISHERMEN, 5);
    realm().fishing_blocked = true;
    raw_production();
    EXPECT_EQ(realm_goods().get(FISH), 0);
    EXPECT_FALSE(realm().fishing_blocked);
    raw_production();
    EXPECT_EQ(realm_goods().get(FISH), 5);
}

TEST_F(Production, StocksStopAtTheCap) {
    realm_goods().set(ORE, kStockCap);
    realm_people().set(ORE_MINERS, 10);
    realm_people().set(GOLD_DIGGERS, kStockCap);  // 32 times that would overflow without saturation
    raw_production();
    EXPECT_EQ(realm_goods().get(ORE), kStockCap);
    EXPECT_EQ(realm_goods().get(GOLD_ORE), kStockCap);
}

}  // namespace
}  // namespace kesh
