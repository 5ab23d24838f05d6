// SPDX-License-Identifier: GPL-3.0-or-later
// The keys for the buttons, through the real dispatch: Esc back, the game menu's keys, the end of the
// turn, + and - on the order screens, the page keys of the news and the manual, and what the typed
// amount keeps for itself.
#include "common/language.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/assets.h"
#include "shell/manual_screen.h"
#include "shell/manual_text.h"
#include "shell/screens.h"
#include "world/world.h"

namespace kesh::testing {
namespace {

class KeysTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        realm().player_name.set("Karel");
        realm().realm_name.set("Kesh");
    }
    void TearDown() override {
        use_language("", tree() + "/locale");  // a test that speaks English leaves Czech behind
        ScreenTest::TearDown();
    }
    // Draws the current screen, as the main loop does before it waits, then presses and lets go.
    void tap(SDLKey sym) {
        redraw();
        key(sym);
    }
    // A second press without a release: the key repeat.
    void repeat(SDLKey sym) {
        redraw();
        SDL_Event e{};
        e.type = e.key.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        dispatch_input(e, 'k');
        dispatch_input(e, 'k');
    }
};

TEST_F(KeysTest, EachKeyLeadsWhereItsButtonDoes) {
    new_game();
    struct Case {
        screen_id from;
        SDLKey sym;
        screen_id to;
    } cases[] = {
        {MAIN_MENU, SDLK_ESCAPE, GAME_MENU},  // back into the game in progress
        {GAME_MENU, SDLK_ESCAPE, MAIN_MENU},
        {GAME_MENU, SDLK_1, BUILDINGS},
        {GAME_MENU, SDLK_b, BUILDINGS},
        {GAME_MENU, SDLK_2, PEOPLE},
        {GAME_MENU, SDLK_p, PEOPLE},
        {GAME_MENU, SDLK_3, ARMY},
        {GAME_MENU, SDLK_a, ARMY},
        {GAME_MENU, SDLK_4, ACTIONS},
        {GAME_MENU, SDLK_k, ACTIONS},
        {GAME_MENU, SDLK_r, COUNSEL},
        {COUNSEL, SDLK_ESCAPE, GAME_MENU},
        {COUNSEL, SDLK_RIGHT, COUNSEL},       // no next page: nothing happens
        {GAME_MENU, SDLK_RETURN, GAME_MENU},  // Enter and Space never end the turn
        {GAME_MENU, SDLK_SPACE, GAME_MENU},
        {BUILDINGS, SDLK_ESCAPE, GAME_MENU},
        {PEOPLE, SDLK_ESCAPE, GAME_MENU},
        {ARMY, SDLK_ESCAPE, GAME_MENU},
        {ACTIONS, SDLK_ESCAPE, GAME_MENU},
        {BUILDINGS, SDLK_b, BUILDINGS},  // the game menu's keys act only there
        {PEOPLE, SDLK_1, PEOPLE},
        {ABOUT, SDLK_ESCAPE, MAIN_MENU},
        {MANUAL, SDLK_ESCAPE, MAIN_MENU},
        {SETTINGS, SDLK_ESCAPE, MAIN_MENU},
        {HALL_OF_FAME, SDLK_ESCAPE, MAIN_MENU},
        {NEW_GAME_PARAMETERS, SDLK_ESCAPE, MAIN_MENU},
        {HOME_NEWS, SDLK_PAGEDOWN, ACTION_NEWS},
        {HOME_NEWS, SDLK_ESCAPE, GAME_MENU},
        {ACTION_NEWS, SDLK_ESCAPE, GAME_MENU},
        {ACTION_NEWS, SDLK_RIGHT, GAME_MENU},  // ">>>>" on the only page
        {ACTION_NEWS, SDLK_PAGEUP, ACTION_NEWS},
        {END_OF_GAME, SDLK_ESCAPE, MAIN_MENU},  // after a defeat, as its line does
        {GAME_MENU, SDLK_c, CHRONICLE},
        {CHRONICLE, SDLK_ESCAPE, GAME_MENU},
        {CHRONICLE, SDLK_PAGEDOWN, CHRONICLE},
    };
    for (const Case& c : cases) {
        session().game_in_progress = true;
        session().show_action_news = true;
        enter(c.from);
        tap(c.sym);
        EXPECT_EQ(input().current_screen, c.to) << "screen " << c.from << " key " << c.sym;
    }
}

