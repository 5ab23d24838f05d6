// SPDX-License-Identifier: GPL-3.0-or-later
// Helper of the end-to-end scripts, run inside a copy of the staged tree.
//
//   e2e_setup save PLAYER REALM   writes the savegame of a realm at war, past the peace, with thieves,
//                                 knights, heavy cavalry, ships and magic to order with
//   e2e_setup win PLAYER REALM    writes the savegame of a realm in peace whose DRAK has stood a turn
//                                 already: the next turn computed wins the game
//   e2e_setup places PLAYER REALM prints "NAME X Y" for the middle of every region of the actions
//                                 screen of that game (drawn by the game itself under SDL's dummy
//                                 driver), then "GATHERED_ATTACK X Y" once all knights and cavalry are
//                                 gathered, since the attack button stands after a line that grows
//                                 with them, and "BLANK X Y", a point where no button stands
//   e2e_setup buttons             prints tests/e2e/places.sh: where the scripts click on the other
//                                 screens, from their region tables as the game draws them
//
// The script loads the savegame through the main menu and clicks at these places in the real window.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "common/language.h"
#include "conflict/orders.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screens/game_screens.h"
#include "screens/screen_table.h"
#include "shell/app.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "shell/screens.h"
#include "storage/savegame.h"
#include "turn/turn.h"
#include "world/world.h"

namespace {

using namespace kesh;

void set_units(UnitType u, Quantity count) {
    unit_row row = realm_army().get(u);
    row.count = count;
    row.busy = 0;
    realm_army().set(u, row);
}

int save(const char* player, const char* realm_name) {
    if (world_init() != 0) return 1;
    realm().player_name.set(player);
    realm().realm_name.set(realm_name);
    new_game();
    Realm& r = realm();
    r.turn = 70;
    r.peace = false;
    set_units(THIEVES, 20);
    set_units(KNIGHTS, 50);
    set_units(HEAVY_CAVALRY, 10);
    set_units(SHIPS, 100);
    realm_goods().set(MAGIC, 100);
    realm_goods().set(FOOD, 100000);
    realm_goods().set(GOLD, 100000);
    // The mages work in workshops of their own, so that the professions' screen (and its screenshot)
    // shows a realm as play leaves it, not one short of workshops.
    realm_people().set(MAGES, 20);
    realm_buildings().set_count(WORKSHOPS, sat_add(realm_buildings().count(WORKSHOPS), 20));
    return save_game().whole() ? 0 : 1;
}

int win(const char* player, const char* realm_name) {
    if (world_init() != 0) return 1;
    realm().player_name.set(player);
    realm().realm_name.set(realm_name);
    new_game();
    realm_dragons().set(0, 0);
    realm_dragons().set(kDragonStages - 1, 1);
    realm_buildings().set_count(DENS, 10);
    realm_goods().set(FOOD, 100000);
    realm_goods().set(GOLD, 100000);
    return save_game().whole() ? 0 : 1;
}

const char* const kNames[actions_regions::COUNT] = {
    "BACK",
    "PLUS",
    "MINUS",
    "SPY_ARMY",
    "SPY_ARMY_ALL",
    "SPY_STOCKS",
    "SPY_STOCKS_ALL",
    "STEAL",
    "STEAL_ALL",
    "KILL",
    "KILL_ALL",
    "SPELL_FOG",
    "SPELL_BANNER",
    "SPELL_WIND",
    "SPELL_CANDLES",
    "ADD_KNIGHTS",
    "ADD_ALL_KNIGHTS",
    "ADD_CAVALRY",
    "ADD_ALL_CAVALRY",
    "ATTACK",
    "SEA_BATTLE",
    "SEA_BATTLE_ALL",
    "CONQUER_JANIA",
    "CONQUER_JANIA_ALL",
    "CONQUER_ELISEA",
    "CONQUER_ELISEA_ALL",
    "CONQUER_JONIN",
    "CONQUER_JONIN_ALL",
    "CONQUER_LUKLUR",
    "CONQUER_LUKLUR_ALL",
    "AMOUNT",
};

void print_region(const char* name, int i) {
    const click_region& r = input().table.regions[static_cast<std::size_t>(i)];
    if (r.x == -2) return;  // hidden
    std::printf("%s %d %d\n", name, r.x + r.w / 2, r.y + r.h / 2);
}

int places(const char* player, const char* realm_name) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || TTF_Init() < 0) return 1;
    if (!open_window(32) || load_assets(false) < 0 || world_init() != 0) return 1;
    realm().player_name.set(player);
    realm().realm_name.set(realm_name);
    if (load_game() != 0) return 1;
    enter_screen(ACTIONS);
    draw_current_screen();
    for (int i = 0; i < actions_regions::COUNT; ++i)
        print_region(kNames[i], i);
    add_all_pending(KNIGHTS);
    add_all_pending(HEAVY_CAVALRY);
    draw_current_screen();
    print_region("GATHERED_ATTACK", actions_regions::ATTACK);
    // The empty space at the foot of the screen, where a press ends the typing of an amount and presses
    // nothing else.
    for (int y = kWindowH - 8; y > 0; --y)
        if (hit_test(kWindowW / 2, y) < 0) {
            std::printf("BLANK %d %d\n", kWindowW / 2, y);
            break;
        }
    return 0;
}

