// Peak resident memory of a whole headless session: the start-up as the program does it (at 32 bits),
// then 20 turns with every game screen drawn in each, against the pictures' own encoded size.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/files.h"
#include "realm/realm.h"
#include "shell/app.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "storage/hall_of_fame.h"
#include "storage/names.h"
#include "table.h"
#include "turn/turn.h"
#include "world/world.h"

namespace bench {

namespace {

double encoded_mib() {
    double bytes = 0;
    DIR* d = opendir("graphics");
    if (!d) return 0;
    while (dirent* e = readdir(d)) {
        struct stat st {};
        const std::string path = std::string("graphics/") + e->d_name;
        if (e->d_name[0] != '.' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            bytes += static_cast<double>(st.st_size);
    }
    closedir(d);
    return bytes / (1024.0 * 1024.0);
}

}  // namespace

void measure_session(const char* self) {
    const pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        execl(self, self, "--session", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_kesh: the session failed\n");
        return;
    }
    Row r;
    r.measure = "peak memory: 20-turn session (floor: files)";
    r.unit = "MiB";
    r.kesh = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB
    r.floor = encoded_mib();
    r.goal_kind = Row::kesh_at_most;
    r.goal = 48;
    put_row(r);
}

int run_session() {
    using namespace kesh;
    const std::string folder = scratch_tree("/dev/shm");
    if (folder.empty()) return 1;
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    int result = 1;
    // The start-up's own steps; only the window's depth differs (the dummy driver's own is 8 bits).
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && TTF_Init() == 0 && open_window(32)) {
        if (show_intro() == 0 && load_assets(true) >= 0) {
            reset_input();
            enter_screen(PLAYER_NAME_ENTRY);
            load_last_names();
            load_known_names();
            if (read_hall_of_fame() == 0 && start_world() == 0) {
                draw_current_screen();
                SDL_FreeSurface(assets().loading_line);
                assets().loading_line = nullptr;
                realm().player_name.set("Bench");
                realm().realm_name.set("Kraj");
                new_game();
                for (int turn = 0; turn < 20; ++turn) {
                    for (screen_id s : {GAME_MENU, PEOPLE, BUILDINGS, ARMY, ACTIONS, MAIN_MENU}) {
                        enter_screen(s);
                        draw_current_screen();
                    }
                    run_turn();
                    for (screen_id s : {HOME_NEWS, ACTION_NEWS}) {
                        enter_screen(s);
                        draw_current_screen();
                    }
                }
                result = 0;
            }
        }
    }
    SDL_Quit();
    TTF_Quit();
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(folder, ec);
    return result;
}

}  // namespace bench
