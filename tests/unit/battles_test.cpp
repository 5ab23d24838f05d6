// SPDX-License-Identifier: GPL-3.0-or-later
// Army battles: the stronger side wins, both lose by the other's strength, the fallen may rise as
// shadows, the pillage of a lost defence, and the morale of the realm.
#include <gtest/gtest.h>

#include "common/random.h"
#include "conflict/enemy.h"
#include "conflict_support.h"

namespace kesh {
namespace {

using test::deed;
using test::set_units;

using Case = test::resolution_case;

class Battles : public ResolutionTest {};

// Dragon losses of stages 0 to 7.
test::values with_dragons(test::values v, test::values dragons = test::values(8, 0)) {
    v.insert(v.end(), dragons.begin(), dragons.end());
    return v;
}

// A realm worth pillaging: 100 farmers, 100 grain, 100 houses and 100 workshops.
void wealthy_realm() {
    realm_people().set(FARMERS, 100);
    realm_goods().set(GRAIN, 100);
    realm_buildings().set_count(HOUSES, 100);
    realm_buildings().set_count(WORKSHOPS, 100);
}

TEST_F(Battles, ThePlayerAttacks) {
    const Case cases[] = {
        {"A = B: the attacker loses, the defender loses trunc(L / 2)",
         [] {
             set_units(KNIGHTS, 10, 10);
             enemy_realm().set_army(100);
         },
         // L = 31, DL = 15, AL = 16: one knight falls (its shadow draw fails at morale 0).
         deed(0, ARM, 10, 100),
         {0},
         false,
         with_dragons({0, 1, 7, 7, 0, 0, 0, 0}),
         [] {
             EXPECT_EQ(realm_army().get(KNIGHTS).count, 9);
             EXPECT_EQ(realm_army().get(KNIGHTS).busy, 0);
             EXPECT_EQ(enemy_realm().army(), 85);
             EXPECT_EQ(realm().morale.get(), -128);  // 10 against 56 units: 2^0 * 128
         }},
        {"a victory with 10 knights against 10 units: might shrinks, morale + 256, no pillage",
         [] {
             set_units(KNIGHTS, 10, 10);
             enemy_realm().set_army(10);
             enemy_realm().set_rider_share(0.0);
             enemy_realm().set_might(1000);
         },
         deed(0, ARM, 10, 100),
         {},
         true,
         with_dragons({0, 0, 0, 10, 0, -1, -1, -1}),
         [] {
             EXPECT_EQ(realm().morale.get(), 256);
             EXPECT_EQ(enemy_realm().might(), 841);  // 1000 * 0.16 in single precision is 159.99...
             EXPECT_EQ(enemy_realm().army(), 0);
         }},
        {"morale 1024: every fallen horseman rises as a shadow, a knight with chance 1/8",
         [] {
             realm().morale.set(1024);
             set_units(KNIGHTS, 10, 10);
             set_units(HEAVY_CAVALRY, 10, 10);
             enemy_realm().set_army(1500);
             enemy_realm().set_rider_share(0.0);
         },
         // AL = 240 splits 1:4 between 100 and 400 points: 4 knights and 4 horsemen fall.
         deed(0, ARM, 10, 500, 10),
         {1023, 1024, 0, 8191, 1023, 1023, 0, 500},
         false,
         with_dragons({4, 4, 0, 79, 6, 0, 0, 0}),
         [] {
             EXPECT_EQ(realm_army().get(SHADOWS).count, 6);
             EXPECT_EQ(realm_army().get(KNIGHTS).count, 6);
             EXPECT_EQ(realm_army().get(HEAVY_CAVALRY).count, 6);
             EXPECT_EQ(realm().morale.get(), 896);
         }},
        {"knights of power 0 lose nothing",
         [] {
             test::set_power(KNIGHTS, 0);
             set_units(KNIGHTS, 5, 5);
             enemy_realm().set_army(100);
         },
         deed(0, ARM, 5, 50),
         {},
         false,
         with_dragons({0, 0, 3, 3, 0, 0, 0, 0}),
         [] { EXPECT_EQ(realm_army().get(KNIGHTS).count, 5); }},
        {"no strength: a defeat without losses",
         [] { enemy_realm().set_army(100); },
         deed(0, ARM, 0, 0),
         {},
         false,
         with_dragons({0, 0, 0, 0, 0, 0, 0, 0}),
         [] { EXPECT_EQ(realm().morale.get(), 0); }},
    };
    for (const Case& c : cases)
        run(c);
}

TEST_F(Battles, TheEnemyAttacks) {
    const Case cases[] = {
        {"all knights committed: no contest, pillage, morale kept",
         [] {
             set_units(KNIGHTS, 10, 10);
             wealthy_realm();
             enemy_realm().set_army(100);
             enemy_realm().set_army_committed(50);
         },
         // The egg dies (7 < 8); goods lose 75 percent; houses 9, workshops 16 percent; people 32.
         deed(1, ARM, 50, 50),
         {7, 24, 0, 7, 0, 0, 0, 0, 0, 0, 15},
         true,
         with_dragons({0, 0, 0, 0, 0, 81, 25, 33}, {1, 0, 0, 0, 0, 0, 0, 0}),
         [] {
             EXPECT_EQ(realm_goods().get(GRAIN), 25);
             EXPECT_EQ(realm_buildings().count(HOUSES), 91);
             EXPECT_EQ(realm_buildings().count(WORKSHOPS), 84);
             EXPECT_EQ(realm_people().get(FARMERS), 68);
             EXPECT_EQ(realm().morale.get(), 0);
             EXPECT_EQ(realm_army().get(KNIGHTS).count, 10);
             EXPECT_EQ(realm_army().get(KNIGHTS).busy, 0);
             EXPECT_EQ(enemy_realm().army_committed(), 0);
         }},
        {"a pillage drawing 49 leaves no goods at all",
         [] {
             set_units(KNIGHTS, 10, 10);
             wealthy_realm();
         },
         deed(1, ARM, 50, 50),
         {99, 49, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true,
         with_dragons({0, 0, 0, 0, 0, 108, 18, 18}),
         [] { EXPECT_EQ(realm_goods().total(), 0); }},
        {"10 goblins beat 10 knights: morale - 256",
         [] {
             set_units(KNIGHTS, 10);
             enemy_realm().set_army(100);
             enemy_realm().set_army_committed(10);
         },
         // L = 47, DL = 31: 3 knights fall (no shadow at morale 0); the fresh realm is pillaged.
         deed(1, ARM, 10, 200),
         {0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true,
         with_dragons({0, 0, 0, 3, 0, 6, 2, 1}),
         [] {
             EXPECT_EQ(realm().morale.get(), -256);
             EXPECT_EQ(realm_army().get(KNIGHTS).count, 7);
             EXPECT_EQ(enemy_realm().army(), 100);  // y = 0.8 costs the goblins nobody
         }},
        {"knights of power 0 beside heavy cavalry: only horsemen fall",
         [] {
             test::set_power(KNIGHTS, 0);
             set_units(KNIGHTS, 5);
             set_units(HEAVY_CAVALRY, 5);
             enemy_realm().set_army(1000);
             enemy_realm().set_army_committed(400);
         },
         deed(1, ARM, 400, 400),
         {0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true,
         with_dragons({16, 16, 1, 0, 0, 6, 2, 1}),
         [] {
             EXPECT_EQ(realm_army().get(KNIGHTS).count, 5);
             EXPECT_EQ(realm_army().get(HEAVY_CAVALRY).count, 4);
             EXPECT_EQ(enemy_realm().army(), 968);
             EXPECT_EQ(realm().morale.get(), -128);
         }},
        {"the holy banner and the towers hold the line",
         [] {
             set_units(KNIGHTS, 10);
             realm_buildings().set_count(TOWERS, 10);
             realm().spell_flags[1] = true;
             realm().morale.set(1024);
             enemy_realm().set_army(1000);
             enemy_realm().set_army_committed(200);
         },
         // B = trunc(3 * (1.25 * 1.08) * 100) = 405 against 400: the attack fails; one knight falls
         // (his shadow draw fails) and the enemy's 400 points lose 65.
         deed(1, ARM, 200, 400, 25),
         {5000},
         false,
         with_dragons({32, 32, 0, 1, 0, 0, 0, 0}),
         [] {
             EXPECT_EQ(realm_army().get(KNIGHTS).count, 9);
             EXPECT_EQ(enemy_realm().army(), 935);
             EXPECT_EQ(realm().morale.get(), 1024);  // the gain of 2^22 * 128 is clamped
         }},
    };
    for (const Case& c : cases)
        run(c);
}

TEST_F(Battles, AnArmyOfBillionsFallsWithoutADrawForEachSoldier) {
    // Only an edited savegame holds such an army; the turn must still end.
    realm().morale.set(1024);
    set_units(KNIGHTS, 2'000'000'000);
    enemy_realm().set_army(100'000'000'000);
    const auto out = test::resolve({deed(1, ARM, 40'000'000'000, 40'000'000'000)});
    ASSERT_EQ(out.size(), 1u);
    const Quantity fallen = out[0].values[3];
    EXPECT_EQ(fallen, 511'999'988);  // DL = 6399999856 at 1.25 strength per point
    EXPECT_LT(rng_draw_count(), (1u << 20) + 100);
    // A knight rises with chance 1024 / 8192: the drawn part by its draws, the rest at that rate.
    const Quantity undrawn = (fallen - (1 << 20)) / 8;
    EXPECT_GE(out[0].values[4], undrawn);
    EXPECT_LE(out[0].values[4], undrawn + (1 << 20));
}

}  // namespace
}  // namespace kesh
