// The new-game parameters: four rows of eight dragon pictures (level 0 egg to 7 full dragon), the
// chosen level checked, and the resulting overall difficulty below them.
#include <utility>

#include "common/cp1250.h"
#include "realm/session.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/screens.h"

namespace kesh {

namespace {

std::int32_t& parameter(int row) {
    NewGameParameters& p = session().params;
    switch (row) {
        case 0:
            return p.egg_difficulty;
        case 1:
            return p.resource_difficulty;
        case 2:
            return p.enemy_speed;
        default:
            return p.enemy_resources;
    }
}

template <int Slot>
std::int32_t choose_level() {
    parameter((Slot - 1) / 8) = (Slot - 1) % 8;
    return 0;
}

template <std::size_t... I>
void bind_levels(handler_slots& slots, std::index_sequence<I...>) {
    ((slots[I + 1] = &choose_level<static_cast<int>(I) + 1>), ...);
}

}  // namespace

void bind_parameters_screen(handler_slots& slots) {
    slots[0] = &to_main_menu;
    bind_levels(slots, std::make_index_sequence<32>{});
}

int draw_parameters_screen() {
    const Assets& a = assets();
    const int W = kWindowW;
    blit(a.menu, 0, 0);
    if (draw_back_item() < 0) return -1;

    static const char* const kLabels[4] = {
        "Obtížnost podle dračích vajec:"_cz,
        "Obtížnost podle zdrojů:"_cz,
        "Obtížnost podle rychlosti rozvoje nepřítele:"_cz,
        "Obtížnost podle zdrojů nepřítele:"_cz,
    };
    for (int row = 0; row < 4; ++row) {
        draw_text_block(a.screen, 32 + 64 * row, 32, 704, a.font_large, kLabels[row], kBlack);
    }
    const char* overall_label = "Výsledná celková obtížnost:"_cz;
    draw_text_block(a.screen, 352, W / 2 - text_width(a.font_large, overall_label) / 2, 704, a.font_large,
                    overall_label, kBlack);

    const int cell_w = a.dragon[0] ? a.dragon[0]->w : 0;
    const int cell_h = a.dragon[1] ? a.dragon[1]->h : 0;
    for (int row = 0; row < 4; ++row) {
        for (int level = 0; level < 8; ++level) {
            const int x = 64 + 32 * level, y = 64 + 64 * row;
            blit(a.dragon[static_cast<std::size_t>(level)], x, y);
            const int region = input().table.count;
            if (add_click_region(x, y, cell_h, cell_w) < 0) return -1;
            if (input().hover_region == region) blit(a.whitegrid32, x, y);
            if (parameter(row) == level) blit(a.check32, x, y);
        }
    }
    const std::int32_t overall = session().params.overall();
    for (int level = 0; level < 8; ++level) {
        const int x = W / 2 + (level - 4) * 32;
        blit(a.dragon[static_cast<std::size_t>(level)], x, 384);
        blit(a.blackgrid32, x, 384);
        if (overall == level) blit(a.check32, x, 384);
    }
    SDL_Flip(a.screen);
    return 0;
}

}  // namespace kesh
