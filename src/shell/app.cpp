// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/app.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>

#include "common/files.h"
#include "common/language.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "shell/pictures.h"
#include "storage/hall_of_fame.h"
#include "storage/names.h"
#include "world/world.h"

namespace kesh {

namespace {

// The loading bar's counter; 0 while the bar is off (screen tests load without it).
int g_counter = 0;
bool g_bar = false;

// One step of the bar when it is shown; false when the player closed the window.
bool step() {
    if (!g_bar) return true;
    g_counter = loading_step(g_counter, kLoadingSteps, assets().screen);
    return g_counter != 0;
}

// A key may set the window anew; the loading's workers wait meanwhile.
bool held_window_event(const SDL_Event& event, bool* alive) {
    if (event.type != SDL_KEYDOWN) return window_event(event, alive);
    const loading_workers_held held;
    return window_event(event, alive);
}

bool font(TTF_Font*& slot, const std::string& file, int points) {
    slot = open_font(data_path("fonts", file), points);
    return slot && step();
}

}  // namespace

SDL_Surface* open_window(int depth) {
    // The icon is read by the game's own reader, which neither waits on a pipe nor reads without end;
    // a window without it is still the game, so a missing one says nothing.
    if (const auto bmp = read_file(data_path("icons", "win.bmp"), nullptr, kIconBytesMax)) {
        SDL_RWops* source = SDL_RWFromConstMem(bmp->data(), static_cast<int>(bmp->size()));
        if (SDL_Surface* icon = source ? SDL_LoadBMP_RW(source, 1) : nullptr) {
            SDL_WM_SetIcon(icon, nullptr);
            SDL_FreeSurface(icon);
        }
    }
    SDL_Surface* screen = open_display(depth);
    if (!screen) return nullptr;
    SDL_WM_SetCaption("Kesh", nullptr);
    return screen;
}

namespace {

// The intro's pictures: the intro, the bar's frame (both shown once and given back) and the bar's line.
constexpr std::size_t kIntroPictures = 3;

// The pictures of the loading order, after the intro's when it is shown, being prepared from the
// moment this is made.
struct loading {
    explicit loading(bool with_intro) : first(with_intro ? kIntroPictures : 0) {}

    const std::size_t first;  // the loading order's first job
    std::vector<picture_entry> order = loading_order(assets());
    std::vector<picture_loader::job> jobs = jobs_of(order, first);
    picture_loader loader{jobs, loading_workers()};

    static std::vector<picture_loader::job> jobs_of(const std::vector<picture_entry>& order,
                                                    std::size_t first) {
        std::vector<picture_loader::job> jobs;
        if (first) {
            jobs.push_back({data_path("graphics", "intro.jpg"), false});
            jobs.push_back({data_path("graphics", "loadingborder.gif"), true, false, true});
            jobs.push_back({data_path("graphics", "loadingline.gif"), true, false, true});
        }
        for (const picture_entry& e : order)
            jobs.push_back({data_path("graphics", e.file), e.alpha, e.at != nullptr});
        return jobs;
    }

