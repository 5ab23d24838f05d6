// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/display.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "common/files.h"
#include "common/language.h"
#include "shell/assets.h"
#include "shell/draw.h"

namespace kesh {

namespace {

struct Display {
    display_options asked;  // the window's factor; full screen as chosen at start
    display_options now;    // the mode on show
    display_layout layout;  // of the mode on show
    int depth = 0;
    int desktop_w = 0;
    int desktop_h = 0;
    SDL_Surface* window = nullptr;  // SDL's video surface
    SDL_Surface* canvas = nullptr;  // the picture, when it is not the window itself; kept once made
    // The picture as the window last showed it enlarged, row after row; empty when the window's content
    // is not known (a new mode).
    std::vector<Uint8> shown;
    bool toggle_held = false;  // Alt+Enter is down: its key repeats do not toggle again
};

Display g_display;

bool parse_scale(std::string_view text, int& scale) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxScale) return false;
    scale = text[0] - '0';
    return true;
}

// KESH_FULLSCREEN: the usual words for yes and no.
bool parse_switch(std::string_view text, bool& on) {
    for (std::string_view yes : {"1", "yes", "true", "on"}) {
        if (text == yes) {
            on = true;
            return true;
        }
    }
    for (std::string_view no : {"", "0", "no", "false", "off"}) {
        if (text == no) {
            on = false;
            return true;
        }
    }
    return false;
}

// A value as the player gave it, cut and with its control characters shown as '?': it may be of any
// length, and an escape sequence would drive the terminal.
std::string quoted(std::string_view text) {
    return "\"" + excerpt(text) + "\"";
}

bool same_format(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->BytesPerPixel == b->BytesPerPixel &&
           a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask;
}

// A 768 x 512 surface in the window's pixel format, so that the pictures converted to the display
// format blit into it without conversion and it copies into the window byte for byte.
SDL_Surface* make_canvas(const SDL_PixelFormat* f) {
    SDL_Surface* c = SDL_CreateRGBSurface(SDL_SWSURFACE, kWindowW, kWindowH, f->BitsPerPixel, f->Rmask,
                                          f->Gmask, f->Bmask, 0);
    if (c && f->palette && c->format->palette)
        SDL_SetPalette(c, SDL_LOGPAL, f->palette->colors, 0, f->palette->ncolors);
    return c;
}

// Nearest-neighbour enlargement of `from` into `to` at (x, y), clipped to `to`; both of one format.
template <typename Pixel>
void enlarge_rows(const SDL_Surface* from, SDL_Surface* to, int f, int x, int y) {
    const int bpp = static_cast<int>(sizeof(Pixel));
    const int dx0 = std::max(0, x), dx1 = std::min(to->w, x + from->w * f);
    const int dy0 = std::max(0, y), dy1 = std::min(to->h, y + from->h * f);
    if (dx0 >= dx1 || dy0 >= dy1) return;
    const auto* src = static_cast<const Uint8*>(from->pixels);
    auto* dst = static_cast<Uint8*>(to->pixels);
    const std::size_t row_bytes = static_cast<std::size_t>(dx1 - dx0) * bpp;
    for (int dy = dy0; dy < dy1; ++dy) {
        Uint8* out = dst + static_cast<std::ptrdiff_t>(dy) * to->pitch;
        if (dy > dy0 && (dy - y) % f != 0) {
            // The same source row as the row above.
            std::memcpy(out + dx0 * bpp, out - to->pitch + dx0 * bpp, row_bytes);
            continue;
        }
        const auto* in =
            reinterpret_cast<const Pixel*>(src + static_cast<std::ptrdiff_t>((dy - y) / f) * from->pitch);
        auto* o = reinterpret_cast<Pixel*>(out);
        int sx = (dx0 - x) / f, k = (dx0 - x) % f;
        for (int dx = dx0; dx < dx1; ++dx) {
            o[dx] = in[sx];
            if (++k == f) {
                k = 0;
                ++sx;
            }
        }
    }
}

