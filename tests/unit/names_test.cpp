// SPDX-License-Identifier: GPL-3.0-or-later
// The name lists: reading, the suggestion rule, recording.
#include <algorithm>
#include <filesystem>

#include "common/files.h"
#include "realm/realm.h"
#include "storage/names.h"
#include "test_support.h"

namespace kesh {
namespace {

// Runs in its own folder with a temp/ below it.
class NamesTest : public ::testing::Test {
  protected:
    // The lists and the realm's names are globals that outlive a test, so each test starts with
    // them empty. The current folder is remembered before the move, for TearDown to go back to.
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::create_directories(std::filesystem::path(dir_.path()) / "temp");
        std::filesystem::current_path(dir_.path());
        known_players().clear();
        known_realms().clear();
        realm().player_name.set("");
        realm().realm_name.set("");
    }
    // gtest runs this before the fixture is destroyed, so the process has left the folder by the
    // time dir_ goes.
    void TearDown() override { std::filesystem::current_path(old_); }
    test::TempDir dir_;
    std::filesystem::path old_;
};

TEST_F(NamesTest, SuggestionRule) {
    // For "Ka" every entry but Kos matches. The latest use is 2000, held by both Kapr entries and
    // by Karel IV, and the first in list order wins. The repeated Kapr changes nothing.
    const std::vector<known_name> list = {{"Kamen", 1000},    {"Kapr", 2000}, {"Kapr", 2000},
                                          {"Karel IV", 2000}, {"Kachna", 0},  {"Kos", -5}};
    struct Case {
        std::string typed;
        std::string rest;
    } cases[] = {
        {"Ka", "pr"},                                    // the most recent; Karel IV ties and comes later
        {"Kam", "en"}, {"Kamen", ""},                    // a complete name suggests nothing
        {"ka", ""},                                      // case-sensitive
        {"Kac", ""},                                     // last use 0 is never taken
        {"Ko", ""},    {"", "Kapr"},  {"Karel", " IV"},  // blanks are names' letters like any other
    };
    for (const Case& c : cases)
        EXPECT_EQ(suggest_rest(c.typed, list), c.rest) << c.typed;

    // Kamen already stood first and lost with 1000, so position alone does not win; at 3000 it
    // beats the 2000 of Kapr.
    std::vector<known_name> later = list;
    later[0].last_use = 3000;
    EXPECT_EQ(suggest_rest("Ka", later), "men");
}

TEST_F(NamesTest, ReadsTheFilesKeepingOnlyTypableCharacters) {
    // The \xE9, the slash, the dots and the carriage return drop out, which leaves "Kamn". The
    // second name is cut after 20 characters.
    dir_.write("temp/plare.temp", "Kam\xE9n/..\r\nSkala s dlouhym jmenem az sem\n");
    // Lines go in pairs, a name and its last use. The closing blank line makes no fourth entry.
    dir_.write("temp/playerlist.temp", "Kamen\n1000\nKapr\nnumber\n../x\n5\n\n");
    // The file ends inside a pair, with no use after "Tail"; the name is kept all the same.
    dir_.write("temp/realmlist.temp", "Skala\n-7\nTail");
    load_last_names();
    load_known_names();
    EXPECT_EQ(realm().player_name.get(), "Kamn");
    EXPECT_EQ(realm().realm_name.get(), "Skala s dlouhym jmen");
    ASSERT_EQ(known_players().size(), 3u);
    EXPECT_EQ(known_players()[0].name, "Kamen");
    EXPECT_EQ(known_players()[0].last_use, 1000);
    EXPECT_EQ(known_players()[1].last_use, 0);  // not a number
    EXPECT_EQ(known_players()[2].name, "x");
    ASSERT_EQ(known_realms().size(), 2u);
    EXPECT_EQ(known_realms()[0].last_use, -7);
    EXPECT_EQ(known_realms()[1].name, "Tail");
}

TEST_F(NamesTest, MissingFilesGiveEmptyNamesAndLists) {
    // A name set earlier must not survive the load: the missing file empties it.
    realm().player_name.set("Stary");
    load_last_names();
    load_known_names();
    EXPECT_EQ(realm().player_name.get(), "");
    EXPECT_TRUE(known_players().empty());
    dir_.write("temp/plare.temp", "Jen hrac\n");
    load_last_names();
    EXPECT_EQ(realm().player_name.get(), "Jen hrac");
    EXPECT_EQ(realm().realm_name.get(), "");
}

TEST_F(NamesTest, FilesBeyondTheirBoundsAreRefusedWithOneLine) {
    const std::string huge(1 << 20, 'x');
    std::string many;
    for (int i = 0; i < 70000; ++i)
        many += "N" + std::to_string(i) + "\n1\n";
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        bool refused;
    } cases[] = {
        {"a huge last name", "temp/plare.temp", huge + "\nKraj\n", true},
        {"the two names, the rest unread", "temp/plare.temp", "Hrac\nKraj\n" + huge, false},
        {"a huge known name", "temp/playerlist.temp", "Kamen\n1000\n" + huge + "\n5\n", true},
        {"more names than kept", "temp/realmlist.temp", many, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Missing files are silent, so with the others gone whatever reaches stderr comes from the
        // file under test.
        std::filesystem::remove_all("temp");
        dir_.write(c.file, c.text);
        testing::internal::CaptureStderr();
        load_last_names();
        load_known_names();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find(c.file) != std::string::npos, c.refused) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.refused ? 1 : 0) << said;
        // In the two list cases the name is empty because plare.temp is missing, not because of
        // the refusal.
        EXPECT_EQ(realm().player_name.get(), c.refused ? "" : "Hrac");
        // A refused list is dropped whole: Kamen, which stands before the huge name, does not stay
        // either.
        EXPECT_TRUE(known_players().empty());
        EXPECT_TRUE(known_realms().empty());
    }
}

TEST_F(NamesTest, RecordingRefreshesOrAppendsAndRewritesTheFiles) {
    dir_.write("temp/playerlist.temp", "Kamen\n1000\nKapr\n2000\n");
    dir_.write("temp/realmlist.temp", "Skala\n1000\n");
    load_known_names();
    realm().player_name.set("Kamen");
    realm().realm_name.set("Nova zeme");
    record_names(5000);
    // Recording empties the lists in memory, so load_known_names must run again before a name can
    // be suggested from them.
    EXPECT_TRUE(known_players().empty());
    EXPECT_TRUE(known_realms().empty());
    EXPECT_EQ(read_file("temp/plare.temp").value_or(""), "Kamen\nNova zeme\n");
    EXPECT_EQ(read_file("temp/playerlist.temp").value_or(""), "Kamen\n5000\nKapr\n2000\n");
    EXPECT_EQ(read_file("temp/realmlist.temp").value_or(""), "Skala\n1000\nNova zeme\n5000\n");
    // Read back in the next run, the refreshed name wins the suggestion.
    load_known_names();
    realm().player_name.set("Ka");
    EXPECT_EQ(suggest_player_name(), "men");
}

TEST_F(NamesTest, RecordingWithoutTheFolderLosesTheListsQuietly) {
    std::filesystem::remove_all("temp");
    realm().player_name.set("Kamen");
    realm().realm_name.set("Skala");
    // The folder is not made again, and the names just recorded must not linger in the lists.
    record_names(5000);
    EXPECT_FALSE(read_file("temp/plare.temp").has_value());
    EXPECT_TRUE(known_players().empty());
}

}  // namespace
}  // namespace kesh
