// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "common/random.h"
#include "realm/commands.h"
#include "realm/mages.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "test_support.h"
#include "world/world.h"

namespace kesh {
namespace {

// Starts each test without people or goods, so that the stocks a test expects follow from what it
// sets itself. The loops run after the base set-up and so clear whatever stocks it gives;
// buildings, army, budgets and session stay as the base leaves them.
class Commands : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        for (Profession i : indices(PEOPLE_COUNT))
            realm_people().set(i, 0);
        for (Good i : indices(GOODS_COUNT))
            realm_goods().set(i, 0);
    }
    // Reads the row, changes two fields and writes it back, so that the costs a test has set
    // before survive.
    static void set_unit(UnitType u, Quantity count, Quantity busy = 0) {
        unit_row r = realm_army().get(u);
        r.count = count;
        r.busy = busy;
        realm_army().set(u, r);
    }
    // Everything not named here, the count and busy units among it, is zero. The last argument is
    // the number of places one unit takes; for ships they come out of the shipyard budget, not the
    // castle's.
    static unit_row unit_costs(std::int32_t people, std::int32_t weapons, std::int32_t gold,
                               std::int32_t wood, std::int32_t castle) {
        unit_row c{};
        c.power = 10;
        c.people = people;
        c.weapons = weapons;
        c.gold = gold;
        c.wood = wood;
        c.castle = castle;
        return c;
    }
};

// An order is carried out whole or refused whole: 6 out of 5 unemployed moves nobody, not the 5
// there are. An order for exactly the number there is succeeds.
TEST_F(Commands, AssignPeopleMovesTheOrderAmountOrNothing) {
    realm_people().set(UNEMPLOYED, 5);
    session().people_amount = 6;
    EXPECT_EQ(assign_people(FARMERS, session().people_amount), -1);
    EXPECT_EQ(realm_people().get(UNEMPLOYED), 5);
    EXPECT_EQ(realm_people().get(FARMERS), 0);
    session().people_amount = 5;
    EXPECT_EQ(assign_people(FARMERS, session().people_amount), 0);
    EXPECT_EQ(realm_people().get(UNEMPLOYED), 0);
    EXPECT_EQ(realm_people().get(FARMERS), 5);
    EXPECT_EQ(assign_people(UNEMPLOYED, session().people_amount), -1);  // not a profession
    EXPECT_EQ(assign_people(Profession{-1}, session().people_amount), -1);
}

TEST_F(Commands, TrainingIsOfferedForTheFreeWorkshopPlacesOnly) {
    realm_people().set(UNEMPLOYED, 5);
    // With nobody employed yet this makes three workshops, so 3 can be trained. 5 is within the
    // unemployed but over the places, and 6 is over both.
    realm_buildings().set_count(WORKSHOPS, realm_people().employed() + 3);
    EXPECT_TRUE(can_assign(FARMERS, 5));  // the command itself would train them all
    EXPECT_FALSE(can_train(FARMERS, 5));
    EXPECT_TRUE(can_train(FARMERS, 3));
    EXPECT_FALSE(can_train(FARMERS, 6));
}

// The number moved is the smaller of the free places and the unemployed, and never below 0: with 5
// workshops and 7 employed the difference is -2, which must not take people back out of work.
// Moving nobody still counts as success.
TEST_F(Commands, FillWorkshopsUpToTheFreePlaces) {
    struct Case {
        Quantity workshops, employed, unemployed, moved, left;
    } cases[] = {
        {10, 7, 5, 3, 2},  // free 3 < unemployed 5
        {10, 7, 2, 2, 0},  // all the unemployed
        {10, 7, 3, 3, 0},  // free equal to the unemployed
        {7, 7, 5, 0, 5},   // no free place
        {5, 7, 5, 0, 5},   // overfilled
    };
    for (const Case& c : cases) {
        // Labels a failure with the numbers of its case, 1005 for 10 workshops and 5 unemployed.
        SCOPED_TRACE(c.workshops * 100 + c.unemployed);
        realm_buildings().set_count(WORKSHOPS, c.workshops);
        realm_people().set(FARMERS, c.employed);
        // Millers moved by the case before count as employed and would take up places in this one.
        realm_people().set(MILLERS, 0);
        realm_people().set(UNEMPLOYED, c.unemployed);
        EXPECT_EQ(fill_workshops(MILLERS), 0);
        EXPECT_EQ(realm_people().get(MILLERS), c.moved);
        EXPECT_EQ(realm_people().get(UNEMPLOYED), c.left);
    }
}

