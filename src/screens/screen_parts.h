// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces shared by the game screens: the way back to the game, the amount box with its plus and minus
// buttons, picture buttons that give way to placeholders while their command would be refused, and
// small text helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "common/numbers.h"
#include "realm/commands.h"
#include "realm/realm.h"

namespace kesh {

std::string number_text(Quantity v);
int line_skip(TTF_Font* font);

// "Zpět do hry" at the top right, red 255 under the mouse else red 188, registered as `region`.
int draw_back_to_game(std::int32_t region);
// "Kolik" at (16, 8) in red 128, no region.
void draw_amount_label();

struct AmountBox {
    int minus_x = 0;
    int minus_w = 0;
};
// The order amount (red 255 while typed in) with the plus and minus buttons, registered as `plus` and
// `minus`. -1 when the table is full.
int draw_amount_box(Quantity amount, std::int32_t plus, std::int32_t minus, AmountBox* box = nullptr);
// The amount's own region, registered last, after the flip.
int register_amount_box(std::int32_t region);

// A button drawn as a picture (its "act" twin under the mouse) and registered as `region` with the size
// of `size` (the picture itself when null); a placeholder instead while it is disabled, and then, while
// the mouse points where it would stand, `why` it is hidden (see pointer_note).
int picture_button(std::int32_t region, bool enabled, SDL_Surface* picture, SDL_Surface* hover, int x, int y,
                   SDL_Surface* size = nullptr, std::string_view why = {});

// The sentence that says what a refused command lacks (empty for nothing).
std::string lack_text(const Shortfall& s);

// A note for the thing under the mouse, drawn on a plate beside the pointer by draw_pointer_note, which
// each screen calls last before it flips; the last note given wins.
void pointer_note(std::string_view text);
void draw_pointer_note();

// A count drawn centred on its picture (x, y its top left); one that reaches the picture's rim gets a
// plate beneath it so that it reads over the picture's edges.
void draw_count_on(SDL_Surface* picture, int x, int y, TTF_Font* font, const std::string& text,
                   SDL_Color colour);


// One line of text centred on x.
void draw_centred(int centre_x, int y, TTF_Font* font, std::string_view text, SDL_Color colour);
// One line of text ending at x.
void draw_right_aligned(int right_x, int y, TTF_Font* font, std::string_view text, SDL_Color colour);

// A filled rectangle on the window.
void fill_box(int x, int y, int w, int h, SDL_Color colour);

inline int width_of(SDL_Surface* s) {
    return s ? s->w : 0;
}
inline int height_of(SDL_Surface* s) {
    return s ? s->h : 0;
}

}  // namespace kesh
