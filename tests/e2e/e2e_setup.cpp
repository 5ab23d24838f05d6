// SPDX-License-Identifier: GPL-3.0-or-later
// Helper of the end-to-end scripts, run inside a copy of the staged tree.
//
//   e2e_setup save PLAYER REALM   writes the savegame of a realm at war, past the peace, with thieves,
//                                 knights, heavy cavalry, ships and magic to order with
//   e2e_setup win PLAYER REALM    writes the savegame of a realm in peace whose DRAK has stood a turn
//                                 already: the next turn computed wins the game
//   e2e_setup places PLAYER REALM prints "NAME X Y" for the middle of every region of the actions
//                                 screen of that game (drawn by the game itself under SDL's dummy
//                                 driver), then "ATTACK X Y" once all knights and cavalry are gathered,
//                                 since the attack button stands after a line that grows with them
//
// The script loads the savegame through the main menu and clicks at these places in the real window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "conflict/orders.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screens/game_screens.h"
#include "screens/screen_table.h"
#include "shell/app.h"
#include "shell/input.h"
#include "storage/savegame.h"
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
    realm_people().set(MAGES, 20);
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
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    install_screens();
    if (argc == 4 && std::strcmp(argv[1], "save") == 0) return save(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "win") == 0) return win(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "places") == 0) return places(argv[2], argv[3]);
    std::fprintf(stderr, "usage: e2e_setup save|win|places PLAYER REALM\n");
    return 2;
}
