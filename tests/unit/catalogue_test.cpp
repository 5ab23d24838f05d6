// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own reader of compiled catalogues: good ones in either byte order, hostile ones made here
// (counts, offsets, lengths, encoding, plural rules) refused whole with a reason, and the plural rules
// evaluated without undefined behaviour.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/catalogue.h"
#include "common/language.h"
#include "mo_builder.h"
#include "test_support.h"

namespace kesh {
namespace {

using test::mo_file;
using test::mo_text;

// One text of each kind the reader must tell apart: a plain one, a plural whose forms are parted
// by a NUL, and one with a context before \004. The strings with a NUL inside need their length
// given (4 + 1 + 5 = 10), since a string made from the bare literal would end at the NUL.
const std::vector<mo_text> kTexts = {
    {"Nová hra", "New Game"},
    {std::string(" tah\0 tahy", 10), std::string(" turn\0 turns", 12)},
    {"news\004Text", "Context text"},
};
// Must stay below kTexts: globals of one source file are initialised in the order they are
// written.
const std::string kGood = mo_file(kTexts);
// Where the tables of kGood stand: four texts with the header.
constexpr std::size_t kSources = 28, kTranslations = 28 + 8 * 4;

// The header's source made that of the next text.
std::string without_header() {
    // Reads a word lowest byte first, starting from the byte at + 3 and shifting it up. This holds
    // only while kGood is little-endian.
    const auto word = [](std::size_t at) {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k)
            v = v << 8 | static_cast<unsigned char>(kGood[at + static_cast<std::size_t>(k)]);
        return v;
    };
    // A table entry is a length followed by an offset, so entry 0 stands at 28 and entry 1 at 36.
    // Both words of entry 1 are copied over entry 0: no text has an empty source any more, yet the
    // offsets and lengths stay inside the file. The missing header is the reason expected,
    // although one source now stands there twice.
    return test::with_word(test::with_word(kGood, kSources + 4, word(kSources + 12)), kSources,
                           word(kSources + 8));
}

// Keeps the character set valid, so that a refusal comes from the plural forms.
std::string plural_header(const std::string& forms) {
    return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + forms + "\n";
}

// Both byte orders must give the same answers. A plural is looked up by its singular alone, a text
// with a context by its whole key including the \004, and an absent text gives nullptr rather than
// the text itself.
TEST(Catalogue, AGoodOneInEitherByteOrder) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        std::string why;
        const auto c = catalogue::parse(mo_file(kTexts, test::kMoHeader, big), &why);
        ASSERT_TRUE(c) << why;
        EXPECT_STREQ(c->find("Nová hra"), "New Game");
        EXPECT_EQ(c->find("Nic"), nullptr);
        EXPECT_STREQ(c->find_plural(" tah", 1), " turn");
        EXPECT_STREQ(c->find_plural(" tah", 0), " turns");
        EXPECT_STREQ(c->find(std::string("news\004Text")), "Context text");
    }
}

