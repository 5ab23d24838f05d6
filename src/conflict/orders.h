// SPDX-License-Identifier: GPL-3.0-or-later
// The player's orders behind the actions screen: thieves and ships sent on their errands, the four
// spells, and the army attack put together from knights and heavy cavalry. Every command has its check
// beside it, and the screen offers a button exactly when that check holds, so a command the screen calls
// never fails. Commands return 0 when carried out and -1 when refused; a refused command changes nothing.
#pragma once

#include <cstdint>

#include "common/numbers.h"
#include "conflict/actions.h"
#include "realm/commands.h"
#include "realm/realm.h"

namespace kesh {

// Thieves (SPY_ARM, SPY_RES, THI_RES, THI_ARM) and ships (SHI_DAM and the four conquests).

// The unit row that carries orders of kind k; -1 for a kind the player cannot order.
int order_unit(action_kind k);
// Units of the row not yet sent this turn: count - busy.
Quantity free_units(UnitType u);

// n free units of the kind's row, n at least 1, and for a conquest an island the realm does not hold.
bool can_send_units(action_kind k, Quantity n);
// What sending n units lacks: free units, or an island not yet held.
Shortfall send_shortfall(action_kind k, Quantity n);
// Raises the row's busy by n and queues one record of strength n (x 1.16 under fog or good wind).
int send_units(action_kind k, Quantity n);
bool can_send_all_units(action_kind k);
int send_all_units(action_kind k);

// Spells 0 fog, 1 holy banner, 2 good wind, 3 candlelight.

// trunc(0.08 x the units the spell strengthens), at least 1; busy units count.
Quantity spell_cost(int s);
// The cost is within the magic stock and the spell has not been cast this turn.
bool can_cast(int s);
// What casting lacks: the magic for its cost, or nothing because it already holds this turn.
Shortfall cast_shortfall(int s);
// Pays the cost; the spell takes effect only when the mages' roll succeeds (a failed roll still
// returns 0, the magic spent).
int cast_spell(int s);
// The last spell cast since the actions screen was entered, for telling the player that it failed.
struct cast_report {
    int spell = -1;  // -1: none
    bool took = false;
    Quantity cost = 0;
};
const cast_report& last_cast();

// The army attack being put together; not saved.
struct pending_army {
    Quantity knights = 0;
    Quantity heavy_cavalry = 0;
};
const pending_army& pending_attack();
// Also part of the reset of the game state; the actions screen clears it when it is entered. The last
// cast's report goes with it.
void clear_pending_attack();

// Knights or heavy cavalry not yet sent and not yet in the pending attack.
Quantity free_for_attack(UnitType u);
bool can_add_pending(UnitType u, Quantity n);
Shortfall pending_shortfall(UnitType u, Quantity n);
int add_pending(UnitType u, Quantity n);
// Adds every unit still free for the attack (none when there is none); refused only for a unit type
// that does not fight on land.
int add_all_pending(UnitType u);
// Knights' power x pending knights + heavy cavalry's power x pending heavy cavalry, before spells and
// morale.
Quantity pending_attack_strength();

// The pending units are all still free (an empty attack is accepted: it fails without a contest).
bool can_send_attack();
// Queues the pending attack as one ARM record, raises both rows' busy and clears the pending attack.
int send_attack();

}  // namespace kesh
