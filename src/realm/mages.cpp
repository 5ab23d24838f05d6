#include "realm/mages.h"

#include "common/random.h"
#include "realm/realm.h"
#include "realm/session.h"

namespace kesh {

bool mages_roll() {
    double mages = static_cast<double>(realm_people().get(MAGES));
    double population = static_cast<double>(realm_people().population());
    double divisor = f32(20.48) * mages + population;
    // The draw is made even when the chance is void, so the sequence of rolls does not depend on it.
    std::int64_t r = rng_mod(100);
    if (!(divisor > 0.0)) return false;  // neither mages nor people
    double chance = 2048.0 * mages / divisor;
    return static_cast<double>(r) < chance;
}

void recount_mages() {
    std::int32_t successes = 0;
    for (int i = 0; i < 100; ++i)
        if (mages_roll()) ++successes;
    session().mage_success_estimate = successes;
}

}  // namespace kesh
