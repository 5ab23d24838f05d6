// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/draw.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/files.h"
#include "common/language.h"
#include "common/numbers.h"
#include "common/utf8.h"
#include "shell/assets.h"
#include "shell/input.h"

namespace kesh {

namespace {

// Whether any pixel of a rendered text shows (blended texts are 32-bit with an alpha channel).
bool has_ink(const SDL_Surface* s) {
    if (!s || s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (row[x] & s->format->Amask) return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// The bytes of the fonts opened: FreeType reads a font from them for as long as it is open, and fonts
// stay open for the whole run. The same bytes opened again (at another size) are shared.
const std::string& kept_font_bytes(std::string bytes) {
    static std::vector<std::unique_ptr<const std::string>> kept;
    for (const auto& k : kept) {
        if (*k == bytes) return *k;
    }
    kept.push_back(std::make_unique<const std::string>(std::move(bytes)));
    return *kept.back();
}

}  // namespace

std::string shown_utf8(std::string_view text) {
    constexpr std::size_t kShownMax = 64u << 10;
    text = text.substr(0, kShownMax);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const utf8_char c = decode_utf8(text, i);
        const bool drawable = c.valid && c.code != 0 && (c.code < 0x80 || c.code > 0x9F) &&
                              c.code != 0xFFFE && c.code != 0xFFFF && c.code <= 0xFFFF;
        if (drawable)
            out.append(text.substr(i, c.length));
        else
            out.push_back('?');
        i += c.length;
    }
    return out;
}

TTF_Font* open_font(const std::string& path, int points) {
    // Read by the game's own reader (a regular file, within its bound), never by FreeType from the
    // path, which would wait on a pipe or read a device without end.
    std::string why;
    const auto bytes = read_file(path, &why, kFontBytesMax);
    if (!bytes) {
        std::cerr << fill(TE("Unable to open font: %1$s: %2$s"), {path, why}) << '\n';
        return nullptr;
    }
    const std::string& kept = kept_font_bytes(*bytes);
    SDL_RWops* source = SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size()));
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, points) : nullptr;
    if (!font) {
        std::cerr << fill(TE("Unable to open font: %1$s: %2$s"), {path, TTF_GetError()}) << '\n';
        return nullptr;
    }
    // A damaged file can open and still draw nothing: every text and click region would be empty.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, "ŠŤŽšťžÁČÉĚÍĎŇÓŘŮÚÝáčéěíďňóřůúý0123456789", kBlack);
    const bool ok = has_ink(rendered);
    if (rendered) SDL_FreeSurface(rendered);
    if (!ok) {
        std::cerr << fill(TE("Unable to render with font %1$s: the letters do not show"), {path}) << '\n';
        TTF_CloseFont(font);
        return nullptr;
    }
    return font;
}

namespace {

draw_observer g_observer = nullptr;

// Every blit to the window passes here; returns the rectangle the blit reports as drawn.
SDL_Rect put(Drawn kind, SDL_Surface* drawn, SDL_Surface* target, int x, int y, TTF_Font* font = nullptr,
             std::string_view utf8 = {}) {
    if (g_observer && target == assets().screen) g_observer(kind, drawn, x, y, font, utf8);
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

// Measured in the form in which it is drawn, so that what is measured is what shows.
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
        const std::string utf8 = shown_utf8(text);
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

namespace {

// The width of a growing line, kept glyph by glyph the way TTF_SizeUTF8 sums its bounding box (the
// game's fonts have no kerning), so that a word added to a line is measured once instead of the whole
// line again: a long text in a wide column would otherwise cost the square of its length.
class LineWidth {
  public:
    explicit LineWidth(TTF_Font* font) : font_(font) {}
    void clear() { x_ = minx_ = maxx_ = 0; }
    // A character of the shown text (the basic plane only, as shown_utf8 leaves it).
    void add(char32_t code) {
        const Glyph& g = glyph(static_cast<Uint16>(code));
        minx_ = std::min(minx_, x_ + g.minx);
        maxx_ = std::max(maxx_, x_ + std::max(g.advance, g.maxx));
        x_ += g.advance;
    }
    int width() const { return maxx_ - minx_; }

  private:
    struct Glyph {
        int minx = 0;
        int maxx = 0;
        int advance = 0;
        bool known = false;
    };
    const Glyph& glyph(Uint16 cp) {
        Glyph& g = cp < glyphs_.size() ? glyphs_[cp] : wide_[cp];
        if (!g.known) {
            int miny = 0, maxy = 0;
            if (TTF_GlyphMetrics(font_, cp, &g.minx, &g.maxx, &miny, &maxy, &g.advance) != 0)
                g.minx = g.maxx = g.advance = 0;
            g.known = true;
        }
        return g;
    }

    TTF_Font* font_;
    // The code points of Czech texts lie below 0x180; a translation's may lie anywhere in the basic
    // plane.
    std::array<Glyph, 0x180> glyphs_{};
    std::unordered_map<Uint16, Glyph> wide_;
    int x_ = 0;
    int minx_ = 0;
    int maxx_ = 0;
};

}  // namespace

int draw_text_block(SDL_Surface* target, int y, int x, int width, TTF_Font* font, const char* text,
                    SDL_Color colour) {
    if (!text || !font) return 0;
    // A column must hold something; a non-positive width would never let a line take a word.
    if (width < 1) width = 1;
    const int skip = TTF_FontLineSkip(font);
    // Laid out in the form in which it is drawn, so that what is measured is what shows.
    const std::string shown = shown_utf8(text);
    const std::size_t len = shown.size();
    std::size_t pos = 0;
    int lines = 0;
    std::string line;
    LineWidth measured(font);
    while (pos < len) {
        line.clear();
        measured.clear();
        int words = 0;
        std::size_t word_start = pos;
        std::size_t line_before_word = 0;
        while (measured.width() < width && pos < len) {
            // A word is one character and everything up to the next blank, so it carries its leading blank.
            word_start = pos;
            line_before_word = line.size();
            do {
                const utf8_char c = decode_utf8(shown, pos);
                measured.add(c.code);
                line.append(shown, pos, c.length);
                pos += c.length;
            } while (pos < len && shown[pos] != ' ');
            ++words;
        }
        if (measured.width() > width && words > 1) {
            // The last word goes to the next line; this one keeps only its blank.
            pos = word_start;
            line.resize(line_before_word + 1);
        }
        // Lines below the target's clipping would not show; they are only counted.
        const int line_y = y + lines * skip;
        const bool visible = target && line_y < target->clip_rect.y + target->clip_rect.h;
        std::size_t first = line.find_first_not_of(' ');
        if (visible && first != std::string::npos) {
            const std::string utf8 = line.substr(first);
            if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour)) {
                put(Drawn::text, rendered, target, x, line_y, font, utf8);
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
    std::string utf8 = shown_utf8(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
    if (!rendered) return at;
    if (target) {
        at = put(Drawn::text, rendered, target, x, y, font, utf8);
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
