// SPDX-License-Identifier: GPL-3.0-or-later
// The settings: whether each news screen is shown and in which font, and the multiplier step of the
// order amount of each game screen.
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

namespace R = settings_regions;

// The offset of a region within its row of steps is its index here, and draw_steps spells the same
// values in the same order. Reordering one list without the other would show one step and store
// another.
constexpr auto kSteps = std::to_array<std::int32_t>({2, 4, 10, 100});
static_assert(kSteps.size() == 4);

// Returns a reference, so that choose can write the very field that draw_settings_screen reads.
// Rows count from 0 in the order of the *_STEPS regions; a number outside 0 to 2 falls to
// action_step.
std::int32_t& step_of_row(int r) {
    Session& s = session();
    switch (r) {
        case 0:
            return s.build_step;
        case 1:
            return s.people_step;
        case 2:
            return s.army_step;
        default:
            return s.action_step;
    }
}

// One function is instantiated for each region, since a handler slot holds a function that is told
// nothing about the click; the region is fixed at compile time and only its own branch is compiled
// in.
template <std::int32_t Region>
std::int32_t choose() {
    Session& s = session();
    if constexpr (Region == R::HOME_NEWS_YES || Region == R::HOME_NEWS_NO) {
        s.show_home_news = Region == R::HOME_NEWS_YES;
    } else if constexpr (Region == R::HOME_FONT_SMALL || Region == R::HOME_FONT_BOOK) {
        // The font is stored as the offset from the row's first region, 0 or 1, which is also the
        // index draw_font_choice compares it with.
        s.home_news_font = Region - R::HOME_FONT_SMALL;
    } else if constexpr (Region == R::ACTION_NEWS_YES || Region == R::ACTION_NEWS_NO) {
        s.show_action_news = Region == R::ACTION_NEWS_YES;
    } else if constexpr (Region == R::ACTION_FONT_SMALL || Region == R::ACTION_FONT_BOOK) {
        s.action_news_font = Region - R::ACTION_FONT_SMALL;
    } else {
        // The quotient picks the row and the remainder the step: PEOPLE_STEPS + 2 lies 6 after
        // BUILD_STEPS, so 6 / 4 = 1 gives people_step and 6 % 4 = 2 gives the value 10.
        step_of_row((Region - R::BUILD_STEPS) / 4) = kSteps[(Region - R::BUILD_STEPS) % 4];
    }
    return 0;
}

// The fold assigns slot I + 1 the handler instantiated for that same region, so the regions from
// HOME_NEWS_YES on must stay without holes.
template <std::size_t... I>
void bind_choices(handler_slots& slots, std::index_sequence<I...>) {
    ((slots[I + R::HOME_NEWS_YES] = &choose<static_cast<std::int32_t>(I) + R::HOME_NEWS_YES>), ...);
}

// Red marks hovering and blue the choice in force, independently: both together give magenta,
// neither gives black.
SDL_Color choice_colour(std::int32_t region, bool current) {
    return SDL_Color{static_cast<Uint8>(region_hovered(region) ? 255 : 0), 0,
                     static_cast<Uint8>(current ? 255 : 0), 255};
}

// One choice at (x, row y), its region as high as the row's line (L). -1 when the table is full.
int draw_choice(std::int32_t region, int x, int y, int draw_y, int column, TTF_Font* font, const char* text,
                bool current, int L) {
    // The text goes to draw_y but the region to y, so a text lowered within its row does not shift
    // the area that takes the click.
    draw_text_block(assets().screen, draw_y, x, column, font, text, choice_colour(region, current));
    return register_region(region, x, y, L, text_width(font, text));
}

// Each word is centred on its column, x 501 or 618. The "no" region is taken to be yes_region + 1,
// so the two must stay neighbours in the enum.
int draw_yes_no(std::int32_t yes_region, int y, bool on, int L) {
    TTF_Font* f = assets().font_large;
    const char* yes = TR("Ano");
    const char* no = TR("Ne");
    if (draw_choice(yes_region, 501 - text_width(f, yes) / 2, y, y, 64, f, yes, on, L) < 0) return -1;
    return draw_choice(yes_region + 1, 618 - text_width(f, no) / 2, y, y, 64, f, no, !on, L);
}

