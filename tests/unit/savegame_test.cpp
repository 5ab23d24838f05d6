// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "common/files.h"
#include "realm/realm.h"
#include "realm/rules.h"
#include "realm/session.h"
#include "storage/savegame.h"
#include "test_support.h"

namespace kesh {
namespace {

using test::InScratchDir;

// Checks how a game is written to disk, read back and refused. The fixture gives the realm its two
// names, from which the save path is built, and fills a record with distinct values; a helper
// turns values into save text with matching checks, so that a test can spoil one thing at a time.
// Some tests hand records straight to write_savegame and read_savegame, others go through
// save_game and load_game, which work on the global realm. The realm's names and turn must be set
// before saving, since they choose the files written.
class Savegame : public RulesFixture {
  protected:
    // The values cover negative, zero and positive numbers: slot 0 holds -40000120, slot 40 holds
    // 0 and slot 41 holds 1000003. As no two are equal, a value read into the wrong slot shows up
    // in the comparison.
    void SetUp() override {
        RulesFixture::SetUp();
        realm().player_name.set("Hrac");
        realm().realm_name.set("Kraj");
        for (int i = 0; i < kSavedSlots; ++i)
            record[static_cast<std::size_t>(i)] = (i - 40) * 1000003LL;
    }
    // The savegame's text for these values, checks computed honestly.
    static std::string save_text(const std::vector<std::int64_t>& values) {
        std::string out;
        // The check depends on the slot as well as the value, so the position in the vector
        // matters: the same number in another slot needs its own check.
        for (std::size_t i = 0; i < values.size(); ++i)
            out += std::to_string(values[i]) + "  " +
                   std::to_string(line_check(values[i], static_cast<std::int64_t>(i))) + "\n";
        return out;
    }
    // Built with the fixture, before SetUp runs, and destroyed after the test. The tests use paths
    // relative to the current folder, among them a remove_all of "games", and rely on this member
    // for where those land.
    InScratchDir scratch;
    SavedState record{};
};

TEST_F(Savegame, WrittenGameReadsBack) {
    ASSERT_EQ(savegame_path(), "games/Hrac.Kraj.save");
    EXPECT_EQ(write_savegame(record), 0);
    const auto text = read_file(savegame_path());
    // Stops the test here on a missing file, as the next line dereferences the result.
    ASSERT_TRUE(text);
    std::istringstream first(*text);
    std::string line;
    std::getline(first, line);
    EXPECT_EQ(line, "-40000120  " + std::to_string(line_check(-40000120, 0)));

    SavedState back{};
    EXPECT_EQ(read_savegame(back), 0);
    EXPECT_EQ(back, record);
}

TEST_F(Savegame, EditedOrShortFilesAreRefused) {
    std::vector<std::int64_t> values(record.begin(), record.end());
    values[76] = 12;
    struct Case {
        const char* what;
        std::string text;
        int result;
    };
    std::string edited = save_text(values);
    const std::string line76 = "12  " + std::to_string(line_check(12, 76));
    // Searching for value and check together finds the line of slot 76; only its first two
    // characters change, so "12" becomes "13" beside the check made for 12.
    edited.replace(edited.find(line76), 2, "13");  // the turn raised by hand, the check left alone
    std::vector<std::int64_t> longer = values;
    longer.push_back(5);
    std::string shifted = save_text(values);  // checks tied to the wrong slots
    // Drops the first line and appends one that is valid for slot 127, so the line count stays
    // right and only the tie between check and slot can give the file away.
    shifted = shifted.substr(shifted.find('\n') + 1) + "0  " + std::to_string(line_check(0, 127)) + "\n";
    const Case cases[] = {
        {"intact", save_text(values), 0},
        {"one value changed", edited, -1},
        {"127 lines", save_text(std::vector<std::int64_t>(values.begin(), values.end() - 1)), -1},
        {"129 lines, the last ignored", save_text(longer), 0},
        {"end-of-game marker", "GAME OVER", -1},
        {"lines shifted by one", shifted, -1},
        {"value without its check", "5", -1},
        {"empty", "", -1},
        {"a number beyond 64 bits", "99999999999999999999  1\n", -1},
        // Read line by line within bounds: what lies past the record's lines is never read, a line
        // longer than any save writes is refused.
        {"padded with blank lines", save_text(values) + std::string(1 << 20, '\n'), 0},
        {"padded after its last line", save_text(values) + "\n" + std::string(1 << 20, ' '), 0},
        {"a padded line", std::string(300, ' ') + save_text(values), -1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(write_file_replace(savegame_path(), c.text));
        SavedState back{};
        EXPECT_EQ(read_savegame(back), c.result) << c.what;
    }
}

TEST_F(Savegame, FailedReadKeepsTheSlotsAfterTheFailure) {
    std::vector<std::int64_t> values(10, 7);
    std::string text = save_text(values) + "8  1\n";  // slot 10 read, its check wrong
    ASSERT_TRUE(write_file_replace(savegame_path(), text));
    SavedState back;
    // A filler found nowhere in the text tells slots the read never reached from those it wrote.
    back.fill(-3);
    EXPECT_EQ(read_savegame(back), -1);
    EXPECT_EQ(back[9], 7);
    // The value is stored before its check is compared, so the slot that fails is already
    // overwritten; a caller can't take the record as untouched after -1.
    EXPECT_EQ(back[10], 8);
    EXPECT_EQ(back[11], -3);
}

TEST_F(Savegame, PerTurnCopiesAreNamedByTheTurnInHex) {
    struct Case {
        Quantity turn;
        const char* suffix;
    };
    // Turn 26 is 1 * 16 + 10, hence "1a"; turns 10 and 2 show that there is no padding and that
    // letters are lower case.
    for (const auto& c : {Case{10, ".save.testa"}, Case{16, ".save.test10"}, Case{26, ".save.test1a"},
                          Case{2, ".save.test2"}}) {
        realm().turn = c.turn;
        write_savegame(record);
        const auto copy = read_file(std::string("games/Hrac.Kraj") + c.suffix);
        ASSERT_TRUE(copy) << c.suffix;
        std::istringstream in(*copy);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "-40000120 " + std::to_string(line_check(-40000120, 0)));  // one blank
    }
}

TEST_F(Savegame, GameOverMarkerEndsTheGame) {
    write_savegame(record);
    EXPECT_EQ(write_game_over(), 0);
    // The marker replaces the whole savegame, with no line end after it.
    EXPECT_EQ(read_file(savegame_path()), "GAME OVER");
    EXPECT_EQ(load_game(), -1);
}

TEST_F(Savegame, AFailedSaveIsToldAndLeavesThePreviousSaveReadable) {
    write_savegame(record);
    // Block the temporary file the replacement writes first: a folder stands where it would go.
    const std::string blocker = savegame_path() + ".tmp" + std::to_string(::getpid());
    std::filesystem::create_directory(blocker);
    ::testing::internal::CaptureStderr();
    const save_outcome failed = save_game();
    // Marking the game as over goes through the same temporary file, so the one folder blocks both
    // writes.
    EXPECT_EQ(write_game_over(), -1);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(told,
              "kesh: games/Hrac.Kraj.save: not saved (Is a directory); the previous savegame is kept\n"
              "kesh: games/Hrac.Kraj.save: not saved (Is a directory); the finished game is not marked\n");
    EXPECT_FALSE(failed.save);
    EXPECT_FALSE(failed.copy);  // not tried
    SavedState back{};
    EXPECT_EQ(read_savegame(back), 0);
    EXPECT_EQ(back, record);
    std::filesystem::remove(blocker);
    EXPECT_TRUE(save_game().whole());
}

// Only the per-turn copy failing: the savegame itself is saved, and the warning says which file failed.
TEST_F(Savegame, AFailedCopyIsToldAsTheCopy) {
    realm().turn = 2;
    // Turn 2 gives the copy the suffix ".test2"; a folder of that name blocks the copy but not the
    // savegame, which is written under another name.
    std::filesystem::create_directory(savegame_path() + ".test2");
    ::testing::internal::CaptureStderr();
    const save_outcome saved = save_game();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kesh: games/Hrac.Kraj.save.test2: not saved (Is a directory); the savegame itself is saved\n");
    EXPECT_TRUE(saved.save);
    EXPECT_FALSE(saved.copy);
    SavedState back{};
    EXPECT_EQ(read_savegame(back), 0);
    // The next turn's copy has a different name, so it succeeds although the folder still stands.
    realm().turn = 3;
    EXPECT_TRUE(save_game().whole());
}

TEST_F(Savegame, AMissingFolderFailsTheSave) {
    std::filesystem::remove_all("games");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(save_game().save);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not saved (No such file or directory)"),
              std::string::npos);
    EXPECT_EQ(load_game(), -1);
}

TEST_F(Savegame, LoadRestoresTheSavedGame) {
    realm().turn = 33;
    realm_people().set(MAGES, 12);
    realm_goods().set(GOLD, 777);
    EXPECT_TRUE(save_game().whole());
    // Calls the base set-up to start from fresh rules; the names must then be set again, or
    // load_game would look for another file.
    RulesFixture::SetUp();
    realm().player_name.set("Hrac");
    realm().realm_name.set("Kraj");
    EXPECT_EQ(load_game(), 0);
    EXPECT_EQ(realm().turn, 33);
    EXPECT_EQ(realm_people().get(MAGES), 12);
    EXPECT_EQ(realm_goods().get(GOLD), 777);

    // Other names, no savegame: the load fails.
    realm().realm_name.set("Jiny");
    EXPECT_EQ(load_game(), -1);
}

}  // namespace
}  // namespace kesh
