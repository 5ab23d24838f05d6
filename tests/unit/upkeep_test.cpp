// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "realm/realm.h"
#include "test_support.h"
#include "turn/economy.h"

namespace kesh {
namespace {

class Upkeep : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        clear();
    }
    static void clear() {
        for (Good i : indices(GOODS_COUNT))
            realm_goods().set(i, 0);
        for (int s = 0; s < kDragonStages; ++s)
            realm_dragons().set(s, 0);
        for (BuildingType b : indices(BUILDING_COUNT))
            realm_buildings().set_count(b, 0);
        realm().morale.set(0);
        for (UnitType u : indices(UNIT_COUNT)) {
            unit_row costs{};
            costs.power = 1;
            costs.people = 1;
            costs.mercenary = 1;
            realm_army().set_costs(u, costs);
            set_units(u, 0);
        }
    }
    static void set_units(UnitType u, Quantity count, std::int32_t mercenary = -1, std::int32_t people = -1) {
        unit_row row = realm_army().get(u);
        if (mercenary >= 0) row.mercenary = mercenary;
        if (people >= 0) row.people = people;
        realm_army().set_costs(u, row);
        row.count = count;
        realm_army().set(u, row);
    }
    static Quantity units(UnitType u) { return realm_army().get(u).count; }
};

TEST_F(Upkeep, WagesShortOfGoldFallOnTheKnightsAndEverybodyAfter) {
    realm_goods().set(GOLD, 100);
    set_units(HEAVY_CAVALRY, 30, 2);
    set_units(KNIGHTS, 30, 2);
    set_units(SHIPS, 5, 1);
    set_units(THIEVES, 1, 1);
    unit_row busy = realm_army().get(KNIGHTS);
    busy.busy = 4;
    realm_army().set(KNIGHTS, busy);

    EXPECT_TRUE(army_wages());
    EXPECT_EQ(units(HEAVY_CAVALRY), 30);
    EXPECT_EQ(units(KNIGHTS), 24);  // 20 paid, 10 unpaid, 60 % of them leave
    EXPECT_EQ(realm_army().get(KNIGHTS).busy, 4);
    EXPECT_EQ(units(SHIPS), 2);    // no gold at all: 3 of 5 leave
    EXPECT_EQ(units(THIEVES), 0);  // 0.6 truncates to 0, and one leaves anyway
    EXPECT_EQ(realm_goods().get(GOLD), 0);
}

TEST_F(Upkeep, DesertersFollowMoraleAndNeverExceedTheUnits) {
    struct Case {
        std::int32_t morale;
        Quantity count, gold, left;
    };
    const Case cases[] = {
        {0, 10, 0, 4},       // 60 %
        {-800, 10, 0, 0},    // all the unpaid
        {1024, 1, 0, 0},     // the share truncates to 0: one leaves anyway
        {1024, 20, 10, 19},  // 10 unpaid, 9 % of them is 0, so one
        {-1024, 10, 0, 0},   // a share above one takes at most the units there are
        {-1024, 20, 10, 9},  // eleven leave for ten unpaid: the demoralised paid leave too
        {5000, 10, 0, 9},    // a loaded morale beyond the range: the share is negative, one leaves
        {0, 0, -5, 0},       // gold below zero and no units: nobody to desert
    };
    for (const auto& c : cases) {
        clear();
        realm().morale.store_unclamped(c.morale);
        realm_goods().set(GOLD, c.gold);
        set_units(KNIGHTS, c.count, 1);
        SCOPED_TRACE(testing::Message()
                     << "morale " << c.morale << ", " << c.count << " units, gold " << c.gold);
        army_wages();
        EXPECT_EQ(units(KNIGHTS), c.left);
    }
}

TEST_F(Upkeep, PaidWagesAndFreeUnitsRaiseNoFlag) {
    realm_goods().set(GOLD, 100);
    set_units(KNIGHTS, 50, 2);
    set_units(THIEVES, 1000, 0);
    set_units(SHADOWS, 1000, 5);  // shadows draw no wages
    EXPECT_FALSE(army_wages());
    EXPECT_EQ(realm_goods().get(GOLD), 0);
    EXPECT_EQ(units(THIEVES), 1000);
}

