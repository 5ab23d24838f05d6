// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures as the game prepares them: the conversions done without SDL give SDL's own bytes, and
// the pictures prepared on worker threads draw exactly like those loaded one by one.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <SDL/SDL_image.h>

#include "common/files.h"
#include "screen_fixture.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/pictures.h"

namespace kesh::testing {
namespace {

using PicturesTest = ScreenTest;

struct picture_file {
    std::string path;
    bool alpha;
    bool cropped = false;
};

// Every picture of the game: the loading's and the three of the intro.
std::vector<picture_file> all_pictures() {
    Assets scratch;
    std::vector<picture_file> out;
    for (const picture_entry& e : loading_order(scratch))
        out.push_back({data_path("graphics", e.file), e.alpha, e.at != nullptr});
    out.push_back({data_path("graphics", "intro.jpg"), false});
    out.push_back({data_path("graphics", "loadingborder.gif"), true});
    out.push_back({data_path("graphics", "loadingline.gif"), true});
    return out;
}

std::vector<Uint8> bytes_of(SDL_Surface* s) {
    std::vector<Uint8> out;
    if (SDL_LockSurface(s) != 0) return out;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * s->format->BytesPerPixel);
    }
    SDL_UnlockSurface(s);
    return out;
}

// The largest difference of two pictures' bytes (of one size and format).
int largest_difference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    if (a.size() != b.size()) return 256;
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        most = std::max(most, std::abs(int{a[i]} - int{b[i]}));
    return most;
}

// Bytes of 32-bit pixels that show alike: the same alpha, and the same colour where not wholly clear
// (sdl12-compat leaves a GIF's transparent colour in its clear pixels, SDL 1.2 clears them).
bool show_alike(const std::vector<Uint8>& a, const std::vector<Uint8>& b, Uint32 amask) {
    if (a.size() != b.size() || a.size() % 4) return false;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        Uint32 p, q;
        std::memcpy(&p, &a[i], 4);
        std::memcpy(&q, &b[i], 4);
        if ((p & amask) != (q & amask) || ((p & amask) && p != q)) return false;
    }
    return true;
}

// The backgrounds (JPEG) and the GIF overlays are converted without SDL, to the bytes and flags of
// SDL_DisplayFormat and SDL_DisplayFormatAlpha; among the GIFs one without a transparent colour.
TEST_F(PicturesTest, ConversionsWithoutSdlGiveSdlsOwnBytes) {
    ASSERT_EQ(SDL_GetVideoSurface()->format->Rmask, 0xFF0000u);  // the window this is for
    const unsigned char opaque_gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0xf0,
                                        0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x21, 0xf9, 0x04,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x03,
                                        0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x84, 0x11, 0x50, 0x00, 0x3b};
    const std::string opaque = tree() + "/graphics/opaque.gif";
    std::ofstream(opaque, std::ios::binary)
        .write(reinterpret_cast<const char*>(opaque_gif), sizeof opaque_gif);
    std::vector<picture_file> files = all_pictures();
    files.push_back({opaque, true});
    int jpegs = 0, gifs = 0;
    for (const picture_file& f : files) {
        const bool gif = f.path.ends_with(".gif");
        if (f.alpha && !gif) continue;
        SDL_Surface* decoded = IMG_Load(f.path.c_str());
        SDL_Surface* again = IMG_Load(f.path.c_str());
        ASSERT_TRUE(decoded && again) << f.path;
        (gif ? gifs : jpegs) += fitted_without_sdl(decoded, f.alpha);
        SDL_Surface* ours = fit_for_window(decoded, f.alpha);
        SDL_Surface* sdls = f.alpha ? SDL_DisplayFormatAlpha(again) : SDL_DisplayFormat(again);
        SDL_FreeSurface(again);
        ASSERT_TRUE(ours && sdls) << f.path;
        const SDL_PixelFormat& a = *ours->format;
        const SDL_PixelFormat& b = *sdls->format;
        // sdl12-compat marks an opaque GIF's copy as blended too: the same to the eye, all of it opaque.
        const Uint32 ignored = on_sdl12_compat() ? SDL_SRCALPHA : 0;
        EXPECT_EQ(ours->flags & ~ignored, sdls->flags & ~ignored) << f.path;
        EXPECT_EQ(ours->pitch, sdls->pitch) << f.path;
        EXPECT_EQ(a.BitsPerPixel, b.BitsPerPixel) << f.path;
        EXPECT_EQ(a.Rmask, b.Rmask) << f.path;
        EXPECT_EQ(a.Gmask, b.Gmask) << f.path;
        EXPECT_EQ(a.Bmask, b.Bmask) << f.path;
        EXPECT_EQ(a.Amask, b.Amask) << f.path;
        EXPECT_EQ(a.alpha, b.alpha) << f.path;
        EXPECT_EQ(a.colorkey, b.colorkey) << f.path;
        if (on_sdl12_compat())
            EXPECT_TRUE(show_alike(bytes_of(ours), bytes_of(sdls), a.Amask)) << f.path;
        else
            EXPECT_TRUE(bytes_of(ours) == bytes_of(sdls)) << f.path;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
    EXPECT_EQ(jpegs, 11);  // every one
    EXPECT_EQ(gifs, 41);   // the game's 40 and the opaque one
}

