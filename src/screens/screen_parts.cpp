// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/screen_parts.h"

#include "common/cp1250.h"
#include "common/language.h"
#include "realm/session.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/input.h"

namespace kesh {

namespace {
constexpr const char* kWidestAmount = "33554432";
}

std::string number_text(Quantity v) {
    return std::to_string(v);
}

int line_skip(TTF_Font* font) {
    return font ? TTF_FontLineSkip(font) : 0;
}

int draw_back_to_game(std::int32_t region) {
    TTF_Font* f = assets().font_large;
    const char* text = TR("Zpět do hry");
    return draw_item(region, kWindowW - text_width(f, text) - 16, 8, f, text, red(188));
}

void draw_amount_label() {
    draw_text(assets().screen, 16, 8, assets().font_large, TR("Kolik"), kIdleRed);
}

int draw_amount_box(Quantity amount, std::int32_t plus, std::int32_t minus, AmountBox* box) {
    const Assets& a = assets();
    const int k = text_width(a.font_large, TR("Kolik"));
    const int n = text_width(a.font_large, kWidestAmount);
    const std::string shown = number_text(amount);
    const SDL_Color colour = input().number_entry_active ? kHoverRed : kBlack;
    draw_text(a.screen, k + 32 + n / 2 - text_width(a.font_large, shown) / 2, 8, a.font_large, shown, colour);
    const int x = k + 48 + n;
    if (picture_button(plus, true, a.plus16, a.plus16act, x, 10) < 0) return -1;
    if (picture_button(minus, true, a.minus16, a.minus16act, x, 26) < 0) return -1;
    if (box) {
        box->minus_x = x;
        box->minus_w = width_of(a.minus16);
    }
    return 0;
}

int register_amount_box(std::int32_t region) {
    const Assets& a = assets();
    const int k = text_width(a.font_large, TR("Kolik"));
    const int n = text_width(a.font_large, kWidestAmount);
    return register_region(region, k + 32, 8, line_skip(a.font_large), n);
}

int picture_button(std::int32_t region, bool enabled, SDL_Surface* picture, SDL_Surface* hover, int x, int y,
                   SDL_Surface* size) {
    if (!enabled) return register_placeholder(region);
    blit(region_hovered(region) ? hover : picture, x, y);
    SDL_Surface* s = size ? size : picture;
    return register_region(region, x, y, height_of(s), width_of(s));
}

void draw_centred(int centre_x, int y, TTF_Font* font, std::string_view text, SDL_Color colour) {
    draw_text(assets().screen, centre_x - text_width(font, text) / 2, y, font, text, colour);
}

void draw_right_aligned(int right_x, int y, TTF_Font* font, std::string_view text, SDL_Color colour) {
    draw_text(assets().screen, right_x - text_width(font, text), y, font, text, colour);
}

void fill_box(int x, int y, int w, int h, SDL_Color colour) {
    SDL_Surface* screen = assets().screen;
    if (!screen || w <= 0 || h <= 0) return;
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
               static_cast<Uint16>(h)};
    SDL_FillRect(screen, &r, SDL_MapRGB(screen->format, colour.r, colour.g, colour.b));
}

}  // namespace kesh
