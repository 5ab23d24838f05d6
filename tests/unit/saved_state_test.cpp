// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "conflict/enemy.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "storage/savegame.h"
#include "test_support.h"

namespace kesh {
namespace {

class SavedRecord : public RulesFixture {
  protected:
    // A game in full swing: every group of slots holds values of its own.
    static void play_some() {
        Realm& r = realm();
        for (int s = 0; s < kDragonStages; ++s)
            r.dragons.set(s, s + 1);
        r.spell_flags = {true, false, true, false};
        for (UnitType u : indices(UNIT_COUNT)) {
            unit_row row = r.army.get(u);
            row.count = 100 + u;
            row.busy = u;
            r.army.set(u, row);
        }
        for (BuildingType b : indices(BUILDING_COUNT))
            r.buildings.set_count(b, 10 + b);
        for (Profession i : indices(PEOPLE_COUNT))
            r.people.set(i, 1000 + i);
        for (Good i : indices(GOODS_COUNT))
            r.goods.set(i, 5000 + i);
        r.islands.set(2, island_row{2, 77, 1.5, 1.25});
        r.turn = 70;
        r.morale.set(-300);
        r.enemy_speed = 5;
        r.peace = false;
        enemy_new_game(5, 2);
        enemy_realm().set_rider_share(0.25);
        enemy_realm().set_resource_weight(4, 77);
        enemy_fleet().set_ship_strength(1.75);
        r.masons_budget.set(12);
        r.castle_budget.set(8);
        r.shipyard_budget.set(3);
        r.dragon_growth_enabled = true;
        Session& s = session();
        s.build_amount = 300;
        s.build_step = 100;
        s.people_amount = 16;
        s.people_step = 4;
        s.army_amount = 1000;
        s.army_step = 10;
        s.action_amount = 2;
        s.action_step = 2;
        s.show_home_news = false;
        s.home_news_font = 1;
        s.show_action_news = true;
        s.action_news_font = 1;
        s.mage_success_estimate = 42;
        s.overall_difficulty = 6;
    }
};

TEST_F(SavedRecord, RestoreThenFlattenReproducesTheRecord) {
    play_some();
    flatten_state();
    const SavedState saved = saved_state();
    EXPECT_EQ(saved[76], 70);
    EXPECT_EQ(saved[79], 0);       // peace over
    EXPECT_EQ(saved[87], 2500);    // the rider share times 10000
    EXPECT_EQ(saved[108], 17500);  // the ship strength times 10000
    EXPECT_EQ(saved[109], 300);
    EXPECT_EQ(saved[126], 0);

    // Back to a fresh program, then load the record.
    SetUp();
    saved_state() = saved;
    saved_state()[126] = 99;  // the reserved slot is ignored
    restore_state();
    EXPECT_EQ(realm_islands().get(2).state, 2);
    EXPECT_EQ(realm_islands().get(2).strength, 32);               // only the state is saved
    EXPECT_EQ(realm_buildings().get(CASTLE).wood, (12 + 1) * 8);  // the castle's cost follows its count
    EXPECT_FALSE(realm().peace);
    EXPECT_DOUBLE_EQ(enemy_realm().rider_share(), 0.25);
    flatten_state();
    EXPECT_EQ(saved_state(), saved);
}

TEST_F(SavedRecord, RestoreKeepsWhatTheRecordCannotSoundlyGive) {
    flatten_state();
    SavedState bad = saved_state();
    Session& s = session();
    s.build_amount = 7;
    s.people_step = 4;
    s.show_home_news = false;
    s.home_news_font = 1;
    s.show_action_news = false;
    s.action_news_font = 1;

    bad[109] = 0;  // amounts of 0 or below are ignored
    bad[111] = -5;
    bad[112] = 0;  // so are steps of 0 or below
    bad[114] = -2;
    bad[116] = (std::int64_t{1} << 32);  // a step beyond 32 bits would wrap to 0
    for (int i = 121; i <= 124; ++i)
        bad[static_cast<std::size_t>(i)] = -1;
    bad[117] = -7;   // a negative budget is stored as 0
    bad[77] = 5000;  // morale outside its range is kept as it stands
    bad[12] = 3;     // busy above the count is kept as well
    bad[17] = 9;
    bad[0] = (std::int64_t{1} << 32) + 3;  // dragons take the low 32 bits
    saved_state() = bad;
    restore_state();

    EXPECT_EQ(s.build_amount, 7);
    EXPECT_EQ(s.people_amount, 1);
    EXPECT_EQ(s.people_step, 4);
    EXPECT_EQ(s.army_step, 2);
    EXPECT_EQ(s.action_step, 2);
    EXPECT_FALSE(s.show_home_news);
    EXPECT_EQ(s.home_news_font, 1);
    EXPECT_FALSE(s.show_action_news);
    EXPECT_EQ(s.action_news_font, 1);
    EXPECT_EQ(realm().masons_budget.get(), 0);
    EXPECT_EQ(realm().morale.get(), 5000);
    EXPECT_EQ(realm_army().get(KNIGHTS).count, 3);
    EXPECT_EQ(realm_army().get(KNIGHTS).busy, 9);
    EXPECT_EQ(realm_dragons().get(0), 3);
}

TEST_F(SavedRecord, NewsSettingsOfZeroAreTaken) {
    flatten_state();
    SavedState rec = saved_state();
    rec[121] = 0;
    rec[122] = 0;
    rec[123] = 7;  // any value above 0 switches the news on
    session().home_news_font = 1;
    session().show_action_news = false;
    saved_state() = rec;
    restore_state();
    EXPECT_FALSE(session().show_home_news);
    EXPECT_EQ(session().home_news_font, 0);
    EXPECT_TRUE(session().show_action_news);
}

}  // namespace
}  // namespace kesh
