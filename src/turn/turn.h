// SPDX-License-Identifier: GPL-3.0-or-later
// One turn computation, run when the player ends the turn.
#pragma once

#include "common/numbers.h"

namespace kesh {

// The initial peace ends for good in the turn computation that brings the counter to this turn: the
// enemy's first deeds are queued and resolved in it.
inline constexpr Quantity kPeaceEndsAtTurn = 65;

// How many more turn computations the initial peace lasts while the counter stands at `turn`, the one
// about to run included (0: it ends in the next one).
constexpr Quantity peace_turns_left(Quantity turn) {
    // Saturated: a damaged savegame may hold any turn number.
    return turn < kPeaceEndsAtTurn - 1 ? sat_sub(kPeaceEndsAtTurn - 1, turn) : 0;
}

enum class TurnOutcome { ONGOING, VICTORY, DEFEAT };

// Runs the steps of the turn in their order, saves the game and tests for its end; sets
// session().victory_flag on an ended game. The caller switches the screen from the outcome.
TurnOutcome run_turn();

}  // namespace kesh
