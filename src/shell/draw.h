// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing primitives shared by every screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

namespace kesh {

inline constexpr int kWindowW = 768;
inline constexpr int kWindowH = 512;

inline constexpr SDL_Color kBlack{0, 0, 0, 255};
inline constexpr SDL_Color kIdleRed{128, 0, 0, 255};
inline constexpr SDL_Color kHoverRed{255, 0, 0, 255};
inline constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color red(Uint8 r) {
    return SDL_Color{r, 0, 0, 255};
}

// A picture in the display format (with per-pixel alpha when asked, its runs encoded for the window),
// or null; nothing is reported (IMG_GetError tells why). Defined with the loading of pictures.
SDL_Surface* load_image(const std::string& path, bool alpha);
// An open font, or null after "Unable to open font: " and SDL's error on the standard error stream.
TTF_Font* open_font(const std::string& path, int points);

// A text as the renderer is given it: each character that SDL_ttf cannot take as it stands becomes one
// '?': every byte that is not well-formed UTF-8; U+0000, which ends its text; the C1 controls, which no
// font draws (a file's bytes that Windows-1250 leaves undefined read as them); U+FFFE and U+FFFF, which
// switch its byte order for the rest of the text; and anything beyond the basic plane, which it cannot
// draw. Cut at 64 KiB, far beyond any text of a screen, since the renderer takes its texts on the stack.
std::string shown_utf8(std::string_view text);

// Size of a UTF-8 text as drawn.
int text_width(TTF_Font* font, std::string_view text);
int text_height(TTF_Font* font, std::string_view text);

// Word-wrapped text in a column; returns lines x line skip. A null target only measures.
int draw_text_block(SDL_Surface* target, int y, int x, int width, TTF_Font* font, const char* text,
                    SDL_Color colour);

// One line of UTF-8 text at (x, y); returns the rectangle actually drawn (w, h 0 when nothing).
SDL_Rect draw_text(SDL_Surface* target, int x, int y, TTF_Font* font, std::string_view text,
                   SDL_Color colour);

// The single-line item convention: hover colour while the mouse is over `region`, then the region is
// registered with the drawn size. 0, or -1 when the table is full or the region is out of order.
int draw_item(std::int32_t region, int x, int y, TTF_Font* font, std::string_view text,
              SDL_Color idle = kIdleRed);

// Position of item i of n centred items in the large font.
struct ItemPos {
    int x;
    int y;
};
ItemPos menu_column_layout(int i, int n, int item_width, int line_skip);

// Blits a whole picture with its top-left corner at (x, y); null pictures are skipped.
void blit(SDL_Surface* picture, int x, int y);

// For tests: told of every text and picture put on the window, with the surface and where it went
// (before the blit clips it), and for a text its font and the UTF-8 it was rendered from (null and
// empty for a picture). Off (null) unless a test sets it.
enum class Drawn { text, picture };
using draw_observer = void (*)(Drawn kind, SDL_Surface* drawn, int x, int y, TTF_Font* font,
                               std::string_view utf8);
void set_draw_observer(draw_observer observer);

}  // namespace kesh
