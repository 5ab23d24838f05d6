// SPDX-License-Identifier: GPL-3.0-or-later
// The counsel on the game menu and its page, and the names of what is shown: the goods pointed at,
// hidden buttons that say what they lack, and a failed spell.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/language.h"
#include "common/random.h"
#include "conflict/orders.h"
#include "realm/commands.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "screens/screen_parts.h"
#include "shell/draw.h"
#include "storage/savegame.h"
#include "turn/counsel.h"
#include "turn/turn.h"
#include "world/world.h"

namespace kesh::testing {
namespace {

// The draw observer is given as a bare function with no object of its own, so collect leaves what
// it hears here, where the fixture can read it.
std::vector<std::string> g_texts;
void collect(Drawn kind, SDL_Surface*, int, int, TTF_Font*, std::string_view utf8) {
    if (kind == Drawn::text) g_texts.emplace_back(utf8);
}

class CounselScreenTest : public ScreenTest {
  public:
    // The names are set before new_game starts the realm, and the masons' budget after it, so the
    // tests begin from 100; the hidden button test lowers it to 1 and puts it back.
    void SetUp() override {
        ScreenTest::SetUp();
        realm().player_name.set("Karel");
        realm().realm_name.set("Kesh");
        new_game();
        realm().masons_budget.set(100);
    }
    // texts() takes its observer off itself. Doing it again here covers a drawing that was left
    // early, so that collect never hears the next test's screens.
    void TearDown() override {
        set_draw_observer(nullptr);
        ScreenTest::TearDown();
    }
    // The texts of one drawing of the current screen, as UTF-8.
    std::vector<std::string> texts() {
        // Emptied before each drawing, otherwise a line from an earlier screen would still be
        // found and the checks that a text is gone would fail.
        g_texts.clear();
        set_draw_observer(&collect);
        redraw();
        set_draw_observer(nullptr);
        return g_texts;
    }
    // Each call draws the screen anew, so a change made to the realm just before it is seen. The
    // whole text must match, in the form shown_utf8 gives it; a part of a longer line does not
    // count.
    bool drawn(const std::string& text) {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), shown_utf8(text)) != all.end();
    }
    // Where region i of the current screen stands while its button is offered.
    click_region offered_region(int i) {
        // The regions are those of the last drawing, hence the redraw first. A button that is not
        // offered keeps its index but comes back with x at -2.
        redraw();
        return regions()[static_cast<std::size_t>(i)];
    }
};

TEST_F(CounselScreenTest, TheGameMenuShowsTheTwoMostUrgentAndCountsTheRest) {
    enter(GAME_MENU);
    EXPECT_TRUE(counsel().empty());
    redraw();
    EXPECT_FALSE(has_colour(0, 3 * 32, 768 - 200, 40, kHoverRed));  // a quiet realm: no plate
    counsel_realm(0);
    const std::vector<Counsel> all = counsel();
    // Three pieces are looked at by index below, and a fourth leaves at least two for the count:
    // with 4 pieces, 2 are drawn in full and the line must say 2.
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[0].kind, CounselKind::HOME_THIEVES);
    EXPECT_TRUE(drawn(all[0].advice));
    EXPECT_TRUE(drawn(all[1].advice));
    EXPECT_FALSE(drawn(all[2].advice));
    const std::string more = std::to_string(all.size() - 2);
    const std::vector<std::string> shown = texts();
    // The number must stand in the same text as the word, since a bare digit could come from the
    // stocks or the turn line.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& t) {
        return t.find(more) != std::string::npos && t.find("Rady") != std::string::npos;
    }));
    // The thieves' warning in red 255 on its plate.
    EXPECT_TRUE(has_colour(0, 3 * 32, 768 - 200, 40, kHoverRed));
}

