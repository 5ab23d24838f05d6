// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up as the player waits for it: the program started as a process under Xvfb and timed from
// its exec to the first grab of the window (every 5 ms) that equals its finished first screen, beside
// a bare SDL program that opens the same window and shows the same picture without decoding anything.
// What the game adds to the bare window is set against the single-threaded decoding of its pictures;
// on every processor, on four and on one (the two programs pinned as taskset would pin them, to the
// processors least busy when the row starts; the X server and the grabs run on the others then).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/pictures.h"
#include "startup.h"
#include "table.h"

extern char** environ;

namespace bench {

namespace {

using clock = std::chrono::steady_clock;

constexpr int kWidth = 768, kHeight = 512;
constexpr auto kGrabEvery = std::chrono::milliseconds(5);
// Far beyond what a start-up takes on a loaded machine.
constexpr auto kGiveUp = std::chrono::seconds(60);

cpu_set_t affinity_now() {
    cpu_set_t s;
    CPU_ZERO(&s);
    sched_getaffinity(0, sizeof s, &s);
    return s;
}

// The processors of `all` that are not in `taken`; all of them when none would be left.
cpu_set_t the_others(const cpu_set_t& all, const cpu_set_t& taken) {
    cpu_set_t rest;
    CPU_ZERO(&rest);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all) && !CPU_ISSET(c, &taken)) CPU_SET(c, &rest);
    return CPU_COUNT(&rest) > 0 ? rest : all;
}

// The environment of this process for a program on the X server: DISPLAY set, and nothing that
// chooses another video driver or window.
std::vector<std::string> program_environment(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.starts_with("DISPLAY=") || v.starts_with("SDL_VIDEODRIVER=") || v.starts_with("KESH_"))
            continue;
        env.push_back(v);
    }
    env.push_back("DISPLAY=" + display);
    return env;
}

// Started at once (posix_spawn, which does not copy this large process), in `dir`, its output
// dropped; 0 when it could not be started.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir) {
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    const int r = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return r == 0 ? pid : 0;
}

// Asks the program to close (SDL takes SIGTERM for a close of the window) and collects it; nothing
// when it has been collected already (0).
void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    const auto t0 = clock::now();
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (clock::now() - t0 > std::chrono::seconds(10)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Collects the program if it has ended, and forgets it (0).
bool has_ended(pid_t& pid) {
    if (waitpid(pid, nullptr, WNOHANG) != pid) return false;
    pid = 0;
    return true;
}

// The process's scheduler state and CPU ticks, for telling that it sits in its event wait.
std::string cpu_state(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return {};
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t i = close + 2; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += line[i];
        }
    }
    // Fields from the state on: state is 0, utime 11, stime 12.
    if (fields.size() < 13) return {};
    return fields[0] + " " + fields[11] + " " + fields[12];
}