// The languages of the tree: Czech, then each catalogue's.
std::vector<std::string> languages() {
    std::vector<std::string> all{""};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("locale", ec))
        all.push_back(entry.path().filename().string());
    std::sort(all.begin() + 1, all.end());
    return all;
}

// A point of region i of the current screen that lies in it in every language, as the screen is drawn
// in each: the middle of where the rectangles overlap, or the middle of a circle; "rim" takes a point
// just inside a circle's lower edge. False for a placeholder, which no click can hit, or where the
// languages share no point.
bool place_of(int i, bool rim, int& x, int& y) {
    int left = 0, top = 0, right = kWindowW, bottom = kWindowH;
    bool circle = false;
    for (const std::string& language : languages()) {
        use_language(language, "locale");
        if (draw_current_screen() != 0 || i >= input().table.count) return false;
        const click_region& r = input().table.regions[static_cast<std::size_t>(i)];
        if (r.x == -2) return false;
        circle = r.h == -1;
        if (circle) {
            x = r.x;
            y = r.y + (rim ? r.w - 6 : 0);
            continue;
        }
        left = std::max(left, r.x);
        top = std::max(top, r.y);
        right = std::min(right, r.x + r.w);
        bottom = std::min(bottom, r.y + r.h);
    }
    use_language("", "locale");
    if (circle) return true;
    x = (left + right) / 2;
    y = (top + bottom) / 2;
    return left < right && top < bottom;
}

// Draws the screen as it is entered and prints a line of places.sh for each of its named regions.
struct Named {
    const char* name;
    std::int32_t region;
    bool rim = false;
};
// The line of places.sh for a region of the screen as it stands.
bool print_place(const Named& n) {
    int x = 0, y = 0;
    if (!place_of(n.region, n.rim, x, y)) {
        std::fprintf(stderr, "e2e_setup: %s is not shown\n", n.name);
        return false;
    }
    std::printf("%s=\"%d %d\"\n", n.name, x, y);
    return true;
}
bool print_screen(screen_id screen, std::initializer_list<Named> named) {
    enter_screen(screen);
    return std::all_of(named.begin(), named.end(), print_place);
}

