// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu, the manual and about pages, the parameters, the settings, the hall of fame and the end
// of a game: their regions in order and what their handlers do.
#include <SDL/SDL_ttf.h>

#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/screens.h"
#include "storage/hall_of_fame.h"

namespace kesh::testing {
namespace {

using MenuTest = ScreenTest;

// Region i belongs to item i, so the order of registration is part of what is tested. Each text is
// centred on x = 384, the middle of the 768 wide window, and the items stand 44 apart: with i = 2
// the top is at 172 - L + 88.
TEST_F(MenuTest, MainMenuItemsStandInAColumn) {
    enter(MAIN_MENU);
    ASSERT_EQ(redraw(), 0);
    const auto rs = regions();
    ASSERT_EQ(rs.size(), 9u);
    const int L = TTF_FontLineSkip(assets().font_large);
    const char* texts[8] = {
        "Nová hra", "Parametry nové hry", "Načíst hru", "Síň slávy", "Nastavení", "Manuál", "O Kesh",
        "Konec"};
    for (int i = 0; i < 8; ++i) {
        const int w = text_width(assets().font_large, texts[i]);
        EXPECT_EQ(rs[i].x, 384 - w / 2) << i;
        EXPECT_EQ(rs[i].y, 172 - L + 44 * i) << i;
        EXPECT_GT(rs[i].w, 0);
    }
    // No game yet: the way back is a placeholder and the top right corner does nothing.
    EXPECT_EQ(rs[main_menu_regions::BACK_TO_GAME].x, -2);
    // The hidden item still takes its place as the ninth region, so the indices of the others hold
    // with or without a game. Its coordinates of -2 lie outside the window, where no pointer can
    // hit it.
    EXPECT_EQ(rs[main_menu_regions::BACK_TO_GAME].h, -2);
    EXPECT_EQ(press(760, 10), 0);
    EXPECT_EQ(input().current_screen, MAIN_MENU);
}

// The load item ends in the game menu too: with no savegame to read it starts a new game, which
// LoadWithoutASavegameStartsANewGame checks more closely.
TEST_F(MenuTest, MainMenuItemsLeadToTheirScreens) {
    namespace R = main_menu_regions;
    const struct {
        int region;
        screen_id screen;
    } targets[] = {
        {R::NEW_GAME, GAME_MENU},  {R::PARAMETERS, NEW_GAME_PARAMETERS},
        {R::LOAD_GAME, GAME_MENU}, {R::HALL_OF_FAME, HALL_OF_FAME},
        {R::SETTINGS, SETTINGS},   {R::MANUAL, MANUAL},
        {R::ABOUT, ABOUT},
    };
    for (const auto& t : targets) {
        // Each press leaves the menu, so every round enters it again and redraws to have its
        // regions registered before the next press.
        enter(MAIN_MENU);
        redraw();
        EXPECT_EQ(press_region(t.region), 0);
        EXPECT_EQ(input().current_screen, t.screen) << t.region;
    }
    enter(MAIN_MENU);
    redraw();
    // Quitting is told by the handler's result: -2, where the items above give 0. It leads to no
    // screen, so it is kept out of the table.
    EXPECT_EQ(press_region(R::QUIT), -2);  // "Konec"
}

// The four levels add up to 27, and 27 / 4 rounded down is the overall difficulty of 6 expected
// below.
TEST_F(MenuTest, NewGameShowsTheWayBackIntoIt) {
    session().params = NewGameParameters{7, 7, 7, 6};
    enter(MAIN_MENU);
    redraw();
    press_region(main_menu_regions::NEW_GAME);
    EXPECT_EQ(input().current_screen, GAME_MENU);
    EXPECT_TRUE(session().game_in_progress);
    EXPECT_EQ(session().overall_difficulty, 6);

    // The menu has to be entered and drawn anew, since the ninth region turns from a placeholder
    // into a real one only when it is drawn with a game in progress.
    enter(MAIN_MENU);
    redraw();
    const auto rs = regions();
    ASSERT_EQ(rs.size(), 9u);
    const int w = text_width(assets().font_large, "Zpět do hry");
    const click_region& back = rs[main_menu_regions::BACK_TO_GAME];
    // The text ends 16 pixels before the right edge of the window, so its left edge depends on its
    // measured width.
    EXPECT_EQ(back.x, 768 - w - 16);
    EXPECT_EQ(back.y, 0);
    EXPECT_EQ(back.w, w);
    hover_region(main_menu_regions::BACK_TO_GAME);
    EXPECT_TRUE(has_colour(back.x, 0, back.w, back.h, kHoverRed));
    press_region(main_menu_regions::BACK_TO_GAME);
    EXPECT_EQ(input().current_screen, GAME_MENU);
}

// A load that finds nothing still uses the chosen parameters: 0 + 1 + 2 + 3 = 6, and 6 / 4 rounded
// down gives the overall difficulty of 1.
TEST_F(MenuTest, LoadWithoutASavegameStartsANewGame) {
    realm().player_name.set("Nikdo");
    realm().realm_name.set("Nikde");
    session().params = NewGameParameters{0, 1, 2, 3};
    enter(MAIN_MENU);
    redraw();
    press_region(main_menu_regions::LOAD_GAME);
    EXPECT_EQ(input().current_screen, GAME_MENU);
    EXPECT_TRUE(session().game_in_progress);
    EXPECT_EQ(session().overall_difficulty, 1);
}

TEST_F(MenuTest, PagesWithTheBackItemAtTheBottom) {
    const int L = TTF_FontLineSkip(assets().font_large);
    for (screen_id screen : {MANUAL, ABOUT, HALL_OF_FAME}) {
        enter(screen);
        ASSERT_EQ(redraw(), 0);
        const auto rs = regions();
        // The manual's pages add ">>" and "<<" after it.
        ASSERT_EQ(rs.size(), screen == MANUAL ? 3u : 1u) << screen;
        // The one region of each page is its BACK.
        static_assert(manual_regions::BACK == 0 && about_regions::BACK == 0 &&
                      hall_of_fame_regions::BACK == 0);
        // As BACK is 0 on all three screens, the manual's constant can index the regions of any of
        // them.
        const click_region& back = rs[manual_regions::BACK];
        EXPECT_EQ(back.y, 480 - L);
        EXPECT_EQ(back.x, 384 - text_width(assets().font_large, "Zpět do menu") / 2);
        hover_region(manual_regions::BACK);
        EXPECT_TRUE(has_colour(back.x, back.y, back.w, back.h, kHoverRed));
        press_region(manual_regions::BACK);
        EXPECT_EQ(input().current_screen, MAIN_MENU);
    }
}

TEST_F(MenuTest, AnEmptyHallOfFameSaysSo) {
    // Its name and its sentence, in red, where the entries would stand; with an entry, neither.
    enter(HALL_OF_FAME);
    redraw();
    EXPECT_TRUE(has_colour(0, 32, 768, 48, kIdleRed));
    EXPECT_TRUE(has_colour(96, 112, 576, 32, kIdleRed));
    add_hall_of_fame_entry(3, 4, "Karel (Kesh)");
    redraw();
    // Entries stand 32 apart from y = 16, so y = 112 would be the fourth row, which one entry
    // leaves free; red there could only be the sentence. The band of the name is not checked,
    // because the first entry's own red text at 16..48 reaches into it.
    EXPECT_FALSE(has_colour(200, 112, 368, 32, kIdleRed));
}

// Filled by record_text_row, which is handed over as a plain function pointer and so has no other
// place to keep what it saw.
std::vector<int> g_text_rows;
void record_text_row(Drawn kind, SDL_Surface*, int, int y, TTF_Font*, std::string_view) {
    if (kind == Drawn::text) g_text_rows.push_back(y);
}

TEST_F(MenuTest, TheEndOfTheGameSaysWhatToClick) {
    for (bool won : {true, false}) {
        session().victory_flag = won;
        enter(END_OF_GAME);
        // Cleared after entering and just before the redraw, so that the rows counted below come
        // from this one drawing and not from the previous round.
        g_text_rows.clear();
        set_draw_observer(&record_text_row);
        redraw();
        // Taken off at once, or the drawing of later tests would go on adding rows.
        set_draw_observer(nullptr);
        // The message at the top, and a hint line right under it.
        const int h = regions().back().h;
        // The last region is the message in both outcomes: a victory has that region alone, a
        // defeat has a placeholder before it. Its height therefore gives the place of the hint, 4
        // pixels below.
        ASSERT_EQ(g_text_rows.size(), 2u) << won;
        EXPECT_EQ(g_text_rows[0], 0);
        EXPECT_EQ(g_text_rows[1], h + 4);
    }
}

TEST_F(MenuTest, AboutShowsCredits) {
    enter(ABOUT);
    redraw();
    EXPECT_TRUE(has_colour(0, 32, 768, 32, kIdleRed));
    EXPECT_TRUE(has_colour(0, 320, 768, 32, kIdleRed));
}

using ParametersTest = ScreenTest;

// The 33 regions are the back item and four rows of eight levels. Level 5 of row 2, for example,
// is EGG_LEVELS + 21 and stands at x = 64 + 160 = 224, y = 64 + 128 = 192.
TEST_F(ParametersTest, ThirtyTwoLevelPicturesAfterTheBackItem) {
    enter(NEW_GAME_PARAMETERS);
    ASSERT_EQ(redraw(), 0);
    const auto rs = regions();
    ASSERT_EQ(rs.size(), 33u);
    for (int row = 0; row < 4; ++row) {
        for (int level = 0; level < 8; ++level) {
            const click_region& r = rs[parameters_regions::EGG_LEVELS + 8 * row + level];
            EXPECT_EQ(r.x, 64 + 32 * level);
            EXPECT_EQ(r.y, 64 + 64 * row);
            EXPECT_EQ(r.w, assets().dragon[0]->w);
            EXPECT_EQ(r.h, assets().dragon[1]->h);
        }
    }
}

// The overall level is the mean of the four, rounded down: 27 / 4 gives 6, so it reaches 7 only
// when all four levels are 7.
TEST_F(ParametersTest, ChoosingLevelsSetsTheParametersAndTheOverallLevel) {
    enter(NEW_GAME_PARAMETERS);
    redraw();
    struct Case {
        int levels[4];
        int overall;
    } cases[] = {{{0, 1, 2, 3}, 1}, {{7, 7, 7, 6}, 6}, {{7, 7, 7, 7}, 7}, {{0, 0, 0, 0}, 0}};
    for (const Case& c : cases) {
        for (int row = 0; row < 4; ++row) {
            // A choice stays on the screen, so the regions of the single redraw above serve for
            // all the presses.
            EXPECT_EQ(press_region(parameters_regions::EGG_LEVELS + 8 * row + c.levels[row]), 0);
            EXPECT_EQ(input().current_screen, NEW_GAME_PARAMETERS);
        }
        const NewGameParameters& p = session().params;
        EXPECT_EQ(p.egg_difficulty, c.levels[0]);
        EXPECT_EQ(p.resource_difficulty, c.levels[1]);
        EXPECT_EQ(p.enemy_speed, c.levels[2]);
        EXPECT_EQ(p.enemy_resources, c.levels[3]);
        EXPECT_EQ(p.overall(), c.overall);
    }
    // The border pixel between two pictures selects nothing.
    session().params.egg_difficulty = 3;
    // x = 96 is 64 + 32, the left edge of level 1, and edges are no part of a region. The value 3
    // set beforehand is neither 0 nor 1, so a press that did reach a neighbouring picture would
    // show.
    EXPECT_EQ(hit_test(96, 80), -1);
    press(96, 80);
    EXPECT_EQ(session().params.egg_difficulty, 3);
}

TEST_F(ParametersTest, HoverDrawsTheWhiteGrid) {
    enter(NEW_GAME_PARAMETERS);
    redraw();
    const SDL_Color white{255, 255, 255, 255};
    const int region = parameters_regions::ENEMY_SPEED_LEVELS + 5;
    // A copy, so that the rectangle stays the same whatever the hover does to the region table.
    const click_region r = regions()[region];
    // Sampled before the hover and asserted at the end: without it, white in the picture itself
    // could pass for the grid.
    const bool before = has_colour(r.x, r.y, 32, 32, white);
    hover_region(region);
    EXPECT_TRUE(has_colour(r.x, r.y, 32, 32, white));
    EXPECT_FALSE(before);
}

using SettingsTest = ScreenTest;

// Four rows of two choices, four rows of four and the back item make 8 + 16 + 1 = 25 regions.
TEST_F(SettingsTest, TwentyFiveRegionsInRowOrder) {
    enter(SETTINGS);
    ASSERT_EQ(redraw(), 0);
    const auto rs = regions();
    ASSERT_EQ(rs.size(), 25u);
    const int L = TTF_FontLineSkip(assets().font_large);
    // Each row's choices share its y; rows go down the screen.
    namespace R = settings_regions;
    const int first[8] = {R::HOME_NEWS_YES, R::HOME_FONT_SMALL, R::ACTION_NEWS_YES, R::ACTION_FONT_SMALL,
                          R::BUILD_STEPS,   R::PEOPLE_STEPS,    R::ARMY_STEPS,      R::ACTION_STEPS};
    const int count[8] = {2, 2, 2, 2, 4, 4, 4, 4};
    EXPECT_EQ(rs[R::HOME_NEWS_YES].y, 32);
    for (int row = 0; row < 8; ++row) {
        for (int k = 0; k < count[row]; ++k) {
            EXPECT_EQ(rs[first[row] + k].y, rs[first[row]].y);
            EXPECT_EQ(rs[first[row] + k].h, L);
            if (k > 0) {
                EXPECT_GT(rs[first[row] + k].x, rs[first[row] + k - 1].x);
            }
        }
        if (row > 0) {
            // Rows may stand further apart than this, but at least 16 pixels stay free between the
            // bottom of one and the top of the next.
            EXPECT_GE(rs[first[row]].y, rs[first[row - 1]].y + L + 16);
        }
    }
    EXPECT_EQ(rs[R::HOME_NEWS_YES].x, 501 - text_width(assets().font_large, "Ano") / 2);
}

// The string "2410100" is the labels 2, 4, 10 and 100 in a row, which leaves five gaps: one
// before, three between and one after. If it measured 134, G would be (384 - 134) / 5 = 50, and
// the second label would start at 384 + 100 + w2.
TEST_F(SettingsTest, ChoicesStandWhereTheirTextsAreMeasured) {
    enter(SETTINGS);
    redraw();
    const auto rs = regions();
    TTF_Font* large = assets().font_large;
    TTF_Font* small = assets().font_small;
    TTF_Font* book = assets().font_book;
    // The multipliers share the right half: equal gaps G around the four texts.
    const int G = (384 - text_width(large, "2410100")) / 5;
    const int w2 = text_width(large, "2"), w4 = text_width(large, "4"), w10 = text_width(large, "10");
    namespace R = settings_regions;
    struct Case {
        int region;
        int x;
        int w;
    } cases[] = {
        {R::HOME_NEWS_YES, 501 - text_width(large, "Ano") / 2, text_width(large, "Ano")},
        {R::HOME_NEWS_NO, 618 - text_width(large, "Ne") / 2, text_width(large, "Ne")},
        // Each font choice is named for its face and measured in the font it offers.
        {R::HOME_FONT_SMALL, 501 - text_width(small, "zdobné") / 2, text_width(small, "zdobné")},
        {R::HOME_FONT_BOOK, 618 - text_width(book, "knižní") / 2, text_width(book, "knižní")},
        {R::BUILD_STEPS, 384 + G, w2},
        {R::BUILD_STEPS + 1, 384 + 2 * G + w2, w4},
        {R::BUILD_STEPS + 2, 384 + 3 * G + w2 + w4, w10},
        {R::ACTION_STEPS + 3, 384 + 4 * G + w2 + w4 + w10, text_width(large, "100")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rs[c.region].x, c.x) << c.region;
        EXPECT_EQ(rs[c.region].w, c.w) << c.region;
    }
}

TEST_F(SettingsTest, ChoicesSetTheValues) {
    Session& s = session();
    enter(SETTINGS);
    redraw();
    namespace R = settings_regions;
    // These four go against the values at program start, so each press has to change something;
    // two of the rows are then set back to show that both directions work.
    press_region(R::HOME_NEWS_NO);
    press_region(R::HOME_FONT_BOOK);
    press_region(R::ACTION_NEWS_NO);
    press_region(R::ACTION_FONT_BOOK);
    EXPECT_FALSE(s.show_home_news);
    EXPECT_EQ(s.home_news_font, 1);
    EXPECT_FALSE(s.show_action_news);
    EXPECT_EQ(s.action_news_font, 1);
    press_region(R::HOME_NEWS_YES);
    press_region(R::HOME_FONT_SMALL);
    EXPECT_TRUE(s.show_home_news);
    EXPECT_EQ(s.home_news_font, 0);
    const std::int32_t steps[4] = {2, 4, 10, 100};
    // Two rows run upwards and two downwards, so neighbouring rows get different values in each
    // round: with j = 0 the steps are 2, 100, 2, 100. A handler that wrote into the next row's
    // step would be noticed.
    for (int j = 0; j < 4; ++j) {
        press_region(R::BUILD_STEPS + j);
        press_region(R::PEOPLE_STEPS + (3 - j));
        press_region(R::ARMY_STEPS + j);
        press_region(R::ACTION_STEPS + (3 - j));
        EXPECT_EQ(s.build_step, steps[j]);
        EXPECT_EQ(s.people_step, steps[3 - j]);
        EXPECT_EQ(s.army_step, steps[j]);
        EXPECT_EQ(s.action_step, steps[3 - j]);
    }
    EXPECT_EQ(input().current_screen, SETTINGS);
    press_region(R::BACK);
    EXPECT_EQ(input().current_screen, MAIN_MENU);
}

TEST_F(SettingsTest, CurrentBlueHoverRedBothMagenta) {
    enter(SETTINGS);
    redraw();
    const SDL_Color magenta{255, 0, 255, 255};
    // Looks the region up at each call, because the checks below alternate with hovers.
    auto in = [&](int i, SDL_Color c) {
        const click_region r = regions()[static_cast<std::size_t>(i)];
        return has_colour(r.x, r.y, r.w, r.h, c);
    };
    // At program start: "Ano", the small font and "2" are current.
    namespace R = settings_regions;
    for (int i : std::initializer_list<int>{R::HOME_NEWS_YES, R::HOME_FONT_SMALL, R::ACTION_NEWS_YES,
                                            R::ACTION_FONT_SMALL, R::BUILD_STEPS, R::PEOPLE_STEPS,
                                            R::ARMY_STEPS, R::ACTION_STEPS})
        EXPECT_TRUE(in(i, kBlue)) << i;
    for (int i : std::initializer_list<int>{R::HOME_NEWS_NO, R::HOME_FONT_BOOK, R::ACTION_NEWS_NO,
                                            R::ACTION_FONT_BOOK, R::BUILD_STEPS + 1, R::BUILD_STEPS + 3,
                                            R::PEOPLE_STEPS + 3, R::ACTION_STEPS + 3})
        EXPECT_FALSE(in(i, kBlue)) << i;
    hover_region(R::HOME_NEWS_YES);
    EXPECT_TRUE(in(R::HOME_NEWS_YES, magenta));
    hover_region(R::BUILD_STEPS + 1);
    EXPECT_TRUE(in(R::BUILD_STEPS + 1, kHoverRed));
    // Magenta is kept for a choice that is both current and under the pointer; 4 is not the
    // current step, so it turns plain red.
    EXPECT_FALSE(in(R::BUILD_STEPS + 1, magenta));
}

using HallOfFameScreenTest = ScreenTest;

// The pitch counts bytes, so pitch / 4 is the number of 32-bit pixels in a row, padding included.
// The pixels are copied while the surface is locked, and the result stays valid after later
// redraws.
std::vector<Uint32> snapshot() {
    SDL_Surface* s = window();
    SDL_LockSurface(s);
    const auto* p = static_cast<const Uint32*>(s->pixels);
    std::vector<Uint32> out(p, p + s->pitch / 4 * s->h);
    SDL_UnlockSurface(s);
    return out;
}

// The first thirteen entries have levels 1 to 7, so the level 0 entries added later rank below all
// of them. The last entry, level 7 in a single turn, beats even the best so far, level 7 in 16
// turns, and must change the picture.
TEST_F(HallOfFameScreenTest, ShowsTheBestThirteen) {
    for (int i = 0; i < 13; ++i)
        add_hall_of_fame_entry(1 + i % 7, 10 + i, "Hrac (Kraj)");
    enter(HALL_OF_FAME);
    ASSERT_EQ(redraw(), 0);
    // The thirteenth row starts at 16 + 32 * 12 = 400.
    EXPECT_TRUE(has_colour(48, 16 + 32 * 12, 200, 24, kIdleRed));
    const auto thirteen = snapshot();
    // Seven worse victories change nothing on the screen; one better victory does.
    for (int i = 0; i < 7; ++i)
        add_hall_of_fame_entry(0, 500 + i, "Pozdni (Kraj)");
    redraw();
    EXPECT_EQ(snapshot(), thirteen);
    add_hall_of_fame_entry(7, 1, "Nejlepsi (Kraj)");
    redraw();
    EXPECT_NE(snapshot(), thirteen);
    EXPECT_EQ(regions().size(), 1u);
}

TEST_F(HallOfFameScreenTest, TurnsStandRightAligned) {
    add_hall_of_fame_entry(3, 42, "Kamen (Skala)");
    enter(HALL_OF_FAME);
    redraw();
    const int w = text_width(assets().font_large, "42 tahů");
    EXPECT_TRUE(has_colour(768 - 16 - w, 16, w, 32, kIdleRed));
    // A strip 30 wide that ends 10 pixels before the text: it must hold no red, or the text would
    // reach further left than its measured width allows.
    EXPECT_FALSE(has_colour(768 - 16 - w - 40, 16, 30, 32, kIdleRed));
    // Next to it the dragon of level 3, as the same blits draw it on a copy of the background.
    SDL_Surface* expected = SDL_ConvertSurface(assets().score, window()->format, SDL_SWSURFACE);
    // The background was converted to the window's format so that both pictures went through the
    // same colour conversion before they are compared. Of the target rectangle below, the blit
    // uses only x and y; the size comes from the picture.
    ASSERT_NE(expected, nullptr);
    SDL_Rect at{16, 16, 0, 0};
    SDL_BlitSurface(assets().dragon[3], nullptr, expected, &at);
    SDL_LockSurface(expected);
    // Differences are counted instead of asserted one by one, so up to 32 * 32 pixels give a
    // single failure and the surface is released before the check.
    int differing = 0;
    for (int y = 16; y < 48; ++y) {
        for (int x = 16; x < 48; ++x) {
            // The pitch is in bytes, so the row is found through a byte pointer and only then
            // indexed in 32-bit pixels.
            const auto* row = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
            SDL_Color e{0, 0, 0, 0};
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], expected->format, &e.r, &e.g, &e.b);
            const SDL_Color p = pixel(x, y);
            differing += p.r != e.r || p.g != e.g || p.b != e.b;
        }
    }
    SDL_UnlockSurface(expected);
    SDL_FreeSurface(expected);
    EXPECT_EQ(differing, 0);
}

