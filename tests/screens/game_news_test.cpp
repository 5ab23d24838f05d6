// SPDX-License-Identifier: GPL-3.0-or-later
// The news screens: the home report's messages, the caption, and the paged action news.
#include <string>

#include "common/files.h"
#include "conflict/clauses.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "storage/reports.h"

namespace kesh::testing {
namespace {

class NewsTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        realm().player_name.set("Karel");
        realm().realm_name.set("Kesh");
        // One clause whose sentence is the record's third field, so a test writes the sentences itself.
        ASSERT_TRUE(write_file_replace("test.clauses", "#1\n\nnews\n0\n$2$\n"));
        ASSERT_EQ(load_clauses_from("test.clauses"), 0);
        write_news(std::nullopt, false, true);
    }
    void TearDown() override { load_clauses(); }

    static void record(const std::string& sentence) {
        write_news("news", true, false);
        write_news("0", false, false);
        write_news(sentence, false, false);
    }
    // A sentence of exactly n lines: each word is wider than half the column.
    static std::string lines(int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += (i ? " " : "") + std::string(40, 'W');
        return s;
    }
    static int skip() { return TTF_FontLineSkip(assets().font_small); }
    static void home(const char* flags) {
        ASSERT_TRUE(write_file_replace(home_path(), std::string(flags) + "\n"));
    }
    bool red_band(int y, int h) { return has_colour(32, y, 704, h, kHoverRed); }
};

TEST_F(NewsTest, HomeMessagesInTheirOrderSixtyFourApart) {
    const int L = skip();
    ASSERT_EQ(draw_text_block(nullptr, 0, 0, 704, assets().font_small, lines(1).c_str(), kBlack), L);
    home("01001");  // the dragons die, and others grow
    enter(HOME_NEWS);
    redraw();
    EXPECT_TRUE(red_band(32, L));
    EXPECT_TRUE(red_band(96, L));
    EXPECT_FALSE(red_band(32 + L + 2, 96 - 32 - L - 4));
    EXPECT_FALSE(red_band(96 + L + 2, 300));
    ASSERT_EQ(regions().size(), 1u);

    home("00000");
    redraw();
    EXPECT_TRUE(red_band(32, L));
    EXPECT_FALSE(red_band(96, 300));
}

TEST_F(NewsTest, UnreadableHomeReportShowsOnlyTheWayOn) {
    for (const char* content : {"", "01\n"}) {
        ASSERT_TRUE(write_file_replace(home_path(), content));
        enter(HOME_NEWS);
        EXPECT_EQ(redraw(), 0);
        EXPECT_FALSE(red_band(32, 360)) << content;
        EXPECT_EQ(regions().size(), 1u);
    }
}

TEST_F(NewsTest, CaptionAndTheWayOn) {
    home("00000");
    realm().turn = 2;
    enter(HOME_NEWS);
    redraw();
    TTF_Font* huge = assets().font_huge;
    const int L64 = TTF_FontLineSkip(huge);
    const click_region r = regions()[home_news_regions::NEXT];
    EXPECT_EQ(r.x, 768 - text_width(huge, ">>>>"));
    EXPECT_EQ(r.y, 512 - L64);
    EXPECT_EQ(r.h, L64);
    // The caption "1. tah" is centred; the leftmost idle red of its band is where it starts.
    const int expected = 384 - text_width(huge, "1. tah") / 2;
    int left = -1;
    for (int x = 0; x < 768 && left < 0; ++x)
        if (has_colour(x, 512 - L64, 1, L64, kIdleRed)) left = x;
    EXPECT_NEAR(left, expected, 6);

    session().show_action_news = false;
    press_region(home_news_regions::NEXT);
    EXPECT_EQ(input().current_screen, GAME_MENU);
    enter(HOME_NEWS);
    session().show_action_news = true;
    redraw();
    press_region(home_news_regions::NEXT);
    EXPECT_EQ(input().current_screen, ACTION_NEWS);
}

TEST_F(NewsTest, NoActionsOneClickBack) {
    enter(ACTION_NEWS);
    ASSERT_EQ(redraw(), 0);
    EXPECT_TRUE(red_band(32, skip()));  // "Nikdo žádným způsobem neútočil."
    ASSERT_EQ(regions().size(), 1u);
    EXPECT_EQ(action_news_paging().last_page, 0);
    EXPECT_EQ(regions()[action_news_regions::NEXT].w, text_width(assets().font_huge, ">>>>"));
    press_region(action_news_regions::NEXT);
    EXPECT_EQ(input().current_screen, GAME_MENU);
}

