// SPDX-License-Identifier: GPL-3.0-or-later
// The buildings screen: per building type the wood and stone for build_amount buildings, the masons'
// work, the number standing and the build buttons; what cannot be paid is red and its button hidden.
#include <array>

#include "common/language.h"
#include "realm/commands.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screens/game_screens.h"
#include "screens/screen_parts.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"

namespace kesh {

namespace {

namespace R = buildings_regions;

// Prices buildings for the chosen amount and turns clicks into build orders. The handlers are
// generated from the building numbers, and bind_buildings_screen files them under the region ids
// that draw_buildings_screen registers with its buttons. Both read session().build_amount, the
// handlers at the moment of the click. The table is painted in several passes over the same rows,
// lined up by row_y and the column positions computed at the start.
constexpr auto kLabels = std::to_array<Text>({
    TX("Domy"),
    TX("Dílny"),
    TX("Hrad (jeden)"),
    TX("Obranné věže"),
    TX("Přístavy"),
    TX("Majáky"),
    TX("Dračí pelíšky"),
    TX("Dračí doupata"),
});
// Guards the number of labels only; their order must follow BuildingType, which indexes them.
static_assert(kLabels.size() == BUILDING_COUNT);

// The parameter is an int, not a BuildingType, so that an integer_sequence<int> can supply it.
template <int B>
std::int32_t build_one_order() {
    return build(BuildingType{B}, session().build_amount);
}
template <int B>
std::int32_t build_all() {
    return build_max(BuildingType{B}, session().build_amount);
}
// Expands the sequence 0, 1, 2 and so on into one function address per number, so element b of the
// array builds type b.
template <int... B>
constexpr std::array<click_handler, sizeof...(B)> build_handlers(std::integer_sequence<int, B...>) {
    return {&build_one_order<B>...};
}
template <int... B>
constexpr std::array<click_handler, sizeof...(B)> build_all_handlers(std::integer_sequence<int, B...>) {
    return {&build_all<B>...};
}

// Row 0 stands at y 109 and row 7 at 452; the headings at y 60 take the place of row -1.
int row_y(int b) {
    return (b + 1) * 49 + 60;
}

}  // namespace

void bind_buildings_screen(handler_slots& slots) {
    slots[R::BACK] = [] {
        enter_screen(GAME_MENU);
        return std::int32_t{0};
    };
    slots[R::PLUS] = &multiply_amount;
    slots[R::MINUS] = &divide_amount;
    const auto one = build_handlers(std::make_integer_sequence<int, BUILDING_COUNT>{});
    const auto all = build_all_handlers(std::make_integer_sequence<int, BUILDING_COUNT>{});
    // Buttons and handlers are paired by the building's number, so a new type needs no line of its
    // own here.
    for (BuildingType b : indices(BUILDING_COUNT)) {
        slots[static_cast<std::size_t>(R::build_button(b))] = one[static_cast<std::size_t>(b)];
        slots[static_cast<std::size_t>(R::build_max_button(b))] = all[static_cast<std::size_t>(b)];
    }
    slots[R::AMOUNT] = &start_number_entry;
}

int draw_buildings_screen() {
    const Assets& a = assets();
    TTF_Font* large = a.font_large;
    TTF_Font* small = a.font_small;
    const Realm& r = realm();
    const Quantity amount = session().build_amount;
    const Quantity masons_budget = r.masons_budget.get();
    const int L32 = line_skip(large), L16 = line_skip(small);

    const int S = text_width(large, TR("Stavební cena"));
    const int Z = text_width(large, TR("Zedníci"));
    const int T = text_width(large, TR("Stojí"));
    const int V = text_width(large, TR("Stavět"));
    // The four headings share 527 pixels, and the rest becomes gaps with half a gap at the left.
    // Widths of 200, 100, 60 and 80 leave 87, so G is 21 and the columns start at 234, 455, 576
    // and 657.
    const int G = (527 - (S + Z + T + V)) / 4;
    const int price_x = G / 2 + 224;
    const int masons_x = 3 * G / 2 + 224 + S;
    const int count_x = 5 * G / 2 + 224 + S + Z;
    const int build_x = 7 * G / 2 + 224 + S + Z + T;

    blit(a.buildings, 0, 0);
    blit(a.buildframes, 0, 0);
    if (draw_back_to_game(R::BACK) < 0) return -1;
    draw_amount_label();
    for (BuildingType b : indices(BUILDING_COUNT))
        draw_text(a.screen, 32, row_y(b), large, tr(kLabels[static_cast<std::size_t>(b)]), kIdleRed);
    draw_centred(120, 60, large, TR("Budovy"), kIdleRed);
    draw_text(a.screen, price_x, 60, large, TR("Stavební cena"), kIdleRed);
    draw_text(a.screen, masons_x, 60, large, TR("Zedníci"), kIdleRed);
    draw_text(a.screen, count_x, 60, large, TR("Stojí"), kIdleRed);
    draw_text(a.screen, build_x, 60, large, TR("Stavět"), kIdleRed);

    // The castle is built a level at a time: its costs are those of one level whatever the amount.
    auto times = [&](BuildingType b) { return b == CASTLE ? Quantity{1} : amount; };

    // Cells 0 to 15 are wood and stone prices, two per building; cell 5 is the stone of building
    // 2. Cells 16 and 17 are the stocks in the top row, at x 424 and 520. For those two, b is past
    // the last building and must not be looked up.
    for (int i = 0; i < 18; ++i) {
        const Good slot = i % 2 == 0 ? WOOD : STONE;
        SDL_Surface* pic = a.res[static_cast<std::size_t>(slot)];
        const Quantity stock = r.goods.get(slot);
        const BuildingType b{i / 2};
        Quantity shown = stock;
        int px = (i - 16) * 96 + 424, py = 8;
        bool short_cell = false;
        if (i < 16) {
            const building_row row = r.buildings.get(b);
            const std::int32_t one = i % 2 == 0 ? row.wood : row.stone;
            shown = sat_mul(one, times(b));
            // Centres wood at a quarter and stone at three quarters of the heading's width: 50 and
            // 150 pixels into a heading of 200.
            px = price_x + S / 4 + (i % 2) * (S / 2) - width_of(pic) / 2;
            py = row_y(b);
            // Having exactly the price is enough; the cell turns red only below it.
            short_cell = stock < shown;
        }
        blit(pic, px, py);
        draw_count_on(pic, px, py, small, number_text(shown), short_cell ? kHoverRed : kBlack);
    }

    if (draw_amount_box(amount, R::PLUS, R::MINUS) < 0) return -1;

    for (int i = 0; i < 16; ++i) {
        const BuildingType b{i / 2};
        const building_row row = r.buildings.get(b);
        if (i % 2 == 0) {
            // The work is compared with the budget for one type at a time, so black cells in two
            // rows do not mean that both can be built together.
            const Quantity need = sat_mul(row.masons, times(b));
            const bool short_cell = masons_budget < need;
            draw_centred(masons_x + Z / 2, row_y(b), small, number_text(need),
                         short_cell ? kHoverRed : kBlack);
        } else {
            draw_centred(count_x + T / 2, row_y(b) + (L32 - L16) / 2, small, number_text(row.count), kBlue);
        }
    }
    const std::string budget = "(" + number_text(masons_budget) + ")";
    // The same budget is repeated in each row, lowered by the difference of the two line heights
    // so that it sits beneath the work needed.
    for (BuildingType b : indices(BUILDING_COUNT))
        draw_centred(masons_x + Z / 2, row_y(b) + (L32 - L16), small, budget, kBlack);

    for (BuildingType b : indices(BUILDING_COUNT)) {
        if (picture_button(R::build_button(b), can_build(b, amount), a.build, a.buildact,
                           build_x + V / 2 - width_of(a.build), row_y(b), nullptr,
                           lack_text(build_shortfall(b, amount))) < 0)
            return -1;
    }
    for (BuildingType b : indices(BUILDING_COUNT)) {
        // The bulk button builds as many as at least one: it lacks what one building lacks.
        if (picture_button(R::build_max_button(b), can_build_max(b), a.multibuild, a.multibuildact,
                           build_x + V / 2, row_y(b), nullptr, lack_text(build_shortfall(b, 1))) < 0)
            return -1;
    }

    draw_pointer_note();
    flip_screen();
    // The amount box is registered after the flip, and its result becomes that of the whole draw.
    return register_amount_box(R::AMOUNT);
}

}  // namespace kesh
