// SPDX-License-Identifier: GPL-3.0-or-later
// Peak resident memory of a whole headless session: the start-up as the program does it (at 32 bits),
// then 20 turns with every game screen drawn in each, against the pictures' own encoded size.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The session's own peak, read by itself at its end: the rusage of a forked child would count the
// parent's pages it started with, since a child's peak is kept across exec.
void measure_session(const char* self) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return;
    const pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        close(pipe_fds[0]);
        const std::string fd = std::to_string(pipe_fds[1]);
        execl(self, self, "--session", fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_fds[1]);
    std::string told;
    char buf[64];
    for (ssize_t n; (n = read(pipe_fds[0], buf, sizeof buf)) > 0;)
        told.append(buf, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    const long kib = std::atol(told.c_str());
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || kib <= 0) {
        std::fprintf(stderr, "bench_kesh: the session failed\n");
        return;
    }
    Row r;
    r.measure = "peak memory: 20-turn session (floor: files)";
    r.unit = "MiB";
    r.kesh = static_cast<double>(kib) / 1024.0;
    r.floor = encoded_mib();
    r.goal_kind = Row::kesh_at_most;
    r.goal = 48;
    put_row(r);
}

namespace {

// VmHWM of /proc/self/status, in KiB; 0 when unknown.
long peak_kib() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
    }
    std::fclose(f);
    return kib;
}

}  // namespace

int run_session(int report_fd) {
    using namespace kesh;
    const std::string folder = scratch_tree("/dev/shm");
    if (folder.empty()) return 1;
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    int result = 1;
    // The program's own start-up; only the window's depth differs (the dummy driver's own is 8 bits).
    if (start_up(32) == 0) {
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
    SDL_Quit();
    TTF_Quit();
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(folder, ec);
    if (result == 0) {
        const std::string kib = std::to_string(peak_kib());
        if (write(report_fd, kib.data(), kib.size()) != static_cast<ssize_t>(kib.size())) result = 1;
    }
    close(report_fd);
    return result;
}

}  // namespace bench
