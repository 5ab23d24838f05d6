// SPDX-License-Identifier: GPL-3.0-or-later
// What the hostile realm does each turn once the peace is over (its four turn steps, which queue its
// deeds against the realm), and how it grows every turn (its three growth steps). Every record made here
// has side 1. Draws are made in a fixed order, so a scripted sequence pins every branch.
#pragma once

namespace kesh {

// Turn steps, in the order the turn driver calls them, before any resolution.
void enemy_thieves_step();
void enemy_army_step();
void enemy_fleet_step();
void enemy_shadows_step();

// Growth steps, in the order the turn driver calls them; each tests the peace itself.
void enemy_people_growth();
void enemy_army_growth();
void enemy_fleet_growth();

}  // namespace kesh