// Each choice is named for the face it offers and drawn in it.
int draw_font_choice(std::int32_t small_region, int y, std::int32_t current, int L) {
    const auto texts = std::to_array<const char*>({TR("zdobné"), TR("knižní")});
    const auto fonts = std::to_array({assets().font_small, assets().font_book});
    constexpr auto kCentres = std::to_array({501, 618});
    static_assert(kCentres.size() == 2);
    for (int k = 0; k < 2; ++k) {
        TTF_Font* f = fonts[static_cast<std::size_t>(k)];
        // Centres a smaller font in the row's line: with L 40 and a line skip of 24 the text goes
        // down by 8. A missing font is not lowered.
        const int lowered = f ? (L - TTF_FontLineSkip(f)) / 2 : 0;
        const char* text = texts[static_cast<std::size_t>(k)];
        const int x = kCentres[static_cast<std::size_t>(k)] - text_width(f, text) / 2;
        if (draw_choice(small_region + k, x, y, y + lowered, 128, f, text, current == k, L) < 0) return -1;
    }
    return 0;
}

int draw_steps(std::int32_t first_region, int y, std::int32_t current, int L) {
    TTF_Font* f = assets().font_large;
    static constexpr auto kTexts = std::to_array<const char*>({"2", "4", "10", "100"});
    static_assert(kTexts.size() == kSteps.size());
    // The string is the four texts joined, so one measurement gives their total width. What
    // remains of 384 pixels is split into five gaps, one before, one after and three between: a
    // width of 84 gives gaps of 60 and the first text at x 444.
    const int gap = (384 - text_width(f, "2410100")) / 5;
    int before = 0;
    for (int j = 0; j < 4; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        const int x = 384 + (j + 1) * gap + before;
        if (draw_choice(first_region + j, x, y, y, 64, f, kTexts[k], current == kSteps[k], L) < 0) return -1;
        before += text_width(f, kTexts[k]);
    }
    return 0;
}

}  // namespace

void bind_settings_screen(handler_slots& slots) {
    slots[R::BACK] = &to_main_menu;
    // BACK is region 0 and has its own handler, so the sequence covers the other 24 regions.
    bind_choices(slots, std::make_index_sequence<R::COUNT - R::HOME_NEWS_YES>{});
}

// Regions are registered in enum order, BACK first and then row by row. A failure returns -1
// before the flip.
int draw_settings_screen() {
    const Assets& a = assets();
    const Session& s = session();
    blit(a.menu, 0, 0);
    if (draw_back_item(R::BACK) < 0) return -1;
    const int L = a.font_large ? TTF_FontLineSkip(a.font_large) : 0;

    static constexpr auto kLabels = std::to_array<Text>({
        TX("Zobrazovat zprávy ze země:"),
        TX("Písmo zpráv ze země:"),
        TX("Zobrazovat zprávy o akcích:"),
        TX("Písmo zpráv o akcích:"),
        TX("Násobitel pro budovy:"),
        TX("Násobitel pro profese:"),
        TX("Násobitel pro armádu:"),
        TX("Násobitel pro akce:"),
    });
    static_assert(kLabels.size() == 8);
    int y = 32;
    for (int row = 0; row < 8; ++row) {
        int r = 0;
        switch (row) {
            case 0:
                r = draw_yes_no(R::HOME_NEWS_YES, y, s.show_home_news, L);
                break;
            case 1:
                r = draw_font_choice(R::HOME_FONT_SMALL, y, s.home_news_font, L);
                break;
            case 2:
                r = draw_yes_no(R::ACTION_NEWS_YES, y, s.show_action_news, L);
                break;
            case 3:
                r = draw_font_choice(R::ACTION_FONT_SMALL, y, s.action_news_font, L);
                break;
            default:
                // Rows 4 to 7 are the multipliers: row 6 starts at BUILD_STEPS + 8, which is
                // ARMY_STEPS, and shows step_of_row(2), the army's.
                r = draw_steps(R::BUILD_STEPS + 4 * (row - 4), y, step_of_row(row - 4), L);
                break;
        }
        if (r < 0) return -1;
        // The label comes after its choices because its result moves y on to the next row; they
        // must be placed while y still points at this one.
        y += draw_text_block(a.screen, y, 32, 704, a.font_large, tr(kLabels[static_cast<std::size_t>(row)]),
                             kBlack) +
             16;
    }
    flip_screen();
    return 0;
}

}  // namespace kesh
