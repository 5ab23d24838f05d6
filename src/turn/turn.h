// SPDX-License-Identifier: GPL-3.0-or-later
// One turn computation, run when the player ends the turn.
#pragma once

#include <limits>

#include "common/numbers.h"

namespace kesh {

// The initial peace ends for good in the turn computation that brings the counter to this turn: the
// enemy's first deeds are queued and resolved in it.
inline constexpr Quantity kPeaceEndsAtTurn = 65;

// How many more turn computations the initial peace lasts while the counter stands at `turn`, the one
// about to run included (0: it ends in the next one).
// A savegame may hold any turn: far below the peace's end the count stops at the largest quantity
// instead of overflowing.
constexpr Quantity peace_turns_left(Quantity turn) {
    if (turn >= kPeaceEndsAtTurn - 1) return 0;
    if (turn < kPeaceEndsAtTurn - 1 - std::numeric_limits<Quantity>::max())
        return std::numeric_limits<Quantity>::max();
    return kPeaceEndsAtTurn - 1 - turn;
}
static_assert(peace_turns_left(std::numeric_limits<Quantity>::min()) == std::numeric_limits<Quantity>::max());
static_assert(peace_turns_left(kPeaceEndsAtTurn - 1 - std::numeric_limits<Quantity>::max()) ==
              std::numeric_limits<Quantity>::max());
static_assert(peace_turns_left(1) == 63 && peace_turns_left(64) == 0);

enum class TurnOutcome { ONGOING, VICTORY, DEFEAT };

// Runs the steps of the turn in their order, saves the game and tests for its end; sets
// session().victory_flag on an ended game. The caller switches the screen from the outcome.
TurnOutcome run_turn();

}  // namespace kesh
