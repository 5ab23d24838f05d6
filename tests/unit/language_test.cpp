// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the texts: the catalogue's English for the action news, and the files that stay the
// same in every language. How the program chooses it is the shell's (shell_display_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/cp1250.h"
#include "common/files.h"
#include "common/language.h"
#include "common/utf8.h"
#include "conflict/clauses.h"
#include "realm/realm.h"
#include "storage/savegame.h"
#include "test_support.h"
#include "world/world.h"

namespace kesh {
namespace {

const std::string kCatalogues = std::string(KESH_TREE) + "/locale";

// Czech again whatever a test does.
struct Speaking {
    explicit Speaking(const char* code) { ok = use_language(code, kCatalogues); }
    ~Speaking() { use_language("", kCatalogues); }
    bool ok = false;
};

TEST(Language, CodesThatCannotLeaveTheCatalogueFolder) {
    for (const char* good : {"en", "cs", "pt_BR", "sr@latin", "de_DE.UTF-8", "en:de", "zh-Hant"})
        EXPECT_TRUE(valid_language_code(good)) << good;
    for (const char* bad : {"", "../en", "en/../../etc", "/tmp", ".hidden", "en:..", "e n", "en\n", "en;rm"})
        EXPECT_FALSE(valid_language_code(bad)) << bad;
}

TEST(Language, CzechWithoutACatalogueAndEnglishWithOne) {
    EXPECT_FALSE(use_language("", kCatalogues));
    EXPECT_FALSE(use_language("cs", kCatalogues));
    EXPECT_FALSE(use_language("cs_CZ.UTF-8", kCatalogues));
    // A list in its order: Czech before English is Czech, an unknown language passes on to the next.
    EXPECT_FALSE(use_language("cs:en", kCatalogues));
    EXPECT_TRUE(use_language("xx:en_US.UTF-8:cs", kCatalogues));
    EXPECT_FALSE(use_language("xx:cs:en", kCatalogues));
    // A language without a catalogue, or a folder without any, is Czech and says nothing.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(use_language("xx", kCatalogues));
    EXPECT_FALSE(use_language("en", "/nonexistent"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(TR("Nová hra"), "Nová hra");
    {
        Speaking en("en_GB.UTF-8");
        ASSERT_TRUE(en.ok);
        EXPECT_STREQ(TR("Nová hra"), "New Game");
        EXPECT_STREQ(TRN(1, "%s tah", "%s tahy", "%s tahů"), "%s turn");
        EXPECT_STREQ(TRN(0, "%s tah", "%s tahy", "%s tahů"), "%s turns");
        EXPECT_STREQ(TRN(21, "%s tah", "%s tahy", "%s tahů"), "%s turns");
        EXPECT_STREQ(TRN(-1, "%s tah", "%s tahy", "%s tahů"), "%s turn");
        // What a catalogue lacks stays Czech, in UTF-8 and with the Czech forms.
        EXPECT_STREQ(TR("Žádný takový text"), "Žádný takový text");
        EXPECT_STREQ(TRN(3, "kůň", "koně", "koní"), "koně");
        EXPECT_STREQ(TRN(5, "kůň", "koně", "koní"), "koní");
    }
    EXPECT_STREQ(TR("Nová hra"), "Nová hra");
    EXPECT_STREQ(TRN(5, "%s tah", "%s tahy", "%s tahů"), "%s tahů");
}

TEST(Language, FillPutsValuesWhereThePatternSays) {
    struct Case {
        const char* pattern;
        const char* filled;
    } cases[] = {
        {"%s. tah", "7. tah"},    {"Turn %s", "Turn 7"},        {"%2$s before %1$s", "b before 7"},
        {"%s and %s", "7 and b"}, {"100%% %s", "100% 7"},       {"%s %s %s", "7 b "},
        {"%d stays", "%d stays"}, {"trailing %", "trailing %"}, {"%0$s", "%0$s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fill(c.pattern, {"7", "b"}), c.filled) << c.pattern;
}

// The boundary of a Windows-1250 file: every byte read has its character, and is written back as it was.
TEST(Cp1250, ConvertedWhereAFileIsReadAndWritten) {
    EXPECT_EQ(
        to_utf8("\x8A\x8D\x8E\x9A\x9D\x9E\xC1\xC8\xC9\xCC\xCD\xCF\xD2\xD3\xD8\xD9\xDA\xDD\xE1\xE8\xE9\xEC\xED"
                "\xEF\xF2\xF3\xF8\xF9\xFA\xFD"),
        "ŠŤŽšťžÁČÉĚÍĎŇÓŘŮÚÝáčéěíďňóřůúý");
    EXPECT_EQ(to_utf8("Manu\xE1l"), "Manuál");
    EXPECT_EQ(to_utf8("Kesh 123 (a-z)"), "Kesh 123 (a-z)");
    // Beyond the Czech letters too: the quotes and the dash, and the undefined bytes as C1 controls.
    EXPECT_EQ(to_utf8("\x84\x93\x96\xA9\x81"), "„“–©\xC2\x81");
    std::string every;
    for (int b = 0; b < 256; ++b)
        every.push_back(static_cast<char>(b));
    EXPECT_TRUE(valid_utf8(to_utf8(every)));
    EXPECT_EQ(from_utf8(to_utf8(every)), every);
    // What the code page lacks, and invalid UTF-8, become '?' byte by byte.
    EXPECT_EQ(from_utf8("Kůň ß ł \xC3 \xF0\x9F\x90\x89"), "K\xF9\xF2 \xDF \xB3 ? ?");
    EXPECT_EQ(from_utf8("€ Ω \xE2\x82"), "\x80 ? ??");
}

// An element of LANGUAGE that is no language name is passed over, as gettext passes over it.
TEST(Language, AnElementThatIsNoLanguageNameIsPassedOver) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(use_language("čeština:en", kCatalogues));
    EXPECT_STREQ(TR("Nová hra"), "New Game");
    EXPECT_TRUE(use_language("../en:en_GB", kCatalogues));
    EXPECT_FALSE(use_language("čeština", kCatalogues));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    use_language("", kCatalogues);
}

// The fields each clause reads and the fields it chooses by, from its text.
struct Uses {
    std::set<int> fields, choices;
    bool operator==(const Uses&) const = default;
};
Uses uses_of(const std::string& text) {
    Uses u;
    static const std::regex field(R"(\$(\d+)\$)"), choice(R"(\|(\d+)\|[^|]*\|[^|]*\|)");
    for (std::sregex_iterator i(text.begin(), text.end(), field), end; i != end; ++i)
        u.fields.insert(std::stoi((*i)[1]));
    for (std::sregex_iterator i(text.begin(), text.end(), choice), end; i != end; ++i)
        u.choices.insert(std::stoi((*i)[1]));
    return u;
}

struct Clause {
    std::string key, side, text;
};
std::vector<Clause> source_clauses() {
    const auto lines =
        split_lines(read_file(std::string(KESH_SOURCE_DIR) + "/data/actions.clauses").value_or(""));
    std::vector<std::string> body;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) body.push_back(lines[i]);
    std::vector<Clause> out;
    for (std::size_t i = 0; i + 2 < body.size(); i += 3)
        out.push_back({body[i], body[i + 1], body[i + 2]});
    return out;
}

bool has_czech_letter(const std::string& utf8) {
    for (const char* l : {"Š", "Ť", "Ž", "š", "ť", "ž", "Á", "Č", "É", "Ě", "Í", "Ď", "Ň", "Ó", "Ř",
                          "Ů", "Ú", "Ý", "á", "č", "é", "ě", "í", "ď", "ň", "ó", "ř", "ů", "ú", "ý"}) {
        if (utf8.find(l) != std::string::npos) return true;
    }
    return false;
}

// Every clause in English, for the values 0, 1, 2, 5 and 21, each choice both ways: a whole sentence
// with the numbers in it and nothing of the clause's markup or Czech left.
TEST(Language, EveryClauseInEnglish) {
    ASSERT_EQ(load_clauses_from(KESH_TREE "/clauses/actions.clauses"), 0);
    const std::vector<Clause> clauses = source_clauses();
    ASSERT_EQ(clauses.size(), clause_count());
    Speaking en("en");
    ASSERT_TRUE(en.ok);
    for (const Clause& c : clauses) {
        const std::string context = c.key + "." + c.side;
        const std::string english = translate_context(context.c_str(), c.text.c_str());
        ASSERT_NE(english, c.text) << context << " is not in the catalogue";
        EXPECT_EQ(uses_of(english), uses_of(c.text)) << context << ": other fields or choices than the Czech";
        const Uses u = uses_of(c.text);
        for (const char* value : {"0", "1", "2", "5", "21"}) {
            for (const char* way : {"0", "1"}) {
                std::vector<std::string> fields(kNewsFields, value);
                fields[0] = c.key;
                fields[1] = c.side;
                for (int n : u.choices)
                    fields[static_cast<std::size_t>(n)] = way;
                const auto sentence = expand_clause(fields);
                ASSERT_TRUE(sentence) << context << " " << value;
                EXPECT_EQ(sentence->find_first_of("$|"), std::string::npos) << *sentence;
                EXPECT_FALSE(has_czech_letter(*sentence)) << *sentence;
                EXPECT_EQ(sentence->find("-1"), std::string::npos) << *sentence;
                const bool any_number =
                    std::any_of(u.fields.begin(), u.fields.end(), [&](int n) { return !u.choices.count(n); });
                // A sentence of zeros reports nothing and is left out.
                if (any_number && std::string_view(value) != "0") {
                    EXPECT_NE(sentence->find(value), std::string::npos) << *sentence;
                }
                EXPECT_TRUE(sentence->ends_with(".")) << *sentence;
            }
        }
    }
    clear_clauses();
}

// A game saved in English is the same file as one saved in Czech, so either loads in the other.
class LanguageFiles : public RulesFixture {};

TEST_F(LanguageFiles, SavegamesDoNotDependOnTheLanguage) {
    test::InScratchDir in;
    realm().player_name.set("Anna");
    realm().realm_name.set("Vale");
    realm().turn = 70;
    ASSERT_TRUE(save_game().whole());
    const auto czech = read_file(savegame_path());
    ASSERT_TRUE(czech);
    {
        Speaking en("en");
        ASSERT_TRUE(en.ok);
        ASSERT_TRUE(save_game().whole());
        EXPECT_EQ(read_file(savegame_path()), czech);
        realm().turn = 1;
        ASSERT_EQ(load_game(), 0);
        EXPECT_EQ(realm().turn, 70);
    }
    realm().turn = 1;
    ASSERT_EQ(load_game(), 0);
    EXPECT_EQ(realm().turn, 70);
    reset_game_state();
}

}  // namespace
}  // namespace kesh
