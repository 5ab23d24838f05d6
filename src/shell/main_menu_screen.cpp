// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: new game, parameters, load, hall of fame, settings, manual, about, quit, and the way back
// into a game in progress.
#include <array>

#include "common/language.h"
#include "realm/session.h"
#include "shell/assets.h"
#include "shell/display.h"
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
    if (continue_saved_game() != 0) return start_new_game();
    enter_screen(GAME_MENU);
    return 0;
}

std::int32_t quit_program() {
    return -2;
}

template <screen_id N>
std::int32_t go_to() {
    enter_screen(N);
    return 0;
}

}  // namespace

std::int32_t to_main_menu() {
    enter_screen(MAIN_MENU);
    return 0;
}

namespace R = main_menu_regions;

void bind_main_menu(handler_slots& slots) {
    slots[R::NEW_GAME] = &start_new_game;
    slots[R::PARAMETERS] = &go_to<NEW_GAME_PARAMETERS>;
    slots[R::LOAD_GAME] = &load_saved_game;
    slots[R::HALL_OF_FAME] = &go_to<HALL_OF_FAME>;
    slots[R::SETTINGS] = &go_to<SETTINGS>;
    slots[R::MANUAL] = &go_to<MANUAL>;
    slots[R::ABOUT] = &go_to<ABOUT>;
    slots[R::QUIT] = &quit_program;
    slots[R::BACK_TO_GAME] = &go_to<GAME_MENU>;
}

int draw_main_menu() {
    Assets& a = assets();
    blit(a.menu, 0, 0);
    blit(a.kesh_logo, 0, 0);
    // The column's items, from region NEW_GAME on.
    static constexpr auto kItems = std::to_array<Text>({
        TX("Nová hra"),
        TX("Parametry nové hry"),
        TX("Načíst hru"),
        TX("Síň slávy"),
        TX("Nastavení"),
        TX("Manuál"),
        TX("O Kesh"),
        TX("Konec"),
    });
    static_assert(kItems.size() == R::QUIT + 1);
    const int n = static_cast<int>(kItems.size());
    const int skip = TTF_FontLineSkip(a.font_large);
    for (int i = 0; i < n; ++i) {
        const char* item = tr(kItems[static_cast<std::size_t>(i)]);
        const ItemPos p = menu_column_layout(i, n, text_width(a.font_large, item), skip);
        if (draw_item(R::NEW_GAME + i, p.x, p.y, a.font_large, item) < 0) return -1;
    }
    // The logo's subtitle, under its flourish, in the language of the game (after the items, which
    // are the screen's texts in region order).
    const char* subtitle = TR("království draků");
    draw_text(a.screen, 34, 116 - TTF_FontLineSkip(a.font_large) / 2, a.font_large, subtitle,
              SDL_Color{120, 30, 20, 255});
    if (session().game_in_progress) {
        const char* back = TR("Zpět do hry");
        const int w = text_width(a.font_large, back);
        const int x = kWindowW - w - 16;
        const SDL_Color colour = region_hovered(R::BACK_TO_GAME) ? kHoverRed : kIdleRed;
        draw_text_block(a.screen, 0, x, w, a.font_large, back, colour);
        if (register_region(R::BACK_TO_GAME, x, 0, text_height(a.font_large, back), w) < 0) return -1;
    } else if (register_placeholder(R::BACK_TO_GAME) < 0) {
        return -1;
    }
    flip_screen();
    return 0;
}

}  // namespace kesh
