// SPDX-License-Identifier: GPL-3.0-or-later
// The screens in each language: what the main menu, the game menu and a news page draw in Czech and in
// English, a test catalogue's letters beyond the Czech ones drawn as they are, and no text of any
// screen left out of the English catalogue.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <SDL/SDL_ttf.h>

#include <filesystem>
#include <fstream>

#include "../unit/mo_builder.h"
#include "../unit/test_support.h"
#include "common/files.h"
#include "common/language.h"
#include "conflict/actions.h"
#include "conflict/clauses.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screen_fixture.h"
#include "screens/game_screens.h"
#include "screens/screen_parts.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/manual_screen.h"
#include "shell/screens.h"
#include "storage/hall_of_fame.h"
#include "storage/reports.h"
#include "turn/turn.h"
#include "world/world.h"

namespace kesh::testing {
namespace {

std::vector<std::string> g_drawn;

void collect(Drawn kind, SDL_Surface*, int, int, TTF_Font*, std::string_view utf8) {
    if (kind == Drawn::text) g_drawn.emplace_back(utf8);
}

class LanguagesTest : public ScreenTest {
  public:
    void TearDown() override {
        set_draw_observer(nullptr);
        use_language("", tree() + "/locale");
        ScreenTest::TearDown();
    }
    // Speaks the language from the tree's catalogues (or another folder); false when it stays Czech.
    bool speak(const std::string& code, const std::string& folder = "") {
        return use_language(code, folder.empty() ? tree() + "/locale" : folder);
    }
    // The texts the current screen draws, in order, in the UTF-8 handed to the renderer.
    std::vector<std::string> drawn() {
        g_drawn.clear();
        set_draw_observer(&collect);
        redraw();
        set_draw_observer(nullptr);
        return g_drawn;
    }
    std::string page() {
        std::string all;
        for (const std::string& t : drawn())
            all += t + "\n";
        return all;
    }
    // One deed of every kind and side, as the action news test queues them.
    static void units_for_every_deed() {
        for (UnitType u : {THIEVES, KNIGHTS, HEAVY_CAVALRY, SHIPS}) {
            unit_row row = realm_army().get(u);
            row.count = 40;
            realm_army().set(u, row);
        }
        queue_every_deed();
    }
    static void queue_attack() {
        unit_row row = realm_army().get(KNIGHTS);
        row.count = 20;
        realm_army().set(KNIGHTS, row);
        kesh_action a;
        a.side = 0;
        a.kind = ARM;
        a.count = 5;
        a.second_count = 2;
        a.strength = 40;
        enqueue_action(a, kActionKindTable[static_cast<std::size_t>(ARM)].queue);
    }
};

bool contains(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

TEST_F(LanguagesTest, MainMenuGameMenuAndNewsInEachLanguage) {
    struct Case {
        const char* code;
        std::vector<std::string> main_menu;
        std::vector<std::string> game_menu;
        std::string news;
    } cases[] = {
        {"cs",
         {"Nová hra", "Parametry nové hry", "Načíst hru", "Síň slávy", "Nastavení", "Manuál", "O Kesh",
          "Konec", "království draků"},
         {"Hlavní menu", "Budovy", "Profese", "Armáda", "Akce", "Tah 1, mír potrvá ještě 63 tahů"},
         "Tvé vojsko vytáhlo proti nepříteli a"},
        {"en",
         {"New Game", "New Game Options", "Load Game", "Hall of Fame", "Settings", "Manual", "About Kesh",
          "Quit", "kingdom of dragons"},
         {"Main Menu", "Buildings", "Professions", "Army", "Actions", "Turn 1, peace for another 63 turns"},
         "Your army marched against the enemy and"},
        {"de",
         {"Neues Spiel", "Spieloptionen", "Spiel laden", "Ruhmeshalle", "Einstellungen", "Handbuch",
          "Über Kesh", "Beenden", "Königreich der Drachen"},
         {"Hauptmenü", "Gebäude", "Berufe", "Heer", "Aktionen", "Runde 1, Frieden noch 63 Runden"},
         "Dein Heer zog gegen den Feind und"},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(speak(c.code), std::string(c.code) != "cs") << c.code;
        enter(MAIN_MENU);
        EXPECT_EQ(drawn(), c.main_menu) << c.code;

        realm().player_name.set("Anna");
        realm().realm_name.set("Vale");
        new_game();
        enter(GAME_MENU);
        const std::string menu = page();
        for (const std::string& t : c.game_menu)
            EXPECT_TRUE(contains(menu, t + "\n")) << c.code << ": " << t << " not in\n" << menu;

        queue_attack();
        run_turn();
        enter(ACTION_NEWS);
        const std::string news = page();
        EXPECT_TRUE(contains(news, c.news)) << c.code << ":\n" << news;
        EXPECT_TRUE(std::any_of(news.begin(), news.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            << news;
    }
}

// A catalogue's letters beyond the Czech ones (Slovak ľ ô ĺ ŕ ä) reach the renderer as they are and the
// font draws them: the item is as wide as its text, and what the catalogue lacks stays Czech.
TEST_F(LanguagesTest, ATestCatalogueWithOtherLettersIsDrawnAsItIs) {
    ASSERT_TRUE(speak("sk", KESH_TEST_LOCALE));
    enter(MAIN_MENU);
    std::vector<std::string> items = drawn();
    // The logo's subtitle follows the items; the catalogue lacks it, so it stays Czech.
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back(), "království draků");
    items.pop_back();
    const std::vector<std::string> expected = {"Nová hra",  "Voľby novej hry",    "Načítať hru", "Sieň slávy",
                                               "Nastavení", "Príručka pre kráľa", "Ô Kesh, ĺŕä", "Konec"};
    ASSERT_EQ(items, expected);
    TTF_Font* font = assets().font_large;
    for (Uint16 letter : {0x013E, 0x00F4, 0x00D4, 0x013A, 0x0155, 0x00E4})
        EXPECT_TRUE(TTF_GlyphIsProvided(font, letter)) << std::hex << letter;
    const std::vector<click_region> rs = regions();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, expected[i].c_str(), &w, &h), 0);
        EXPECT_EQ(rs[i].w, w) << expected[i];
        EXPECT_EQ(text_width(font, expected[i]), w) << expected[i];
    }
    // A word wrapped by the line breaker is measured letter by letter: the same width as drawn whole.
    EXPECT_EQ(draw_text_block(nullptr, 0, 0, 10000, font, "Príručka pre kráľa", kBlack), line_skip(font));
    int whole = 0, h = 0;
    TTF_SizeUTF8(font, "Príručka pre", &whole, &h);
    EXPECT_EQ(draw_text_block(nullptr, 0, 0, whole, font, "Príručka pre kráľa", kBlack), 2 * line_skip(font));
}

// Texts the renderer cannot take as they stand, in a catalogue that passes its checks (U+FFFE and U+FFFF
// are well-formed UTF-8): each is drawn with a '?' in their place, measured as drawn, and clickable.
TEST_F(LanguagesTest, CharactersTheRendererCannotTakeAreDrawnAsQuestionMarks) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/xx/LC_MESSAGES");
    std::ofstream(dir.path() + "/xx/LC_MESSAGES/kesh.mo", std::ios::binary)
        << test::mo_file({{"Nastavení", "Set\xEF\xBF\xBEtings"}, {"O Kesh", "About\xEF\xBF\xBF Kesh"}});
    ASSERT_TRUE(speak("xx", dir.path()));
    enter(MAIN_MENU);
    const std::vector<std::string> items = drawn();
    ASSERT_EQ(items.size(), 9u);  // the eight items and the logo's subtitle
    EXPECT_EQ(items[4], "Set?tings");
    EXPECT_EQ(items[6], "About? Kesh");
    TTF_Font* font = assets().font_large;
    const std::vector<click_region> rs = regions();
    for (std::size_t i : {4u, 6u}) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, items[i].c_str(), &w, &h), 0);
        EXPECT_GT(w, 100) << items[i];
        EXPECT_EQ(rs[i].w, w) << items[i];
    }
    EXPECT_EQ(press_region(4), 0);
    EXPECT_EQ(input().current_screen, SETTINGS);
}

