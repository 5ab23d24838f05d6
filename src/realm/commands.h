// SPDX-License-Identifier: GPL-3.0-or-later
// The player's commands for people, buildings and the army. Each returns 0 when carried out, or -1 when
// it cannot be paid, and then nothing has changed. Beside each command stands the check that it makes
// and that its button asks before it is offered, so a button never leads to a refusal (a refused click
// would end the program).
#pragma once

#include "common/numbers.h"
#include "realm/realm.h"

namespace kesh {

// What a command lacks: the first of its costs that the realm cannot pay, with what that cost comes to
// and what the realm has of it. The checks below are `lack == NOTHING`, so a button that says why it is
// hidden says what the command itself would refuse.
enum class Lack : std::int32_t {
    NOTHING,
    NOT_OFFERED,  // no such command (a profession, building or unit out of range, a negative amount)
    UNEMPLOYED,
    WORKSHOP_PLACES,
    STONE,
    WOOD,
    MASONS_WORK,
    WEAPONS,
    GOLD,
    NO_CASTLE,      // training places come from castles, and there is none
    CASTLE_PLACES,  // the castles' training places of this turn are used up
    SHIPYARDS,      // no port with shipwrights free to lay down a ship
    MAGIC,
    CAST_ALREADY,  // the spell already holds this turn
    FREE_THIEVES,  // thieves not yet sent this turn
    FREE_SHIPS,
    FREE_KNIGHTS,  // knights neither sent nor in the attack being put together
    FREE_CAVALRY,
    ISLAND_HELD,  // a conquest of an island the realm holds
    COUNT
};
struct Shortfall {
    Lack lack = Lack::NOTHING;
    Quantity need = 0;
    Quantity have = 0;
};

// Workshop places not yet taken: workshops standing less the employed (negative when overfilled).
Quantity free_workshops();

// n unemployed into the profession; workshop places are not looked at.
bool can_assign(Profession profession, Quantity n);
int assign_people(Profession profession, Quantity n);
// What the people screen offers: the assignment, and as many free workshop places as people trained.
bool can_train(Profession profession, Quantity n);
Shortfall train_shortfall(Profession profession, Quantity n);

// As many unemployed as the free workshops take; never refused, and the check tells whether anybody
// would move.
bool can_fill_workshops(Profession profession);
int fill_workshops(Profession profession);

// n buildings of the type; the castle rises one level whatever n.
bool can_build(BuildingType type, Quantity n);
Shortfall build_shortfall(BuildingType type, Quantity n);
int build(BuildingType type, Quantity n);

// As many as stocks and masons allow (n when the type costs nothing at all); never refused, and the
// check tells whether at least one would be built.
bool can_build_max(BuildingType type);
int build_max(BuildingType type, Quantity n);

// n units of types 0..3 (shadows are never recruited).
bool can_recruit(UnitType unit, Quantity n);
Shortfall recruit_shortfall(UnitType unit, Quantity n);
int recruit(UnitType unit, Quantity n);

// As many as stocks and the unit's budget allow (n when the unit costs nothing at all); never refused,
// and the check tells whether at least one would be recruited.
bool can_recruit_max(UnitType unit);
int recruit_max(UnitType unit, Quantity n);

int toggle_dragon_growth();

}  // namespace kesh