    // Job i's picture, or nullptr after naming it and the reason on the standard error stream.
    SDL_Surface* take(std::size_t i, SDL_Rect* at = nullptr) {
        std::string why;
        SDL_Surface* s = loader.take(i, why, at);
        if (!s) std::cerr << fill(TE("%1$s: cannot load the picture: %2$s"), {jobs[i].path, why}) << '\n';
        return s;
    }
};

// Every picture and font, each with its step of the bar, in the loading order; the pictures as the
// loader has them ready.
int load_from(loading& l, bool with_loading_bar) {
    Assets& a = assets();
    g_bar = with_loading_bar;
    g_counter = 0;
    if (!step()) return -1;
    auto picture = [&](std::size_t i) {
        *l.order[i].slot = l.take(l.first + i, l.order[i].at);
        return *l.order[i].slot && step();
    };
    for (std::size_t i = 0; i < kPicturesBeforeFonts; ++i) {
        if (!picture(i)) return -1;
    }
    if (!font(a.font_tiny, "UOT.ttf", 8) || !font(a.font_small, "UOT.ttf", 16) ||
        !font(a.font_large, "UOT.ttf", 32) || !font(a.font_huge, "UOT.ttf", 64) ||
        !font(a.font_book, "bookos.ttf", 16)) {
        return -1;
    }
    for (std::size_t i = kPicturesBeforeFonts; i < l.order.size(); ++i) {
        if (!picture(i)) return -1;
    }
    return g_counter;
}

// The intro and the loading bar's frame shown, the bar's line taken; 0, or -1 after naming the picture
// that failed on the standard error stream.
int show_intro(loading& l) {
    Assets& a = assets();
    // The intro and the bar's frame are drawn once, and given back at once (3 MiB while the rest
    // loads).
    auto show = [&](std::size_t i) {
        SDL_Surface* s = l.take(i);
        if (!s) return false;
        blit(s, 0, 0);
        flip_screen();
        SDL_FreeSurface(s);
        return true;
    };
    if (!show(0) || !show(1)) return -1;
    // The line's rows are told with it: only they change as the bar grows.
    a.loading_line = l.take(2, &a.loading_line_rows);
    return a.loading_line ? 0 : -1;
}

}  // namespace

int load_assets(bool with_loading_bar) {
    loading l(false);
    return load_from(l, with_loading_bar);
}

int loading_step(int counter, int total, SDL_Surface* screen) {
    const int n = counter + 1;
    SDL_Surface* line = assets().loading_line;
    if (line && screen && total > 0) {
        const int width = static_cast<int>(static_cast<long long>(n) * 640 / total + 128);
        SDL_Rect part{0, 0, static_cast<Uint16>(width < 0 ? 0 : width), static_cast<Uint16>(line->h)};
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(line, &part, screen, &at);
        // The rest of the window shows the intro and the frame already.
        const SDL_Rect& rows = assets().loading_line_rows;
        if (rows.h > 0) {
            const int y0 = std::max<int>(0, rows.y), y1 = std::min<int>(at.h, rows.y + rows.h);
            at.y = static_cast<Sint16>(at.y + y0);
            at.h = static_cast<Uint16>(std::max(0, y1 - y0));
        }
        flip_screen_part(at);
    }
    SDL_Event event;
    bool alive = true;
    while (SDL_PollEvent(&event)) {
        if (held_window_event(event, &alive)) {
            if (!alive) return 0;
            continue;
        }
        if (event.type == SDL_QUIT) return 0;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_SPACE) {
            // Paused: everything is discarded, closing the window too, until the next SPACE.
            SDL_Event held;
            while (SDL_WaitEvent(&held)) {
                if (held_window_event(held, &alive) && !alive) return 0;
                if (held.type == SDL_KEYDOWN && held.key.keysym.sym == SDLK_SPACE) break;
            }
        }
    }
    return n;
}

int start_up(int depth) {
    // Under a file-size limit the kernel would kill the game in the middle of a save; ignored, the write
    // fails as on a full disk, the previous file stays and the game says so.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const int video = init_video(); video != 0) return video;
    if (TTF_Init() < 0) {
        std::cerr << fill(TE("Unable to initialize SDL_ttf: %1$s"), {TTF_GetError()}) << '\n';
        return -1;
    }
    SDL_EnableKeyRepeat(512, 32);
    SDL_Surface* screen = open_window(depth);
    if (!screen) return -1;

    {
        // The workers start on the pictures at once, the intro's first.
        loading l(true);
        if (show_intro(l) != 0) return -1;
        if (load_from(l, true) < 0) return -1;
    }

    reset_input();
    enter_screen(PLAYER_NAME_ENTRY);
    load_last_names();
    if (!step()) return -1;
    load_known_names();
    if (!step()) return -1;
    // A damaged hall of fame is said, put aside and read as far as it is whole: the game starts.
    read_hall_of_fame();
    if (!step()) return -1;
    if (start_world() != 0) return -1;
    draw_current_screen();
    // The bar is never drawn again.
    SDL_FreeSurface(assets().loading_line);
    assets().loading_line = nullptr;
    return 0;
}

int run_program() {
    if (const int r = start_up(); r != 0) {
        SDL_Quit();
        TTF_Quit();
        return r > 0 ? r : -1;  // 1: no display to open the window on
    }
    int result = 0;
    for (;;) {
        if (draw_current_screen() < 0) {
            result = -1;
            break;
        }
        if (!pump_event()) break;
    }
    SDL_Quit();
    TTF_Quit();
    return result;
}

}  // namespace kesh
