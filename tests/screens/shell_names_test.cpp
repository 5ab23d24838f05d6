// SPDX-License-Identifier: GPL-3.0-or-later
// The two name screens and their editor.
#include <fstream>

#include "common/files.h"
#include "realm/realm.h"
#include "screen_fixture.h"
#include "shell/draw.h"
#include "storage/names.h"

namespace kesh::testing {
namespace {

using NameScreenTest = ScreenTest;

// Types into the two name screens key by key and checks the names in the realm, the suggestion
// drawn from the known players and the files written at the end. Each test starts at the player's
// name; Return leads on to the realm's name, then to the main menu. Letters and digits all go out
// under the key symbol of A, so the name is built from the character code sent with it.
void type(ScreenTest& t, const std::string& text) {
    for (char c : text)
        t.key(static_cast<SDLKey>(c == ' ' ? SDLK_SPACE : SDLK_a), static_cast<Uint16>(c));
}

TEST_F(NameScreenTest, OnlyLettersDigitsAndBlanksAreTyped) {
    enter(PLAYER_NAME_ENTRY);
    type(*this, "a b");
    key(SDLK_WORLD_73, 0xE9);   // é
    // The low byte of 0x159 is 0x59, the letter Y: a code cut to eight bits before the check would
    // be typed as a Y.
    key(SDLK_WORLD_88, 0x159);  // ř
    key(SDLK_PERIOD, '.');
    key(SDLK_MINUS, '-');
    type(*this, "Z9");
    EXPECT_EQ(realm().player_name.get(), "a bZ9");
    EXPECT_EQ(redraw(), 0);
    EXPECT_TRUE(regions().empty());
}

TEST_F(NameScreenTest, TwentyCharactersAtMost) {
    enter(PLAYER_NAME_ENTRY);
    type(*this, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(realm().player_name.get(), "abcdefghijklmnopqrst");
    key(SDLK_BACKSPACE, 8);
    EXPECT_EQ(realm().player_name.get(), "abcdefghijklmnopqrs");
    key(SDLK_DELETE, 127);
    EXPECT_EQ(realm().player_name.get(), "");
    key(SDLK_BACKSPACE, 8);  // nothing left to remove
    EXPECT_EQ(realm().player_name.get(), "");
}

TEST_F(NameScreenTest, EscapeTakesTheSuggestionAsFarAsItFits) {
    known_players() = {{"Kamen", 1000}, {"Kapr", 2000}, {"Kaprovy rybnik u lesa", 3000}};
    enter(PLAYER_NAME_ENTRY);
    type(*this, "Ka");
    // All three names begin with "Ka"; the latest use, 3000, wins, and only the rest of the name
    // is given.
    EXPECT_EQ(suggest_player_name(), "provy rybnik u lesa");
    known_players()[2].last_use = 0;  // never used: never suggested
    EXPECT_EQ(suggest_player_name(), "pr");
    // The hint is drawn in black behind the red name.
    auto black_pixels = [&] {
        redraw();
        int n = 0;
        for (int y = 200; y < 312; ++y) {
            for (int x = 0; x < 768; ++x)
                n += has_colour(x, y, 1, 1, kBlack) ? 1 : 0;
        }
        return n;
    };
    const int with_hint = black_pixels();
    // A copy, as Escape below needs the list again. The typed name is the same in both counts, so
    // the extra black is the hint's.
    auto held = known_players();
    known_players().clear();
    EXPECT_GT(with_hint, black_pixels());
    known_players() = held;
    key(SDLK_ESCAPE, 27);
    EXPECT_EQ(realm().player_name.get(), "Kapr");
    EXPECT_EQ(suggest_player_name(), "");

    // The full name has 21 characters and 4 + 15 are in place, so Escape adds only the s of the
    // missing "sa".
    known_players()[2].last_use = 3000;
    type(*this, "ovy rybnik u le");  // 19 characters
    key(SDLK_ESCAPE, 27);
    EXPECT_EQ(realm().player_name.get(), "Kaprovy rybnik u les");
}

TEST_F(NameScreenTest, ReturnMovesOnOnlyWithAName) {
    enter(PLAYER_NAME_ENTRY);
    key(SDLK_RETURN, 13);
    EXPECT_EQ(input().current_screen, PLAYER_NAME_ENTRY);
    type(*this, "Kamen");
    key(SDLK_RETURN, 13);
    EXPECT_EQ(input().current_screen, REALM_NAME_ENTRY);
    EXPECT_EQ(realm().player_name.get(), "Kamen");
    key(SDLK_RETURN, 13);
    EXPECT_EQ(input().current_screen, REALM_NAME_ENTRY);
    type(*this, "Skala");
    EXPECT_EQ(realm().realm_name.get(), "Skala");
    EXPECT_EQ(realm().player_name.get(), "Kamen");
    key(SDLK_RETURN, 13);
    EXPECT_EQ(input().current_screen, MAIN_MENU);
    // The names are recorded in the three files.
    EXPECT_EQ(read_file("temp/plare.temp").value_or(""), "Kamen\nSkala\n");
    // Only the beginning of each list is compared, so other entries may follow.
    EXPECT_EQ(read_file("temp/playerlist.temp").value_or("").rfind("Kamen\n", 0), 0u);
    EXPECT_EQ(read_file("temp/realmlist.temp").value_or("").rfind("Skala\n", 0), 0u);
    EXPECT_TRUE(known_players().empty());
    // The main menu has no keys.
    type(*this, "x");
    EXPECT_EQ(realm().realm_name.get(), "Skala");
}

}  // namespace
}  // namespace kesh::testing