bool has_czech_letter(const std::string& utf8) {
    for (const char* l : {"Š", "Ť", "Ž", "š", "ť", "ž", "Á", "Č", "É", "Ě", "Í", "Ď", "Ň", "Ó", "Ř",
                          "Ů", "Ú", "Ý", "á", "č", "é", "ě", "í", "ď", "ň", "ó", "ř", "ů", "ú", "ý"}) {
        if (utf8.find(l) != std::string::npos) return true;
    }
    return false;
}

// Every screen in every state that changes its texts (every page of the manual, every home message,
// every clause of the action news) in the language `code`: the drawn texts that `bad` finds wrong.
template <class Bad>
std::vector<std::string> walk_every_screen(LanguagesTest& t, const std::string& code,
                                           const std::string& folder, Bad bad) {
    std::vector<std::string> found;
    auto look = [&](const char* what) {
        for (const std::string& text : t.drawn()) {
            if (bad(text)) found.push_back(std::string(what) + ": " + text);
        }
    };
    auto start = [&] {
        t.SetUp();
        EXPECT_TRUE(t.speak(code, folder)) << code;
        realm().player_name.set("Anna");
        realm().realm_name.set("Vale");
        new_game();
    };
    start();
    for (screen_id s : {MAIN_MENU, GAME_MENU, ABOUT, BUILDINGS, PEOPLE, SETTINGS, HALL_OF_FAME,
                        NEW_GAME_PARAMETERS, ARMY, ACTIONS, PLAYER_NAME_ENTRY, REALM_NAME_ENTRY}) {
        t.enter(s);
        look("screen");
    }
    // The army's and the dragons' warnings, a castle that trains and ships that wait.
    realm_buildings().set_count(CASTLE, 3);
    realm_people().set(MAGES, 5);
    realm_goods().set(FOOD, 0);
    realm_goods().set(GOLD, 0);
    unit_row row = realm_army().get(KNIGHTS);
    row.count = 50;
    realm_army().set(KNIGHTS, row);
    for (screen_id s : {ARMY, ACTIONS, PEOPLE}) {
        t.enter(s);
        look("screen with an army");
    }
    // Every piece of counsel, on the game menu and on every page of the counsel.
    for (int k = 0; k < kCounselRealms; ++k) {
        counsel_realm(k);
        t.enter(GAME_MENU);
        look("game menu with counsel");
        t.enter(COUNSEL);
        for (int page = 0; page < 10; ++page) {
            look("counsel");
            if (t.regions()[counsel_regions::NEXT].x == -2) break;
            t.press_region(counsel_regions::NEXT);
        }
    }
    // What a hidden button says when pointed at, for every lack.
    for (int l = 0; l < static_cast<int>(Lack::COUNT); ++l) {
        const std::string why = lack_text(Shortfall{static_cast<Lack>(l), 12, 3});
        if (!why.empty() && bad(why)) found.push_back("pointed at a hidden button: " + why);
    }
    // Each good of the game menu pointed at.
    t.enter(GAME_MENU);
    for (int g = 0; g < 18; ++g) {
        t.hover_region(game_menu_regions::GOOD + g);
        look("a good pointed at");
    }
    // A spell that fails: no mages, so the roll cannot succeed.
    realm_people().set(MAGES, 0);
    realm_goods().set(MAGIC, 1000);
    t.enter(ACTIONS);
    t.redraw();
    t.press_region(actions_regions::SPELL_FOG);
    t.redraw();
    look("a failed spell");
    session().victory_flag = true;
    t.enter(END_OF_GAME);
    look("victory");
    session().victory_flag = false;
    t.enter(END_OF_GAME);
    look("defeat");
    t.enter(HALL_OF_FAME);
    look("empty hall of fame");
    add_hall_of_fame_entry(3, 120, "Anna (Vale)");
    t.enter(HALL_OF_FAME);
    look("hall of fame");
    t.enter(MANUAL);
    for (std::size_t i = 0; i < manual_pages().size(); ++i) {
        look("manual");
        t.press_region(manual_regions::NEXT);
    }
    EXPECT_TRUE(write_file_replace(home_path(), "11111\n"));
    t.enter(HOME_NEWS);
    look("home news");
    EXPECT_TRUE(write_file_replace(home_path(), "00000\n"));
    t.enter(HOME_NEWS);
    look("quiet home news");

    // The account of a turn in which everything changed, and every page of the chronicle with its
    // damaged copy, its spies' reports and its question.
    keep_eventful_turn();
    t.enter(HOME_NEWS);
    look("home news with the account");
    write_chronicle(2, 6, 5000);
    t.enter(CHRONICLE);
    for (int page = 0; page < 8; ++page) {
        look("chronicle");
        t.press_region(chronicle_regions::NEXT_PAGE);
    }
    t.press_region(chronicle_regions::PLAY_AGAIN);
    look("chronicle's question");
    start();
    t.enter(CHRONICLE);
    look("empty chronicle");

    // Every clause: one deed of every kind and side, as the action news tells them.
    start();
    LanguagesTest::units_for_every_deed();
    run_turn();
    t.enter(ACTION_NEWS);
    int pages = 0;
    for (; pages < 40 && input().current_screen == ACTION_NEWS; ++pages) {
        look("action news");
        t.press_region(action_news_regions::NEXT);
    }
    EXPECT_GT(pages, 1);
    start();
    run_turn();
    t.enter(ACTION_NEWS);
    look("quiet action news");
    return found;
}

