// SPDX-License-Identifier: GPL-3.0-or-later
// The action news after a turn with one hand-queued deed of every kind and side: every record is shown
// as a sentence of the shipped clauses, with its numbers, page after page.
#include <algorithm>
#include <string>
#include <vector>

#include "conflict/actions.h"
#include "conflict/clauses.h"
#include "realm/realm.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "shell/draw.h"
#include "storage/reports.h"
#include "turn/turn.h"
#include "world/world.h"

namespace kesh::testing {
namespace {

// The sentence of record n (from 1) of the turn's news file, as the news screen expands it.
std::optional<std::string> news_sentence(int n) {
    const std::vector<news_fields> records = read_news_records();
    if (n < 1 || static_cast<std::size_t>(n) > records.size()) return std::nullopt;
    return expand_clause(records[static_cast<std::size_t>(n - 1)]);
}

class ActionNewsTest : public ScreenTest {
  public:
    void SetUp() override {
        ScreenTest::SetUp();
        realm().player_name.set("Karel");
        realm().realm_name.set("Kesh");
        new_game();
    }
    static void units(UnitType u, Quantity count, Quantity busy) {
        unit_row row = realm_army().get(u);
        row.count = count;
        row.busy = busy;
        realm_army().set(u, row);
    }
};

TEST_F(ActionNewsTest, EveryKindIsToldWithItsNumbers) {
    units(THIEVES, 40, 20);
    units(KNIGHTS, 20, 5);
    units(HEAVY_CAVALRY, 5, 2);
    units(SHIPS, 40, 25);
    const int queued = queue_every_deed();
    ASSERT_EQ(queued, 28);
    run_turn();

    // Shadows resolve last; their sentences tell their one flag in words, every other has numbers.
    for (int n = 1; n <= queued; ++n) {
        const std::optional<std::string> s = news_sentence(n);
        ASSERT_TRUE(s.has_value()) << "record " << n;
        const bool numbers = std::any_of(s->begin(), s->end(), [](char c) { return c >= '0' && c <= '9'; });
        // A deed whose numbers are all 0 reports nothing in numbers: those sentences are left out.
        const news_fields record = read_news_records()[static_cast<std::size_t>(n - 1)];
        const bool counted =
            std::any_of(record.begin() + 3, record.end(), [](const std::string& f) { return f != "0"; });
        if (n <= queued - 2 && counted) {
            EXPECT_TRUE(numbers) << *s;
        }
        EXPECT_EQ(s->find('$'), std::string::npos) << *s;
    }

    enter(ACTION_NEWS);
    const NewsPaging& p = action_news_paging();
    int pages = 0;
    while (input().current_screen == ACTION_NEWS && pages < 40) {
        ASSERT_EQ(redraw(), 0);
        EXPECT_TRUE(has_colour(32, 32, 704, 40, kHoverRed)) << "page " << pages << " shows no sentence";
        press_region(0);
        ++pages;
    }
    EXPECT_EQ(input().current_screen, GAME_MENU);
    ASSERT_FALSE(p.pages.empty());
    EXPECT_EQ(p.pages.front().first, 0);
    EXPECT_EQ(p.pages.back().end, queued);  // every record laid out, none lost to a failed sentence
    EXPECT_GT(pages, 1);
}

}  // namespace
}  // namespace kesh::testing
