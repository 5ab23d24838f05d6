// The settings: whether each news screen is shown and in which font, and the multiplier step of the
// order amount of each game screen.
#include <utility>

#include "common/cp1250.h"
#include "realm/session.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/screens.h"

namespace kesh {

namespace {

constexpr std::int32_t kSteps[4] = {2, 4, 10, 100};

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

// Slots 1..8 are the news rows, 9..24 the four multiplier rows of four choices each.
template <int Slot>
std::int32_t choose() {
    Session& s = session();
    if constexpr (Slot == 1 || Slot == 2) {
        s.show_home_news = Slot == 1;
    } else if constexpr (Slot == 3 || Slot == 4) {
        s.home_news_font = Slot - 3;
    } else if constexpr (Slot == 5 || Slot == 6) {
        s.show_action_news = Slot == 5;
    } else if constexpr (Slot == 7 || Slot == 8) {
        s.action_news_font = Slot - 7;
    } else {
        step_of_row((Slot - 9) / 4) = kSteps[(Slot - 9) % 4];
    }
    return 0;
}

template <std::size_t... I>
void bind_choices(handler_slots& slots, std::index_sequence<I...>) {
    ((slots[I + 1] = &choose<static_cast<int>(I) + 1>), ...);
}

SDL_Color choice_colour(bool current) {
    const bool hovered = input().hover_region == input().table.count;
    return SDL_Color{static_cast<Uint8>(hovered ? 255 : 0), 0, static_cast<Uint8>(current ? 255 : 0), 255};
}

// One choice at (x, row y), its region as high as the row's line (L). -1 when the table is full.
int draw_choice(int x, int y, int draw_y, int column, TTF_Font* font, const char* text, bool current, int L) {
    const SDL_Color colour = choice_colour(current);
    draw_text_block(assets().screen, draw_y, x, column, font, text, colour);
    return add_click_region(x, y, L, text_width(font, text));
}

int draw_yes_no(int y, bool on, int L) {
    TTF_Font* f = assets().font_large;
    const char* yes = "Ano"_cz;
    const char* no = "Ne"_cz;
    if (draw_choice(501 - text_width(f, yes) / 2, y, y, 64, f, yes, on, L) < 0) return -1;
    return draw_choice(618 - text_width(f, no) / 2, y, y, 64, f, no, !on, L);
}

int draw_font_choice(int y, std::int32_t current, int L) {
    const char* text = "vyber font"_cz;
    TTF_Font* fonts[2] = {assets().font_small, assets().font_book};
    const int centres[2] = {501, 618};
    for (int k = 0; k < 2; ++k) {
        TTF_Font* f = fonts[k];
        const int lowered = f ? (L - TTF_FontLineSkip(f)) / 2 : 0;
        const int x = centres[k] - text_width(f, text) / 2;
        if (draw_choice(x, y, y + lowered, 128, f, text, current == k, L) < 0) return -1;
    }
    return 0;
}

int draw_steps(int y, std::int32_t current, int L) {
    TTF_Font* f = assets().font_large;
    static const char* const kTexts[4] = {"2", "4", "10", "100"};
    const int gap = (384 - text_width(f, "2410100")) / 5;
    int before = 0;
    for (int j = 0; j < 4; ++j) {
        const int x = 384 + (j + 1) * gap + before;
        if (draw_choice(x, y, y, 64, f, kTexts[j], current == kSteps[j], L) < 0) return -1;
        before += text_width(f, kTexts[j]);
    }
    return 0;
}

}  // namespace

void bind_settings_screen(handler_slots& slots) {
    slots[0] = &to_main_menu;
    bind_choices(slots, std::make_index_sequence<24>{});
}

int draw_settings_screen() {
    const Assets& a = assets();
    const Session& s = session();
    blit(a.menu, 0, 0);
    if (draw_back_item() < 0) return -1;
    const int L = a.font_large ? TTF_FontLineSkip(a.font_large) : 0;

    static const char* const kLabels[8] = {
        "Zobrazovat novinky v zemi:"_cz, "Font pro novinky v zemi:"_cz,  "Zobrazovat novinky akcí:"_cz,
        "Font pro novinky akcí:"_cz,     "Multiplikátor pro budovy:"_cz, "Multiplikátor pro profese:"_cz,
        "Multiplikátor pro armádu:"_cz,  "Multiplikátor pro akce:"_cz,
    };
    int y = 32;
    for (int row = 0; row < 8; ++row) {
        int r = 0;
        switch (row) {
            case 0:
                r = draw_yes_no(y, s.show_home_news, L);
                break;
            case 1:
                r = draw_font_choice(y, s.home_news_font, L);
                break;
            case 2:
                r = draw_yes_no(y, s.show_action_news, L);
                break;
            case 3:
                r = draw_font_choice(y, s.action_news_font, L);
                break;
            default:
                r = draw_steps(y, step_of_row(row - 4), L);
                break;
        }
        if (r < 0) return -1;
        y += draw_text_block(a.screen, y, 32, 704, a.font_large, kLabels[row], kBlack) + 16;
    }
    SDL_Flip(a.screen);
    return 0;
}

}  // namespace kesh
