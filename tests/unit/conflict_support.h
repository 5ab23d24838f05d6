// Helpers of the conflict suites: build a record, set a unit row's count and busy, and run one
// resolution on what a test has queued.
#pragma once

#include <cstdint>
#include <vector>

#include "conflict/actions.h"
#include "conflict/resolutions.h"
#include "realm/realm.h"
#include "test_support.h"

namespace kesh::test {

inline kesh_action deed(std::uint32_t side, action_kind kind, Quantity count, Quantity strength,
                        Quantity second = 0) {
    kesh_action a;
    a.side = side;
    a.kind = kind;
    a.count = count;
    a.second_count = second;
    a.strength = strength;
    return a;
}

inline void queue(const kesh_action& a) {
    enqueue_action(a, action_info(a.kind)->queue);
}

inline void set_units(int u, Quantity count, Quantity busy = 0) {
    unit_row row = realm_army().get(u);
    row.count = count;
    row.busy = busy;
    realm_army().set(u, row);
}

// A rules table with another power for one unit type.
inline void set_power(int u, std::int32_t power) {
    unit_row row = realm_army().get(u);
    row.power = power;
    realm_army().set_costs(u, row);
}

// Queues the deeds and runs the resolution of their queue (that of the first deed).
inline news_records resolve(const std::vector<kesh_action>& deeds) {
    for (const kesh_action& a : deeds)
        queue(a);
    news_records out;
    switch (action_info(deeds.front().kind)->queue) {
        case THIEF_QUEUE:
            resolve_thieves(out);
            break;
        case ARMY_QUEUE:
            resolve_army(out);
            break;
        case FLEET_QUEUE:
            resolve_fleet(out);
            break;
        case SHADOW_QUEUE:
            resolve_shadows(out);
            break;
    }
    return out;
}

// Runs all four resolutions in the turn's order.
inline news_records resolve_all() {
    news_records out;
    resolve_thieves(out);
    resolve_army(out);
    resolve_fleet(out);
    resolve_shadows(out);
    return out;
}

using values = std::vector<std::int64_t>;

}  // namespace kesh::test
