// SPDX-License-Identifier: GPL-3.0-or-later
// Click regions, hit testing and the dispatch of presses, movements and keys.
#include <type_traits>

#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "shell/input.h"
#include "shell/screens.h"

namespace kesh::testing {
namespace {

using InputTest = ScreenTest;

// Screens are entered by their own id: a unit, a building or a bare number is no screen.
static_assert(std::is_invocable_v<decltype(&enter_screen), screen_id>);
static_assert(!std::is_invocable_v<decltype(&enter_screen), UnitType>);  // enter_screen(KNIGHTS)
static_assert(!std::is_invocable_v<decltype(&enter_screen), BuildingType>);
static_assert(!std::is_invocable_v<decltype(&enter_screen), int>);

TEST_F(InputTest, HitTestRectanglesCirclesAndPlaceholders) {
    input().table.count = 0;
    ASSERT_EQ(add_click_region(10, 20, 30, 40), 0);    // x 10..50, y 20..50
    ASSERT_EQ(add_click_region(30, 30, 40, 40), 0);    // overlaps the first
    ASSERT_EQ(add_click_region(200, 200, -1, 64), 0);  // circle, radius 64
    ASSERT_EQ(add_placeholder_region(), 0);
    ASSERT_EQ(add_click_region(-1, 0, 500, 500), 0);  // x = -1: never a rectangle
    struct Case {
        int x, y, region;
    } cases[] = {
        {11, 21, 0},   {49, 49, 0},   {10, 30, -1},   {50, 25, -1},
        {20, 20, -1},  {20, 50, -1},  {40, 40, 0},  // both: the first registered wins
        {60, 60, 1},   {70, 60, -1},                // x + w of the second is 70: its border
        {200, 200, 2}, {263, 200, 2}, {264, 200, -1}, {200, 136, -1},
        {245, 245, 2}, {-2, -2, -1},  {0, 100, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit_test(c.x, c.y), c.region) << c.x << "," << c.y;
}

TEST_F(InputTest, TableHoldsAtMost128Regions) {
    input().table.count = 0;
    for (int i = 0; i < kMaxRegions; ++i)
        ASSERT_EQ(add_click_region(i, 0, 1, 1), 0);
    EXPECT_EQ(add_click_region(0, 0, 10, 10), -1);
    EXPECT_EQ(input().table.count, kMaxRegions);
}

std::int32_t g_calls = 0;
std::int32_t counting_handler() {
    ++g_calls;
    return 7;
}

TEST_F(InputTest, AnyButtonPressRunsTheHandlerUnderThePointer) {
    enter(MANUAL);
    input().slots[0] = &counting_handler;
    input().table.count = 0;
    add_click_region(100, 100, 50, 50);
    g_calls = 0;
    for (Uint8 b :
         {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT, SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        EXPECT_EQ(press(120, 120, b), 7);
    }
    EXPECT_EQ(g_calls, 5);
    EXPECT_EQ(press(100, 120), 0);  // the border
    EXPECT_EQ(input().clicked_region, -1);
    EXPECT_EQ(g_calls, 5);
    // Movement and release only move the highlight.
    move(120, 120);
    EXPECT_EQ(input().hover_region, 0);
    release(10, 10);
    EXPECT_EQ(input().hover_region, -1);
    EXPECT_EQ(g_calls, 5);
}

TEST_F(InputTest, EnteringAScreenForgetsHoverAndBindings) {
    enter(MAIN_MENU);
    redraw();
    hover_region(main_menu_regions::HALL_OF_FAME);
    EXPECT_EQ(input().hover_region, main_menu_regions::HALL_OF_FAME);
    enter(MANUAL);
    EXPECT_EQ(input().hover_region, -1);
    EXPECT_EQ(input().clicked_region, -1);
    EXPECT_EQ(input().slots[5](), 0);  // no-op now
    EXPECT_EQ(input().current_screen, MANUAL);
}

TEST_F(InputTest, NumberEntryTypesTheAmountAndThePressEndsIt) {
    enter(BUILDINGS);
    Session& s = session();
    s.build_amount = 5;
    start_number_entry();
    EXPECT_TRUE(input().number_entry_active);
    EXPECT_EQ(s.build_amount, 0);
    key(SDLK_1, '1');
    key(SDLK_2, '2');
    key(SDLK_3, '3');
    EXPECT_EQ(s.build_amount, 123);
    key(SDLK_KP4, '4');  // the keypad does not type
    key(SDLK_a, 'a');
    EXPECT_EQ(s.build_amount, 123);
    key(SDLK_BACKSPACE, 8);
    EXPECT_EQ(s.build_amount, 12);

    // The press ends the entry and runs nothing, even over a button.
    input().slots[0] = &counting_handler;
    input().table.count = 0;
    add_click_region(0, 0, 100, 100);
    g_calls = 0;
    EXPECT_EQ(press(50, 50), 0);
    EXPECT_EQ(g_calls, 0);
    EXPECT_FALSE(input().number_entry_active);
    EXPECT_EQ(s.build_amount, 12);
    key(SDLK_5, '5');  // no entry any more
    EXPECT_EQ(s.build_amount, 12);
    EXPECT_EQ(press(50, 50), 7);
    EXPECT_EQ(g_calls, 1);
}

TEST_F(InputTest, NumberEntryLimits) {
    Session& s = session();
    enter(ARMY);
    start_number_entry();
    key(SDLK_BACKSPACE, 8);
    EXPECT_EQ(s.army_amount, 0);
    press(700, 500);
    EXPECT_EQ(s.army_amount, 1);  // an empty entry becomes 1

    enter(ACTIONS);
    start_number_entry();
    for (SDLKey k : {SDLK_9, SDLK_9, SDLK_9, SDLK_9, SDLK_9, SDLK_9, SDLK_9, SDLK_9, SDLK_9, SDLK_9, SDLK_9})
        key(k);
    EXPECT_EQ(s.action_amount, kAmountMax);

    // The entry belongs to the screen's own amount; other screens type nothing.
    enter(PEOPLE);
    start_number_entry();
    key(SDLK_4);
    EXPECT_EQ(s.people_amount, 4);
    EXPECT_EQ(s.build_amount, 1);
    enter(SETTINGS);
    EXPECT_FALSE(input().number_entry_active);
}

TEST_F(InputTest, MultiplyAndDivideStayWithinOneAndTheCap) {
    Session& s = session();
    enter(BUILDINGS);
    struct Case {
        std::int32_t step;
        Quantity before;
        Quantity multiplied;
        Quantity divided;
    } cases[] = {
        {2, 3, 6, 1},
        {100, 3, 300, 1},
        {100, 300, 30000, 3},
        {100, 1, 100, 1},
        {10, 33554431, kAmountMax, 3355443},
        {4, kAmountMax, kAmountMax, 8388608},
        {0, 5, 1, 5},  // a damaged step from a savegame: no division by it
    };
    for (const Case& c : cases) {
        s.build_step = c.step;
        s.build_amount = c.before;
        multiply_amount();
        EXPECT_EQ(s.build_amount, c.multiplied) << c.step << " x " << c.before;
        s.build_amount = c.before;
        divide_amount();
        EXPECT_EQ(s.build_amount, c.divided) << c.before << " / " << c.step;
    }
}

TEST_F(InputTest, ARegionOutOfItsScreensOrderIsRefusedAndCounted) {
    input().table.count = 0;
    ASSERT_EQ(register_region(0, 10, 10, 10, 10), 0);
    EXPECT_EQ(register_region(2, 50, 50, 10, 10), -1);  // region 1 skipped
    EXPECT_EQ(register_region(0, 50, 50, 10, 10), -1);  // region 0 again
    EXPECT_EQ(input().table.count, 1);
    EXPECT_EQ(input().region_faults, 2);
    EXPECT_EQ(register_placeholder(1), 0);
    EXPECT_EQ(register_region(2, 50, 50, 10, 10), 0);
    EXPECT_EQ(hit_test(55, 55), 2);
    input().region_faults = 0;  // seen
}

TEST_F(InputTest, EnteringAScreenSwitchesTheKeysCharactersOnlyForTheNames) {
    struct Case {
        screen_id screen;
        int unicode;
    } cases[] = {
        {PLAYER_NAME_ENTRY, 1}, {MAIN_MENU, 0}, {REALM_NAME_ENTRY, 1}, {PEOPLE, 0}, {screen_id{13}, 0}};
    for (const Case& c : cases) {
        enter(c.screen);
        EXPECT_EQ(SDL_EnableUNICODE(-1), c.unicode) << c.screen;
    }
}

TEST_F(InputTest, DispatcherRefusesUnknownScreens) {
    for (screen_id id : {screen_id{19}, screen_id{-1}}) {
        enter(id);  // binds nothing and starts nothing
        EXPECT_EQ(press(100, 100), 0);
        EXPECT_EQ(redraw(), -1) << id;
    }
    input().current_screen = screen_id{13};
    EXPECT_EQ(redraw(), 0);
    EXPECT_TRUE(regions().empty());
}

}  // namespace
}  // namespace kesh::testing
