// SPDX-License-Identifier: GPL-3.0-or-later
// The rules the four resolutions share: the split of a contest's losses, the losses-to-units rule, and
// the frame of draining a queue.
#include <gtest/gtest.h>

#include "common/random.h"
#include "conflict/contest.h"
#include "conflict/enemy.h"
#include "conflict_support.h"

namespace kesh {
namespace {

using test::deed;
using test::set_units;

TEST(ContestSplit, LossesFollowTheOtherSidesStrength) {
    struct Case {
        Quantity a, b;
        double rate;
        Quantity total, defender, attacker;
    } cases[] = {
        {100, 100, f32(0.16), 31, 15, 16},  // A = B: trunc(L / 2), in double (in integers 0)
        {25, 0, f32(0.16), 3, 3, 0},        // 25 * 0.16 in single precision is below 4
        {11, 20, f32(0.08), 2, 0, 2},       // 31 * 0.08 gives 2
        {40, 10, f32(0.16), 7, 5, 2},
        {5, -5, f32(0.5), 0, 0, 0},  // A + B = 0 outside the no-contest rule: nobody loses anything
    };
    for (const Case& c : cases) {
        const contest_losses l = contest_split(c.a, c.b, c.rate);
        EXPECT_EQ(l.total, c.total) << c.a << " vs " << c.b;
        EXPECT_EQ(l.defender, c.defender) << c.a << " vs " << c.b;
        EXPECT_EQ(l.attacker, c.attacker) << c.a << " vs " << c.b;
    }
}

TEST(LossesToUnits, BothRoundingFormsAndTheWholeGroupAtMost) {
    struct Case {
        Quantity s, g, n;
        Quantity lost;     // the enemy's groups and the player's army
        Quantity counter;  // what 10 thieves or ships keep
    } cases[] = {
        {25, 100, 10, 2, 7},  // x = 2.5: 10 units keep 7, not 8
        {1, 4, 1, 0, 9},      // x = 0.25: a quarter thief costs the player one, the enemy none
        {30, 100, 10, 3, 7},  // whole units cost the same on both sides
        {50, 10, 5, 5, 5},    // x = 25 exceeds the group of 5: exactly the 5 are lost
        {5, 10, 0, 0, 10},    // an empty group loses nothing
        {5, 0, 4, 0, 10},     // a group without strength (a power of 0 in the rules) loses nothing
    };
    for (const Case& c : cases) {
        const double x = units_hit(c.s, c.g, c.n);
        EXPECT_EQ(units_lost(x, c.n), c.lost) << c.s << "/" << c.g << "/" << c.n;
        const Quantity kept = x > static_cast<double>(c.n) ? 10 - c.n : counter_after(10, x);
        EXPECT_EQ(kept, c.counter) << c.s << "/" << c.g << "/" << c.n;
    }
}

TEST(ChanceRoll, SucceedsBelowTheChanceOnly) {
    rng_script({26, 27, 99, 0});
    EXPECT_TRUE(chance_roll(27));
    EXPECT_FALSE(chance_roll(27));
    EXPECT_TRUE(chance_roll(250));  // above 99 it cannot fail
    EXPECT_FALSE(chance_roll(-150));
}

class DrainFrame : public RulesFixture {};

TEST_F(DrainFrame, EmptyQueuesOnlyFreeTheCommittedUnits) {
    ASSERT_TRUE(realm().peace);
    set_units(KNIGHTS, 10, 2);
    set_units(HEAVY_CAVALRY, 10, 3);
    set_units(THIEVES, 10, 4);
    set_units(SHIPS, 10, 5);
    set_units(SHADOWS, 10, 6);
    enemy_realm().set_army(50);
    enemy_realm().set_army_committed(20);
    enemy_realm().set_thieves(50);
    enemy_realm().set_thieves_committed(20);
    enemy_fleet().set_ships(50);
    enemy_fleet().set_ships_committed(20);

    EXPECT_TRUE(test::resolve_all().empty());
    EXPECT_TRUE(realm().peace);
    for (UnitType u : {KNIGHTS, HEAVY_CAVALRY, THIEVES, SHIPS}) {
        EXPECT_EQ(realm_army().get(u).count, 10) << u;
        EXPECT_EQ(realm_army().get(u).busy, 0) << u;
    }
    EXPECT_EQ(realm_army().get(SHADOWS).busy, 6);  // shadows are never committed by a drain
    EXPECT_EQ(enemy_realm().army_committed(), 0);
    EXPECT_EQ(enemy_realm().thieves_committed(), 0);
    EXPECT_EQ(enemy_fleet().ships_committed(), 0);
    EXPECT_EQ(enemy_realm().army(), 50);
}

TEST_F(DrainFrame, OneResolvedDeedEndsThePeace) {
    const auto out = test::resolve({deed(0, SPY_RES, 0, 0)});  // even one that fails at once
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].success);
    EXPECT_FALSE(realm().peace);
    EXPECT_TRUE(action_queue_of(THIEF_QUEUE).empty());
}

TEST_F(DrainFrame, TwoDeedsOfThePlayerInQueueOrderTheSecondSeesTheFirstsLosses) {
    set_units(THIEVES, 20, 20);
    enemy_realm().set_thieves(10);
    rng_script({0, 0});
    // The first deed halves the enemy's thieves (B = 10); the second meets the 5 left (B = 5), whose
    // loss of 6 then exceeds them: exactly the 5 are lost.
    const auto out = test::resolve({deed(0, THI_RES, 10, 40), deed(0, THI_RES, 10, 40)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].values, (test::values{1, 5, 0}));
    EXPECT_EQ(out[1].values, (test::values{1, 5, 0}));
    EXPECT_EQ(enemy_realm().thieves(), 0);
    EXPECT_EQ(realm_army().get(THIEVES).count, 18);  // 20 - 0.5 -> 19, then 19 - 0.25 -> 18
}

TEST_F(DrainFrame, AKindOutsideItsQueueIsDroppedWithoutReport) {
    enqueue_action(deed(1, ARM, 5, 50), THIEF_QUEUE);
    enqueue_action(deed(1, SHA_FEA, 5, 50), FLEET_QUEUE);
    enqueue_action(deed(1, SPY_DRA, 5, 50), SHADOW_QUEUE);
    enqueue_action(deed(1, static_cast<action_kind>(99), 5, 50), ARMY_QUEUE);
    const Quantity goods = realm_goods().total();
    EXPECT_TRUE(test::resolve_all().empty());
    EXPECT_EQ(realm_goods().total(), goods);
    EXPECT_EQ(realm().morale.get(), 0);
    EXPECT_EQ(rng_draw_count(), 0u);
}

}  // namespace
}  // namespace kesh
