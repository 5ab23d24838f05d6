// SPDX-License-Identifier: GPL-3.0-or-later
// The economic steps of a turn. Each is run once per turn by the turn driver, in the driver's order; the
// steps that report to the home report return their flag and leave the writing to the driver, so that
// the steps can be run on their own.
#pragma once

#include "common/numbers.h"

namespace kesh {

// Raw production, then the two processing stages, so that a balanced chain delivers in one turn.
void raw_production();
void first_processing();
void second_processing();

// Wages in gold before anything is produced; true when soldiers deserted.
bool army_wages();
// Dragons eat stage by stage from the top and must find a lair or a den; true when any died.
bool dragons_food_and_room();
// The army eats after the dragons; true when soldiers starved.
bool army_food();

// Population follows the houses, the employed follow the workshops.
void housing();
void workshops();
inline void housing_and_workshops() {
    housing();
    workshops();
}
// Housing capacity of h houses (at least 1).
double housing_capacity(Quantity houses);

// Lopsided food gathering may wake the demons; true when they struck.
bool demons_of_the_earth();

// Records whether a DRAK stood before growing, then lets dragons grow; true when any grew.
bool dragon_growth();

}  // namespace kesh
