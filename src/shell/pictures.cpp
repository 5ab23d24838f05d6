// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pictures.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <SDL/SDL_image.h>
#include <SDL/SDL_thread.h>

#include "common/files.h"
#include "common/platform.h"
#include "shell/assets.h"
#include "shell/draw.h"

namespace kesh {

namespace {

// Each worker holds a full-window picture while it works, and its heap keeps that room for the next.
constexpr int kMaxLoadingWorkers = 4;

bool masks_are(const SDL_PixelFormat* f, int bytes, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    return f->BytesPerPixel == bytes && f->Rmask == r && f->Gmask == g && f->Bmask == b && f->Amask == a &&
           !f->palette;
}

// 32-bit pixels with 8-bit channels, red highest, no alpha: what X servers of depth 24 give. SDL
// encodes overlays' runs for such a window, and a JPEG's conversion is a plain byte shuffle.
bool suits(const SDL_Surface* window) {
    return window && !(window->flags & SDL_HWSURFACE) &&
           masks_are(window->format, 4, 0xFF0000, 0xFF00, 0xFF, 0);
}

// How SDL_image decodes the game's pictures on a little-endian machine: PNG with alpha as bytes R, G,
// B, A, and JPEG as bytes R, G, B. Anything else (GIF, other machines) goes to SDL's conversions.
bool decoded_rgba(const SDL_Surface* s) {
    return masks_are(s->format, 4, 0xFF, 0xFF00, 0xFF0000, 0xFF000000) && (s->flags & SDL_SRCALPHA) &&
           !(s->flags & SDL_SRCCOLORKEY);
}
// GIF: 8-bit pixels into a palette, perhaps with a transparent colour.
bool decoded_paletted(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 1 && f->BitsPerPixel == 8 && f->palette &&
           !(s->flags & (SDL_SRCALPHA | SDL_RLEACCELOK));
}
bool decoded_rgb(const SDL_Surface* s) {
    return masks_are(s->format, 3, 0xFF, 0xFF00, 0xFF0000, 0) &&
           !(s->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCELOK));
}

enum class fit { by_sdl, as_decoded, shuffled, unpaletted };

// What a decoded picture needs for such a window. A PNG overlay needs nothing: the runs SDL encodes
// from it hold the window's own format whatever the overlay's, the same runs as from the copy that
// SDL_DisplayFormatAlpha would make (which then only cost time and a second full-window buffer).
fit fit_for(bool window_suits, const SDL_Surface* decoded, bool alpha) {
    if (!window_suits) return fit::by_sdl;
    if (alpha) {
        if (decoded_rgba(decoded)) return fit::as_decoded;
        return decoded_paletted(decoded) ? fit::unpaletted : fit::by_sdl;
    }
    return decoded_rgb(decoded) ? fit::shuffled : fit::by_sdl;
}

// What SDL_DisplayFormat makes of a JPEG for such a window, byte for byte; nullptr when out of memory.
SDL_Surface* shuffled(SDL_Surface* decoded) {
    SDL_Surface* out =
        SDL_CreateRGBSurface(SDL_SWSURFACE, decoded->w, decoded->h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (!out) return nullptr;
    for (int y = 0; y < decoded->h; ++y) {
        const Uint8* from = static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch;
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < decoded->w; ++x, from += 3)
            to[x] = (Uint32{from[0]} << 16) | (Uint32{from[1]} << 8) | from[2];
    }
    SDL_FreeSurface(decoded);
    return out;
}

// What SDL_DisplayFormatAlpha makes of a GIF for such a window, byte for byte: each pixel its
// palette colour, opaque, and the transparent colour's pixels left wholly clear (0); nullptr when out
// of memory. A pixel beyond the palette (a damaged file; SDL reads past its table then) is black.
SDL_Surface* unpaletted(SDL_Surface* decoded) {
    SDL_Surface* out =
        SDL_CreateRGBSurface(SDL_SWSURFACE, decoded->w, decoded->h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    if (!out) return nullptr;
    Uint32 colour[256];
    std::fill(std::begin(colour), std::end(colour), 0xFF000000u);
    const SDL_Palette& palette = *decoded->format->palette;
    for (int i = 0; i < std::min(palette.ncolors, 256); ++i) {
        const SDL_Color& c = palette.colors[i];
        colour[i] = 0xFF000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    }
    if ((decoded->flags & SDL_SRCCOLORKEY) && decoded->format->colorkey < 256)
        colour[decoded->format->colorkey] = 0;
    for (int y = 0; y < decoded->h; ++y) {
        const Uint8* from = static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch;
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < decoded->w; ++x)
            to[x] = colour[from[x]];
    }
    SDL_FreeSurface(decoded);
    return out;
}

// Ready for the window, or nullptr (the decoded picture freed either way).
SDL_Surface* fitted(SDL_Surface* decoded, fit how, bool alpha) {
    switch (how) {
        case fit::as_decoded:
            return decoded;
        case fit::shuffled:
            if (SDL_Surface* out = shuffled(decoded)) return out;
            break;
        case fit::unpaletted:
            if (SDL_Surface* out = unpaletted(decoded)) return out;
            break;
        case fit::by_sdl:
            break;
    }
    SDL_Surface* out = alpha ? SDL_DisplayFormatAlpha(decoded) : SDL_DisplayFormat(decoded);
    SDL_FreeSurface(decoded);
    return out;
}

// SDL encodes an overlay's runs for the format of the surface it is first blitted to, and only then
// drops its plain pixels (1.5 MiB for each full-window overlay). A blit of one pixel does it at once.
// On the window, the window's pixel under it is put back, so nothing shows.
void encode_runs_on_window(SDL_Surface* picture) {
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

// A worker encodes against a one-pixel surface of the window's format instead: the runs come out the
// same, the window is left alone, and the first blit to the window encodes them again for it (a
// lossless round trip at 8 bits a channel, the only case in which workers encode).
void encode_runs_on(SDL_Surface* picture, SDL_Surface* proxy) {
    SDL_Rect part{0, 0, 1, 1};
    SDL_Rect at{0, 0, 0, 0};
    SDL_BlitSurface(picture, &part, proxy, &at);
}

void make_overlay(SDL_Surface* picture) {
    // Overlays are mostly transparent: run-length encoding lets their blits skip those pixels.
    SDL_SetAlpha(picture, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
}

// SDL_image's PNG and JPEG decoders keep their state on the stack; the others (GIF among them) keep
// it in statics (IMG_gif.c's LZW tables and bit reader), and so do the two until their libraries are
// initialised (the initialisation is not guarded). Whatever a file holds, told by its first bytes,
// decodes under this lock unless it is a PNG or JPEG, on every thread.
std::mutex g_decoding_alone;
int g_initialised = 0;  // IMG_Init's flags, set before any worker starts

// IMG_Load, told which decoders may run beside others. The reason for a failure is this thread's own:
// SDL keeps an error text for each thread it starts (SDL 1.2 keeps one more, for the main thread and
// any thread it did not start; sdl12-compat one for every thread).
SDL_Surface* decode(const std::string& path, std::string* why) {
    // The file is read whole and decoded from memory: the decoders look at a file's first bytes and go
    // back, which needs no seeking then, so that whatever the path names (a pipe too) decodes alike.
    // A picture has a bound of its own: a link to a device that never ends is read no further.
    std::string unread;
    const std::optional<std::string> bytes = read_stream(path, &unread, kPictureBytesMax);
    if (!bytes) {
        SDL_SetError("Couldn't open %s: %s", path.c_str(), unread.c_str());
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    SDL_RWops* src = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!src) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    // The type hint IMG_Load gives: what follows the last dot.
    const std::size_t dot = path.rfind('.');
    std::string type = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    std::unique_lock<std::mutex> alone(g_decoding_alone, std::defer_lock);
    const bool beside = ((g_initialised & IMG_INIT_PNG) && IMG_isPNG(src)) ||
                        ((g_initialised & IMG_INIT_JPG) && IMG_isJPG(src));
    if (!beside) alone.lock();
    SDL_Surface* s = IMG_LoadTyped_RW(src, 1, dot == std::string::npos ? nullptr : type.data());
    if (!s && why) *why = IMG_GetError();
    return s;
}

SDL_Rect whole(const SDL_Surface* s) {
    return SDL_Rect{0, 0, static_cast<Uint16>(s->w), static_cast<Uint16>(s->h)};
}

// The smallest part of an overlay that holds every pixel not wholly transparent, read while its plain
// pixels are still there (before its runs are encoded): empty (w 0) when nothing shows, all of it when
// that cannot be told.
SDL_Rect shown_part(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel != 4 || !f->Amask || !s->pixels || SDL_MUSTLOCK(s)) return whole(s);
    const Uint32 amask = f->Amask;
    int top = s->h, bottom = 0, left = s->w, right = 0;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        // Most rows of a cover show nothing: a sweep over the whole row tells those, four pixels at a
        // time in four lanes (twice as fast as one, the sweep being most of the cutting's cost).
        Uint32 lane[4] = {0, 0, 0, 0};
        int x = 0;
        for (; x + 4 <= s->w; x += 4) {
            lane[0] |= row[x];
            lane[1] |= row[x + 1];
            lane[2] |= row[x + 2];
            lane[3] |= row[x + 3];
        }
        Uint32 seen = lane[0] | lane[1] | lane[2] | lane[3];
        for (; x < s->w; ++x)
            seen |= row[x];
        if (!(seen & amask)) continue;
        int x0 = 0, x1 = s->w;
        while (!(row[x0] & amask))
            ++x0;
        while (!(row[x1 - 1] & amask))
            --x1;
        top = std::min(top, y);
        bottom = y + 1;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    if (top >= bottom) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                    static_cast<Uint16>(bottom - top)};
}

// The rows of an overlay in which some pixel is not wholly transparent, read while its plain pixels
// are still there (before its runs are encoded).
SDL_Rect rows_shown(SDL_Surface* s) {
    const SDL_Rect part = shown_part(s);
    if (part.w == 0) return whole(s);  // nothing shows: it does not matter
    return SDL_Rect{0, part.y, static_cast<Uint16>(s->w), part.h};
}

// An overlay cut to the part of it that shows (its first pixel when none does), that part's place in
// the whole told in `at`; left whole where it cannot be cut (another format, out of memory). Freed or
// returned. Drawn at its place, it draws what the whole would: the rest is wholly transparent. Its runs
// then cost a fraction to encode and keep, the covers being mostly clear.
SDL_Surface* cropped(SDL_Surface* s, SDL_Rect* at) {
    *at = whole(s);
    SDL_Rect part = shown_part(s);
    if (part.w == 0)
        part = SDL_Rect{0, 0, static_cast<Uint16>(std::min(s->w, 1)), static_cast<Uint16>(std::min(s->h, 1))};
    if (part.w == s->w && part.h == s->h) return s;
    const SDL_PixelFormat* f = s->format;
    SDL_Surface* out =
        SDL_CreateRGBSurface(SDL_SWSURFACE, part.w, part.h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!out) return s;
    for (int y = 0; y < part.h; ++y)
        std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
                    static_cast<const Uint8*>(s->pixels) + (part.y + y) * s->pitch + part.x * 4,
                    static_cast<std::size_t>(part.w) * 4);
    SDL_FreeSurface(s);
    *at = part;
    return out;
}

