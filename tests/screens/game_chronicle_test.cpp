// SPDX-License-Identifier: GPL-3.0-or-later
// The chronicle, drawn from the per-turn copies a played game leaves, with a damaged copy left out; the
// way to play again from an earlier turn, its question and what it does to the files; and the turn's
// account, which leaves the news and the savegame as they are.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/random.h"
#include "conflict/actions.h"
#include "realm/commands.h"
#include "realm/realm.h"
#include "realm/rules.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/draw.h"
#include "storage/chronicle.h"
#include "storage/reports.h"
#include "storage/savegame.h"
#include "turn/account.h"
#include "turn/turn.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace kesh::testing {
namespace {

namespace R = chronicle_regions;

std::vector<std::string> g_texts;
void collect(Drawn kind, SDL_Surface*, int, int, TTF_Font*, std::string_view utf8) {
    if (kind == Drawn::text) g_texts.emplace_back(utf8);
}

class ChronicleTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        realm().player_name.set("Karel");
        realm().realm_name.set("Kesh");
        new_game();
        session().game_in_progress = true;
    }
    // Turns played through the game menu's end-turn button, with people put to work on the way.
    void play(int turns) {
        for (int i = 0; i < turns; ++i) {
            assign_people(FARMERS, 1);
            assign_people(WOODCUTTERS, 1);
            enter(GAME_MENU);
            redraw();
            press_region(game_menu_regions::END_TURN);
        }
        enter(GAME_MENU);
    }
    static std::string save() { return savegame_path(); }
    static bool is_placeholder(const click_region& r) { return r.x == -2 && r.y == -2; }
};

TEST_F(ChronicleTest, DrawnFromAPlayedGamesCopies) {
    play(5);
    ASSERT_EQ(realm().turn, 6);
    enter(GAME_MENU);
    redraw();
    press_region(game_menu_regions::TO_CHRONICLE);
    ASSERT_EQ(input().current_screen, CHRONICLE);
    ASSERT_EQ(redraw(), 0);
    auto rs = regions();
    ASSERT_EQ(rs.size(), static_cast<std::size_t>(R::COUNT));
    // The way back, both pages, the turn before this one offered with the one before it; no question yet.
    for (int i : {R::BACK, R::PREVIOUS_PAGE, R::NEXT_PAGE, R::EARLIER, R::PLAY_AGAIN})
        EXPECT_FALSE(is_placeholder(rs[static_cast<std::size_t>(i)])) << i;
    for (int i : {R::LATER, R::CONFIRM, R::CANCEL})
        EXPECT_TRUE(is_placeholder(rs[static_cast<std::size_t>(i)])) << i;
    // The first page draws the food chain: the farmers' grain rises, in the first series' colour.
    EXPECT_TRUE(has_colour(60, 56, 480, 316, SDL_Color{170, 20, 20, 255}));
    // Every page draws; the spies' page says they found nothing.
    for (int page = 1; page < 8; ++page) {
        press_region(R::NEXT_PAGE);
        ASSERT_EQ(redraw(), 0);
        EXPECT_EQ(chronicle_page(), page);
    }
    press_region(R::NEXT_PAGE);
    EXPECT_EQ(chronicle_page(), 0);
    // A copy of a later turn, left by an earlier game under the same names, is not this game's history.
    SavedState later{};
    ASSERT_EQ(read_savegame_from(save() + ".test2", later), 0);
    later[saved_slots::TURN] = 9;
    std::string text;
    for (int i = 0; i < kSavedSlots; ++i)
        text += std::to_string(later[static_cast<std::size_t>(i)]) + " " +
                std::to_string(line_check(later[static_cast<std::size_t>(i)], i)) + "\n";
    ASSERT_TRUE(write_file_replace(save() + ".test9", text));
    ASSERT_EQ(read_chronicle().copies.back().turn, 9);
    key(SDLK_ESCAPE);
    enter(CHRONICLE);
    g_texts.clear();
    set_draw_observer(&collect);
    redraw();
    set_draw_observer(nullptr);
    EXPECT_NE(std::find(g_texts.begin(), g_texts.end(), "6"), g_texts.end());  // the turn axis ends at 6
    EXPECT_EQ(std::find(g_texts.begin(), g_texts.end(), "9"), g_texts.end());
    press_region(R::PREVIOUS_PAGE);
    EXPECT_EQ(chronicle_page(), 7);
    key(SDLK_ESCAPE);
    EXPECT_EQ(input().current_screen, GAME_MENU);
}

// A damaged copy in the middle is named on the standard error stream and on the page, and left out.
TEST_F(ChronicleTest, ADamagedCopyIsLeftOut) {
    play(4);
    ASSERT_TRUE(write_file_replace(save() + ".test3", "1  7\n2"));
    ::testing::internal::CaptureStderr();
    const Chronicle c = read_chronicle();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find(
            save() +
            ".test3: line 1 (slot 0): the check number does not match the value, left out of the chronicle"),
        std::string::npos)
        << said;
    ASSERT_EQ(c.copies.size(), 3u);
    EXPECT_EQ(c.copies[0].turn, 2);
    EXPECT_EQ(c.copies[1].turn, 4);
    ASSERT_EQ(c.damaged.size(), 1u);
    EXPECT_EQ(c.damaged[0].turn, 3);
    ::testing::internal::CaptureStderr();
    enter(CHRONICLE);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(redraw(), 0);
    EXPECT_TRUE(has_colour(16, 412, 600, 16, kHoverRed));  // the note under the plot
}

