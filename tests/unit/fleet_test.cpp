// SPDX-License-Identifier: GPL-3.0-or-later
// Fleet actions: naval battles, the conquest of the islands against their garrisons, coastal raids and
// the blockade of the fishing waters.
#include <gtest/gtest.h>

#include "common/random.h"
#include "conflict/enemy.h"
#include "conflict_support.h"

namespace kesh {
namespace {

using test::deed;
using test::set_units;

using Case = test::resolution_case;

// Each case prepares both fleets, resolves one scripted deed and compares its success, the
// reported values and the state left behind. A case lists its setup, the deed, the random draws,
// the expected success and values, and a last check of the realm. A roll below the chance c
// succeeds, so the draws sit right at the edge where a case is about c. The last two tests resolve
// two deeds in one call, because there the first deed changes what the second one meets.
class Fleet : public ResolutionTest {};

// State 0 is the realm's island, 1 a free one and 2 the enemy's. The row is read first, so the
// garrison's strength is kept.
void hold_island(int i, std::int32_t state) {
    island_row row = realm_islands().get(i);
    row.state = state;
    realm_islands().set(i, row);
}

// The first two values are the ships lost by the attacker and by the defender, whichever side
// attacks; the third is the further loss a victory brings. Equal strengths give c = 50, so 49
// still wins.
TEST_F(Fleet, NavalBattles) {
    const Case cases[] = {
        {"A = 3B: c = 250, certain success",
         [] {
             set_units(SHIPS, 3, 3);
             enemy_fleet().set_ships(10);
         },
         deed(0, SHI_DAM, 3, 30),
         {99},
         true,
         {1, 10, 0},
         [] {
             EXPECT_EQ(realm_army().get(SHIPS).count, 2);
             // All 10 are lost in the battle itself, so nothing is left to halve and the third
             // value is 0.
             EXPECT_EQ(enemy_fleet().ships(), 0);
         }},
        {"A = B/3: c = -150, certain failure",
         [] {
             set_units(SHIPS, 1, 1);
             // A c below 0 cannot be met: even the lowest roll, 0, fails.
             enemy_fleet().set_ships(30);
         },
         deed(0, SHI_DAM, 1, 10),
         {0},
         false,
         {1, 5, 0},
         [] {
             EXPECT_EQ(realm_army().get(SHIPS).count, 0);  // x = 1.5 exceeds the one ship
             EXPECT_EQ(enemy_fleet().ships(), 25);
         }},
        {"a victory halves the enemy's ships left",
         [] {
             set_units(SHIPS, 4, 4);
             // 20 of the 40 are lost in the battle, and half of the 20 left go as well.
             enemy_fleet().set_ships(40);
         },
         deed(0, SHI_DAM, 4, 40),
         {49},
         true,
         {2, 20, 10},
         [] { EXPECT_EQ(enemy_fleet().ships(), 10); }},
        {"good wind: the realm's 320 defend as 371",
         [] {
             set_units(SHIPS, 10);
             // The wind adds 16 percent to the defence: trunc(320 x 1.16) = 371, the same as the
             // attack, so c is 50.
             realm().spell_flags[2] = true;
             enemy_fleet().set_ships(20);
             enemy_fleet().set_ships_committed(12);
         },
         deed(1, SHI_DAM, 12, 371),
         {49},
         true,
         {6, 5, 2},
         [] {
             // 5 ships fall in the battle, and half of the 5 left, cut to 2, go with the defeat.
             EXPECT_EQ(realm_army().get(SHIPS).count, 3);
             EXPECT_EQ(enemy_fleet().ships(), 14);
             // The 12 ships sent are free again after the battle, those lost among them included.
             EXPECT_EQ(enemy_fleet().ships_committed(), 0);
         }},
    };
    for (const Case& c : cases)
        run(c);
}

// The third value tells whether the island changed hands. Roll 38 takes Jania and 39 does not,
// while the 7 ships are lost either way. A deed without strength draws no roll at all, hence its
// empty script.
TEST_F(Fleet, Islands) {
    const Case cases[] = {
        {"A = 200 against free Jania (B = 230): c = 39, roll 38",
         [] { set_units(SHIPS, 10, 10); },
         deed(0, SHI_JAN, 10, 200),
         {38},
         true,
         {7, 0, 1},
         [] {
             EXPECT_EQ(realm_islands().get(0).state, 0);
             EXPECT_EQ(realm_islands().get(0).strength, 128);  // the garrison never loses
             EXPECT_EQ(realm_army().get(SHIPS).count, 3);      // x = 6.85
         }},
        {"A = 200 against free Jania, roll 39",
         [] { set_units(SHIPS, 10, 10); },
         deed(0, SHI_JAN, 10, 200),
         {39},
         false,
         {7, 0, 0},
         [] { EXPECT_EQ(realm_islands().get(0).state, 1); }},
        {"the enemy takes Elisea from a realm whose ships are all away",
         [] {
             hold_island(1, 0);
             // All 5 ships are away, so only the garrison's 64 defends.
             set_units(SHIPS, 5, 5);
             enemy_fleet().set_ships(10);
             enemy_fleet().set_ships_committed(4);
         },
         // B = trunc((0 + 64) * 1.6) = 102: c = 48, L = 64, DL = 31, AL = 33.
         deed(1, SHI_ELS, 4, 100),
         {47},
         true,
         {1, 0, 1},
         [] {
             EXPECT_EQ(realm_islands().get(1).state, 2);
             // Ships that are away take no part, and so none of them is lost.
             EXPECT_EQ(realm_army().get(SHIPS).count, 5);
             EXPECT_EQ(enemy_fleet().ships(), 9);
         }},
        {"no strength: the island stays as it was",
         [] {},
         deed(0, SHI_JON, 0, 0),
         {},
         false,
         {0, 0, 0},
         [] { EXPECT_EQ(realm_islands().get(2).state, 1); }},
    };
    for (const Case& c : cases)
        run(c);
}

TEST_F(Fleet, CoastalRaids) {
    // Stocks of 100 make each loss readable as a percentage: c = 75 takes 75 fishermen and leaves
    // 25.
    const auto coast = [] {
        realm_people().set(FISHERMEN, 100);
        realm_buildings().set_count(WORKSHOPS, 100);
        realm_goods().set(GRAIN, 100);
        enemy_fleet().set_ships(30);
        enemy_fleet().set_ships_committed(30);
    };
    const Case cases[] = {
        {"c = 75 against 10 ships: the egg, 75 fishermen and their workshops",
         [coast] {
             coast();
             // Ten ships bring 320 to the defence. In the next case there are none, and the raid
             // takes everything.
             set_units(SHIPS, 10);
         },
         // The dragon's chance is trunc(96000 / 12160) = 7. The goods' factor 1 - c / 100 divides in
         // whole numbers: below 100 percent the goods are spared.
         deed(1, SHI_DES, 30, 960),
         {0, 6},
         true,
         {1, 5, 0, 75, 1},
         [] {
             EXPECT_EQ(realm_people().get(FISHERMEN), 25);
             EXPECT_EQ(realm_buildings().count(WORKSHOPS), 25);
             EXPECT_EQ(realm_goods().get(GRAIN), 100);
             // No stage is left, so the egg is gone: its roll of 6 was below the chance of 7.
             EXPECT_EQ(realm_dragons().highest_stage(), -1);
             EXPECT_EQ(realm_army().get(SHIPS).count, 5);
         }},
        {"an undefended coast loses everything",
         coast,
         deed(1, SHI_DES, 30, 960),
         {0},
         true,
         {0, 0, 108, 100, 1},
         [] {
             EXPECT_EQ(realm_goods().total(), 0);
             EXPECT_EQ(realm_buildings().count(WORKSHOPS), 0);
         }},
        {"a failed raid",
         [coast] {
             coast();
             set_units(SHIPS, 10);
         },
         deed(1, SHI_DES, 30, 960),
         {75},
         false,
         {1, 5, 0, 0, 0},
         [] { EXPECT_EQ(realm_people().get(FISHERMEN), 100); }},
    };
    for (const Case& c : cases)
        run(c);
}

// The first deed costs the realm 2 of its 10 ships, so the second meets 8 x 32 = 256. The third
// value reports the waters, not the deed: it stays 1 after the failure because the first blockade
// has closed them.
TEST_F(Fleet, ABlockadeThatFailsStillReportsTheWatersClosed) {
    set_units(SHIPS, 10);  // B = 320
    enemy_fleet().set_ships(60);
    // The 40 committed ships are the 30 and the 10 of the two deeds.
    enemy_fleet().set_ships_committed(40);
    rng_script({0, 99});
    // 960 against 320: c = 50; then 320 against the 256 left: c = 11.
    const auto out = test::resolve({deed(1, DOPEFISH_LIVES, 30, 960), deed(1, DOPEFISH_LIVES, 10, 320)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].success);
    EXPECT_EQ(out[0].values, (test::values{0, 2, 1}));
    EXPECT_FALSE(out[1].success);
    EXPECT_EQ(out[1].values, (test::values{0, 1, 1}));
    EXPECT_TRUE(realm().fishing_blocked);
    // 10 - 2 - 1: the failed blockade also cost a ship.
    EXPECT_EQ(realm_army().get(SHIPS).count, 7);
}

TEST_F(Fleet, IslandBonusesAreFixedBeforeTheFirstDeed) {
    // Two of the ships are away, one for each deed.
    set_units(SHIPS, 10, 2);
    enemy_fleet().set_ships(100);
    // 0 takes the island. 50 fails against c = 50 but would succeed against 57, so the second
    // deed's result shows which bonus was used.
    rng_script({0, 50});
    // Luk'lur falls to the first deed; its bonus of 1.04 would make the second deed's 100 worth 104
    // (c = 57, and 52 enemy ships lost), but the turn's bonuses were fixed before the first.
    const auto out = test::resolve({deed(0, SHI_LUK, 1, 100), deed(0, SHI_DAM, 1, 100)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].values, (test::values{1, 0, 1}));
    EXPECT_EQ(realm_islands().get(3).state, 0);
    EXPECT_FALSE(out[1].success);
    EXPECT_EQ(out[1].values, (test::values{1, 50, 0}));
    // Each deed lost the one ship it was sent with.
    EXPECT_EQ(realm_army().get(SHIPS).count, 8);
}

}  // namespace
}  // namespace kesh