// The usual case, 32-bit pixels and the whole picture inside the window, with the factor known to the
// compiler: each window row is written straight from its source row, which stays in the cache.
// Writes n pixels, each F times, from in to out. With SSE2 and an aligned row the stores bypass the
// cache: the window is only ever written here, and reading its lines in first would double the memory
// traffic of the enlargement.
template <int F>
void widen_row(const Uint32* in, Uint32* out, int n) {
    int sx = 0;
#ifdef __SSE2__
    if (reinterpret_cast<std::uintptr_t>(out) % 16 == 0) {
        auto* o = reinterpret_cast<__m128i*>(out);
        for (; sx + 4 <= n; sx += 4) {
            const int a = static_cast<int>(in[sx]), b = static_cast<int>(in[sx + 1]),
                      c = static_cast<int>(in[sx + 2]), d = static_cast<int>(in[sx + 3]);
            if constexpr (F == 2) {
                _mm_stream_si128(o++, _mm_set_epi32(b, b, a, a));
                _mm_stream_si128(o++, _mm_set_epi32(d, d, c, c));
            } else if constexpr (F == 3) {
                _mm_stream_si128(o++, _mm_set_epi32(b, a, a, a));
                _mm_stream_si128(o++, _mm_set_epi32(c, c, b, b));
                _mm_stream_si128(o++, _mm_set_epi32(d, d, d, c));
            } else {
                for (int v : {a, b, c, d})
                    _mm_stream_si128(o++, _mm_set1_epi32(v));
            }
        }
    }
#endif
    Uint32* o = out + sx * F;
    for (; sx < n; ++sx) {
        for (int k = 0; k < F; ++k)
            *o++ = in[sx];
    }
}

// The usual case, 32-bit pixels and the whole picture inside the window, with the factor known to the
// compiler: each window row is written straight from its source row, which stays in the cache.
template <int F>
void enlarge_whole32(const SDL_Surface* from, SDL_Surface* to, int x, int y) {
    const auto* src = static_cast<const Uint8*>(from->pixels);
    auto* dst = static_cast<Uint8*>(to->pixels);
    for (int sy = 0; sy < from->h; ++sy) {
        const auto* in = reinterpret_cast<const Uint32*>(src + static_cast<std::ptrdiff_t>(sy) * from->pitch);
        for (int j = 0; j < F; ++j) {
            auto* o =
                reinterpret_cast<Uint32*>(dst + static_cast<std::ptrdiff_t>(y + sy * F + j) * to->pitch) + x;
            widen_row<F>(in, o, from->w);
        }
    }
#ifdef __SSE2__
    _mm_sfence();
#endif
}

bool whole_inside(const SDL_Surface* from, const SDL_Surface* to, int f, int x, int y) {
    return x >= 0 && y >= 0 && x + from->w * f <= to->w && y + from->h * f <= to->h;
}

struct Pixel24 {
    Uint8 b[3];
};
static_assert(sizeof(Pixel24) == 3);

void enlarge(SDL_Surface* from, SDL_Surface* to, int f, int x, int y) {
    SDL_Surface* temporary = nullptr;
    if (!same_format(from->format, to->format)) {
        // Only if the window's format changed under the picture: slow, but the colours stay right.
        temporary = SDL_ConvertSurface(from, to->format, SDL_SWSURFACE);
        if (!temporary) return;
        from = temporary;
    }
    if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) < 0) {
        if (temporary) SDL_FreeSurface(temporary);
        return;
    }
    if (SDL_MUSTLOCK(from)) SDL_LockSurface(from);
    switch (to->format->BytesPerPixel) {
        case 1:
            enlarge_rows<Uint8>(from, to, f, x, y);
            break;
        case 2:
            enlarge_rows<Uint16>(from, to, f, x, y);
            break;
        case 3:
            enlarge_rows<Pixel24>(from, to, f, x, y);
            break;
        case 4:
            if (f == 2 && whole_inside(from, to, f, x, y)) {
                enlarge_whole32<2>(from, to, x, y);
            } else if (f == 3 && whole_inside(from, to, f, x, y)) {
                enlarge_whole32<3>(from, to, x, y);
            } else if (f == 4 && whole_inside(from, to, f, x, y)) {
                enlarge_whole32<4>(from, to, x, y);
            } else {
                enlarge_rows<Uint32>(from, to, f, x, y);
            }
            break;
        default:
            break;
    }
    if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
    if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
    if (temporary) SDL_FreeSurface(temporary);
}

