// World init (once at start-up) and new game (every time the player starts one).
#pragma once

namespace kesh {

// Seeds the generator from the calendar time, loads the rules and the clauses, creates the realm.
// 0, or -1 when a file failed (the message is on the standard error stream).
int world_init();

// Starts a game from the four parameters: the realm, the enemy and the working values are reset and
// game_in_progress is set. The caller enters the game menu.
void new_game();

// The refill of the three turn budgets that the end of every turn does.
void refill_budgets();

}  // namespace kesh
