// The main menu: new game, parameters, load, hall of fame, settings, manual, about, quit, and the way back
// into a game in progress.
#include "common/cp1250.h"
#include "realm/session.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/screens.h"
#include "storage/savegame.h"
#include "world/world.h"

namespace kesh {

namespace {

std::int32_t start_new_game() {
    new_game();
    enter_screen(GAME_MENU);
    return 0;
}

std::int32_t load_saved_game() {
    session().game_in_progress = true;
    // Without a readable savegame of these names the player gets a new game instead.
    if (load_game() != 0) return start_new_game();
    enter_screen(GAME_MENU);
    return 0;
}

std::int32_t quit_program() {
    return -2;
}

template <std::int32_t N>
std::int32_t go_to() {
    enter_screen(N);
    return 0;
}

}  // namespace

void bind_main_menu(handler_slots& slots) {
    slots[0] = &start_new_game;
    slots[1] = &go_to<NEW_GAME_PARAMETERS>;
    slots[2] = &load_saved_game;
    slots[3] = &go_to<HALL_OF_FAME>;
    slots[4] = &go_to<SETTINGS>;
    slots[5] = &go_to<MANUAL>;
    slots[6] = &go_to<ABOUT>;
    slots[7] = &quit_program;
    slots[8] = &go_to<GAME_MENU>;
}

int draw_main_menu() {
    Assets& a = assets();
    blit(a.menu, 0, 0);
    blit(a.kesh_logo, 0, 0);
    static const char* const kItems[8] = {
        "Nová hra"_cz,   "Parametry nové hry"_cz,
        "Načíst hru"_cz, "Síň slávy"_cz,
        "Nastavení"_cz,  "Manuál"_cz,
        "O Kesh"_cz,     "Konec"_cz,
    };
    const int skip = TTF_FontLineSkip(a.font_large);
    for (int i = 0; i < 8; ++i) {
        const ItemPos p = menu_column_layout(i, 8, text_width(a.font_large, kItems[i]), skip);
        if (draw_item(p.x, p.y, a.font_large, kItems[i]) < 0) return -1;
    }
    if (session().game_in_progress) {
        const char* back = "Zpět do hry"_cz;
        const int w = text_width(a.font_large, back);
        const int x = kWindowW - w - 16;
        const SDL_Color colour = input().hover_region == 8 ? kHoverRed : kIdleRed;
        draw_text_block(a.screen, 0, x, w, a.font_large, back, colour);
        if (add_click_region(x, 0, text_height(a.font_large, back), w) < 0) return -1;
    } else if (add_placeholder_region() < 0) {
        return -1;
    }
    SDL_Flip(a.screen);
    return 0;
}

}  // namespace kesh
