#include "shell/app.h"

#include <iostream>
#include <string>

#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>

#include "common/files.h"
#include "shell/assets.h"
#include "shell/display.h"
#include "shell/draw.h"
#include "shell/input.h"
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

bool picture(SDL_Surface*& slot, const std::string& file, bool alpha) {
    const std::string path = data_path("graphics", file);
    slot = load_image(path, alpha);
    if (!slot) {
        std::cerr << path << ": cannot load the picture: " << IMG_GetError() << '\n';
        return false;
    }
    return step();
}

bool font(TTF_Font*& slot, const std::string& file, int points) {
    slot = open_font(data_path("fonts", file), points);
    return slot && step();
}

}  // namespace

SDL_Surface* open_window(int depth) {
    if (SDL_Surface* icon = SDL_LoadBMP(data_path("icons", "win.bmp").c_str())) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
    SDL_Surface* screen = open_display(depth);
    if (!screen) return nullptr;
    SDL_WM_SetCaption("Kesh", nullptr);
    return screen;
}

int load_assets(bool with_loading_bar) {
    Assets& a = assets();
    g_bar = with_loading_bar;
    g_counter = 0;
    if (!step()) return -1;

    struct Row {
        SDL_Surface* Assets::*slot;
        const char* file;
        bool alpha;
    };
    // The loading order of the pictures before the fonts.
    static const Row kPictures[] = {
        {&Assets::menu, "menu.jpg", false},
        {&Assets::buildings, "buildings.jpg", false},
        {&Assets::score, "score.jpg", false},
        {&Assets::people, "people.jpg", false},
        {&Assets::army, "army.jpg", false},
        {&Assets::actions, "actions.jpg", false},
        {&Assets::news, "news.jpg", false},
        {&Assets::kesh_logo, "kesh_logo.png", true},
        {&Assets::age, "age.png", true},
        {&Assets::ageact, "ageact.png", true},
        {&Assets::build, "build.png", true},
        {&Assets::buildact, "buildact.png", true},
        {&Assets::multibuild, "multibuild.png", true},
        {&Assets::multibuildact, "multibuildact.png", true},
        {&Assets::teachin, "teachin.png", true},
        {&Assets::teachinact, "teachinact.png", true},
        {&Assets::teachinmulti, "teachinmulti.png", true},
        {&Assets::teachinmultiact, "teachinmultiact.png", true},
        {&Assets::arm, "arm.png", true},
        {&Assets::armact, "armact.png", true},
        {&Assets::multiarm, "multiarm.png", true},
        {&Assets::multiarmact, "multiarmact.png", true},
        {&Assets::thief, "thief.png", true},
        {&Assets::thiefact, "thiefact.png", true},
        {&Assets::multithief, "multithief.png", true},
        {&Assets::multithiefact, "multithiefact.png", true},
        {&Assets::magic, "magic.png", true},
        {&Assets::magicact, "magicact.png", true},
        {&Assets::casted, "casted.png", true},
        {&Assets::soldier, "soldier.png", true},
        {&Assets::soldieract, "soldieract.png", true},
        {&Assets::multisoldier, "multisoldier.png", true},
        {&Assets::multisoldieract, "multisoldieract.png", true},
        {&Assets::attack, "attack.png", true},
        {&Assets::attackact, "attackact.png", true},
        {&Assets::ship, "ship.png", true},
        {&Assets::shipact, "shipact.png", true},
        {&Assets::multiship, "multiship.png", true},
        {&Assets::multishipact, "multishipact.png", true},
        {&Assets::lightflag, "lightflag.png", true},
        {&Assets::darkflag, "darkflag.png", true},
        {&Assets::buildframes, "buildframes.gif", true},
        {&Assets::peoframes, "peoframes.gif", true},
        {&Assets::armyframes, "armyframes.gif", true},
        {&Assets::actframes, "actframes.gif", true},
        {&Assets::plus16, "plus16.gif", true},
        {&Assets::plus16act, "plus16act.gif", true},
        {&Assets::minus16, "minus16.gif", true},
        {&Assets::minus16act, "minus16act.gif", true},
        {&Assets::dragroe, "dragroe.png", true},
        {&Assets::dragroeact, "dragroeact.png", true},
        {&Assets::dragrod, "dragrod.png", true},
        {&Assets::dragrodact, "dragrodact.png", true},
        {&Assets::check32, "check32.gif", true},
        {&Assets::whitegrid32, "whitegrid32.gif", true},
        {&Assets::blackgrid32, "blackgrid32.gif", true},
        {&Assets::victory, "victory.jpg", false},
        {&Assets::defeat, "defeat.jpg", false},
    };
    static_assert(sizeof(kPictures) / sizeof(kPictures[0]) == 58, "rows 1 to 58 of the loading order");
    for (const Row& r : kPictures) {
        if (!picture(a.*r.slot, r.file, r.alpha)) return -1;
    }
    if (!font(a.font_tiny, "UOT.ttf", 8) || !font(a.font_small, "UOT.ttf", 16) ||
        !font(a.font_large, "UOT.ttf", 32) || !font(a.font_huge, "UOT.ttf", 64) ||
        !font(a.font_book, "bookos.ttf", 16)) {
        return -1;
    }
    if (!picture(a.kesh, "kesh.jpg", false)) return -1;
    for (std::size_t i = 0; i < a.res.size(); ++i) {
        if (!picture(a.res[i], "res" + std::to_string(i) + ".gif", true)) return -1;
    }
    for (std::size_t i = 0; i < a.dragon.size(); ++i) {
        if (!picture(a.dragon[i], "dragon" + std::to_string(i) + ".png", true)) return -1;
    }
    for (std::size_t i = 0; i < a.guild.size(); ++i) {
        if (!picture(a.guild[i], "guild" + std::to_string(i) + ".gif", true)) return -1;
    }
    for (std::size_t k = 0; k < 8; ++k) {
        for (std::size_t l = 0; l < 8; ++l) {
            if (!picture(a.cover[k][l], "cover" + std::to_string(k) + std::to_string(l) + ".png", true))
                return -1;
        }
    }
    return g_counter;
}