// An X server of its own on a free display, its screen's top-left 768 x 512 grabbed through shared
// memory (the window sits there: there is no window manager).
class x_screen {
  public:
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        // Forked rather than spawned, so that the server is told to end when the bench does, however
        // it ends (the server itself would outlive it: it is started never to reset).
        const std::string fd = std::to_string(fds[1]);
        server_ = fork();
        if (server_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (server_ < 0) server_ = 0;
        close(fds[1]);
        if (!server_) {
            close(fds[0]);
            return false;
        }
        // Xvfb writes its display's number once it takes clients.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        dpy_ = XOpenDisplay(name_.c_str());
        if (!dpy_) return false;
        const int screen = DefaultScreen(dpy_);
        root_ = RootWindow(dpy_, screen);
        if (!XShmQueryExtension(dpy_)) return false;
        image_ = XShmCreateImage(dpy_, DefaultVisual(dpy_, screen), DefaultDepth(dpy_, screen), ZPixmap,
                                 nullptr, &shm_, kWidth, kHeight);
        if (!image_ || image_->bits_per_pixel != 32 || image_->bytes_per_line != kWidth * 4) return false;
        shm_.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * kHeight, IPC_CREAT | 0600);
        if (shm_.shmid < 0) return false;
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        const bool attached = shm_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(dpy_, &shm_);
        // The pointer off the window, so that nothing is hovered.
        XWarpPointer(dpy_, None, root_, 0, 0, 0, 0, 1023, 767);
        XSync(dpy_, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides have let it go
        return attached;
    }
    ~x_screen() {
        if (dpy_) {
            if (shm_.shmaddr && shm_.shmaddr != reinterpret_cast<char*>(-1)) {
                XShmDetach(dpy_, &shm_);
                shmdt(shm_.shmaddr);
            }
            if (image_) {
                image_->data = nullptr;
                XDestroyImage(image_);
            }
            XCloseDisplay(dpy_);
        }
        if (server_) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    const std::string& name() const { return name_; }
    pid_t server() const { return server_; }

    // The grabbed pixels, row after row, in the window's format; empty when the grab failed.
    const char* grab() { return XShmGetImage(dpy_, root_, image_, 0, 0, AllPlanes) ? image_->data : nullptr; }
    static constexpr std::size_t bytes = std::size_t{kWidth} * kHeight * 4;

  private:
    pid_t server_ = 0;
    std::string name_;
    Display* dpy_ = nullptr;
    Window root_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
};

struct first_screen_bench {
    std::unique_ptr<x_screen> x;
    std::string error;
    std::string game, bare;      // the programs
    std::string tree;            // a scratch copy of the data tree for the game
    std::string pixels_file;     // the finished first screen, for the bare window
    std::vector<char> finished;  // the same
    std::vector<picture_file> files;
};

// Made while the working directory is still the staged tree.
std::string g_tree;

// Grabs until the screen equals `wanted` and gives the time since t0; negative when the program ended
// (then collected, 0) or it never came.
double until_shown(x_screen& x, pid_t& pid, const std::vector<char>& wanted, clock::time_point t0) {
    for (auto next = t0 + kGrabEvery;; next += kGrabEvery) {
        const char* seen = x.grab();
        const auto at = clock::now();
        if (seen && std::memcmp(seen, wanted.data(), wanted.size()) == 0)
            return std::chrono::duration<double>(at - t0).count();
        if (has_ended(pid) || at - t0 > kGiveUp) return -1;
        if (next > at) std::this_thread::sleep_until(next);
    }
}

// The game started once and left until it sits in its event wait with the same picture for half a
// second: that picture is its finished first screen.
bool learn_first_screen(first_screen_bench& b, const std::vector<std::string>& env) {
    pid_t pid = spawn({b.game}, env, b.tree);
    if (!pid) return false;
    const auto t0 = clock::now();
    std::vector<char> last;
    std::string last_state;
    int calm = 0;
    while (calm < 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const char* seen = b.x->grab();
        const std::string state = cpu_state(pid);
        if (!seen || state.empty() || state[0] == 'Z' || clock::now() - t0 > kGiveUp) {
            stop(pid);
            return false;
        }
        const bool same = !last.empty() && std::memcmp(seen, last.data(), last.size()) == 0;
        calm = same && state == last_state && state[0] == 'S' ? calm + 1 : 0;
        last.assign(seen, seen + x_screen::bytes);
        last_state = state;
    }
    stop(pid);
    // A blank screen would say the window never showed.
    if (std::all_of(last.begin(), last.end(), [&](char c) { return c == last[0]; })) return false;
    b.finished = std::move(last);
    std::ofstream out(b.pixels_file, std::ios::binary);
    out.write(b.finished.data(), static_cast<std::streamsize>(b.finished.size()));
    return static_cast<bool>(out);
}

// A failed X request is told, not fatal (Xlib's own handler ends the process).
int x_error(Display*, XErrorEvent*) {
    return 0;
}

first_screen_bench* set_up() {
    // Ended with the bench, and the X server with it.
    static const std::unique_ptr<first_screen_bench> made = std::make_unique<first_screen_bench>();
    first_screen_bench* b = made.get();
    if (b->x || !b->error.empty()) return b;
    XSetErrorHandler(&x_error);
    b->tree = g_tree;
    const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    b->game = (dir / "kesh").string();
    b->bare = (dir / "kesh_bare_window").string();
    b->files = loaded_pictures();
    if (b->tree.empty()) {
        b->error = "no scratch tree";
        return b;
    }
    b->pixels_file = b->tree + "/temp/first-screen.pixels";
    b->x = std::make_unique<x_screen>();
    if (!b->x->start()) {
        b->error = "no X server (Xvfb with shared memory)";
        return b;
    }
    if (!learn_first_screen(*b, program_environment(b->x->name())))
        b->error = "the game never showed a finished first screen";
    return b;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_FirstScreen(benchmark::State& state) {
    first_screen_bench* b = set_up();
    if (!b->error.empty()) {
        state.SkipWithError(b->error.c_str());
        return;
    }
    const int count = static_cast<int>(state.range(0));  // 0: all
    const cpu_set_t all = affinity_now();
    const cpu_set_t programs = count > 0 ? quietest_processors(all, count) : all;
    if (count > 0 && CPU_COUNT(&programs) != count) {
        state.SkipWithError("not that many processors");
        return;
    }
    // The server and the grabs keep off the programs' processors.
    const cpu_set_t others = count > 0 ? the_others(all, programs) : all;
    sched_setaffinity(b->x->server(), sizeof others, &others);
    const std::vector<std::string> env = program_environment(b->x->name());

    auto timed = [&](const std::vector<std::string>& argv, const std::string& dir) {
        // The child takes this thread's processors at its start; the grabs go back to the others.
        sched_setaffinity(0, sizeof programs, &programs);
        const auto t0 = clock::now();
        pid_t pid = spawn(argv, env, dir);
        sched_setaffinity(0, sizeof others, &others);
        if (!pid) return -1.0;
        const double t = until_shown(*b->x, pid, b->finished, t0);
        stop(pid);
        return t;
    };
    std::vector<double> game, bare, floor;
    for (auto _ : state) {
        const double tb = timed({b->bare, b->pixels_file}, b->tree);
        const double tg = timed({b->game}, b->tree);
        sched_setaffinity(0, sizeof programs, &programs);
        floor.push_back(decode_floor(b->files));
        if (tb < 0 || tg < 0) {
            state.SkipWithError("a program ended or never showed the first screen");
            break;
        }
        bare.push_back(tb);
        game.push_back(tg);
    }
    sched_setaffinity(0, sizeof all, &all);
    sched_setaffinity(b->x->server(), sizeof all, &all);
    if (game.empty()) return;

    const std::string on_short = std::to_string(count ? count : CPU_COUNT(&all));
    const std::string on = on_short + (count == 1 ? " processor" : " processors");
    Row r;
    r.unit = "ms";
    r.measure = "first screen beyond bare, on " + on;
    r.kesh = (median(game) - median(bare)) * 1e3;
    r.floor = median(floor) * 1e3;
    r.goal_kind = count == 4 ? Row::ratio_at_most : Row::report;
    r.goal = 0.5;
    put_row(r);
    // The two times themselves, the game's against the bare window's.
    Row whole;
    whole.unit = "ms";
    whole.measure = "  on " + on_short + ": exec to first screen / bare";
    whole.kesh = median(game) * 1e3;
    whole.floor = median(bare) * 1e3;
    put_row(whole);
}

}  // namespace

void register_first_screen() {
    g_tree = scratch_tree("/tmp");
    for (int count : {0, 4, 1}) {
        if (count > kesh::usable_processors()) continue;
        benchmark::RegisterBenchmark("first_screen", BM_FirstScreen)
            ->Arg(count)
            ->Iterations(9)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
