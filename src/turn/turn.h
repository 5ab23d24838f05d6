// SPDX-License-Identifier: GPL-3.0-or-later
// One turn computation, run when the player ends the turn.
#pragma once

namespace kesh {

enum class TurnOutcome { ONGOING, VICTORY, DEFEAT };

// Runs the steps of the turn in their order, saves the game and tests for its end; sets
// session().victory_flag on an ended game. The caller switches the screen from the outcome.
TurnOutcome run_turn();

}  // namespace kesh