TEST_F(Commands, BothPeopleCommandsRecountTheMages) {
    realm_people().set(UNEMPLOYED, 100);
    // -1 lies outside what a recount can give, so it shows whether one has happened.
    session().mage_success_estimate = -1;
    assign_people(FARMERS, session().people_amount);
    EXPECT_EQ(session().mage_success_estimate, -1);  // other professions do not recount
    EXPECT_EQ(assign_people(MAGES, session().people_amount), 0);
    // The recount makes 100 rolls of one draw each; the farmers before added none.
    EXPECT_EQ(rng_draw_count(), 100u);
    EXPECT_GE(session().mage_success_estimate, 0);
    session().mage_success_estimate = -1;
    realm_buildings().set_count(WORKSHOPS, 10);
    // Seeding also starts the count of draws again, which is why 100 and not 200 is expected
    // below.
    rng_seed(1);
    EXPECT_EQ(fill_workshops(MAGES), 0);
    EXPECT_EQ(rng_draw_count(), 100u);
    // The two orders above moved one farmer and one mage. They fill 2 of the 10 workshops, so 8
    // more mages join the first.
    EXPECT_EQ(realm_people().get(MAGES), 9);
    EXPECT_GE(session().mage_success_estimate, 0);
}

TEST_F(Commands, BuildPaysStoneWoodAndMasons) {
    // The costs are given in the order wood, stone, masons. Ten houses thus use up 100 wood, 100
    // stone and 10 masons exactly, and an order may empty a stock.
    realm_buildings().set_costs(HOUSES, 10, 10, 1);
    realm_buildings().set_count(HOUSES, 2);
    // Restores stocks and count alike, so each step below starts from 2 houses whatever the one
    // before did.
    auto prepare = [](Quantity masons) {
        realm_goods().set(WOOD, 100);
        realm_goods().set(STONE, 100);
        realm().masons_budget.set(masons);
        realm_buildings().set_count(HOUSES, 2);
    };
    prepare(10);
    session().build_amount = 10;
    EXPECT_EQ(build(HOUSES, session().build_amount), 0);
    EXPECT_EQ(realm_goods().get(WOOD), 0);
    EXPECT_EQ(realm_goods().get(STONE), 0);
    EXPECT_EQ(realm().masons_budget.get(), 0);
    EXPECT_EQ(realm_buildings().count(HOUSES), 12);

    prepare(10);
    session().build_amount = 11;  // one too many: nothing changes
    EXPECT_EQ(build(HOUSES, session().build_amount), -1);
    EXPECT_EQ(realm_goods().get(WOOD), 100);
    EXPECT_EQ(realm().masons_budget.get(), 10);
    EXPECT_EQ(realm_buildings().count(HOUSES), 2);

    session().build_amount = 1;
    // The order amount is 1, yet as many houses rise as the stocks allow. With 10 masons all three
    // stocks run out together; with 3 the masons run out first, and 30 wood is paid.
    for (Quantity masons : {Quantity{10}, Quantity{3}}) {
        prepare(masons);
        EXPECT_EQ(build_max(HOUSES, session().build_amount), 0);
        EXPECT_EQ(realm_buildings().count(HOUSES), 2 + masons);
        EXPECT_EQ(realm_goods().get(WOOD), 100 - 10 * masons);
    }
    prepare(0);  // n = 0 builds nothing and succeeds
    EXPECT_EQ(build_max(HOUSES, session().build_amount), 0);
    EXPECT_EQ(realm_buildings().count(HOUSES), 2);
}

