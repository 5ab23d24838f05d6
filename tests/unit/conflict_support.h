// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the conflict suites: build a record, set a unit row's count and busy, and run one
// resolution on what a test has queued.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/random.h"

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

inline void set_units(UnitType u, Quantity count, Quantity busy = 0) {
    unit_row row = realm_army().get(u);
    row.count = count;
    row.busy = busy;
    realm_army().set(u, row);
}

// A rules table with another power for one unit type.
inline void set_power(UnitType u, std::int32_t power) {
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

// One deed resolved from a prepared realm with pinned draws, and the record it must leave.
struct resolution_case {
    std::string name;
    std::function<void()> setup;
    kesh_action act;
    std::vector<int> draws;  // exactly the draws the deed makes
    bool success;
    values report;  // the values after the side and the success flag
    std::function<void()> check;
};

}  // namespace kesh::test

namespace kesh {

class ResolutionTest : public RulesFixture {
  protected:
    // Each case starts from a fresh realm.
    void run(const test::resolution_case& c) {
        SCOPED_TRACE(c.name);
        RulesFixture::SetUp();
        c.setup();
        rng_script(c.draws);
        const news_records out = test::resolve({c.act});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].key, action_info(c.act.kind)->report_key);
        // Shadows are only ever the enemy's: their report says so whatever the record holds.
        EXPECT_EQ(out[0].side, action_info(c.act.kind)->queue == SHADOW_QUEUE ? 1u : c.act.side);
        EXPECT_EQ(out[0].success, c.success);
        EXPECT_EQ(out[0].values, c.report);
        EXPECT_EQ(rng_script_left(), 0u) << "draws left unused";
        EXPECT_EQ(rng_draw_count(), c.draws.size()) << "draws beyond the script";
        c.check();
    }
};

}  // namespace kesh
