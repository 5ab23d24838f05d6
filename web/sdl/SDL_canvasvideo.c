/* SPDX-License-Identifier: GPL-3.0-or-later */
/* SDL 1.2's video driver for the page's canvas, built in the place of SDL's dummy driver. The window is
 * one 32-bit surface of the size asked for, in the layout SDL's X11 driver gives on a 24-bit display,
 * so that every blit computes what it computes on the desktop. A flip copies the changed rectangles
 * into the canvas (the page's script, web/page.js, turns the pixels into the canvas's RGBA); the page's
 * mouse and keys arrive as small records that the pump turns into SDL's events. While the game draws
 * without waiting for an event (the loading bar), a flip gives the browser its turn now and then, or
 * the page would not show it. */
#include "SDL_config.h"

#include <emscripten.h>

#include "../../events/SDL_events_c.h"
#include "../SDL_pixels_c.h"
#include "../SDL_sysvideo.h"
#include "SDL_mouse.h"
#include "SDL_video.h"

#define _THIS SDL_VideoDevice* this

struct SDL_PrivateVideoData {
    int w, h;
    void* buffer;
};

/* The page's side: size the canvas, show rectangles of the surface, hand over the next input record
 * (its kind, three values after it; 0 when none is waiting). */
EM_JS(void, canvas_open, (int w, int h), { Module.keshPage.open(w, h); });
EM_JS(void, canvas_show, (const void* pixels, int pitch, int x, int y, int w, int h),
      { Module.keshPage.show(pixels, pitch, x, y, w, h); });
EM_JS(int, canvas_next_input, (int* record), { return Module.keshPage.nextInput(record); });

/* Input records, as page.js writes them. */
enum {
    INPUT_NONE,
    INPUT_MOTION,
    INPUT_BUTTON_DOWN,
    INPUT_BUTTON_UP,
    INPUT_KEY_DOWN,
    INPUT_KEY_UP,
    INPUT_FOCUS,
    INPUT_QUIT
};

static double last_turn_given = 0;

static int CANVAS_Available(void) {
    return 1;
}

static void CANVAS_DeleteDevice(SDL_VideoDevice* device) {
    SDL_free(device->hidden);
    SDL_free(device);
}

static int CANVAS_VideoInit(_THIS, SDL_PixelFormat* vformat) {
    vformat->BitsPerPixel = 32;
    vformat->BytesPerPixel = 4;
    vformat->Rmask = 0x00FF0000;
    vformat->Gmask = 0x0000FF00;
    vformat->Bmask = 0x000000FF;
    this->info.current_w = 768;
    this->info.current_h = 512;
    return 0;
}

static SDL_Rect** CANVAS_ListModes(_THIS, SDL_PixelFormat* format, Uint32 flags) {
    return (SDL_Rect**)-1;
}

static SDL_Surface* CANVAS_SetVideoMode(_THIS, SDL_Surface* current, int width, int height, int bpp,
                                        Uint32 flags) {
    void* buffer = SDL_calloc((size_t)width * height, 4);
    if (!buffer) {
        SDL_SetError("Couldn't allocate buffer for requested mode");
        return NULL;
    }
    if (!SDL_ReallocFormat(current, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0)) {
        SDL_free(buffer);
        SDL_SetError("Couldn't allocate new pixel format for requested mode");
        return NULL;
    }
    SDL_free(this->hidden->buffer);
    this->hidden->buffer = buffer;
    /* Full screen is the page's (its button, Alt+Enter): the surface is a window's either way. */
    current->flags = 0;
    this->hidden->w = current->w = width;
    this->hidden->h = current->h = height;
    current->pitch = (Uint16)(width * 4);
    current->pixels = buffer;
    canvas_open(width, height);
    return current;
}

static int CANVAS_AllocHWSurface(_THIS, SDL_Surface* surface) {
    return -1;
}
static void CANVAS_FreeHWSurface(_THIS, SDL_Surface* surface) {}
static int CANVAS_LockHWSurface(_THIS, SDL_Surface* surface) {
    return 0;
}
static void CANVAS_UnlockHWSurface(_THIS, SDL_Surface* surface) {}

