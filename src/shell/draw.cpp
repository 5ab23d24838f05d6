#include "shell/draw.h"

#include <cstring>
#include <iostream>
#include <map>
#include <unordered_map>
#include <utility>

#include <SDL/SDL_image.h>

#include "common/cp1250.h"
#include "common/numbers.h"
#include "shell/assets.h"
#include "shell/input.h"

namespace kesh {

namespace {

// SDL encodes an overlay's runs for the window's format at its first blit there, and only then drops
// its plain pixels (1.5 MiB for each full-window overlay). A blit of one pixel does it at once; the
// window's pixel under it is put back, so nothing shows.
void encode_runs(SDL_Surface* picture) {
    SDL_Surface* screen = assets().screen;
    if (!screen || picture->w < 1 || picture->h < 1 || screen->w < 1 || screen->h < 1) return;
    const std::size_t bytes = screen->format->BytesPerPixel;
    Uint8 under[4] = {};
    if (bytes > sizeof under || SDL_LockSurface(screen) != 0) return;
    std::memcpy(under, screen->pixels, bytes);
    SDL_UnlockSurface(screen);
    SDL_Rect clip;
    SDL_GetClipRect(screen, &clip);
    SDL_SetClipRect(screen, nullptr);
    SDL_Rect part{0, 0, 1, 1};
    SDL_Rect at{0, 0, 0, 0};
    SDL_BlitSurface(picture, &part, screen, &at);
    SDL_SetClipRect(screen, &clip);
    if (SDL_LockSurface(screen) != 0) return;
    std::memcpy(screen->pixels, under, bytes);
    SDL_UnlockSurface(screen);
}

}  // namespace

SDL_Surface* load_image(const std::string& path, bool alpha) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* converted = alpha ? SDL_DisplayFormatAlpha(loaded) : SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    // Overlays are mostly transparent: run-length encoding lets their blits skip those pixels.
    if (converted && alpha) {
        SDL_SetAlpha(converted, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
        encode_runs(converted);
    }
    return converted;
}

TTF_Font* open_font(const std::string& path, int points) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    if (!font) std::cerr << "Unable to open font: " << TTF_GetError() << '\n';
    return font;
}

namespace {

draw_observer g_observer = nullptr;

// Every blit to the window passes here; returns the rectangle the blit reports as drawn.
SDL_Rect put(Drawn kind, SDL_Surface* drawn, SDL_Surface* target, int x, int y) {
    if (g_observer && target == assets().screen) g_observer(kind, drawn, x, y);
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(drawn, nullptr, target, &at);
    return at;
}

struct Size {
    int w = 0;
    int h = 0;
    bool ok = false;
};

// The word wrap measures a line again after every word, and SDL_ttf keeps no glyphs above U+00FF
// (most Czech letters), so a page of news would lay out its glyphs again at every redraw. A font
// measures a text the same every time (fonts stay open for the whole run), so each size is kept;
// a font's table starts afresh when it grows large.
constexpr std::size_t kMeasuredPerFont = 8192;
std::map<TTF_Font*, std::unordered_map<std::string, Size>> g_measured;

// SDL_ttf reads 8-bit text as Latin-1, so every text is measured in the UTF-8 form it is drawn in.
bool measure(TTF_Font* font, std::string_view text, int& w, int& h) {
    w = 0;
    h = 0;
    if (!font) return false;
    auto& sizes = g_measured[font];
    std::string key(text);
    auto known = sizes.find(key);
    if (known == sizes.end()) {
        if (sizes.size() >= kMeasuredPerFont) sizes.clear();
        Size s;
        const std::string utf8 = to_utf8(text);
        s.ok = TTF_SizeUTF8(font, utf8.c_str(), &s.w, &s.h) == 0;
        known = sizes.emplace(std::move(key), s).first;
    }
    w = known->second.w;
    h = known->second.h;
    return known->second.ok;
}

}  // namespace

int text_width(TTF_Font* font, std::string_view text) {
    int w = 0, h = 0;
    measure(font, text, w, h);
    return w;
}

int text_height(TTF_Font* font, std::string_view text) {
    int w = 0, h = 0;
    measure(font, text, w, h);
    return h;
}

int draw_text_block(SDL_Surface* target, int y, int x, int width, TTF_Font* font, const char* text,
                    SDL_Color colour) {
    if (!text || !font) return 0;
    // A column must hold something; a non-positive width would never let a line take a word.
    if (width < 1) width = 1;
    const int skip = TTF_FontLineSkip(font);
    const std::size_t len = std::strlen(text);
    std::size_t pos = 0;
    int lines = 0;
    std::string line;
    while (pos < len) {
        line.clear();
        int measured = 0;
        int words = 0;
        std::size_t word_start = pos;
        std::size_t line_before_word = 0;
        while (measured < width && pos < len) {
            // A word is one character and everything up to the next blank, so it carries its leading blank.
            word_start = pos;
            line_before_word = line.size();
            line.push_back(text[pos++]);
            while (pos < len && text[pos] != ' ')
                line.push_back(text[pos++]);
            ++words;
            int h = 0;
            measure(font, line, measured, h);
        }
        if (measured > width && words > 1) {
            // The last word goes to the next line; this one keeps only its blank.
            pos = word_start;
            line.resize(line_before_word + 1);
        }
        std::size_t first = line.find_first_not_of(' ');
        std::string shown = first == std::string::npos ? std::string() : line.substr(first);
        if (target && !shown.empty()) {
            std::string utf8 = to_utf8(shown);
            if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour)) {
                put(Drawn::text, rendered, target, x, y + lines * skip);
                SDL_FreeSurface(rendered);
            }
        }
        ++lines;
    }
    return trunc_i32(static_cast<double>(lines) * skip);
}

SDL_Rect draw_text(SDL_Surface* target, int x, int y, TTF_Font* font, std::string_view text,
                   SDL_Color colour) {
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    if (!font || text.empty()) return at;
    std::string utf8 = to_utf8(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
    if (!rendered) return at;
    if (target) {
        at = put(Drawn::text, rendered, target, x, y);
    } else {
        at.w = static_cast<Uint16>(rendered->w);
        at.h = static_cast<Uint16>(rendered->h);
    }
    SDL_FreeSurface(rendered);
    return at;
}

int draw_item(std::int32_t region, int x, int y, TTF_Font* font, std::string_view text, SDL_Color idle) {
    SDL_Rect drawn = draw_text(assets().screen, x, y, font, text, region_hovered(region) ? kHoverRed : idle);
    return register_region(region, x, y, drawn.h, drawn.w);
}

ItemPos menu_column_layout(int i, int n, int item_width, int line_skip) {
    ItemPos p{};
    p.x = kWindowW / 2 - item_width / 2;
    const std::int64_t gap = div_or_zero(kWindowH - 160 - static_cast<std::int64_t>(n) * line_skip, n);
    p.y = static_cast<int>(i * line_skip + (i + 1) * gap + 128);
    return p;
}

void blit(SDL_Surface* picture, int x, int y) {
    if (!picture || !assets().screen) return;
    put(Drawn::picture, picture, assets().screen, x, y);
}

void set_draw_observer(draw_observer observer) {
    g_observer = observer;
}

}  // namespace kesh