TEST_F(NewsTest, ExactlyOnePageThenBackAndForth) {
    const int L = skip();
    // A one-line record, then one that ends the page so that not even an empty line would fit after it.
    const int rest = 448 - 2 * L;
    const int n = (rest - L + L - 1) / L;  // the smallest n with n * L + L >= rest
    ASSERT_LT(32 + 2 * L + n * L, 480);
    ASSERT_GE(32 + 2 * L + n * L + L, 480);
    record(lines(1));
    record(lines(n));
    enter(ACTION_NEWS);
    redraw();
    const NewsPaging& p = action_news_paging();
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(p.pages[0].first, 0);
    EXPECT_EQ(p.pages[0].end, 2);
    EXPECT_EQ(p.last_page, -1);
    EXPECT_EQ(regions().size(), 1u);
    EXPECT_EQ(regions()[action_news_regions::NEXT].w, text_width(assets().font_huge, ">>"));

    press_region(action_news_regions::NEXT);
    redraw();
    ASSERT_EQ(p.pages.size(), 2u);
    EXPECT_EQ(p.pages[1].first, 2);
    EXPECT_EQ(p.pages[1].end, 2);
    EXPECT_EQ(p.last_page, 1);
    ASSERT_EQ(regions().size(), 2u);  // ">>>>" and "<<"
    EXPECT_EQ(regions()[action_news_regions::NEXT].w, text_width(assets().font_huge, ">>>>"));
    EXPECT_FALSE(red_band(32, 400));

    press_region(action_news_regions::PREVIOUS);
    redraw();
    EXPECT_EQ(p.page, 0);
    EXPECT_TRUE(red_band(32, L));
    press_region(action_news_regions::NEXT);
    redraw();
    EXPECT_EQ(p.page, 1);
    ASSERT_EQ(p.pages.size(), 2u);  // laid out once
    EXPECT_EQ(p.pages[0].end, 2);
    press_region(action_news_regions::NEXT);
    EXPECT_EQ(input().current_screen, GAME_MENU);

    // Entering again starts from the first page.
    enter(ACTION_NEWS);
    EXPECT_EQ(action_news_paging().pages.size(), 0u);
    EXPECT_EQ(action_news_paging().page, 0);
}

TEST_F(NewsTest, ASentenceTallerThanThePageStandsAloneAndIsCut) {
    record(lines(1));
    record(lines(40));
    record(lines(1));
    enter(ACTION_NEWS);
    const NewsPaging& p = action_news_paging();
    int clicks = 0;
    while (input().current_screen == ACTION_NEWS && clicks < 10) {
        ASSERT_EQ(redraw(), 0);
        if (p.page == 1) {
            EXPECT_TRUE(red_band(32, 40));
            // Cut at the bottom of the text area.
            EXPECT_FALSE(has_colour(150, 481, 400, 31, kHoverRed));
        }
        press_region(action_news_regions::NEXT);
        ++clicks;
    }
    EXPECT_EQ(input().current_screen, GAME_MENU);
    ASSERT_EQ(p.pages.size(), 3u);
    EXPECT_EQ(p.pages[0].end, 1);
    EXPECT_EQ(p.pages[1].first, 1);
    EXPECT_EQ(p.pages[1].end, 2);
    EXPECT_EQ(p.pages[2].end, 3);
}

TEST_F(NewsTest, TheFileIsReadOnceOnEntering) {
    record(lines(1));
    enter(ACTION_NEWS);
    ASSERT_EQ(redraw(), 0);
    // A file emptied or changed after entering changes nothing on the pages: they show what was read.
    write_news(std::nullopt, false, true);
    EXPECT_EQ(redraw(), 0);
    EXPECT_TRUE(red_band(32, skip()));
    EXPECT_EQ(action_news_paging().pages.size(), 1u);
    EXPECT_EQ(action_news_paging().last_page, 0);
    // Entering again reads the file as it is now: no actions.
    enter(ACTION_NEWS);
    ASSERT_EQ(redraw(), 0);
    EXPECT_EQ(action_news_paging().pages[0].end, 0);
    EXPECT_EQ(action_news_paging().last_page, 0);
}

}  // namespace
}  // namespace kesh::testing
