// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "conflict/clauses.h"
#include "realm/realm.h"
#include "storage/news_writer.h"
#include "storage/reports.h"
#include "test_support.h"

namespace kesh {
namespace {

using test::InScratchDir;

// Checks the reports of a turn on their way from the writers through the news and home files to
// the text on screen. SetUp names the player and the realm first, since the file paths are built
// from both, and loads two small clauses that expand_clause fills with the fields of a record.
// Field 0 is the key, 1 the side, 2 the success, and 3 and 4 the two amounts, so $3$ shows the
// first amount and |2|seen|missed| picks a word by success.
class Reports : public RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        realm().player_name.set("Hrac X");
        realm().realm_name.set("Kraj");
        const std::string clauses =
            "#2\n\nspy_arm\n0\nSpies: $3$ |2|seen|missed|\n\nthi_res\n1\nStolen $3$ of $4$, field $63$.\n";
        ASSERT_EQ(load_clauses_from(scratch.write("test.clauses", clauses)), 0);
    }
    // The clauses are global and would otherwise still be loaded for tests that run after this
    // one.
    void TearDown() override { clear_clauses(); }

    // One record through the turn's own writer, appended to what the file holds.
    static void write_record(const char* key, std::uint32_t side, bool success, std::int64_t a,
                             std::int64_t b) {
        write_news_records({{key, side, success, {a, b}}});
    }
    // Record n (from 1) of the file as the news screen shows it.
    static std::optional<std::string> read_news(int n) {
        const auto records = read_news_records();
        // Number 0 would pass the comparison with the size and then index record -1, so the lower
        // bound needs its own check.
        if (n < 1 || static_cast<std::size_t>(n) > records.size()) return std::nullopt;
        return expand_clause(records[static_cast<std::size_t>(n - 1)]);
    }
    InScratchDir scratch;
};

TEST_F(Reports, FilesAreNamedAfterPlayerAndRealm) {
    EXPECT_EQ(news_path(), "gamedata/Hrac X.Kraj.news");
    EXPECT_EQ(home_path(), "gamedata/Hrac X.Kraj.home");
}

// The second call starts the file afresh, so nothing of "old" is left. The single empty line has
// no marker and thus counts as no record.
TEST_F(Reports, QuietTurnLeavesOneEmptyLineAndNoRecord) {
    write_news("old", true, false);
    write_news(std::nullopt, false, true);
    EXPECT_EQ(read_file(news_path()), "\n");
    EXPECT_EQ(read_news(1), std::nullopt);
}

TEST_F(Reports, RecordsAreReadInFileOrder) {
    write_news(std::nullopt, false, true);
    write_record("spy_arm", 0, true, 5, 0);
    write_record("thi_res", 1, false, -12, 2000000000);
    write_record("spy_arm", 0, false, 9, 0);
    // Each record brings its own empty line before ACTION; the very first one in the file comes
    // from the quiet start above.
    EXPECT_EQ(read_file(news_path()),
              "\n\nACTION\nspy_arm\n0\n1\n5\n0\n\nACTION\nthi_res\n1\n0\n-12\n2000000000\n"
              "\nACTION\nspy_arm\n0\n0\n9\n0\n");
    const auto records = read_news_records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], (news_fields{"thi_res", "1", "0", "-12", "2000000000"}));
    EXPECT_EQ(read_news(1), "Spies: 5 seen");
    EXPECT_EQ(read_news(2), "Stolen -12 of 2000000000, field .");  // a field never written is empty
    EXPECT_EQ(read_news(3), "Spies: 9 missed");
    EXPECT_EQ(read_news(4), std::nullopt);
    EXPECT_EQ(read_news(0), std::nullopt);
    EXPECT_EQ(read_news(-1), std::nullopt);
}

