// SPDX-License-Identifier: GPL-3.0-or-later
#include "realm/mages.h"

#include "common/random.h"
#include "realm/realm.h"
#include "realm/session.h"

namespace kesh {

namespace {

// One draw against the mages' share of the people.
bool roll(double mages, double population) {
    double divisor = f32(20.48) * mages + population;
    // The draw is made even when the chance is void, so the sequence of rolls does not depend on it.
    std::int64_t r = rng_mod(100);
    if (!(divisor > 0.0)) return false;  // neither mages nor people
    double chance = 2048.0 * mages / divisor;
    return static_cast<double>(r) < chance;
}

double mages_count() {
    return static_cast<double>(realm_people().get(MAGES));
}
double population() {
    return static_cast<double>(realm_people().population());
}

}  // namespace

bool mages_roll() {
    return roll(mages_count(), population());
}

void recount_mages() {
    // The people stay the same through the hundred rolls: counted once.
    const double mages = mages_count();
    const double people = population();
    std::int32_t successes = 0;
    for (int i = 0; i < 100; ++i)
        if (roll(mages, people)) ++successes;
    session().mage_success_estimate = successes;
}

}  // namespace kesh