// A job's picture, fitted to the window and not yet encoded, made what the job asks for: cut to where
// it shows, or with the rows in which it shows told; `at` tells that (else all of it).
SDL_Surface* placed(SDL_Surface* s, const picture_loader::job& job, SDL_Rect* at) {
    if (job.cropped) return cropped(s, at);
    *at = job.drawn_at_once ? rows_shown(s) : whole(s);
    return s;
}

struct prepared {
    SDL_Surface* picture = nullptr;  // nullptr: it failed, reason untold
    SDL_Rect at{};                   // as placed() tells it
    bool converted = false;          // else still as decoded
    bool encoded = false;            // an overlay's runs encoded against a worker's proxy
    bool ready = false;
};

// A worker's share: decoded, fitted to the window and encoded where that needs no SDL conversion
// and not the window itself; the rest is finished on the main thread.
prepared prepare(const picture_loader::job& job, bool window_suits, SDL_Surface* proxy) {
    prepared p;
    p.picture = decode(job.path, nullptr);
    if (!p.picture) return p;
    const fit how = fit_for(window_suits, p.picture, job.alpha);
    if (how == fit::by_sdl) return p;
    p.picture = fitted(p.picture, how, job.alpha);
    if (!p.picture) return p;
    p.picture = placed(p.picture, job, &p.at);
    p.converted = true;
    if (job.alpha && proxy && !job.drawn_at_once) {
        make_overlay(p.picture);
        encode_runs_on(p.picture, proxy);
        p.encoded = true;
    }
    return p;
}

