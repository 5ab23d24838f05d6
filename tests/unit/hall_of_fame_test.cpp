// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame file: keys, ordering, check numbers and the positions behind them.
#include <filesystem>

#include "common/files.h"
#include "realm/rules.h"
#include "storage/hall_of_fame.h"
#include "test_support.h"

namespace kesh {
namespace {

class HallOfFameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::create_directories(std::filesystem::path(dir_.path()) / "gamedata");
        std::filesystem::current_path(dir_.path());
        reset_hall_of_fame();
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        reset_hall_of_fame();
    }
    static std::string record(const std::string& key, const std::string& name, std::int64_t n) {
        return "\n" + key + "\n" + name + "\n" + std::to_string(line_check(std::stoll(key), n)) + "\n";
    }
    test::TempDir dir_;
    std::filesystem::path old_;
};

TEST_F(HallOfFameTest, KeysOrderHarderGamesAndFewerTurnsFirst) {
    EXPECT_EQ(hall_of_fame_key(3, 42), "40000000000000042");
    add_hall_of_fame_entry(6, 20, "B");
    add_hall_of_fame_entry(5, 21, "D");
    add_hall_of_fame_entry(7, 300, "A");
    add_hall_of_fame_entry(5, 20, "C1");
    add_hall_of_fame_entry(5, 20, "C2");  // a tie keeps the order of winning
    add_hall_of_fame_entry(3, 42, "E");
    const auto rows = list_hall_of_fame();
    ASSERT_EQ(rows.size(), 6u);
    const char* names[] = {"A", "B", "C1", "C2", "D", "E"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].name, names[i]);
    EXPECT_EQ(rows[5].difficulty, 3);
    EXPECT_EQ(rows[5].turns, "0000000000000042");

    // Read back in the next run with the same ranking.
    reset_hall_of_fame();
    ASSERT_EQ(read_hall_of_fame(), 0);
    const auto again = list_hall_of_fame();
    ASSERT_EQ(again.size(), 6u);
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].name, names[i]);
}

TEST_F(HallOfFameTest, FileRecordsCarryTheirPositions) {
    add_hall_of_fame_entry(3, 42, "Kamen (Skala)");
    add_hall_of_fame_entry(3, 42, "Kapr (Rybnik)");
    EXPECT_EQ(
        read_file("gamedata/Hall_of_Fame.hof").value_or(""),
        record("40000000000000042", "Kamen (Skala)", 0) + record("40000000000000042", "Kapr (Rybnik)", 1));
}

TEST_F(HallOfFameTest, ReadingChecksEveryRecord) {
    const std::string good = record("40000000000000042", "Kamen (Skala)", 0) + "\n\n" +
                             record("10000000000000300", "Kapr (Rybnik)", 1);
    struct Case {
        std::string text;
        int result;
        std::size_t entries;
    } cases[] = {
        {"", 0, 0},
        {"\n\n\n", 0, 0},
        {good, 0, 2},
        // Another name passes: the check covers the key and the position only.
        {record("40000000000000042", "Jiny (Kraj)", 0), 0, 1},
        {record("40000000000000043", "Kamen (Skala)", 0).substr(0, 20) + "\n" +
             std::to_string(line_check(40000000000000042, 0)) + "\n",
         -1, 0},
        // Records swapped: positions no longer match.
        {record("10000000000000300", "Kapr (Rybnik)", 1) + record("40000000000000042", "Kamen (Skala)", 0),
         -1, 0},
        // Truncated last record.
        {good + "\n30000000000000001\nUtrzeno\n", -1, 2},
        {good + "\n30000000000000001\n", -1, 2},
        {"\nnonsense\nname\nnot a number\n", -1, 0},
    };
    for (const Case& c : cases) {
        reset_hall_of_fame();
        test::TempDir unused;
        std::filesystem::path p = "gamedata/Hall_of_Fame.hof";
        std::ofstream(p, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(read_hall_of_fame(), c.result) << c.text;
        EXPECT_EQ(hall_of_fame().size(), c.entries) << c.text;
    }
}

TEST_F(HallOfFameTest, ANameLineKeepsAtMostTwoNamesAndTheirBrackets) {
    const std::string longest = std::string(20, 'P') + " (" + std::string(20, 'R') + ")";
    ASSERT_EQ(longest.size(), 43u);
    std::ofstream("gamedata/Hall_of_Fame.hof", std::ios::binary)
        << record("40000000000000042", longest, 0) + record("40000000000000043", std::string(4000, 'x'), 1);
    ASSERT_EQ(read_hall_of_fame(), 0);
    const auto rows = list_hall_of_fame();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, longest);
    EXPECT_EQ(rows[1].name, std::string(43, 'x'));
}

TEST_F(HallOfFameTest, AFileBeyondItsBoundsIsRefused) {
    const std::string good = record("40000000000000042", "Kamen (Skala)", 0);
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    } cases[] = {
        {"a name line of a megabyte", record("40000000000000042", std::string(1 << 20, 'x'), 0),
         "a line is too long"},
        {"a key padded with blanks", "\n" + std::string(5000, ' ') + good, "a line is too long"},
        {"a million empty lines", good + std::string(1000000, '\n'), "too many lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_hall_of_fame();
        std::ofstream("gamedata/Hall_of_Fame.hof", std::ios::binary | std::ios::trunc) << c.text;
        testing::internal::CaptureStderr();
        EXPECT_EQ(read_hall_of_fame(), -1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, std::string("gamedata/Hall_of_Fame.hof: ") + c.said + "\n");
    }
}

TEST_F(HallOfFameTest, MissingFileIsEmpty) {
    EXPECT_EQ(read_hall_of_fame(), 0);
    EXPECT_TRUE(hall_of_fame().empty());
}

TEST_F(HallOfFameTest, AFailedWriteKeepsLaterPositionsRight) {
    const std::filesystem::path file = "gamedata/Hall_of_Fame.hof";
    add_hall_of_fame_entry(3, 10, "Prvni");
    // A folder in the file's place: the next record cannot be written.
    std::filesystem::rename(file, "kept.hof");
    std::filesystem::create_directory(file);
    add_hall_of_fame_entry(3, 11, "Ztraceny");
    EXPECT_EQ(hall_of_fame().size(), 2u);
    std::filesystem::remove(file);
    std::filesystem::rename("kept.hof", file);
    add_hall_of_fame_entry(3, 12, "Treti");
    // The file holds two records, the second at position 1, and reads back.
    reset_hall_of_fame();
    ASSERT_EQ(read_hall_of_fame(), 0);
    const auto rows = list_hall_of_fame();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Prvni");
    EXPECT_EQ(rows[1].name, "Treti");
}

}  // namespace
}  // namespace kesh