TEST_F(CounselScreenTest, ThePageListsEveryPieceAndEachAnswerLeadsToItsScreen) {
    counsel_realm(0);
    const std::vector<Counsel> all = counsel();
    enter(GAME_MENU);
    redraw();
    press_region(game_menu_regions::COUNSEL);
    ASSERT_EQ(input().current_screen, COUNSEL);
    // Page by page, every piece once, in order.
    std::vector<std::string> seen;
    // The loop normally ends when the last page has no next button; the bound of 10 keeps the test
    // from running forever if that button never goes away. A piece drawn on two pages is pushed
    // twice and makes the lists differ.
    for (int page = 0; page < 10; ++page) {
        const std::vector<std::string> t = texts();
        for (const Counsel& c : all)
            if (std::find(t.begin(), t.end(), shown_utf8(c.advice)) != t.end()) seen.push_back(c.advice);
        if (regions()[counsel_regions::NEXT].x == -2) break;
        press_region(counsel_regions::NEXT);
    }
    std::vector<std::string> expected;
    for (const Counsel& c : all)
        expected.push_back(c.advice);
    EXPECT_EQ(seen, expected);
    // Back to the first page; its first answer is the thieves': the army screen.
    while (regions()[counsel_regions::PREVIOUS].x != -2) {
        press_region(counsel_regions::PREVIOUS);
        // Without a new drawing the loop would test the buttons of the page just left.
        redraw();
    }
    press_region(counsel_regions::ANSWER);
    EXPECT_EQ(input().current_screen, ARMY);
    // The first answer led away to the army, so the page is entered and drawn again. Answers are
    // counted from ANSWER by their place on the page, which makes ANSWER + 1 the one for all[1].
    enter(COUNSEL);
    redraw();
    press_region(counsel_regions::ANSWER + 1);  // food: the people screen
    EXPECT_EQ(all[1].kind, CounselKind::FOOD);
    EXPECT_EQ(input().current_screen, PEOPLE);
    enter(COUNSEL);
    key(SDLK_ESCAPE);
    EXPECT_EQ(input().current_screen, GAME_MENU);
}

TEST_F(CounselScreenTest, AQuietRealmIsToldSo) {
    enter(COUNSEL);
    EXPECT_TRUE(counsel().empty());
    EXPECT_TRUE(drawn("Nic Ti nehrozí: na příští tah je Tvá země připravena."));
    const std::vector<click_region> rs = regions();
    // The number of regions stays the same with nothing to show, so the indices hold; what is not
    // offered is only a placeholder.
    EXPECT_EQ(rs.size(), static_cast<std::size_t>(counsel_regions::COUNT));
    for (int i = counsel_regions::NEXT; i < counsel_regions::COUNT; ++i)
        EXPECT_EQ(rs[static_cast<std::size_t>(i)].x, -2) << i;
}

// Contents keyed by path, so two snapshots compare equal whatever order the folder is walked in,
// and a new, missing or changed file makes them differ. A file that cannot be read counts as
// empty.
std::map<std::string, std::string> files_below(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[e.path().string()] = read_file(e.path().string()).value_or("");
    return out;
}

TEST_F(CounselScreenTest, ShowingCounselDrawsNothingFromTheGeneratorAndChangesNoFile) {
    run_turn();
    counsel_realm(0);
    // The snapshots are taken after the turn and counsel_realm, so only what the screens do can
    // make a difference.
    const auto files = files_below(tree());
    // Called before both readings of saved_state, here and at the end, so the two are taken the
    // same way.
    flatten_state();
    const SavedState state = saved_state();
    const std::uint64_t draws = rng_draw_count();
    enter(GAME_MENU);
    redraw();
    hover_region(game_menu_regions::good_region(IRON));
    press_region(game_menu_regions::good_region(IRON));  // a good only names itself
    EXPECT_EQ(input().current_screen, GAME_MENU);
    press_region(game_menu_regions::COUNSEL);
    for (int page = 0; page < 10 && regions()[counsel_regions::NEXT].x != -2; ++page) {
        redraw();
        press_region(counsel_regions::NEXT);
        redraw();
    }
    EXPECT_EQ(rng_draw_count(), draws);
    flatten_state();
    EXPECT_EQ(saved_state(), state);
    EXPECT_EQ(files_below(tree()), files);
}

TEST_F(CounselScreenTest, AGoodPointedAtIsNamedWithItsStock) {
    realm_goods().set(IRON, 35);
    enter(GAME_MENU);
    EXPECT_FALSE(drawn("Železo: 35"));
    hover_region(game_menu_regions::good_region(IRON));
    EXPECT_TRUE(drawn("Železo: 35"));
    // Pointing at another good must take the first name away: the label follows the pointer.
    hover_region(game_menu_regions::good_region(MAGIC));
    EXPECT_FALSE(drawn("Železo: 35"));
}

