// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame: the best thirteen victories, each with the dragon of its difficulty and its turns.
#include "common/czech.h"
#include "common/language.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/screens.h"
#include "storage/hall_of_fame.h"

namespace kesh {

void bind_hall_of_fame_screen(handler_slots& slots) {
    slots[hall_of_fame_regions::BACK] = &to_main_menu;
}

int draw_hall_of_fame_screen() {
    const Assets& a = assets();
    const int W = kWindowW;
    blit(a.score, 0, 0);
    const std::vector<hall_of_fame_row> rows = list_hall_of_fame();
    if (rows.empty()) {
        // An empty hall says so, under its name, rather than showing a bare page.
        const int L64 = TTF_FontLineSkip(a.font_huge);
        const char* title = TR("Síň slávy");
        draw_text(a.screen, W / 2 - text_width(a.font_huge, title) / 2, 32, a.font_huge, title, kIdleRed);
        const char* empty =
            TR("Síň slávy je zatím prázdná. Až ve Tvé zemi vyroste DRAK, bude tu Tvé jméno první.");
        draw_text_block(a.screen, 48 + L64, 96, W - 192, a.font_large, empty, kIdleRed);
    }
    for (std::size_t i = 0; i < rows.size() && i < 13; ++i) {
        const hall_of_fame_row& row = rows[i];
        const int y = 16 + 32 * static_cast<int>(i);
        // A hand-made key may name no level at all: then no picture.
        if (row.difficulty >= 0 && row.difficulty < 8)
            blit(a.dragon[static_cast<std::size_t>(row.difficulty)], 16, y);
        draw_text_block(a.screen, y, 48, 16384, a.font_large, row.name.c_str(), kIdleRed);
        std::string turns = row.turns;
        const std::size_t first = turns.find_first_not_of('0');
        turns = first == std::string::npos ? (turns.empty() ? turns : std::string("0")) : turns.substr(first);
        // A one-digit count decides the form; every longer one takes that of 5 ("12 tahů").
        const Quantity n = turns.size() == 1 && turns[0] >= '0' && turns[0] <= '9' ? turns[0] - '0' : 5;
        turns = fill(TRN(n, "%s tah", "%s tahy", "%s tahů"), {turns});
        draw_text(a.screen, W - 16 - text_width(a.font_large, turns), y, a.font_large, turns, kIdleRed);
    }
    if (draw_back_item(hall_of_fame_regions::BACK) < 0) return -1;
    // A victory that did not reach the file is lost at the end of the run: the player sees it, as a
    // failed save is shown on the game menu.
    if (hall_of_fame_unsaved()) {
        const char* warning = TR("Síň slávy se nepodařilo uložit!");
        draw_text(a.screen, W / 2 - text_width(a.font_small, warning) / 2,
                  kWindowH - TTF_FontLineSkip(a.font_small) - 4, a.font_small, warning, kHoverRed);
    }
    flip_screen();
    return 0;
}

}  // namespace kesh