int loading_step(int counter, int total, SDL_Surface* screen) {
    const int n = counter + 1;
    SDL_Surface* line = assets().loading_line;
    if (line && screen && total > 0) {
        const int width = static_cast<int>(static_cast<long long>(n) * 640 / total + 128);
        SDL_Rect part{0, 0, static_cast<Uint16>(width < 0 ? 0 : width), static_cast<Uint16>(line->h)};
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(line, &part, screen, &at);
        flip_screen();
    }
    SDL_Event event;
    bool alive = true;
    while (SDL_PollEvent(&event)) {
        if (window_event(event, &alive)) {
            if (!alive) return 0;
            continue;
        }
        if (event.type == SDL_QUIT) return 0;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_SPACE) {
            // Paused: everything is discarded, closing the window too, until the next SPACE.
            SDL_Event held;
            while (SDL_WaitEvent(&held)) {
                if (window_event(held, &alive) && !alive) return 0;
                if (held.type == SDL_KEYDOWN && held.key.keysym.sym == SDLK_SPACE) break;
            }
        }
    }
    return n;
}

int start_up() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::cerr << "Unable to initialize SDL: " << SDL_GetError() << '\n';
        return -1;
    }
    if (TTF_Init() < 0) {
        std::cerr << "Unable to initialize SDL_ttf: " << TTF_GetError() << '\n';
        return -1;
    }
    SDL_EnableKeyRepeat(512, 32);
    SDL_Surface* screen = open_window(0);
    if (!screen) return -1;

    Assets& a = assets();
    const std::string intro = data_path("graphics", "intro.jpg");
    const std::string border = data_path("graphics", "loadingborder.gif");
    const std::string line = data_path("graphics", "loadingline.gif");
    a.intro = load_image(intro, false);
    if (!a.intro) {
        std::cerr << intro << ": cannot load the picture: " << IMG_GetError() << '\n';
        return -1;
    }
    blit(a.intro, 0, 0);
    flip_screen();
    a.loading_border = load_image(border, true);
    if (!a.loading_border) {
        std::cerr << border << ": cannot load the picture: " << IMG_GetError() << '\n';
        return -1;
    }
    blit(a.loading_border, 0, 0);
    flip_screen();
    a.loading_line = load_image(line, true);
    if (!a.loading_line) {
        std::cerr << line << ": cannot load the picture: " << IMG_GetError() << '\n';
        return -1;
    }

    if (load_assets(true) < 0) return -1;

    reset_input();
    enter_screen(PLAYER_NAME_ENTRY);
    load_last_names();
    if (!step()) return -1;
    load_known_names();
    if (!step()) return -1;
    if (read_hall_of_fame() != 0) return -1;  // the reader has named the file and the record
    if (!step()) return -1;
    if (start_world() != 0) return -1;
    draw_current_screen();
    // The intro and the bar are never drawn again: 4.5 MiB given back.
    for (SDL_Surface** loading : {&a.intro, &a.loading_border, &a.loading_line}) {
        SDL_FreeSurface(*loading);
        *loading = nullptr;
    }
    return 0;
}

int run_program() {
    if (start_up() != 0) {
        SDL_Quit();
        TTF_Quit();
        return -1;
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
