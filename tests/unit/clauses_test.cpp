// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "conflict/clauses.h"
#include "test_support.h"

namespace kesh {
namespace {

class Clauses : public ::testing::Test {
  protected:
    test::TempDir dir;
    void TearDown() override { clear_clauses(); }

    // Loads the text; the result and what went to the standard error stream.
    std::pair<int, std::string> load(const std::string& text) {
        std::string path = dir.write("actions.clauses", text);
        testing::internal::CaptureStderr();
        int result = load_clauses_from(path);
        return {result, testing::internal::GetCapturedStderr()};
    }
    static std::optional<std::string> expand(std::vector<std::string> fields) {
        return expand_clause(fields);
    }
};

TEST_F(Clauses, LoadingCases) {
    struct Case {
        const char* what;
        std::string text;
        int result;
        std::size_t stored;
    } cases[] = {
        {"no clauses", "#0\n\n\n", 0, 0},
        {"one clause", "#1\nthi_res\n1\nText\n", 0, 1},
        {"blank lines anywhere, CR LF", "#1\r\n\r\nthi_res\r\n\r\n1\r\nText\r\n\r\n", 0, 1},
        {"blanks before the count", "#  \n 2\na\n0\nx\na\n0\ny\n", 0, 2},
        {"fewer than declared", "#2\nthi_res\n1\nText\n", -1, 1},
        {"four lines", "#1\nthi_res\n1\nText\nmore\n", -1, 1},
        {"no hash", "1\nthi_res\n1\nText\n", -1, 0},
        {"no number", "#x\nthi_res\n1\nText\n", -1, 0},
        {"empty file", "", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [result, err] = load(c.text);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(clause_count(), c.stored);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.result == 0 ? 0 : 1) << err;
    }
}

TEST_F(Clauses, TextAfterTheCountStartsTheFirstGroup) {
    ASSERT_EQ(load("#1 a\n0\nFirst\n").first, 0);
    EXPECT_EQ(expand({" a", "0"}), "First");
}

TEST_F(Clauses, MissingFileNamesIt) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_clauses_from(dir.path() + "/gone.clauses"), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("gone.clauses"), std::string::npos) << err;
}

TEST_F(Clauses, FirstOfEqualKeysIsUsed) {
    ASSERT_EQ(load("#3\nk\n1\nFirst\nk\n1\nSecond\nk\n0\nOther\n").first, 0);
    EXPECT_EQ(clause_count(), 3u);
    EXPECT_EQ(expand({"k", "1"}), "First");
    EXPECT_EQ(expand({"k", "0"}), "Other");
    EXPECT_EQ(expand({"k", "2"}), std::nullopt);
    EXPECT_EQ(expand({}), std::nullopt);
}

TEST_F(Clauses, Expansion) {
    const std::vector<std::string> five = {"k", "1", "1", "42", "0"};
    struct Case {
        const char* clause;
        std::optional<std::string> expected;
    } cases[] = {
        {"|2|A|B|.", "A."},
        {"|4|A|B|.", "B."},
        {"Lost $3$ of $3$", "Lost 42 of 42"},
        {"$7$", ""},   // beyond the record: empty
        {"$63$", ""},  //
        {"$64$", std::nullopt},
        {"$-1$", std::nullopt},
        {"$$", std::nullopt},
        {"$3", std::nullopt},  // no closing $
        {"$x$", std::nullopt},
        {"|3|A|B|", std::nullopt},  // 42 starts with neither 0 nor 1
        {"|9|A|B|", std::nullopt},  // empty field
        {"||A|B|", std::nullopt},
        {"|2|A|B", std::nullopt},  // second alternative not closed
        {"|2|A", std::nullopt},
        {"|2|$3$|B|", "$3$"},  // alternatives are copied as they stand
        {"50 % and more", "50 % and more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clause);
        ASSERT_EQ(load(std::string("#1\nk\n1\n") + c.clause + "\n").first, 0);
        EXPECT_EQ(expand(five), c.expected);
    }
}

// A sentence whose numbers are all 0 says nothing and is left out; one with any other number, a choice or
// no number at all stays whole.
TEST_F(Clauses, SentencesOfZerosAreLeftOut) {
    const std::vector<std::string> fields = {"k", "1", "1", "42", "0", "0"};
    struct Case {
        const char* clause;
        const char* expected;
    } cases[] = {
        {"A. Lost: $4$, $5$. Won $3$.", "A. Won 42."},
        {"Lost: $4$, $5$. A.", "A."},
        {"A |2|yes.|no.| Lost $4$.", "A yes."},
        {"Lost $4$ and $3$.", "Lost 0 and 42."},
        {"Lost $4$ |2|here|there|.", "Lost 0 here."},
        {"Lost $4$", ""},
        {"A! B $4$!", "A!"},
        {"At 3.5 lost $4$.", ""},  // a point inside a number ends no sentence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clause);
        ASSERT_EQ(load(std::string("#1\nk\n1\n") + c.clause + "\n").first, 0);
        EXPECT_EQ(expand(fields), c.expected);
    }
}

// The file is Windows-1250 and its sentences UTF-8 once read, as every text shown is; the file itself is
// only read.
TEST_F(Clauses, ReadFromWindows1250) {
    const std::string file = "#1\nthi_res\n1\nNep\xF8\xEDtel ukradl $3$ \x9Akopk\xF9 \x84zlata\x93.\n";
    ASSERT_EQ(load(file).first, 0);
    EXPECT_EQ(expand({"thi_res", "1", "1", "5"}), "Nepřítel ukradl 5 škopků „zlata“.");
    EXPECT_EQ(read_file(dir.path() + "/actions.clauses", nullptr, 1 << 10), file);
}

// The staged sentences: the assassins' zero losses go, the spies' empty count of the enemy stays when
// they counted it.
TEST_F(Clauses, StagedZerosLeftOut) {
    ASSERT_EQ(load_clauses_from(KESH_TREE "/clauses/actions.clauses"), 0);
    const auto murdered = expand({"thi_arm", "1", "0", "3", "0", "0", "0"});
    ASSERT_TRUE(murdered);
    EXPECT_EQ(murdered->find("Zavra"), std::string::npos) << *murdered;
    EXPECT_NE(murdered->find("Ztráty: vrahů 3"), std::string::npos) << *murdered;
    const auto counted = expand({"spy_arm", "0", "1", "0", "0", "0", "0"});
    ASSERT_TRUE(counted);
    EXPECT_NE(counted->find("Sečteno"), std::string::npos) << *counted;
    EXPECT_EQ(counted->find("Ztráty"), std::string::npos) << *counted;
    const auto failed = expand({"spy_arm", "0", "0", "0", "0", "0", "0"});
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->find("Sečteno"), std::string::npos) << *failed;
}