static void CANVAS_UpdateRects(_THIS, int numrects, SDL_Rect* rects) {
    SDL_Surface* s = this->screen;
    int i;
    double now;
    if (!s || !s->pixels) return;
    for (i = 0; i < numrects; ++i) {
        canvas_show(s->pixels, s->pitch, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
    }
    /* Drawing without a wait for a tenth of a second: let the browser paint it. Each turn given costs
     * a frame of the browser's (about 8 ms of the loading each, measured), so the loading bar moves
     * ten times a second rather than with every step. */
    now = emscripten_get_now();
    if (now - last_turn_given > 100) {
        emscripten_sleep(0);
        last_turn_given = emscripten_get_now();
    }
}

static int CANVAS_SetColors(_THIS, int firstcolor, int ncolors, SDL_Color* colors) {
    return 1;
}

static void CANVAS_VideoQuit(_THIS) {
    if (this->screen && this->screen->pixels == this->hidden->buffer) this->screen->pixels = NULL;
    SDL_free(this->hidden->buffer);
    this->hidden->buffer = NULL;
}

static void CANVAS_InitOSKeymap(_THIS) {}

static void CANVAS_PumpEvents(_THIS) {
    int r[5];
    int kind;
    while ((kind = canvas_next_input(r)) != INPUT_NONE) {
        switch (kind) {
            case INPUT_MOTION:
                SDL_PrivateMouseMotion(0, 0, (Sint16)r[1], (Sint16)r[2]);
                break;
            case INPUT_BUTTON_DOWN:
            case INPUT_BUTTON_UP:
                SDL_PrivateMouseButton(kind == INPUT_BUTTON_DOWN ? SDL_PRESSED : SDL_RELEASED, (Uint8)r[3],
                                       (Sint16)r[1], (Sint16)r[2]);
                break;
            case INPUT_KEY_DOWN:
            case INPUT_KEY_UP: {
                SDL_keysym key;
                SDL_memset(&key, 0, sizeof key);
                key.sym = (SDLKey)r[1];
                key.scancode = (Uint8)r[3];
                key.unicode = kind == INPUT_KEY_DOWN && SDL_TranslateUNICODE ? (Uint16)r[2] : 0;
                SDL_PrivateKeyboard(kind == INPUT_KEY_DOWN ? SDL_PRESSED : SDL_RELEASED, &key);
                break;
            }
            case INPUT_FOCUS:
                SDL_PrivateAppActive((Uint8)r[1], SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS);
                break;
            case INPUT_QUIT:
                SDL_PrivateQuit();
                break;
        }
    }
}

static SDL_VideoDevice* CANVAS_CreateDevice(int devindex) {
    SDL_VideoDevice* device = (SDL_VideoDevice*)SDL_calloc(1, sizeof(SDL_VideoDevice));
    if (device) device->hidden = (struct SDL_PrivateVideoData*)SDL_calloc(1, sizeof *device->hidden);
    if (!device || !device->hidden) {
        SDL_OutOfMemory();
        SDL_free(device);
        return NULL;
    }
    device->VideoInit = CANVAS_VideoInit;
    device->ListModes = CANVAS_ListModes;
    device->SetVideoMode = CANVAS_SetVideoMode;
    device->SetColors = CANVAS_SetColors;
    device->UpdateRects = CANVAS_UpdateRects;
    device->VideoQuit = CANVAS_VideoQuit;
    device->AllocHWSurface = CANVAS_AllocHWSurface;
    device->LockHWSurface = CANVAS_LockHWSurface;
    device->UnlockHWSurface = CANVAS_UnlockHWSurface;
    device->FreeHWSurface = CANVAS_FreeHWSurface;
    device->InitOSKeymap = CANVAS_InitOSKeymap;
    device->PumpEvents = CANVAS_PumpEvents;
    device->free = CANVAS_DeleteDevice;
    return device;
}

VideoBootStrap DUMMY_bootstrap = {"canvas", "the page's canvas", CANVAS_Available, CANVAS_CreateDevice};
