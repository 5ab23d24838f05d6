// SPDX-License-Identifier: GPL-3.0-or-later
// The readers say where a file went wrong: the file checker shows these reasons to players and to
// whoever tunes the rules, so each must name the line the game stopped at.
#include <gtest/gtest.h>

#include <functional>

#include "conflict/clauses.h"
#include "realm/rules.h"
#include "storage/hall_of_fame.h"
#include "storage/names.h"
#include "storage/savegame.h"
#include "test_support.h"

namespace kesh {
namespace {

// Damaged texts are written to a scratch file, read back, and the reason the reader gives is
// compared with the expected one. Four readers with different signatures are wrapped into one
// function type, so a single table covers savegame, rules, clauses and hall of fame. The name
// files have no such readers here: their two checks take the text itself and return the problem.
// Reasons are compared by their beginning only, so a reader may add detail after it.
class FileReasons : public RulesFixture {
  protected:
    test::TempDir dir;
};

// 128 savegame lines with honest checks, the value of slot 76 raised by one on line 77 when asked.
std::string save_text(int slots, bool edit_turn) {
    // Slot i stands on line i + 1. The check is always made for the value 12 in slot 76, so
    // writing 13 there leaves a check that no longer fits, as an edit by hand would. The slot goes
    // into the check too, so equal values on different lines have their own checks.
    std::string out;
    for (int i = 0; i < slots; ++i)
        out += std::to_string(i == 76 && edit_turn ? 13
                              : i == 76            ? 12
                                                   : 0) +
               "  " + std::to_string(line_check(i == 76 ? 12 : 0, i)) + "\n";
    return out;
}

TEST_F(FileReasons, EachReaderNamesTheLineItStoppedAt) {
    using Reader = std::function<int(const std::string& path, std::string* why)>;
    // The wrappers return the reader's own result, 0 for a good file and -1 for a bad one. What
    // was read is dropped; only the result and the reason count.
    const Reader savegame = [](const std::string& p, std::string* why) {
        SavedState record{};
        return read_savegame_from(p, record, why);
    };
    const Reader buildings = [](const std::string& p, std::string* why) {
        std::map<std::string, _kesh_fileline> map;
        return read_rules_file(p, RulesKind::buildings, map, why);
    };
    const Reader clauses = [](const std::string& p, std::string* why) {
        // The clauses are loaded into shared state, so the result is kept while they are cleared
        // for the next case.
        const int result = load_clauses_from(p, why);
        clear_clauses();
        return result;
    };
    const Reader hall = [](const std::string& p, std::string* why) {
        // The hall is emptied before reading, so records of an earlier case cannot mix with this
        // one.
        reset_hall_of_fame();
        return read_hall_of_fame_from(p, why);
    };
    const std::string rules = *make_rules_text("housewood 5\n", nullptr);
    const std::string hof_record =
        "\n40000000000000042\nKamen (Skala)\n" + std::to_string(line_check(40000000000000042, 0)) + "\n";
    struct Case {
        const char* what;
        const Reader* reader;
        std::string text;
        std::string reason;  // empty: the file is good
    } cases[] = {
        {"savegame intact", &savegame, save_text(128, false), ""},
        {"turn edited by hand", &savegame, save_text(128, true),
         "line 77 (slot 76): the check number does not match the value"},
        {"blank lines before the values count", &savegame, "\n\n" + save_text(128, true),
         "line 79 (slot 76): the check number does not match the value"},
        {"short savegame", &savegame, save_text(127, false), "ends after 127 of the 128 values"},
        {"finished game", &savegame, "GAME OVER",
         "line 1: GAME OVER, the game was won or lost and cannot be resumed"},
        {"value without check", &savegame, "5\n", "line 1 (slot 0): no whole number check after the value"},
        {"rules record with a bad check", &buildings, "\n\nhousewood 5 17\n",
         "line 3 (record 1, housewood): check number does not match"},
        {"rules without a value", &buildings, rules + "housestone x 1\n",
         "line 2 (record 2, housestone): no whole number value"},
        {"rules missing a key", &buildings, rules, "key housestone is missing"},
        {"clauses cut short", &clauses, "#1\nkind\n1\ntext\nkind\n", "line 5: the last clause is incomplete"},
        {"clauses miscounted", &clauses, "#2\nkind\n1\ntext\n",
         "line 1: declares 2 clauses, the file holds 1"},
        {"clauses without a count", &clauses, "kind\n", "line 1: does not begin with #"},
        {"hall of fame intact", &hall, hof_record, ""},
        {"second record forged", &hall, hof_record + hof_record, "line 6: record 1 fails its check"},
        {"hall of fame cut short", &hall, hof_record + "\n30000000000000001\n",
         "line 6: record 1 is cut short"},
    };
    for (const Case& c : cases) {
        std::string why;
        // Each case overwrites the same scratch file, and why starts out empty.
        const int result = (*c.reader)(dir.write("file", c.text), &why);
        EXPECT_EQ(result, c.reason.empty() ? 0 : -1) << c.what;
        // For a good file the expected reason is empty and this comparison always holds; the
        // result above is what decides there.
        EXPECT_EQ(why.substr(0, c.reason.size()), c.reason) << c.what << ": " << why;
    }
}

// A problem does not always mean the line is lost: a bad last use is read as 0 and a missing name
// as an empty one, and the text says so. The long name has 22 characters, two above the limit.
TEST_F(FileReasons, NameFilesSayWhatTheReaderMakesOfALine) {
    struct Case {
        bool pair;  // plare.temp, else a list
        std::string text;
        std::string problem;
    } cases[] = {
        {false, "Kamen\n1000\nKapr\n2000\n", ""},
        {false, "Kamen\n1000\nKa-pr\n2000\n", "line 3: the name \"Ka-pr\" holds characters"},
        {false, "Kamen\nsoon\n", "line 2: the last use \"soon\" is not a whole number; read as 0"},
        {false, "Kamen\n", "line 1: the name \"Kamen\" has no line with its last use"},
        {false, "\n5\n", "line 1: an empty name, skipped"},
        {false, "Jmeno delsi nez dvacet\n5\n",
         "line 1: the name \"Jmeno delsi nez dvacet\" is longer than 20"},
        {true, "Hrac\nKraj\n", ""},
        {true, "Hrac\n", "line 2: missing; read as an empty name"},
        {true, "Hrac/..\nKraj\n", "line 1: the name \"Hrac/..\" holds characters"},
    };
    for (const Case& c : cases) {
        // The pair file and the lists have separate checks, as one holds two names and the other a
        // name and its last use by turns.
        const std::string problem = c.pair ? last_names_problem(c.text) : name_list_problem(c.text);
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.text;
        // Needed for the good files: an empty expected text matches the start of any problem, so
        // only this line shows that none was reported.
        EXPECT_EQ(problem.empty(), c.problem.empty()) << c.text;
    }
}

}  // namespace
}  // namespace kesh