// The black around the picture in full screen.
void fill_border(SDL_Surface* to, const display_layout& l) {
    const int pw = kWindowW * l.factor, ph = kWindowH * l.factor;
    const Uint32 black = SDL_MapRGB(to->format, 0, 0, 0);
    auto fill = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                   static_cast<Uint16>(h)};
        SDL_FillRect(to, &r, black);
    };
    fill(0, 0, to->w, l.y);
    fill(0, l.y + ph, to->w, to->h - l.y - ph);
    fill(0, l.y, l.x, ph);
    fill(l.x + pw, l.y, to->w - l.x - pw, ph);
}

bool picture_is_window() {
    return g_display.window && assets().screen == g_display.window;
}

// Why the window could not take the layout's size.
std::string video_refused(const display_layout& l) {
    return fill(TE("Unable to set %1$sx%2$s video: %3$s"),
                {std::to_string(l.width), std::to_string(l.height), SDL_GetError()});
}

SDL_Surface* set_mode(const display_layout& l, bool fullscreen) {
    const Uint32 flags = SDL_HWSURFACE | SDL_DOUBLEBUF | (fullscreen ? SDL_FULLSCREEN : 0);
    SDL_Surface* w = SDL_SetVideoMode(l.width, l.height, g_display.depth, flags);
    if (!w) std::cerr << video_refused(l) << '\n';
    return w;
}

// Puts the mode on show; the picture drawn so far stays. False when the mode could not be set (the
// previous surface is then left as SDL left it).
bool apply(const display_options& mode) {
    Display& d = g_display;
    display_layout l =
        mode.fullscreen ? fullscreen_layout(d.desktop_w, d.desktop_h) : window_layout(mode.scale);
    const bool direct = !mode.fullscreen && l.factor == 1;
    // The window's pixels are lost with its mode: a picture drawn in the window itself moves first.
    if (!direct && picture_is_window()) {
        if (!d.canvas) d.canvas = make_canvas(d.window->format);
        if (!d.canvas) return false;
        SDL_BlitSurface(d.window, nullptr, d.canvas, nullptr);
        assets().screen = d.canvas;
    }
    d.shown.clear();
    SDL_Surface* w = set_mode(l, mode.fullscreen);
    if (!w) return false;
    d.window = w;
    // Full screen may come at another size than asked: centre in what was given.
    l.width = w->w;
    l.height = w->h;
    l.x = std::max(0, (w->w - kWindowW * l.factor) / 2);
    l.y = std::max(0, (w->h - kWindowH * l.factor) / 2);
    d.layout = l;
    d.now = mode;
    if (direct) {
        if (assets().screen && assets().screen == d.canvas) SDL_BlitSurface(d.canvas, nullptr, w, nullptr);
        assets().screen = w;
    } else {
        if (!d.canvas) d.canvas = make_canvas(w->format);
        if (!d.canvas) {
            std::cerr << video_refused(l) << '\n';
            return false;
        }
        assets().screen = d.canvas;
    }
    return true;
}

}  // namespace

options_reading read_options(int argc, const char* const* argv, const char* env_scale,
                             const char* env_fullscreen) {
    options_reading r;
    auto refuse = [&r](std::string message) {
        r.outcome = options_outcome::error;
        r.message = "kesh: " + std::move(message);
        return r;
    };
    // Asking for the help or the version is answered whatever else the command line or the environment
    // holds.
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h" || a == "--version") {
            r.outcome = a == "--version" ? options_outcome::version : options_outcome::help;
            return r;
        }
        if (a == "--scale") ++i;  // its value is no option
    }
    if (env_scale && !parse_scale(env_scale, r.options.scale))
        return refuse("KESH_SCALE must be a whole number from 1 to 4, not " + quoted(env_scale));
    if (env_fullscreen && !parse_switch(env_fullscreen, r.options.fullscreen))
        return refuse("KESH_FULLSCREEN must be 1 or 0, not " + quoted(env_fullscreen));
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view a = argv[i];
        if (a == "--fullscreen") {
            r.options.fullscreen = true;
        } else if (a == "--scale" || a.starts_with("--scale=")) {
            std::string_view value;
            if (a == "--scale") {
                if (i + 1 >= argc || !argv[i + 1]) return refuse("--scale needs a factor from 1 to 4");
                value = argv[++i];
            } else {
                value = a.substr(std::strlen("--scale="));
            }
            if (!parse_scale(value, r.options.scale))
                return refuse("--scale takes a whole number from 1 to 4, not " + quoted(value));
        } else if (a == "--lang" || a.starts_with("--lang=")) {
            std::string_view value;
            if (a == "--lang") {
                if (i + 1 >= argc || !argv[i + 1])
                    return refuse("--lang needs a language code, such as en or cs");
                value = argv[++i];
            } else {
                value = a.substr(std::strlen("--lang="));
            }
            if (!valid_language_code(value))
                return refuse("--lang takes a language code such as en or cs, not " + quoted(value));
            r.language_given = true;
            r.language = std::string(value);
        } else {
            return refuse("unknown option " + quoted(a));
        }
    }
    return r;
}

