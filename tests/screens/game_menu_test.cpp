// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu: overlay stages, the food and gold warnings, the entries and the end-turn circle.
#include <algorithm>
#include <string>
#include <vector>

#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "world/world.h"

namespace kesh::testing {
namespace {

class GameMenuTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        realm().player_name.set("Karel");
        realm().realm_name.set("Kesh");
        new_game();
        enter(GAME_MENU);
    }
    // Soldiers that eat one food and draw one gold each, so the needs are set by their number.
    static void soldiers(Quantity n) {
        unit_row costs = realm_army().get(KNIGHTS);
        costs.people = 1;
        costs.mercenary = 1;
        realm_army().set_costs(KNIGHTS, costs);
        for (UnitType u : indices(UNIT_COUNT)) {
            unit_row row = realm_army().get(u);
            row.count = u == KNIGHTS ? n : 0;
            realm_army().set(u, row);
        }
        for (int s = 0; s < kDragonStages; ++s)
            realm_dragons().set(s, s == 0 ? 1 : 0);  // eggs eat nothing
    }
    // The colour class of the number of goods slot i: 255 or 128 when a pixel of that red is drawn, else 0.
    int goods_red(int i) {
        redraw();
        const int L16 = TTF_FontLineSkip(assets().font_small);
        const int c = i % 6, g = (17 - i) / 6;
        const int x = c * 128 + 40, y = 512 - 2 * L16 * (g + 1);
        if (has_colour(x, y, 88, L16, kHoverRed)) return 255;
        if (has_colour(x, y, 88, L16, kIdleRed)) return 128;
        return 0;
    }
};

