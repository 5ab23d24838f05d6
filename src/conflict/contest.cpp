#include "conflict/contest.h"

#include "common/random.h"

namespace kesh {

contest_losses contest_split(Quantity a, Quantity b, double rate) {
    contest_losses l;
    const double sum = to_d(a) + to_d(b);
    l.total = trunc_i64(sum * rate);
    l.defender = trunc_i64(quotient(to_d(l.total), sum) * to_d(a));
    l.attacker = sat_sub(l.total, l.defender);
    return l;
}

bool chance_roll(std::int64_t c) {
    return rng_mod(100) < c;
}

double units_hit(Quantity s, Quantity g, Quantity n) {
    return quotient(to_d(s), quotient(to_d(g), to_d(n)));
}

Quantity units_lost(double x, Quantity n) {
    if (x > to_d(n)) return n;
    return trunc_i64(x);
}

Quantity counter_after(Quantity counter, double x) {
    return trunc_i64(to_d(counter) - x);
}

}  // namespace kesh