// The reasons are compared word for word, so they also pin which check speaks first. Texts are
// numbered from 1 with the header as text 1, hence damage to table entry 1 is reported as text 2.
// With only the magic swapped, the count 4 is read from the wrong end as 0x04000000, or 67108864
// texts.
TEST(Catalogue, AHostileOneIsRefusedWhole) {
    // Far below the 4194304 bytes allowed for a file, so it meets the limit on a single text. The
    // 5 MB case breaks both limits and expects the file's size as the reason.
    const std::string huge(100000, 'x');
    // Two of the damaged lengths are less plain than the rest. 0xffffffff added to an offset in 32
    // bits would wrap to offset - 1 and seem to fit. A length of 8 lies inside the file, but the
    // byte after the shortened text is a letter and not a NUL.
    struct Case {
        const char* what;
        std::string file;
        const char* why;
    } cases[] = {
        {"not a catalogue", std::string(64, 'x'), "not a compiled catalogue (no .mo magic number)"},
        {"cut short", kGood.substr(0, 20), "too short for a catalogue"},
        {"counts of 0xffffffff", test::with_word(kGood, 8, 0xffffffff), "holds too many texts"},
        {"its tables past the end", test::with_word(kGood, 12, 0x7ffffff0),
         "its tables of texts reach past its end"},
        {"a text past the end", test::with_word(kGood, kTranslations + 12, 0xfffffff0),
         "text 2: its offset or length reaches past the end"},
        {"a length past the end", test::with_word(kGood, kSources + 8, 0xffffffff),
         "text 2: its offset or length reaches past the end"},
        {"a text without its NUL", test::with_word(kGood, kSources + 8, 8),
         "text 2: its offset or length reaches past the end"},
        {"the magic swapped, the rest not", kGood.substr(0, 0) + "\x95\x04\x12\xde" + kGood.substr(4),
         "holds too many texts"},
        {"an unknown revision", test::with_word(kGood, 4, 0x20000),
         "an unknown revision of the catalogue format"},
        {"an overlong form", mo_file({{"Nastavení", "Nastav\xe0\x80\x80"}}), "text 2: not valid UTF-8"},
        {"a surrogate", mo_file({{"O Kesh", "About \xed\xa0\x80"}}), "text 2: not valid UTF-8"},
        {"a text cut in its last character", mo_file({{"O Kesh", "About \xc5"}}), "text 2: not valid UTF-8"},
        {"a translation of 100 kB", mo_file({{"Nová hra", huge}}), "text 2: longer than a screen can show"},
        {"a catalogue of 5 MB", mo_file({{"Nová hra", std::string(5 << 20, 'x')}}),
         "larger than 4194304 bytes"},
        {"a plural with one form", mo_file({{std::string(" tah\0 tahy", 10), " turn"}}),
         "the text \" tah\" has 1 forms, not 2"},
        {"a text with forms it cannot have", mo_file({{"Nová hra", std::string("New\0Game", 8)}}),
         "the text \"Nová hra\" has 2 forms, not 1"},
        {"a text twice", mo_file({{"Nová hra", "New Game"}, {"Nová hra", "Game"}}),
         "the text \"Nová hra\" is in it twice"},
        {"no header", without_header(), "no header (the translation of the empty text)"},
        {"another character set", mo_file(kTexts, "Content-Type: text/plain; charset=ISO-8859-2\n"),
         "its character set is not UTF-8"},
        {"no plural forms", mo_file(kTexts, plural_header("nplurals=0; plural=0;")),
         "its number of plural forms is not within 1 to 16"},
        {"a million plural forms", mo_file(kTexts, plural_header("nplurals=1000000; plural=0;")),
         "its number of plural forms is not within 1 to 16"},
        {"a plural rule that is none", mo_file(kTexts, plural_header("nplurals=2; plural=n +;")),
         "its plural rule cannot be read: unexpected text"},
        {"a plural rule nested deeply",
         mo_file(kTexts, plural_header("nplurals=2; plural=" + std::string(200, '(') + "n" +
                                       std::string(200, ')') + ";")),
         "its plural rule cannot be read: nested too deeply"},
        {"a plural rule of a thousand terms",
         mo_file(kTexts,
                 [] {
                     // Gives 1001 terms in 2001 characters without one parenthesis, so the limit
                     // on length is tested apart from the one on nesting.
                     std::string e = "n";
                     for (int i = 0; i < 1000; ++i)
                         e += "+n";
                     return plural_header("nplurals=2; plural=" + e + ";");
                 }()),
         "its plural rule cannot be read: too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so that a reason left by the one before cannot satisfy the
        // comparison.
        std::string why;
        EXPECT_FALSE(catalogue::parse(c.file, &why));
        EXPECT_EQ(why, c.why);
    }
}

TEST(Catalogue, PluralRulesAreEvaluatedWithoutUndefinedBehaviour) {
    const char* czech = "(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2";
    // For 112 the last digit is within 2 to 4, but 112 % 100 = 12 is neither below 10 nor at least
    // 20, so the form is 2; 22 passes both tests and takes form 1.
    const char* russian = "n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2";
    // The values are unsigned and 64 bits wide: 18446744073709551615 + 2 wraps to 1, and 1 - 2 to
    // 18446744073709551615.
    struct Case {
        const char* rule;
        std::uint64_t n;
        std::uint64_t form;
    } cases[] = {
        {"n != 1", 1, 0},
        {"n != 1", 0, 1},
        {czech, 1, 0},
        {czech, 3, 1},
        {czech, 5, 2},
        {czech, 0, 2},
        {russian, 21, 0},
        {russian, 11, 2},
        {russian, 22, 1},
        {russian, 112, 2},
        // Defined where C is not: a division or remainder by zero gives 0, and the arithmetic wraps.
        {"n/0", 5, 0},
        {"n%0", 5, 0},
        {"n % (n - 5)", 5, 0},
        {"18446744073709551615 + n", 2, 1},
        {"n - 2", 1, 18446744073709551615u},
        {"!n", 0, 1},
        {"n <= 1 || 1/0", 1, 1},
        {"0 && n/0", 3, 0},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto rule = plural_rule::parse(c.rule, &why);
        // Has to end the test on a failed parse, because the next line dereferences the rule.
        ASSERT_TRUE(rule) << c.rule << ": " << why;
        EXPECT_EQ(rule->evaluate(c.n), c.form) << c.rule << " for " << c.n;
    }
    // A form the catalogue lacks is its first, as gettext takes it.
    const auto c = catalogue::parse(mo_file(kTexts, plural_header("nplurals=2; plural=n/0;")), nullptr);
    ASSERT_TRUE(c);
    EXPECT_STREQ(c->find_plural(" tah", 5), " turn");
    // For 5 this rule gives 12, while the catalogue has two forms. The rule is accepted when read,
    // so the range has to be checked at each lookup.
    const auto far = catalogue::parse(mo_file(kTexts, plural_header("nplurals=2; plural=n+7;")), nullptr);
    ASSERT_TRUE(far);
    EXPECT_STREQ(far->find_plural(" tah", 5), " turn");
}

// A catalogue in the game's place: a hostile one is refused with one line, and the game speaks Czech.
TEST(Catalogue, ARefusedOneLeavesTheGameInCzech) {
    test::TempDir dir;
    const std::string mo = dir.path() + "/xx/LC_MESSAGES/kesh.mo";
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas can capture nothing and are handed the path
        // instead.
        void (*make)(const std::string& mo);
        const char* why;
    } cases[] = {
        {"a malformed catalogue",
         [](const std::string& m) { std::ofstream(m) << test::with_word(kGood, 8, 0xffffffff); },
         "holds too many texts"},
        // Opening a pipe plainly would wait for a writer that never comes.
        {"a pipe", [](const std::string& m) { ::mkfifo(m.c_str(), 0600); },
         "not a regular file (a pipe or a device)"},
        {"a link to a device", [](const std::string& m) { std::filesystem::create_symlink("/dev/zero", m); },
         "not a regular file (a pipe or a device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left at the path. A link is removed itself, not its target,
        // and finding nothing on the first pass is no error.
        std::filesystem::remove_all(dir.path() + "/xx");
        std::filesystem::create_directories(dir.path() + "/xx/LC_MESSAGES");
        c.make(mo);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(use_language("xx:en", dir.path()));
        // The whole error output has to be this one line, so the language en, which has no
        // catalogue here, may not add another.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "kesh: " + mo + ": " + c.why + "; the catalogue is refused, the game goes on in Czech\n");
        EXPECT_FALSE(translated());
        EXPECT_STREQ(TR("Nová hra"), "Nová hra");
    }
    // The same place with a good catalogue.
    std::filesystem::remove(mo);
    std::ofstream(mo, std::ios::binary) << kGood;
    EXPECT_TRUE(use_language("xx", dir.path()));
    EXPECT_STREQ(TR("Nová hra"), "New Game");
    // The call names three Czech forms, the catalogue holds two; its own rule picks the second for
    // 2.
    EXPECT_STREQ(TRN(2, " tah", " tahy", " tahů"), " turns");
    EXPECT_STREQ(translate_context("news", "Text"), "Context text");
    // The chosen language outlasts the test, as TR is given no catalogue, so the test ends by
    // asking for none to keep xx out of the tests that follow.
    use_language("", dir.path());
}

}  // namespace
}  // namespace kesh