TEST_F(GameMenuTest, OverlayStages) {
    struct Case {
        int type;
        Quantity count;
        int stage;
    } cases[] = {
        {HOUSES, 1, 0},
        {WORKSHOPS, 1, 0},
        {HOUSES, 2, 1},
        {HOUSES, 128, 1},
        {HOUSES, 129, 2},
        {HOUSES, 1000, 7},
        {WORKSHOPS, 2048, 1},
        {WORKSHOPS, 2049, 2},
        {CASTLE, 0, 0},
        {CASTLE, 1, 1},
        {CASTLE, 2, 1},
        {CASTLE, 3, 2},
        {CASTLE, 13, 7},
        {CASTLE, 1000000, 7},
        {TOWERS, 0, 0},
        {TOWERS, 8, 1},
        {TOWERS, 9, 2},
        {LAIRS, 1, 1},
        {DENS, 7, 7},
        // A damaged savegame's negative count must not reach below the first picture.
        {CASTLE, -5, 0},
        {DENS, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overlay_stage(c.type, c.count), c.stage) << "type " << c.type << " count " << c.count;
}

TEST_F(GameMenuTest, EntriesAndTheEndTurnCircleInOrder) {
    ASSERT_EQ(redraw(), 0);
    const auto rs = regions();
    namespace R = game_menu_regions;
    ASSERT_EQ(rs.size(), static_cast<std::size_t>(R::COUNT));
    const int L32 = TTF_FontLineSkip(assets().font_large);
    EXPECT_EQ(rs[R::TO_MAIN_MENU].y, 0);
    for (int i = R::TO_BUILDINGS; i <= R::TO_ACTIONS; ++i)
        EXPECT_EQ(rs[static_cast<std::size_t>(i)].y, (i + 2) * L32) << i;
    EXPECT_EQ(rs[R::TO_MAIN_MENU].x + rs[R::TO_MAIN_MENU].w, 768 - 16);
    const int bw = assets().age->w, bh = assets().age->h;
    const click_region& end_turn = rs[R::END_TURN];
    EXPECT_EQ(end_turn.h, -1);
    EXPECT_EQ(end_turn.w, 64);
    EXPECT_EQ(end_turn.x, 768 - bw + bw / 2);
    EXPECT_EQ(end_turn.y, 512 - bh - 96 + bh / 2);
    // The chronicle, registered last, under the way out to the main menu and a row apart from "Budovy".
    const click_region& chronicle = rs[R::TO_CHRONICLE];
    EXPECT_EQ(chronicle.y, L32);
    EXPECT_EQ(chronicle.x + chronicle.w, 768 - 16);

    const struct {
        int region;
        screen_id screen;
    } targets[] = {{R::TO_MAIN_MENU, MAIN_MENU}, {R::TO_BUILDINGS, BUILDINGS}, {R::TO_PEOPLE, PEOPLE},
                   {R::TO_ARMY, ARMY},           {R::TO_ACTIONS, ACTIONS},     {R::COUNSEL, COUNSEL}};
    for (const auto& t : targets) {
        enter(GAME_MENU);
        redraw();
        press_region(t.region);
        EXPECT_EQ(input().current_screen, t.screen) << t.region;
    }
}

TEST_F(GameMenuTest, FoodWarning) {
    for (Profession p : {FARMERS, MILLERS, BAKERS})
        realm_people().set(p, 10);
    realm_goods().set(FOOD, 0);
    soldiers(10);
    EXPECT_EQ(goods_red(FOOD), 0);
    soldiers(11);
    EXPECT_EQ(goods_red(FOOD), 255);
    // The stock makes up for a short production: the milder warning.
    realm_goods().set(FOOD, 1);
    EXPECT_EQ(goods_red(FOOD), 128);
    EXPECT_EQ(goods_red(FISH), 0);
}

TEST_F(GameMenuTest, GoldWarningLooksAtTheStockAlone) {
    for (Profession p : {GOLD_DIGGERS, ALCHEMISTS, GOLDSMITHS})
        realm_people().set(p, 7);  // 112 gold
    soldiers(10);
    realm_goods().set(GOLD, 5);
    EXPECT_EQ(goods_red(GOLD), 255);
    realm_goods().set(GOLD, 10);
    EXPECT_EQ(goods_red(GOLD), 0);
    realm_people().set(GOLDSMITHS, 0);
    EXPECT_EQ(goods_red(GOLD), 128);
}

TEST_F(GameMenuTest, HoverSwapsThePictureAndTheCircleEndsTheTurn) {
    redraw();
    const click_region c = regions()[game_menu_regions::END_TURN];
    auto snapshot = [&] {
        std::vector<SDL_Color> px;
        for (int d = -60; d <= 60; d += 5)
            px.push_back(pixel(c.x + d, c.y + d / 2));
        return px;
    };
    const auto idle = snapshot();
    hover_region(game_menu_regions::END_TURN);
    const auto lit = snapshot();
    bool differs = false;
    for (std::size_t i = 0; i < idle.size(); ++i)
        differs = differs || idle[i].r != lit[i].r || idle[i].g != lit[i].g || idle[i].b != lit[i].b;
    EXPECT_TRUE(differs) << "the hover picture is not drawn";

    // A corner of the picture lies outside the circle: nothing happens.
    const Quantity turn = realm().turn;
    press(768 - assets().age->w + 2, c.y - 62);
    EXPECT_EQ(realm().turn, turn);
    EXPECT_EQ(input().current_screen, GAME_MENU);
    // Just inside the radius the turn ends.
    session().show_home_news = false;
    session().show_action_news = false;
    EXPECT_EQ(press(c.x, c.y + 63), 0);
    EXPECT_EQ(realm().turn, turn + 1);
    EXPECT_EQ(input().current_screen, GAME_MENU);
}

TEST_F(GameMenuTest, EndTurnGoesToTheNewsTheSettingsAsk) {
    struct Case {
        bool home, action;
        screen_id screen;
    } cases[] = {{false, false, GAME_MENU},
                 {false, true, ACTION_NEWS},
                 {true, false, HOME_NEWS},
                 {true, true, HOME_NEWS}};
    for (const Case& c : cases) {
        session().show_home_news = c.home;
        session().show_action_news = c.action;
        enter(GAME_MENU);
        redraw();
        EXPECT_EQ(press_region(game_menu_regions::END_TURN), 0);
        EXPECT_EQ(input().current_screen, c.screen) << c.home << c.action;
    }
}

// The line under the names counts the peace down to the turn whose computation brings the enemy.
TEST_F(GameMenuTest, TheTurnLineCountsThePeaceDown) {
    session().show_home_news = false;
    session().show_action_news = false;
    struct Case {
        Quantity turn;
        const char* line;
    } cases[] = {
        {1, "Tah 1, mír potrvá ještě 63 tahů"},
        {60, "Tah 60, mír potrvá ještě 4 tahy"},
        {63, "Tah 63, mír potrvá ještě 1 tah"},
        {64, "Tah 64, tímto tahem končí mír"},
    };
    for (const Case& c : cases) {
        new_game();
        realm().turn = c.turn;
        EXPECT_EQ(game_menu_turn_line(), c.line);
        enter(GAME_MENU);
        redraw();
        press_region(game_menu_regions::END_TURN);
        // The turns it counted were peaceful; the one it named last was not.
        EXPECT_EQ(realm().peace, c.turn < 64) << c.turn;
    }
    EXPECT_EQ(game_menu_turn_line(), "Tah 65");  // after the peace: the turn alone
}

// A savegame may hold any turn; the line is computed and drawn for each without overflowing.
TEST_F(GameMenuTest, TheTurnLineForEveryTurnASavegameMayHold) {
    struct Case {
        Quantity turn;
        const char* line;
    } cases[] = {
        {INT64_MIN, "Tah -9223372036854775808, mír potrvá ještě 9223372036854775807 tahů"},
        {INT64_MIN + 64, "Tah -9223372036854775744, mír potrvá ještě 9223372036854775807 tahů"},
        {-1, "Tah -1, mír potrvá ještě 65 tahů"},
        {INT64_MAX, "Tah 9223372036854775807, tímto tahem končí mír"},
    };
    for (const Case& c : cases) {
        new_game();
        realm().turn = c.turn;
        EXPECT_EQ(game_menu_turn_line(), c.line);
        enter(GAME_MENU);
        redraw();
    }
}

std::vector<std::string> g_menu_texts;
void collect_menu_text(Drawn kind, SDL_Surface*, int, int, TTF_Font*, std::string_view utf8) {
    if (kind == Drawn::text) g_menu_texts.emplace_back(utf8);
}

// The warning says which file failed: the savegame, or only its per-turn copy.
TEST_F(GameMenuTest, AFailedSaveSaysWhichFileFailed) {
    struct Case {
        bool save, copy;
        const char* warning;
    } cases[] = {
        {true, false, "Hru se nepodařilo uložit!"},
        {false, true, "Kopii tahu se nepodařilo uložit!"},
        {false, false, nullptr},
    };
    for (const Case& c : cases) {
        new_game();
        session().save_failed = c.save;
        session().copy_failed = c.copy;
        enter(GAME_MENU);
        g_menu_texts.clear();
        set_draw_observer(&collect_menu_text);
        redraw();
        set_draw_observer(nullptr);
        int warnings = 0;
        for (const std::string& t : g_menu_texts)
            warnings += t.find("nepodařilo") != std::string::npos;
        EXPECT_EQ(warnings, c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_NE(std::find(g_menu_texts.begin(), g_menu_texts.end(), c.warning), g_menu_texts.end())
                << c.warning;
        }
    }
}

TEST_F(GameMenuTest, ARealmWithoutDragonsEndsTheGame) {
    for (int s = 0; s < kDragonStages; ++s)
        realm_dragons().set(s, 0);
    redraw();
    EXPECT_EQ(press_region(game_menu_regions::END_TURN), 0);
    // The news of the last turn first, then the end of the game.
    EXPECT_EQ(input().current_screen, HOME_NEWS);
    EXPECT_TRUE(session().game_in_progress);
    redraw();
    press_region(home_news_regions::NEXT);
    EXPECT_EQ(input().current_screen, ACTION_NEWS);
    redraw();
    press_region(action_news_regions::NEXT);
    EXPECT_EQ(input().current_screen, END_OF_GAME);
    EXPECT_FALSE(session().victory_flag);
    EXPECT_FALSE(session().game_in_progress);
}

// With the news off, or left with Esc, the last turn still ends at the end of the game.
TEST_F(GameMenuTest, TheLastTurnsNewsLeadToTheEnd) {
    for (bool home : {false, true}) {
        SCOPED_TRACE(home);
        new_game();
        session().show_home_news = home;
        session().show_action_news = false;
        for (int s = 0; s < kDragonStages; ++s)
            realm_dragons().set(s, 0);
        enter(GAME_MENU);
        redraw();
        press_region(game_menu_regions::END_TURN);
        EXPECT_EQ(input().current_screen, home ? HOME_NEWS : END_OF_GAME);
        if (home) {
            redraw();
            key(SDLK_ESCAPE);
            EXPECT_EQ(input().current_screen, END_OF_GAME);
        }
        // A game after it goes back to the game menu from its news.
        new_game();
        session().show_home_news = true;
        enter(GAME_MENU);
        redraw();
        press_region(game_menu_regions::END_TURN);
        redraw();
        key(SDLK_ESCAPE);
        EXPECT_EQ(input().current_screen, GAME_MENU);
    }
}

}  // namespace
}  // namespace kesh::testing