std::string language_note(const std::string& asked, bool spoken, const std::string& catalogues) {
    if (spoken || asked.empty() || asked == "cs" || asked.starts_with("cs_") || asked.starts_with("cs.") ||
        asked.starts_with("cs@"))
        return {};
    std::vector<std::string> have{"cs"};
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(catalogues, error)) {
        const std::string name = e.path().filename().string();
        if (std::filesystem::is_regular_file(e.path() / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo"),
                                             error))
            have.push_back(name);
    }
    std::sort(have.begin() + 1, have.end());
    std::string list;
    for (const std::string& h : have)
        list += (list.empty() ? "" : ", ") + h;
    return fill(TE("kesh: --lang %1$s: no catalogue of that language can be used (the game has %2$s); it "
                   "speaks Czech"),
                {asked, list});
}

const char* usage_text() {
    return "Usage: kesh [--scale N] [--fullscreen] [--lang CODE]\n"
           "A turn-based kingdom-management game with dragons (in Czech, English and German).\n"
           "\n"
           "  --scale N     show the 768x512 window enlarged N times, N from 1 to 4 (default 1)\n"
           "  --fullscreen  start in full screen, enlarged as much as the display allows\n"
           "  --lang CODE   the language of the game (cs, en, de), whatever LANGUAGE, LC_ALL,\n"
           "                LC_MESSAGES and LANG say\n"
           "  --help        print this text and end\n"
           "  --version     print the version and end\n"
           "\n"
           "Alt+Enter switches between the window and full screen at any time.\n"
           "KESH_SCALE=N and KESH_FULLSCREEN=1 in the environment do the same as the options;\n"
           "the options win.\n";
}

std::string display_refusal(const char* display, const char* video_driver) {
    if ((display && *display) || (video_driver && *video_driver)) return {};
    return "kesh: no display to open the window on: DISPLAY is not set (SDL_VIDEODRIVER names another video "
           "driver to use instead)";
}

// SDL 1.2, when no driver is named, goes on from X to drivers that draw into the terminal (aalib,
// libcaca): a stale DISPLAY would fill the player's terminal. So unless the player names a driver, only
// the ones that open a window are tried: X, and Wayland where SDL 1.2 is sdl12-compat over SDL 2 (a
// driver that this SDL lacks simply does not open).
int init_video() {
    // The browser's page names its canvas driver.
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return 0;
        std::cerr << fill(TE("Unable to initialize SDL: %1$s"), {SDL_GetError()}) << '\n';
        return -1;
    }
    std::string why;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    for (const char* driver : {"x11", "wayland"}) {
        if (std::string_view(driver) == "wayland" && !(wayland && *wayland)) continue;
        setenv("SDL_VIDEODRIVER", driver, 1);
        // sdl12-compat answers a second initialisation after a failed one with success and no driver:
        // only a driver's name counts.
        char name[32] = "";
        const bool opened = SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_VideoDriverName(name, sizeof name) && *name;
        if (!opened && why.empty()) why = SDL_GetError();
        unsetenv("SDL_VIDEODRIVER");  // read once, by the initialisation
        if (opened) return 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    const char* display = std::getenv("DISPLAY");
    std::cerr << "kesh: "
              << fill(TE("no window can open: the X display %1$s (DISPLAY) cannot be reached (%2$s)"),
                      {quoted(display ? display : ""), why})
              << '\n';
    return 1;
}

display_layout window_layout(int scale) {
    const int f = std::clamp(scale, 1, kMaxScale);
    return display_layout{f, kWindowW * f, kWindowH * f, 0, 0};
}

