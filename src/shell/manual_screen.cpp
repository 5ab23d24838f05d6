// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page: only the way back to the menu.
#include "common/cp1250.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/screens.h"

namespace kesh {

int draw_back_item(std::int32_t region) {
    const Assets& a = assets();
    const char* back = "Zpět do menu"_cz;
    const ItemPos p =
        menu_column_layout(0, 1, text_width(a.font_large, back), TTF_FontLineSkip(a.font_large));
    return draw_item(region, p.x, p.y, a.font_large, back);
}

void bind_manual_screen(handler_slots& slots) {
    slots[manual_regions::BACK] = &to_main_menu;
}

int draw_manual_screen() {
    blit(assets().menu, 0, 0);
    if (draw_back_item(manual_regions::BACK) < 0) return -1;
    flip_screen();
    return 0;
}

}  // namespace kesh