// What a picture draws over a grey window.
std::vector<Uint8> drawn(SDL_Surface* picture, const SDL_Rect& at = SDL_Rect{}) {
    SDL_FillRect(window(), nullptr, SDL_MapRGB(window()->format, 90, 120, 150));
    blit(picture, at.x, at.y);
    return bytes_of(window());
}

// The game's earlier way, all by SDL: converted, then the overlays encoded for the window.
SDL_Surface* by_sdl(const picture_file& f) {
    SDL_Surface* decoded = IMG_Load(f.path.c_str());
    if (!decoded) return nullptr;
    SDL_Surface* out = f.alpha ? SDL_DisplayFormatAlpha(decoded) : SDL_DisplayFormat(decoded);
    SDL_FreeSurface(decoded);
    if (out && f.alpha) {
        SDL_SetAlpha(out, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
        drawn(out);
    }
    return out;
}

// Every picture, prepared on workers or one by one, draws exactly as SDL's conversion does, the first
// time and after; the overlays' plain pixels are given back while loading, not at the first blit. The
// covers, kept only where they show, draw so at their place, and are kept smaller than the window.
TEST_F(PicturesTest, PreparedPicturesDrawAsSdlsConversions) {
    const std::vector<picture_file> files = all_pictures();
    std::vector<picture_loader::job> jobs;
    for (const picture_file& f : files)
        jobs.push_back({f.path, f.alpha, f.cropped});
    picture_loader loader(jobs, 3);
    int cropped = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string why;
        SDL_Rect at{};
        SDL_Surface* ready = loader.take(i, why, &at);
        ASSERT_NE(ready, nullptr) << files[i].path << ": " << why;
        SDL_Surface* single = load_image(files[i].path, files[i].alpha);
        ASSERT_NE(single, nullptr) << files[i].path;
        for (SDL_Surface* s : {ready, single}) {
            if (files[i].alpha && !on_sdl12_compat()) {
                EXPECT_TRUE(s->flags & SDL_RLEACCEL) << files[i].path;
                EXPECT_EQ(s->pixels, nullptr) << files[i].path;
            }
        }
        SDL_Surface* reference = by_sdl(files[i]);
        ASSERT_NE(reference, nullptr) << files[i].path;
        const std::vector<Uint8> expected = drawn(reference);
        EXPECT_EQ(at.w, ready->w) << files[i].path;
        EXPECT_EQ(at.h, ready->h) << files[i].path;
        if (files[i].cropped) {
            ++cropped;
            EXPECT_LT(ready->w * ready->h, reference->w * reference->h) << files[i].path;
        } else {
            EXPECT_EQ(at.x, 0) << files[i].path;
            EXPECT_EQ(at.y, 0) << files[i].path;
        }
        // sdl12-compat blends a picture as the format it was converted to has it: alike, not the same.
        const int rounding = on_sdl12_compat() ? kCompatRounding : 0;
        for (int round = 0; round < 2; ++round) {
            EXPECT_LE(largest_difference(drawn(ready, at), expected), rounding)
                << files[i].path << " round " << round;
            EXPECT_LE(largest_difference(drawn(single), expected), rounding)
                << files[i].path << " round " << round;
        }
        for (SDL_Surface* s : {ready, single, reference})
            SDL_FreeSurface(s);
    }
    EXPECT_EQ(cropped, 64);  // every cover
}