display_layout fullscreen_layout(int display_w, int display_h) {
    const int f = std::max(1, std::min(display_w / kWindowW, display_h / kWindowH));
    const int w = std::max(display_w, kWindowW * f), h = std::max(display_h, kWindowH * f);
    return display_layout{f, w, h, (w - kWindowW * f) / 2, (h - kWindowH * f) / 2};
}

int fitting_scale(int scale, int display_w, int display_h) {
    if (display_w <= 0 || display_h <= 0) return scale;
    return std::clamp(std::min(display_w / kWindowW, display_h / kWindowH), 1, std::max(1, scale));
}

namespace {
// A window mode the display can hold: enlarged no more than fits, and said so.
display_options fitted(display_options o) {
    const Display& d = g_display;
    if (o.fullscreen) return o;
    const int f = fitting_scale(o.scale, d.desktop_w, d.desktop_h);
    if (f < o.scale) {
        std::cerr
            << "kesh: "
            << fill(TE("--scale %1$s does not fit on the %2$sx%3$s screen: the window opens at scale %4$s"),
                    {std::to_string(o.scale), std::to_string(d.desktop_w), std::to_string(d.desktop_h),
                     std::to_string(f)})
            << '\n';
        o.scale = f;
    }
    return o;
}
}  // namespace

void set_display_options(const display_options& options) {
    g_display.asked = options;
    g_display.asked.scale = std::clamp(options.scale, 1, kMaxScale);
}

SDL_Surface* open_display(int depth) {
    Display& d = g_display;
    d.depth = depth;
    if (d.desktop_w <= 0 || d.desktop_h <= 0) {
        // Before the first mode is set, SDL tells the desktop's size (0 where the driver does not know).
        if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
            d.desktop_w = info->current_w;
            d.desktop_h = info->current_h;
        }
    }
    d.asked = fitted(d.asked);
    if (!apply(d.asked)) return nullptr;
    return assets().screen;
}

bool set_display(const display_options& options) {
    Display& d = g_display;
    const display_options before = d.now;
    display_options next = options;
    next.scale = std::clamp(options.scale, 1, kMaxScale);
    next = fitted(next);
    if (apply(next)) {
        flip_screen();
        return true;
    }
    // The previous mode again; without it there is no window left (the game may still draw into the
    // picture, which nobody sees, until it ends).
    if (!apply(before)) {
        d.window = nullptr;
        assets().screen = d.canvas;
        return false;
    }
    flip_screen();
    return true;
}

bool toggle_fullscreen() {
    display_options next = g_display.now;
    next.fullscreen = !next.fullscreen;
    next.scale = g_display.asked.scale;
    return set_display(next);
}

display_options current_display() {
    return g_display.now;
}

display_layout current_layout() {
    return g_display.layout;
}

void set_desktop_size(int w, int h) {
    g_display.desktop_w = w;
    g_display.desktop_h = h;
}

SDL_Surface* display_window() {
    return g_display.window;
}

