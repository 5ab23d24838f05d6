// SPDX-License-Identifier: GPL-3.0-or-later
// The about page: six lines of credits and the way back to the menu.
#include <iterator>

#include "common/language.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/screens.h"

namespace kesh {

void bind_about_screen(handler_slots& slots) {
    // The same region id is handed to draw_back_item below, so the drawn item and this handler
    // stay paired only while both use it.
    slots[about_regions::BACK] = &to_main_menu;
}

int draw_about_screen() {
    const Assets& a = assets();
    blit(a.menu, 0, 0);
    struct Line {
        int y;
        Text text;
    };
    static constexpr Line kCredits[] = {
        {32, TX("Kesh")},
        {48, TX("Tahová hra o vládě nad zemí a o chovu draků")},
        {128, TX("Program: vývojáři hry Kesh")},
        {224, TX("Obrázky kreslí vlastní generátor hry")},
        {320, TX("Písma: zúžená Klaudia (OFL) a TeX Gyre Bonum (GUST)")},
        {336, TX("Přejeme dobrou zábavu a mnoho draků!")},
    };
    static_assert(std::size(kCredits) == 6);
    for (const Line& l : kCredits) {
        const int w = text_width(a.font_small, tr(l.text));
        draw_text_block(a.screen, l.y, kWindowW / 2 - w / 2, w, a.font_small, tr(l.text), kIdleRed);
    }
    // A negative result leaves before the flip, so the half-made page is not presented and the
    // caller gets the failure.
    if (draw_back_item(about_regions::BACK) < 0) return -1;
    flip_screen();
    return 0;
}

}  // namespace kesh