// One-pixel surfaces of the window's format for the workers to encode against. They live as long as
// the program, never destroyed: a picture keeps a pointer to the surface it was last encoded for.
std::vector<SDL_Surface*>& g_proxies = *new std::vector<SDL_Surface*>;

std::vector<SDL_Surface*> proxies_for(const SDL_Surface* screen, int count) {
    std::vector<SDL_Surface*> out;
    if (!suits(screen)) return out;
    const SDL_PixelFormat* f = screen->format;
    for (SDL_Surface* p : g_proxies) {
        if (static_cast<int>(out.size()) < count && masks_are(p->format, 4, f->Rmask, f->Gmask, f->Bmask, 0))
            out.push_back(p);
    }
    while (static_cast<int>(out.size()) < count) {
        SDL_Surface* p = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, f->Rmask, f->Gmask, f->Bmask, 0);
        if (!p) return {};
        g_proxies.push_back(p);
        out.push_back(p);
    }
    return out;
}

// SDL picks its blitters once, lazily, on the first blit of a kind (it tests the processor's features
// then): done here, before any worker blits, on the main thread, for an overlay as the workers have
// them (as decoded).
void prime_blitters(SDL_Surface* proxy) {
    SDL_Surface* dot = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    if (!dot) return;
    static_cast<Uint32*>(dot->pixels)[0] = 0x80FFFFFF;  // half seen; the other pixel unseen
    make_overlay(dot);
    encode_runs_on(dot, proxy);
    SDL_FreeSurface(dot);
}