// The staged clauses file (Windows-1250) loads and has a clause for each of the 28 keys and sides the
// resolutions write. Every clause expands for records of the length its kind writes, whatever the
// numbers, and never shows a field the sentence must not: the defender's loss of a spying kind (always
// 0), the pillage of a player's attack (-1 after a victory) and anything beyond the record. Those
// fields carry -1 here, so a sentence that shows one shows "-1".
TEST_F(Clauses, StagedClausesReadForEveryValue) {
    ASSERT_EQ(load_clauses_from(KESH_TREE "/clauses/actions.clauses"), 0);
    struct Kind {
        const char* key;
        std::vector<int> sides;
        int fields;                     // fields the kind writes, key and side included
        std::vector<int> flags;         // value fields that are 0 or 1
        std::vector<int> hidden;        // fields the sentence must not show
        std::vector<int> hidden_side0;  // the same, for the player's deeds only
    } kinds[] = {
        {"spy_dra", {1}, 6, {5}, {4}, {}},       {"spy_peo", {1}, 6, {5}, {4}, {}},
        {"spy_arm", {0, 1}, 7, {}, {4}, {}},     {"spy_res", {0, 1}, 6, {}, {4}, {}},
        {"thi_res", {0, 1}, 6, {}, {}, {}},      {"thi_arm", {0, 1}, 7, {}, {}, {}},
        {"thi_des", {1}, 7, {}, {}, {}},         {"thi_dra", {1}, 6, {5}, {}, {}},
        {"arm", {0, 1}, 19, {}, {}, {8, 9, 10}}, {"shi_dam", {0, 1}, 6, {}, {}, {}},
        {"shi_jan", {0, 1}, 6, {5}, {}, {}},     {"shi_els", {0, 1}, 6, {5}, {}, {}},
        {"shi_jon", {0, 1}, 6, {5}, {}, {}},     {"shi_luk", {0, 1}, 6, {5}, {}, {}},
        {"shi_des", {1}, 8, {7}, {}, {}},        {"dopefish_lives", {1}, 6, {5}, {}, {}},
        {"sha_fea", {1}, 4, {3}, {}, {}},        {"sha_dra", {1}, 4, {3}, {}, {}},
    };
    int pairs = 0;
    for (const Kind& k : kinds) {
        for (int side : k.sides) {
            ++pairs;
            for (const char* success : {"0", "1"})
                for (const char* flag : {"0", "1"})
                    for (const char* value : {"0", "1", "2", "5", "21"}) {
                        std::vector<std::string> fields = {k.key, std::to_string(side), success};
                        for (int i = 3; i < k.fields; ++i) {
                            const bool is_flag = std::count(k.flags.begin(), k.flags.end(), i) > 0;
                            fields.push_back(is_flag ? flag : value);
                        }
                        for (int i : k.hidden)
                            fields[static_cast<std::size_t>(i)] = "-1";
                        if (side == 0)
                            for (int i : k.hidden_side0)
                                fields[static_cast<std::size_t>(i)] = "-1";
                        fields.resize(kNewsFields, "-1");
                        SCOPED_TRACE(std::string(k.key) + "." + std::to_string(side) + " success " + success +
                                     " flag " + flag + " values " + value);
                        auto text = expand(fields);
                        ASSERT_TRUE(text);
                        EXPECT_GT(text->size(), 20u);
                        EXPECT_EQ(text->find_first_of("$|"), std::string::npos) << *text;
                        EXPECT_EQ(text->find("-1"), std::string::npos) << *text;
                    }
        }
    }
    EXPECT_EQ(pairs, 28);
}

}  // namespace
}  // namespace kesh
