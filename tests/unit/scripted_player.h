// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted player that plays a whole game through the player's own commands and the turn computation,
// for checking that the rules values give a war that can be won and lost. It runs in the current working
// directory (every turn writes the savegame and the news), with the rules already loaded.
// It changes the game only through the player's commands; it reads the enemy's numbers directly, as a
// player who spied every turn would know them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "common/numbers.h"
#include "realm/session.h"
#include "turn/turn.h"

namespace kesh {
namespace test {

enum class Strategy {
    // Builds up, keeps thieves, heavy cavalry, towers, ships and lighthouses at home, fights at sea
    // every turn after the peace, attacks when stronger, takes islands, casts spells and breeds dragons.
    DEFEND,
    // The same economy and dragons, and no defence at all.
    NEGLECT,
};

struct ScriptedGame {
    TurnOutcome outcome = TurnOutcome::ONGOING;  // ONGOING: the turn cap was reached
    Quantity turn = 0;                           // the turn at which the game ended
    int highest_stage = -1;                      // the oldest dragon ever seen
    Quantity peak_population = 0;
};

// A new game from the parameters with the generator seeded, played until it ends or the turn cap; with a
// trace stream, one line of the realm and the enemy after every turn.
// `each_turn`, when given, runs after the player's orders and before each turn computation.
ScriptedGame play_scripted_game(Strategy strategy, const NewGameParameters& params, std::uint32_t seed,
                                Quantity turn_cap = 2000, std::FILE* trace = nullptr,
                                const std::function<void()>& each_turn = {});

}  // namespace test
}  // namespace kesh
