// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "conflict/enemy.h"
#include "realm/realm.h"
#include "test_support.h"

namespace kesh {
namespace {

// The tests check the enemy's stored state: its start values, the setters' limits, the split of
// the wealth into stocks, and the block that carries it all through a savegame. EnemyRealm and
// EnemyFleet are shared objects reached by enemy_realm() and enemy_fleet(), so a test that needs a
// known state resets them or starts a new game first. The save block also carries the peace, which
// is kept in realm().
class Enemy : public RulesFixture {};

TEST_F(Enemy, ProgramStartValues) {
    EXPECT_EQ(enemy_realm().might(), 0);
    EXPECT_EQ(enemy_realm().wealth(), 0);
    EXPECT_EQ(enemy_realm().rider_share(), 0.5);
    for (int k = 0; k < kResourceWeights; ++k)
        EXPECT_EQ(enemy_realm().resource_weight(k), 1024);
    EXPECT_EQ(enemy_fleet().ships(), 0);
    EXPECT_EQ(enemy_fleet().ship_strength(), 1.0);
}

// The resources e set the size and the speed s only the riders: might 512 + 128e, ships 8 + 4e,
// rider share 1 / (8 - s). For s 3, e 2 that is 768, 16 and 1/5.
TEST_F(Enemy, NewGameFromSpeedAndResources) {
    struct Case {
        int s, e;
        Quantity might, ships;
        double riders;
    } cases[] = {{0, 0, 512, 8, 1.0 / 8}, {7, 7, 1408, 36, 1.0}, {3, 2, 768, 16, 1.0 / 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        enemy_realm().reset();
        enemy_new_game(c.s, c.e);
        const EnemyRealm& r = enemy_realm();
        EXPECT_EQ(r.might(), c.might);
        EXPECT_EQ(r.army(), c.might);
        EXPECT_EQ(r.populace(), c.might);
        EXPECT_EQ(r.thieves(), c.might / 4);
        EXPECT_EQ(r.wealth(), 4 * c.might);
        EXPECT_EQ(enemy_fleet().ships(), c.ships);
        EXPECT_EQ(r.rider_share(), c.riders);
    }
}

TEST_F(Enemy, SettersClampToTheirRanges) {
    EnemyRealm& r = enemy_realm();
    r.set_might(-5);
    EXPECT_EQ(r.might(), 0);
    r.set_army(100);
    r.set_army_committed(150);
    // Committed points can never exceed the total, so the total has to be set first.
    EXPECT_EQ(r.army_committed(), 100);
    r.set_army_committed(-1);
    EXPECT_EQ(r.army_committed(), 0);
    r.set_army_committed(80);
    r.set_army(50);  // the committed points follow the total down
    EXPECT_EQ(r.army_committed(), 50);
    r.set_thieves(10);
    r.set_thieves_committed(11);
    EXPECT_EQ(r.thieves_committed(), 10);
    r.set_rider_share(-0.5);
    EXPECT_EQ(r.rider_share(), 0.0);
    EnemyFleet& f = enemy_fleet();
    f.set_ships(3);
    f.set_ships_committed(9);
    EXPECT_EQ(f.ships_committed(), 3);
    f.set_ship_strength(-2.0);
    EXPECT_EQ(f.ship_strength(), 0.0);
}

TEST_F(Enemy, StockSplitsTheWealthByWeight) {
    EnemyRealm& r = enemy_realm();
    r.set_wealth(1800);
    EXPECT_EQ(r.stock(0), 100);  // equal weights
    r.set_resource_weight(0, 2048);
    r.set_resource_weight(1, 1);
    // The product is taken before the division: 3686400 / 18433 is just under 200 and truncates to
    // 199.
    EXPECT_EQ(r.stock(0), 1800 * 2048 / (2048 + 1 + 16 * 1024));
    // Weights from a damaged savegame neither divide by zero nor give negative stocks.
    for (int k = 0; k < kResourceWeights; ++k)
        r.set_resource_weight(k, 0);
    EXPECT_EQ(r.stock(3), 0);
    r.set_resource_weight(0, -5);
    // A negative weight counts as 0. Added as it is, it would make the sum 5 and give stock 1
    // twice the whole wealth.
    r.set_resource_weight(1, 10);
    EXPECT_EQ(r.stock(0), 0);
    EXPECT_EQ(r.stock(1), 1800);
}

TEST_F(Enemy, SaveBlockRoundTrip) {
    enemy_new_game(5, 3);
    EnemyRealm& r = enemy_realm();
    r.set_army_committed(100);
    r.set_thieves_committed(7);
    r.set_resource_weight(4, 77);
    enemy_fleet().set_ships_committed(3);
    enemy_fleet().set_ship_strength(1.25);
    realm().peace = false;
    // Slot 0 is the peace, 1 the might, 3 and 4 the army and its committed points, 8 the rider
    // share, 9 to 26 the weights, 27 the ships and 29 their strength.
    auto block = enemy_save_block();
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[1], 896);
    EXPECT_EQ(block[8], 3333);  // 1/3 in ten-thousandths
    EXPECT_EQ(block[9 + 4], 77);
    EXPECT_EQ(block[27], 20);
    EXPECT_EQ(block[29], 12500);

    // Everything is cleared and the peace turned round, so that the values checked below can only
    // come from the block.
    r.reset();
    enemy_fleet().reset();
    realm().peace = true;
    enemy_restore_block(block);
    EXPECT_FALSE(realm().peace);
    EXPECT_EQ(r.might(), 896);
    EXPECT_EQ(r.army_committed(), 100);
    EXPECT_EQ(r.thieves_committed(), 7);
    // The share is cut to four decimals, so 1/3 does not come back exactly; saving it again gives
    // the same block.
    EXPECT_EQ(r.rider_share(), 0.3333);
    EXPECT_EQ(r.resource_weight(4), 77);
    EXPECT_EQ(enemy_fleet().ships_committed(), 3);
    EXPECT_EQ(enemy_fleet().ship_strength(), 1.25);
    EXPECT_EQ(enemy_save_block(), block);

    // A damaged block is clamped on the way in.
    block[1] = -10;
    block[3] = 5;
    block[4] = 50;  // more committed than the army holds
    // This is 2^32 + 1, too large for 32 bits; the weight reads back as 1.
    block[9] = 4294967297;
    enemy_restore_block(block);
    EXPECT_EQ(r.might(), 0);
    EXPECT_EQ(r.army_committed(), 5);
    EXPECT_EQ(r.resource_weight(0), 1);
}

}  // namespace
}  // namespace kesh
