// A redraw of the game menu (its picture, the building covers, the goods and their numbers) in the window
// enlarged 2 and 3 times, against the same redraw in the plain window measured in the same run. The
// counter "vs_scale1" is the ratio (enlarged redraw / plain redraw); the enlargement should add at most
// one plain redraw's time, a ratio of 2.
//
// Run from inside the staged tree (make bench does), under SDL_VIDEODRIVER=dummy.

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "realm/realm.h"
#include "shell/app.h"
#include "shell/display.h"
#include "shell/input.h"
#include "world/world.h"

namespace {

double timed_redraw() {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(kesh::draw_current_screen());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_RedrawPlain(benchmark::State& state) {
    kesh::set_display({1, false});
    for (auto _ : state)
        benchmark::DoNotOptimize(kesh::draw_current_screen());
}
BENCHMARK(BM_RedrawPlain)->Unit(benchmark::kMillisecond);

// Each iteration times both redraws, so the ratio compares like with like (same caches, same run).
void BM_RedrawEnlarged(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    double enlarged = 0, plain = 0;
    for (auto _ : state) {
        // A new mode's first redraw touches fresh window memory: one untimed redraw after each switch.
        state.PauseTiming();
        kesh::set_display({1, false});
        kesh::draw_current_screen();
        plain += timed_redraw();
        kesh::set_display({factor, false});
        kesh::draw_current_screen();
        state.ResumeTiming();
        enlarged += timed_redraw();
    }
    kesh::set_display({1, false});
    state.counters["vs_scale1"] = plain > 0 ? enlarged / plain : 0;
}
BENCHMARK(BM_RedrawEnlarged)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The enlargement alone: one flip of the picture already drawn.
void BM_FlipEnlarged(benchmark::State& state) {
    kesh::set_display({static_cast<int>(state.range(0)), false});
    kesh::draw_current_screen();
    for (auto _ : state)
        kesh::flip_screen();
    kesh::set_display({1, false});
}
BENCHMARK(BM_FlipEnlarged)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Depth 32, as the screen tests: depth 0 gives an 8-bit palette under the dummy driver.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0 || !kesh::open_window(32)) {
        std::fprintf(stderr, "bench_scaled_redraw: no video: %s\n", SDL_GetError());
        return 1;
    }
    if (kesh::load_assets(false) < 0 || kesh::world_init() != 0) {
        std::fprintf(
            stderr,
            "bench_scaled_redraw: the pictures, fonts or rules do not load (run it inside the tree)\n");
        return 1;
    }
    kesh::realm().player_name.set("Bench");
    kesh::realm().realm_name.set("Kraj");
    kesh::new_game();
    kesh::enter_screen(kesh::GAME_MENU);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
