// SPDX-License-Identifier: GPL-3.0-or-later
// Values of the running program that are not part of the realm but that the rules read or save: the order
// amounts and their steps, the news settings, the new-game parameters and the game flags.
#pragma once

#include <cstdint>

#include "common/numbers.h"

namespace kesh {

inline constexpr Quantity kAmountMax = 33554432;

struct NewGameParameters {
    std::int32_t egg_difficulty = 3;
    std::int32_t resource_difficulty = 3;
    std::int32_t enemy_speed = 3;
    std::int32_t enemy_resources = 3;
    // Integer mean of the four, 0..7.
    std::int32_t overall() const {
        return (egg_difficulty + resource_difficulty + enemy_speed + enemy_resources) / 4;
    }
};

struct Session {
    // How many units one click of a command orders, per screen.
    Quantity build_amount = 1;
    Quantity people_amount = 1;
    Quantity army_amount = 1;
    Quantity action_amount = 1;
    // Their multiplier steps: 2, 4, 10 or 100.
    std::int32_t build_step = 2;
    std::int32_t people_step = 2;
    std::int32_t army_step = 2;
    std::int32_t action_step = 2;

    bool show_home_news = true;
    std::int32_t home_news_font = 0;  // 0 small, 1 book
    bool show_action_news = true;
    std::int32_t action_news_font = 0;

    NewGameParameters params;
    bool game_in_progress = false;
    std::int32_t overall_difficulty = 0;
    bool victory_flag = false;
    // The turn just computed ended the game: its news lead to the end-of-game screen.
    bool game_ended_this_turn = false;

    // How many of 100 trial rolls of the mages' chance succeeded at the last recount.
    std::int32_t mage_success_estimate = 0;

    // The last save of the game failed (a full disk, a read-only folder): the player is warned. When
    // only its per-turn copy failed, the savegame itself is safe, and the warning says so. The turn sets
    // both from what its save achieved.
    bool save_failed = false;
    bool copy_failed = false;
};

Session& session();

// Program-start values (tests use it between cases).
void reset_session();

}  // namespace kesh