// Gold or food below zero is held only by an edited savegame. Whoever costs nothing still never runs
// short, and the stock stays as it is; whoever costs something bears the shortage.
TEST_F(Upkeep, NegativeStocksTouchOnlyThoseWhoCostSomething) {
    struct Case {
        const char* what;
        Quantity count;
        std::int32_t per_head;  // wage or food per unit
        Quantity stock, after_wages, after_food, stock_after;
        bool flag;
    };
    const Case cases[] = {
        {"free units", 10, 0, -5, 10, 10, -5, false},
        {"no units", 0, 3, -5, 0, 0, -5, false},
        {"paid units", 10, 1, -5, 4, 0, 0, true},  // 60 % of the unpaid desert; nobody can be fed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        realm_goods().set(GOLD, c.stock);
        set_units(KNIGHTS, c.count, c.per_head, 1);
        EXPECT_EQ(army_wages(), c.flag) << "wages";
        EXPECT_EQ(units(KNIGHTS), c.after_wages) << "wages";
        EXPECT_EQ(realm_goods().get(GOLD), c.stock_after) << "wages";

        clear();
        realm_goods().set(FOOD, c.stock);
        set_units(KNIGHTS, c.count, 1, c.per_head);
        EXPECT_EQ(army_food(), c.flag) << "food";
        EXPECT_EQ(units(KNIGHTS), c.after_food) << "food";
        EXPECT_EQ(realm_goods().get(FOOD), c.stock_after) << "food";
    }
}

TEST_F(Upkeep, DragonsEatFromTheTopAndFindRoom) {
    struct Case {
        const char* what;
        std::array<std::int32_t, kDragonStages> before;
        Quantity food, lairs, dens;
        std::array<std::int32_t, kDragonStages> after;
        Quantity food_left;
        bool flag;
    };
    const Case cases[] = {
        {"the stage-3 dragon starves, the stage-2 one eats", {0, 0, 1, 1}, 30, 1, 0, {0, 0, 1, 0}, 8, true},
        {"the youngest dragon finds no lair", {0, 1, 1, 1}, 1000, 2, 0, {0, 0, 1, 1}, 1000 - 136, true},
        {"dens do not house young dragons", {3, 1, 1, 1}, 1000, 0, 3, {3, 0, 0, 0}, 1000 - 136, true},
        {"dens fill from the top",
         {0, 0, 0, 0, 2, 1},
         10000,
         0,
         2,
         {0, 0, 0, 0, 1, 1},
         10000 - 1024 - 2289,
         true},
        {"everyone fed and housed", {5, 2, 0, 0, 1}, 600, 2, 1, {5, 2, 0, 0, 1}, 600 - 8 - 512, false},
        {"eggs never starve", {4}, 0, 0, 0, {4}, 0, false},
        {"a counted loss per hungry dragon", {0, 3}, 9, 5, 0, {0, 2}, 1, true},
    };
    for (const auto& c : cases) {
        clear();
        SCOPED_TRACE(c.what);
        for (int s = 0; s < kDragonStages; ++s)
            realm_dragons().set(s, c.before[static_cast<std::size_t>(s)]);
        realm_goods().set(FOOD, c.food);
        realm_buildings().set_count(LAIRS, c.lairs);
        realm_buildings().set_count(DENS, c.dens);
        EXPECT_EQ(dragons_food_and_room(), c.flag);
        for (int s = 0; s < kDragonStages; ++s)
            EXPECT_EQ(realm_dragons().get(s), c.after[static_cast<std::size_t>(s)]) << "stage " << s;
        EXPECT_EQ(realm_goods().get(FOOD), c.food_left);
    }
}

TEST_F(Upkeep, HungrySoldiersDieAfterTheCavalryHasEaten) {
    realm_goods().set(FOOD, 50);
    set_units(KNIGHTS, 20, -1, 3);
    EXPECT_TRUE(army_food());
    EXPECT_EQ(units(KNIGHTS), 16);
    EXPECT_EQ(realm_goods().get(FOOD), 0);

    clear();
    realm_goods().set(FOOD, 100);
    set_units(HEAVY_CAVALRY, 10, -1, 8);  // eats 80 first
    set_units(KNIGHTS, 10, -1, 3);        // 20 left: 6 survive
    set_units(THIEVES, 10, -1, 0);        // eat nothing, never starve
    EXPECT_TRUE(army_food());
    EXPECT_EQ(units(HEAVY_CAVALRY), 10);
    EXPECT_EQ(units(KNIGHTS), 6);
    EXPECT_EQ(units(THIEVES), 10);

    clear();
    realm_goods().set(FOOD, 100);
    set_units(KNIGHTS, 20, -1, 5);
    EXPECT_FALSE(army_food());
    EXPECT_EQ(realm_goods().get(FOOD), 0);
}

}  // namespace
}  // namespace kesh
