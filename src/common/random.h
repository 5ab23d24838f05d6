// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one random generator. The rules assume the range 0..32767 of the classic C generator, which
// this system's rand() does not have, so the game carries its own linear congruential generator. It is
// seeded once at world init; tests seed it or script the draws.
#pragma once

#include <cstdint>
#include <vector>

namespace kesh {

inline constexpr int kRandMax = 32767;

void rng_seed(std::uint32_t seed);

// One draw, 0..32767.
int rng_draw();

// rng_draw() % n; n must be positive (a non-positive n yields 0 and draws nothing).
std::int64_t rng_mod(std::int64_t n);

// Tests: the next draws come from this list, in order, before the generator is used again.
void rng_script(std::vector<int> draws);
// Scripted draws not yet consumed.
std::size_t rng_script_left();
// Number of draws made since the last seed or script (scripted draws included).
std::uint64_t rng_draw_count();

}  // namespace kesh
