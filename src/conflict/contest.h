// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every resolution shares: the split of a contest's losses between the two sides, the chance
// roll, and how a loss of strength becomes units lost.
#pragma once

#include <cstdint>

#include "common/numbers.h"
#include "conflict/actions.h"
#include "realm/realm.h"

namespace kesh {

// a / b in double, 0 when b is 0: a group without units or without strength loses nothing.
constexpr double quotient(double a, double b) {
    return b == 0.0 ? 0.0 : a / b;
}

constexpr double to_d(std::int64_t v) {
    return static_cast<double>(v);
}

struct contest_losses {
    Quantity total = 0;     // L = trunc((A + B) * rate)
    Quantity defender = 0;  // DL = trunc(L / (A + B) * A): each side loses by the other's strength
    Quantity attacker = 0;  // AL = L - DL
};

// The losses of a contest between attack A and defence B at the kind's loss rate.
contest_losses contest_split(Quantity a, Quantity b, double rate);

// Draws once: whether rand() % 100 falls below the chance c (a whole percentage, any value).
bool chance_roll(std::int64_t c);

// x = S / (G / N): the units a strength loss S costs a group of N units that fought with strength G.
double units_hit(Quantity s, Quantity g, Quantity n);

// The enemy's groups and the player's army lose trunc(x) units, or all n when x exceeds the group.
Quantity units_lost(double x, Quantity n);

// The player's thieves and ships: trunc(counter - x), so a fraction of a unit costs a whole one.
Quantity counter_after(Quantity counter, double x);

// One of the enemy's groups with its committed part (its thieves, its ships), read and written through
// the enemy's clamping setters.
struct enemy_group {
    Quantity (*total)();
    Quantity (*committed)();
    void (*set_total)(Quantity);
    void (*set_committed)(Quantity);
};

struct group_losses {
    Quantity attacker = 0;
    Quantity defender = 0;
};

// Thieves against thieves, ships against ships: the contest's losses applied to the player's row and the
// enemy's group, attacker first. The attackers' count is the record's; the defenders are the free ones.
group_losses apply_group_losses(const kesh_action& act, bool enemy_acts, Quantity a, Quantity b,
                                const contest_losses& l, unit_row& mine, const enemy_group& theirs);

}  // namespace kesh