std::string listed(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts)
        all += t + "\n";
    return all;
}

// Nothing Czech is drawn in English or German (the one question mark is the attack's own).
TEST_F(LanguagesTest, NoScreenDrawsAnythingTheCatalogueLacks) {
    for (const auto& [code, question] : {std::pair{"en", "Send it?"}, std::pair{"de", "Losschicken?"}}) {
        const auto czech = walk_every_screen(*this, code, "", [question = question](const std::string& t) {
            return has_czech_letter(t) ||
                   (t.find('?') != std::string::npos && t.find(question) == std::string::npos);
        });
        EXPECT_TRUE(czech.empty()) << code << ":\n" << listed(czech);
    }
}

// Every text drawn went through the catalogue: under a pseudo-translation that marks each of its texts,
// only numbers, the names the player typed and the arrows are drawn unmarked. A text missing from the
// template, or drawn without a lookup, shows here even when it has no Czech letter.
TEST_F(LanguagesTest, EveryDrawnTextComesFromTheTemplate) {
    // A marked text wrapped over lines is marked at its first and last line; those between are inside it.
    bool inside = false;
    const auto unmarked = walk_every_screen(*this, "xx", KESH_TEST_LOCALE, [&inside](const std::string& t) {
        const std::size_t open = t.rfind("[["), close = t.rfind("]]");
        const bool was_inside = inside;
        if (open != std::string::npos || close != std::string::npos) {
            inside = open != std::string::npos && (close == std::string::npos || open > close);
            return false;
        }
        if (was_inside) return false;
        std::string rest = t;
        for (const char* bare : {"Anna", "Vale"}) {
            for (std::size_t at; (at = rest.find(bare)) != std::string::npos;)
                rest.erase(at, std::strlen(bare));
        }
        return rest.find_first_not_of("0123456789 ()<>.,:-") != std::string::npos;
    });
    EXPECT_TRUE(unmarked.empty()) << listed(unmarked);
}

}  // namespace
}  // namespace kesh::testing

namespace kesh::testing {
namespace {

// The messages of the standard error stream go through the catalogue as well: English in the sources and
// in Czech, the catalogue's words where it has them.
TEST_F(LanguagesTest, MessagesOfTheErrorStreamComeFromTheCatalogue) {
    std::string why;
    ASSERT_FALSE(read_file("games", &why));
    EXPECT_EQ(why, "a folder, not a file");
    ASSERT_TRUE(speak("sk", KESH_TEST_LOCALE));
    ASSERT_FALSE(read_file("games", &why));
    EXPECT_EQ(why, "priečinok, nie súbor");
    ASSERT_TRUE(speak("en"));
    ASSERT_FALSE(read_file("games", &why));
    EXPECT_EQ(why, "a folder, not a file");
}

}  // namespace
}  // namespace kesh::testing
