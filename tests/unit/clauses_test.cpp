#include <gtest/gtest.h>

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

// The staged clauses file (Windows-1250) loads and has a clause for each of the 28 keys and sides the
// resolutions write; each expands with a record of the right length.
TEST_F(Clauses, StagedTreeHasEveryKey) {
    ASSERT_EQ(load_clauses_from(KESH_TREE "/clauses/actions.clauses"), 0);
    const std::pair<const char*, std::vector<int>> keys[] = {
        {"spy_dra", {1}},    {"spy_peo", {1}},    {"thi_des", {1}},    {"thi_dra", {1}},
        {"spy_arm", {0, 1}}, {"spy_res", {0, 1}}, {"thi_res", {0, 1}}, {"thi_arm", {0, 1}},
        {"arm", {0, 1}},     {"shi_dam", {0, 1}}, {"shi_jan", {0, 1}}, {"shi_els", {0, 1}},
        {"shi_jon", {0, 1}}, {"shi_luk", {0, 1}}, {"shi_des", {1}},    {"dopefish_lives", {1}},
        {"sha_fea", {1}},    {"sha_dra", {1}},
    };
    int pairs = 0;
    for (const auto& [key, sides] : keys) {
        for (int side : sides) {
            ++pairs;
            for (const char* success : {"0", "1"}) {
                std::vector<std::string> fields = {key, std::to_string(side), success};
                for (int i = 3; i < 19; ++i)
                    fields.push_back(success);  // every value 0 or 1
                auto text = expand(fields);
                ASSERT_TRUE(text) << key << "." << side;
                EXPECT_GT(text->size(), 20u);
                EXPECT_EQ(text->find_first_of("$|"), std::string::npos) << *text;
            }
        }
    }
    EXPECT_EQ(pairs, 28);
}

}  // namespace
}  // namespace kesh