// The game menu's letters are each language's own, from its catalogue; the digits are the same in every
// language, and a letter of another language leads nowhere.
TEST_F(KeysTest, TheGameMenuLettersAreTheLanguages) {
    struct Case {
        const char* language;
        SDLKey buildings, people, army, actions, foreign;
    } cases[] = {
        {"", SDLK_b, SDLK_p, SDLK_a, SDLK_k, SDLK_s},
        {"en", SDLK_b, SDLK_p, SDLK_a, SDLK_s, SDLK_k},
        {"de", SDLK_g, SDLK_b, SDLK_h, SDLK_a, SDLK_p},
    };
    new_game();
    for (const Case& c : cases) {
        ASSERT_EQ(use_language(c.language, tree() + "/locale"), *c.language != '\0');
        const std::pair<SDLKey, screen_id> leads[] = {
            {c.buildings, BUILDINGS}, {c.people, PEOPLE},  {c.army, ARMY},    {c.actions, ACTIONS},
            {SDLK_1, BUILDINGS},      {SDLK_2, PEOPLE},    {SDLK_3, ARMY},    {SDLK_4, ACTIONS},
            {c.foreign, GAME_MENU},   {SDLK_c, CHRONICLE}, {SDLK_r, COUNSEL},
        };
        for (const auto& [sym, to] : leads) {
            enter(GAME_MENU);
            tap(sym);
            EXPECT_EQ(input().current_screen, to) << "language '" << c.language << "' key " << sym;
        }
    }
}

TEST_F(KeysTest, HiddenButtonsTakeNoKey) {
    // No game yet: the main menu's back-to-game item is a placeholder.
    enter(MAIN_MENU);
    tap(SDLK_ESCAPE);
    EXPECT_EQ(input().current_screen, MAIN_MENU);
    // Ctrl and Alt combinations are not the buttons' keys.
    new_game();
    enter(GAME_MENU);
    redraw();
    SDL_Event e{};
    e.type = e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_b;
    e.key.keysym.mod = KMOD_LCTRL;
    dispatch_input(e, 'k');
    EXPECT_EQ(input().current_screen, GAME_MENU);
}

TEST_F(KeysTest, TEndsTheTurnOncePerPress) {
    new_game();
    session().show_home_news = false;
    session().show_action_news = false;
    const Quantity turn = realm().turn;
    enter(GAME_MENU);
    tap(SDLK_t);
    EXPECT_EQ(realm().turn, turn + 1);
    EXPECT_EQ(input().current_screen, GAME_MENU);
    // Held down, the key repeat does not end the following turns.
    repeat(SDLK_t);
    EXPECT_EQ(realm().turn, turn + 2);
    key_released(SDLK_t);
    tap(SDLK_t);
    EXPECT_EQ(realm().turn, turn + 3);
}

// The release and the loss of the keyboard reach the repeat check through the real event pump.
TEST_F(KeysTest, AReleaseOrALostFocusEndsTheHold) {
    new_game();
    session().show_home_news = false;
    session().show_action_news = false;
    const Quantity turn = realm().turn;
    enter(GAME_MENU);
    for (Uint8 type : {SDL_KEYUP, SDL_ACTIVEEVENT}) {
        repeat(SDLK_t);  // one turn, the repeat ignored
        SDL_Event e{};
        e.type = type;
        if (type == SDL_KEYUP) {
            e.key.type = SDL_KEYUP;
            e.key.keysym.sym = SDLK_t;
        } else {
            e.active.type = SDL_ACTIVEEVENT;
            e.active.gain = 0;
            e.active.state = SDL_APPINPUTFOCUS;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 0);
        EXPECT_TRUE(pump_event());
    }
    EXPECT_EQ(realm().turn, turn + 2);
    repeat(SDLK_t);
    EXPECT_EQ(realm().turn, turn + 3);
}

TEST_F(KeysTest, PlusAndMinusStepTheAmountAndRepeat) {
    new_game();
    Session& s = session();
    s.people_step = 10;
    s.army_step = 4;
    enter(PEOPLE);
    tap(SDLK_PLUS);
    EXPECT_EQ(s.people_amount, 10);
    tap(SDLK_KP_PLUS);
    EXPECT_EQ(s.people_amount, 100);
    tap(SDLK_MINUS);
    EXPECT_EQ(s.people_amount, 10);
    repeat(SDLK_KP_MINUS);  // the repeat steps on: 10, 1, 1
    EXPECT_EQ(s.people_amount, 1);
    key_released(SDLK_KP_MINUS);
    enter(ARMY);
    tap(SDLK_EQUALS);  // + on an English keyboard
    EXPECT_EQ(s.army_amount, 4);
    EXPECT_EQ(s.people_amount, 1);
}