TEST_F(ChronicleTest, PlayAgainAsksThenKeepsTheLaterTurnsAside) {
    play(5);
    const std::string copy4 = *read_file(save() + ".test4");
    const std::string save6 = *read_file(save());
    ASSERT_TRUE(write_file_replace(save() + ".aside1", "kept"));  // a free name is found past it
    enter(CHRONICLE);
    redraw();
    press_region(R::EARLIER);
    redraw();
    // The question, and no answered: nothing changes.
    press_region(R::PLAY_AGAIN);
    redraw();
    auto rs = regions();
    EXPECT_FALSE(is_placeholder(rs[R::CONFIRM]));
    EXPECT_TRUE(is_placeholder(rs[R::PLAY_AGAIN]));
    press_region(R::CANCEL);
    redraw();
    EXPECT_TRUE(is_placeholder(regions()[R::CONFIRM]));
    press_region(R::PLAY_AGAIN);
    redraw();
    key(SDLK_ESCAPE);  // Esc takes back the question, the page stays
    EXPECT_EQ(input().current_screen, CHRONICLE);
    redraw();
    EXPECT_TRUE(is_placeholder(regions()[R::CONFIRM]));
    EXPECT_EQ(realm().turn, 6);
    EXPECT_EQ(read_file(save()), save6);

    press_region(R::PLAY_AGAIN);
    redraw();
    press_region(R::CONFIRM);
    EXPECT_EQ(input().current_screen, GAME_MENU);
    EXPECT_EQ(realm().turn, 4);
    EXPECT_TRUE(session().game_in_progress);
    // The copy became the savegame; the savegame and the later copies are aside, nothing overwritten.
    SavedState from_save{}, from_copy{};
    ASSERT_EQ(read_savegame(from_save), 0);
    ASSERT_EQ(read_savegame_from(save() + ".test4", from_copy), 0);
    EXPECT_EQ(from_save, from_copy);
    EXPECT_EQ(read_file(save() + ".test4"), copy4);
    EXPECT_EQ(read_file(save() + ".aside1"), "kept");
    EXPECT_EQ(read_file(save() + ".aside2"), save6);
    for (const char* t : {"5", "6"}) {
        EXPECT_TRUE(fs::exists(save() + ".aside2.test" + t)) << t;
        EXPECT_FALSE(fs::exists(save() + ".test" + t)) << t;
    }
    EXPECT_TRUE(fs::exists(save() + ".test2"));
    // The game goes on from there: the next turn is turn 5 again.
    enter(GAME_MENU);
    redraw();
    press_region(game_menu_regions::END_TURN);
    EXPECT_EQ(realm().turn, 5);
    EXPECT_TRUE(fs::exists(save() + ".test5"));
}

// The spies' findings reach the chronicle, and the reports of the turns put aside go aside with them.
TEST_F(ChronicleTest, SpiesFindingsAndPlayingAgain) {
    note_spy_reports({{"spy_arm", 0, true, {1, 0, 120, 340}},
                      {"spy_res", 0, true, {1, 0, 5000}},
                      {"spy_arm", 1, true, {1, 0, 9, 9}},
                      {"spy_res", 0, false, {1, 0, 0}}},
                     3);
    note_spy_reports({{"spy_res", 0, true, {0, 0, 4000}}}, 5);
    Chronicle c = read_chronicle();
    ASSERT_EQ(c.spied.size(), 3u);
    EXPECT_TRUE(c.spied[0].army);
    EXPECT_EQ(c.spied[0].riders, 120);
    EXPECT_EQ(c.spied[0].goblins, 340);
    EXPECT_EQ(c.spied[1].goods, 5000);
    EXPECT_EQ(c.spied[2].turn, 5);
    play(5);
    ASSERT_EQ(play_again_from(4), 0);
    c = read_chronicle();
    ASSERT_EQ(c.spied.size(), 2u);
    EXPECT_EQ(read_file(spies_path() + ".aside1"), "3 spy_arm 120 340\n3 spy_res 5000\n5 spy_res 4000\n");
    // A turn without a copy is refused with a line, and nothing moves.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(play_again_from(9), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no copy of turn 9"), std::string::npos);
    EXPECT_TRUE(fs::exists(save() + ".test4"));
}

// The account is computed in memory: a turn ended through the game menu and shown with its account
// leaves the same files, byte for byte, as the same turn run bare.
TEST_F(ChronicleTest, TheAccountLeavesTheFilesAsTheyAre) {
    auto files = [] {
        std::string all;
        for (const std::string& p : {savegame_path(), savegame_path() + ".test2", news_path(), home_path()})
            all += p + ":" + read_file(p).value_or("(none)") + "\n";
        return all;
    };
    auto prepare = [] {
        reset_game_state();
        realm().player_name.set("Karel");
        realm().realm_name.set("Kesh");
        rng_seed(7);
        new_game();
        assign_people(FARMERS, 2);
        assign_people(UNEMPLOYED, 0);
    };
    prepare();
    run_turn();
    const std::string bare = files();
    forget_turn_ledger();
    for (const auto& e : fs::directory_iterator("games"))
        fs::remove(e.path());
    prepare();
    enter(GAME_MENU);
    redraw();
    press_region(game_menu_regions::END_TURN);
    ASSERT_EQ(input().current_screen, HOME_NEWS);
    ASSERT_NE(last_turn_ledger(), nullptr);
    ASSERT_FALSE(turn_account(*last_turn_ledger()).empty());
    redraw();
    EXPECT_TRUE(has_colour(32, 32, 704, 16, SDL_Color{0, 110, 0, 255}));  // its first line, a gain
    EXPECT_EQ(files(), bare);
}

}  // namespace
}  // namespace kesh::testing
