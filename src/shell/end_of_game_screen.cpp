// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the victory or defeat picture with one line at the top. After a victory the line
// records the game in the hall of fame; after a defeat it leads back to the menu.
#include "common/language.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/screens.h"
#include "storage/hall_of_fame.h"

namespace kesh {

namespace {

std::int32_t record_victory() {
    if (!session().victory_flag) return to_main_menu();  // only a won game goes into the hall
    const std::string name = realm().player_name.get() + " (" + realm().realm_name.get() + ")";
    add_hall_of_fame_entry(session().overall_difficulty, realm().turn, name);
    enter_screen(HALL_OF_FAME);
    return 0;
}

}  // namespace

std::int32_t leave_end_of_game() {
    return record_victory();
}

namespace R = end_of_game_regions;

void bind_end_of_game_screen(handler_slots& slots) {
    slots[R::RECORD_VICTORY] = &record_victory;
    slots[R::BACK_TO_MENU] = &to_main_menu;
}

void enter_end_of_game_screen() {
    session().game_in_progress = false;
}

int draw_end_of_game_screen() {
    const Assets& a = assets();
    const bool won = session().victory_flag;
    blit(won ? a.victory : a.defeat, 0, 0);
    const char* message = won ? TR("Ve Tvé zemi vyrostl DRAK a usedl na Kesh!")
                              : TR("Nepřítel zabil všechny Tvé draky a s nimi i Tvé sny....");
    const int w = text_width(a.font_large, message);
    const int h = text_height(a.font_large, message);
    // After a defeat the message is BACK_TO_MENU, with a placeholder before it.
    if (!won && register_placeholder(R::RECORD_VICTORY) < 0) return -1;
    const std::int32_t region = won ? R::RECORD_VICTORY : R::BACK_TO_MENU;
    const int x = kWindowW / 2 - w / 2;
    if (register_region(region, x, 0, h, w) < 0) return -1;
    const SDL_Color colour = region_hovered(region) ? kHoverRed : kIdleRed;
    draw_text_block(a.screen, 0, x, w, a.font_large, message, colour);
    // Nothing else on the page reacts, so it says where the game goes on.
    const char* hint = won ? TR("Klikni na nápis nahoře a zapiš se do Síně slávy.")
                           : TR("Klikni na nápis nahoře a vrať se do hlavního menu.");
    draw_text(a.screen, kWindowW / 2 - text_width(a.font_small, hint) / 2, h + 4, a.font_small, hint, kBlack);
    flip_screen();
    return 0;
}

}  // namespace kesh
