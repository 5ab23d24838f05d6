// SPDX-License-Identifier: GPL-3.0-or-later
// The four resolutions of the end of the turn. Each empties its own queue front to back, changes the
// realm and the enemy, and appends one news record per resolved action to out. The unit rows it needs are
// copied before the first record and written back (count and busy) after the last, also when the queue
// was empty, which frees the units committed this turn.
#pragma once

#include <cstdint>

#include "common/numbers.h"
#include "conflict/actions.h"

namespace kesh {

// Thieves and spies (queue 0).
void resolve_thieves(news_records& out);
// Army attacks (queue 1).
void resolve_army(news_records& out);
// The strength with which the realm's knights and horsemen not away on attacks meet an enemy attack:
// their power, strengthened by the towers, the morale and the holy banner. An attack stronger than it wins.
Quantity land_defence(Quantity knights, std::int32_t knight_power, Quantity cavalry,
                      std::int32_t cavalry_power);
// Naval battles, the islands, coastal raids and blockades (queue 2).
void resolve_fleet(news_records& out);
// The enemy's shadows (queue 3).
void resolve_shadows(news_records& out);

}  // namespace kesh