// Every place the scripts click outside the actions screen, each in the state in which they click it: a
// new game of a rich realm (every button shown), after a few turns for the chronicle.
int buttons() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || TTF_Init() < 0) return 1;
    if (!open_window(32) || load_assets(false) < 0 || world_init() != 0) return 1;
    std::printf(
        "# SPDX-License-Identifier: GPL-3.0-or-later\n"
        "# Where the end-to-end scripts and the browser tests click: the middle of each named button\n"
        "# as the game draws it in every language, \"x y\" for click. Written by `e2e_setup buttons`\n"
        "# from the screens' region tables; the test e2e_places fails when they have moved (write it\n"
        "# again then). Kept in the sources, since the installed package's tests have no build tree.\n");
    namespace MM = main_menu_regions;
    if (!print_screen(MAIN_MENU, {{"MENU_NEW", MM::NEW_GAME},
                                  {"MENU_PARAMS", MM::PARAMETERS},
                                  {"MENU_LOAD", MM::LOAD_GAME},
                                  {"MENU_SETTINGS", MM::SETTINGS},
                                  {"MENU_QUIT", MM::QUIT}}))
        return 1;
    namespace P = parameters_regions;
    if (!print_screen(NEW_GAME_PARAMETERS, {{"PARAMS_EGG_0", P::EGG_LEVELS},
                                            {"PARAMS_RESOURCES_0", P::RESOURCE_LEVELS},
                                            {"PARAMS_ENEMY_SPEED_0", P::ENEMY_SPEED_LEVELS},
                                            {"PARAMS_ENEMY_RESOURCES_0", P::ENEMY_RESOURCE_LEVELS},
                                            {"PARAMS_BACK", P::BACK}}))
        return 1;
    namespace S = settings_regions;
    if (!print_screen(SETTINGS, {{"SETTINGS_HOME_NEWS_NO", S::HOME_NEWS_NO},
                                 {"SETTINGS_ACTION_NEWS_NO", S::ACTION_NEWS_NO},
                                 {"SETTINGS_BACK", S::BACK}}))
        return 1;

    // The play scripts' own game: a new one at the easiest parameters, whose masons can build after its
    // first turn.
    session().params = NewGameParameters{0, 0, 0, 0};
    realm().player_name.set("Hrac");
    realm().realm_name.set("Kraj");
    new_game();
    if (run_turn() != TurnOutcome::ONGOING) return 1;
    if (!print_screen(MAIN_MENU, {{"MENU_BACK_TO_GAME", MM::BACK_TO_GAME}})) return 1;
    namespace G = game_menu_regions;
    if (!print_screen(GAME_MENU, {{"GAME_TO_MAIN_MENU", G::TO_MAIN_MENU},
                                  {"GAME_BUILDINGS", G::TO_BUILDINGS},
                                  {"GAME_PEOPLE", G::TO_PEOPLE},
                                  {"GAME_ARMY", G::TO_ARMY},
                                  {"GAME_ACTIONS", G::TO_ACTIONS},
                                  {"GAME_END_TURN", G::END_TURN},
                                  {"GAME_END_TURN_RIM", G::END_TURN, true}}))
        return 1;
    if (!print_screen(BUILDINGS, {{"BUILDINGS_BACK", buildings_regions::BACK},
                                  {"BUILD_HOUSE", buildings_regions::build_button(HOUSES)},
                                  {"BUILD_CASTLE", buildings_regions::build_button(CASTLE)}}))
        return 1;
    if (!print_screen(PEOPLE, {{"PEOPLE_BACK", people_regions::BACK},
                               {"TRAIN_FARMER", people_regions::train_button(FARMERS)}}))
        return 1;
    if (!print_screen(HOME_NEWS, {{"HOME_NEWS_NEXT", home_news_regions::NEXT}})) return 1;
    if (!print_screen(ACTION_NEWS, {{"ACTION_NEWS_NEXT", action_news_regions::NEXT}})) return 1;
    // A castle gives training places for knights from the next turn on.
    realm_buildings().set_count(CASTLE, 1);
    if (run_turn() != TurnOutcome::ONGOING) return 1;
    if (!print_screen(ARMY,
                      {{"ARMY_BACK", army_regions::BACK}, {"RECRUIT_KNIGHT", army_regions::RECRUIT_KNIGHTS}}))
        return 1;

    // The chronicle of three turns, a turn to play again from chosen, then its question.
    if (run_turn() != TurnOutcome::ONGOING) return 1;
    namespace C = chronicle_regions;
    if (!print_screen(CHRONICLE, {{"CHRONICLE_PLAY_AGAIN", C::PLAY_AGAIN}})) return 1;
    if (draw_current_screen() != 0 || input().slots[C::PLAY_AGAIN]() != 0) return 1;
    if (!print_place({"CHRONICLE_CONFIRM", C::CONFIRM})) return 1;

    // The message of the end of a game: after a victory and after a defeat.
    session().victory_flag = true;
    if (!print_screen(END_OF_GAME, {{"END_RECORD_VICTORY", end_of_game_regions::RECORD_VICTORY}})) return 1;
    session().victory_flag = false;
    if (!print_screen(END_OF_GAME, {{"END_BACK_TO_MENU", end_of_game_regions::BACK_TO_MENU}})) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    install_screens();
    if (argc == 4 && std::strcmp(argv[1], "save") == 0) return save(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "win") == 0) return win(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "places") == 0) return places(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "buttons") == 0) return buttons();
    std::fprintf(stderr, "usage: e2e_setup save|win|places PLAYER REALM, or e2e_setup buttons\n");
    return 2;
}