// A short record is not filled up from elsewhere: the second has only key and side, so its amounts
// show as empty text. The carriage returns are dropped with the line ends.
TEST_F(Reports, FieldsSkipEmptyLinesAndStopAtTheNextMarker) {
    ASSERT_TRUE(write_file_replace(
        news_path(), "\r\n\r\nACTION\r\nspy_arm\r\n\r\n0\r\n\r\n1\r\n\r\n42\r\nACTION\r\nthi_res\r\n1\r\n"));
    EXPECT_EQ(read_news(1), "Spies: 42 seen");
    EXPECT_EQ(read_news(2), "Stolen  of , field .");

    // Lines before the first marker belong to no record.
    ASSERT_TRUE(write_file_replace(news_path(), "stray\n1\n\nACTION\nspy_arm\n0\n1\n7\n"));
    ASSERT_EQ(read_news_records().size(), 1u);
    EXPECT_EQ(read_news(1), "Spies: 7 seen");

    // 64 fields at most: the 65th line is not read into field 63.
    std::string many = "\nACTION\nthi_res\n1\n";
    // Key and side are fields 0 and 1, so the numbers 2 to 63 land in the fields of the same
    // number and fill all 64.
    for (int i = 2; i < 64; ++i)
        many += std::to_string(i) + "\n";
    many += "extra\n";
    ASSERT_TRUE(write_file_replace(news_path(), many));
    EXPECT_EQ(read_news(1), "Stolen 3 of 4, field 63.");

    // A key without a clause, and a missing file.
    ASSERT_TRUE(write_file_replace(news_path(), "\nACTION\nnobody\n0\n"));
    EXPECT_EQ(read_news(1), std::nullopt);
    std::filesystem::remove(news_path());
    EXPECT_EQ(read_news(1), std::nullopt);
}

TEST_F(Reports, HomeReportHoldsFiveFlags) {
    // Longer than the new report, so any part of it that was not replaced would show behind the
    // five flags.
    ASSERT_TRUE(write_file_replace(home_path(), "1111111111\n"));  // left from an earlier turn
    write_home_report({false, false, false, false, true});
    EXPECT_EQ(read_file(home_path()), "00001");
    EXPECT_EQ(read_home(), "00001");
    write_home_report({true, false, true, true, false});
    EXPECT_EQ(read_file(home_path()), "10110");

    struct Case {
        const char* content;
        std::optional<std::string> read;
    };
    // Only the first line counts: it needs at least four characters, and no more than five are
    // used. The carriage return must go before counting, or "101" would pass as four characters
    // and "0001" would come back with a fifth.
    const Case cases[] = {
        {"1010", "1010"},
        {"101", std::nullopt},
        {"", std::nullopt},
        {"0000011\nx", "00000"},
        {"01\n111", std::nullopt},
        // A line end written by a text-mode stream is no part of the report.
        {"1010\r\n", "1010"},
        {"101\r\n", std::nullopt},
        {"00100\r\n", "00100"},
        {"0001\r", "0001"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(write_file_replace(home_path(), c.content));
        EXPECT_EQ(read_home(), c.read) << '"' << c.content << '"';
    }
    std::filesystem::remove(home_path());
    EXPECT_EQ(read_home(), std::nullopt);
}

// The writers neither create the folder nor stop the turn. The turn's own copy in memory still
// holds the record and the flags, while the readers of the files find nothing.
TEST_F(Reports, MissingFolderKeepsTheReportsForTheScreens) {
    std::filesystem::remove_all("gamedata");
    start_turn_news();
    write_record("spy_arm", 0, true, 1, 1);
    write_home_report({true, true, false, false, false});
    EXPECT_FALSE(std::filesystem::exists("gamedata"));
    EXPECT_EQ(read_news(1), std::nullopt);
    EXPECT_EQ(read_home(), std::nullopt);
    // The turn goes on, and its news screens show what it could not write.
    EXPECT_EQ(turn_news_records(), (std::vector<news_fields>{{"spy_arm", "0", "1", "1", "1"}}));
    EXPECT_EQ(turn_home(), "11000");
}

}  // namespace
}  // namespace kesh
