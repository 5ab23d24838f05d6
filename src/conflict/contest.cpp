// SPDX-License-Identifier: GPL-3.0-or-later
#include "conflict/contest.h"

#include "common/random.h"

namespace kesh {

// Turns two opposing strengths into units lost. contest_split divides a total strength loss
// between the sides, units_hit converts a side's part into units, and apply_group_losses takes
// those units from the player's row and the enemy's group.
contest_losses contest_split(Quantity a, Quantity b, double rate) {
    contest_losses l;
    const double sum = to_d(a) + to_d(b);
    l.total = trunc_i64(sum * rate);
    // With a = 300, b = 100 and rate 0.25 the total is 100, the defender loses 75 and the attacker
    // 25.
    l.defender = trunc_i64(quotient(to_d(l.total), sum) * to_d(a));
    // Taken as the remainder, so truncation never makes the two parts differ from the total.
    l.attacker = sat_sub(l.total, l.defender);
    return l;
}

bool chance_roll(std::int64_t c) {
    return rng_mod(100) < c;
}

double units_hit(Quantity s, Quantity g, Quantity n) {
    // 50 units with strength 200 are worth 4 each, so a loss of 10 costs 2.5 units.
    return quotient(to_d(s), quotient(to_d(g), to_d(n)));
}

Quantity units_lost(double x, Quantity n) {
    if (x > to_d(n)) return n;
    return trunc_i64(x);
}

Quantity counter_after(Quantity counter, double x) {
    // 10 less 2.5 leaves 7, where units_lost would take only 2.
    return trunc_i64(to_d(counter) - x);
}

group_losses apply_group_losses(const kesh_action& act, bool enemy_acts, Quantity a, Quantity b,
                                const contest_losses& l, unit_row& mine, const enemy_group& theirs) {
    group_losses out;
    const Quantity cnt = act.count;
    if (!enemy_acts) {
        const Quantity before = mine.count;
        const double x = units_hit(l.attacker, a, cnt);
        if (x > to_d(cnt)) {
            mine.count = sat_sub(mine.count, cnt);
            // The attackers are counted in both count and busy, so the fallen leave both.
            mine.busy = sat_sub(mine.busy, cnt);
        } else {
            mine.count = counter_after(mine.count, x);
            mine.busy = counter_after(mine.busy, x);
        }
        out.attacker = sat_sub(before, mine.count);

        const Quantity av = sat_sub(theirs.total(), theirs.committed());
        if (av != 0) {
            const Quantity old = theirs.total();
            const double y = units_hit(l.defender, b, av);
            // Only the free units defended, so the committed ones outlast even a total loss.
            if (y > to_d(av))
                theirs.set_total(theirs.committed());
            else
                theirs.set_total(sat_sub(old, trunc_i64(y)));
            out.defender = sat_sub(old, theirs.total());
        }
    } else {
        const Quantity av = sat_sub(mine.count, mine.busy);
        if (av != 0) {
            const Quantity before = mine.count;
            const double y = units_hit(l.defender, b, av);
            mine.count = y > to_d(av) ? mine.busy : counter_after(mine.count, y);
            out.defender = sat_sub(before, mine.count);
        }
        // Both values are read before any setter runs, because lowering the total can already cut
        // the committed part.
        const Quantity old = theirs.total(), old_committed = theirs.committed();
        const Quantity lost = units_lost(units_hit(l.attacker, a, cnt), cnt);
        theirs.set_total(sat_sub(old, lost));
        theirs.set_committed(sat_sub(old_committed, lost));
        out.attacker = sat_sub(old, theirs.total());
    }
    return out;
}

}  // namespace kesh
