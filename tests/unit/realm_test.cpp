// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/random.h"
#include "realm/realm.h"
#include "test_support.h"

namespace kesh {
namespace {

// Checks the state of the realm and the rules computed straight from it: counters, costs, army
// sums, dragons, morale and names. Tests write to the global realm through its accessors and read
// the result back, so earlier lines of a test set the stage for later ones. The dragon tests also
// script the random numbers, which makes both the outcome and the number of draws exact. A realm
// starts with one dragon in stage 0, so tests that count dragons call clear_dragons first.
class RealmState : public RulesFixture {
  protected:
    void clear_dragons() {
        for (int s = 0; s < kDragonStages; ++s)
            realm_dragons().set(s, 0);
    }
};

TEST_F(RealmState, StartValuesBeforeTheFirstNewGame) {
    EXPECT_EQ(realm_dragons().get(0), 1);
    EXPECT_EQ(realm_dragons().highest_stage(), 0);
    EXPECT_EQ(realm_goods().get(STONE), 4);
    EXPECT_EQ(realm_goods().get(WOOD), 4);
    EXPECT_EQ(realm_goods().total(), 8);
    EXPECT_EQ(realm_people().population(), 1);
    EXPECT_EQ(realm_people().employed(), 0);
    EXPECT_EQ(realm_buildings().count(HOUSES), 1);
    EXPECT_EQ(realm_buildings().count(WORKSHOPS), 1);
    EXPECT_EQ(realm_buildings().count(CASTLE), 0);
    EXPECT_EQ(realm().turn, 1);
    EXPECT_TRUE(realm().peace);
    EXPECT_EQ(realm().morale.get(), 0);
    // Costs come from the shipped tables.
    EXPECT_EQ(realm_buildings().get(HOUSES).wood, building_value("housewood"));
    // Compared with the loaded table and not with a literal, so a change of the shipped costs does
    // not break the test.
    EXPECT_EQ(realm_army().get(SHIPS).wood, unit_value("shipwood"));
    island_row luk = realm_islands().get(3);
    EXPECT_EQ(luk.state, 1);
    EXPECT_EQ(luk.strength, 16);
    // The factor has single precision: 1.04f widened to double differs from the double 1.04, so a
    // plain 1.04 would not compare equal.
    EXPECT_EQ(luk.second_factor, static_cast<double>(1.04f));
}

// take returns 0 when it has changed the counter and -1 when it refuses, and a refusal leaves the
// counter as it was. Taking exactly what is there is allowed and ends at 0.
TEST_F(RealmState, TakeRefusesMoreThanTheCounterHolds) {
    Goods& g = realm_goods();
    g.set(ORE, 5);
    EXPECT_EQ(g.take(ORE, 0), 0);
    EXPECT_EQ(g.take(ORE, 6), -1);
    EXPECT_EQ(g.get(ORE), 5);
    EXPECT_EQ(g.take(ORE, 5), 0);
    EXPECT_EQ(g.get(ORE), 0);
    EXPECT_EQ(g.take(ORE, -3), 0);  // a negative amount raises the counter
    EXPECT_EQ(g.get(ORE), 3);
    // Extreme amounts saturate instead of overflowing.
    g.set(ORE, 0);
    // Taking the smallest value means adding 2^63, one more than the type can hold, so the counter
    // stops at the maximum.
    EXPECT_EQ(g.take(ORE, std::numeric_limits<Quantity>::min()), 0);
    EXPECT_EQ(g.get(ORE), std::numeric_limits<Quantity>::max());
}

// 8589934000 + 1000 would be 8589935000, so the counter ends at 2^33 = 8589934592. The second call
// adds the largest value to a full counter, where a plain sum would overflow before it could be
// compared with the cap.
TEST_F(RealmState, AddCappedStopsAtTwoToTheThirtyThird) {
    Goods& g = realm_goods();
    g.set(IRON, 8589934000);
    g.add_capped(IRON, 1000);
    EXPECT_EQ(g.get(IRON), 8589934592);
    g.add_capped(IRON, std::numeric_limits<Quantity>::max());
    EXPECT_EQ(g.get(IRON), 8589934592);
    g.set(IRON, 10);
    g.add_capped(IRON, -50);  // no lower bound
    EXPECT_EQ(g.get(IRON), -40);
    People& p = realm_people();
    p.set(FARMERS, kStockCap);
    p.add_capped(FARMERS, 1);
    EXPECT_EQ(p.get(FARMERS), kStockCap);
}

// Fractions are cut towards zero: 7 x 0.5 = 3.5 gives 3, and -7 x 0.5 = -3.5 gives -3, not -4. A
// negative factor counts as 0, so it empties the counters and does not turn their sign.
TEST_F(RealmState, ScaleAllTruncatesAndTreatsNegativeFactorsAsZero) {
    struct Case {
        double f;
        Quantity from, to;
    } cases[] = {{0.5, 7, 3}, {-0.5, 7, 0}, {-100.0, 1000, 0}, {1.0, 9, 9}, {0.5, -7, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        for (Good i : indices(GOODS_COUNT))
            realm_goods().set(i, c.from);
        for (Profession i : indices(PEOPLE_COUNT))
            realm_people().set(i, c.from);
        for (BuildingType i : indices(BUILDING_COUNT))
            realm_buildings().set_count(i, c.from);
        realm_goods().scale_all(c.f);
        realm_people().scale_all(c.f);
        // Scaling the buildings has to work out the castle's cost again. From 7 castles and 0.5,
        // three are left and the wood cost is (3 + 1) x 8 = 32; from -7 it is (-3 + 1) x 8 = -16.
        realm_buildings().scale_all(c.f);
        EXPECT_EQ(realm_goods().get(SPARE), c.to);
        EXPECT_EQ(realm_people().get(UNEMPLOYED), c.to);
        EXPECT_EQ(realm_buildings().count(DENS), c.to);
        // The castle's cost follows its scaled count.
        EXPECT_EQ(realm_buildings().get(CASTLE).wood, (c.to + 1) * 8);
    }
}

// The cost belongs to the next castle, so it grows with the count: with 3 castles, wood is 4 x 8 =
// 32, stone 4 x 16 = 64 and masons 4 x 2 = 8. It is derived anew on each change of the count,
// through set as well as set_count.
TEST_F(RealmState, CastleCostFollowsTheCountWithFixedFactors) {
    // At creation: the file's multipliers times (castles + 1).
    EXPECT_EQ(realm_buildings().get(CASTLE).wood, building_value("castlemultipwood"));
    EXPECT_EQ(realm_buildings().get(CASTLE).masons, building_value("castlemultipmasons"));
    struct Case {
        Quantity count;
        std::int32_t wood, stone, masons;
    } cases[] = {{0, 8, 16, 2}, {3, 32, 64, 8}};
    for (const Case& c : cases) {
        building_row row = realm_buildings().get(CASTLE);
        row.count = c.count;
        row.wood = 999;  // costs passed in are ignored
        realm_buildings().set(CASTLE, row);
        building_row now = realm_buildings().get(CASTLE);
        EXPECT_EQ(now.wood, c.wood);
        EXPECT_EQ(now.stone, c.stone);
        EXPECT_EQ(now.masons, c.masons);
    }
    // A count beyond any sense (a damaged savegame) gives the dearest cost, not an overflow.
    realm_buildings().set_count(CASTLE, std::numeric_limits<Quantity>::max());
    // The count plus one, times 16, is far beyond 32 bits; a wrapped result could make the castle
    // cheap or its cost negative.
    EXPECT_EQ(realm_buildings().get(CASTLE).stone, std::numeric_limits<std::int32_t>::max());
}

// A row is read, changed and written back as a whole, but set takes over the counts only (busy too
// for units). Masons 77 and power 1 are dropped; unit costs change through set_costs.
TEST_F(RealmState, RowSettersKeepTheCosts) {
    building_row h = realm_buildings().get(HOUSES);
    h.count = 12;
    h.masons = 77;
    realm_buildings().set(HOUSES, h);
    EXPECT_EQ(realm_buildings().get(HOUSES).count, 12);
    EXPECT_EQ(realm_buildings().get(HOUSES).masons, building_value("housemasons"));
    unit_row k = realm_army().get(KNIGHTS);
    k.count = 5;
    k.busy = 2;
    k.power = 1;
    realm_army().set(KNIGHTS, k);
    EXPECT_EQ(realm_army().get(KNIGHTS).count, 5);
    EXPECT_EQ(realm_army().get(KNIGHTS).busy, 2);
    EXPECT_EQ(realm_army().get(KNIGHTS).power, unit_value("e1power"));
}

// Units 0 to 3 get the counts 1 to 4 and the same costs, so each sum shows which units went into
// it. Food is 2 x 10 = 20 and wages 3 x 10 = 30; a unit past number 3 would raise both. Land
// strength takes the first two units, and the fleet's 40 stands for four units of power 10.
TEST_F(RealmState, ArmyAggregatesCountUnitsZeroToThree) {
    unit_row costs{};
    costs.people = 2;
    costs.mercenary = 3;
    costs.power = 10;
    for (UnitType u : indices(UNIT_COUNT)) {
        realm_army().set_costs(u, costs);
        // Read after set_costs, and only the count is changed, so the costs just set stay in
        // force.
        unit_row r = realm_army().get(u);
        r.count = u + 1;
        realm_army().set(u, r);
    }
    EXPECT_EQ(realm_army().food_need(), 2 * (1 + 2 + 3 + 4));  // shadows excluded
    EXPECT_EQ(realm_army().wages(), 3 * (1 + 2 + 3 + 4));
    EXPECT_EQ(realm_army().land_strength(), 10 * (1 + 2));
    EXPECT_EQ(realm_army().fleet_strength(), 40);
}

TEST_F(RealmState, DragonFoodPerStageInSinglePrecision) {
    // The values equal 4^s times the square root of s, cut to a whole number: stage 2 is 16 x
    // 1.414 = 22.6, so 22, and stage 4 is 256 x 2 = 512. An egg, stage 0, eats nothing.
    const std::int32_t expected[kDragonStages] = {0, 4, 22, 110, 512, 2289, 10033, 43347};
    for (int s = 0; s < kDragonStages; ++s)
        EXPECT_EQ(dragon_food(s), expected[s]) << "stage " << s;
}

// Each stage is multiplied by its count before anything is cut, and the running total is cut after
// each stage. Summed without that cut, stages 2 and 3 would give 67.88 + 221.70 = 289.58, so 289
// and not 288.
TEST_F(RealmState, DragonFoodNeedKeepsTheFractions) {
    clear_dragons();
    EXPECT_EQ(dragon_food_need(), 0);
    // Three of stage 2: 3 x 22.627 = 67.88 -> 67, one more than three single charges.
    realm_dragons().set(2, 3);
    EXPECT_EQ(dragon_food_need(), 67);
    // The fraction carries into the next stage: 67 + 2 x 110.85 = 288.7 -> 288 (charges: 66 + 220).
    realm_dragons().set(3, 2);
    EXPECT_EQ(dragon_food_need(), 288);
    // A single DRAK: 43347.99 -> 43347, then added to what went before.
    realm_dragons().set(7, 1);
    EXPECT_EQ(dragon_food_need(), 288 + 43347);
}

// Both searches answer -1 when there is no dragon, so a caller must check before using the result
// as a stage. Empty stages between 0 and 5 do not matter.
TEST_F(RealmState, HighestAndLowestStage) {
    clear_dragons();
    EXPECT_EQ(realm_dragons().highest_stage(), -1);
    EXPECT_EQ(realm_dragons().lowest_stage(), -1);
    realm_dragons().set(0, 1);
    EXPECT_EQ(realm_dragons().highest_stage(), 0);
    realm_dragons().set(5, 2);
    EXPECT_EQ(realm_dragons().highest_stage(), 5);
    EXPECT_EQ(realm_dragons().lowest_stage(), 0);
}

// With M mages among P people the chance p falls by the share 4 x M / P, but by no more than half,
// which is reached at 8 x M = P. For 10 of 100 that is 40 percent of 50, leaving 30. The mages
// count among the people, so 5 mages and 35 others make P = 40.
TEST_F(RealmState, MageProtection) {
    struct Case {
        std::int32_t p;
        Quantity mages, others;
        std::int32_t expected;
    } cases[] = {
        {1, 0, 100, 1},    // below 2 the mages do not matter
        {1, 100, 0, 1},    //
        {0, 50, 50, 0},    //
        {50, 10, 90, 30},  // 8 x 10 < 100: 50 - 0.4 x 50
        {50, 20, 80, 25},  // 8 x 20 >= 100: half
        {50, 0, 100, 50},  // no mages
        {50, 5, 35, 25},   // 8 x M == P: both branches give half
        {8, 1, 99, 7},     // trunc(8 - 0.04 x 8) = trunc(7.68)
    };
    for (const Case& c : cases) {
        for (Profession i : indices(PEOPLE_COUNT))
            realm_people().set(i, 0);
        realm_people().set(MAGES, c.mages);
        realm_people().set(UNEMPLOYED, c.others);
        EXPECT_EQ(mage_protection(c.p), c.expected) << c.p << " " << c.mages << " " << c.others;
    }
    // No people at all: half, and no division by zero.
    for (Profession i : indices(PEOPLE_COUNT))
        realm_people().set(i, 0);
    EXPECT_EQ(mage_protection(50), 25);
}

// One draw decides whether a dragon dies, then stages are drawn until one holds a dragon. The
// script must therefore list the misses too, and rng_script_left shows that nothing more or less
// was drawn.
TEST_F(RealmState, KillRandomDragonRollsThenSearchesAStage) {
    clear_dragons();
    realm_dragons().set(2, 1);
    rng_script({10, 3, 7, 2});  // the roll succeeds (10 < 50), stages 3 and 7 are empty, stage 2 is not
    EXPECT_EQ(kill_random_dragon(50), 2);
    EXPECT_EQ(realm_dragons().get(2), 0);
    EXPECT_EQ(rng_script_left(), 0u);

    realm_dragons().set(4, 1);
    rng_script({50});  // 50 is not below 50
    EXPECT_EQ(kill_random_dragon(50), -1);
    EXPECT_EQ(realm_dragons().get(4), 1);

    clear_dragons();
    rng_script({0});  // without dragons the roll is still drawn
    EXPECT_EQ(kill_random_dragon(50), -1);
    // One draw only: the search for a stage must not start in a realm without dragons, as no draw
    // could end it.
    EXPECT_EQ(rng_draw_count(), 1u);
}

TEST_F(RealmState, KillYoungestAndEldest) {
    clear_dragons();
    realm_dragons().set(1, 2);
    realm_dragons().set(6, 1);
    // Rolls below 50 succeed, so 49 is the highest that kills and takes one of the two stage-1
    // dragons; 0 then takes the one in stage 6.
    rng_script({49, 0, 99});
    EXPECT_EQ(kill_youngest_dragon(50), 1);
    EXPECT_EQ(kill_eldest_dragon(50), 6);
    EXPECT_EQ(kill_eldest_dragon(50), -1);  // roll 99 fails
    EXPECT_EQ(realm_dragons().get(1), 1);
    EXPECT_EQ(realm_dragons().get(6), 0);
    clear_dragons();
    // With chance 100 and roll 0 the kill cannot fail on the roll, so -1 comes from the lack of
    // dragons.
    rng_script({0, 0});
    EXPECT_EQ(kill_youngest_dragon(100), -1);
    EXPECT_EQ(kill_eldest_dragon(100), -1);
}

// The rolls go through the stages upwards, one for each dragon, and the result holds the losses by
// stage. The order matters: with 3 drawn first, the script would hit other dragons.
TEST_F(RealmState, CullDragonsRollsOncePerDragon) {
    clear_dragons();
    realm_dragons().set(0, 2);
    realm_dragons().set(3, 1);
    rng_script({7, 8, 3});  // p 8: egg one dies (7), egg two lives (8), the stage-3 dragon dies (3)
    auto losses = cull_dragons(8);
    std::array<std::int32_t, kDragonStages> expected{1, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(losses, expected);
    EXPECT_EQ(realm_dragons().get(0), 1);
    EXPECT_EQ(realm_dragons().get(3), 0);
    EXPECT_EQ(rng_script_left(), 0u);

    // Even the lowest roll, 0, is not below 0, so chance 0 kills nothing.
    rng_script({0});
    EXPECT_EQ(cull_dragons(0), (std::array<std::int32_t, kDragonStages>{}));
    EXPECT_EQ(realm_dragons().get(0), 1);
}

TEST_F(RealmState, TowerAndLighthouseFactors) {
    unit_row k = realm_army().get(KNIGHTS);
    k.count = 3;
    realm_army().set(KNIGHTS, k);
    unit_row costs = realm_army().get(KNIGHTS);
    costs.power = 10;
    realm_army().set_costs(KNIGHTS, costs);
    EXPECT_EQ(tower_factor(), 1.0);
    realm_buildings().set_count(TOWERS, 1);
    EXPECT_EQ(tower_factor(), 2.0);
    k.count = 0;
    // This k was read before the power was set to 10, but set ignores its costs, so the count
    // alone takes the land army away. The tower still stands and has nothing to strengthen.
    realm_army().set(KNIGHTS, k);
    EXPECT_EQ(tower_factor(), 1.0);  // no land army at all

    EXPECT_EQ(lighthouse_factor(), 1.0);
    realm_buildings().set_count(LIGHTHOUSES, 1);
    unit_row s = realm_army().get(SHIPS);
    s.count = 3;
    realm_army().set(SHIPS, s);
    EXPECT_EQ(lighthouse_factor(), 1.25);
}

// Morale is held within -1024 and 1024 after every change shown here. Subtracting the largest
// 32-bit number from 1024 ends at the lower limit, and adding 1536 from there gives 512.
TEST_F(RealmState, MoraleBudgetsAndNames) {
    Morale& m = realm().morale;
    m.set(5000);
    EXPECT_EQ(m.get(), 1024);
    m.subtract(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(m.get(), -1024);
    m.add(1024 + 512);
    EXPECT_EQ(m.get(), 512);
    EXPECT_EQ(m.factor(), 1.125);

    // A negative budget is refused with -1 and the old value, 0, stays.
    EXPECT_EQ(realm().masons_budget.set(-1), -1);
    EXPECT_EQ(realm().masons_budget.get(), 0);
    EXPECT_EQ(realm().masons_budget.set(7), 0);
    EXPECT_EQ(realm().masons_budget.get(), 7);

    // The name has 25 letters and is cut to its first 20.
    realm().player_name.set("Abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(realm().player_name.get(), "Abcdefghijklmnopqrst");
}

}  // namespace
}  // namespace kesh
