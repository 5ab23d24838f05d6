// SPDX-License-Identifier: GPL-3.0-or-later
// Every region a screen shows can be pressed without ending the program: a screen offers a command only
// while the command would be carried out, so no press in the state the screen was drawn in may return
// -1. Checked over many random realms, each reached the way the program reaches a game (a new game),
// then stirred.
#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/screens.h"
#include "world/world.h"

namespace kesh::testing {
namespace {

// Each screen with the number of regions it names. The main menu comes last: its new game and its
// loading replace the realm.
struct Screen {
    screen_id id;
    int regions;
};
constexpr auto kScreens = std::to_array<Screen>({
    {GAME_MENU, game_menu_regions::COUNT},
    {BUILDINGS, buildings_regions::COUNT},
    {PEOPLE, people_regions::COUNT},
    {ARMY, army_regions::COUNT},
    {ACTIONS, actions_regions::COUNT},
    {HOME_NEWS, home_news_regions::COUNT},
    {ACTION_NEWS, action_news_regions::COUNT},
    {SETTINGS, settings_regions::COUNT},
    {NEW_GAME_PARAMETERS, parameters_regions::COUNT},
    {MANUAL, manual_regions::COUNT},
    {ABOUT, about_regions::COUNT},
    {HALL_OF_FAME, hall_of_fame_regions::COUNT},
    {END_OF_GAME, end_of_game_regions::COUNT},
    {CHRONICLE, chronicle_regions::COUNT},
    {COUNSEL, counsel_regions::COUNT},
    {PLAYER_NAME_ENTRY, name_screen_regions::COUNT},
    {REALM_NAME_ENTRY, name_screen_regions::COUNT},
    {MAIN_MENU, main_menu_regions::COUNT},
});
static_assert(kScreens.size() == 18);  // every id but 13

class PressEveryButton : public ScreenTest {
  protected:
    std::mt19937_64 gen_;

    // Mostly small numbers, sometimes none, sometimes huge ones.
    Quantity some(Quantity small) {
        switch (std::uniform_int_distribution<int>(0, 9)(gen_)) {
            case 0:
                return 0;
            case 1:
                return std::uniform_int_distribution<Quantity>(0, kAmountMax * 64)(gen_);
            default:
                return std::uniform_int_distribution<Quantity>(0, small)(gen_);
        }
    }
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(gen_) == 1; }

    void random_realm(unsigned seed) {
        gen_.seed(seed);
        Session& s = session();
        NewGameParameters& p = s.params;
        for (std::int32_t* v :
             {&p.egg_difficulty, &p.resource_difficulty, &p.enemy_speed, &p.enemy_resources})
            *v = std::uniform_int_distribution<std::int32_t>(0, 7)(gen_);
        realm().player_name.set("Hrac" + std::to_string(seed));
        realm().realm_name.set("Kraj");
        new_game();

        Realm& r = realm();
        for (Profession i : indices(PEOPLE_COUNT))
            r.people.set(i, some(60));
        for (Good i : indices(GOODS_COUNT))
            r.goods.set(i, some(400));
        for (BuildingType b : indices(BUILDING_COUNT))
            r.buildings.set_count(b, b == CASTLE ? some(12) : some(300));
        for (UnitType u : indices(UNIT_COUNT)) {
            unit_row row = r.army.get(u);
            row.count = some(50);
            // Sometimes more busy than count, as an edited savegame restores it.
            row.busy = std::uniform_int_distribution<Quantity>(0, row.count + (coin() ? 0 : some(3)))(gen_);
            r.army.set(u, row);
        }
        for (int d = 0; d < kDragonStages; ++d)
            r.dragons.set(d, static_cast<std::int32_t>(some(3) % 8));
        // Workshops about as many as the employed, so that free places come and go.
        r.buildings.set_count(WORKSHOPS,
                              std::max<Quantity>(0, sat_add(r.people.employed(), some(100) - some(40))));
        r.masons_budget.set(some(100));
        r.castle_budget.set(some(100));
        r.shipyard_budget.set(some(20));
        r.dragon_growth_enabled = coin();

        constexpr auto kSteps = std::to_array<std::int32_t>({2, 4, 10, 100});
        for (Quantity* a : {&s.build_amount, &s.people_amount, &s.army_amount, &s.action_amount})
            *a = 1 + some(40) % kAmountMax;
        for (std::int32_t* step : {&s.build_step, &s.people_step, &s.army_step, &s.action_step})
            *step = kSteps[std::uniform_int_distribution<std::size_t>(0, 3)(gen_)];
        s.show_home_news = coin();
        s.show_action_news = coin();
        s.victory_flag = coin();
    }

    // Draws the screen once, then presses each region it shows, each from the state it was drawn in.
    void press_all(const Screen& screen, unsigned seed) {
        const Realm realm_drawn = realm();
        const Session session_drawn = session();
        enter(screen.id);
        ASSERT_EQ(redraw(), 0);
        const click_region_table table = input().table;
        ASSERT_LE(table.count, screen.regions) << "screen " << screen.id;
        for (int i = 0; i < table.count; ++i) {
            const click_region& r = table.regions[static_cast<std::size_t>(i)];
            if (r.x == -2 && r.y == -2 && r.h == -2 && r.w == -2) continue;  // hidden
            realm() = realm_drawn;
            session() = session_drawn;
            enter(screen.id);
            input().table = table;
            EXPECT_NE(press_region(i), -1)
                << "realm " << seed << ", screen " << screen.id << ", region " << i;
        }
        realm() = realm_drawn;
        session() = session_drawn;
    }
};

TEST_F(PressEveryButton, NoShownRegionEndsTheProgram) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        random_realm(seed);
        for (const Screen& screen : kScreens)
            press_all(screen, seed);
        if (HasFailure()) break;  // one realm's report is enough
    }
}

}  // namespace
}  // namespace kesh::testing
