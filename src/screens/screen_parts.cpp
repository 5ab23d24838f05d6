// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/screen_parts.h"

#include <algorithm>
#include <array>

#include "common/language.h"
#include "realm/session.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/input.h"

namespace kesh {

namespace {
// The digits are only measured, not shown: draw_amount_box and register_amount_box both take their
// width in the large font as the room for the amount, so the plus and minus buttons and the click
// region stay put whatever number is entered.
constexpr const char* kWidestAmount = "33554432";

// The note of the drawing under way.
std::string g_note;

constexpr SDL_Color kPlate{242, 228, 196, 255};
constexpr SDL_Color kPlateEdge{96, 64, 32, 255};

// Sizes of zero or less must be turned away before the casts, since a width of -1 would become
// 65535 as Uint16. The colour's alpha plays no part, because SDL_MapRGB makes an opaque pixel.
void fill_rect(int x, int y, int w, int h, SDL_Color c) {
    SDL_Surface* s = assets().screen;
    if (!s || w <= 0 || h <= 0) return;
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
               static_cast<Uint16>(h)};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// A light plate with a dark edge, for text over a picture.
void plate(int x, int y, int w, int h) {
    // Painted first and one pixel larger on every side, so that the second fill leaves just a rim:
    // a 10 by 10 plate covers 12 by 12 pixels.
    fill_rect(x - 1, y - 1, w + 2, h + 2, kPlateEdge);
    fill_rect(x, y, w, h, kPlate);
}
}  // namespace

std::string lack_text(const Shortfall& s) {
    const std::string need = number_text(s.need), have = number_text(s.have);
    switch (s.lack) {
        case Lack::UNEMPLOYED:
            return fill(TR("Chybí lidé bez práce: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::WORKSHOP_PLACES:
            return fill(TR("Chybí volná místa v dílnách: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::STONE:
            return fill(TR("Chybí kámen: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::WOOD:
            return fill(TR("Chybí dřevo: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::MASONS_WORK:
            return fill(TR("Práce zedníků je na tento tah vyčerpána: potřebuješ %1$s, zbývá %2$s."),
                        {need, have});
        case Lack::WEAPONS:
            return fill(TR("Chybí zbraně: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::GOLD:
            return fill(TR("Chybí zlato: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::NO_CASTLE:
            return TR("Nemáš hrad: vojáci a zloději se cvičí jen v hradu.");
        case Lack::CASTLE_PLACES:
            return fill(TR("Tvůj hrad je moc malý: výcvik potřebuje %1$s míst, zbývá %2$s."), {need, have});
        case Lack::SHIPYARDS:
            return fill(TR("Chybí přístavy s volnými staviteli lodí: potřebuješ %1$s, máš %2$s."),
                        {need, have});
        case Lack::MAGIC:
            return fill(TR("Chybí magie: kouzlo stojí %1$s, máš %2$s."), {need, have});
        case Lack::CAST_ALREADY:
            return TR("Kouzlo už tento tah působí.");
        case Lack::FREE_THIEVES:
            return fill(TR("Chybí volní zloději: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::FREE_SHIPS:
            return fill(TR("Chybí volné lodě: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::FREE_KNIGHTS:
            return fill(TR("Chybí volní rytíři: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::FREE_CAVALRY:
            return fill(TR("Chybí volná těžká jízda: potřebuješ %1$s, máš %2$s."), {need, have});
        case Lack::ISLAND_HELD:
            return TR("Tento ostrov už je Tvůj.");
        // A lack with no sentence gives an empty text, which picture_button takes as nothing to
        // explain.
        default:
            return {};
    }
}

// Keeps a copy, so the text may be a temporary such as the result of lack_text. A later call in
// the same drawing replaces an earlier one.
void pointer_note(std::string_view text) {
    g_note = text;
}

// Has to come after the rest of the screen is drawn and before flip_screen, or other pictures
// would cover the note.
void draw_pointer_note() {
    std::string note;
    // Taking the note out empties g_note even when nothing is drawn below, so it cannot linger
    // into the next drawing.
    note.swap(g_note);
    const InputState& in = input();
    if (note.empty() || in.pointer_x < 0) return;
    TTF_Font* f = assets().font_small;
    // The inner max keeps the upper bound from falling under 2, as std::clamp is undefined with
    // crossed bounds. In a window 768 wide, a note of 200 with the pointer at 700 moves from 712
    // back to 562.
    const int w = text_width(f, note), h = line_skip(f);
    // Below and right of the pointer, kept inside the window.
    const int x = std::clamp(in.pointer_x + 12, 2, std::max(2, kWindowW - w - 6));
    int y = in.pointer_y + 20;
    // Near the bottom the note flips above the pointer: in a window 512 high, with a line of 16
    // and the pointer at 480, y would be 500, so it becomes 452.
    if (y + h + 4 > kWindowH) y = in.pointer_y - h - 12;
    plate(x - 3, y - 1, w + 6, h + 2);
    draw_text(assets().screen, x, y, f, note, kBlack);
}

// The picture is only measured here, not drawn; the text goes to the screen, centred on the place
// the picture takes at x, y.
void draw_count_on(SDL_Surface* picture, int x, int y, TTF_Font* font, const std::string& text,
                   SDL_Color colour) {
    const int w = text_width(font, text), h = line_skip(font);
    const int cx = x + width_of(picture) / 2, ty = y + height_of(picture) / 2 - h / 2;
    // Reaching the picture's rim is already too wide to read on it.
    if (w + 8 > width_of(picture)) plate(cx - w / 2 - 2, ty + 1, w + 4, h - 1);
    draw_text(assets().screen, cx - w / 2, ty, font, text, colour);
}

std::string number_text(Quantity v) {
    return std::to_string(v);
}

// Without a font the line height is 0, so layout sums still work.
int line_skip(TTF_Font* font) {
    return font ? TTF_FontLineSkip(font) : 0;
}

// draw_people_screen measures the same words in the same font, with the same margin of 16, to end
// its sentences before this item; change them together.
int draw_back_to_game(std::int32_t region) {
    TTF_Font* f = assets().font_large;
    const char* text = TR("Zpět do hry");
    return draw_item(region, kWindowW - text_width(f, text) - 16, 8, f, text, red(188));
}

void draw_amount_label() {
    draw_text(assets().screen, 16, 8, assets().font_large, TR("Kolik"), kIdleRed);
}

// The amount is centred in a column n wide starting 16 pixels after the label, with the buttons 16
// pixels beyond it. With k = 60 and n = 100 the column runs from 92 to 192, a number 20 wide
// starts at 132 and the buttons stand at 208.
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
    // Filled only once both buttons are registered; a caller with no use for the position may pass
    // null.
    if (box) {
        box->minus_x = x;
        box->minus_w = width_of(a.minus16);
    }
    return 0;
}

// Covers the whole column rather than the digits shown, so a one-digit amount is as easy to hit as
// a long one. It is separate from draw_amount_box because the people screen registers AMOUNT last,
// after its other regions.
int register_amount_box(std::int32_t region) {
    const Assets& a = assets();
    const int k = text_width(a.font_large, TR("Kolik"));
    const int n = text_width(a.font_large, kWidestAmount);
    return register_region(region, k + 32, 8, line_skip(a.font_large), n);
}

int picture_button(std::int32_t region, bool enabled, SDL_Surface* picture, SDL_Surface* hover, int x, int y,
                   SDL_Surface* size, std::string_view why) {
    // A disabled button draws nothing but still takes its number through a placeholder, keeping
    // the later regions in step with their enum. The reason is noted only while the pointer is
    // over the spot.
    if (!enabled) {
        SDL_Surface* s = size ? size : picture;
        if (!why.empty() && pointer_within(x, y, height_of(s), width_of(s))) pointer_note(why);
        return register_placeholder(region);
    }
    blit(region_hovered(region) ? hover : picture, x, y);
    // When given, size sets the clickable area in place of the picture's own dimensions.
    SDL_Surface* s = size ? size : picture;
    return register_region(region, x, y, height_of(s), width_of(s));
}

void draw_centred(int centre_x, int y, TTF_Font* font, std::string_view text, SDL_Color colour) {
    draw_text(assets().screen, centre_x - text_width(font, text) / 2, y, font, text, colour);
}

// The right edge stays fixed as the text grows: with right_x 100, a text 30 wide starts at 70.
void draw_right_aligned(int right_x, int y, TTF_Font* font, std::string_view text, SDL_Color colour) {
    draw_text(assets().screen, right_x - text_width(font, text), y, font, text, colour);
}

// SDL_FillRect respects the screen's clip rectangle, which draw_account relies on to cut its marks
// at the bottom of the news area.
void fill_box(int x, int y, int w, int h, SDL_Color colour) {
    SDL_Surface* screen = assets().screen;
    if (!screen || w <= 0 || h <= 0) return;
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
               static_cast<Uint16>(h)};
    SDL_FillRect(screen, &r, SDL_MapRGB(screen->format, colour.r, colour.g, colour.b));
}

}  // namespace kesh
