// SPDX-License-Identifier: GPL-3.0-or-later
#include "record.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

extern "C" {
// With the linker's --wrap, the program's calls to these functions arrive at the __wrap_ versions
// below, and the __real_ names reach the libraries. Each wrapper passes its call on and, while a
// recording is open, appends the arguments as an Op. Replay goes through the __real_ names, so it
// is never recorded itself. The recorder's state is plain globals without locks, so recording and
// drawing belong on one thread.
int __real_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect);
int __real_SDL_Flip(SDL_Surface* screen);
SDL_bool __real_SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect);
SDL_Surface* __real_TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg);
TTF_Font* __real_TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize);
}

namespace bench {

// Which fields count depends on the kind. The text is copied, but fonts and surfaces are only
// pointed to and must outlive the last replay.
struct Op {
    enum Kind { render, blit, clip, flip } kind;
    TTF_Font* font = nullptr;
    std::string text;
    SDL_Color colour{};
    SDL_Surface* src = nullptr;  // a picture, or null for the render numbered `rendered`
    int rendered = -1;
    bool whole = true;  // no source (blit) or clip rectangle
    SDL_Rect part{};
    SDL_Surface* dst = nullptr;
    SDL_Rect at{};
};

struct Recording {
    std::vector<Op> ops;
    int renders = 0;
};

// Defined here because Recording is an incomplete type in the header, where it could not be
// deleted properly.
void RecordingDeleter::operator()(Recording* r) const {
    delete r;
}

namespace {

// Doubles as the switch: the wrappers record only while this is not null.
Recording* g_rec = nullptr;
// Surfaces made by text renders since the recording began, each with its render's number.
std::unordered_map<SDL_Surface*, int> g_rendered;
bool g_collecting = false;
std::vector<TTF_Font*> g_fonts;

}  // namespace

// A recording still open is thrown away. The numbers restart at 0, so the old surfaces must be
// forgotten too.
void start_recording() {
    delete g_rec;
    g_rec = new Recording;
    g_rendered.clear();
}

// Ownership passes to the caller; the pointer is null when no recording was open.
recording_ptr stop_recording() {
    recording_ptr r(g_rec);
    g_rec = nullptr;
    g_rendered.clear();
    return r;
}

double replay(const Recording& r) {
    std::vector<SDL_Surface*> rendered;
    rendered.reserve(static_cast<std::size_t>(r.renders));
    const auto t0 = std::chrono::steady_clock::now();
    for (const Op& op : r.ops) {
        switch (op.kind) {
            case Op::render:
                // A failed render is stored as null, so that positions still match the recorded
                // numbers: render 2 is the third entry.
                rendered.push_back(__real_TTF_RenderUTF8_Blended(op.font, op.text.c_str(), op.colour));
                break;
            case Op::blit: {
                SDL_Surface* src = op.src ? op.src : rendered[static_cast<std::size_t>(op.rendered)];
                // SDL writes the clipped rectangle back into the destination it is given, so
                // copies are passed and the recording can be replayed again.
                SDL_Rect part = op.part;
                SDL_Rect at = op.at;
                if (src) __real_SDL_UpperBlit(src, op.whole ? nullptr : &part, op.dst, &at);
                break;
            }
            case Op::clip:
                __real_SDL_SetClipRect(op.dst, op.whole ? nullptr : &op.part);
                break;
            case Op::flip:
                __real_SDL_Flip(op.dst);
                break;
        }
    }
    // Freed only now, since one render may be blitted several times; the time taken counts towards
    // the result.
    for (SDL_Surface* s : rendered)
        SDL_FreeSurface(s);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void start_collecting() {
    g_collecting = true;
}

// Nothing may use or close the collected fonts after this.
void release_collected() {
    g_collecting = false;
    for (TTF_Font* f : g_fonts)
        TTF_CloseFont(f);
    g_fonts.clear();
}

}  // namespace bench

using bench::g_rec;
using bench::Op;

extern "C" {

int __wrap_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    if (g_rec) {
        Op op{Op::blit};
        // A rendered text is noted by number, not by pointer: the drawing may free its surface
        // before the replay, which makes its own.
        auto known = bench::g_rendered.find(src);
        if (known != bench::g_rendered.end())
            op.rendered = known->second;
        else
            op.src = src;
        op.whole = srcrect == nullptr;
        if (srcrect) op.part = *srcrect;
        op.dst = dst;
        // Copied before the real call, which may overwrite it. With no rectangle, the zeros left
        // in place mean the top-left corner, as null does for SDL.
        if (dstrect) op.at = *dstrect;
        g_rec->ops.push_back(op);
    }
    return __real_SDL_UpperBlit(src, srcrect, dst, dstrect);
}

int __wrap_SDL_Flip(SDL_Surface* screen) {
    if (g_rec) {
        Op op{Op::flip};
        op.dst = screen;
        g_rec->ops.push_back(op);
    }
    return __real_SDL_Flip(screen);
}

SDL_bool __wrap_SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect) {
    if (g_rec) {
        Op op{Op::clip};
        op.dst = surface;
        op.whole = rect == nullptr;
        if (rect) op.part = *rect;
        g_rec->ops.push_back(op);
    }
    return __real_SDL_SetClipRect(surface, rect);
}

SDL_Surface* __wrap_TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    // Rendered first, because the resulting surface is the key by which later blits are
    // recognised.
    SDL_Surface* s = __real_TTF_RenderUTF8_Blended(font, text, fg);
    if (g_rec) {
        Op op{Op::render};
        op.font = font;
        op.text = text ? text : "";
        op.colour = fg;
        g_rec->ops.push_back(op);
        if (s) bench::g_rendered[s] = g_rec->renders;
        // Failed renders are counted too, in step with the null that replay stores for them.
        ++g_rec->renders;
    }
    return s;
}

TTF_Font* __wrap_TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
    TTF_Font* f = __real_TTF_OpenFontRW(src, freesrc, ptsize);
    if (bench::g_collecting && f) bench::g_fonts.push_back(f);
    return f;
}
}