picture_loader::state* g_active = nullptr;

}  // namespace

struct picture_loader::state {
    std::vector<job> jobs;
    std::vector<prepared> results;
    std::mutex m;
    std::condition_variable changed;
    // Jobs taken up by a thread. Those whose decoders run beside others (PNG and JPEG, told by their
    // file names) are taken by whoever comes. The others (GIF) decode one at a time under the lock in
    // decode(); a worker takes one only while no other is in hand, so that it prepares another picture
    // rather than stand waiting on the lock (the main thread takes what it waits for regardless).
    std::vector<char> claimed;
    std::size_t first_unclaimed = 0;  // no job before it is left
    int alone_in_hand = 0;            // jobs claimed that decode alone, not yet done

    bool beside(std::size_t k) const {
        return jobs[k].path.ends_with(".png") || jobs[k].path.ends_with(".jpg");
    }
    std::size_t claim(std::size_t k) {
        claimed[k] = 1;
        if (!beside(k)) ++alone_in_hand;
        return k;
    }
    void skip_claimed() {
        while (first_unclaimed < jobs.size() && claimed[first_unclaimed])
            ++first_unclaimed;
    }
    // The next job for a worker, claimed, or the number of jobs.
    std::size_t claim_for_worker() {
        skip_claimed();
        const bool alone_too = alone_in_hand == 0;
        for (std::size_t k = first_unclaimed; k < jobs.size(); ++k) {
            if (!claimed[k] && (alone_too || beside(k))) return claim(k);
        }
        return jobs.size();
    }
    std::size_t claim_for_main(std::size_t wanted) {
        if (!claimed[wanted]) return claim(wanted);
        skip_claimed();
        return first_unclaimed < jobs.size() ? claim(first_unclaimed) : jobs.size();
    }
    void done(std::size_t k, prepared p) {
        if (!beside(k)) --alone_in_hand;
        results[k] = std::move(p);
    }
    int busy = 0;  // workers inside SDL
    bool held = false;
    bool stopping = false;
    bool window_suits = false;  // the workers fit pictures to the window
    std::vector<SDL_Thread*> threads;
    std::vector<std::pair<state*, SDL_Surface*>> seats;  // a worker's state and proxy

    static int work(void* seat) {
        auto* s = static_cast<std::pair<state*, SDL_Surface*>*>(seat);
        s->first->run(s->second);
        return 0;
    }

    void run(SDL_Surface* proxy) {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock<std::mutex> l(m);
                for (;;) {
                    changed.wait(l, [&] { return stopping || !held; });
                    if (stopping) return;
                    i = claim_for_worker();
                    if (i < jobs.size()) break;
                    skip_claimed();
                    if (first_unclaimed >= jobs.size()) return;  // all taken up
                    // What is left decodes alone: it waits for the other one.
                    changed.wait(l);
                }
                ++busy;
            }
            prepared p = prepare(jobs[i], window_suits, proxy);
            p.ready = true;
            {
                std::lock_guard<std::mutex> l(m);
                done(i, std::move(p));
                --busy;
            }
            changed.notify_all();
        }
    }
};

SDL_Surface* fit_for_window(SDL_Surface* decoded, bool alpha) {
    return fitted(decoded, fit_for(suits(SDL_GetVideoSurface()), decoded, alpha), alpha);
}

bool fitted_without_sdl(const SDL_Surface* decoded, bool alpha) {
    return fit_for(suits(SDL_GetVideoSurface()), decoded, alpha) != fit::by_sdl;
}