TEST_F(Commands, BuildMaxWithoutAStoneOrWoodCost) {
    // The wood stock is 0 as well, so a cost of 0 must be left out of the limit and not divided
    // by. Stone decides: 20 / 4 = 5 lairs, which leaves 95 of the 100 masons.
    realm_buildings().set_costs(LAIRS, 0, 4, 1);
    realm_goods().set(STONE, 20);
    realm().masons_budget.set(100);
    EXPECT_EQ(build_max(LAIRS, session().build_amount), 0);
    EXPECT_EQ(realm_buildings().count(LAIRS), 5);
    EXPECT_EQ(realm().masons_budget.get(), 95);
    // A building that costs nothing at all (a damaged rules file) builds the order amount, once.
    realm_buildings().set_costs(DENS, 0, 0, 0);
    // With no cost there is nothing to run out, so the order amount is what bounds the building.
    session().build_amount = 4;
    EXPECT_EQ(build_max(DENS, session().build_amount), 0);
    EXPECT_EQ(realm_buildings().count(DENS), 4);
}

// The price grows with the level: level n takes 8n wood, 16n stone and 2n masons. An order for 50
// still adds one level, so the first takes 16 stone and leaves 84. build_max repeats this, pricing
// each level anew.
TEST_F(Commands, CastleRisesOneLevelAtATime) {
    realm_buildings().set_count(CASTLE, 0);
    realm_goods().set(WOOD, 100);
    realm_goods().set(STONE, 100);
    realm().masons_budget.set(100);
    session().build_amount = 50;
    EXPECT_EQ(build(CASTLE, session().build_amount), 0);
    EXPECT_EQ(realm_buildings().count(CASTLE), 1);
    EXPECT_EQ(realm_goods().get(STONE), 84);

    realm_buildings().set_count(CASTLE, 0);
    realm_goods().set(WOOD, 100);
    realm_goods().set(STONE, 100);
    realm().masons_budget.set(100);
    EXPECT_EQ(build_max(CASTLE, session().build_amount), 0);
    EXPECT_EQ(realm_buildings().count(CASTLE), 3);  // 8+16+24 wood, 16+32+48 stone, 2+4+6 masons
    EXPECT_EQ(realm_goods().get(WOOD), 52);
    EXPECT_EQ(realm_goods().get(STONE), 4);
    EXPECT_EQ(realm().masons_budget.get(), 88);
    // The row already holds the price of level 4. Its 64 stone against the 4 left is what stopped
    // the building, as wood and masons would still have sufficed.
    EXPECT_EQ(realm_buildings().get(CASTLE).stone, 64);

    // A damaged count whose next level costs nothing does not make the repetition endless.
    realm_buildings().set_count(CASTLE, -5);
    EXPECT_EQ(build_max(CASTLE, session().build_amount), 0);
}

