// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/random.h"

#include <deque>

namespace kesh {

namespace {
// Serves draws from a scripted queue while it lasts, then from one shared linear congruential
// state.
std::uint32_t g_state = 1;
std::deque<int> g_script;
std::uint64_t g_draws = 0;
}  // namespace

void rng_seed(std::uint32_t seed) {
    g_state = seed;
    g_script.clear();
    g_draws = 0;
}

int rng_draw() {
    ++g_draws;
    if (!g_script.empty()) {
        int v = g_script.front();
        g_script.pop_front();
        return v;
    }
    // Unsigned overflow wraps modulo 2^32; bits 16 to 30 become the draw, so state 1 gives 16838.
    g_state = g_state * 1103515245u + 12345u;
    return static_cast<int>((g_state / 65536u) % 32768u);
}

std::int64_t rng_mod(std::int64_t n) {
    if (n <= 0) return 0;
    return rng_draw() % n;
}

void rng_script(std::vector<int> draws) {
    // Leaves g_state alone, so the generator later resumes where it stopped.
    g_script.assign(draws.begin(), draws.end());
    g_draws = 0;
}

std::size_t rng_script_left() { return g_script.size(); }

std::uint64_t rng_draw_count() { return g_draws; }

}  // namespace kesh