TEST_F(KeysTest, TheTypedAmountKeepsItsKeys) {
    new_game();
    Session& s = session();
    enter(BUILDINGS);
    start_number_entry();
    for (SDLKey k : {SDLK_1, SDLK_2, SDLK_PLUS, SDLK_MINUS, SDLK_b})
        tap(k);
    EXPECT_EQ(s.build_amount, 12);
    EXPECT_TRUE(input().number_entry_active);
    tap(SDLK_RETURN);  // ends the entry and nothing else
    EXPECT_FALSE(input().number_entry_active);
    EXPECT_EQ(s.build_amount, 12);
    EXPECT_EQ(input().current_screen, BUILDINGS);
    // Esc ends an empty entry at 1 and stays on the screen; the next Esc goes back.
    start_number_entry();
    tap(SDLK_ESCAPE);
    EXPECT_EQ(s.build_amount, 1);
    EXPECT_EQ(input().current_screen, BUILDINGS);
    tap(SDLK_ESCAPE);
    EXPECT_EQ(input().current_screen, GAME_MENU);
}

TEST_F(KeysTest, PageKeysLeafThroughTheManual) {
    enter(MANUAL);
    const std::size_t pages = manual_pages().size();
    ASSERT_GT(pages, 2u);
    tap(SDLK_PAGEUP);  // nothing before the first page
    EXPECT_EQ(manual_page_shown(), 0u);
    tap(SDLK_PAGEDOWN);
    tap(SDLK_RIGHT);
    tap(SDLK_DOWN);
    EXPECT_EQ(manual_page_shown(), 3u);
    tap(SDLK_LEFT);
    tap(SDLK_UP);
    EXPECT_EQ(manual_page_shown(), 1u);
    for (std::size_t i = 0; i < pages + 3; ++i)
        repeat(SDLK_PAGEDOWN);  // held down it pages on, and stops at the last page
    EXPECT_EQ(manual_page_shown(), pages - 1);
    EXPECT_EQ(input().current_screen, MANUAL);
    // The last page has no ">>", the first no "<<"; the back item stays region 0.
    redraw();
    EXPECT_EQ(regions()[manual_regions::NEXT].x, -2);
    EXPECT_NE(regions()[manual_regions::PREVIOUS].x, -2);
    press_region(manual_regions::PREVIOUS);
    EXPECT_EQ(manual_page_shown(), pages - 2);
    enter(MANUAL);
    redraw();
    EXPECT_EQ(manual_page_shown(), 0u);
    EXPECT_EQ(regions()[manual_regions::PREVIOUS].x, -2);
    press_region(manual_regions::NEXT);
    EXPECT_EQ(manual_page_shown(), 1u);
}

TEST_F(KeysTest, TheManualShowsEveryParagraphOnceAndInOrder) {
    enter(MANUAL);
    const std::vector<manual_page>& pages = manual_pages();
    const std::span<const manual_entry> entries = manual_entries();
    std::size_t next = 0;
    for (const manual_page& p : pages) {
        ASSERT_TRUE(entries[p.heading].heading);
        // A page starts right after its heading or where the page before it ended.
        if (p.first == p.heading + 1) next = p.first;
        EXPECT_EQ(p.first, next);
        for (std::size_t i = p.first; i < p.end; ++i)
            EXPECT_FALSE(entries[i].heading) << i;
        next = p.end;
    }
    EXPECT_EQ(next, entries.size());
}

TEST_F(KeysTest, ManualLayoutBreaksPagesWhereTheyFill) {
    // Paragraphs 30 high with gaps of 10 on pages 100 high: 0..30, 40..70, and a third would end at 110.
    const auto even = [](const manual_entry&) { return 30; };
    const std::vector<manual_page> pages = lay_out_manual(even, 100, 10);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool chapter_goes_on = i + 1 < pages.size() && pages[i + 1].heading == pages[i].heading;
        if (chapter_goes_on)
            EXPECT_EQ(pages[i].end - pages[i].first, 2u) << i;
        else
            EXPECT_LE(pages[i].end - pages[i].first, 2u) << i;
    }
    // A paragraph taller than the page stands alone on one, rather than ending the manual.
    const auto tall = [](const manual_entry&) { return 500; };
    for (const manual_page& p : lay_out_manual(tall, 100, 10))
        EXPECT_LE(p.end - p.first, 1u);
}

}  // namespace
}  // namespace kesh::testing
