// SPDX-License-Identifier: GPL-3.0-or-later
// Counsel: what the next turn will do to the realm if nothing changes, as the player could work it out
// from their own realm and the rules' numbers; never from the enemy's hidden state. It is advice only:
// computing it changes nothing, writes no file and draws nothing from the random generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/numbers.h"

namespace kesh {

// The pieces of counsel, most urgent first: the order in which they are listed.
enum class CounselKind : std::int32_t {
    HOME_THIEVES,  // nobody guards home against fire-raisers, assassins and thieves
    FOOD,          // food will not cover what dragons and army eat
    DRAGON_ROOM,   // dragons without a lair or den
    GOLD,          // gold will not pay the army's wages
    LAND_ARMY,     // no knights or horsemen against the enemy army
    ENEMY_ARMY,    // the army the spies counted could beat the defence
    THICK_FOG,     // the spell that shields the thieves at home is not cast
    FLEET,         // no ships against the enemy fleet
    TOWERS,        // soldiers but no defence towers
    LIGHTHOUSES,   // ships but no lighthouses
    WORKSHOPS,     // more people trained than workshops hold
    MASONS,        // the masons' work is used up for this turn
    COUNT
};
inline constexpr int kCounselKinds = static_cast<int>(CounselKind::COUNT);

// The screen whose buttons answer a piece of counsel.
enum class CounselAnswer : std::int32_t { PEOPLE, BUILDINGS, ARMY, ACTIONS };

struct Counsel {
    CounselKind kind;
    CounselAnswer answer;
    std::string advice;  // one sentence: the danger and where the realm stands
    std::string reason;  // why, with the rules' numbers, and what answers it
};

// How many turns before the end of the peace the counsel starts to speak of the war.
inline constexpr Quantity kWarWarningTurns = 10;
// The war is on, or the peace ends within kWarWarningTurns turn computations.
bool war_is_near();

// What this turn's making and the stock hold against what dragons and army eat next turn.
struct FoodOutlook {
    Quantity need = 0;   // dragons' and army's food
    Quantity stock = 0;  // food in store
    Quantity made = 0;   // at most what the bakers' and the cooks' chains make this turn
    // The stock and the making together fall short of the need.
    bool short_even_with_stock() const;
    // The making alone falls short.
    bool short_of_making() const;
};
FoodOutlook food_outlook();

// The army's wages against the treasury (paid before anything is made) and the goldsmiths' chain.
struct GoldOutlook {
    Quantity wages = 0;
    Quantity stock = 0;
    Quantity made = 0;
    bool short_of_stock() const { return stock < wages; }
    bool short_of_making() const { return made < wages; }
};
GoldOutlook gold_outlook();

// Dragons of stages 1 to 3 beyond the lairs, and of stages 4 to 7 beyond the dens: they die this turn.
struct DragonRoom {
    Quantity young = 0;  // dragons of stages 1 to 3
    Quantity old = 0;    // of stages 4 to 7
    Quantity lairs = 0;
    Quantity dens = 0;
    Quantity homeless() const;
};
DragonRoom dragon_room();

// The enemy's army points as the player's spies counted them in the turn just run (the largest count
// when several spied); -1 when none of them saw it. Read from the turn's news, never from the enemy.
Quantity spied_enemy_army();

// Every piece of counsel that holds now, most urgent first, in the language in use.
std::vector<Counsel> counsel();

}  // namespace kesh
