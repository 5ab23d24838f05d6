// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: every picture and font loaded as the game loads them, against the bare single-threaded
// decoding of the same picture files; on every processor this process may use, on four, and on one
// (there against the pictures prepared one by one with SDL's own conversions, as the game once did),
// the four and the one being those least busy when the row starts.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/files.h"
#include "record.h"
#include "shell/app.h"
#include "shell/assets.h"
#include "shell/pictures.h"
#include "startup.h"
#include "table.h"

namespace bench {

std::vector<picture_file> loaded_pictures() {
    kesh::Assets scratch;
    std::vector<picture_file> out;
    for (const kesh::picture_entry& e : kesh::loading_order(scratch))
        out.push_back({kesh::data_path("graphics", e.file), e.alpha});
    return out;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double decode_floor(const std::vector<picture_file>& files) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const picture_file& f : files)
        if (SDL_Surface* s = IMG_Load(f.path.c_str())) SDL_FreeSurface(s);
    return seconds_since(t0);
}

on_processors::on_processors(int count) {
    CPU_ZERO(&before);
    if (count <= 0 || sched_getaffinity(0, sizeof before, &before) != 0) return;
    cpu_set_t fewer = quietest_processors(before, count);
    ok = CPU_COUNT(&fewer) == count && sched_setaffinity(0, sizeof fewer, &fewer) == 0;
}

on_processors::~on_processors() {
    if (ok) sched_setaffinity(0, sizeof before, &before);
}

namespace {

cpu_set_t first_processors(const cpu_set_t& of, int count) {
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    for (int c = 0, n = 0; c < CPU_SETSIZE && n < count; ++c) {
        if (CPU_ISSET(c, &of)) {
            CPU_SET(c, &fewer);
            ++n;
        }
    }
    return fewer;
}

}  // namespace

// The `count` processors of `all` that were least busy over a short look (/proc/stat), so that a row
// pinned to a few processors measures the programs rather than whatever else runs on the machine's
// first ones (other benches pin there too); the first ones when that cannot be read.
cpu_set_t quietest_processors(const cpu_set_t& all, int count) {
    auto busy_times = [] {
        std::vector<std::pair<long long, long long>> out(CPU_SETSIZE, {0, 0});  // busy, total
        std::ifstream in("/proc/stat");
        std::string line;
        while (std::getline(in, line)) {
            int cpu = -1;
            long long v[8] = {};
            if (std::sscanf(line.c_str(), "cpu%d %lld %lld %lld %lld %lld %lld %lld %lld", &cpu, &v[0], &v[1],
                            &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) != 9 ||
                cpu < 0 || cpu >= CPU_SETSIZE)
                continue;
            long long total = 0;
            for (long long x : v)
                total += x;
            out[cpu] = {total - v[3] - v[4], total};  // less idle and iowait
        }
        return out;
    };
    const auto before = busy_times();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto after = busy_times();
    std::vector<std::pair<long long, int>> by_busy;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (!CPU_ISSET(c, &all)) continue;
        if (after[c].second == before[c].second) return first_processors(all, count);
        by_busy.emplace_back(after[c].first - before[c].first, c);
    }
    std::stable_sort(by_busy.begin(), by_busy.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    cpu_set_t out;
    CPU_ZERO(&out);
    for (int i = 0; i < count && i < static_cast<int>(by_busy.size()); ++i)
        CPU_SET(by_busy[i].second, &out);
    return out;
}

namespace {

// One by one, converted by SDL and encoded against the window at once.
double one_by_one(const std::vector<picture_file>& files) {
    SDL_Surface* screen = kesh::assets().screen;
    std::vector<SDL_Surface*> kept;
    const auto t0 = std::chrono::steady_clock::now();
    for (const picture_file& f : files) {
        SDL_Surface* s = IMG_Load(f.path.c_str());
        if (!s) continue;
        SDL_Surface* c = f.alpha ? SDL_DisplayFormatAlpha(s) : SDL_DisplayFormat(s);
        SDL_FreeSurface(s);
        if (!c) continue;
        if (f.alpha) {
            SDL_SetAlpha(c, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
            SDL_Rect part{0, 0, 1, 1};
            SDL_Rect at{0, 0, 0, 0};
            SDL_BlitSurface(c, &part, screen, &at);
        }
        kept.push_back(c);
    }
    const double t = seconds_since(t0);
    for (SDL_Surface* c : kept)
        SDL_FreeSurface(c);
    return t;
}

// load_assets as the game calls it; the game's own pictures and fonts stay loaded around it.
double game_load() {
    const kesh::Assets kept = kesh::assets();
    start_collecting();  // the fonts
    const auto t0 = std::chrono::steady_clock::now();
    const int result = kesh::load_assets(false);
    const double t = seconds_since(t0);
    release_collected();
    for (const kesh::picture_entry& e : kesh::loading_order(kesh::assets())) {
        if (*e.slot) SDL_FreeSurface(*e.slot);
    }
    kesh::assets() = kept;
    return result < 0 ? 0 : t;
}

void BM_StartUp(benchmark::State& state) {
    static const std::vector<picture_file> files = loaded_pictures();
    const int count = static_cast<int>(state.range(0));  // 0: all
    const on_processors limit(count);
    if (count > 0 && !limit.ok) {
        state.SkipWithError("not that many processors");
        return;
    }
    double kesh = 0, floor = 0;
    for (auto _ : state) {
        kesh += game_load();
        floor += count == 1 ? one_by_one(files) : decode_floor(files);
    }
    const double n = static_cast<double>(state.iterations());
    Row r;
    r.unit = "ms";
    r.kesh = kesh / n * 1e3;
    r.floor = floor / n * 1e3;
    r.goal_kind = Row::ratio_at_most;
    if (count == 1) {
        r.measure = "start-up on 1 processor (floor: one by one)";
        r.goal = 1.0;
    } else {
        r.measure =
            "start-up on " + std::to_string(count ? count : kesh::usable_processors()) + " processors";
        r.goal = 0.5;
        if (count == 0) r.goal_kind = Row::report;
    }
    put_row(r);
}

}  // namespace

void register_start_up() {
    for (int count : {0, 4, 1}) {
        if (count > kesh::usable_processors()) continue;
        benchmark::RegisterBenchmark("start_up", BM_StartUp)
            ->Arg(count)
            ->Iterations(8)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
