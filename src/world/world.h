// SPDX-License-Identifier: GPL-3.0-or-later
// World init (once at start-up), new game (every time the player starts one) and the one reset of the
// game state. They sit above the realm, the opponent and the savegame because they set up all three.
#pragma once

namespace kesh {

// Everything process-wide that a game holds back to its program-start values: the session, the realm
// (costs from the loaded rules; the names are kept, as they are typed before any game), the enemy and
// its fleet, the action queues, the saved-state record and the generator's script. World init and every
// test start from here, so a test sees the state the program really starts from.
void reset_game_state();

// Seeds the generator from the calendar time, loads the rules and the clauses, creates the realm.
// 0, or -1 when a file failed (the message is on the standard error stream; nothing is created).
int world_init();

// What start-up does: world init, then the first turn's budgets and the mages' count. 0 or -1.
int start_world();

// Starts a game from the four parameters: the realm, the enemy and the working values are reset and
// game_in_progress is set. The caller enters the game menu.
void new_game();

// Continues the saved game of the current names: the deeds queued and the attack gathered in the game
// left behind are dropped first, since the loaded game never ordered them. The reader's result (0, or
// -1 when there is no readable savegame).
int continue_saved_game();

}  // namespace kesh
