// SPDX-License-Identifier: GPL-3.0-or-later
// A redraw of the game menu (its picture, the building covers, the goods and their numbers) in the window
// enlarged 2 and 3 times, against the same redraw in the plain window measured in the same run: the
// enlargement should add at most one plain redraw's time, a ratio of 2. A redraw enlarges only the rows
// that changed; how long it takes when every row changes (the game menu and the people in turn) is
// reported beside it.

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

// The screen to draw next: the game menu again, or in turn with the people.
bool g_alternate = false;

void next_screen() {
    if (g_alternate)
        kesh::enter_screen(kesh::input().current_screen == kesh::GAME_MENU ? kesh::PEOPLE : kesh::GAME_MENU);
}

// A new mode's first redraws touch fresh window memory, and a picture's runs are encoded anew for the
// surface it is drawn into: untimed redraws of each screen after every switch.
void settle(int factor) {
    kesh::set_display({factor, false});
    for (int i = 0; i < (g_alternate ? 2 : 1); ++i) {
        next_screen();
        kesh::draw_current_screen();
    }
}

double timed_redraw() {
    next_screen();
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
    g_alternate = state.range(1) != 0;
    on_game_menu();
    double enlarged = 0, plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settle(1);
        plain += timed_redraw();
        settle(factor);
        state.ResumeTiming();
        enlarged += timed_redraw();
    }
    kesh::set_display({1, false});
    const double n = static_cast<double>(state.iterations());
    if (n <= 0) return;
    if (g_alternate)
        bench::put_row({"redraw enlarged x" + std::to_string(factor) + ", every row changed", "us",
                        enlarged / n * 1e6, plain / n * 1e6, bench::Row::report, 0});
    else
        bench::put_row({"redraw enlarged x" + std::to_string(factor) + " (game menu)", "us",
                        enlarged / n * 1e6, plain / n * 1e6, bench::Row::ratio_at_most, 2.0});
}

}  // namespace

namespace bench {

void register_scaled() {
    // Each iteration switches the mode twice, untimed and far longer than the redraws it times.
    benchmark::RegisterBenchmark("redraw_enlarged", BM_RedrawEnlarged)
        ->ArgsProduct({{2, 3}, {0, 1}})
        ->Iterations(80);
}

}  // namespace bench
