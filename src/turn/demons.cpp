// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/random.h"
#include "realm/realm.h"
#include "turn/economy.h"

namespace kesh {

namespace {

// x much smaller than y: the demons strike with a chance of about 1 - x / y. Only damaged head counts
// give a y that is not positive; they wake nothing.
bool demons_wake(Quantity x, Quantity y) {
    if (y <= 0) return false;
    const auto r = static_cast<double>(rng_mod(10000));
    return static_cast<double>(x) * 10000.0 / static_cast<double>(y) <= r;
}

// The food is gone and the named group loses half.
void strike(Profession group) {
    People& p = realm_people();
    realm_goods().set(FOOD, 0);
    p.set(group, p.get(group) - p.get(group) / 2);
}

}  // namespace

bool demons_of_the_earth() {
    People& p = realm_people();
    bool struck = false;
    auto farmers = [&] { return p.get(FARMERS); };
    auto fishermen = [&] { return p.get(FISHERMEN); };
    auto hunters = [&] { return p.get(HUNTERS); };

    if (fishermen() < sat_sub(farmers(), 16) && demons_wake(fishermen(), farmers())) {
        strike(FARMERS);
        struck = true;
    }
    if (fishermen() < sat_sub(hunters(), 16) && demons_wake(fishermen(), hunters())) {
        strike(HUNTERS);
        struck = true;
    }
    bool woke = false;
    if (farmers() > sat_add(hunters(), 32)) {
        woke = demons_wake(hunters(), farmers());
    } else if (hunters() > sat_add(farmers(), 32)) {
        woke = demons_wake(farmers(), hunters());
    }
    if (woke) {
        strike(farmers() > hunters() ? FARMERS : HUNTERS);
        struck = true;
    }
    return struck;
}

}  // namespace kesh