TEST_F(CounselScreenTest, AHiddenButtonPointedAtSaysWhatItsCommandLacks) {
    namespace B = buildings_regions;
    // Plenty of wood and stone, so that the masons' work is the only thing a tower can lack.
    realm_goods().set(WOOD, 1000);
    realm_goods().set(STONE, 1000);
    enter(BUILDINGS);
    // The place is remembered while the button is offered, because afterwards its region is a
    // placeholder and gives nowhere to point.
    const click_region at = offered_region(B::build_button(TOWERS));
    ASSERT_NE(at.x, -2);
    realm().masons_budget.set(1);  // a tower takes 4
    move(at.x + at.w / 2, at.y + at.h / 2);
    EXPECT_EQ(offered_region(B::build_button(TOWERS)).x, -2);
    EXPECT_EQ(build_shortfall(TOWERS, 1).lack, Lack::MASONS_WORK);
    EXPECT_TRUE(drawn(lack_text(build_shortfall(TOWERS, 1))));
    EXPECT_TRUE(drawn("Práce zedníků je na tento tah vyčerpána: potřebuješ 4, zbývá 1."));
    realm().masons_budget.set(100);
    EXPECT_FALSE(drawn(lack_text(build_shortfall(TOWERS, 1))));  // offered again: nothing to say
}

TEST_F(CounselScreenTest, WithoutACastleTheArmySaysSoNotThatTheCastleIsTooSmall) {
    namespace A = army_regions;
    // Goods and people are ample, which leaves the castle as the only reason to refuse a knight.
    for (Good g : {WEAPONS, GOLD, WOOD})
        realm_goods().set(g, 1000);
    realm_people().set(UNEMPLOYED, 1000);
    realm_buildings().set_count(CASTLE, 1);
    realm().castle_budget.set(40);
    enter(ARMY);
    const click_region at = offered_region(A::recruit_button(KNIGHTS));
    ASSERT_NE(at.x, -2);
    move(at.x + at.w / 2, at.y + at.h / 2);
    realm().castle_budget.set(0);
    EXPECT_TRUE(drawn(lack_text(recruit_shortfall(KNIGHTS, 1))));
    EXPECT_EQ(recruit_shortfall(KNIGHTS, 1).lack, Lack::CASTLE_PLACES);
    // The castle budget is still 0, so both reasons hold at once, and the missing castle must be
    // named before the lack of places.
    realm_buildings().set_count(CASTLE, 0);
    EXPECT_EQ(recruit_shortfall(KNIGHTS, 1).lack, Lack::NO_CASTLE);
    EXPECT_TRUE(drawn("Nemáš hrad: vojáci a zloději se cvičí jen v hradu."));
    EXPECT_TRUE(drawn("Nemáš hrad, a tak nemůžeš cvičit vojáky ani zloděje."));
    EXPECT_FALSE(drawn("Tvůj hrad je moc malý na výcvik dalších vojáků a zlodějů."));
}

TEST_F(CounselScreenTest, AFailedSpellSaysSoWithItsCost) {
    realm_people().set(MAGES, 0);  // no mages: the roll cannot succeed
    realm_goods().set(MAGIC, 50);
    // The row is read whole and written back with only its count changed, so the thieves' other
    // values stay.
    unit_row thieves = realm_army().get(THIEVES);
    thieves.count = 100;  // the fog costs 7
    realm_army().set(THIEVES, thieves);
    enter(ACTIONS);
    redraw();
    press_region(actions_regions::SPELL_FOG);
    EXPECT_FALSE(realm().spell_flags[0]);
    // The magic is spent even though the spell failed: 50 - 7 = 43.
    EXPECT_EQ(realm_goods().get(MAGIC), 43);
    EXPECT_TRUE(
        drawn("Kouzlo Hustá mlha se nepovedlo a stálo 7 magie. Naděje mágů na úspěch je přibližně 0 ze "
              "sta."));
    enter(ACTIONS);  // entered again: the line is the mages' own again
    EXPECT_FALSE(
        drawn("Kouzlo Hustá mlha se nepovedlo a stálo 7 magie. Naděje mágů na úspěch je přibližně 0 ze "
              "sta."));
}

}  // namespace
}  // namespace kesh::testing
