// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made ready for the window: decoded, converted to the window's pixel format and, for the
// overlays, run-length encoded, so that drawing them later costs only their blits. At start-up several
// are prepared at once on worker threads while the main thread shows the loading bar.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <SDL/SDL.h>

namespace kesh {

// A decoded picture made fit for the window: converted (SDL_DisplayFormat, or SDL_DisplayFormatAlpha
// with `alpha`), or an overlay left as decoded where its runs, once encoded for the window, draw the
// same. The decoded one is freed, or returned; nullptr when SDL cannot convert it. Main thread only.
SDL_Surface* fit_for_window(SDL_Surface* decoded, bool alpha);
// Whether that is done without SDL's conversions (the window and the decoded layout allow it).
bool fitted_without_sdl(const SDL_Surface* decoded, bool alpha);

// The processors this thread may run on (its affinity mask), at least 1.
int usable_processors();
// How many worker threads prepare the pictures beside the main thread: as many as the processors this
// process may run on, at most four (each holds a full-window picture while it works); none on a single
// processor.
int loading_workers();

class picture_loader {
  public:
    struct job {
        std::string path;
        bool alpha;            // an overlay with transparent parts
        bool cropped = false;  // an overlay kept only where it shows (what shows is the same)
        // An overlay drawn on the window at once (the loading bar's): its runs are encoded for the
        // window rather than on a worker, and the rows in which it shows are told.
        bool drawn_at_once = false;
    };

    // Starts preparing the pictures at once, in the order given, on `workers` threads; the main thread
    // prepares the next ones too while it waits for one it takes (with no workers, it does all).
    picture_loader(std::vector<job> jobs, int workers);
    // Stops the workers and frees the pictures that were never taken.
    ~picture_loader();
    picture_loader(const picture_loader&) = delete;
    picture_loader& operator=(const picture_loader&) = delete;

    // Job i's picture as load_image gives it, waiting until it is ready; nullptr when it cannot be
    // loaded, with SDL_image's reason in `why`. Each job is taken once, from the main thread. A cropped
    // job's picture is the part of it in which some pixel shows (its first pixel when none does), and
    // `at` tells where that part lies in the whole; for one drawn at once, `at` is the rows in which it
    // shows (all of them when that cannot be told); for any other, all of it.
    SDL_Surface* take(std::size_t i, std::string& why, SDL_Rect* at = nullptr);

    struct state;

  private:
    state* s_;
};

// While one lives, no worker is inside SDL, so the window may be set anew (Alt+Enter during the
// loading). Without a loader at work it does nothing.
class loading_workers_held {
  public:
    loading_workers_held();
    ~loading_workers_held();
    loading_workers_held(const loading_workers_held&) = delete;
    loading_workers_held& operator=(const loading_workers_held&) = delete;
};

}  // namespace kesh
