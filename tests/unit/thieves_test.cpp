// SPDX-License-Identifier: GPL-3.0-or-later
// Thieves and spies: the contest of thieves, each kind's effect and its report, both sides.
#include <gtest/gtest.h>

#include "common/random.h"
#include "conflict/enemy.h"
#include "conflict_support.h"

namespace kesh {
namespace {

using test::deed;
using test::set_units;
using test::values;

using Case = test::resolution_case;

// The worked cases count thieves of power 4, whatever the shipped table gives them.
class Thieves : public ResolutionTest {
  protected:
    // Hides the fixture's run, so the cases below pass through here and their worked numbers hold
    // even if the shipped units table changes.
    void run(const Case& c) {
        Case pinned = c;
        // The case's own setup is copied into the new closure, because calling pinned.setup from
        // inside it would call itself without end. The power is set first, so a case could still
        // replace it.
        pinned.setup = [setup = c.setup] {
            test::set_power(THIEVES, 4);
            setup();
        };
        // The qualified name is needed: a plain run(pinned) would come back to this method and
        // never end.
        ResolutionTest::run(pinned);
    }
};

// The report starts with the attacker's losses and then the defender's, which are 0 in each row
// here; what the spies learned follows. The attacker pays the same for success as for failure, as
// the rows with rolls 26 and 27 show.
TEST_F(Thieves, SpyingNeverCostsTheDefender) {
    const Case cases[] = {
        {"fogged spying, c = 27, roll 26",
         [] {
             // The 10 busy thieves are the ones the deed sends. Their strength of 11 makes each
             // worth 1.1, the divisor in the loss below.
             set_units(THIEVES, 50, 10);
             realm().spell_flags[0] = true;  // the fog strengthens only the realm's defence
             // The chance is 1100 / (2 * 20) = 27.5, cut to 27, so roll 26 is the last to succeed
             // and 27 the first to fail.
             enemy_realm().set_thieves(20);
             enemy_realm().set_wealth(500);
         },
         deed(0, SPY_RES, 10, 11),
         {26},
         true,
         {2, 0, 500},
         [] {
             // x = 2 / 1.1 = 1.818...: 50 thieves keep 48.
             EXPECT_EQ(realm_army().get(THIEVES).count, 48);
             // The survivors are home again once the deed is resolved, so none may stay busy.
             EXPECT_EQ(realm_army().get(THIEVES).busy, 0);
             EXPECT_EQ(enemy_realm().thieves(), 20);
         }},
        {"fogged spying, c = 27, roll 27",
         [] {
             set_units(THIEVES, 50, 10);
             enemy_realm().set_thieves(20);
             enemy_realm().set_wealth(500);
         },
         deed(0, SPY_RES, 10, 11),
         {27},
         false,
         {2, 0, 0},
         [] { EXPECT_EQ(realm_army().get(THIEVES).count, 48); }},
        {"a quarter thief costs the player a whole one",
         [] {
             // One thief of strength 4 is sent. Losing 0.25 of a thief leaves 4.75, which counts
             // as 4, and the report says 1.
             set_units(THIEVES, 5, 1);
             enemy_realm().set_thieves(10);
             enemy_realm().set_army(80);
         },
         deed(0, SPY_ARM, 1, 4),
         {50},
         false,
         {1, 0, 0, 0},
         [] { EXPECT_EQ(realm_army().get(THIEVES).count, 4); }},
        {"the player counts the enemy's army",
         [] {
             set_units(THIEVES, 5, 1);
             enemy_realm().set_thieves(10);
             enemy_realm().set_army(80);
             // A quarter of the army of 80 rides, so the report gives 20 riders and 60 others.
             enemy_realm().set_rider_share(0.25);
         },
         deed(0, SPY_ARM, 1, 4),
         {19},
         true,
         {1, 0, 20, 60},
         [] {}},
        {"a quarter thief costs the enemy nothing; its spying reports the bare rider share",
         [] {
             // Two thieves of power 4 defend with 8 against a strength of 8, so the chance is 800
             // / 16 = 50 and roll 49 just succeeds.
             set_units(THIEVES, 2);  // B = 8
             enemy_realm().set_thieves(2);
             enemy_realm().set_thieves_committed(2);
         },
         deed(1, SPY_ARM, 2, 8),
         {49},
         true,
         {0, 0, 0, 0},
         [] {
             // Unlike the player, the enemy loses only whole thieves, so a loss of 0.25 leaves
             // both.
             EXPECT_EQ(enemy_realm().thieves(), 2);
             EXPECT_EQ(enemy_realm().thieves_committed(), 0);
             EXPECT_EQ(realm_army().get(THIEVES).count, 2);
         }},
        {"the enemy's spies against 10 fogged thieves",
         [] {
             set_units(THIEVES, 10);
             realm().spell_flags[0] = true;  // B = trunc(40 * 1.16) = 46
             // The chance divides by twice the defence, 2 * 46 = 92, which makes 31 the highest
             // roll that succeeds.
             enemy_realm().set_thieves(30);
             enemy_realm().set_thieves_committed(30);
         },
         deed(1, SPY_DRA, 30, 30),
         {31},
         true,
         {6, 0, 1},  // c = trunc(3000 / 92) = 32
         [] { EXPECT_EQ(enemy_realm().thieves(), 24); }},
        {"no thieves at home: success without a roll",
         [] {},
         deed(1, SPY_PEO, 3, 12),
         {},
         true,
         {0, 0, 1},
         [] {}},
        {"no strength: failure without a roll",
         [] { set_units(THIEVES, 10); },
         deed(1, SPY_PEO, 3, 0),
         {},
         false,
         {0, 0, 0},
         [] {}},
        {"an empty group loses nothing",
         [] { enemy_realm().set_thieves(100); },
         deed(0, SPY_RES, 0, 20),
         {99},
         false,
         {0, 0, 0},
         [] {}},
    };
    for (const Case& c : cases)
        run(c);
}

TEST_F(Thieves, StealingGoods) {
    const Case cases[] = {
        {"the enemy steals while every thief at home is away",
         [] {
             // Busy thieves do not defend, so the theft needs no roll, and all five are still
             // there afterwards.
             set_units(THIEVES, 5, 5);
             // Gives each good a different amount, so that a skipped or doubled one shows in the
             // total. The 18 kinds before SPARE hold 10 to 27, together 333, the reported loot.
             for (Good k : indices(GOODS_COUNT))
                 realm_goods().set(k, 10 + k);
         },
         deed(1, THI_RES, 3, 12),
         {},
         true,
         {0, 0, 333},
         [] {
             for (Good k : indices(ORE, SPARE))
                 EXPECT_EQ(realm_goods().get(k), 0) << k;
             // SPARE is not among the goods that can be stolen and keeps its 10 + 18 = 28.
             EXPECT_EQ(realm_goods().get(SPARE), 28);
             EXPECT_EQ(enemy_realm().wealth(), 333);
             EXPECT_EQ(realm_army().get(THIEVES).count, 5);
         }},
        {"the player steals half of each stock, A = 40 against 8 * 10",
         [] {
             set_units(THIEVES, 20, 10);
             // By the divisor of the failed theft below, three times the enemy's thieves, the
             // chance is 4000 / 30 = 133, so even roll 99 succeeds.
             enemy_realm().set_thieves(10);
             enemy_realm().set_wealth(1800);  // 100 of each kind
         },
         // L = trunc(50 * 0.16) = 7 in single precision (8 in double), so DL = 5.
         deed(0, THI_RES, 10, 40),
         {99},
         true,
         {1, 5, 900},
         [] {
             EXPECT_EQ(realm_goods().get(ORE), 50);
             // Loot is added to the stock already held: 50 stolen on top of 4.
             EXPECT_EQ(realm_goods().get(STONE), 54);
             EXPECT_EQ(realm_goods().get(SPARE), 0);
             EXPECT_EQ(enemy_realm().wealth(), 900);
             EXPECT_EQ(enemy_realm().thieves(), 5);
             EXPECT_EQ(realm_army().get(THIEVES).count, 19);
         }},
        {"a failed theft takes nothing",
         [] {
             set_units(THIEVES, 20, 10);
             // Roll 13 equals the chance and is therefore the first to fail. Both sides still lose
             // thieves, 4 and 6, but the wealth stays whole.
             enemy_realm().set_thieves(100);
             enemy_realm().set_wealth(1800);
         },
         deed(0, THI_RES, 10, 40),
         {13},
         false,
         {4, 6, 0},  // c = trunc(4000 / 300) = 13
         [] { EXPECT_EQ(enemy_realm().wealth(), 1800); }},
    };
    for (const Case& c : cases)
        run(c);
}

TEST_F(Thieves, MurderBurningAndDragons) {
    // For murder the last two report values are the victims, horsemen before the soldiers on foot;
    // for burning they are houses and then workshops.
    const Case cases[] = {
        {"the player's thieves murder a share of the free army",
         [] {
             set_units(THIEVES, 20, 20);
             enemy_realm().set_thieves(10);
             enemy_realm().set_army(1000);
             // Committed soldiers are out of reach. Of the 800 free ones half die, 400, which
             // leaves 600 of the 1000.
             enemy_realm().set_army_committed(200);
         },
         deed(0, THI_ARM, 20, 80),
         {99},
         true,
         {1, 10, 25, 200},
         [] {
             EXPECT_EQ(enemy_realm().army(), 600);
             EXPECT_EQ(enemy_realm().thieves(), 0);  // y = 12 exceeds the 10
         }},
        {"the enemy's thieves murder a share of the free knights and horsemen",
         [] {
             set_units(THIEVES, 5);  // B = 20
             // Only the 80 knights at home are exposed. A quarter of them, 20, die, and the same
             // quarter takes 2.5 of the 10 horsemen, reported as 3.
             set_units(KNIGHTS, 100, 20);
             set_units(HEAVY_CAVALRY, 10);
             enemy_realm().set_thieves(20);
             enemy_realm().set_thieves_committed(20);
         },
         deed(1, THI_ARM, 20, 80),
         {49},
         true,
         {0, 3, 3, 20},
         [] {
             EXPECT_EQ(realm_army().get(KNIGHTS).count, 80);
             EXPECT_EQ(realm_army().get(HEAVY_CAVALRY).count, 7);  // 10 - 2.5
             EXPECT_EQ(realm_army().get(THIEVES).count, 2);
             EXPECT_EQ(enemy_realm().thieves(), 20);  // x = 0.75
         }},
        {"undefended, every free soldier is murdered",
         [] {
             // With no thieves at home there is no roll and no share: all 80 free knights and all
             // 10 horsemen die, and only the 20 busy knights remain.
             set_units(KNIGHTS, 100, 20);
             set_units(HEAVY_CAVALRY, 10);
         },
         deed(1, THI_ARM, 20, 80),
         {},
         true,
         {0, 0, 10, 80},
         [] { EXPECT_EQ(realm_army().get(KNIGHTS).count, 20); }},
        {"THI_DES: 10 - 320 / 128 = 7.5 leaves 7",
         [] {
             set_units(THIEVES, 1);  // B = 4
             // Burning takes a quarter here as well: 2.5 of 10 is reported as 3, and the 7.5 left
             // count as 7.
             realm_buildings().set_count(HOUSES, 10);
             realm_buildings().set_count(WORKSHOPS, 10);
             enemy_realm().set_thieves(8);
             enemy_realm().set_thieves_committed(8);
         },
         deed(1, THI_DES, 8, 32),
         {49},
         true,
         {0, 1, 3, 3},
         [] {
             EXPECT_EQ(realm_buildings().count(HOUSES), 7);
             EXPECT_EQ(realm_army().get(THIEVES).count, 0);
         }},
        {"THI_DES undefended burns half, the larger half of an odd count",
         [] {
             // Unlike murder, undefended burning stops at half: 7 houses lose 4 and keep 3, and 10
             // workshops lose 5.
             realm_buildings().set_count(HOUSES, 7);
             realm_buildings().set_count(WORKSHOPS, 10);
         },
         deed(1, THI_DES, 8, 32),
         {},
         true,
         {0, 0, 4, 5},
         [] { EXPECT_EQ(realm_buildings().count(HOUSES), 3); }},
        {"THI_DRA succeeds against a realm without dragons",
         [] {
             // A fresh realm holds an egg, so the stages have to be emptied to reach this case.
             // The deed still succeeds, but the third report value stays 0 because nothing was
             // killed.
             for (int s = 0; s < kDragonStages; ++s)
                 realm_dragons().set(s, 0);
         },
         deed(1, THI_DRA, 8, 32),
         {0},
         true,
         {0, 0, 0},
         [] {}},
        {"THI_DRA kills the egg",
         [] {},
         deed(1, THI_DRA, 8, 32),
         {0, 0},
         true,
         {0, 0, 1},
         [] { EXPECT_EQ(realm_dragons().highest_stage(), -1); }},
    };
    for (const Case& c : cases)
        run(c);
}

}  // namespace
}  // namespace kesh
