// SPDX-License-Identifier: GPL-3.0-or-later
// The news of the resolutions: the bytes a record leaves in the news file, and a whole turn with one
// deed of every kind and side whose records all read back as sentences of the shipped clauses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "conflict/clauses.h"
#include "conflict/enemy.h"
#include "conflict_support.h"
#include "storage/news_writer.h"
#include "storage/reports.h"
#include "turn/turn.h"
#include "world/world.h"

namespace kesh {
namespace {

// The sentence of record n (from 1) of the turn's news file, as the news screen expands it.
std::optional<std::string> news_sentence(int n) {
    const std::vector<news_fields> records = read_news_records();
    if (n < 1 || static_cast<std::size_t>(n) > records.size()) return std::nullopt;
    return expand_clause(records[static_cast<std::size_t>(n - 1)]);
}

using test::deed;
using test::set_units;

class NewsRecords : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        realm().player_name.set("Hrac");
        realm().realm_name.set("Kraj");
        ASSERT_EQ(load_clauses_from(KESH_TREE "/clauses/actions.clauses"), 0);
    }
    void TearDown() override { clear_clauses(); }
    test::InScratchDir scratch;
};

TEST_F(NewsRecords, ARecordIsTheMarkerTheKeyAndOneNumberPerLine) {
    write_news(std::nullopt, false, true);
    write_news_records({{"spy_res", 0, true, {2, 0, 500}}, {"arm", 1, false, {-1, 7}}});
    EXPECT_EQ(read_file(news_path()), "\n\nACTION\nspy_res\n0\n1\n2\n0\n500\n\nACTION\narm\n1\n0\n-1\n7\n");
}

TEST_F(NewsRecords, RecordsThatCannotReachTheFileAreAllKeptInMemory) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    start_turn_news();
    ASSERT_FALSE(unwritten_turn_news());
    // The disk is full once the file was started afresh: every write to /dev/full fails.
    std::filesystem::remove(news_path());
    std::filesystem::create_symlink("/dev/full", news_path());
    write_news_records({{"spy_res", 0, true, {2, 0, 500}}, {"arm", 1, false, {-1, 7}}});
    ASSERT_TRUE(unwritten_turn_news());
    EXPECT_EQ(turn_news_records(), (std::vector<news_fields>{{"spy_res", "0", "1", "2", "0", "500"},
                                                             {"arm", "1", "0", "-1", "7"}}));
}

// One deed of every kind, from each side that has a clause, in the order of the kind table.
std::vector<kesh_action> every_deed() {
    std::vector<kesh_action> deeds;
    for (const action_kind_info& k : kActionKindTable) {
        const action_kind kind = k.kind;
        const bool player_too = kind == SPY_ARM || kind == SPY_RES || kind == THI_RES || kind == THI_ARM ||
                                kind == ARM || (kind >= SHI_DAM && kind <= SHI_LUK);
        if (player_too) deeds.push_back(deed(0, kind, 5, 40, kind == ARM ? 2 : 0));
        deeds.push_back(deed(1, kind, 5, 40, kind == ARM ? 2 : 0));
    }
    return deeds;
}

TEST_F(NewsRecords, EveryKindAndSideReadsBackAsASentence) {
    new_game();
    set_units(THIEVES, 40, 20);
    set_units(KNIGHTS, 20, 5);
    set_units(HEAVY_CAVALRY, 5, 2);
    set_units(SHIPS, 40, 25);
    set_units(SHADOWS, 3);
    const std::vector<kesh_action> deeds = every_deed();
    ASSERT_EQ(deeds.size(), 28u);  // the report keys and sides the clauses file covers
    for (const kesh_action& d : deeds)
        test::queue(d);

    run_turn();
    EXPECT_FALSE(realm().peace);

    // The records in the order of resolution: thieves, army, fleet, shadows; each queue in its order.
    std::vector<std::string> expected;
    for (action_queue q : {THIEF_QUEUE, ARMY_QUEUE, FLEET_QUEUE, SHADOW_QUEUE})
        for (const kesh_action& d : deeds)
            if (action_info(d.kind)->queue == q)
                expected.push_back(std::string(action_info(d.kind)->report_key) + "." +
                                   std::to_string(d.side));
    const std::vector<std::string> lines = split_lines(read_file(news_path()).value_or(""));
    std::vector<std::string> keys;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
        if (lines[i] == "ACTION") keys.push_back(lines[i + 1] + "." + lines[i + 2]);
    EXPECT_EQ(keys, expected);

    for (int n = 1; n <= 28; ++n) {
        const std::optional<std::string> text = news_sentence(n);
        ASSERT_TRUE(text.has_value()) << "record " << n << " (" << expected[n - 1] << ") has no sentence";
        EXPECT_EQ(text->find('$'), std::string::npos) << *text;
    }
    EXPECT_FALSE(news_sentence(29).has_value());
}

TEST_F(NewsRecords, APeacefulTurnStillFreesTheCommittedUnits) {
    set_units(THIEVES, 10, 10);
    set_units(SHIPS, 10, 3);
    run_turn();
    EXPECT_TRUE(realm().peace);
    EXPECT_EQ(realm_army().get(THIEVES).busy, 0);
    EXPECT_EQ(realm_army().get(SHIPS).busy, 0);
    EXPECT_EQ(read_file(news_path()), "\n");
}

}  // namespace
}  // namespace kesh
