// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

#include "common/files.h"
#include "realm/realm.h"
#include "realm/rules.h"
#include "test_support.h"

namespace kesh {
namespace {

using test::TempDir;

// The text of a rules file with correct check numbers from "key value" lines.
std::string signed_rules(const std::string& table) {
    // A malformed table gives an empty text here, so a mistake in a test's table shows up as a
    // failed load with missing keys.
    auto text = make_rules_text(table, nullptr);
    return text ? *text : std::string();
}

// Each test starts from the shipped texts in buildings and units, changes them in memory and calls
// load, which writes both to a temporary folder and reads them back through the real loader. The
// edit helpers sign the table again, so the load meets only the intended change and not a wrong
// check number as well; first_record leaves the checks alone on purpose.
class RulesFile : public RulesFixture {
  protected:
    TempDir dir;
    std::string buildings = test::shipped_rules_text("buildings");
    std::string units = test::shipped_rules_text("units");

    // Loads the two texts; returns the result and what went to the standard error stream.
    std::pair<int, std::string> load() {
        std::string b = dir.write("buildings.const", buildings);
        std::string u = dir.write("units.const", units);
        // The capture has to start before the load and is ended by fetching the text, which each
        // load must do before the next one starts a capture.
        testing::internal::CaptureStderr();
        int result = load_rules_from(b, u);
        return {result, testing::internal::GetCapturedStderr()};
    }