// Each cost differs from the others for knights, except people and places, so a cost charged to
// the wrong stock shows. Ten knights take 10 people, 20 weapons, 30 gold, 40 wood and 10 castle
// places.
TEST_F(Commands, RecruitPaysEverythingAndTheRightBudget) {
    realm_army().set_costs(KNIGHTS, unit_costs(1, 2, 3, 4, 1));
    realm_army().set_costs(SHIPS, unit_costs(4, 0, 8, 16, 1));
    realm_people().set(UNEMPLOYED, 100);
    realm_goods().set(WEAPONS, 100);
    realm_goods().set(GOLD, 100);
    realm_goods().set(WOOD, 100);
    realm().castle_budget.set(10);
    realm().shipyard_budget.set(2);
    // One knight is already there and busy: recruits must be added to the count and leave the busy
    // ones alone.
    set_unit(KNIGHTS, 1, 1);

    session().army_amount = 10;
    EXPECT_EQ(recruit(KNIGHTS, session().army_amount), 0);
    EXPECT_EQ(realm_army().get(KNIGHTS).count, 11);
    EXPECT_EQ(realm_army().get(KNIGHTS).busy, 1);  // kept
    EXPECT_EQ(realm_people().get(UNEMPLOYED), 90);
    EXPECT_EQ(realm_goods().get(WEAPONS), 80);
    EXPECT_EQ(realm_goods().get(GOLD), 70);
    EXPECT_EQ(realm_goods().get(WOOD), 60);
    EXPECT_EQ(realm().castle_budget.get(), 0);
    // People, weapons, gold and wood would still pay for ten more; the empty castle budget alone
    // refuses them.
    EXPECT_EQ(recruit(KNIGHTS, session().army_amount), -1);  // no places left

    session().army_amount = 2;
    // Succeeds with the castle budget at 0, which shows that ships take their places from the
    // shipyard only.
    EXPECT_EQ(recruit(SHIPS, session().army_amount), 0);
    EXPECT_EQ(realm().shipyard_budget.get(), 0);
    EXPECT_EQ(realm().castle_budget.get(), 0);
    EXPECT_EQ(realm_army().get(SHIPS).count, 2);
    EXPECT_EQ(recruit(SHADOWS, session().army_amount), -1);  // shadows are never recruited

    // Too little of any one cost refuses the whole order.
    realm().castle_budget.set(10);
    // A knight costs 2 weapons, so one is too few even for a single recruit. The people and places
    // checked below must be untouched: 82 is the 90 left by the knights less 4 for each of two
    // ships.
    realm_goods().set(WEAPONS, 1);
    session().army_amount = 1;
    EXPECT_EQ(recruit(KNIGHTS, session().army_amount), -1);
    EXPECT_EQ(realm_people().get(UNEMPLOYED), 82);
    EXPECT_EQ(realm().castle_budget.get(), 10);
}

// A cost of 0 sets no limit, even where the stock is empty too. The thieves are bounded by 7
// people, not by 100 / 2 = 50, and take 14 places.
TEST_F(Commands, RecruitMaxIsLimitedOnlyByNonZeroCosts) {
    realm_army().set_costs(THIEVES, unit_costs(1, 0, 0, 0, 2));  // no weapons, gold or wood
    realm_people().set(UNEMPLOYED, 7);
    realm().castle_budget.set(100);
    EXPECT_EQ(recruit_max(THIEVES, session().army_amount), 0);
    EXPECT_EQ(realm_army().get(THIEVES).count, 7);
    EXPECT_EQ(realm().castle_budget.get(), 86);

    realm_army().set_costs(KNIGHTS, unit_costs(1, 1, 5, 0, 1));
    realm_people().set(UNEMPLOYED, 50);
    realm_goods().set(WEAPONS, 50);
    // Gold is the tightest: 24 / 5 = 4 knights, and the remainder of 4 stays.
    realm_goods().set(GOLD, 24);
    EXPECT_EQ(recruit_max(KNIGHTS, session().army_amount), 0);
    EXPECT_EQ(realm_army().get(KNIGHTS).count, 4);
    EXPECT_EQ(realm_goods().get(GOLD), 4);

    realm().castle_budget.set(0);
    EXPECT_EQ(recruit_max(KNIGHTS, session().army_amount), 0);  // n = 0: nothing, and still 0
    EXPECT_EQ(realm_army().get(KNIGHTS).count, 4);
}