using EndOfGameTest = ScreenTest;

// Entering the screen already ends the game in progress, but the victory goes into the hall of
// fame only with the press on the message, hence the empty hall after the press elsewhere.
TEST_F(EndOfGameTest, VictoryIsRecordedOnceAndShown) {
    realm().player_name.set("Kamen");
    realm().realm_name.set("Skala");
    realm().turn = 42;
    session().overall_difficulty = 3;
    session().victory_flag = true;
    session().game_in_progress = true;
    enter(END_OF_GAME);
    EXPECT_FALSE(session().game_in_progress);
    ASSERT_EQ(redraw(), 0);
    auto rs = regions();
    ASSERT_EQ(rs.size(), 1u);
    const click_region& message = rs[end_of_game_regions::RECORD_VICTORY];
    EXPECT_EQ(message.y, 0);
    EXPECT_EQ(message.w, text_width(assets().font_large, "Ve Tvé zemi vyrostl DRAK a usedl na Kesh!"));
    EXPECT_FALSE(has_colour(message.x, 0, message.w, message.h, kHoverRed));
    hover_region(end_of_game_regions::RECORD_VICTORY);
    EXPECT_TRUE(has_colour(message.x, 0, message.w, message.h, kHoverRed));
    press(5, 300);  // elsewhere: nothing
    EXPECT_EQ(input().current_screen, END_OF_GAME);
    EXPECT_TRUE(hall_of_fame().empty());
    press_region(end_of_game_regions::RECORD_VICTORY);
    EXPECT_EQ(input().current_screen, HALL_OF_FAME);
    ASSERT_EQ(hall_of_fame().size(), 1u);
    // The turn count 42 is padded with zeros in the key, so that keys compared as text fall in the
    // same order as the numbers.
    EXPECT_EQ(hall_of_fame().begin()->first, "40000000000000042");
    EXPECT_EQ(hall_of_fame().begin()->second, "Kamen (Skala)");
    // The screen is now the hall of fame, so a further press no longer reaches the recording
    // handler and adds no second entry.
    press(5, 5);
    EXPECT_EQ(hall_of_fame().size(), 1u);
}

TEST_F(EndOfGameTest, DefeatLeadsToTheMenuWithoutTheWayBack) {
    session().victory_flag = false;
    session().game_in_progress = true;
    enter(END_OF_GAME);
    ASSERT_EQ(redraw(), 0);
    auto rs = regions();
    ASSERT_EQ(rs.size(), 2u);
    // The placeholder holds the place of the victory's region, so BACK_TO_MENU keeps its index
    // although nothing can be recorded.
    EXPECT_EQ(rs[end_of_game_regions::RECORD_VICTORY].x, -2);
    const click_region& message = rs[end_of_game_regions::BACK_TO_MENU];
    hover_region(end_of_game_regions::BACK_TO_MENU);
    EXPECT_TRUE(has_colour(message.x, 0, message.w, message.h, kHoverRed));
    press_region(end_of_game_regions::BACK_TO_MENU);
    EXPECT_EQ(input().current_screen, MAIN_MENU);
    EXPECT_TRUE(hall_of_fame().empty());
    redraw();
    // Entering the end of the game cleared the game in progress, so the main menu hides its way
    // back again.
    EXPECT_EQ(regions()[main_menu_regions::BACK_TO_GAME].x, -2);
}

}  // namespace
}  // namespace kesh::testing