    // The rules text re-signed after its records went through edit(key, value) -> "key value" or "".
    template <class Edit>
    static std::string edited(const std::string& rules, Edit edit) {
        std::istringstream in(rules);
        std::string key, value, check, table;
        // Records are read as triples and the old check is thrown away. It depends on the record's
        // place, so after a record is dropped or added the later ones need new checks, which
        // signed_rules works out.
        while (in >> key >> value >> check) {
            std::string line = edit(key, value);
            if (!line.empty()) table += line + "\n";
        }
        return signed_rules(table);
    }
    // The value is taken as 64 bits so that tests can write numbers that do not fit a 32-bit cost.
    static std::string with_value(const std::string& rules, const std::string& key, std::int64_t v) {
        return edited(rules, [&](const std::string& k, const std::string& value) {
            return k + ' ' + (k == key ? std::to_string(v) : value);
        });
    }
    static std::string without(const std::string& rules, const std::string& key) {
        return edited(rules, [&](const std::string& k, const std::string& value) {
            // The empty line tells edited to leave the record out.
            return k == key ? std::string() : k + ' ' + value;
        });
    }
    // The first record replaced by raw text, checks untouched.
    static std::string first_record(const std::string& rules, const std::string& record) {
        // The rest starts at the line break and keeps its place in the file, so the checks of the
        // other records still hold.
        return record + rules.substr(rules.find('\n'));
    }
};

// The loaded table keeps the check as a double, which holds whole numbers exactly up to 2^53. A
// check below 2^52 therefore comes back unchanged, also for the extreme values and a negative
// record number.
TEST(RulesCheck, StaysWithinFiftyTwoBitsAndSurvivesADouble) {
    const std::int64_t values[] = {0,
                                   1,
                                   -1,
                                   4294967297,
                                   std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
    const std::int64_t records[] = {1, 2, 59, 1000000, -5};
    for (std::int64_t v : values) {
        for (std::int64_t r : records) {
            std::int64_t c = line_check(v, r);
            EXPECT_GE(c, 0);
            EXPECT_LT(c, std::int64_t{1} << 52);
            EXPECT_EQ(static_cast<std::int64_t>(static_cast<double>(c)), c);
            EXPECT_EQ(line_check(v, r), c);  // deterministic
        }
    }
    // It ties the value to its place: neither a changed value nor a moved record keeps its check.
    EXPECT_NE(line_check(10, 1), line_check(11, 1));
    EXPECT_NE(line_check(10, 1), line_check(10, 2));
}

TEST(RulesTable, CommentsAndBlankLinesAreSkippedAndRecordsCountFromOne) {
    std::string error;
    auto text = make_rules_text("# head\n\nalpha 5\n  beta -7   # note\n", &error);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "alpha 5 " + std::to_string(line_check(5, 1)) + "\nbeta -7 " +
                         std::to_string(line_check(-7, 2)) + "\n");
    // In turn: no value, a value that is no number, a word too many, and a number above the 64-bit
    // limit of about 9.2 x 10^18. The message gives the line of the text.
    for (const char* bad : {"alpha\n", "alpha x\n", "alpha 5 6\n", "alpha 99999999999999999999\n"}) {
        EXPECT_FALSE(make_rules_text(bad, &error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos);
    }
}

TEST_F(RulesFile, ShippedTablesLoad) {
    auto [result, err] = load();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(building_constants.size(), 24u);
    EXPECT_EQ(unit_constants.size(), 35u);
    // The 1 is the record's place: housewood is the first record of the shipped table.
    EXPECT_EQ(building_constants.at("housewood").check_value,
              static_cast<double>(line_check(building_value("housewood"), 1)));
    EXPECT_TRUE(building_constants.at("housewood").has_number);
}

TEST_F(RulesFile, SameKeyTwiceKeepsTheFirstAndChecksBoth) {
    buildings = edited(buildings, [](const std::string& k, const std::string& value) {
        // One record becomes two lines here. Both are signed, as records 1 and 2, and all later
        // records move down by one.
        return k == "housewood" ? std::string("housewood 3\nhousewood 9") : k + ' ' + value;
    });
    auto [result, err] = load();
    ASSERT_EQ(result, 0) << err;
    EXPECT_EQ(building_value("housewood"), 3);
    // The realm is built again so that its costs come from the table just loaded.
    reset_realm();
    EXPECT_EQ(realm_buildings().get(HOUSES).wood, 3);

    // The second record carries the check of another place: the load fails though its key is not used.
    std::string second = "housewood 9 " + std::to_string(line_check(9, 2));
    // The value stays 9 and only the check changes, to that of record 3. The message must name
    // record 2, where the line really stands.
    buildings.replace(buildings.find(second), second.size(),
                      "housewood 9 " + std::to_string(line_check(9, 3)));
    auto [again, message] = load();
    EXPECT_EQ(again, -1);
    EXPECT_NE(message.find("record 2"), std::string::npos) << message;
}

// Costs keep the low 32 bits: 4294967297 is 2^32 + 1 and -4294967295 is -2^32 + 1, so both become
// 1. The smallest 64-bit value has only zeros there, and 32 set bits read as a signed number give
// -1.
TEST_F(RulesFile, ValueBeyondThirtyTwoBitsKeepsItsLowBits) {
    buildings = with_value(with_value(buildings, "housewood", 4294967297), "housestone", -4294967295);
    auto [result, err] = load();
    ASSERT_EQ(result, 0) << err;
    reset_realm();
    EXPECT_EQ(realm_buildings().get(HOUSES).wood, 1);
    EXPECT_EQ(realm_buildings().get(HOUSES).stone, 1);
    EXPECT_EQ(cost_bits(std::numeric_limits<std::int64_t>::min()), 0);
    EXPECT_EQ(cost_bits(0xFFFFFFFFll), -1);
}

// Each damage makes the load fail with one line that names the file and what is wrong.
TEST_F(RulesFile, DamagedFilesFailWithOneLine) {
    // The cases are built from these copies, because the loop overwrites the two members that load
    // writes out.
    const std::string b0 = buildings, u0 = units;
    // Each case damages one file and leaves the other as shipped, so the message must name the
    // right one. The tables hold 24 and 35 records, which makes an added line record 25 or 36. A
    // masons cost of 4294967296 is not 0 as written, but its low 32 bits are, so it has to be
    // refused after the cut to 32 bits.
    struct Case {
        const char* what;
        std::string buildings, units;
        const char* file;
        const char* names;
    } cases[] = {
        {"wrong check", first_record(b0, "housewood 2 12345"), u0, "buildings.const", "record 1"},
        {"missing key", without(b0, "denmasons"), u0, "buildings.const", "denmasons"},
        {"missing unit key", b0, without(u0, "shadowcastle"), "units.const", "shadowcastle"},
        {"masons cost 0", with_value(b0, "lairmasons", 0), u0, "buildings.const", "lairmasons"},
        {"masons cost low bits 0", with_value(b0, "housemasons", 4294967296), u0, "buildings.const",
         "housemasons"},
        {"place cost negative", b0, with_value(u0, "shipcastle", -1), "units.const", "shipcastle"},
        {"shadow place cost 0", b0, with_value(u0, "shadowcastle", 0), "units.const", "shadowcastle"},
        {"key without value", b0 + "extra\n", u0, "buildings.const", "record 25"},
        {"key and value without check", b0, u0 + "extra 5\n", "units.const", "record 36"},
        {"value not a number", first_record(b0, "housewood many 1"), u0, "buildings.const", "record 1"},
        {"value beyond 64 bits", first_record(b0, "housewood 99999999999999999999 1"), u0, "buildings.const",
         "record 1"},
        {"empty file", "", u0, "buildings.const", "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildings = c.buildings;
        units = c.units;
        auto [result, err] = load();
        EXPECT_EQ(result, -1);
        // Exactly one line, even for the empty file, where every key is missing: the load reports
        // one problem and stops.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_NE(err.find(c.names), std::string::npos) << err;
    }
    testing::internal::CaptureStderr();
    // The units file is still there from the last case, so the missing buildings file alone makes
    // this load fail.
    EXPECT_EQ(load_rules_from(dir.path() + "/none.const", dir.path() + "/units.const"), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("none.const"), std::string::npos);
}

TEST_F(RulesFile, AHugeKeyIsQuotedInPart) {
    // The check 1 does not fit the value 5 at place 1, so the message has to quote the key. The
    // escape sequence stands behind the 500000 letters and is cut away with them.
    buildings = first_record(buildings, std::string(500000, 'k') + "\x1b[2J 5 1");
    auto [result, err] = load();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(err, "kesh: " + dir.path() + "/buildings.const: line 1 (record 1, " + std::string(60, 'k') +
                       "...): check number does not match\n");
    buildings = first_record(buildings, "a\x1b[2J 5 1");
    // A short key is quoted whole, so its escape character is seen to turn into a question mark
    // while the printable [2J stays.
    EXPECT_NE(load().second.find(", a?[2J)"), std::string::npos);
}

// The limit is 60 characters: a text of exactly 60 stays whole, and one of 61 loses its last and
// gets three dots. Each control character becomes one question mark, so the length of a short text
// does not change. Bytes above 0x7f are not control characters, also where char is signed and they
// are negative.
TEST(Excerpt, CutsLongTextsAndHidesControlCharacters) {
    const std::string sixty(60, 'x');
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"", ""},
        {"housewood", "housewood"},
        {sixty, sixty},
        {sixty + "y", sixty + "..."},
        {"a\tb\r\n\x7f\x1b", "a?b????"},
        {"Kr\xe1l", "Kr\xe1l"},  // a Czech letter stays as it stands
    };
    for (const Case& c : cases)
        EXPECT_EQ(excerpt(c.text), c.shown) << c.text;
}

// The files the build stages (the ones the game ships) load, and so every check number in them is valid.
TEST(RulesShipped, StagedTreeLoads) {
    // Reads the staged files in place, without the fixture and its temporary copies. The sizes
    // after it show that no key was lost or added.
    EXPECT_EQ(load_rules_from(KESH_TREE "/constdata/buildings.const", KESH_TREE "/constdata/units.const"), 0);
    EXPECT_EQ(building_constants.size(), 24u);
    EXPECT_EQ(unit_constants.size(), 35u);
}

}  // namespace
}  // namespace kesh
