// A redraw of the game menu (its picture, the building covers, the goods and their numbers) in the window
// enlarged 2 and 3 times, against the same redraw in the plain window measured in the same run: the
// enlargement should add at most one plain redraw's time, a ratio of 2.

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "realm/realm.h"
#include "shell/display.h"
#include "shell/input.h"
#include "table.h"
#include "world/world.h"

namespace {

double timed_redraw() {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(kesh::draw_current_screen());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void on_game_menu() {
    kesh::realm().player_name.set("Bench");
    kesh::realm().realm_name.set("Kraj");
    kesh::new_game();
    kesh::enter_screen(kesh::GAME_MENU);
}

// Each iteration times both redraws, so the ratio compares like with like (same caches, same run).
void BM_RedrawEnlarged(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    on_game_menu();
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
    const double n = static_cast<double>(state.iterations());
    if (n > 0)
        bench::put_row({"redraw enlarged x" + std::to_string(factor) + " (game menu)", "us",
                        enlarged / n * 1e6, plain / n * 1e6, bench::Row::ratio_at_most, 2.0});
}

}  // namespace

namespace bench {

void register_scaled() {
    benchmark::RegisterBenchmark("redraw_enlarged", BM_RedrawEnlarged)->Arg(2)->Arg(3);
}

}  // namespace bench