// The army screen promises T/4 soldiers or T thieves for T training places; the shipped costs keep
// that promise for the places two castles give, and a ship takes one shipyard.
TEST_F(Commands, ShippedPlaceCostsKeepTheArmyScreensPromise) {
    // Two castles give 8 places in all, and the three ports with their shipwrights give three
    // shipyard places. No costs are set here, so those of the loaded rules are tested: 8 / 4 = 2
    // knights or 8 thieves.
    realm_buildings().set_count(CASTLE, 2);
    realm_buildings().set_count(PORTS, 3);
    realm_people().set(SHIPWRIGHTS, 3 * 32);
    struct Case {
        UnitType unit;
        Quantity recruited;
    } cases[] = {{KNIGHTS, 8 / 4}, {HEAVY_CAVALRY, 8 / 4}, {THIEVES, 8}, {SHIPS, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // The case before has spent its budget down to 0, so it is filled again for each unit.
        refill_budgets();
        ASSERT_EQ(realm().castle_budget.get(), 8);
        // People and goods are plentiful in every round, so that the places alone decide how many
        // are recruited.
        realm_people().set(UNEMPLOYED, 1000);
        for (Good g : {WEAPONS, GOLD, WOOD})
            realm_goods().set(g, 1000);
        EXPECT_EQ(recruit_max(c.unit, session().army_amount), 0);
        EXPECT_EQ(realm_army().get(c.unit).count, c.recruited);
        EXPECT_EQ(c.unit == SHIPS ? realm().shipyard_budget.get() : realm().castle_budget.get(), 0);
    }
}

TEST_F(Commands, HugeOrdersDoNotOverflow) {
    // The price of one house times the largest Quantity does not fit in a Quantity. The order must
    // be refused without that product being formed, as a wrapped one could pass for affordable.
    realm_buildings().set_costs(HOUSES, std::numeric_limits<std::int32_t>::max(), 1, 1);
    realm_goods().set(WOOD, kStockCap);
    realm_goods().set(STONE, kStockCap);
    realm().masons_budget.set(kStockCap);
    session().build_amount = std::numeric_limits<Quantity>::max();
    EXPECT_EQ(build(HOUSES, session().build_amount), -1);
    realm_army().set_costs(KNIGHTS, unit_costs(std::numeric_limits<std::int32_t>::max(), 0, 0, 0, 1));
    session().army_amount = std::numeric_limits<Quantity>::max();
    // Enough places even for this order, so that the cost in people is what has to refuse it.
    realm().castle_budget.set(std::numeric_limits<Quantity>::max());
    EXPECT_EQ(recruit(KNIGHTS, session().army_amount), -1);
}

// The result reports success and not the new state: it is 0 both when growth is switched on and
// when it is switched off.
TEST_F(Commands, DragonGrowthSwitch) {
    EXPECT_FALSE(realm().dragon_growth_enabled);
    EXPECT_EQ(toggle_dragon_growth(), 0);
    EXPECT_TRUE(realm().dragon_growth_enabled);
    EXPECT_EQ(toggle_dragon_growth(), 0);
    EXPECT_FALSE(realm().dragon_growth_enabled);
}

TEST_F(Commands, MagesRoll) {
    // No mages among people: never; neither mages nor people: never, and no division by zero.
    realm_people().set(UNEMPLOYED, 10);
    // 0 is the lowest draw and passes at any real chance, so failing with it shows that the chance
    // is nil.
    rng_script({0});
    EXPECT_FALSE(mages_roll());
    realm_people().set(UNEMPLOYED, 0);
    rng_script({0});
    EXPECT_FALSE(mages_roll());
    // One mage alone: c = 2048 / 21.48 = 95.3, so 95 succeeds and 96 fails.
    realm_people().set(MAGES, 1);
    // A roll succeeds when the draw is below the chance, so these two draws bracket 95.3 from
    // either side.
    rng_script({95, 96});
    EXPECT_TRUE(mages_roll());
    EXPECT_FALSE(mages_roll());
    // One mage in a hundred: c = 16.9987.
    realm_people().set(UNEMPLOYED, 99);
    // The chance depends on the mages' share of all people: 99 unemployed beside the same one mage
    // bring it down from 95.3 to just under 17.
    rng_script({16, 17});
    EXPECT_TRUE(mages_roll());
    EXPECT_FALSE(mages_roll());

    realm_people().set(MAGES, 0);
    // Without mages the rolls all fail, and the estimate is 0 rather than left unset.
    recount_mages();
    EXPECT_EQ(session().mage_success_estimate, 0);
    // Back to one mage alone, with a chance of 95.3, so that a draw of 10 succeeds and one of 99
    // fails.
    realm_people().set(MAGES, 1);
    realm_people().set(UNEMPLOYED, 0);
    // One draw for each of the 100 rolls. Two fail, the very first among them, and the estimate is
    // the number that succeed: 100 - 2 = 98.
    std::vector<int> draws(100, 10);
    draws[0] = draws[50] = 99;
    rng_script(draws);
    recount_mages();
    EXPECT_EQ(session().mage_success_estimate, 98);
}

}  // namespace
}  // namespace kesh