namespace {

std::size_t row_bytes(const SDL_Surface* picture) {
    return static_cast<std::size_t>(picture->w) * picture->format->BytesPerPixel;
}
const Uint8* picture_row(const SDL_Surface* picture, int y) {
    return static_cast<const Uint8*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
}
Uint8* shown_row(Display& d, const SDL_Surface* picture, int y) {
    return d.shown.data() + static_cast<std::size_t>(y) * row_bytes(picture);
}

// Rows y0 to y1 of the picture are now on show.
void keep_shown(Display& d, const SDL_Surface* picture, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        std::memcpy(shown_row(d, picture, y), picture_row(picture, y), row_bytes(picture));
}

// Enlarges and shows only the bands of rows that differ from what the window shows already (a redraw
// for a pointer moved over a button changes a few), and tells the window only those. False when the
// window's content is not known or cannot be kept: then it all goes.
bool show_changed_rows(Display& d, SDL_Surface* picture) {
    SDL_Surface* w = d.window;
    if ((w->flags & SDL_DOUBLEBUF) == SDL_DOUBLEBUF || SDL_MUSTLOCK(picture) ||
        !same_format(picture->format, w->format) ||
        d.shown.size() != row_bytes(picture) * static_cast<std::size_t>(picture->h))
        return false;
    const int f = d.layout.factor;
    auto same = [&](int y) {
        return std::memcmp(picture_row(picture, y), shown_row(d, picture, y), row_bytes(picture)) == 0;
    };
    std::vector<SDL_Rect> bands;
    for (int y0 = 0; y0 < picture->h;) {
        if (same(y0)) {
            ++y0;
            continue;
        }
        int y1 = y0 + 1;
        while (y1 < picture->h && !same(y1))
            ++y1;
        const SDL_PixelFormat* pf = picture->format;
        SDL_Surface* band = SDL_CreateRGBSurfaceFrom(const_cast<Uint8*>(picture_row(picture, y0)), picture->w,
                                                     y1 - y0, pf->BitsPerPixel, picture->pitch, pf->Rmask,
                                                     pf->Gmask, pf->Bmask, pf->Amask);
        if (!band) return false;
        enlarge(band, w, f, d.layout.x, d.layout.y + y0 * f);
        SDL_FreeSurface(band);
        keep_shown(d, picture, y0, y1);
        bands.push_back(SDL_Rect{static_cast<Sint16>(d.layout.x), static_cast<Sint16>(d.layout.y + y0 * f),
                                 static_cast<Uint16>(picture->w * f), static_cast<Uint16>((y1 - y0) * f)});
        y0 = y1;
    }
    if (!bands.empty()) SDL_UpdateRects(w, static_cast<int>(bands.size()), bands.data());
    return true;
}

// Keeps what the window now shows, for the next flip to compare with.
void remember_shown(Display& d, SDL_Surface* picture) {
    if (SDL_MUSTLOCK(picture)) {
        d.shown.clear();
        return;
    }
    d.shown.resize(row_bytes(picture) * static_cast<std::size_t>(picture->h));
    keep_shown(d, picture, 0, picture->h);
}

}  // namespace

void flip_screen() {
    Display& d = g_display;
    SDL_Surface* picture = assets().screen;
    if (!d.window || !picture) return;
    if (picture == d.window) {
        SDL_Flip(d.window);
        return;
    }
    if (show_changed_rows(d, picture)) return;
    enlarge(picture, d.window, d.layout.factor, d.layout.x, d.layout.y);
    if (d.now.fullscreen) fill_border(d.window, d.layout);
    SDL_Flip(d.window);
    remember_shown(d, picture);
}

void flip_screen_part(const SDL_Rect& part) {
    Display& d = g_display;
    SDL_Surface* w = d.window;
    // A window that flips between two buffers must be given all of it; an enlarged one already gets
    // only the rows that changed.
    if (!w || assets().screen != w || (w->flags & SDL_DOUBLEBUF) == SDL_DOUBLEBUF) {
        flip_screen();
        return;
    }
    const int x0 = std::max(0, static_cast<int>(part.x)), y0 = std::max(0, static_cast<int>(part.y));
    const int x1 = std::min(w->w, part.x + part.w), y1 = std::min(w->h, part.y + part.h);
    if (x0 >= x1 || y0 >= y1) return;
    SDL_UpdateRect(w, x0, y0, static_cast<Uint32>(x1 - x0), static_cast<Uint32>(y1 - y0));
}

bool window_event(const SDL_Event& event, bool* alive) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const bool enter = event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER;
    if (event.type == SDL_KEYUP && enter) g_display.toggle_held = false;
    if (event.type != SDL_KEYDOWN || !enter || !(event.key.keysym.mod & KMOD_ALT)) return false;
    if (!g_display.toggle_held) {
        g_display.toggle_held = true;
        const bool ok = toggle_fullscreen();
        if (alive) *alive = ok;
    }
    return true;
}

void to_picture(SDL_Event& event) {
    const display_layout& l = g_display.layout;
    if (l.factor <= 1 && l.x == 0 && l.y == 0) return;
    auto place = [&](Uint16& x, Uint16& y) {
        const int px = x - l.x, py = y - l.y;
        if (px < 0 || py < 0 || px >= kWindowW * l.factor || py >= kWindowH * l.factor) {
            x = y = kOffPicture;
            return;
        }
        x = static_cast<Uint16>(px / l.factor);
        y = static_cast<Uint16>(py / l.factor);
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            place(event.motion.x, event.motion.y);
            event.motion.xrel = static_cast<Sint16>(event.motion.xrel / l.factor);
            event.motion.yrel = static_cast<Sint16>(event.motion.yrel / l.factor);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            place(event.button.x, event.button.y);
            break;
        default:
            break;
    }
}

}  // namespace kesh