// An overlay drawn at once tells the rows in which it shows, whoever prepares it: for the bar's line,
// exactly those in which SDL's conversion has a pixel that is not wholly transparent (a step of the bar
// sends the window only those); for a picture without transparent parts, all of them.
TEST_F(PicturesTest, AnOverlayTellsTheRowsInWhichItShows) {
    struct Case {
        const char* file;
        bool a_strip;  // fewer rows than the picture
        int workers;
    } cases[] = {{"loadingline.gif", true, 0}, {"loadingline.gif", true, 2}, {"menu.jpg", false, 0}};
    for (const Case& c : cases) {
        const std::string path = data_path("graphics", c.file);
        SDL_Rect rows{};
        std::string why;
        picture_loader loader({{path, true, false, true}}, c.workers);
        SDL_Surface* ours = loader.take(0, why, &rows);
        ASSERT_NE(ours, nullptr) << c.file << ": " << why;
        SDL_Surface* decoded = IMG_Load(path.c_str());
        ASSERT_NE(decoded, nullptr) << c.file;
        SDL_Surface* sdls = SDL_DisplayFormatAlpha(decoded);
        SDL_FreeSurface(decoded);
        ASSERT_NE(sdls, nullptr) << c.file;
        int first = -1, last = -1;
        const std::vector<Uint8> bytes = bytes_of(sdls);
        const Uint32 amask = sdls->format->Amask;
        for (int y = 0; y < sdls->h; ++y) {
            for (int x = 0; x < sdls->w; ++x) {
                Uint32 p;
                std::memcpy(&p, &bytes[(static_cast<std::size_t>(y) * sdls->w + x) * 4], 4);
                if (p & amask) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
            }
        }
        ASSERT_GE(first, 0) << c.file;
        EXPECT_EQ(rows.x, 0) << c.file;
        EXPECT_EQ(rows.w, ours->w) << c.file;
        EXPECT_EQ(rows.y, first) << c.file;
        EXPECT_EQ(rows.h, last - first + 1) << c.file;
        EXPECT_EQ(rows.h < ours->h, c.a_strip) << c.file;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

// A picture that does not load is told when its turn comes, with SDL_image's reason; the others are
// unharmed, and a loading given up half-way frees what it prepared (the sanitizers' run sees leaks).
TEST_F(PicturesTest, FailuresAreToldInTurnAndAnAbandonedLoadingFreesItsPictures) {
    { std::ofstream(tree() + "/graphics/broken.png") << "\x89PNG\r\n\x1a\n not really"; }
    const std::vector<picture_loader::job> jobs = {
        {data_path("graphics", "cover00.png"), true}, {data_path("graphics", "missing.png"), true},
        {data_path("graphics", "broken.png"), true},  {data_path("graphics", "res0.gif"), true},
        {data_path("graphics", "menu.jpg"), false},   {data_path("graphics", "cover01.png"), true},
        {data_path("graphics", "cover02.png"), true},
    };
    for (int workers : {0, 2}) {
        picture_loader loader(jobs, workers);
        std::string why;
        SDL_Surface* first = loader.take(0, why);
        ASSERT_NE(first, nullptr) << workers;
        SDL_FreeSurface(first);
        EXPECT_EQ(loader.take(1, why), nullptr) << workers;
        EXPECT_NE(why.find("missing.png"), std::string::npos) << why;
        why.clear();
        EXPECT_EQ(loader.take(2, why), nullptr) << workers;
        EXPECT_FALSE(why.empty()) << workers;
        for (std::size_t i : {3u, 4u}) {
            SDL_Surface* s = loader.take(i, why);
            EXPECT_NE(s, nullptr) << workers << " " << i;
            SDL_FreeSurface(s);
        }
        // 5 and 6 are left to the loader.
    }
}

// SDL_image decodes a GIF in statics, so the loading's threads decode GIFs one at a time: many of them
// prepared at once, on every worker and the main thread, come out as each does decoded alone.
TEST_F(PicturesTest, GifsPreparedAtOnceComeOutAsEachAlone) {
    std::vector<std::string> gifs;
    for (const picture_file& f : all_pictures()) {
        if (f.path.ends_with(".gif")) gifs.push_back(f.path);
    }
    ASSERT_EQ(gifs.size(), 40u);
    std::vector<std::vector<Uint8>> alone;
    for (const std::string& g : gifs) {
        SDL_Surface* s = load_image(g, true);
        ASSERT_NE(s, nullptr) << g;
        alone.push_back(drawn(s));
        SDL_FreeSurface(s);
    }
    std::vector<picture_loader::job> jobs;
    for (int copy = 0; copy < 6; ++copy) {
        for (const std::string& g : gifs)
            jobs.push_back({g, true});
    }
    picture_loader loader(jobs, 4);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        std::string why;
        SDL_Surface* s = loader.take(i, why);
        ASSERT_NE(s, nullptr) << jobs[i].path << ": " << why;
        EXPECT_TRUE(drawn(s) == alone[i % gifs.size()]) << jobs[i].path;
        SDL_FreeSurface(s);
    }
}

// While the workers are held (the window may be set anew then), none is inside SDL; the loading goes
// on afterwards.
TEST_F(PicturesTest, HeldWorkersResume) {
    std::vector<picture_loader::job> jobs;
    for (int k = 0; k < 8; ++k)
        jobs.push_back({data_path("graphics", "cover" + std::to_string(k) + "0.png"), true});
    picture_loader loader(jobs, 4);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        { const loading_workers_held held; }
        std::string why;
        SDL_Surface* s = loader.take(i, why);
        ASSERT_NE(s, nullptr) << why;
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace kesh::testing
