// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and fonts, loaded once at start-up and kept for the whole run.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

namespace kesh {

struct Assets {
    SDL_Surface* screen = nullptr;  // the window

    SDL_Surface* loading_line = nullptr;
    // The rows in which the bar's line shows (h 0: not known, all); only they change as it grows.
    SDL_Rect loading_line_rows{0, 0, 0, 0};

    SDL_Surface* menu = nullptr;
    SDL_Surface* buildings = nullptr;
    SDL_Surface* score = nullptr;
    SDL_Surface* people = nullptr;
    SDL_Surface* army = nullptr;
    SDL_Surface* actions = nullptr;
    SDL_Surface* news = nullptr;
    SDL_Surface* kesh_logo = nullptr;
    SDL_Surface* age = nullptr;
    SDL_Surface* ageact = nullptr;
    SDL_Surface* build = nullptr;
    SDL_Surface* buildact = nullptr;
    SDL_Surface* multibuild = nullptr;
    SDL_Surface* multibuildact = nullptr;
    SDL_Surface* teachin = nullptr;
    SDL_Surface* teachinact = nullptr;
    SDL_Surface* teachinmulti = nullptr;
    SDL_Surface* teachinmultiact = nullptr;
    SDL_Surface* arm = nullptr;
    SDL_Surface* armact = nullptr;
    SDL_Surface* multiarm = nullptr;
    SDL_Surface* multiarmact = nullptr;
    SDL_Surface* thief = nullptr;
    SDL_Surface* thiefact = nullptr;
    SDL_Surface* multithief = nullptr;
    SDL_Surface* multithiefact = nullptr;
    SDL_Surface* magic = nullptr;
    SDL_Surface* magicact = nullptr;
    SDL_Surface* casted = nullptr;
    SDL_Surface* soldier = nullptr;
    SDL_Surface* soldieract = nullptr;
    SDL_Surface* multisoldier = nullptr;
    SDL_Surface* multisoldieract = nullptr;
    SDL_Surface* attack = nullptr;
    SDL_Surface* attackact = nullptr;
    SDL_Surface* ship = nullptr;
    SDL_Surface* shipact = nullptr;
    SDL_Surface* multiship = nullptr;
    SDL_Surface* multishipact = nullptr;
    SDL_Surface* lightflag = nullptr;
    SDL_Surface* darkflag = nullptr;
    SDL_Surface* buildframes = nullptr;
    SDL_Surface* peoframes = nullptr;
    SDL_Surface* armyframes = nullptr;
    SDL_Surface* actframes = nullptr;
    SDL_Surface* plus16 = nullptr;
    SDL_Surface* plus16act = nullptr;
    SDL_Surface* minus16 = nullptr;
    SDL_Surface* minus16act = nullptr;
    SDL_Surface* dragroe = nullptr;
    SDL_Surface* dragroeact = nullptr;
    SDL_Surface* dragrod = nullptr;
    SDL_Surface* dragrodact = nullptr;
    SDL_Surface* check32 = nullptr;
    SDL_Surface* whitegrid32 = nullptr;
    SDL_Surface* blackgrid32 = nullptr;
    SDL_Surface* victory = nullptr;
    SDL_Surface* defeat = nullptr;
    SDL_Surface* kesh = nullptr;

    TTF_Font* font_tiny = nullptr;
    TTF_Font* font_small = nullptr;
    TTF_Font* font_large = nullptr;
    TTF_Font* font_huge = nullptr;
    TTF_Font* font_book = nullptr;

    std::array<SDL_Surface*, 19> res{};
    std::array<SDL_Surface*, 8> dragon{};
    std::array<SDL_Surface*, 8> guild{};
    std::array<std::array<SDL_Surface*, 8>, 8> cover{};
    // Each cover is kept only where it shows: the part of the window it is drawn at.
    std::array<std::array<SDL_Rect, 8>, 8> cover_at{};
};

Assets& assets();

// A picture of the loading: where it goes, its file in graphics/, whether it is an overlay, and for a
// window-sized overlay kept only where it shows, where that part is told.
struct picture_entry {
    SDL_Surface** slot;
    std::string file;
    bool alpha;
    SDL_Rect* at = nullptr;
};
// Every picture that load_assets loads, in the loading order; the fonts come after the first
// kPicturesBeforeFonts of them.
inline constexpr std::size_t kPicturesBeforeFonts = 58;
std::vector<picture_entry> loading_order(Assets& a);

}  // namespace kesh
