// SPDX-License-Identifier: GPL-3.0-or-later
// The bench's bare window: opens the game's window as the game does and shows a picture that it reads
// as raw pixels in the window's own format (nothing is decoded), then waits until it is closed. What
// any SDL program pays to show its first picture, beside which the game's start-up is timed.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kesh_bare_window PIXELS (768 x 512, 4 bytes each, row after row)\n");
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) return 1;
    std::vector<unsigned char> pixels(768 * 512 * 4);
    const bool whole = std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size();
    std::fclose(f);
    if (!whole || SDL_Init(SDL_INIT_VIDEO) < 0) return 1;
    SDL_Surface* screen = SDL_SetVideoMode(768, 512, 0, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen || screen->format->BytesPerPixel != 4) return 1;
    SDL_WM_SetCaption("Kesh", nullptr);
    if (SDL_LockSurface(screen) != 0) return 1;
    for (int y = 0; y < 512; ++y)
        std::memcpy(static_cast<unsigned char*>(screen->pixels) + y * screen->pitch, &pixels[y * 768 * 4],
                    768 * 4);
    SDL_UnlockSurface(screen);
    SDL_Flip(screen);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_Quit();
    return 0;
}
