// SPDX-License-Identifier: GPL-3.0-or-later
#include "conflict/enemy.h"

#include <algorithm>

#include "realm/realm.h"
#include "realm/rules.h"

namespace kesh {

namespace {
// Holds the enemy realm and its fleet as two process-wide objects whose setters keep the stored
// amounts in range. A committed part stays between zero and its total, so a total has to be set
// before its committed part. The save block flattens both objects and the realm's peace flag into
// whole numbers, and restoring reads them back by position.
EnemyRealm g_enemy;
EnemyFleet g_fleet;

Quantity at_least_zero(Quantity v) {
    return v < 0 ? 0 : v;
}
// Negative values and NaN become 0.
double share_at_least_zero(double v) {
    // Written as v > 0.0 because a NaN fails that test and so takes the zero branch.
    return v > 0.0 ? v : 0.0;
}

constexpr double kShareScale = 10000.0;  // fractions are saved as whole ten-thousandths
}  // namespace

EnemyRealm& enemy_realm() {
    return g_enemy;
}
EnemyFleet& enemy_fleet() {
    return g_fleet;
}

void EnemyRealm::set_might(Quantity v) {
    might_ = at_least_zero(v);
}
void EnemyRealm::set_populace(Quantity v) {
    populace_ = at_least_zero(v);
}
void EnemyRealm::set_army(Quantity v) {
    army_ = at_least_zero(v);
    // With 8 committed, lowering the army to 5 leaves 5 committed; raising it again does not bring
    // the other 3 back.
    army_committed_ = std::min(army_committed_, army_);
}
void EnemyRealm::set_army_committed(Quantity v) {
    army_committed_ = std::clamp<Quantity>(v, 0, army_);
}
void EnemyRealm::set_thieves(Quantity v) {
    thieves_ = at_least_zero(v);
    thieves_committed_ = std::min(thieves_committed_, thieves_);
}
void EnemyRealm::set_thieves_committed(Quantity v) {
    thieves_committed_ = std::clamp<Quantity>(v, 0, thieves_);
}
void EnemyRealm::set_wealth(Quantity v) {
    wealth_ = at_least_zero(v);
}
void EnemyRealm::set_rider_share(double v) {
    rider_share_ = share_at_least_zero(v);
}
void EnemyRealm::set_resource_weight(int k, std::int32_t v) {
    if (k >= 0 && k < kResourceWeights) weights_[static_cast<std::size_t>(k)] = v;
}

// Splits the wealth by weight: a weight of 50 in a sum of 200 gives 250 of a wealth of 1000. An
// index out of range gives 0.
Quantity EnemyRealm::stock(int k) const {
    if (k < 0 || k >= kResourceWeights) return 0;
    Quantity sum = 0;
    for (std::int32_t w : weights_)
        sum += w;  // 18 values of 32 bits cannot overflow 64 bits
    // Weights out of their range (a damaged savegame) must not divide by zero or give a negative stock.
    if (sum <= 0) return 0;
    double share = static_cast<double>(weights_[static_cast<std::size_t>(k)]) / static_cast<double>(sum);
    // A positive sum can still hide a negative weight, or one larger than the sum when others are
    // negative, so the result is held between 0 and the wealth.
    return std::clamp<Quantity>(trunc_i64(static_cast<double>(wealth_) * share), 0, wealth_);
}

void EnemyRealm::reset() {
    *this = EnemyRealm{};
}

void EnemyFleet::set_ships(Quantity v) {
    ships_ = at_least_zero(v);
    ships_committed_ = std::min(ships_committed_, ships_);
}
void EnemyFleet::set_ships_committed(Quantity v) {
    ships_committed_ = std::clamp<Quantity>(v, 0, ships_);
}
void EnemyFleet::set_ship_strength(double v) {
    ship_strength_ = share_at_least_zero(v);
}

void EnemyFleet::reset() {
    *this = EnemyFleet{};
}

// e sets the size and s the rider share: e = 3 gives might 896, 20 ships, 224 thieves and wealth
// 3584. Resource weights and ship strength are not touched here and keep what they held.
void enemy_new_game(std::int32_t s, std::int32_t e) {
    s = std::clamp<std::int32_t>(s, 0, 7);
    e = std::clamp<std::int32_t>(e, 0, 7);
    EnemyRealm& r = g_enemy;
    r.set_might(128 * Quantity{e} + 512);
    g_fleet.set_ships(4 * Quantity{e} + 8);
    r.set_army(r.might());
    r.set_thieves(r.might() / 4);
    r.set_populace(r.might());
    r.set_wealth(4 * r.might());
    // The clamp of s to 7 keeps the divisor between 1 and 8, so the share runs from 0.125 to 1.
    r.set_rider_share(1.0 / static_cast<double>(8 - s));
}

std::array<std::int64_t, kEnemyBlockSize> enemy_save_block() {
    const EnemyRealm& r = g_enemy;
    std::array<std::int64_t, kEnemyBlockSize> b{};
    std::size_t i = 0;
    b[i++] = realm().peace ? 1 : 0;
    b[i++] = r.might();
    b[i++] = r.populace();
    b[i++] = r.army();
    b[i++] = r.army_committed();
    b[i++] = r.thieves();
    b[i++] = r.thieves_committed();
    b[i++] = r.wealth();
    // Truncated to four decimals: a share of one third is saved as 3333 and comes back as 0.3333.
    b[i++] = trunc_i64(r.rider_share() * kShareScale);
    for (int k = 0; k < kResourceWeights; ++k)
        b[i++] = r.resource_weight(k);
    b[i++] = g_fleet.ships();
    b[i++] = g_fleet.ships_committed();
    b[i++] = trunc_i64(g_fleet.ship_strength() * kShareScale);
    return b;
}

// Reads in exactly the order enemy_save_block writes, so a field added or moved there must change
// here too.
void enemy_restore_block(const std::array<std::int64_t, kEnemyBlockSize>& b) {
    EnemyRealm& r = g_enemy;
    std::size_t i = 0;
    realm().peace = b[i++] != 0;
    r.set_might(b[i++]);
    r.set_populace(b[i++]);
    // The army goes before its committed part, which would otherwise be clamped to the army held
    // before the restore; thieves and ships follow the same order.
    r.set_army(b[i++]);
    r.set_army_committed(b[i++]);
    r.set_thieves(b[i++]);
    r.set_thieves_committed(b[i++]);
    r.set_wealth(b[i++]);
    r.set_rider_share(static_cast<double>(b[i++]) / kShareScale);
    for (int k = 0; k < kResourceWeights; ++k)
        r.set_resource_weight(k, cost_bits(b[i++]));
    g_fleet.set_ships(b[i++]);
    g_fleet.set_ships_committed(b[i++]);
    g_fleet.set_ship_strength(static_cast<double>(b[i++]) / kShareScale);
}

}  // namespace kesh