namespace {

// A job's picture made ready on the main thread, all of it; nullptr with SDL's reason in *why. `at` as
// placed() tells it.
SDL_Surface* ready_here(const picture_loader::job& job, std::string* why, SDL_Rect* at) {
    SDL_Surface* decoded = decode(job.path, why);
    if (!decoded) return nullptr;
    SDL_Surface* out = fit_for_window(decoded, job.alpha);
    if (!out) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    SDL_Rect place;
    out = placed(out, job, &place);
    if (at) *at = place;
    if (job.alpha) {
        make_overlay(out);
        encode_runs_on_window(out);
    }
    return out;
}

}  // namespace

SDL_Surface* load_image(const std::string& path, bool alpha) {
    return ready_here({path, alpha}, nullptr, nullptr);
}

int usable_processors() {
    return platform_processors();
}

int loading_workers() {
    // One for every processor: the main thread prepares pictures too while it waits for one, but it
    // also waits for the window with every step of the bar, and a processor would stand idle then.
    const int processors = usable_processors();
    return processors <= 1 ? 0 : std::min(processors, kMaxLoadingWorkers);
}

picture_loader::picture_loader(std::vector<job> jobs, int workers) : s_(new state) {
    s_->jobs = std::move(jobs);
    s_->results.resize(s_->jobs.size());
    s_->claimed.assign(s_->jobs.size(), 0);
    s_->window_suits = suits(SDL_GetVideoSurface());
    if (workers <= 0 || s_->jobs.empty()) return;
    // The decoders initialise their libraries on first use; done here, so that the workers find them
    // ready.
    g_initialised = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    const std::vector<SDL_Surface*> proxies = proxies_for(assets().screen, workers);
    if (!proxies.empty()) prime_blitters(proxies.front());
    s_->seats.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        s_->seats.emplace_back(s_, proxies.empty() ? nullptr : proxies[static_cast<std::size_t>(w)]);
        // SDL's threads, so that each has its own SDL error text.
        if (SDL_Thread* t = SDL_CreateThread(&state::work, &s_->seats.back())) s_->threads.push_back(t);
    }
    g_active = s_;
}

picture_loader::~picture_loader() {
    if (g_active == s_) g_active = nullptr;
    {
        std::lock_guard<std::mutex> l(s_->m);
        s_->stopping = true;
    }
    s_->changed.notify_all();
    for (SDL_Thread* t : s_->threads)
        SDL_WaitThread(t, nullptr);
    for (prepared& p : s_->results) {
        if (p.picture) SDL_FreeSurface(p.picture);
    }
    delete s_;
}

SDL_Surface* picture_loader::take(std::size_t i, std::string& why, SDL_Rect* at) {
    if (i >= s_->jobs.size()) return nullptr;
    const job& j = s_->jobs[i];
    prepared p;
    {
        std::unique_lock<std::mutex> l(s_->m);
        // Waiting for it, the main thread prepares pictures itself: this one if nobody has, else the
        // next one nobody has.
        while (!s_->results[i].ready) {
            const std::size_t k = s_->claim_for_main(i);
            if (k >= s_->jobs.size()) {
                s_->changed.wait(l);
                continue;
            }
            l.unlock();
            prepared mine = prepare(s_->jobs[k], s_->window_suits, nullptr);
            mine.ready = true;
            l.lock();
            s_->done(k, std::move(mine));
            s_->changed.notify_all();
        }
        p = std::exchange(s_->results[i], prepared{});
    }
    SDL_Surface* out = p.picture;
    SDL_Rect place = p.at;
    if (out && !p.converted) {
        out = fit_for_window(out, j.alpha);
        if (out) out = placed(out, j, &place);
    }
    if (!out) {
        // A worker's reason stays in that worker's error text: the picture is made again here to tell
        // it (once, for a picture that does not load).
        out = ready_here(j, &why, &place);
    } else if (j.alpha && !p.encoded) {
        make_overlay(out);
        encode_runs_on_window(out);
    }
    if (at) *at = place;
    return out;
}

loading_workers_held::loading_workers_held() {
    if (!g_active) return;
    std::unique_lock<std::mutex> l(g_active->m);
    g_active->held = true;
    g_active->changed.wait(l, [] { return g_active->busy == 0; });
}

loading_workers_held::~loading_workers_held() {
    if (!g_active) return;
    {
        std::lock_guard<std::mutex> l(g_active->m);
        g_active->held = false;
    }
    g_active->changed.notify_all();
}

}  // namespace kesh
