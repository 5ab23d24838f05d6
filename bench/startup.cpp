// Start-up: every picture and font loaded as the game loads them, against the bare single-threaded
// decoding of the same picture files.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "record.h"
#include "shell/app.h"
#include "shell/assets.h"
#include "table.h"

namespace bench {

namespace {

// The pictures that load_assets loads: all but the intro and the bar's two.
std::vector<std::string> loaded_pictures() {
    std::vector<std::string> out;
    DIR* d = opendir("graphics");
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n == "intro.jpg" || n == "loadingborder.gif" || n == "loadingline.gif") continue;
        if (n.ends_with(".jpg") || n.ends_with(".png") || n.ends_with(".gif")) out.push_back("graphics/" + n);
    }
    closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double decode_floor(const std::vector<std::string>& files) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const std::string& f : files)
        if (SDL_Surface* s = IMG_Load(f.c_str())) SDL_FreeSurface(s);
    return seconds_since(t0);
}

// load_assets as the game calls it; the game's own pictures and fonts stay loaded around it.
double game_load() {
    const kesh::Assets kept = kesh::assets();
    start_collecting();
    const auto t0 = std::chrono::steady_clock::now();
    const int result = kesh::load_assets(false);
    const double t = seconds_since(t0);
    release_collected();
    kesh::assets() = kept;
    return result < 0 ? 0 : t;
}

void BM_StartUp(benchmark::State& state) {
    static const std::vector<std::string> files = loaded_pictures();
    double kesh = 0, floor = 0;
    for (auto _ : state) {
        kesh += game_load();
        floor += decode_floor(files);
    }
    const double n = static_cast<double>(state.iterations());
    Row r;
    r.measure =
        "start-up: pictures and fonts (" + std::to_string(std::thread::hardware_concurrency()) + " cores)";
    r.unit = "ms";
    r.kesh = kesh / n * 1e3;
    r.floor = floor / n * 1e3;
    r.goal_kind = Row::ratio_at_most;
    r.goal = 0.5;
    put_row(r);
}

}  // namespace

void register_start_up() {
    benchmark::RegisterBenchmark("start_up", BM_StartUp)->Iterations(8)->Unit(benchmark::kMillisecond);
}

}  // namespace bench
