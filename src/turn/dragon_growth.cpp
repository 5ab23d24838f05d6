// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <limits>

#include "common/random.h"
#include "realm/realm.h"
#include "turn/economy.h"

namespace kesh {

bool dragon_growth() {
    Realm& r = realm();
    Dragons& d = r.dragons;
    // The end-of-game test wants to know whether a DRAK stood before anything grew this turn.
    r.dragon_matured = d.highest_stage() == kDragonStages - 1;

    const Quantity mages = r.people.get(MAGES);
    const Quantity population = r.people.population();
    if (mages == 0 || !r.dragon_growth_enabled || r.peace) return false;

    const double mage_share =
        population > 0 ? static_cast<double>(mages) / static_cast<double>(population) : 0.0;
    bool grew = false;
    // From the top down, so that a dragon that has just grown is not tried again this turn. The count is
    // re-read before every try: once some have grown, the stage gets fewer tries.
    for (int s = kDragonStages - 2; s >= 0; --s) {
        const double threshold = (8 - s) * 10000.0 / 256.0 * (mage_share + 1.0);
        for (std::int32_t i = 0; i < d.get(s); ++i) {
            const auto roll = static_cast<double>(rng_mod(10000));
            if (threshold > roll && d.get(s + 1) < std::numeric_limits<std::int32_t>::max()) {
                d.set(s, d.get(s) - 1);
                d.set(s + 1, d.get(s + 1) + 1);
                grew = true;
            }
        }
    }
    return grew;
}

}  // namespace kesh
