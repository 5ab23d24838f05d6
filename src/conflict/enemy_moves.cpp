// SPDX-License-Identifier: GPL-3.0-or-later
#include "conflict/enemy_moves.h"

#include <algorithm>
#include <array>

#include "common/numbers.h"
#include "common/random.h"
#include "conflict/actions.h"
#include "conflict/enemy.h"
#include "realm/realm.h"

namespace kesh {

namespace {

// The first thieves' errand, by the draw k (0..7; 8..15 send none).
constexpr auto kThiefErrands = std::to_array<action_kind>({
    SPY_DRA,  // 0
    SPY_ARM,  // 1
    SPY_PEO,  // 2
    SPY_RES,  // 3
    THI_DRA,  // 4
    THI_ARM,  // 5
    THI_DES,  // 6
    THI_RES,  // 7
});
static_assert(kThiefErrands.size() == 8);

// The thieving that follows it as long as the 84 % roll holds, by the draw j.
constexpr auto kThiefRaids = std::to_array<action_kind>({
    THI_DRA,  // 0
    THI_ARM,  // 1
    THI_DES,  // 2
    THI_RES,  // 3
});
static_assert(kThiefRaids.size() == 4);

// The fleet's first deed by the draw k: 0 the conquest of island i, then three kinds (4..7 send none).
constexpr auto kFleetDeeds = std::to_array<action_kind>({
    SHI_JAN,         // 0: SHI_JAN + i
    SHI_DAM,         // 1
    SHI_DES,         // 2
    DOPEFISH_LIVES,  // 3
});
static_assert(kFleetDeeds.size() == 4);

// The fleet's further deeds as long as the 50 % roll holds, by the draw j.
constexpr auto kFleetRaids = std::to_array<action_kind>({
    SHI_DAM,         // 0
    SHI_DES,         // 1
    DOPEFISH_LIVES,  // 2
});
static_assert(kFleetRaids.size() == 3);

constexpr int kThiefRaidChance = 84;
constexpr int kFleetRaidChance = 50;
constexpr std::int64_t kShadowActivation = 8;  // of 128

// The share f of the uncommitted forces sent: 0.25 to 0.75 in steps of (single-precision) 1/30.
double draw_share() {
    const double r16 = static_cast<double>(rng_mod(16));
    return r16 * f32(1.0 / 30.0) + f32(0.25);
}

Quantity share_of(Quantity free, double f) {
    return trunc_i64(static_cast<double>(free) * f);
}

void queue_deed(action_kind kind, Quantity count, Quantity second_count, Quantity strength) {
    kesh_action a;
    a.side = 1;
    a.kind = kind;
    a.count = count;
    a.second_count = second_count;
    a.strength = strength;
    enqueue_action(a, action_info(kind)->queue);
}

Quantity free_thieves() {
    return enemy_realm().thieves() - enemy_realm().thieves_committed();
}
Quantity free_ships() {
    return enemy_fleet().ships() - enemy_fleet().ships_committed();
}

void send_thieves(action_kind kind, Quantity n) {
    queue_deed(kind, n, 0, n);
    enemy_realm().set_thieves_committed(sat_add(enemy_realm().thieves_committed(), n));
}

void send_ships(action_kind kind, Quantity n) {
    queue_deed(kind, n, 0, trunc_i64(enemy_fleet().ship_strength() * static_cast<double>(n)));
    enemy_fleet().set_ships_committed(sat_add(enemy_fleet().ships_committed(), n));
}

}  // namespace

void enemy_thieves_step() {
    const std::int64_t k = rng_mod(16);
    const double f = draw_share();
    if (k < static_cast<std::int64_t>(kThiefErrands.size()))
        send_thieves(kThiefErrands[static_cast<std::size_t>(k)], share_of(free_thieves(), f));
    while (rng_mod(100) < kThiefRaidChance) {
        const std::int64_t j = rng_mod(4);
        send_thieves(kThiefRaids[static_cast<std::size_t>(j)], share_of(free_thieves(), f32(0.16)));
    }
}

void enemy_army_step() {
    EnemyRealm& e = enemy_realm();
    const std::int64_t k = rng_mod(8);
    const double f = draw_share();
    if (k != 0) return;
    const Quantity n = share_of(e.army() - e.army_committed(), f);
    // A share above 1 (only a damaged savegame holds one) would leave a negative number of goblins.
    const double riders = std::min(e.rider_share(), 1.0);
    // Rounding of a huge n to double must not make the riders outweigh the points either.
    const Quantity w = std::min(trunc_i64(riders * static_cast<double>(n) / 8.0), n / 8);
    const Quantity g = n - 8 * w;
    const Quantity strength = 8 * w + g;
    queue_deed(ARM, g, w, strength);
    e.set_army_committed(sat_add(e.army_committed(), strength));
}

void enemy_fleet_step() {
    const std::int64_t k = rng_mod(8);
    const std::int64_t i = rng_mod(4);
    const double f = draw_share();
    if (k < static_cast<std::int64_t>(kFleetDeeds.size())) {
        const bool conquest = k == 0;
        // The enemy does not sail against an island it already holds.
        if (!conquest || realm_islands().get(static_cast<int>(i)).state != 2) {
            const auto kind =
                conquest ? static_cast<action_kind>(SHI_JAN + i) : kFleetDeeds[static_cast<std::size_t>(k)];
            send_ships(kind, share_of(free_ships(), f));
        }
    }
    while (rng_mod(100) < kFleetRaidChance) {
        const std::int64_t j = rng_mod(3);
        send_ships(kFleetRaids[static_cast<std::size_t>(j)], share_of(free_ships(), f32(0.16)));
    }
}

void enemy_shadows_step() {
    if (rng_mod(128) >= kShadowActivation) return;
    // One shadow for certain, a second with chance 25 %, a third with 6 %, a fourth with 1 %.
    std::int64_t chance = 100;
    const Quantity turn = realm().turn;  // at least 2 here; rng_mod draws nothing for a divisor below 1
    while (rng_mod(100) < chance) {
        chance /= 4;
        const std::int64_t j = rng_mod(8);
        const Quantity strength = sat_add(turn, rng_mod(turn));
        queue_deed(j == 0 ? SHA_DRA : SHA_FEA, strength, 0, strength);
    }
}

void enemy_people_growth() {
    EnemyRealm& e = enemy_realm();
    const Realm& r = realm();

    // A realm whose knights outgrow the enemy many times over makes it arm in haste.
    const Quantity land = r.army.land_strength();
    if (sat_mul(16, e.might()) < land) {
        e.set_army(sat_add(e.army(), rng_mod(land)));
        e.set_might(sat_add(e.might(), sat_mul(rng_mod(2), land)));
    }
    if (!r.peace) e.set_might(sat_add(e.might(), sat_add(sat_mul(16, r.enemy_speed), 32)));

    // The populace follows the base size halfway, and the base size gives an eighth back.
    const Quantity d = e.might() - e.populace();
    e.set_populace(sat_add(e.populace(), d / 2));
    e.set_might(sat_sub(e.might(), d / 8));

    const Quantity v = sat_sub(e.wealth(), sat_mul(4, e.might()));
    if (v > 0) {
        e.set_might(sat_add(e.might(), v / 16));
        e.set_wealth(e.wealth() - v / 2);
    }
    const Quantity need = sat_mul(4, e.populace());
    if (e.wealth() < need) e.set_wealth(e.wealth() + (need - e.wealth()) / 2);
    if (e.populace() > 0) e.set_wealth(e.wealth() - rng_mod(e.populace()));

    for (int k = 0; k < kResourceWeights; ++k) {
        const std::int64_t w = std::int64_t{e.resource_weight(k)} + rng_mod(513) - 256;
        e.set_resource_weight(k, static_cast<std::int32_t>(std::clamp<std::int64_t>(w, 1, 2048)));
    }
}

void enemy_army_growth() {
    if (realm().peace) return;
    EnemyRealm& e = enemy_realm();
    if (e.might() > e.army()) {
        const Quantity g = (e.might() - e.army()) / 2;
        e.set_army(e.army() + g);
        e.set_populace(e.populace() - g);
    }
    const Quantity target = e.might() / 4;
    if (e.thieves() < target) {
        const Quantity g = (target - e.thieves()) / 2;
        e.set_thieves(e.thieves() + g);
        e.set_populace(e.populace() - g);
    }
}

void enemy_fleet_growth() {
    EnemyFleet& fleet = enemy_fleet();
    const Realm& r = realm();
    if (!r.peace) {
        const Quantity speed = sat_add(r.enemy_speed, 1);
        fleet.set_ships(sat_add(fleet.ships(), speed));
        const double built = static_cast<double>(fleet.ships()) * static_cast<double>(speed) * 3.0 / 20.0;
        fleet.set_ships(sat_add(fleet.ships(), trunc_i64(built)));
    }
    // Now and then the enemy catches up with a fleet that outgrows its own, also in peace.
    if (rng_mod(64) < 1 && r.army.fleet_strength() > sat_mul(2, fleet.ships()))
        fleet.set_ships(sat_add(fleet.ships(), rng_mod(r.turn / 2)));
}

}  // namespace kesh
