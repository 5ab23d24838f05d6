// SPDX-License-Identifier: GPL-3.0-or-later
// The new-game parameters: four rows of eight dragon pictures (level 0 egg to 7 full dragon), the
// chosen level checked, and the resulting overall difficulty below them.
#include <array>
#include <utility>

#include "common/language.h"
#include "realm/session.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/screens.h"

namespace kesh {

namespace {

// One mapping serves both sides: choose_level() writes through the reference and the drawing reads
// it to place the check. Any row beyond 2 means the last parameter.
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

namespace R = parameters_regions;

// The level region of parameter row r (0..3) and level l (0..7).
constexpr std::int32_t level_region(int row, int level) {
    // Regions run row by row: row 2, level 5 is EGG_LEVELS + 21.
    return R::EGG_LEVELS + 8 * row + level;
}
// Ties the arithmetic to the region list: the second row must start 8 after the first, and the
// last picture must be the last region.
static_assert(level_region(1, 0) == R::RESOURCE_LEVELS && level_region(3, 7) == R::COUNT - 1);

// A handler slot takes a plain function without arguments, so row and level are built into a
// separate function for each picture.
template <int Row, int Level>
std::int32_t choose_level() {
    parameter(Row) = Level;
    return 0;
}

// Each index is split back into its row and level: 13 gives row 1, level 5.
template <std::size_t... I>
void bind_levels(handler_slots& slots, std::index_sequence<I...>) {
    ((slots[static_cast<std::size_t>(level_region(I / 8, I % 8))] = &choose_level<I / 8, I % 8>), ...);
}

}  // namespace

void bind_parameters_screen(handler_slots& slots) {
    slots[R::BACK] = &to_main_menu;
    // The count is 32, as the assertion above fixes the last region at EGG_LEVELS + 31.
    bind_levels(slots, std::make_index_sequence<R::COUNT - R::EGG_LEVELS>{});
}

int draw_parameters_screen() {
    const Assets& a = assets();
    const int W = kWindowW;
    blit(a.menu, 0, 0);
    if (draw_back_item(R::BACK) < 0) return -1;

    // The table is built once but translated with tr() at each drawing, so it does not pin the
    // language.
    static constexpr auto kLabels = std::to_array<Text>({
        TX("Obtížnost podle dračích vajec:"),
        TX("Obtížnost podle zdrojů:"),
        TX("Obtížnost podle rychlosti rozvoje nepřítele:"),
        TX("Obtížnost podle zdrojů nepřítele:"),
    });
    static_assert(kLabels.size() == 4);
    for (int row = 0; row < 4; ++row) {
        // Each label stands 32 above its row of pictures: for row 2, at 160 and 192.
        draw_text_block(a.screen, 32 + 64 * row, 32, 704, a.font_large,
                        tr(kLabels[static_cast<std::size_t>(row)]), kBlack);
    }
    const char* overall_label = TR("Výsledná celková obtížnost:");
    draw_text_block(a.screen, 352, W / 2 - text_width(a.font_large, overall_label) / 2, 704, a.font_large,
                    overall_label, kBlack);

    // A picture that is not loaded gives a size of 0 rather than a null dereference.
    const int cell_w = a.dragon[0] ? a.dragon[0]->w : 0;
    const int cell_h = a.dragon[1] ? a.dragon[1]->h : 0;
    for (int row = 0; row < 4; ++row) {
        for (int level = 0; level < 8; ++level) {
            const int x = 64 + 32 * level, y = 64 + 64 * row;
            blit(a.dragon[static_cast<std::size_t>(level)], x, y);
            const std::int32_t region = level_region(row, level);
            if (register_region(region, x, y, cell_h, cell_w) < 0) return -1;
            if (region_hovered(region)) blit(a.whitegrid32, x, y);
            // Drawn last, so the check stays visible over the hover grid.
            if (parameter(row) == level) blit(a.check32, x, y);
        }
    }
    // Worked out anew at each drawing, so it follows the choices above. Its pictures register no
    // regions and cannot be clicked; a value outside 0 to 7 would show no check.
    const std::int32_t overall = session().params.overall();
    for (int level = 0; level < 8; ++level) {
        // Eight steps of 32 centred on the window: from W / 2 - 128 for level 0 to W / 2 + 96 for
        // level 7.
        const int x = W / 2 + (level - 4) * 32;
        blit(a.dragon[static_cast<std::size_t>(level)], x, 384);
        blit(a.blackgrid32, x, 384);
        if (overall == level) blit(a.check32, x, 384);
    }
    flip_screen();
    return 0;
}

}  // namespace kesh
